/*
 * Paints a button in one of three looks and reports toggle flips that come from the user.
 * paintButton chooses the look: the plate when plateStyle is set, else a bare icon when iconOnly
 * is set, else a rounded pill. The pill takes its colours from the custom set when one is given,
 * else from accentColours. drawIcon serves all three looks and prefers iconPainter over the icon
 * path. mouseUp and handleCommandMessage pass the base handlers through runUserClick, which
 * compares the toggle state before and after the click and calls onUserToggle only when that click
 * changed it.
 */
#include "TdButton.h"

#include "Palette.h"
#include "Typefaces.h"

namespace vorl
{
juce::Colour accentColour(int index)
{
    switch (index)
    {
    case 1:
        return Palette::accentYellow;
    case 2:
        return Palette::accentPurple;
    case 3:
        return Palette::accentGreen;
    case 4:
        return Palette::accentOrange;
    case 5:
        return Palette::accentBlue;
    case 6:
        return Palette::accentIndigo;
    default:
        return Palette::text;
    }
}

// Accent 6 pairs the pink fill and pink edge with the indigo bright colour. Index 0 (neutral) and
// any index outside 1..6 get the panel background, the border and the text colour.
TdButton::ColourSet TdButton::accentColours(int index)
{
    switch (index)
    {
    case 1:
        return {Palette::yellowFill, Palette::yellowEdge, Palette::accentYellow};
    case 2:
        return {Palette::purpleFill, Palette::purpleEdge, Palette::accentPurple};
    case 3:
        return {Palette::greenFill, Palette::greenEdge, Palette::accentGreen};
    case 4:
        return {Palette::orangeFill, Palette::orangeEdge, Palette::accentOrange};
    case 5:
        return {Palette::blueFill, Palette::blueEdge, Palette::accentBlue};
    case 6:
        return {Palette::pinkFill, Palette::pinkEdge, Palette::accentIndigo};
    default:
        return {Palette::panelBg, Palette::border, Palette::text};
    }
}

// The base handler runs the click synchronously, including any toggle flip and onClick. Because of
// that, the state read after click() already includes whatever the click changed. A push button
// whose state does not change never fires onUserToggle.
template <typename Click> void TdButton::runUserClick(Click&& click)
{
    const bool before = getToggleState();
    // The click's handlers may delete this button, so the pointer is taken before the click and
    // tested before any member is read afterwards.
    juce::Component::SafePointer<TdButton> safeThis(this);
    click();
    // The order of the && matters: getToggleState and onUserToggle are read only once safeThis
    // shows the button still exists.
    if (safeThis != nullptr && getToggleState() != before && onUserToggle)
        onUserToggle();
}

void TdButton::mouseUp(const juce::MouseEvent& e)
{
    runUserClick([&] { juce::Button::mouseUp(e); });
}

// Keyboard and accessibility clicks arrive as a posted command message (Button::triggerClick).
void TdButton::handleCommandMessage(int commandId)
{
    runUserClick([&] { juce::Button::handleCommandMessage(commandId); });
}

TdButton::TdButton(const juce::String& buttonText, int accentIndex)
    : juce::Button(buttonText), text(buttonText), accent(accentIndex)
{
    setMouseCursor(juce::MouseCursor::PointingHandCursor);
}

// Custom colours replace the accent set only in the pill look; the icon-only and plate looks
// ignore them.
void TdButton::setCustomColours(juce::Colour fill, juce::Colour edge, juce::Colour bright)
{
    customFill = fill;
    customEdge = edge;
    customBright = bright;
    customColours = true;
    repaint();
}

// The button returns to its accent set, while the stored custom colours stay in place for a later
// setCustomColours.
void TdButton::clearCustomColours()
{
    customColours = false;
    repaint();
}

void TdButton::drawIcon(juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour) const
{
    // The painter's returned width is not used here.
    if (iconPainter)
    {
        iconPainter(g, area, colour);
        return;
    }
    if (icon.isEmpty())
        return;

    // Icon paths live in a square box with its corner at the origin.
    const auto pathBounds = icon.getBounds();
    // The scale fits the path's larger side into the smaller side of the area, and the result is
    // centred. For example, a 24x16 path in a 40x20 area gives m = 24 and s = 20/24. The path then
    // fills a 20x20 box that starts 10 px in from the area's left edge.
    const float m = juce::jmax(pathBounds.getWidth(), pathBounds.getHeight());
    // An empty or zero-sized path would divide by zero in the scale.
    if (m <= 0.0f)
        return;
    const float s = juce::jmin(area.getWidth() / m, area.getHeight() / m);
    const auto transform =
        juce::AffineTransform::scale(s).translated(area.getX() + area.getWidth() / 2.0f - s * m / 2.0f,
                                                   area.getY() + area.getHeight() / 2.0f - s * m / 2.0f);
    g.setColour(colour);
    g.fillPath(icon, transform);
}

void TdButton::paintButton(juce::Graphics& g, bool highlighted, bool down)
{
    // The plate look wins over iconOnly and over the custom colours.
    if (plateStyle)
    {
        paintPlate(g, highlighted, down);
        return;
    }

    const auto bounds = getLocalBounds().toFloat();
    const float x = bounds.getX(), y = bounds.getY(), w = bounds.getWidth(), h = bounds.getHeight();
    const bool on = getToggleState();
    const auto iconArea =
        juce::Rectangle<float>(x + 2.0f, y + 2.0f, juce::jmax(0.0f, w - 4.0f), juce::jmax(0.0f, h - 4.0f));

    // The icon-only look draws no background. Its icon uses the accent's bright colour when on,
    // textBright on hover and textDim otherwise.
    if (iconOnly)
    {
        const auto colour =
            on ? accentColour(accent) : (highlighted ? Palette::textBright : Palette::textDim);
        drawIcon(g, iconArea, colour);
        return;
    }

    const auto colours =
        customColours ? ColourSet{customFill, customEdge, customBright} : accentColours(accent);
    // quietHover stops the hover from lightening the fill and the text. The edge and outline still
    // brighten on hover, because those two lines test highlighted directly.
    const bool lighten = highlighted && !quietHover;

    if (on)
    {
        // When on, a translucent ring 3 px larger, with a corner radius 2 px larger, sits behind
        // the fill as a glow.
        g.setColour(colours.edge.withAlpha(0.35f));
        g.fillRoundedRectangle(bounds.expanded(3.0f), cornerRadius + 2.0f);
        g.setColour(lighten ? colours.fill.brighter(0.2f) : colours.fill);
        g.fillRoundedRectangle(bounds, cornerRadius);
        g.setColour(highlighted ? colours.edge.brighter(0.2f) : colours.edge);
        g.drawRoundedRectangle(bounds, cornerRadius, 1.5f);
    }
    else if (lighten)
    {
        g.setColour(Palette::panelBg.withAlpha(0.4f));
        g.fillRoundedRectangle(bounds, cornerRadius);
        g.setColour(Palette::outline.withAlpha(0.6f));
        g.drawRoundedRectangle(bounds, cornerRadius, 0.5f);
    }
    else
    {
        g.setColour(Palette::panelBg);
        g.fillRoundedRectangle(bounds, cornerRadius);
        g.setColour(Palette::outline.brighter(highlighted ? 0.6f : 0.25f));
        g.drawRoundedRectangle(bounds, cornerRadius, 0.5f);
    }

    // The press overlay is drawn over the fill and the edge in every state, so a pressed button
    // reads darker whether or not it is on.
    if (down)
    {
        g.setColour(Palette::panelBg.darker(0.2f));
        g.fillRoundedRectangle(bounds, cornerRadius);
    }

    const auto font = Typefaces::consolas(textHeight());
    g.setFont(font);
    const auto textColour = on ? colours.bright : (lighten ? Palette::textBright : Palette::text);
    g.setColour(textColour);

    // There are three layouts: icon alone, text alone, or icon then text. A button with neither
    // draws only its background.
    if (hasIcon() && text.isEmpty())
    {
        drawIcon(g, iconArea, textColour);
    }
    else if (!hasIcon() && text.isNotEmpty())
    {
        g.drawText(text, bounds, juce::Justification::centred, false);
    }
    else if (hasIcon())
    {
        // The icon is a square h - 4 px high, and icon plus gap plus text are centred together
        // unless iconAtLeft is set. For example, with w = 100, h = 24 and text 40 px wide, s = 20
        // and the group is 64 px, so ix = 18. The text then starts at 42 with a width of 56.
        const float s = h - 4.0f;
        const float tw = font.getStringWidthFloat(text);
        const float ix = iconAtLeft ? 4.0f : juce::jmax((w - (s + 4.0f + tw)) * 0.5f, 2.0f);
        drawIcon(g, {ix, y + 2.0f, s, s}, textColour);
        g.setColour(textColour);
        const int textX = static_cast<int>(ix + s + 4.0f);
        const int textW = static_cast<int>(x + w - (ix + s + 4.0f) - 2.0f);
        // On a narrow button the room left for the text can be zero or negative, and then the text
        // is skipped.
        if (textW > 0)
            g.drawText(text, textX, static_cast<int>(y), textW, static_cast<int>(h),
                       juce::Justification::centredLeft, false);
    }
}

// The plate is a dark vertical gradient with a three-stop rim gradient. Both are warm gold when on
// and grey-steel when off, and hover or press only nudges the brightness of the base.
void TdButton::paintPlate(juce::Graphics& g, bool highlighted, bool down)
{
    const auto bounds = getLocalBounds().toFloat();
    const float x = bounds.getX(), y = bounds.getY(), w = bounds.getWidth(), h = bounds.getHeight();
    const bool on = getToggleState();

    auto base = on ? juce::Colour(0xff1a1404) : juce::Colour(0xff08080d);
    base = down ? base.darker(0.2f) : (highlighted ? base.brighter(0.08f) : base);
    g.setGradientFill(juce::ColourGradient(base, 0.0f, y, base.brighter(0.1f), 0.0f, y + h, false));
    g.fillRoundedRectangle(bounds, cornerRadius);

    auto rimTop = (on ? juce::Colour(0xff8a5f00) : juce::Colour(0xff3a3e46)).brighter(0.15f);
    if (highlighted)
        rimTop = rimTop.brighter(0.15f);
    juce::ColourGradient rim(rimTop, 0.0f, y, on ? juce::Colour(0xffffe9a3) : juce::Colour(0xffe8ecef), 0.0f,
                             y + h, false);
    rim.addColour(0.5, on ? juce::Colour(0xffffd23d) : juce::Colour(0xff6b7280));
    g.setGradientFill(rim);
    g.drawRoundedRectangle(x + 0.5f, y + 0.5f, juce::jmax(0.0f, w - 1.0f), juce::jmax(0.0f, h - 1.0f),
                           cornerRadius, 1.0f);

    auto font = Typefaces::consolas(textHeight(), plateBold ? juce::Font::bold : juce::Font::plain);
    font.setExtraKerningFactor(0.03f);

    // The icon is a square inset 5 px top and bottom, followed by a 6 px gap. For example, h = 30
    // gives a 20 px icon and 26 px of icon space. The group is centred with at least 5 px of
    // margin, or starts at 7 px when iconAtLeft is set.
    const float s = h - 10.0f;
    const float iconSpace = hasIcon() ? s + 6.0f : 0.0f;
    const float textWidth = text.isEmpty() ? 0.0f : font.getStringWidthFloat(text);
    float start = iconAtLeft ? 7.0f : juce::jmax((w - (iconSpace + textWidth)) * 0.5f, 5.0f);

    if (hasIcon())
    {
        drawIcon(g, {start, y + 5.0f, juce::jmax(0.0f, s), juce::jmax(0.0f, s)},
                 on ? juce::Colour(0xffffd23d) : juce::Colour(0xffc7cdd6));
        start += s + 6.0f;
    }

    if (text.isNotEmpty())
    {
        juce::GlyphArrangement glyphs;
        // The baseline sits at the vertical centre plus 0.35 of the ascent, which places the caps
        // roughly in the middle of the plate.
        glyphs.addLineOfText(font, text, start, y + h * 0.5f + 0.35f * font.getAscent());
        juce::Path textPath;
        // The text is turned into a path so that it can be filled with a vertical gradient, which
        // drawText cannot do.
        glyphs.createPath(textPath);
        g.setGradientFill(juce::ColourGradient(on ? juce::Colour(0xfffff3cc) : juce::Colour(0xfff0f3f5), 0.0f,
                                               y, on ? juce::Colour(0xffffd23d) : juce::Colour(0xff9aa1ab),
                                               0.0f, y + h, false));
        g.fillPath(textPath);
    }
}
} // namespace vorl
