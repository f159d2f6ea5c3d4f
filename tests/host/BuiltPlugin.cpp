/*
 * Helpers shared by the hosting tests. They pick the plug-in formats this build made, then load
 * and prepare an instance through JUCE's hosting of that format. They drive it with parameter
 * changes, silent blocks and message-loop turns, and read back the parameter values a host would
 * save. Saved state goes from the host's blob to base64 text, then to a binary block, then to XML,
 * then to an id-to-value map, which expectValuesNear checks against kExpectedParameters. Instances
 * must be prepared, as loadPrepared does, before processABlock or settle, since both call
 * processBlock.
 */
#include "BuiltPlugin.h"

#include "ExpectedParameters.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>

namespace vorl::test
{
std::vector<Format> builtFormats()
{
#ifdef VORL_LV2_URI
    // LV2 is listed only when the build defines its URI; otherwise the tests run the VST3 alone.
    return {Format::vst3, Format::lv2};
#else
    return {Format::vst3};
#endif
}

std::string formatName(Format format)
{
    return format == Format::vst3 ? "VST3" : "LV2";
}

vorl::host::HostedPlugin loadBuilt(Format format, double sampleRate, int blockSize, juce::String& error)
{
#ifdef VORL_LV2_URI
    // Without VORL_LV2_URI the format is ignored and every request loads the VST3.
    if (format == Format::lv2)
        return vorl::host::loadLv2(VORL_LV2_URI, juce::FileSearchPath(VORL_LV2_FOLDER), sampleRate, blockSize,
                                   error);
#endif
    juce::ignoreUnused(format);
    return vorl::host::loadVst3(VORL_VST3_BUNDLE, sampleRate, blockSize, error);
}

vorl::host::HostedPlugin loadPrepared(Format format, double sampleRate, int blockSize)
{
    juce::String error;
    auto plugin = loadBuilt(format, sampleRate, blockSize, error);
    // EXPECT rather than ASSERT: the failure is recorded but the plugin is still returned with a
    // null instance, so callers must check it.
    EXPECT_NE(plugin.instance, nullptr) << formatName(format) << ": " << error;
    if (plugin.instance != nullptr)
        plugin.instance->prepareToPlay(sampleRate, blockSize);
    return plugin;
}

juce::AudioProcessorParameter* findParameter(juce::AudioPluginInstance& instance, const juce::String& name)
{
    for (auto* parameter : instance.getParameters())
        if (parameter->getName(1024) == name)
            return parameter;
    return nullptr;
}

void moveEveryParameter(juce::AudioPluginInstance& instance)
{
    // Values cycle by index, so parameter 5 gets chosen[1] = 0.35; the host's bypass is left where
    // it is.
    const float chosen[] = {0.1f, 0.35f, 0.8f, 0.55f};
    const auto& parameters = instance.getParameters();
    for (int i = 0; i < parameters.size(); ++i)
        if (parameters[i] != instance.getBypassParameter())
            parameters[i]->setValueNotifyingHost(chosen[i % 4]);
}

void processABlock(juce::AudioPluginInstance& instance, int blockSize)
{
    // The MIDI buffer stays empty, so only the host's queued parameter changes reach the plug-in
    // with this block.
    juce::AudioBuffer<float> silence(2, blockSize);
    silence.clear();
    juce::MidiBuffer midi;
    instance.processBlock(silence, midi);
}

void closeEditor(std::unique_ptr<juce::AudioProcessorEditor>& editor)
{
    // Messages run in the order they were posted, so once a marker has run, everything posted
    // before it has too. A few rounds also catch what the window's events posted meanwhile.
    for (int round = 0; round < 3; ++round)
    {
        // Shared so the flag outlives this round if the marker only runs after the wait gave up.
        auto delivered = std::make_shared<std::atomic<bool>>(false);
        juce::MessageManager::callAsync([delivered] { delivered->store(true); });
        // Waits at most 200 turns of 5 ms, about a second, per round.
        for (int turn = 0; turn < 200 && !delivered->load(); ++turn)
            juce::MessageManager::getInstance()->runDispatchLoopUntil(5);
    }
    editor.reset();
}

void settle(juce::AudioPluginInstance& instance, int milliseconds, int blockSize)
{
    // With milliseconds = 100 the deadline is 100 ms ahead; the do-while still runs one block and
    // turn for zero.
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32)milliseconds;
    do
    {
        processABlock(instance, blockSize);
        juce::MessageManager::getInstance()->runDispatchLoopUntil(5);
    } while (juce::Time::getMillisecondCounter() < deadline);
    // A last block hands the plug-in whatever the final message-loop turn posted to the host.
    processABlock(instance, blockSize);
}

namespace
{
// The base64 text that holds the plug-in's block in a host's saved state.
juce::String pluginBlockText(const juce::MemoryBlock& hostState)
{
    // Parsing as JUCE binary XML succeeds for the VST3 host's state; anything else is read as
    // Turtle text.
    if (const auto vst3 =
            juce::AudioProcessor::getXmlFromBinary(hostState.getData(), (int)hostState.getSize()))
    {
        const auto* component = vst3->getChildByName("IComponent");
        return component != nullptr ? component->getAllSubText() : juce::String();
    }
    // An LV2 state in Turtle: the literal after JUCE's state key.
    const auto turtle = hostState.toString();
    const auto key = turtle.indexOf(":StateString");
    // Each search yields -1 once an earlier one failed, so any missing piece ends in an empty
    // string.
    const auto open = key < 0 ? -1 : turtle.indexOfChar(key, '"');
    const auto close = open < 0 ? -1 : turtle.indexOfChar(open + 1, '"');
    return close < 0 ? juce::String() : turtle.substring(open + 1, close);
}
} // namespace

std::unique_ptr<juce::XmlElement> pluginStateXml(const juce::MemoryBlock& hostState)
{
    juce::MemoryBlock block;
    // Empty or invalid base64 gives null.
    if (!block.fromBase64Encoding(pluginBlockText(hostState)))
        return {};
    // The plug-in's binary XML starts at its magic number; a wrapper may put data before it.
    const char magic[] = {'V', 'C', '2', '!'};
    const auto* bytes = static_cast<const char*>(block.getData());
    // The first offset where the marker matches wins; bytes before it are skipped, and only the
    // remaining length is parsed.
    for (size_t offset = 0; offset + sizeof magic <= block.getSize(); ++offset)
        if (std::memcmp(bytes + offset, magic, sizeof magic) == 0)
            return juce::AudioProcessor::getXmlFromBinary(bytes + offset, (int)(block.getSize() - offset));
    return {};
}

std::map<juce::String, double> storedValues(const juce::XmlElement& pluginState)
{
    std::map<juce::String, double> values;
    for (auto* param : pluginState.getChildWithTagNameIterator("PARAM"))
        values[param->getStringAttribute("id")] = param->getDoubleAttribute("value");
    return values;
}

std::map<juce::String, double> storedValues(juce::AudioPluginInstance& instance)
{
    juce::MemoryBlock state;
    instance.getStateInformation(state);
    const auto xml = pluginStateXml(state);
    // An unreadable state gives an empty map, which expectValuesNear reports as a missing value
    // per parameter.
    return xml != nullptr ? storedValues(*xml) : std::map<juce::String, double>{};
}

void expectValuesNear(const std::map<juce::String, double>& actual,
                      const std::map<juce::String, double>& expected, double fractionOfRange)
{
    // Only expected parameters are checked; extra ids in either map are ignored.
    for (const auto& parameter : kExpectedParameters)
    {
        const auto a = actual.find(parameter.id), e = expected.find(parameter.id);
        if (a == actual.end() || e == expected.end())
        {
            ADD_FAILURE() << "no value for " << parameter.id;
            continue;
        }
        // The tolerance scales with the range: 1e-6 of a 0 to 1000 range allows 0.001.
        EXPECT_NEAR(a->second, e->second, fractionOfRange * (parameter.maximum - parameter.minimum))
            << parameter.id;
    }
}
} // namespace vorl::test
