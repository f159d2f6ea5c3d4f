#include "widgets/FrameSyncedTimer.h"

#include <gtest/gtest.h>

namespace vorl
{
namespace
{
struct TickingComponent : juce::Component, FrameSyncedTimer
{
    TickingComponent() : FrameSyncedTimer(this) { setSize(40, 40); }
    void timerCallback() override { ++ticks; }
    int ticks = 0;
};

void runMessageLoopFor(int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil(milliseconds);
}

// Rates are checked loosely: the test must hold on a loaded machine; what it catches is a timer
// that never fires, or one that fires at every refresh instead of at its own rate.
class FrameSyncedTimerTest : public testing::Test
{
protected:
    ~FrameSyncedTimerTest() override
    {
        if (ticking.isOnDesktop())
            ticking.removeFromDesktop();
    }

    int ticksDuring(int milliseconds)
    {
        ticking.ticks = 0;
        runMessageLoopFor(milliseconds);
        return ticking.ticks;
    }

    TickingComponent ticking;
};

TEST_F(FrameSyncedTimerTest, OffScreenItIsAnOrdinaryTimer)
{
    ticking.startTimerHz(20);
    EXPECT_TRUE(ticking.isTimerRunning());
    EXPECT_EQ(ticking.getTimerInterval(), 50);
    EXPECT_FALSE(ticking.ridesDisplayRefresh());
    const int ticks = ticksDuring(600);
    EXPECT_GE(ticks, 3);
    EXPECT_LE(ticks, 14);
}

TEST_F(FrameSyncedTimerTest, InAWindowItTicksOnTheRefreshesAtItsOwnRate)
{
    ticking.setVisible(true);
    ticking.addToDesktop(0);
    ticking.startTimerHz(10);
    EXPECT_TRUE(ticking.ridesDisplayRefresh());
    // The display refreshes 60 or 100 times a second; the timer keeps to its 10.
    const int ticks = ticksDuring(1000);
    EXPECT_GE(ticks, 4);
    EXPECT_LE(ticks, 12);

    // A window going away tells its components nothing; within two seconds of the last refresh
    // the timer notices and carries on by itself.
    ticking.removeFromDesktop();
    runMessageLoopFor(2100);
    EXPECT_FALSE(ticking.ridesDisplayRefresh());
    EXPECT_TRUE(ticking.isTimerRunning());
    EXPECT_GE(ticksDuring(500), 2);
}

TEST_F(FrameSyncedTimerTest, ATimerStartedBeforeTheWindowOpensMovesToItsRefreshes)
{
    ticking.startTimerHz(10);
    EXPECT_FALSE(ticking.ridesDisplayRefresh());
    ticking.setVisible(true);
    ticking.addToDesktop(0);
    EXPECT_TRUE(ticking.ridesDisplayRefresh());
    EXPECT_GE(ticksDuring(1000), 4);
}

TEST_F(FrameSyncedTimerTest, StoppedItNeverTicksOnOrOffScreen)
{
    for (const bool onScreen : {false, true})
    {
        if (onScreen)
        {
            ticking.setVisible(true);
            ticking.addToDesktop(0);
        }
        ticking.startTimerHz(50);
        ticking.stopTimer();
        EXPECT_FALSE(ticking.isTimerRunning());
        EXPECT_FALSE(ticking.ridesDisplayRefresh());
        EXPECT_EQ(ticksDuring(300), 0) << (onScreen ? "in a window" : "off screen");
    }
}
} // namespace
} // namespace vorl
