#include "BodyLabels.h"

#include "Palette.h"
#include "Typefaces.h"

namespace vorl::BodyLabels
{
void styleName(juce::Label& label, const juce::String& text)
{
    label.setText(text.toUpperCase(), juce::dontSendNotification);
    label.setFont(Typefaces::defaultSans(11.0f).withExtraKerningFactor(0.12f));
    label.setColour(juce::Label::textColourId, Palette::text);
    label.setJustificationType(juce::Justification::centredLeft);
}

void styleValue(juce::Label& label)
{
    label.setFont(Typefaces::consolas(12.0f));
    label.setColour(juce::Label::textColourId, Palette::textBright);
    label.setJustificationType(juce::Justification::centredRight);
    // The column is narrow: no left border, and long read-outs ("12.0 kHz") squeeze rather
    // than end in dots. The right border keeps the last glyph of the right column clear of the
    // section's frame, which is drawn over the body's edge.
    label.setBorderSize({1, 0, 1, kValueRightBorder});
    label.setMinimumHorizontalScale(0.75f);
}
} // namespace vorl::BodyLabels
