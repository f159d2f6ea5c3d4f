// The tap visualizer's drawing, back to front.
#include "TapBars.h"
#include "VisualizerComponent.h"
#include "widgets/Palette.h"
#include "widgets/Typefaces.h"

#include <cmath>

namespace vorl
{
namespace
{
// Colours shared between drawing steps: the predelay yellow fills the START dot, its glow and its
// label, and the hot decay halo also serves as the decay handle's glow.
const juce::Colour kPredelayYellow{255, 235, 60};
const juce::Colour kDecayBlue{0xff1273b8};
const juce::Colour kDecayHot{0xee80c8ff};
const juce::Colour kDecayHotHalo{0x4d80c8ff};

// The faint field lines that show which way Vorl bends the pattern.
void paintVorlField(juce::Graphics& g, const PlotGeometry& plot, float vorl)
{
    // The negated comparison also returns early for a NaN Vorl; any amount within plus or minus 5
    // draws no field lines.
    if (!(std::abs(vorl) > 5.0f))
        return;
    const bool positive = vorl > 0.0f;
    // Vorl is divided by 100, so for example -50 gives an amount of 0.5.
    const float amount = std::abs(vorl / 100.0f);
    g.setColour(juce::Colour(positive ? 0xddffd232 : 0xdd80c8ff).withAlpha(0.06f));
    for (int i = 0; i < 6; ++i)
    {
        // Six lines, one per sixth of the plot height at its centre: l is 1/12, 3/12, and so on up
        // to 11/12.
        const float l = (static_cast<float>(i) + 0.5f) / 6.0f;
        juce::Path line;
        line.startNewSubPath(PlotGeometry::kLeft, l * plot.plotBottom);
        for (int j = 1; j <= 40; ++j)
        {
            // u falls from 1 to 0 along the line. Both mappings reach s = 1 at j = 40, but
            // positive Vorl crowds the points towards the right edge and negative towards the
            // left. The vertical offset follows u, so lines above the middle (l < 0.5) rise and
            // lines below sink. With Vorl at 100, the line at l = 11/12 is displaced by up to 3.3
            // px.
            const float u = 1.0f - static_cast<float>(j) / 40.0f;
            const float s =
                positive ? 1.0f - std::pow(u, 1.5f) : std::pow(static_cast<float>(j) / 40.0f, 1.5f);
            line.lineTo(PlotGeometry::kLeft + plot.plotWidth * s,
                        l * plot.plotBottom + amount * (l - 0.5f) * 8.0f * u);
        }
        // Half-pixel strokes at 6 % alpha keep the lines a faint backdrop under everything painted
        // later.
        g.strokePath(line, juce::PathStrokeType(0.5f));
    }
}

// The L label and 0ms label sit at the top. The R label and the length read-out are placed from
// the bottom, so for a 200 px tall component their boxes start at y 130 and 132.
void paintLabels(juce::Graphics& g, float height, float lengthMs)
{
    g.setFont(Typefaces::consolas(7.0f));
    g.setColour(juce::Colour(0xff404060));
    g.drawText("0ms", juce::Rectangle<float>(5.0f, 3.0f, 40.0f, 10.0f), juce::Justification::centredLeft,
               false);
    g.setFont(Typefaces::consolas(10.0f));
    g.setColour(Palette::accentBlue.withAlpha(0.6f));
    g.drawText("L", juce::Rectangle<float>(4.0f, 2.0f, 14.0f, 12.0f), juce::Justification::centredLeft,
               false);
    g.setColour(juce::Colour(0xffff8080).withAlpha(0.6f));
    g.drawText("R", juce::Rectangle<float>(4.0f, height - 70.0f, 14.0f, 12.0f),
               juce::Justification::centredLeft, false);
    g.setColour(Palette::textBright.withAlpha(0.8f));
    g.drawText("LENGTH = " + VisualizerComponent::lengthText(lengthMs, "ms", "s"),
               juce::Rectangle<float>(24.0f, height - 68.0f, 180.0f, 14.0f), juce::Justification::centredLeft,
               false);
}

// An unsplit bar is one rectangle centred on (x, centreY). A split bar is two half-width
// rectangles: the upper one rises from centreY and is shifted right by halfShift, and the lower
// one hangs below centreY and is shifted left. For example, with width 8, halfShift 2 and x 100,
// the upper one spans 100 to 104 and the lower one 96 to 100.
void paintBar(juce::Graphics& g, const TapBar& bar)
{
    if (bar.split == TapBar::Split::none)
    {
        g.setColour(bar.colour);
        g.fillRect(juce::Rectangle<float>(bar.width, bar.height).withCentre({bar.x, bar.centreY}));
    }
    else
    {
        const float halfWidth = bar.width / 2.0f;
        g.setColour(bar.colour);
        g.fillRect(juce::Rectangle<float>(bar.x + bar.halfShift - halfWidth / 2.0f,
                                          bar.centreY - bar.upperHeight, halfWidth, bar.upperHeight));
        g.setColour(bar.lowerColour);
        g.fillRect(juce::Rectangle<float>(bar.x - bar.halfShift - halfWidth / 2.0f, bar.centreY, halfWidth,
                                          bar.lowerHeight));
    }
    // The phase mark is drawn after the bar so it lies on top: a 1.5 px line of the bar's full
    // height at phaseMarkX.
    if (bar.phaseMark)
    {
        g.setColour(Palette::accentPurple.withAlpha(0.5f));
        g.fillRect(juce::Rectangle<float>(1.5f, bar.height).withCentre({bar.phaseMarkX, bar.centreY}));
    }
}

// The angle is in radians in screen coordinates, where y grows downwards, so -pi / 2 points up.
// The vector across is along turned a quarter turn, and it places the two base corners 4 px either
// side.
void paintArrow(juce::Graphics& g, juce::Point<float> centre, float angle)
{
    // Tip 15 px from the centre, base 9.5 px out and 8 px wide.
    const auto along = juce::Point<float>(std::cos(angle), std::sin(angle));
    const auto across = juce::Point<float>(-along.y, along.x);
    juce::Path arrow;
    arrow.addTriangle(centre + along * 15.0f, centre + along * 9.5f + across * 4.0f,
                      centre + along * 9.5f - across * 4.0f);
    g.fillPath(arrow);
}

// Settings for one round drag handle; glowing adds a halo and strengthens the arrows.
struct HandleLook
{
    juce::Colour colour;
    juce::Colour glow;
    bool glowing;
    bool vertical;   // arrows up and down
    bool horizontal; // arrows left and right, where they stay inside the plot
};

// Paints a 14 px disc with a faint white rim, over a 20 px halo when glowing. Its arrows use the
// handle colour at 0.75 alpha when glowing and 0.45 otherwise.
void paintHandle(juce::Graphics& g, juce::Point<float> centre, const HandleLook& look,
                 const PlotGeometry& plot)
{
    if (look.glowing)
    {
        g.setColour(look.glow);
        g.fillEllipse(juce::Rectangle<float>(20.0f, 20.0f).withCentre(centre));
    }
    g.setColour(look.colour);
    g.fillEllipse(juce::Rectangle<float>(14.0f, 14.0f).withCentre(centre));
    g.setColour(juce::Colours::white.withAlpha(0.35f));
    g.drawEllipse(juce::Rectangle<float>(14.0f, 14.0f).withCentre(centre), 1.0f);

    g.setColour(look.colour.withAlpha(look.glowing ? 0.75f : 0.45f));
    constexpr float pi = juce::MathConstants<float>::pi;
    if (look.vertical)
    {
        paintArrow(g, centre, -pi / 2.0f);
        paintArrow(g, centre, pi / 2.0f);
    }
    // Side arrows reach 15 px from the centre. A handle with horizontal set always gets both of
    // them. A handle with only vertical set gets each side arrow only where that reach stays
    // between kLeft and plot.right; for example, with plot.right at 300, a centre at x 290 loses
    // its right arrow.
    if (look.horizontal || look.vertical)
    {
        if (centre.x - 15.0f >= PlotGeometry::kLeft || look.horizontal)
            paintArrow(g, centre, pi);
        if (centre.x + 15.0f <= plot.right || look.horizontal)
            paintArrow(g, centre, 0.0f);
    }
}

// Turns a single vertical segment into dash outlines and fills them. The dashes array alternates
// on and off lengths, and dashCount gives how many of them are used.
void paintDashedVertical(juce::Graphics& g, float x, float top, float bottom, const float* dashes,
                         int dashCount, float thickness)
{
    juce::Path line;
    line.startNewSubPath(x, top);
    line.lineTo(x, bottom);
    juce::Path dashed;
    juce::PathStrokeType(thickness).createDashedStroke(dashed, line, dashes, dashCount);
    g.fillPath(dashed);
}
} // namespace

// Geometry, curves and height are taken once and shared by every layer. The order matters: the
// handles, tape band and predelay line are drawn over the curves and bars beneath them.
void VisualizerComponent::paint(juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    const auto geometry = plot();
    const auto c = curves();
    const float height = bounds.getHeight();

    // 1. Background.
    g.setColour(getLookAndFeel().findColour(juce::ResizableWindow::backgroundColourId));
    g.fillRoundedRectangle(bounds, 5.0f);

    // 2, 3. Vorl field lines and labels.
    paintVorlField(g, geometry, state.vorl);
    paintLabels(g, height, state.lengthMs);

    // 4. Tap bars.
    const TapBarBuilder bars(layout, state, totalMs, geometry);
    TapBar bar;
    for (int i = 0; i < layout.count; ++i)
        if (bars.build(i, bar))
            paintBar(g, bar);

    // 5. Predelay handle.
    const auto predelayPoint = c.predelayHandle();
    // The yellow glow only appears while the heads-up mode is the predelay read-out.
    if (state.hudMode == HudMode::predelayReadout)
    {
        g.setColour(kPredelayYellow.withAlpha(0.4f));
        g.fillEllipse(juce::Rectangle<float>(20.0f, 20.0f).withCentre(predelayPoint));
    }
    g.setColour(kPredelayYellow);
    g.fillEllipse(juce::Rectangle<float>(7.0f, 7.0f).withCentre(predelayPoint));
    g.setColour(kPredelayYellow.withAlpha(0.75f));
    g.setFont(Typefaces::consolas(8.0f));
    // The START label is centred 18 px above the dot in a 40 by 10 box.
    g.drawText("START",
               juce::Rectangle<float>(40.0f, 10.0f).withCentre(predelayPoint.translated(0.0f, -18.0f)),
               juce::Justification::centred, false);

    // 6. Wear curve.
    if (state.tapeOn)
    {
        // The wear curve is only drawn with tape on: a 2.4 px dark stroke under a 1.2 px copper
        // stroke, which gives it a dark outline.
        const auto wearPath = c.curvePath(&VisualizerCurves::wearY);
        g.setColour(juce::Colour(0x99000000));
        g.strokePath(wearPath, juce::PathStrokeType(2.4f));
        g.setColour(Palette::accentCopper);
        g.strokePath(wearPath, juce::PathStrokeType(1.2f));
    }

    // 7. Decay curve.
    const bool decayHot = hovered == Handle::decay || drag.handle() == Handle::decay;
    const auto decayPath = c.curvePath(&VisualizerCurves::decayY);
    if (decayHot)
    {
        g.setColour(kDecayHotHalo);
        g.strokePath(decayPath, juce::PathStrokeType(4.0f));
        g.setColour(kDecayHot);
        g.strokePath(decayPath, juce::PathStrokeType(2.5f));
    }
    else
    {
        g.setColour(kDecayBlue.withAlpha(0.85f));
        g.strokePath(decayPath, juce::PathStrokeType(1.4f));
    }

    // 8. Falloff line over its shadow.
    {
        const float x = c.falloffX();
        const bool hot = hovered == Handle::falloff || drag.handle() == Handle::falloff;
        // Dashes are 6 px on and 5 px off. The black shadow, offset 1 px right, is drawn first so
        // that the light line covers it.
        const float dashes[] = {6.0f, 5.0f};
        g.setColour(juce::Colours::black.withAlpha(0.6f));
        paintDashedVertical(g, x + 1.0f, 0.0f, geometry.plotBottom, dashes, 2, 1.0f);
        g.setColour(juce::Colour(0xffd8e8ff).withAlpha(hot ? 0.95f : 0.55f));
        paintDashedVertical(g, x, 0.0f, geometry.plotBottom, dashes, 2, 1.0f);
    }

    // 9, 10. Decay and wear handles.
    paintHandle(g, c.decayHandle(),
                {Palette::accentBlue, kDecayHotHalo, state.hudMode == HudMode::decayCurve, true, false},
                geometry);
    if (state.tapeOn)
        paintHandle(g, c.wearHandle(),
                    {Palette::accentCopper, Palette::accentCopper.withAlpha(0.3f),
                     state.hudMode == HudMode::wear, false, true},
                    geometry);

    // 11. Tape band.
    if (state.tapeOn)
    {
        // Clamping keeps the channel casts within range: green stays in 40..150 and blue in 0..20.
        // With tapeIn at 50 the top colour is (255, 95, 10) at alpha 0.31, and at 0 it is (255,
        // 150, 20) at 0.1. The gradient fades to transparent at bandHeight, which is 28 % of the
        // plot height and at least 8 px.
        const float s = std::clamp(state.tapeIn / 100.0f, 0.0f, 1.0f);
        const float bandHeight = std::max(0.28f * geometry.plotBottom, 8.0f);
        const juce::Colour top = juce::Colour::fromRGB(255, static_cast<juce::uint8>(150.0f - 110.0f * s),
                                                       static_cast<juce::uint8>(20.0f - 20.0f * s))
                                     .withAlpha(0.42f * s + 0.1f);
        g.setGradientFill(juce::ColourGradient(top, 0.0f, 0.0f, juce::Colour(255, 40, 0).withAlpha(0.0f),
                                               0.0f, bandHeight, false));
        g.fillRect(juce::Rectangle<float>(PlotGeometry::kLeft, 0.0f, geometry.plotWidth, bandHeight));
    }

    // 12. Predelay line.
    if (state.predelayMs > 0.0f)
    {
        // The predelay line is dotted, 2 px on and 3 px off, at the START dot's x, and it is drawn
        // only for a positive predelay.
        const float dashes[] = {2.0f, 3.0f};
        g.setColour(juce::Colour(0x55ffd232));
        paintDashedVertical(g, predelayPoint.x, 0.0f, geometry.plotBottom, dashes, 2, 1.0f);
    }
}
} // namespace vorl
