#include "FrameSyncedTimer.h"

#include <algorithm>
#include <utility>

namespace
{
constexpr int kWatchIntervalMs = 1000;
// Refresh ticks are whole milliseconds apart at best; one this much early is taken as due, so
// that a 30 Hz timer on 60 Hz refreshes fires on every second one.
constexpr double kEarlyToleranceMs = 3.0;
} // namespace

FrameSyncedTimer::FrameSyncedTimer(juce::Component* component) : owner(*component)
{
    clock.onTick = [this] { onClock(); };
    owner.addComponentListener(this);
}

FrameSyncedTimer::~FrameSyncedTimer()
{
    owner.removeComponentListener(this);
    clock.stopTimer();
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
    if (intervalMs <= 0)
    {
        clock.stopTimer();
        stopRidingFrames();
        return;
    }
    if (owner.getPeer() != nullptr && !refreshesFailed)
    {
        if (!ridingFrames)
        {
            frames = juce::VBlankAttachment(&owner, [this] { onFrame(); });
            ridingFrames = true;
            frameSinceCheck = false;
        }
        if (clock.getTimerInterval() != kWatchIntervalMs)
            clock.startTimer(kWatchIntervalMs);
        return;
    }
    stopRidingFrames();
    if (clock.getTimerInterval() != intervalMs)
        clock.startTimer(intervalMs);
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

void FrameSyncedTimer::stopRidingFrames()
{
    frames = {};
    ridingFrames = false;
}

void FrameSyncedTimer::onClock()
{
    if (!ridingFrames)
    {
        timerCallback();
        return;
    }
    // Riding the refreshes: if none came for a whole second, this window does not send them.
    const bool refreshesCame = std::exchange(frameSinceCheck, false);
    if (!refreshesCame)
    {
        refreshesFailed = true;
        chooseClock();
        timerCallback();
    }
}
