/*
 * Builds one labelled control of an effect body. The constructor sets up the slider from its
 * Setup, styles the name and value labels, adds all three to the owner and binds the slider to its
 * parameter. place() then lays them out in a row, and refreshValue() keeps the read-out in step
 * with the slider, caching what it last showed.
 */
#include "BodySliderRow.h"

#include "BodyLabels.h"
#include "TitledAttachment.h"

namespace vorl
{
void forwardDrags(TdSlider& slider, const ParameterCallback& onStart, const ParameterCallback& onEnd)
{
    slider.onDragStart = [&onStart](const juce::String& id)
    {
        // An empty callback is skipped, so a drag made before the owner sets one reports nothing.
        if (onStart)
            onStart(id);
    };
    slider.onDragEnd = [&onEnd](const juce::String& id)
    {
        if (onEnd)
            onEnd(id);
    };
}

BodySliderRow::BodySliderRow(juce::Component& owner, juce::AudioProcessorValueTreeState& tree,
                             const Setup& setup)
    : slider(setup.kind)
{
    slider.setRange(setup.minimum, setup.maximum, setup.step);
    slider.resetValue = setup.reset;
    slider.paramId = setup.paramId;
    owner.addAndMakeVisible(slider);

    BodyLabels::styleName(name, setup.label);
    owner.addAndMakeVisible(name);
    BodyLabels::styleValue(value);
    owner.addAndMakeVisible(value);

    // A parameter the tree lacks leaves the slider unattached instead of failing; the row still
    // shows the slider's own value.
    if (tree.getParameter(setup.paramId) != nullptr)
        attachment = attachSlider(tree, setup.paramId, slider);
    // shown is still empty here, so the read-out is always formatted once at construction.
    refreshValue();
}

void BodySliderRow::place(int x, int y, int sliderWidth, int valueX, int valueWidth)
{
    name.setBounds(x, y, kNameWidth, kRowHeight);
    slider.setBounds(x + kNameWidth, y, sliderWidth, kRowHeight);
    value.setBounds(valueX, y, valueWidth, kRowHeight);
}

void BodySliderRow::setValueText(std::function<juce::String(double)> text)
{
    slider.readoutText = std::move(text);
    // Dropping the cache makes the next refresh format again, even when value and format match
    // what was last shown.
    shown.reset();
    refreshValue();
}

void BodySliderRow::refreshValue()
{
    // The bodies refresh ten times a second; formatting every read-out was most of that.
    const ShownReadout now{slider.getValue(), slider.textFormat()};
    if (shown && shown->value == now.value && shown->format == now.format)
        return;
    shown = now;
    value.setText(slider.getTextFromValue(now.value), juce::dontSendNotification);
}

void BodySliderRow::setAlpha(float alpha)
{
    slider.setAlpha(alpha);
    name.setAlpha(alpha);
    value.setAlpha(alpha);
}

void BodySliderRow::setColour(juce::Colour colour)
{
    slider.setColour(juce::Slider::thumbColourId, colour);
    slider.setColour(juce::Slider::trackColourId, colour);
}
} // namespace vorl
