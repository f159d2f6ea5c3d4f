#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vorl
{
// A repeating timer for a component's animation or polling. While the component is in a window it
// fires on that window's display-refresh ticks, which come anyway, instead of waking the program on
// its own: an open editor's dozen timers at their own rates and phases each cost a wake-up of the
// message thread per tick, more than what they then draw. Off screen (tests, pictures, an editor a
// host has not shown) it is an ordinary timer. A check once a second, shared by all of them, turns
// it back into one where the refreshes stop or never come (a window taken off the screen tells its
// components nothing).
class FrameSyncedTimer : private juce::ComponentListener
{
public:
    // The component whose window's refreshes drive it; it must outlive the timer (a base class
    // after juce::Component, or a member).
    explicit FrameSyncedTimer(juce::Component* owner);
    ~FrameSyncedTimer() override;

    void startTimerHz(int timesPerSecond);
    void startTimer(int intervalMilliseconds);
    void stopTimer();
    bool isTimerRunning() const noexcept { return intervalMs > 0; }
    int getTimerInterval() const noexcept { return intervalMs; }

    // Called at about the rate asked for, on the message thread.
    virtual void timerCallback() = 0;

    // Whether the ticks come from the window's refreshes now (for tests).
    bool ridesDisplayRefresh() const noexcept { return ridingFrames; }

private:
    class RefreshWatch;

    struct Clock : juce::Timer
    {
        std::function<void()> onTick;
        void timerCallback() override { onTick(); }
    };

    void componentParentHierarchyChanged(juce::Component&) override;
    void chooseClock();
    void stopRidingFrames();
    void onFrame();
    void checkRefreshesCame();

    juce::Component& owner;
    int intervalMs = 0;
    Clock clock;
    juce::VBlankAttachment frames;
    bool ridingFrames = false;
    double nextDueMs = 0.0;
    bool frameSinceCheck = false;
    bool refreshesFailed = false;
};
} // namespace vorl
