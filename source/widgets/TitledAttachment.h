#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace vorl
{
// Attachments that also name the control after its parameter ("Trem Rate", "Tap Sync"), the title
// screen readers announce; a title the control has already is kept.
std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment>
attachButton(juce::AudioProcessorValueTreeState& tree, const juce::String& id, juce::Button& button);
std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment>
attachSlider(juce::AudioProcessorValueTreeState& tree, const juce::String& id, juce::Slider& slider);

// Names a control after a parameter, unless it has a title already.
void titleAfterParameter(juce::Component& control, juce::AudioProcessorValueTreeState& tree,
                         const juce::String& id);
} // namespace vorl
