// The factory presets as the host's program list, for LV2 hosts only.
//
// An LV2 host lists a plug-in's presets from its bundle and loads one by handing its state back;
// the bundle's presets name a program, and the program loads exactly as the preset menu loads it.
// VST3 hosts get a single program: with a program list JUCE adds a program parameter, which
// hosts store in sessions and set again after restoring the state, so reopening a session could
// load a factory preset over the sound that was saved.
#include "PluginProcessor.h"

namespace vorl
{
namespace
{
std::vector<const presets::Patch*> factoryPrograms(const presets::PresetLibrary& library)
{
    return library.orderedFactoryPatches();
}
} // namespace

bool TarnelDelayAudioProcessor::offersFactoryPrograms() const noexcept
{
    return wrapperType == wrapperType_LV2;
}

int TarnelDelayAudioProcessor::getNumPrograms()
{
    return offersFactoryPrograms() ? std::max(1, presetLibrary.getFactoryCount()) : 1;
}

int TarnelDelayAudioProcessor::getCurrentProgram()
{
    if (!offersFactoryPrograms())
        return 0;
    const auto programs = factoryPrograms(presetLibrary);
    for (size_t i = 0; i < programs.size(); ++i)
        if (programs[i]->getId() == currentPreset.getId())
            return static_cast<int>(i);
    return 0;
}

void TarnelDelayAudioProcessor::setCurrentProgram(int index)
{
    if (!offersFactoryPrograms())
        return;
    const auto programs = factoryPrograms(presetLibrary);
    if (index >= 0 && static_cast<size_t>(index) < programs.size())
        applyPatch(*programs[static_cast<size_t>(index)]);
}

const juce::String TarnelDelayAudioProcessor::getProgramName(int index)
{
    if (!offersFactoryPrograms())
        return {};
    const auto programs = factoryPrograms(presetLibrary);
    if (index >= 0 && static_cast<size_t>(index) < programs.size())
        return programs[static_cast<size_t>(index)]->getId();
    return {};
}
} // namespace vorl
