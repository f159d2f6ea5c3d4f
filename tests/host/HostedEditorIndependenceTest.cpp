// A session sounds the same whether or not the plug-in's window is open: one scripted host run
// (Length automation through a magnetic value, Tap Sync and Wave Sync switched by automation, a
// state load, a tempo ramp from 120 to 90 BPM) rendered without an editor and again with the
// editor open and refreshing gives the same samples and the same final values.
#include "BuiltPlugin.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <vector>

namespace vorl
{
namespace
{
using vorl::test::Format;

constexpr int kBlock = 512;
constexpr int kBlocks = 210;

// A transport that plays from zero at a tempo the script sets block by block.
class ScriptedPlayHead : public juce::AudioPlayHead
{
public:
    double bpm = 120.0;
    juce::int64 samples = 0;

    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setBpm(bpm);
        info.setTimeSignature(TimeSignature{4, 4});
        info.setTimeInSamples(samples);
        info.setTimeInSeconds(static_cast<double>(samples) / vorl::test::kSampleRate);
        info.setPpqPosition(static_cast<double>(samples) / vorl::test::kSampleRate * bpm / 60.0);
        info.setIsPlaying(true);
        return info;
    }
};

double tempoAt(int block)
{
    if (block < 30)
        return 120.0;
    if (block >= 130)
        return 90.0;
    return 120.0 - 30.0 * (block - 30) / 100.0;
}

std::vector<float> values(juce::AudioPluginInstance& instance)
{
    std::vector<float> all;
    for (auto* parameter : instance.getParameters())
        all.push_back(parameter->getValue());
    return all;
}

struct RenderedRun
{
    std::vector<float> output; // left and right, interleaved per block
    std::vector<float> valuesAfterStateLoad;
    std::vector<float> finalValues;
};

class HostedEditorIndependenceTest : public testing::TestWithParam<Format>
{
protected:
    void SetUp() override
    {
#if JUCE_LINUX
        if (std::getenv("DISPLAY") == nullptr)
            GTEST_SKIP() << "no X display (the test command provides one)";
#endif
        // The state a host loads mid-song: a tempo-synced setting saved by another instance.
        auto source = vorl::test::loadPrepared(GetParam(), vorl::test::kSampleRate, kBlock);
        ASSERT_NE(source.instance, nullptr);
        setByName(*source.instance, "Tap Sync", 1.0f);
        setByName(*source.instance, "Start", 0.5f);
        setByName(*source.instance, "End", 0.75f);
        setByName(*source.instance, "Predelay", 0.2f);
        setByName(*source.instance, "Length", 0.7315f);
        setByName(*source.instance, "Wave", 1.0f);
        vorl::test::settle(*source.instance);
        source.instance->getStateInformation(savedState);
        savedValues = values(*source.instance);
    }

    static void setByName(juce::AudioPluginInstance& instance, const char* name, float normalised)
    {
        auto* parameter = vorl::test::findParameter(instance, name);
        ASSERT_NE(parameter, nullptr) << name;
        parameter->setValueNotifyingHost(normalised);
    }

    // The host's automation and actions before a block.
    void automate(juce::AudioPluginInstance& instance, int block)
    {
        if (block >= 10 && block < 60)
            setByName(instance, "Length", (715.0f + 0.8f * static_cast<float>(block - 10)) / 1000.0f);
        switch (block)
        {
        case 40:
            setByName(instance, "Tap Sync", 1.0f);
            break;
        case 50:
            setByName(instance, "Start", 0.583f);
            break;
        case 60:
            setByName(instance, "Wave", 1.0f);
            break;
        case 70:
            setByName(instance, "Wave Sync", 1.0f);
            break;
        case 110:
            setByName(instance, "Tap Sync", 0.0f);
            break;
        case 140:
            instance.setStateInformation(savedState.getData(), static_cast<int>(savedState.getSize()));
            break;
        case 175:
            setByName(instance, "Wave Sync", 0.0f);
            break;
        case 185:
            setByName(instance, "Tap Sync", 1.0f);
            break;
        default:
            break;
        }
    }

    RenderedRun render(bool withEditor)
    {
        RenderedRun run;
        auto plugin = vorl::test::loadPrepared(GetParam(), vorl::test::kSampleRate, kBlock);
        EXPECT_NE(plugin.instance, nullptr);
        if (plugin.instance == nullptr)
            return run;
        auto& instance = *plugin.instance;
        ScriptedPlayHead playHead;
        instance.setPlayHead(&playHead);

        std::unique_ptr<juce::AudioProcessorEditor> editor;
        if (withEditor)
        {
            editor.reset(instance.createEditorIfNeeded());
            EXPECT_NE(editor, nullptr);
            if (editor != nullptr)
            {
                editor->setTopLeftPosition(40, 40);
                editor->addToDesktop(juce::ComponentPeer::windowHasTitleBar);
                editor->setVisible(true);
            }
        }

        juce::AudioBuffer<float> buffer(2, kBlock);
        juce::MidiBuffer midi;
        for (int block = 0; block < kBlocks; ++block)
        {
            automate(instance, block);
            playHead.bpm = tempoAt(block);
            playHead.samples = static_cast<juce::int64>(block) * kBlock;
            for (int i = 0; i < kBlock; ++i)
            {
                const auto n = static_cast<juce::int64>(block) * kBlock + i;
                const float click = n % 9600 == 0 ? 0.8f : 0.0f;
                const float tone = 0.1f * std::sin(0.021f * static_cast<float>(n));
                buffer.setSample(0, i, click + tone);
                buffer.setSample(1, i, click - tone);
            }
            instance.processBlock(buffer, midi);
            for (int channel = 0; channel < 2; ++channel)
                run.output.insert(run.output.end(), buffer.getReadPointer(channel),
                                  buffer.getReadPointer(channel) + kBlock);
            // The same message-loop turns in both runs; with the window open they carry its
            // refresh ticks (30 a second).
            if (block % 3 == 0)
                juce::MessageManager::getInstance()->runDispatchLoopUntil(35);
            if (block == 170)
                run.valuesAfterStateLoad = values(instance);
        }
        run.finalValues = values(instance);
        if (editor != nullptr)
            vorl::test::closeEditor(editor);
        instance.setPlayHead(nullptr);
        instance.releaseResources();
        return run;
    }

    juce::MemoryBlock savedState;
    std::vector<float> savedValues;
};

INSTANTIATE_TEST_SUITE_P(Formats, HostedEditorIndependenceTest, testing::ValuesIn(vorl::test::builtFormats()),
                         [](const auto& info) { return vorl::test::formatName(info.param); });

TEST_P(HostedEditorIndependenceTest, OpenWindowChangesNeitherSoundNorValues)
{
    const auto closed = render(false);
    const auto open = render(true);
    ASSERT_EQ(closed.output.size(), static_cast<size_t>(kBlocks * kBlock * 2));
    ASSERT_EQ(open.output.size(), closed.output.size());

    size_t differing = 0;
    size_t first = closed.output.size();
    for (size_t i = 0; i < closed.output.size(); ++i)
        if (closed.output[i] != open.output[i])
        {
            ++differing;
            first = std::min(first, i);
        }
    EXPECT_EQ(differing, 0u) << "first at block " << first / (2 * kBlock);
    EXPECT_EQ(open.finalValues, closed.finalValues);

    // The state loaded at 90 BPM, window open or not, holds what was saved.
    EXPECT_EQ(closed.valuesAfterStateLoad, savedValues);
    EXPECT_EQ(open.valuesAfterStateLoad, savedValues);
}
} // namespace
} // namespace vorl
