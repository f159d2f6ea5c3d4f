#include "FrameSyncedTimer.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace vorl
{
namespace
{
constexpr int kWatchIntervalMs = 1000;
// Refresh ticks are whole milliseconds apart at best; one this much early is taken as due, so
// that a 30 Hz timer on 60 Hz refreshes fires on every second one.
constexpr double kEarlyToleranceMs = 3.0;
} // namespace

// One check a second for all the timers riding refreshes, rather than a wake-up for each. It
// exists only while some timer rides, so nothing of it is left when the program ends.
class FrameSyncedTimer::RefreshWatch : private juce::Timer
{
public:
    static void add(FrameSyncedTimer& timer)
    {
        auto& watch = instance();
        if (watch == nullptr)
            watch = std::make_unique<RefreshWatch>();
        watch->riders.push_back(&timer);
    }

    static void remove(FrameSyncedTimer& timer)
    {
        auto& watch = instance();
        if (watch == nullptr)
            return;
        auto& riders = watch->riders;
        riders.erase(std::remove(riders.begin(), riders.end(), &timer), riders.end());
        if (riders.empty())
            watch.reset();
    }

    RefreshWatch() { startTimer(kWatchIntervalMs); }
    ~RefreshWatch() override { stopTimer(); }

private:
    static std::unique_ptr<RefreshWatch>& instance()
    {
        static std::unique_ptr<RefreshWatch> watch;
        return watch;
    }

    void timerCallback() override
    {
        // A check may end a ride, which changes the list and may delete this watch: from here on
        // only the copy and instance() are used.
        const auto riding = riders;
        for (auto* timer : riding)
            if (const auto& watch = instance();
                watch != nullptr &&
                std::find(watch->riders.begin(), watch->riders.end(), timer) != watch->riders.end())
                timer->checkRefreshesCame();
    }

    std::vector<FrameSyncedTimer*> riders;
};

FrameSyncedTimer::FrameSyncedTimer(juce::Component* component) : owner(*component)
{
    clock.onTick = [this] { timerCallback(); };
    owner.addComponentListener(this);
}

FrameSyncedTimer::~FrameSyncedTimer()
{
    owner.removeComponentListener(this);
    clock.stopTimer();
    stopRidingFrames();
}

void FrameSyncedTimer::startTimerHz(int timesPerSecond)
{
    startTimer(timesPerSecond > 0 ? std::max(1, 1000 / timesPerSecond) : 0);
}

void FrameSyncedTimer::startTimer(int intervalMilliseconds)
{
    intervalMs = std::max(0, intervalMilliseconds);
    // Restarting postpones the next tick by a whole interval, as juce::Timer's does.
    nextDueMs = juce::Time::getMillisecondCounterHiRes() + intervalMs;
    clock.stopTimer();
    stopRidingFrames();
    chooseClock();
}

void FrameSyncedTimer::stopTimer()
{
    intervalMs = 0;
    chooseClock();
}

void FrameSyncedTimer::componentParentHierarchyChanged(juce::Component&)
{
    // A new window may refresh where the last one did not.
    refreshesFailed = false;
    chooseClock();
}

void FrameSyncedTimer::chooseClock()
{
    if (intervalMs > 0 && owner.getPeer() != nullptr && !refreshesFailed)
    {
        clock.stopTimer();
        if (!ridingFrames)
        {
            frames = juce::VBlankAttachment(&owner, [this] { onFrame(); });
            ridingFrames = true;
            frameSinceCheck = false;
            RefreshWatch::add(*this);
        }
        return;
    }
    stopRidingFrames();
    if (intervalMs <= 0)
        clock.stopTimer();
    else if (clock.getTimerInterval() != intervalMs)
        clock.startTimer(intervalMs);
}

void FrameSyncedTimer::stopRidingFrames()
{
    if (!ridingFrames)
        return;
    frames = {};
    ridingFrames = false;
    RefreshWatch::remove(*this);
}

void FrameSyncedTimer::onFrame()
{
    frameSinceCheck = true;
    const double now = juce::Time::getMillisecondCounterHiRes();
    if (now + kEarlyToleranceMs < nextDueMs)
        return;
    // On the grid of due times, so the rate holds on average; after a stall, no burst of ticks.
    nextDueMs += intervalMs;
    if (nextDueMs <= now)
        nextDueMs = now + intervalMs;
    timerCallback();
}

// If no refresh came for a whole second, this window does not send them (or has gone).
void FrameSyncedTimer::checkRefreshesCame()
{
    if (std::exchange(frameSinceCheck, false))
        return;
    refreshesFailed = true;
    chooseClock();
    timerCallback();
}
} // namespace vorl
