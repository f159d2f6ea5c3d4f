/*
 * Checks the processor as a host and its editor see it: answers to host queries, the editor's
 * opening size, how presets are applied and captured, how stepped parameters report to the host,
 * the undo history and its snapshots, the tap-count listener, seed handling and the audio path.
 * The fixture holds one processor and reads and writes parameters in plain units, while patchWith
 * builds presets from normalised values. The audio tests call prepareToPlay before processBlock
 * and then check allocation, the bypass gain and channels beyond stereo.
 */
#include "AllocationCounter.h"
#include "PlainValues.h"
#include "processor/ParameterLayout.h"
#include "processor/PluginProcessor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

namespace vorl
{
namespace
{
class ProcessorTest : public testing::Test
{
protected:
    float value(const char* id) { return vorl::test::plainValue(processor.apvts, id); }
    void setValue(const char* id, float plainValue)
    {
        vorl::test::setPlainValue(processor.apvts, id, plainValue);
    }
    // Builds a patch named "Test Patch" in bank "Weird"; the values are normalised, and the
    // juce::var takes reference-counted ownership of the new DynamicObject.
    static presets::Patch patchWith(std::initializer_list<std::pair<const char*, juce::var>> values)
    {
        auto* params = new juce::DynamicObject();
        for (const auto& [id, normalised] : values)
            params->setProperty(id, normalised);
        return {"Test Patch", "Weird", juce::var(params)};
    }

    TarnelDelayAudioProcessor processor;
};

TEST_F(ProcessorTest, AnswersHostQueriesLikeAStereoEffect)
{
    EXPECT_EQ(processor.getName(), "Vorl Delay");
    // The tail length tells the host how long to keep processing after the input stops.
    EXPECT_DOUBLE_EQ(processor.getTailLengthSeconds(), 15.0);
    EXPECT_FALSE(processor.acceptsMidi());
    EXPECT_FALSE(processor.producesMidi());
    EXPECT_EQ(processor.getNumPrograms(), 1);
    EXPECT_EQ(processor.getCurrentProgram(), 0);
    EXPECT_TRUE(processor.getProgramName(0).isEmpty());
    EXPECT_EQ(processor.getLatencySamples(), 0);
    EXPECT_TRUE(processor.hasEditor());
    // ASSERT here, because the bus lookups below would dereference a missing bus.
    ASSERT_EQ(processor.getBusCount(true), 1);
    ASSERT_EQ(processor.getBusCount(false), 1);
    EXPECT_EQ(processor.getBus(true, 0)->getName(), "Input");
    EXPECT_EQ(processor.getBus(false, 0)->getName(), "Output");
    EXPECT_EQ(processor.getTotalNumInputChannels(), 2);
    EXPECT_EQ(processor.getTotalNumOutputChannels(), 2);
    // A fresh instance starts on the default preset, which counts as one whole-state change.
    EXPECT_EQ(processor.currentPreset.getName(), "INIT PATCH");
    EXPECT_EQ(processor.currentPreset.getBank(), "Traditional");
    EXPECT_EQ(processor.stateVersion.load(), 1u);
    EXPECT_EQ(processor.getHistory().size(), 1);
}

// The window opens at the height of the sections as they were left: 504 with all four closed,
// the 788 cap with all open (the default).
TEST_F(ProcessorTest, EditorOpensAtItsDesignSize)
{
    // Runs closed first and then open, so both heights come from the same instance's stored
    // layout.
    for (const bool open : {false, true})
    {
        for (const char* title : {"TAPE", "PITCH / CHORUS", "WAVE", "TREMOLO"})
            processor.accordionLayout.setExpanded(title, open);
        // Created after the layout change, because the opening height is taken from the sections'
        // state when the editor is built.
        std::unique_ptr<juce::AudioProcessorEditor> editor(processor.createEditor());
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->getWidth(), 460);
        EXPECT_EQ(editor->getHeight(), open ? 788 : 504);
    }
}

TEST_F(ProcessorTest, ApplyPatchStartsFromDefaultsAndIgnoresUnknownKeys)
{
    // Both are moved off their defaults, so the test can tell which values the patch reset.
    setValue("dcFall", 40.0f);
    setValue("g", 55.0f);
    const auto before = processor.stateVersion.load();

    // chaos and cwT name no parameter and are ignored; tapCnt 15/63 maps to 1 + 15 = 16 taps.
    processor.applyPatch(patchWith({{"g", 1.0}, {"chaos", 0.9}, {"cwT", 0.1}, {"tapCnt", 15.0 / 63.0}}));

    EXPECT_FLOAT_EQ(value("dcFall"), 25.0f); // not in the patch: back to its default
    EXPECT_FLOAT_EQ(value("g"), 100.0f);
    EXPECT_FLOAT_EQ(value("tapCnt"), 16.0f);
    EXPECT_EQ(processor.tapCount.load(), 16);
    EXPECT_EQ(processor.currentPreset.getName(), "Test Patch");
    EXPECT_EQ(processor.currentPreset.getBank(), "Weird");
    EXPECT_EQ(processor.stateVersion.load(), before + 1);
    EXPECT_EQ(processor.getHistory().size(), 1); // presets do not add history steps
}

TEST_F(ProcessorTest, ApplyPatchSkipsValuesThatAreNotNumbersAndClampsTheRest)
{
    // "loud" is not a number and NaN is skipped, so g and s keep their defaults of 0 and 320; 7.5
    // and -3 are clamped to the ends of the normalised range, giving mix 100 and pd 0.
    processor.applyPatch(patchWith({{"g", juce::var("loud")},
                                    {"s", std::numeric_limits<double>::quiet_NaN()},
                                    {"mix", 7.5},
                                    {"pd", -3.0}}));
    EXPECT_FLOAT_EQ(value("g"), 0.0f);
    EXPECT_FLOAT_EQ(value("s"), 320.0f);
    EXPECT_FLOAT_EQ(value("mix"), 100.0f);
    EXPECT_FLOAT_EQ(value("pd"), 0.0f);
}

// What a host hears of a parameter: the values the wrapper would pass on to it.
struct HostEar : juce::AudioProcessorListener
{
    // Keeps only the latest value for each parameter index, so each expectation reads what the
    // host was last told.
    void audioProcessorParameterChanged(juce::AudioProcessor*, int index, float value) override
    {
        heard[index] = value;
    }
    // Whole-processor change notices are not under test and are ignored.
    void audioProcessorChanged(juce::AudioProcessor*, const ChangeDetails&) override {}
    std::map<int, float> heard;
};

// Maps an id to its host index by its position in kParameterIds; an unknown id yields
// kParameterIds.size().
int indexOf(const char* id)
{
    const auto found = std::find_if(vorl::kParameterIds.begin(), vorl::kParameterIds.end(),
                                    [&](const char* each) { return juce::String(each) == id; });
    return (int)(found - vorl::kParameterIds.begin());
}

// A preset or a host value between a switch's or a whole number's steps: the parameter holds the
// nearest step, and the host is told that step, never the value between.
TEST_F(ProcessorTest, SteppedParametersTellTheHostTheStepTheyHold)
{
    HostEar ear;
    processor.addListener(&ear);
    // Every value lands between steps: rev 0.3 rounds down to off, trem 0.5 rounds up to on, and
    // dcMode 0.74 goes to its step at 0.5.
    processor.applyPatch(patchWith({{"tapCnt", 0.49}, {"rev", 0.3}, {"trem", 0.5}, {"dcMode", 0.74}}));
    EXPECT_FLOAT_EQ(ear.heard[indexOf("tapCnt")], 31.0f / 63.0f); // 1 + 0.49 x 63 = 31.87: 32 taps
    EXPECT_FLOAT_EQ(value("tapCnt"), 32.0f);
    EXPECT_EQ(ear.heard[indexOf("rev")], 0.0f);
    EXPECT_EQ(ear.heard[indexOf("trem")], 1.0f);
    EXPECT_EQ(ear.heard[indexOf("dcMode")], 0.5f);

    // A host writing between the steps directly (as the VST3 wrapper does) is answered from the
    // message thread shortly after.
    ear.heard.clear();
    auto* reverse = processor.getParameters()[indexOf("rev")];
    // Writing through the parameter itself bypasses applyPatch, as a VST3 host would, and the
    // parameter snaps to its step at once.
    reverse->setValue(0.8f);
    EXPECT_EQ(reverse->getValue(), 1.0f);
    // Runs the message loop for 200 ms, longer than the reporter's slowest interval of 100 ms, so
    // its report has time to arrive.
    juce::MessageManager::getInstance()->runDispatchLoopUntil(200);
    EXPECT_EQ(ear.heard.count(indexOf("rev")), 1u);
    EXPECT_EQ(ear.heard[indexOf("rev")], 1.0f);
    // Removed before ear goes out of scope, so the processor is left with no dangling listener.
    processor.removeListener(&ear);
}

// The reporter looks every 20 ms after a report and backs off to every 100 ms while there is
// none, so an idle plug-in does not wake the message thread fifty times a second.
TEST(SteppedValueReporterInterval, BacksOffWhileIdleAndReturnsAfterAReport)
{
    using vorl::SteppedValueReporter;
    // Each row holds whether the last look found something to report, the interval just used and
    // the interval expected next: idle at 20 goes to 40, idle at 80 tops out at 100, a report
    // after 100 drops to 20, and 0 starts at 20.
    const struct
    {
        bool reported;
        int current;
        int next;
    } cases[] = {
        {false, 20, 40}, {false, 80, 100}, {false, 100, 100}, {true, 100, 20}, {true, 20, 20}, {false, 0, 20},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SteppedValueReporter::nextIntervalMs(c.reported, c.current), c.next)
            << c.reported << " after " << c.current << " ms";
}

TEST_F(ProcessorTest, ApplyPatchWithoutParamsObjectLeavesDefaults)
{
    setValue("mix", 12.0f);
    // A patch whose params is void still resets everything to defaults, so mix goes from 12 back
    // to 80.
    processor.applyPatch({"Empty", "", juce::var()});
    EXPECT_FLOAT_EQ(value("mix"), 80.0f);
    EXPECT_EQ(processor.currentPreset.getBank(), "");
}

TEST_F(ProcessorTest, CaptureParamsListsEveryParameterNormalisedInHostOrder)
{
    setValue("g", 50.0f);
    const auto captured = processor.captureParams();
    auto* object = captured.getDynamicObject();
    ASSERT_NE(object, nullptr);
    const auto& properties = object->getProperties();
    // One property per parameter, and the loop below checks that their order is the host's order
    // from kParameterIds.
    ASSERT_EQ(properties.size(), vorl::kNumParameters);
    for (int i = 0; i < properties.size(); ++i)
    {
        EXPECT_EQ(properties.getName(i).toString(), juce::String(vorl::kParameterIds[(size_t)i]));
        EXPECT_TRUE(properties.getValueAt(i).isDouble());
    }
    // g at 50 is captured as the normalised value 0.75.
    EXPECT_DOUBLE_EQ((double)captured["g"], 0.75);

    // What is captured applies back to the same values.
    setValue("g", -20.0f);
    processor.applyPatch({"Round Trip", "", captured});
    EXPECT_FLOAT_EQ(value("g"), 50.0f);
}

TEST_F(ProcessorTest, HistoryKeepsTheLatest64AndDropsStepsAheadOnPush)
{
    // Seventy pushes of g from 0 to 69 overflow the 64-entry limit, so the oldest entries are
    // dropped.
    for (int i = 0; i < 70; ++i)
    {
        setValue("g", (float)i);
        processor.pushHistory();
    }
    EXPECT_EQ(processor.getHistory().size(), 64);
    EXPECT_FALSE(processor.canStepHistoryForward());
    EXPECT_TRUE(processor.canStepHistoryBack());

    const auto before = processor.stateVersion.load();
    processor.stepHistoryBack();
    // The current entry holds g at 69, so one step back gives 68.
    EXPECT_FLOAT_EQ(value("g"), 68.0f);
    EXPECT_EQ(processor.stateVersion.load(), before + 1);
    EXPECT_TRUE(processor.canStepHistoryForward());

    processor.stepHistoryForward();
    EXPECT_FLOAT_EQ(value("g"), 69.0f);
    processor.stepHistoryBack();

    setValue("g", -5.0f);
    processor.pushHistory(); // discards the snapshot ahead
    EXPECT_FALSE(processor.canStepHistoryForward());
    // The entry ahead is dropped and one is pushed, so the count stays at 64.
    EXPECT_EQ(processor.getHistory().size(), 64);
    processor.stepHistoryBack();
    // The new entry holds -5, and the entry behind it still holds g at 68.
    EXPECT_FLOAT_EQ(value("g"), 68.0f);
}

TEST_F(ProcessorTest, HistoryStepsBeyondEitherEndDoNothing)
{
    // A fresh history holds a single entry at index 0, so neither step has anywhere to go and
    // stateVersion does not move.
    const auto before = processor.stateVersion.load();
    processor.stepHistoryBack();
    processor.stepHistoryForward();
    EXPECT_EQ(processor.stateVersion.load(), before);
    EXPECT_EQ(processor.getHistory().currentIndex(), 0);
}

TEST_F(ProcessorTest, HistoryStepRestoresTheSeedsOfItsSnapshot)
{
    // One snapshot with the starting seeds and one after a reseed; stepping back must bring the
    // old tremolo seed back.
    processor.pushHistory();
    const int tremoloSeed = processor.seeds.tremolo.load();
    processor.reseedAllLfos();
    processor.pushHistory();
    processor.stepHistoryBack();
    EXPECT_EQ(processor.seeds.tremolo.load(), tremoloSeed);
}

// The random matrix and the open sections are the user's settings, not part of a sound: a step
// restores the sound and the preset it was taken under and leaves the settings as they are.
TEST_F(ProcessorTest, HistoryStepRestoresSoundAndPresetNameButNotTheUserSettings)
{
    setValue("g", 10.0f);
    // pushHistory stores a name, a bank and a changed flag beside the sound; here "Before" is
    // marked changed and "After" is not.
    processor.pushHistory({"Before", "Bank", true});
    setValue("g", 20.0f);
    processor.pushHistory({"After", "", false});
    // Both settings are altered after the two pushes, so a step that restored them would be
    // visible.
    processor.randomMatrix.setEnabled("s", false);
    processor.accordionLayout.setExpanded("TAPE", !processor.accordionLayout.isExpanded("TAPE"));
    const bool tapeOpen = processor.accordionLayout.isExpanded("TAPE");

    processor.stepHistoryBack();
    EXPECT_FLOAT_EQ(value("g"), 10.0f);
    EXPECT_EQ(processor.currentPreset.getName(), "Before");
    EXPECT_EQ(processor.currentPreset.getBank(), "Bank");
    // The changed flag comes back with its entry as well.
    EXPECT_TRUE(processor.getHistory().current()->preset.changed);
    EXPECT_FALSE(processor.randomMatrix.isEnabled("s"));
    EXPECT_EQ(processor.accordionLayout.isExpanded("TAPE"), tapeOpen);
}

// Recording the sound before an action pushes only when it differs from the current entry.
TEST_F(ProcessorTest, RecordingTheSoundBeforeAChangePushesOnlyADifferentSound)
{
    const int start = processor.getHistory().size();
    // Nothing has changed since the current entry, so only its preset name is rewritten.
    processor.recordSoundBeforeChange({"Renamed", "", false});
    EXPECT_EQ(processor.getHistory().size(), start) << "the same sound is not a new step";
    EXPECT_EQ(processor.getHistory().current()->preset.name, "Renamed");

    processor.randomMatrix.setEnabled("g", false); // a setting, not the sound
    processor.recordSoundBeforeChange({"Renamed", "", false});
    EXPECT_EQ(processor.getHistory().size(), start);

    // A parameter move, an LFO reseed and a predelay-flag change: each counts as a different sound
    // and adds exactly one entry.
    for (const auto& change :
         std::vector<std::function<void()>>{[this] { setValue("g", 33.0f); },
                                            [this] { processor.reseedWaveLfo(); },
                                            [this] { processor.setPredelayNoteValued(false); }})
    {
        const int size = processor.getHistory().size();
        change();
        processor.recordSoundBeforeChange({"Edited", "", true});
        EXPECT_EQ(processor.getHistory().size(), size + 1);
    }
}

TEST_F(ProcessorTest, TapCountListenerRoundsAndClamps)
{
    struct Case
    {
        float value;
        int expected;
    };
    // Rounds to the nearest whole number and clamps to 1..300: 63.5 gives 64, 12.4 gives 12, 1000
    // gives 300, and -4 and NaN both give 1.
    for (const auto& c : {Case{63.5f, 64}, Case{0.2f, 1}, Case{12.4f, 12}, Case{1000.0f, 300}, Case{-4.0f, 1},
                          Case{std::numeric_limits<float>::quiet_NaN(), 1}})
    {
        processor.parameterChanged("tapCnt", c.value);
        EXPECT_EQ(processor.tapCount.load(), c.expected) << c.value;
    }
    // A change to any other id must leave tapCount alone; it is still 1 from the NaN case.
    processor.parameterChanged("g", 20.0f);
    EXPECT_EQ(processor.tapCount.load(), 1);
}

TEST_F(ProcessorTest, SeedsStartFromFixedPatternsAndReseedWritesTheState)
{
    // A fresh instance starts from these fixed seed values, and the SeedState child mirrors them.
    EXPECT_EQ(processor.seeds.tremolo.load(), -1059128610);
    EXPECT_EQ(processor.seeds.wave.load(), 1592590337);
    EXPECT_EQ(processor.seeds.pitch.load(), 668265263);
    const auto seedState = processor.apvts.state.getChildWithName("SeedState");
    ASSERT_TRUE(seedState.isValid());
    EXPECT_EQ((int)seedState["tremLfoSeed"], -1059128610);

    // Reseeding one LFO writes its new seed into the tree and leaves the other seeds untouched.
    processor.reseedWaveLfo();
    EXPECT_EQ((int)processor.apvts.state.getChildWithName("SeedState")["waveLfoSeed"],
              processor.seeds.wave.load());
    EXPECT_EQ(processor.seeds.tremolo.load(), -1059128610);
}

TEST_F(ProcessorTest, ProcessBlockDoesNotAllocate)
{
    processor.prepareToPlay(48000.0, 256);
    juce::AudioBuffer<float> buffer(2, 256);
    juce::MidiBuffer midi;
    // Several switches are set on before the reset, so the allocation check runs with them enabled
    // rather than at their defaults.
    setValue("tp", 1.0f);
    setValue("pitchOn", 1.0f);
    setValue("trem", 1.0f);
    setValue("wo", 1.0f);
    processor.applyPatch({"Reset", "", {}}); // the engine reset then runs inside a block

    std::size_t allocations = 0;
    for (int block = 0; block < 32; ++block)
    {
        for (int i = 0; i < 256; ++i)
        {
            // A sine that runs on across block boundaries, so the engine sees a steady signal
            // rather than silence.
            const float sample = std::sin(0.05f * (float)(block * 256 + i));
            buffer.setSample(0, i, sample);
            buffer.setSample(1, i, sample);
        }
        setValue("g", (float)block); // a Vorl move every block
        // The counter is scoped to processBlock only, so filling the buffer and the setValue above
        // are not counted.
        const vorl::test::ScopedAllocationCounter counter;
        processor.processBlock(buffer, midi);
        allocations += counter.allocations();
    }
    EXPECT_EQ(allocations, 0u);
}

TEST_F(ProcessorTest, MixBypassPassesTheInputScaledByTheMaster)
{
    setValue("mixByp", 1.0f);
    setValue("mout", -6.0f);
    processor.prepareToPlay(44100.0, 128);
    juce::AudioBuffer<float> buffer(2, 128);
    juce::MidiBuffer midi;
    // -6 dB as a linear factor: 10^(-6/20) ≈ 0.501.
    const float gain = std::pow(10.0f, -6.0f / 20.0f);
    // Every one of the forty blocks must pass the input scaled by the master gain, starting from
    // the very first block.
    for (int block = 0; block < 40; ++block)
    {
        for (int i = 0; i < 128; ++i)
        {
            buffer.setSample(0, i, 0.5f);
            buffer.setSample(1, i, -0.25f);
        }
        processor.processBlock(buffer, midi);
        ASSERT_NEAR(buffer.getSample(0, 77), 0.5f * gain, 1e-6f) << block;
        ASSERT_NEAR(buffer.getSample(1, 77), -0.25f * gain, 1e-6f) << block;
    }
    // The peak follows the louder channel: 0.5 × 0.501 ≈ 0.251.
    EXPECT_NEAR(processor.outputPeak.load(), 0.5f * gain, 1e-6f);
}

TEST_F(ProcessorTest, ProcessBlockClearsChannelsBeyondStereo)
{
    processor.prepareToPlay(44100.0, 64);
    // Four channels while the buses are stereo; channels 2 and 3 must come back silent.
    juce::AudioBuffer<float> buffer(4, 64);
    for (int channel = 0; channel < 4; ++channel)
        for (int i = 0; i < 64; ++i)
            buffer.setSample(channel, i, 0.25f);
    juce::MidiBuffer midi;
    processor.processBlock(buffer, midi);
    EXPECT_FLOAT_EQ(buffer.getMagnitude(2, 0, 64), 0.0f);
    EXPECT_FLOAT_EQ(buffer.getMagnitude(3, 0, 64), 0.0f);
}
} // namespace
} // namespace vorl
