// The tap display before audio runs: an editor on a processor that has never processed a block
// (or whose host engine is stopped) shows the same taps as one whose engine has published them,
// and follows changes and preset loads without any block.
#include "ProcessorPlayback.h"
#include "editor/PluginEditor.h"
#include "processor/PluginProcessor.h"

#include <gtest/gtest.h>

#include <functional>

namespace vorl
{
namespace
{
using vorl::test::playABlockAt;

void set(TarnelDelayAudioProcessor& processor, const char* id, float value)
{
    auto* parameter = processor.apvts.getParameter(id);
    parameter->setValueNotifyingHost(parameter->convertTo0to1(value));
}

void expectSameTaps(const vorl::TapLayoutResult& shown, const vorl::TapLayoutResult& engine)
{
    ASSERT_GT(engine.count, 0);
    ASSERT_EQ(shown.count, engine.count);
    for (int i = 0; i < engine.count; ++i)
    {
        const auto &a = shown.taps[(size_t)i], &b = engine.taps[(size_t)i];
        EXPECT_FLOAT_EQ(a.timeMs, b.timeMs) << "tap " << i;
        EXPECT_FLOAT_EQ(a.gain, b.gain) << "tap " << i;
        EXPECT_FLOAT_EQ(a.stereoOffset, b.stereoOffset) << "tap " << i;
    }
}

const presets::Patch& factoryPreset(TarnelDelayAudioProcessor& processor, const juce::String& id)
{
    const auto* patch = processor.presetLibrary.findPatchById(id);
    if (patch == nullptr)
        throw std::runtime_error("no preset " + id.toStdString());
    return *patch;
}

struct Setting
{
    const char* name;
    double tempo; // the last tempo a host reported before the change (0: none yet)
    std::function<void(TarnelDelayAudioProcessor&)> apply;
};

class DisplayedLayoutTest : public testing::TestWithParam<Setting>
{
protected:
    // Two instances with the same seeds: one never plays after the change, the other does.
    void SetUp() override
    {
        juce::MemoryBlock state;
        silent.getStateInformation(state);
        playing.setStateInformation(state.getData(), (int)state.getSize());
    }

    TarnelDelayAudioProcessor silent, playing;
};

TEST_P(DisplayedLayoutTest, WindowWithoutAudioShowsTheTapsTheEngineWillPlay)
{
    const auto& setting = GetParam();
    if (setting.tempo > 0.0)
        playABlockAt(silent, setting.tempo); // the host's tempo, heard before its engine stopped
    TarnelDelayAudioProcessorEditor editor(silent);
    setting.apply(silent);
    editor.timerCallback();

    setting.apply(playing);
    playABlockAt(playing, setting.tempo > 0.0 ? setting.tempo : 120.0);
    expectSameTaps(editor.getVisualizer().getLayout(), playing.getTapSnapshot());
    // Once audio runs, what the engine published is what the window shows.
    expectSameTaps(playing.getDisplayedLayout(), playing.getTapSnapshot());
}

INSTANTIATE_TEST_SUITE_P(
    Settings, DisplayedLayoutTest,
    testing::Values(Setting{"Defaults", 0.0,
                            [](TarnelDelayAudioProcessor& p)
                            {
                                for (auto* parameter : p.getParameters())
                                    parameter->setValueNotifyingHost(parameter->getDefaultValue());
                            }},
                    Setting{"InitPatch", 0.0,
                            [](TarnelDelayAudioProcessor& p)
                            { p.applyPatch(factoryPreset(p, "Traditional/INIT PATCH")); }},
                    Setting{"SixtyFourTapsLongerLength", 0.0,
                            [](TarnelDelayAudioProcessor& p)
                            {
                                set(p, "tapCnt", 64.0f);
                                set(p, "fb", 820.0f);
                                set(p, "g", 45.0f);
                            }},
                    Setting{"Reverse", 0.0, [](TarnelDelayAudioProcessor& p) { set(p, "rev", 1.0f); }},
                    Setting{"TapSyncAt90", 90.0,
                            [](TarnelDelayAudioProcessor& p)
                            {
                                set(p, "mu", 1.0f);
                                set(p, "s", 500.0f);
                            }},
                    Setting{"TapSyncAt140", 140.0,
                            [](TarnelDelayAudioProcessor& p)
                            {
                                set(p, "mu", 1.0f);
                                set(p, "e", 250.0f);
                            }},
                    Setting{"WaveOn", 0.0,
                            [](TarnelDelayAudioProcessor& p)
                            {
                                set(p, "wo", 1.0f);
                                set(p, "lsh", 5.0f);
                                set(p, "lfoDp", 90.0f);
                            }},
                    Setting{"PresetLoadedByTheHost", 0.0,
                            [](TarnelDelayAudioProcessor& p)
                            { p.applyPatch(factoryPreset(p, "Character/Long Flutter")); }}),
    [](const auto& info) { return std::string(info.param.name); });

// The window follows a change with no block in between, and a layout published before the change
// is not shown for the new values.
TEST(DisplayedLayoutFollows, ChangesWithoutAudio)
{
    TarnelDelayAudioProcessor processor;
    set(processor, "mu", 0.0f); // free timing: Tap Count sets the number of taps
    set(processor, "tapCnt", 12.0f);
    playABlockAt(processor, 120.0);
    const auto before = processor.getDisplayedLayout();
    set(processor, "tapCnt", 7.0f);
    const auto after = processor.getDisplayedLayout();
    EXPECT_EQ(before.count, 12);
    EXPECT_EQ(after.count, 7);
    EXPECT_EQ(processor.getTapSnapshot().count, 12); // the engine has not played the change yet
}
// Worked out once per change: asked again with nothing changed it is the same; a change of a
// value or of the tempo is followed at once.
TEST(DisplayedLayoutFollows, EveryChangeButNothingElse)
{
    TarnelDelayAudioProcessor processor;
    set(processor, "mu", 0.0f);
    set(processor, "tapCnt", 12.0f);
    const auto first = processor.getDisplayedLayout();
    expectSameTaps(processor.getDisplayedLayout(), first);
    set(processor, "tapCnt", 5.0f);
    EXPECT_EQ(processor.getDisplayedLayout().count, 5);
    set(processor, "tapCnt", 12.0f);
    expectSameTaps(processor.getDisplayedLayout(), first);

    // Under Tap Sync the spacing follows the host's tempo, heard in a block whose engine stops.
    set(processor, "mu", 1.0f);
    const auto at120 = processor.getDisplayedLayout();
    playABlockAt(processor, 60.0);
    set(processor, "g", 0.3f); // a change after the block: the window works it out at 60 BPM
    set(processor, "g", 0.0f);
    const auto at60 = processor.getDisplayedLayout();
    EXPECT_GT(at60.taps[1].timeMs, at120.taps[1].timeMs * 1.5f);
}
} // namespace
} // namespace vorl
