/*
 * Runs the whole processor under load to check three things. First, the editor's tap snapshot is
 * never a mix of two layouts while the audio thread alternates between them. Second, blocks of
 * random sizes, with automation and state or patch loads on another thread, stay finite and
 * bounded. Third, NaN or infinite input samples give exactly the output that zeros would. Each
 * test prepares a processor, then runs processBlock repeatedly, changing parameters between
 * blocks. The threaded tests run blocks on the main thread while a second thread works, then set
 * an atomic flag and join before reading shared counters.
 */
#include "PlainValues.h"
#include "processor/PluginProcessor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <random>
#include <thread>
#include <vector>

namespace vorl
{
namespace
{
using vorl::test::setValue;

// Draws every sample independently from a uniform distribution over [-amplitude, amplitude],
// channel by channel, so a seeded rng reproduces the same sequence of buffers.
void fillNoise(juce::AudioBuffer<float>& buffer, std::mt19937& rng, float amplitude)
{
    std::uniform_real_distribution<float> noise(-amplitude, amplitude);
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            buffer.setSample(channel, i, noise(rng));
}

// Layouts match only when the counts agree and every entry of a.taps, not just the first count of
// them, is exactly equal in time, gain and stereo offset; exact float comparison is what lets a
// half-written snapshot show up.
bool sameLayout(const vorl::TapLayoutResult& a, const vorl::TapLayoutResult& b)
{
    if (a.count != b.count)
        return false;
    for (size_t i = 0; i < a.taps.size(); ++i)
        if (a.taps[i].timeMs != b.taps[i].timeMs || a.taps[i].gain != b.taps[i].gain ||
            a.taps[i].stereoOffset != b.taps[i].stereoOffset)
            return false;
    return true;
}

// The editor's reader runs while the audio thread flips between two patterns every block:
// every snapshot it takes is one of the two, whole.
TEST(EngineIntegration, EditorSnapshotsAreNeverTornWhileBlocksRun)
{
    // Silent 64-sample blocks are enough, because the test watches the tap layout the processor
    // publishes, not its audio.
    TarnelDelayAudioProcessor processor;
    processor.prepareToPlay(48000.0, 64);
    juce::AudioBuffer<float> buffer(2, 64);
    buffer.clear();
    juce::MidiBuffer midi;

    // Sets both parameters, runs one block so the processor takes them up, then reads the
    // published snapshot; the two results become the only layouts a whole snapshot may equal.
    auto layoutFor = [&](float length, float count)
    {
        setValue(processor, "fb", length);
        setValue(processor, "tapCnt", count);
        processor.processBlock(buffer, midi);
        return processor.getTapSnapshot();
    };
    const auto patternA = layoutFor(300.0f, 64.0f);
    const auto patternB = layoutFor(900.0f, 7.0f);
    // If both settings produced the same layout, a torn read could not be told apart from a whole
    // one, so the test stops here.
    ASSERT_FALSE(sameLayout(patternA, patternB));

    std::atomic<bool> done{false};
    // torn counts snapshots that match neither pattern; reads shows that the reader really ran
    // while the blocks were processed.
    std::atomic<int> torn{0};
    std::atomic<int> reads{0};
    std::thread editor(
        [&]
        {
            // The reader loops without pausing so that it overlaps as many of the layout switches
            // as possible.
            while (!done.load())
            {
                const auto snapshot = processor.getTapSnapshot();
                if (!sameLayout(snapshot, patternA) && !sameLayout(snapshot, patternB))
                    ++torn;
                ++reads;
            }
        });
    // Even blocks set pattern A and odd blocks pattern B, so every block publishes a layout
    // different from the one before: 3999 switches in 4000 blocks.
    for (int block = 0; block < 4000; ++block)
    {
        const bool useA = block % 2 == 0;
        setValue(processor, "fb", useA ? 300.0f : 900.0f);
        setValue(processor, "tapCnt", useA ? 64.0f : 7.0f);
        processor.processBlock(buffer, midi);
    }
    // The flag is raised only after the last block, and join comes before the counters are read,
    // so both totals are final.
    done = true;
    editor.join();
    EXPECT_EQ(torn.load(), 0);
    // Without this check, a run where the reader never took a snapshot would pass with zero torn
    // reads.
    EXPECT_GT(reads.load(), 0);
}

// Thousands of blocks of random sizes with every parameter automated each block, while a
// second thread loads states and presets. The output must stay finite; its peak stays under
// 7000 (64 taps at gain 1.8 on a full-scale input, x10 for pitch regeneration at its 0.9
// ceiling, x3 for the widest stereo spread, x2 for +6 dB of master).
TEST(EngineIntegration, StressWithAutomationAndConcurrentStateLoads)
{
    TarnelDelayAudioProcessor processor;
    // The processor is prepared for 512-sample blocks, yet the loop below feeds blocks of up to
    // 4096, so it must cope with blocks larger than announced.
    processor.prepareToPlay(44100.0, 512);
    std::mt19937 rng(4242);

    juce::MemoryBlock savedState;
    // This default state, captured before any automation, is what the loader restores on every
    // even round.
    processor.getStateInformation(savedState);

    std::atomic<bool> done{false};
    std::thread loader(
        [&]
        {
            // The loader has its own seeded generator, so the main thread's rng is never touched
            // from two threads.
            std::mt19937 loaderRng(99);
            int round = 0;
            // The loader runs at most 400 rounds, 2 ms apart, which is roughly 0.8 s; the done
            // flag ends it early if the blocks finish first.
            while (!done.load() && round < 400)
            {
                // Even rounds restore the whole saved state; odd rounds apply a patch that sets
                // only "g" (uniform in [0, 1)) and "rev" (0 or 1).
                if (round++ % 2 == 0)
                    processor.setStateInformation(savedState.getData(), (int)savedState.getSize());
                else
                {
                    auto* values = new juce::DynamicObject();
                    values->setProperty("g", std::uniform_real_distribution<double>(0.0, 1.0)(loaderRng));
                    values->setProperty("rev", (double)(loaderRng() % 2));
                    // The juce::var holds the DynamicObject through its reference count, so the
                    // object is not deleted here by hand.
                    processor.applyPatch({"Stress", "", juce::var(values)});
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        });

    auto& parameters = processor.getParameters();
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    juce::MidiBuffer midi;
    for (int block = 0; block < 2500; ++block)
    {
        // Each parameter has a 30% chance per block of jumping to a random normalised value, so
        // around a third of them move on every block.
        for (auto* parameter : parameters)
            if (unit(rng) < 0.3f)
                parameter->setValueNotifyingHost(unit(rng));
        // rng() % 4096 gives 0 to 4095, so block sizes run from 1 to 4096 samples.
        const int n = 1 + (int)(rng() % 4096u);
        juce::AudioBuffer<float> buffer(2, n);
        fillNoise(buffer, rng, 1.0f);
        processor.processBlock(buffer, midi);
        // Both the published peak and every output sample are checked after each block, with the
        // block index in the message to locate the first failure.
        ASSERT_TRUE(std::isfinite(processor.outputPeak.load())) << "block " << block;
        ASSERT_LE(processor.outputPeak.load(), 7000.0f) << "block " << block;
        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < n; ++i)
                ASSERT_TRUE(std::isfinite(buffer.getSample(channel, i))) << "block " << block;
    }
    done = true;
    // Joining before the processor goes out of scope keeps the loader from calling into a
    // destroyed object.
    loader.join();
}

// NaN and infinite input samples enter as silence: the output stays finite and is exactly the
// output for the same input with those samples set to 0, with every effect that keeps a
// memory (tape, pitch regeneration, tremolo, wave) running.
class NonFiniteInputTest : public testing::TestWithParam<int>
{
protected:
    // Applies eleven plain values through setValue; the state taken from this processor afterwards
    // carries them to both processors in the test.
    static void setUpBusyPatch(TarnelDelayAudioProcessor& processor)
    {
        for (const auto& [id, plain] :
             std::initializer_list<std::pair<const char*, float>>{{"tp", 1.0f},
                                                                  {"flutter", 60.0f},
                                                                  {"pitchOn", 1.0f},
                                                                  {"pitchCt", 7.0f},
                                                                  {"pitchFbk", 80.0f},
                                                                  {"trem", 1.0f},
                                                                  {"wo", 1.0f},
                                                                  {"tapCnt", 24.0f},
                                                                  {"mix", 60.0f},
                                                                  {"pd", 0.0f},
                                                                  {"s", 100.0f}})
            setValue(processor, id, plain);
    }
};

TEST_P(NonFiniteInputTest, EntersAsSilence)
{
    // The block size is the test parameter, so the same comparison runs at 1, 37, 512 and 4096
    // samples per block.
    const int blockSize = GetParam();
    TarnelDelayAudioProcessor poisoned, clean;
    setUpBusyPatch(poisoned);
    // Both processors load the same state, including the one that produced it, so both go through
    // setStateInformation the same way before prepareToPlay.
    juce::MemoryBlock state; // the same settings and LFO seeds in both
    poisoned.getStateInformation(state);
    clean.setStateInformation(state.getData(), (int)state.getSize());
    poisoned.setStateInformation(state.getData(), (int)state.getSize());
    poisoned.prepareToPlay(48000.0, blockSize);
    clean.prepareToPlay(48000.0, blockSize);

    // The seed depends on the block size, so each instance draws different noise and different
    // positions for the bad samples.
    std::mt19937 rng(777u + (unsigned)blockSize);
    const float bad[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity()};
    juce::MidiBuffer midi;
    const int totalSamples = 48000;
    int badSamples = 0;
    // Only whole blocks are run, so at 37 samples the loop runs 1298 blocks, 48026 samples,
    // slightly past the one-second total.
    for (int done = 0; done < totalSamples; done += blockSize)
    {
        juce::AudioBuffer<float> poisonedBlock(2, blockSize), cleanBlock(2, blockSize);
        fillNoise(cleanBlock, rng, 0.5f);
        poisonedBlock.makeCopyOf(cleanBlock);
        // About one sample in 97 per channel is replaced; the two inputs then differ only at those
        // positions, where one has NaN or ±infinity and the other has 0.
        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < blockSize; ++i)
                if (rng() % 97u == 0u)
                {
                    // rng() % 3 picks NaN, +infinity or -infinity with equal chance.
                    poisonedBlock.setSample(channel, i, bad[rng() % 3u]);
                    cleanBlock.setSample(channel, i, 0.0f);
                    ++badSamples;
                }
        poisoned.processBlock(poisonedBlock, midi);
        clean.processBlock(cleanBlock, midi);
        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < blockSize; ++i)
            {
                ASSERT_TRUE(std::isfinite(poisonedBlock.getSample(channel, i))) << done + i;
                // The outputs must be exactly equal, not merely close, so any trace of a bad
                // sample in an effect's memory would show as a difference.
                ASSERT_EQ(poisonedBlock.getSample(channel, i), cleanBlock.getSample(channel, i)) << done + i;
            }
    }
    // The expected count is about 2 × 48000 / 97 ≈ 990, so requiring more than 100 confirms that
    // bad samples were actually injected.
    EXPECT_GT(badSamples, 100);
    EXPECT_TRUE(std::isfinite(poisoned.outputPeak.load()));
}

INSTANTIATE_TEST_SUITE_P(BlockSizes, NonFiniteInputTest, testing::Values(1, 37, 512, 4096));
} // namespace
} // namespace vorl
