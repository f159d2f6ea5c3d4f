/*
 * Helpers over the parameter tree: one writes a value wrapped in begin and end gesture calls, and
 * the others read the raw value, with a fallback when the id is unknown.
 */
#include "ParameterGesture.h"

namespace vorl::ParameterGesture
{
bool setAsOneGesture(juce::AudioProcessorValueTreeState& tree, const juce::String& id, float plainValue)
{
    auto* parameter = tree.getParameter(id);
    if (parameter == nullptr)
        return false;
    parameter->beginChangeGesture();
    // setValueNotifyingHost takes a normalised value, so the plain value is first mapped through
    // the parameter's own range.
    parameter->setValueNotifyingHost(parameter->convertTo0to1(plainValue));
    parameter->endChangeGesture();
    return true;
}

bool isOn(const juce::AudioProcessorValueTreeState& tree, const juce::String& id)
{
    return plainValue(tree, id) > 0.5f;
}

float plainValue(const juce::AudioProcessorValueTreeState& tree, const juce::String& id, float fallback)
{
    const auto* raw = tree.getRawParameterValue(id);
    // The raw value is an atomic float, so it can be read here while the audio thread writes it.
    return raw != nullptr ? raw->load() : fallback;
}
} // namespace vorl::ParameterGesture
