/*
 * Draws overlay read-outs for the tape parameters in a 436 by 160 design space, mapped onto the
 * given bounds through DesignCanvas. TapeChainHud draws a drive dial, a low-pass response curve or
 * a speaker with sound arcs. The picture depends on which parameter state.hudParamId names, and
 * any other id draws nothing. TapeMixHud draws a wet/dry bar and BumpHud a low-frequency bell on a
 * log axis. Each value read from state goes through finiteOr with a fallback before use.
 */
#include "TapeHuds.h"
#include "processor/ParameterText.h"

#include "Palette.h"
#include "Typefaces.h"
#include "processor/ParameterIds.h"
#include "processor/ParameterText.h"

#include <cmath>

namespace vorl
{
namespace
{
constexpr float kDesignW = 436.0f, kDesignH = 160.0f;
// Angles in radians for the drive dial: a value of 0 points the needle at kDialStart and 100 at
// kDialStart plus kDialSweep.
constexpr float kDialSweep = 4.712389f, kDialStart = -3.926991f;
const juce::Colour kTickColour{juce::Colour::fromRGB(112, 112, 144).withAlpha(0.7f)};

void drawPanel(juce::Graphics& g, const DesignCanvas& d, juce::Rectangle<float> designRect)
{
    g.setColour(Palette::black.withAlpha(0.65f));
    // The panel is given in design units and converted here, so every HUD's backdrop scales with
    // the bounds.
    g.fillRoundedRectangle(
        d.rect(designRect.getX(), designRect.getY(), designRect.getWidth(), designRect.getHeight()), 6.0f);
}

// The value over a boxed label, centred on cx; valueY and labelY are the rows' centres.
void drawCaption(juce::Graphics& g, float cx, float sx, float valueY, float labelY, const juce::String& value,
                 const juce::String& label)
{
    g.setColour(Palette::accentYellow);
    g.setFont(Typefaces::consolas(9.0f, juce::Font::bold));
    // The value box is 80 design units wide, scaled horizontally; the label box is sized to its
    // text plus 10 pixels of padding.
    g.drawText(value, juce::Rectangle<float>{cx - 40.0f * sx, valueY - 7.0f, 80.0f * sx, 14.0f},
               juce::Justification::centred, true);
    const auto labelFont = Typefaces::consolas(8.0f, juce::Font::bold);
    const float boxW = labelFont.getStringWidthFloat(label) + 10.0f;
    const juce::Rectangle<float> box{cx - boxW / 2.0f, labelY - 7.0f, boxW, 14.0f};
    g.drawRect(box, 1.0f);
    g.setFont(labelFont);
    g.drawText(label, box, juce::Justification::centred, false);
}

juce::Point<float> polar(juce::Point<float> centre, float radius, float angle)
{
    return centre + juce::Point<float>{radius * std::cos(angle), radius * std::sin(angle)};
}

void drawDrive(juce::Graphics& g, const DesignCanvas& d, float cx, float tapeIn)
{
    const juce::Point<float> centre{cx, d.py(74.0f)};
    const float r = 18.0f * d.sx;
    g.setColour(kTickColour);
    for (int k = 0; k < 24; ++k)
    {
        // Dividing by 23 rather than 24 puts the first and last of the 24 ticks exactly on the
        // sweep ends. Ticks 0, 6, 12 and 18 reach 26 units instead of 24.
        const float angle = (float)k / 23.0f * kDialSweep + kDialStart;
        const float outer = (k % 6 == 0 ? 26.0f : 24.0f) * d.sx;
        g.drawLine({polar(centre, 21.0f * d.sx, angle), polar(centre, outer, angle)}, 1.0f);
    }
    g.setColour(Palette::accentYellow);
    g.drawEllipse(juce::Rectangle<float>{2.0f * r, 2.0f * r}.withCentre(centre), 2.3f);
    // Clamped, so a value above 100 moves the needle no further than 100 does.
    const float needle = juce::jlimit(0.0f, 1.0f, tapeIn / 100.0f) * kDialSweep + kDialStart;
    g.drawLine({centre, polar(centre, r - 3.0f * d.sx, needle)}, 2.4f);
}

void drawCutoff(juce::Graphics& g, const DesignCanvas& d, float cx, float tapeLpf)
{
    const float left = cx - 23.0f * d.sx, top = d.py(74.0f) - 20.0f * d.sy;
    const float width = 46.0f * d.sx, height = 40.0f * d.sy;
    juce::Path axis;
    axis.startNewSubPath(left, top);
    axis.lineTo(left, top + height);
    axis.lineTo(left + width, top + height);
    g.setColour(kTickColour);
    g.strokePath(axis, juce::PathStrokeType(1.0f));

    // The knee is the cutoff as a 0..1 fraction. The curve stays flat left of it, then falls by
    // ((u - knee)/(1 - knee))^1.8 times 0.55 of the height. With knee 0.5, u = 0.75 drops 0.5^1.8
    // × 0.55 ≈ 0.158. The 0.001 floor keeps the divisor non-zero at knee 1.
    const float knee = juce::jlimit(0.0f, 1.0f, tapeLpf / 100.0f);
    juce::Path response;
    for (int i = 0; i <= 40; ++i)
    {
        const float u = (float)i / 40.0f;
        const float drop =
            knee > u ? 0.0f : std::pow((u - knee) / std::max(1.0f - knee, 0.001f), 1.8f) * 0.55f;
        const juce::Point<float> point{left + u * width, top + 4.0f * d.sy + drop * (height - 6.0f * d.sy)};
        if (i == 0)
            response.startNewSubPath(point);
        else
            response.lineTo(point);
    }
    juce::Path dashed;
    const float dashes[] = {3.0f * d.sx, 2.2f * d.sx};
    // The response is turned into a dash outline and filled, giving a dashed curve 2.3 wide.
    juce::PathStrokeType(2.3f).createDashedStroke(dashed, response, dashes, 2);
    g.setColour(Palette::accentYellow);
    g.fillPath(dashed);
}

void drawSpeaker(juce::Graphics& g, const DesignCanvas& d, float cx, float tapeOut)
{
    const float cy = d.py(74.0f);
    g.setColour(Palette::accentYellow);
    g.drawRect(juce::Rectangle<float>{cx - 13.0f * d.sx, cy - 20.0f * d.sy, 26.0f * d.sx, 40.0f * d.sy},
               2.2f);
    g.drawEllipse(juce::Rectangle<float>{10.0f * d.sx, 10.0f * d.sx}.withCentre({cx, cy - 8.0f * d.sy}),
                  2.2f);
    g.drawEllipse(juce::Rectangle<float>{16.0f * d.sx, 16.0f * d.sx}.withCentre({cx, cy + 7.0f * d.sy}),
                  2.2f);

    const float v = juce::jlimit(0.0f, 1.0f, tapeOut / 100.0f);
    // One to four arcs per side: 0 gives 1, 50 gives round(1.495) + 1 = 2 and 100 gives
    // round(2.99) + 1 = 4. Higher output also spreads the arcs further and thickens them, never
    // below 0.3.
    const int arcs = juce::roundToInt(2.99f * v) + 1;
    for (const float side : {-1.0f, 1.0f})
        for (int i = 0; i < arcs; ++i)
        {
            const float radius = (7.0f * (float)i * (0.6f * v + 0.7f) + 20.0f) * d.sx;
            const float thickness = std::max((1.0f - 0.18f * (float)i) * (1.4f * v + 0.8f), 0.3f);
            // Path arcs measure angles clockwise from twelve o'clock: the right side faces pi/2.
            const float facing =
                side > 0.0f ? juce::MathConstants<float>::halfPi : -juce::MathConstants<float>::halfPi;
            juce::Path arc;
            arc.addCentredArc(cx + 15.0f * side * d.sx, cy, radius, radius, 0.0f, facing - 0.5f,
                              facing + 0.5f, true);
            g.strokePath(arc, juce::PathStrokeType(thickness));
        }
}
} // namespace

juce::String TapeChainHud::driveText(float tapeIn)
{
    // Non-finite input reads as 0 and large input is capped before the parameter's own formatter
    // sees it.
    return vorl::parameterText(vorl::ParamId::tapeIn, std::min(finiteOr(tapeIn, 0.0f), 1.0e6f), {});
}

juce::String TapeChainHud::cutoffText(float tapeLpf)
{
    // Non-finite input reads as 100, and the value is kept within ±1000 before formatting.
    return vorl::parameterText(vorl::ParamId::tapeLpf,
                               juce::jlimit(-1000.0f, 1000.0f, finiteOr(tapeLpf, 100.0f)), {});
}

juce::String TapeChainHud::outputText(float tapeOut)
{
    return vorl::parameterText(vorl::ParamId::tapeOut, finiteOr(tapeOut, 50.0f), {});
}

void TapeChainHud::drawHud(juce::Graphics& g, juce::Rectangle<float> bounds)
{
    const auto& id = state.hudParamId;
    // Only the three tape-chain parameters get a picture; any other id leaves this HUD blank.
    if (id != vorl::ParamId::tapeIn && id != vorl::ParamId::tapeLpf && id != vorl::ParamId::tapeOut)
        return;
    const DesignCanvas d(bounds, kDesignW, kDesignH);
    // 218 is half the design width, so each picture centres horizontally.
    const float cx = d.px(218.0f);
    drawPanel(g, d, {154.0f, 32.0f, 128.0f, 119.0f});
    const float valueY = d.py(116.0f), labelY = d.py(138.0f);
    if (id == vorl::ParamId::tapeIn)
    {
        drawDrive(g, d, cx, finiteOr(state.tapeIn, 0.0f));
        drawCaption(g, cx, d.sx, valueY, labelY, driveText(state.tapeIn), "DRIVE");
    }
    else if (id == vorl::ParamId::tapeLpf)
    {
        drawCutoff(g, d, cx, finiteOr(state.tapeLpf, 100.0f));
        drawCaption(g, cx, d.sx, valueY, labelY, cutoffText(state.tapeLpf), "LPF");
    }
    else
    {
        drawSpeaker(g, d, cx, finiteOr(state.tapeOut, 50.0f));
        drawCaption(g, cx, d.sx, valueY, labelY, outputText(state.tapeOut), "OUTPUT");
    }
}

juce::String TapeMixHud::mixText(float tapeMix)
{
    // A value of 0 or below, or a non-finite one, reads "100% DRY". Otherwise the rounded value
    // shows as wet, so 37.6 reads "38% WET".
    const float value = finiteOr(tapeMix, 0.0f);
    if (value <= 0.0f)
        return "100% DRY";
    return juce::String(juce::roundToInt(std::min(value, 1.0e6f))) + "% WET";
}

void TapeMixHud::drawHud(juce::Graphics& g, juce::Rectangle<float> bounds)
{
    const DesignCanvas d(bounds, kDesignW, kDesignH);
    const float value = finiteOr(state.tapeMix, 0.0f);
    // m is the filled width in design units, 0 at 0% and 88 at 100%.
    const float m = juce::jlimit(0.0f, 1.0f, value / 100.0f) * 88.0f;
    drawPanel(g, d, {150.0f, 48.0f, 126.0f, 78.0f});

    g.setColour(juce::Colour::fromRGB(90, 90, 120).withAlpha(0.9f));
    g.drawRect(d.rect(164.0f, 72.0f, 88.0f, 16.0f), 1.0f);
    g.setColour(juce::Colour::fromRGB(90, 96, 120).withAlpha(0.55f));
    // The unfilled part starts just after the fill, inside the 1-unit frame, and shrinks to
    // nothing at 100%.
    g.fillRect(d.rect(165.0f + m, 73.0f, std::max(86.0f - m, 0.0f), 14.0f));
    // The gradient fill is drawn only past one unit, so its width m - 1 stays positive.
    if (m > 1.0f)
    {
        g.setGradientFill(juce::ColourGradient(Palette::accentYellow.withAlpha(0.85f), d.px(164.0f), 0.0f,
                                               Palette::accentYellow.withAlpha(0.95f), d.px(164.0f + m), 0.0f,
                                               false));
        g.fillRect(d.rect(165.0f, 73.0f, m - 1.0f, 14.0f));
    }
    g.setColour(Palette::textBright);
    g.drawLine({d.px(164.0f + m), d.py(70.0f), d.px(164.0f + m), d.py(90.0f)}, 1.2f);

    // A fully dry mix draws the text in the plain colour, and any wet amount in the accent.
    g.setColour(value <= 0.0f ? Palette::text : Palette::accentYellow);
    g.setFont(Typefaces::consolas(13.0f, juce::Font::bold));
    g.drawText(mixText(state.tapeMix), d.rect(164.0f, 96.0f, 88.0f, 18.0f), juce::Justification::centredTop,
               true);
}

juce::String BumpHud::bumpText(float headBump)
{
    // 0..100 maps to 0..6 dB, so 50 reads "3.0 dB"; out-of-range and non-finite values are clamped
    // or read as 0 first.
    return juce::String(juce::jlimit(0.0f, 100.0f, finiteOr(headBump, 0.0f)) / 100.0f * 6.0f, 1) + " dB";
}

float BumpHud::bellHeight(float headBump)
{
    // Height in design units, 0.55 × 30 × fraction: 100 gives 16.5. drawHud then scales it by sy.
    return 0.55f * 30.0f * juce::jlimit(0.0f, 100.0f, finiteOr(headBump, 0.0f)) / 100.0f;
}

void BumpHud::drawHud(juce::Graphics& g, juce::Rectangle<float> bounds)
{
    const DesignCanvas d(bounds, kDesignW, kDesignH);
    const float cx = d.px(218.0f), ax = cx - 50.0f * d.sx, aw = 100.0f * d.sx;
    const float o = d.py(68.0f), t = 30.0f * d.sy, by = o + 0.62f * t;
    auto xOf = [&](float hz)
    { return ax + aw * (std::log(hz) - std::log(20.0f)) / (std::log(1000.0f) - std::log(20.0f)); };
    drawPanel(g, d, {154.0f, 32.0f, 128.0f, 119.0f});

    g.setColour(Palette::groove);
    g.drawLine({ax, by, ax + aw, by}, 0.6f);

    const float bump = juce::jlimit(0.0f, 100.0f, finiteOr(state.headBump, 0.0f));
    const float amplitude = bellHeight(bump) * d.sy;
    // The bell rises from 24 Hz to a peak at 65 Hz and falls to 220 Hz. Each side of the peak
    // covers a quarter sine stretched over its own span, so the curve is lopsided on the log axis.
    const float x24 = xOf(24.0f), x65 = xOf(65.0f), x220 = xOf(220.0f);
    juce::Path bell;
    for (int j = 0; j <= 48; ++j)
    {
        const float px = ax + aw * (float)j / 48.0f;
        float py = by;
        // Points outside 24..220 Hz, or all points at zero bump, stay on the baseline.
        if (amplitude > 0.0f && px > x24 && px < x220)
        {
            const float phase =
                px < x65 ? (px - x24) / (x65 - x24) * 0.5f : 0.5f + (px - x65) / (x220 - x65) * 0.5f;
            py = by - std::sin(phase * juce::MathConstants<float>::pi) * amplitude;
        }
        if (j == 0)
            bell.startNewSubPath(px, py);
        else
            bell.lineTo(px, py);
    }
    g.setColour(Palette::accentYellow);
    g.strokePath(bell, juce::PathStrokeType(1.8f));
    // The peak dot appears only for a bump above 2.
    if (bump / 100.0f > 0.02f)
        g.fillEllipse(juce::Rectangle<float>{4.4f, 4.4f}.withCentre({x65, by - amplitude}));

    g.setColour(Palette::textDim);
    g.setFont(Typefaces::consolas(6.5f));
    const std::pair<float, const char*> labels[] = {
        {20.0f, "20"}, {60.0f, "60"}, {100.0f, "100"}, {200.0f, "200"}, {1000.0f, "1k"}};
    for (const auto& [hz, text] : labels)
        g.drawText(text, juce::Rectangle<float>{xOf(hz) - 10.0f, by + 0.24f * t, 20.0f, 9.0f},
                   juce::Justification::centred, true);
    juce::Path arrow;
    // A small triangle past the axis end marks the direction of rising frequency.
    arrow.addTriangle(ax + aw + 4.0f * d.sx, by - 3.0f * d.sy, ax + aw + 4.0f * d.sx, by + 3.0f * d.sy,
                      ax + aw + 8.0f * d.sx, by);
    g.fillPath(arrow);
    g.drawText("~65Hz", juce::Rectangle<float>{x65 - 16.0f, o + t + 2.0f * d.sy, 32.0f, 9.0f},
               juce::Justification::centred, true);

    // The caption sits lower than the tape-chain captions, clear of the axis labels under the
    // bell.
    drawCaption(g, cx, d.sx, d.py(120.0f), d.py(140.0f), bumpText(bump), "LO BUMP");
}
} // namespace vorl
