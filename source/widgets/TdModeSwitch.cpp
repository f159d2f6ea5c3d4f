/*
 * Paints a slide switch: a label on each side of a centred pill track, with a round knob at the
 * left when off and at the right when on. The label on the selected side is drawn bright and the
 * other dim. trackBounds is static, so layout code can compute the same track without a component.
 */
#include "TdModeSwitch.h"

#include "Palette.h"
#include "Typefaces.h"

namespace vorl
{
TdModeSwitch::TdModeSwitch(const juce::String& name) : juce::Button(name)
{
    setMouseCursor(juce::MouseCursor::PointingHandCursor);
}

// The track is at most 18 px high (the height less 4) and at most 34 px wide (34% of the width).
// For example, bounds of 120x24 give an 18x34 track that starts at x = 43.
juce::Rectangle<float> TdModeSwitch::trackBounds(juce::Rectangle<float> bounds)
{
    const float th = juce::jmin(bounds.getHeight() - 4.0f, 18.0f);
    const float tw = juce::jmin(bounds.getWidth() * 0.34f, 34.0f);
    return {bounds.getX() + bounds.getWidth() / 2.0f - tw / 2.0f,
            bounds.getY() + bounds.getHeight() / 2.0f - th / 2.0f, tw, th};
}

void TdModeSwitch::paintButton(juce::Graphics& g, bool highlighted, bool)
{
    const auto bounds = getLocalBounds().toFloat();
    const float x = bounds.getX(), y = bounds.getY(), w = bounds.getWidth(), h = bounds.getHeight();
    const auto track = trackBounds(bounds);
    const float tl = track.getX(), tt = track.getY(), tw = track.getWidth(), th = track.getHeight();
    const float radius = th / 2.0f;
    const bool on = getToggleState();

    g.setFont(Typefaces::defaultSans(11.0f));
    g.setColour(on ? Palette::textDim : Palette::textBright);
    // Each label area ends 6 px from the track and is clamped to zero width. Text too long for it
    // is shortened with an ellipsis.
    g.drawText(leftLabel, juce::Rectangle<float>(x, y, juce::jmax(tl - 6.0f - x, 0.0f), h),
               juce::Justification::centredRight, true);
    const float rightX = tl + tw + 6.0f;
    g.setColour(on ? Palette::textBright : Palette::textDim);
    g.drawText(rightLabel, juce::Rectangle<float>(rightX, y, juce::jmax(x + w - rightX, 0.0f), h),
               juce::Justification::centredLeft, true);

    g.setColour(Palette::black);
    g.fillRoundedRectangle(track, radius);
    g.setColour(switchColour.withAlpha(highlighted ? 0.85f : 0.55f));
    g.drawRoundedRectangle(tl + 0.5f, tt + 0.5f, juce::jmax(0.0f, tw - 1.0f), juce::jmax(0.0f, th - 1.0f),
                           radius, 1.0f);

    // The knob is inset 2 px, so its diameter is the track height less 4. A track 4 px high or
    // less gets no knob.
    const float d = th - 4.0f;
    if (d > 0.0f)
    {
        g.setColour(switchColour);
        g.fillEllipse(on ? tl + tw - d - 2.0f : tl + 2.0f, tt + 2.0f, d, d);
    }
}
} // namespace vorl
