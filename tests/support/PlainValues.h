#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace vorl::test
{
// Sets a parameter to a value in its own range, as a host or the editor would.
inline void setPlainValue(juce::AudioProcessorValueTreeState& tree, const char* id, float plainValue)
{
    auto* parameter = tree.getParameter(id);
    parameter->setValueNotifyingHost(parameter->convertTo0to1(plainValue));
}

// The same on anything that holds its parameters in `apvts` (the processor).
template <typename Processor> void setValue(Processor& processor, const char* id, float plainValue)
{
    setPlainValue(processor.apvts, id, plainValue);
}

inline float plainValue(juce::AudioProcessorValueTreeState& tree, const char* id)
{
    return tree.getRawParameterValue(id)->load();
}
} // namespace vorl::test
