/*
 * Draws the caption-style read-outs. drawCaption paints a dark rounded box with a title over a
 * value, and captionBoxWidth sizes that box from the two texts. FaderReadoutHud shows texts set
 * from outside. PitchHud turns the state's hudParamId into a title, value and underlined word
 * through readoutFor, and draws them in a box whose width is fixed when it is built.
 * TarnelSingularityHud prints the vorl amount as a signed percentage.
 */
#include "ReadoutHuds.h"

#include "Palette.h"
#include "Typefaces.h"
#include "processor/ParameterIds.h"

#include <cmath>

namespace vorl
{
namespace
{
// Text boxes from fractional coordinates are truncated to whole pixels.
juce::Rectangle<int> truncated(float x, float y, float w, float h)
{
    return {(int)x, (int)y, (int)w, (int)h};
}
} // namespace

float captionBoxWidth(const juce::String& title, const juce::String& value, float titleSize, float valueSize)
{
    const auto titleFont = Typefaces::consolas(titleSize, juce::Font::bold);
    const auto valueFont = Typefaces::consolas(valueSize, juce::Font::bold);
    // The 24 px pad leaves 12 px on each side of the wider text, since the box is centred.
    return std::max(titleFont.getStringWidthFloat(title), valueFont.getStringWidthFloat(value)) + 24.0f;
}

void drawCaption(juce::Graphics& g, juce::Rectangle<float> bounds, const juce::String& title,
                 const juce::String& value, juce::Colour titleColour, juce::Colour valueColour,
                 const juce::String& highlight, float titleSize, float valueSize, float boxWidth,
                 float valueOffset)
{
    const float x = bounds.getX(), y = bounds.getY(), w = bounds.getWidth(), h = bounds.getHeight();
    const auto titleFont = Typefaces::consolas(titleSize, juce::Font::bold);
    const auto valueFont = Typefaces::consolas(valueSize, juce::Font::bold);
    // The title's top sits at 30% of the height, and the value's top sits valueOffset × h below
    // it.
    const float l = y + 0.3f * h;
    const float m = l + valueOffset * h;
    const float vh = 0.32f * h;
    const float b = boxWidth > 0.0f ? boxWidth : captionBoxWidth(title, value, titleSize, valueSize);

    g.setColour(Palette::black.withAlpha(0.6f));
    // The box is centred horizontally and runs from 5 px above the title to 5 px below the value
    // box. With h = 100 and valueOffset 0.18, l = 30, m = 48 and vh = 32, so the box spans y = 25
    // to 85.
    g.fillRoundedRectangle(x + w / 2.0f - b / 2.0f, l - 5.0f, b, m + vh + 5.0f - (l - 5.0f), 4.0f);
    g.setColour(titleColour);
    g.setFont(titleFont);
    g.drawText(title, truncated(x, l, w, 14.0f), juce::Justification::centred, true);
    g.setColour(valueColour);
    g.setFont(valueFont);
    g.drawText(value, truncated(x, m, w, vh), juce::Justification::centred, true);

    if (highlight.isNotEmpty() && value.startsWith(highlight))
    {
        // x0 is the left edge of the centred value text, so the underline starts under its first
        // letter.
        const float x0 = x + w / 2.0f - valueFont.getStringWidthFloat(value) / 2.0f;
        // Half the ascent below the value box's centre lands near the text baseline.
        const float underlineY = m + vh / 2.0f + valueFont.getAscent() / 2.0f;
        g.drawLine(x0, underlineY, x0 + valueFont.getStringWidthFloat(highlight), underlineY, 1.0f);
    }
}

void FaderReadoutHud::drawHud(juce::Graphics& g, juce::Rectangle<float> bounds)
{
    // A box width of 0 makes drawCaption measure the texts on every draw, so the box follows the
    // value's length.
    drawCaption(g, bounds, title, value, Palette::accentOrange, Palette::textBright, {}, 9.0f, 16.0f, 0.0f,
                0.18f);
}

PitchHud::PitchHud()
{
    // Measured once over the widest read-outs, so the box keeps its width whatever is shown.
    const std::pair<const char*, const char*> widest[] = {{"PITCH LFO", "RATE  16.00 Hz"},
                                                          {"PITCH LFO", "DEPTH  200%"},
                                                          {"PITCH SHIFT", "-100.0 CENTS"},
                                                          {"PITCH REGEN", "100%"},
                                                          {"PITCH SHIFT", "100% WET"}};
    // The sizes match the 16/16 that drawHud uses, so the measured width fits every read-out
    // listed.
    for (const auto& [title, value] : widest)
        boxWidth = std::max(boxWidth, captionBoxWidth(title, value, 16.0f, 16.0f));
}

PitchHud::Readout PitchHud::readoutFor(const DisplayState& state)
{
    // The doubling applies to rate, depth and cents only. Regen and mix are shown as stored.
    const float k = state.pitch2x ? 2.0f : 1.0f;
    const auto& id = state.hudParamId;
    if (id == vorl::ParamId::pitchRate)
        return {"PITCH LFO", "RATE  " + juce::String(k * finiteOr(state.pitchRateHz, 0.0f), 2) + " Hz",
                "RATE"};
    if (id == vorl::ParamId::pitchDepth)
        return {"PITCH LFO",
                "DEPTH  " + juce::String(juce::roundToInt(k * finiteOr(state.pitchDepth, 0.0f))) + "%",
                "DEPTH"};
    if (id == vorl::ParamId::pitch)
    {
        const float c = k * finiteOr(state.pitchCents, 0.0f);
        // The sign is written separately so positive shifts show "+". Zero shows none, and -12.34
        // reads "-12.3 CENTS".
        const juce::String sign = c < 0.0f ? "-" : (c > 0.0f ? "+" : "");
        return {"PITCH SHIFT", sign + juce::String(std::abs(c), 1) + " CENTS", {}};
    }
    if (id == vorl::ParamId::pitchRegen)
        return {"PITCH REGEN", juce::String(juce::roundToInt(finiteOr(state.pitchRegen, 0.0f))) + "%", {}};
    if (id == vorl::ParamId::pitchMix)
        return {"PITCH SHIFT", juce::String(juce::roundToInt(finiteOr(state.pitchMix, 0.0f))) + "% WET", {}};
    // Any other id gives an empty title, and drawHud then draws nothing.
    return {};
}

void PitchHud::drawHud(juce::Graphics& g, juce::Rectangle<float> bounds)
{
    const auto readout = readoutFor(state);
    if (readout.title.isEmpty())
        return;
    drawCaption(g, bounds, readout.title, readout.value, Palette::accentBlue, Palette::accentBlue,
                readout.highlight, 16.0f, 16.0f, boxWidth, 0.1f);
}

juce::String TarnelSingularityHud::vorlText(float vorl)
{
    // Nearest integer, halves away from zero.
    const long n = std::lround(juce::jlimit(-1.0e6f, 1.0e6f, finiteOr(vorl, 0.0f)));
    if (n > 0)
        return "+" + juce::String(n) + "%";
    if (n < 0)
        return "-" + juce::String(-n) + "%";
    return "0%";
}

void TarnelSingularityHud::drawHud(juce::Graphics& g, juce::Rectangle<float> bounds)
{
    const float x = bounds.getX(), y = bounds.getY(), w = bounds.getWidth(), h = bounds.getHeight();
    const float cy = y + h / 2.0f;
    g.setColour(Palette::accentYellow);
    g.setFont(Typefaces::consolas(30.0f).withExtraKerningFactor(0.35f));
    g.drawText("VORL", juce::Rectangle<float>{x, y + 0.28f * h, w, 0.22f * h + 2.0f},
               juce::Justification::centredBottom, false);
    g.setFont(Typefaces::consolas(20.0f));
    // The amount sits 6 px below the vertical centre, under the title.
    g.drawText(vorlText(state.vorl), juce::Rectangle<float>{x, cy + 6.0f, w, 26.0f},
               juce::Justification::centredTop, false);
}
} // namespace vorl
