// The factory presets as a host's program list: offered to LV2 hosts only, named as the preset
// menu places them, each loading exactly as the preset menu loads it.
#include "processor/PluginProcessor.h"

#include <gtest/gtest.h>

#include <memory>

namespace vorl
{
namespace
{
// The wrapper type is read when the processor is constructed, so it is set just before make_unique
// and reset to Undefined afterwards to keep later processors unaffected.
std::unique_ptr<TarnelDelayAudioProcessor> processorFor(juce::AudioProcessor::WrapperType format)
{
    juce::AudioProcessor::setTypeOfNextNewPlugin(format);
    auto processor = std::make_unique<TarnelDelayAudioProcessor>();
    juce::AudioProcessor::setTypeOfNextNewPlugin(juce::AudioProcessor::wrapperType_Undefined);
    return processor;
}

TEST(FactoryPrograms, OtherFormatsOfferOneProgramThatChangesNothing)
{
    for (const auto format :
         {juce::AudioProcessor::wrapperType_VST3, juce::AudioProcessor::wrapperType_Standalone})
    {
        auto processor = processorFor(format);
        EXPECT_EQ(processor->getNumPrograms(), 1);
        EXPECT_TRUE(processor->getProgramName(0).isEmpty());
        const auto before = processor->captureParams();
        // Index 5 lies beyond the only program; the parameters are then compared through their
        // JSON text, so any change to any of them fails.
        processor->setCurrentProgram(5);
        EXPECT_TRUE(juce::JSON::toString(processor->captureParams()) == juce::JSON::toString(before));
    }
}

TEST(FactoryPrograms, Lv2HostsGetEveryFactoryPresetLoadedAsTheMenuLoadsIt)
{
    auto lv2 = processorFor(juce::AudioProcessor::wrapperType_LV2);
    auto menu = processorFor(juce::AudioProcessor::wrapperType_Standalone);
    // The menu processor's ordered list sets both the program order and the count of 111 that the
    // LV2 processor must offer.
    const auto patches = menu->presetLibrary.orderedFactoryPatches();
    ASSERT_EQ(lv2->getNumPrograms(), 111);
    ASSERT_EQ(patches.size(), 111u);
    for (int i = 0; i < lv2->getNumPrograms(); ++i)
    {
        const auto& patch = *patches[(size_t)i];
        SCOPED_TRACE(patch.getId().toStdString());
        EXPECT_EQ(lv2->getProgramName(i), patch.getId());
        lv2->setPredelayNoteValued(false); // a leftover of the previous sound must not survive
        lv2->setCurrentProgram(i);
        // The same patch goes through applyPatch on the other processor, which is the menu's path;
        // the two parameter captures must then serialise identically.
        menu->applyPatch(patch);
        EXPECT_EQ(juce::JSON::toString(lv2->captureParams()), juce::JSON::toString(menu->captureParams()));
        EXPECT_EQ(lv2->isPredelayNoteValued(), menu->isPredelayNoteValued());
        EXPECT_EQ(lv2->currentPreset.getName(), patch.name);
        EXPECT_EQ(lv2->currentPreset.getBank(), patch.bank);
        EXPECT_EQ(lv2->getCurrentProgram(), i);
    }
    // Out of range: nothing changes.
    const auto before = juce::JSON::toString(lv2->captureParams());
    // -1 lies below the first program, 111 just past the last, and 1000 far beyond; each leaves
    // the parameters as they were and has an empty name.
    for (const int index : {-1, 111, 1000})
    {
        lv2->setCurrentProgram(index);
        EXPECT_EQ(juce::JSON::toString(lv2->captureParams()), before);
        EXPECT_TRUE(lv2->getProgramName(index).isEmpty());
    }
}
} // namespace
} // namespace vorl
