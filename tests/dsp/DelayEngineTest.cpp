/*
 * Drives DelayEngine through process with a fixed two-sine input and checks whole-engine
 * behaviour. The tests cover silence at the master floor, bypass gain, a single tap matching
 * standalone tone filters, and which changes crossfade voices versus fading the wet signal. They
 * also cover the tempo fallback, a mono bus, oversized blocks, allocation-free processing, and
 * bounded output under random automation. The fixture keeps one engine, its parameter, position
 * and input structs, and a sample clock, so successive run calls continue the same signal.
 */
#include "DelayEngine.h"
#include "AllocationCounter.h"
#include "EngineTestRate.h"
#include "RandomEngineAutomation.h"
#include "ToneFilter.h"
#include "ValueCurves.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace vorl
{
namespace
{
using vorl::DelayEngine;
using vorl::EngineBlockInputs;
using vorl::EngineParameterValues;
using vorl::HostPosition;

using vorl::test::kRate;

class DelayEngineTest : public testing::Test
{
protected:
    // Prepared for 512-sample blocks. run defaults to 256, and one test prepares again for 64 and
    // then feeds a much larger block.
    void SetUp() override { engine.prepare(kRate, 512); }

    // Runs n samples of a test signal through the engine in blocks; returns the output.
    std::pair<std::vector<float>, std::vector<float>> run(int n, int blockSize = 256)
    {
        std::vector<float> left(static_cast<size_t>(n)), right(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
        {
            // The signal is indexed by the running sample clock, so successive runs are continuous
            // and a test can regenerate any sample the engine saw.
            left[(size_t)i] = signal(sampleClock + i, 0);
            right[(size_t)i] = signal(sampleClock + i, 1);
        }
        for (int start = 0; start < n; start += blockSize)
        {
            // The last block is shorter when n is no multiple of blockSize. For example, 4800 in
            // blocks of 256 ends with 4800 - 18 * 256 = 192.
            const int count = std::min(blockSize, n - start);
            // Processing is in place, so the vectors returned hold the engine's output, not its
            // input.
            engine.process(left.data() + start, right.data() + start, count, params, position, inputs);
        }
        sampleClock += n;
        return {left, right};
    }

    static float signal(long long i, int channel)
    {
        return 0.3f * std::sin(0.013f * (float)i + (float)channel) + 0.2f * std::sin(0.0021f * (float)i);
    }

    // Runs a tenth of a second at the fixture rate and discards the output.
    void settle() { run(static_cast<int>(kRate * 0.1)); }

    int crossfadingVoices() const
    {
        int count = 0;
        for (int i = 0; i < vorl::kMaxTaps; ++i)
            count += engine.getVoices().getVoice(i).crossfading() ? 1 : 0;
        return count;
    }

    // Samples, one per processed sample, of the wet fade gain while running single-sample blocks.
    std::vector<float> fadeGainTrace(int samples)
    {
        std::vector<float> trace;
        for (int i = 0; i < samples; ++i)
        {
            // Single-sample blocks let the trace record every step of the fade, not only block
            // ends.
            run(1, 1);
            trace.push_back(engine.getWetFadeGain());
        }
        return trace;
    }

    DelayEngine engine;
    EngineParameterValues params;
    HostPosition position;
    EngineBlockInputs inputs;
    long long sampleClock = 0;
};

TEST_F(DelayEngineTest, MasterAtItsFloorIsSilence)
{
    // The floor must give exact zeros, not merely a tiny gain.
    params.mout = -60.0f;
    const auto [left, right] = run(4800);
    for (size_t i = 0; i < left.size(); ++i)
        ASSERT_EQ(left[i], 0.0f);
    for (float sample : right)
        ASSERT_EQ(sample, 0.0f);
}

TEST_F(DelayEngineTest, MixBypassGivesTheInputTimesTheMasterGain)
{
    params.mixByp = 1.0f;
    params.mix = 100.0f;
    params.mout = 3.5f;
    // 3.5 dB as an amplitude factor, 10^(3.5/20), about 1.496.
    const float gain = std::pow(10.0f, 3.5f / 20.0f);
    const auto [left, right] = run(9600);
    for (int i = 0; i < 9600; i += 7)
    {
        // The clock starts at 0 in a fresh fixture, so signal(i) is exactly the input that
        // produced output i.
        ASSERT_FLOAT_EQ(left[(size_t)i], signal(i, 0) * gain);
        ASSERT_FLOAT_EQ(right[(size_t)i], signal(i, 1) * gain);
    }
}

TEST_F(DelayEngineTest, OneTapAtZeroGivesTheInputThroughTheToneFilters)
{
    params.mix = 100.0f;
    inputs.tapCount = 1;
    params.layout.pd = 0.0f;
    params.layout.g = 0.0f;
    settle();

    vorl::ToneFilter referenceLeft, referenceRight;
    for (auto* filter : {&referenceLeft, &referenceRight})
    {
        filter->prepare(kRate);
        filter->setHighPass(vorl::highPassSliderToHz(params.hp));
        filter->setLowPass(vorl::lowPassSliderToHz(params.lp));
    }
    // Let the reference filters reach the same steady state on the same signal.
    for (long long i = sampleClock - 9600; i < sampleClock; ++i)
    {
        // Replays, from the regenerated clock positions, the tail of what settle fed the engine.
        referenceLeft.process(signal(i, 0));
        referenceRight.process(signal(i, 1));
    }
    const long long start = sampleClock;
    const auto [left, right] = run(4800);
    for (int i = 0; i < 4800; ++i)
    {
        ASSERT_NEAR(left[(size_t)i], referenceLeft.process(signal(start + i, 0)), 1e-4f) << i;
        ASSERT_NEAR(right[(size_t)i], referenceRight.process(signal(start + i, 1)), 1e-4f) << i;
    }
}

TEST_F(DelayEngineTest, ChangingOnlyVorlNeitherCrossfadesNorFades)
{
    settle();
    params.layout.g = 45.0f;
    for (int block = 0; block < 20; ++block)
    {
        run(256);
        EXPECT_EQ(crossfadingVoices(), 0);
        EXPECT_EQ(engine.getWetFadeGain(), 1.0f);
    }
}

// A named way to force a hard reset on the fixture's parameter and input structs.
struct HardResetCase
{
    const char* name;
    void (*trigger)(EngineParameterValues&, EngineBlockInputs&);
};

TEST_F(DelayEngineTest, DirectionChangesAndStateLoadsFadeOutWithin4msAndBackWithinTheNext4ms)
{
    const HardResetCase cases[] = {
        {"reverse", [](EngineParameterValues& p, EngineBlockInputs&) { p.layout.rev = 1.0f - p.layout.rev; }},
        {"tap flip",
         [](EngineParameterValues& p, EngineBlockInputs&) { p.layout.flipped = 1.0f - p.layout.flipped; }},
        {"state load", [](EngineParameterValues&, EngineBlockInputs& in) { ++in.stateVersion; }},
    };
    const int fourMs = static_cast<int>(kRate * 0.004);
    for (const auto& c : cases)
    {
        // All three cases share one engine. Settling before each trigger starts every case from
        // steady output.
        settle();
        c.trigger(params, inputs);
        // Three 4 ms spans: up to 4 ms to reach 0, up to 4 ms plus one sample to return to 1, and
        // slack after that.
        const auto trace = fadeGainTrace(3 * fourMs);
        // Exact 0.0f and 1.0f are searched for, so the fade must land on its end values, not just
        // near them.
        const auto silent = std::find(trace.begin(), trace.end(), 0.0f);
        ASSERT_NE(silent, trace.end()) << c.name;
        EXPECT_LE(silent - trace.begin(), fourMs) << c.name;
        const auto full = std::find(silent, trace.end(), 1.0f);
        ASSERT_NE(full, trace.end()) << c.name;
        EXPECT_LE(full - silent, fourMs + 1) << c.name;
        // Every voice jumped: none is left crossfading or waiting.
        for (int i = 0; i < vorl::kMaxTaps; ++i)
            EXPECT_EQ(engine.getVoices().getVoice(i).phase, vorl::CrossfadePhase::Steady) << c.name;
    }
}

TEST_F(DelayEngineTest, TapSyncTempoChangeCrossfades)
{
    params.layout.mu = 1.0f;
    position.available = true;
    position.hasBpm = true;
    // 120 bpm is settled first, so the move to 121 is a change of tempo rather than its first
    // report.
    position.bpm = 120.0;
    settle();
    EXPECT_EQ(crossfadingVoices(), 0);
    position.bpm = 121.0;
    run(64);
    EXPECT_GT(crossfadingVoices(), 0);
    // Unlike the hard resets above, a tempo change crossfades voices and leaves the wet fade gain
    // at 1.
    EXPECT_EQ(engine.getWetFadeGain(), 1.0f);
}

TEST_F(DelayEngineTest, WithoutPositionInfoSyncUsesTheLastReportedTempo)
{
    params.layout.mu = 1.0f;
    settle();
    // Read before any position info arrives, while the engine reports 120 as its tempo.
    const float firstTap = engine.getLayout().taps[1].timeMs;
    EXPECT_FLOAT_EQ(engine.getHostTempo(), 120.0f);

    position.available = true;
    position.hasBpm = true;
    position.bpm = 90.0;
    run(256);
    position = HostPosition{}; // the host stops reporting
    settle();
    EXPECT_FLOAT_EQ(engine.getHostTempo(), 90.0f);
    // Tap time scales inversely with tempo, so at 90 bpm it is 120/90 = 4/3 of the 120 bpm value.
    EXPECT_NEAR(engine.getLayout().taps[1].timeMs, firstTap * 120.0f / 90.0f, 0.01f);
}

TEST_F(DelayEngineTest, MonoBusWritesOnlyItsChannelAndIgnoresPingPong)
{
    params.mix = 100.0f;
    auto runMono = [&](float pingPong)
    {
        // A fresh engine for each call, so both runs start from the same state and only ppW
        // differs.
        DelayEngine mono;
        mono.prepare(kRate, 256);
        params.ppW = pingPong;
        std::vector<float> out;
        for (int block = 0; block < 40; ++block)
        {
            std::vector<float> buffer(256);
            for (int i = 0; i < 256; ++i)
                buffer[(size_t)i] = signal(block * 256 + i, 0);
            // A null right channel makes this a mono bus.
            mono.process(buffer.data(), nullptr, 256, params, position, inputs);
            out.insert(out.end(), buffer.begin(), buffer.end());
        }
        return out;
    };
    // Compared exactly: ping-pong at 0 and at 100 must give identical mono samples.
    EXPECT_EQ(runMono(0.0f), runMono(100.0f));
}

TEST_F(DelayEngineTest, BlocksLongerThanAnnouncedAreProcessed)
{
    engine.prepare(kRate, 64);
    const auto [left, right] = run(20000, 20000);
    for (float sample : left)
        ASSERT_TRUE(std::isfinite(sample));
    // Non-zero output well past sample 64 shows the whole block was processed.
    EXPECT_GT(std::abs(left[15000]), 0.0f);
}

TEST_F(DelayEngineTest, ProcessingAfterPrepareDoesNotAllocate)
{
    // Four switches set to 1 and ppW to 50, so more of the engine runs under the counter.
    params.tp = params.pitchOn = params.trem = params.layout.wo = 1.0f;
    params.ppW = 50.0f;
    // One run before counting starts; only the blocks after it must allocate nothing.
    run(512);
    std::vector<float> left(512), right(512);
    vorl::test::ScopedAllocationCounter counter;
    for (int block = 0; block < 50; ++block)
    {
        params.layout.g = (float)(block % 20) * 5.0f;     // glide
        params.layout.fb = 700.0f + (float)(block % 3);   // crossfades
        inputs.stateVersion += block % 17 == 0 ? 1u : 0u; // hard resets
        // Sizes stay between 1 and 512, the prepared size. Block 1 gives 38, and block 14 gives 1
        // + 518 % 512 = 7.
        const int n = 1 + (block * 37) % 512;
        for (int i = 0; i < n; ++i)
            left[(size_t)i] = right[(size_t)i] = signal(i, 0);
        engine.process(left.data(), right.data(), n, params, position, inputs);
    }
    EXPECT_EQ(counter.allocations(), 0u);
}

// Random automation of every value the engine reads, random block sizes and sample rates:
// the output stays finite and bounded. The bound: 64 taps at gain 1.8 on a full-scale input,
// times 10 for a pitch regeneration loop at its 0.9 ceiling, times 3 for the widest stereo
// spread, times 2 for +6 dB of master: about 7000.
TEST(DelayEngineStress, RandomAutomationStaysFiniteAndBounded)
{
    // A fixed seed makes any failure reproducible.
    std::mt19937 rng(77);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const double rates[] = {22050.0, 44100.0, 48000.0, 96000.0, 192000.0};
    for (double rate : rates)
    {
        DelayEngine engine;
        engine.prepare(rate, 512);
        EngineParameterValues params;
        EngineBlockInputs inputs;
        HostPosition position;
        std::vector<float> left(8192), right(8192);
        double ppq = 0.0;
        for (int block = 0; block < 120; ++block)
        {
            vorl::test::randomiseEngineBlock(rng, params, inputs, position, ppq);

            // 1 to 4096 samples, up to eight times the prepared 512.
            const int n = 1 + (int)(rng() % 4096u);
            for (int i = 0; i < n; ++i)
            {
                left[(size_t)i] = 2.0f * unit(rng) - 1.0f;
                right[(size_t)i] = 2.0f * unit(rng) - 1.0f;
            }
            const float peak = engine.process(left.data(), right.data(), n, params, position, inputs);
            // Advances ppq by the block's length in beats: n / rate seconds times bpm / 60.
            ppq += n / rate * position.bpm / 60.0;
            ASSERT_TRUE(std::isfinite(peak)) << rate << " block " << block;
            ASSERT_LE(peak, 7000.0f) << rate << " block " << block;
            for (int i = 0; i < n; ++i)
                ASSERT_TRUE(std::isfinite(left[(size_t)i]) && std::isfinite(right[(size_t)i]));
        }
    }
}
} // namespace
} // namespace vorl
