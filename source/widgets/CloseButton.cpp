/*
 * Draws either a yellow pill with text or a cross scaled to the width, depending on whether label
 * is set. It fires onClick on mouse press rather than release, and mouse enter and exit only
 * change how it is coloured.
 */
#include "CloseButton.h"

#include "Palette.h"
#include "Typefaces.h"

namespace vorl
{
void CloseButton::mouseDown(const juce::MouseEvent&)
{
    if (onClick)
        onClick();
}

void CloseButton::mouseEnter(const juce::MouseEvent&)
{
    hovered = true;
    repaint();
}

void CloseButton::mouseExit(const juce::MouseEvent&)
{
    hovered = false;
    repaint();
}

void CloseButton::paint(juce::Graphics& g)
{
    if (label.isNotEmpty())
    {
        g.setColour(hovered ? Palette::accentYellow : Palette::accentYellow.withAlpha(0.9f));
        g.fillRoundedRectangle(getLocalBounds().toFloat(), 4.0f);
        g.setColour(Palette::windowBg);
        g.setFont(Typefaces::consolas(11.0f));
        g.drawText(label, getLocalBounds(), juce::Justification::centred, false);
        return;
    }

    // The cross sits on a 14-unit grid scaled to the width: a 28-pixel button gives k = 2, lines
    // from 4 to 24 and a 2.4-pixel stroke.
    const float k = static_cast<float>(getWidth()) / 14.0f;
    juce::Path cross;
    cross.startNewSubPath(2.0f * k, 2.0f * k);
    cross.lineTo(12.0f * k, 12.0f * k);
    cross.startNewSubPath(12.0f * k, 2.0f * k);
    cross.lineTo(2.0f * k, 12.0f * k);
    g.setColour(hovered ? Palette::textBright : Palette::textDim.withAlpha(0.65f));
    g.strokePath(cross, juce::PathStrokeType(1.2f * k));
}
} // namespace vorl
