/*
 * Creates parameter attachments for buttons and sliders, and first gives each control a title
 * taken from its parameter. Each attach function titles the control before it constructs the
 * attachment. It returns the attachment as a unique_ptr, and whoever holds that pointer keeps the
 * binding alive.
 */
#include "TitledAttachment.h"

namespace vorl
{
void titleAfterParameter(juce::Component& control, juce::AudioProcessorValueTreeState& tree,
                         const juce::String& id)
{
    // A title the control already has wins. An unknown id leaves the control untitled, because
    // getParameter then gives null. The parameter name is cut to at most 64 characters.
    if (control.getTitle().isEmpty())
        if (auto* parameter = tree.getParameter(id))
            control.setTitle(parameter->getName(64));
}

std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment>
attachButton(juce::AudioProcessorValueTreeState& tree, const juce::String& id, juce::Button& button)
{
    titleAfterParameter(button, tree, id);
    return std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment>(tree, id, button);
}

std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment>
attachSlider(juce::AudioProcessorValueTreeState& tree, const juce::String& id, juce::Slider& slider)
{
    titleAfterParameter(slider, tree, id);
    return std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment>(tree, id, slider);
}
} // namespace vorl
