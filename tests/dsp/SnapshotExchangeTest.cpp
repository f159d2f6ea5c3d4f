/*
 * Checks that a SnapshotExchange gives a reader whole layouts: an empty one before any publish,
 * and never a mixture of two publishes while a writer thread keeps publishing. Each layout is
 * built from one number k, so a torn read shows up as fields that disagree with taps[0].
 */
#include "SnapshotExchange.h"
#include "TapRecord.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace vorl
{
namespace
{
vorl::TapLayoutResult layoutNumbered(int k)
{
    vorl::TapLayoutResult layout;
    // Wrapping keeps count in 0..kMaxTaps; k = kMaxTaps + 1 gives 0.
    layout.count = k % (vorl::kMaxTaps + 1);
    for (auto& tap : layout.taps)
        tap = {(float)k, (float)k * 0.5f, (float)-k};
    return layout;
}

bool isWholeLayout(const vorl::TapLayoutResult& layout)
{
    // k comes from the first tap, and every other field is checked against it.
    const int k = (int)layout.taps[0].timeMs;
    if (layout.count != k % (vorl::kMaxTaps + 1))
        return false;
    for (const auto& tap : layout.taps)
        if (tap.timeMs != (float)k || tap.gain != (float)k * 0.5f || tap.stereoOffset != (float)-k)
            return false;
    return true;
}

TEST(SnapshotExchange, ReaderBeforeAnyPublishGetsAnEmptyLayout)
{
    vorl::SnapshotExchange<vorl::TapLayoutResult> exchange;
    const auto layout = exchange.read();
    EXPECT_EQ(layout.count, 0);
    EXPECT_EQ(layout.taps[299].gain, 0.0f);
}

TEST(SnapshotExchange, ReaderNeverSeesAMixtureOfTwoPublishedLayouts)
{
    vorl::SnapshotExchange<vorl::TapLayoutResult> exchange;
    exchange.publish(layoutNumbered(1));
    std::atomic<bool> readerDone{false};
    std::atomic<bool> writerStarted{false};

    std::thread writer(
        [&]
        {
            writerStarted = true;
            // The writer stops once the reader is done, or after about five million publishes.
            for (int k = 2; k < 5'000'000 && !readerDone.load(std::memory_order_relaxed); ++k)
                exchange.publish(layoutNumbered(k));
        });

    int mixtures = 0;
    int lastSeen = 0;
    int distinctSeen = 0;
    // Reads start only once the writer runs, so they can overlap its publishes.
    while (!writerStarted.load())
        std::this_thread::yield();
    // Read at least 100000 times, and on until the writer has been seen moving.
    for (int read = 0; read < 100'000 || (distinctSeen < 2 && read < 2'000'000); ++read)
    {
        const auto layout = exchange.read();
        if (!isWholeLayout(layout))
            ++mixtures;
        const int k = (int)layout.taps[0].timeMs;
        // Counts changes of k, so a value above 1 means a newer publish was read.
        if (k != lastSeen)
            ++distinctSeen;
        lastSeen = k;
    }
    readerDone = true;
    writer.join();

    EXPECT_EQ(mixtures, 0);
    EXPECT_GT(distinctSeen, 1); // the reader really raced the writer
}
} // namespace
} // namespace vorl
