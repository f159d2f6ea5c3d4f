// The factory presets in an LV2 host's own preset list: every factory preset by bank and name,
// none without a name, and each one, loaded through the host's preset mechanism, holding exactly
// the values the plug-in's own preset load gives.
#include "BuiltPlugin.h"
#include "ExpectedParameters.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vorl
{
namespace
{
using vorl::test::Format;

// The factory presets as the plug-in ships them: where the menu shows them and normalised values.
struct FactoryPreset
{
    juce::String id;
    juce::var params;
};

std::vector<FactoryPreset> factoryPresets()
{
    std::vector<FactoryPreset> presets;
    const auto document = juce::JSON::parse(juce::File(VORL_FACTORY_PRESETS));
    if (const auto* banks = document["banks"].getArray())
        for (const auto& bank : *banks)
            if (const auto* patches = bank["patches"].getArray())
                for (const auto& patch : *patches)
                {
                    // A preset in a category sits one level deeper in the menu: bank/category/name.
                    const auto category = patch["category"].toString();
                    const auto folder = patch["bank"].toString() + (category.isEmpty() ? "" : "/" + category);
                    presets.push_back({folder + "/" + patch["name"].toString(), patch["params"]});
                }
    return presets;
}

// What the plug-in's own preset load does, done through a VST3 host: every parameter from its
// default, then the preset's values. The plug-in turns the normalised values into what it stores.
std::map<juce::String, double> loadedInThePlugin(juce::AudioPluginInstance& vst3, const juce::var& params)
{
    for (auto* parameter : vst3.getParameters())
        if (parameter != vst3.getBypassParameter())
            parameter->setValueNotifyingHost(parameter->getDefaultValue());
    // A VST3 host knows the parameters by number and name; the preset by identifier.
    if (auto* values = params.getDynamicObject())
        for (const auto& expected : vorl::test::kExpectedParameters)
            if (values->hasProperty(expected.id))
                if (auto* parameter = vorl::test::findParameter(vst3, expected.name))
                    parameter->setValueNotifyingHost(
                        static_cast<float>(static_cast<double>(values->getProperty(expected.id))));
    vorl::test::processABlock(vst3);
    return vorl::test::storedValues(vst3);
}

TEST(Lv2FactoryPresets, HostListsEveryFactoryPresetByBankAndName)
{
    auto lv2 = vorl::test::loadPrepared(Format::lv2, vorl::test::kSampleRate, vorl::test::kBlockSize);
    ASSERT_NE(lv2.instance, nullptr);
    const auto presets = factoryPresets();
    ASSERT_EQ(presets.size(), 111u);

    juce::StringArray listed, expected;
    for (int i = 0; i < lv2.instance->getNumPrograms(); ++i)
        listed.add(lv2.instance->getProgramName(i));
    for (const auto& preset : presets)
        expected.add(preset.id);
    listed.sort(false);
    expected.sort(false);
    EXPECT_EQ(listed.joinIntoString("\n"), expected.joinIntoString("\n"));
    EXPECT_FALSE(listed.contains({}));
}

TEST(Lv2FactoryPresets, EachHostLoadedPresetHoldsThePluginsOwnValues)
{
    auto lv2 = vorl::test::loadPrepared(Format::lv2, vorl::test::kSampleRate, vorl::test::kBlockSize);
    auto vst3 = vorl::test::loadPrepared(Format::vst3, vorl::test::kSampleRate, vorl::test::kBlockSize);
    ASSERT_NE(lv2.instance, nullptr);
    ASSERT_NE(vst3.instance, nullptr);

    std::map<juce::String, juce::var> paramsById;
    for (const auto& preset : factoryPresets())
        paramsById[preset.id] = preset.params;

    for (int i = 0; i < lv2.instance->getNumPrograms(); ++i)
    {
        const auto id = lv2.instance->getProgramName(i);
        SCOPED_TRACE(id.toStdString());
        ASSERT_EQ(paramsById.count(id), 1u);
        // Another preset first, so a load that silently does nothing cannot pass.
        lv2.instance->setCurrentProgram((i + 1) % lv2.instance->getNumPrograms());
        lv2.instance->setCurrentProgram(i);
        vorl::test::processABlock(*lv2.instance);
        EXPECT_EQ(lv2.instance->getCurrentProgram(), i);

        vorl::test::expectValuesNear(vorl::test::storedValues(*lv2.instance),
                                     loadedInThePlugin(*vst3.instance, paramsById[id]), 1.0e-6);
        // Factory presets keep their predelay on the beat under Tap Sync.
        const auto state = vorl::test::pluginStateXml(
            [&]
            {
                juce::MemoryBlock block;
                lv2.instance->getStateInformation(block);
                return block;
            }());
        ASSERT_NE(state, nullptr);
        EXPECT_EQ(state->getStringAttribute("notePredelay"), "1");
    }
}
} // namespace
} // namespace vorl
