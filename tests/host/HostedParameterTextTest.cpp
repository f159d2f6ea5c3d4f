// What a host shows of the built plug-in's parameters: the value texts with units that a VST3 host
// asks for and the text a user types into its generic editor, and the groups the parameters sit
// in (VST3 units, LV2 port groups).
#include "BuiltPlugin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace vorl
{
namespace
{
using vorl::test::Format;

juce::AudioProcessorParameter& parameterNamed(juce::AudioPluginInstance& instance, const char* name)
{
    auto* parameter = vorl::test::findParameter(instance, name);
    if (parameter == nullptr)
        throw std::runtime_error(std::string("no parameter ") + name);
    return *parameter;
}

TEST(HostedParameterText, Vst3HostShowsAndReadsTheEditorsTexts)
{
    auto plugin = vorl::test::loadPrepared(Format::vst3, vorl::test::kSampleRate, vorl::test::kBlockSize);
    ASSERT_NE(plugin.instance, nullptr);
    auto& instance = *plugin.instance;

    // Typed text, as a host hands it over, and the text the host shows afterwards.
    const struct
    {
        const char* name;
        const char* typed;
        const char* shown;
    } cases[] = {
        // The fresh instance plays the default preset, synced: the first rows switch sync off.
        {"Tap Sync", "off", "Off"},
        {"Trem Sync", "Off", "Off"},
        {"Predelay", "250 ms", "250 ms"},
        {"Predelay", "1.2 s", "1.20 s"},
        {"HP", "200 Hz", "200 Hz"},
        {"LP", "8k", "8.0 kHz"},
        {"Master", "-3 dB", "-3.0 dB"},
        {"Tape LPF", "8 kHz", "8.00 kHz"},
        {"Tape Out", "+3 dB", "+3.0 dB"},
        {"Dry/Wet", "35%", "35%"},
        {"Vorl", "-45", "-45%"},
        {"Wave Shape", "Square", "Square"},
        {"Tap Count", "8", "8 taps"},
        {"Trem Phase", "45", "45.00\xc2\xb0"},
        {"Trem Rate", "3 Hz", "3.0 Hz"},
        {"Length", "2 s", "2.00 s"},
        {"Length", "2.41 s", "2.41 s"},
        // Under sync the same parameters speak in notes and beats.
        {"Tap Sync", "on", "On"},
        {"Start", "1/8", "1/8"},
        {"Start", "250 ms", "1/8"},
        {"Trem Sync", "On", "On"},
        {"Trem Rate", "1/16", "1/16"},
        {"Trem Phase", "1/4", "1/4"},
    };
    for (const auto& c : cases)
    {
        auto& parameter = parameterNamed(instance, c.name);
        parameter.setValueNotifyingHost(parameter.getValueForText(juce::CharPointer_UTF8(c.typed)));
        vorl::test::settle(instance, 40);
        EXPECT_EQ(parameter.getCurrentValueAsText(), juce::String(juce::CharPointer_UTF8(c.shown)))
            << c.name << " typed '" << c.typed << "'";
    }

    // Text that is no value leaves the parameter as it was.
    auto& master = parameterNamed(instance, "Master");
    const float before = master.getValue();
    EXPECT_FLOAT_EQ(master.getValueForText("loud"), before);
}

// The hosted instance's parameter tree: each group by name with the names of its parameters.
std::vector<std::pair<juce::String, juce::StringArray>> groupsOf(juce::AudioPluginInstance& instance)
{
    std::vector<std::pair<juce::String, juce::StringArray>> groups;
    for (const auto* node : instance.getParameterTree())
        if (const auto* group = node->getGroup())
        {
            juce::StringArray names;
            for (const auto* parameter : group->getParameters(true))
                names.add(parameter->getName(100));
            groups.emplace_back(group->getName(), names);
        }
    return groups;
}

class HostedParameterGroups : public testing::TestWithParam<Format>
{
};

TEST_P(HostedParameterGroups, HostSeesEachParameterInItsGroupInTheOldOrder)
{
    auto plugin = vorl::test::loadPrepared(GetParam(), vorl::test::kSampleRate, vorl::test::kBlockSize);
    ASSERT_NE(plugin.instance, nullptr);
    const std::vector<std::pair<juce::String, juce::StringArray>> expected{
        {"Pattern",
         {"Vorl", "Start", "End", "Length", "Predelay", "Feedback", "In/Out 4x", "Start/End Lock", "Tap Sync",
          "Reverse", "Tap Flip", "Tap Count"}},
        {"Decay", {"Decay Curve", "Dynamic Smoothing", "Decay Mode", "Decay Steps", "Decay Falloff"}},
        {"Tone", {"HP", "LP"}},
        {"Mix and Output", {"Dry/Wet", "Mix Bypass", "Master"}},
        {"Stereo", {"Widen", "No Mid", "Ping Pong", "Ping Pong Amount"}},
        {"Tape",
         {"Tape", "Tape OD Mode", "Tape In", "Tape Out", "Tape LPF", "Tape Flutter", "Tape Flutter Speed",
          "Tape Mix", "Tape Wear", "Tape Head Bump"}},
        {"Pitch/Chorus",
         {"Pitch/Chorus", "Pitch Sync", "Pitch Wide", "Pitch 2x", "Pitch", "Pitch Rate", "Pitch Depth",
          "Pitch Shape", "Pitch Mix", "Pitch Regen", "Pitch Vorl Link", "Pitch Vorl Cents", "Length Bend"}},
        {"Wave",
         {"Wave", "Wave Sync", "Wave Rate", "Wave Density", "Wave Shape", "Wave Phase", "Wave Offset"}},
        {"Tremolo",
         {"Tremolo", "Trem Sync", "Trem Rate", "Trem Depth", "Trem Phase", "Trem Offset", "Trem Shape"}},
    };
    // Hosts order the groups themselves (JUCE's VST3 host by unit number). A VST3 group lists its
    // members in the plug-in's order; LV2 describes no order, and JUCE's host sorts them by URI.
    const bool ordered = GetParam() == Format::vst3;
    const auto inOrderTheHostKeeps = [ordered](juce::StringArray names)
    {
        if (!ordered)
            names.sort(false);
        return names.joinIntoString(", ");
    };
    const auto groups = groupsOf(*plugin.instance);
    ASSERT_EQ(groups.size(), expected.size());
    for (const auto& [name, members] : expected)
    {
        const auto found =
            std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == name; });
        ASSERT_NE(found, groups.end()) << name;
        EXPECT_EQ(inOrderTheHostKeeps(found->second), inOrderTheHostKeeps(members)) << name;
    }
    if (!ordered)
        return;

    // The flat list hosts index automation by keeps its order: the groups' members, one after another.
    juce::StringArray flat;
    for (const auto& group : expected)
        flat.addArray(group.second);
    juce::StringArray hosted;
    for (const auto* parameter : plugin.instance->getParameters())
        if (parameter != plugin.instance->getBypassParameter())
            hosted.add(parameter->getName(100));
    EXPECT_EQ(hosted.joinIntoString(", "), flat.joinIntoString(", "));
}

INSTANTIATE_TEST_SUITE_P(Formats, HostedParameterGroups, testing::ValuesIn(vorl::test::builtFormats()),
                         [](const auto& info) { return vorl::test::formatName(info.param); });
} // namespace
} // namespace vorl
