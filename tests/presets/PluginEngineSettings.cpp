/*
 * Reads what a processor hands its engine once a patch is applied. Each parameter whose id has an
 * engine field (engineFieldFor) is copied in its raw units. The block inputs, such as tap count,
 * state version, the three seeds and the predelay mode, are read from the processor's atomics. A
 * new processor is built for each call, so nothing carries over from one preset to the next.
 */
#include "PluginEngineSettings.h"

namespace vorl::renderreference
{
namespace
{
// Parameters that do not derive from AudioProcessorParameterWithID fail the dynamic_cast and are
// not visited.
template <class Visit> void forEachParameterId(TarnelDelayAudioProcessor& processor, Visit visit)
{
    for (auto* parameter : processor.getParameters())
        if (auto* withId = dynamic_cast<juce::AudioProcessorParameterWithID*>(parameter))
            visit(withId->paramID);
}
} // namespace

PresetEngineSettings settingsOf(const presets::Patch& patch)
{
    TarnelDelayAudioProcessor processor;
    processor.applyPatch(patch);
    PresetEngineSettings settings;
    settings.name = patch.getId().toStdString();
    forEachParameterId(processor,
                       [&](const juce::String& id)
                       {
                           // Ids with no engine field give null and are skipped, so the settings
                           // hold only what the engine reads.
                           if (float* field = vorl::engineFieldFor(settings.values, id.toRawUTF8()))
                               *field = processor.apvts.getRawParameterValue(id)->load();
                       });
    // The block inputs as processBlock reads them; the values' version only marks published layouts.
    auto& inputs = settings.inputs;
    inputs.tapCount = processor.tapCount.load();
    inputs.stateVersion = processor.stateVersion.load();
    inputs.tremoloSeed = static_cast<uint32_t>(processor.seeds.tremolo.load());
    inputs.waveSeed = static_cast<uint32_t>(processor.seeds.wave.load());
    inputs.pitchSeed = static_cast<uint32_t>(processor.seeds.pitch.load());
    inputs.notePredelay = processor.isPredelayNoteValued();
    return settings;
}

// A default-constructed processor is used, so the ids come in getParameters order.
std::vector<std::string> parameterIds()
{
    TarnelDelayAudioProcessor processor;
    std::vector<std::string> ids;
    forEachParameterId(processor, [&](const juce::String& id) { ids.push_back(id.toStdString()); });
    return ids;
}
} // namespace vorl::renderreference
