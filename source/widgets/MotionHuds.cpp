/*
 * Draws two heads-up overlays from the editor's display record. HudNoise gives repeatable
 * pseudo-random values: hash maps a float to a value between 0 and 1. plain and wrapped blend
 * hashes at neighbouring integers into smooth noise in -1..1, with wrapped repeating every 9
 * units. FlutterHud draws the flutter as a scrolling, brushed trace whose height and texture grow
 * with depth. WidthHud labels the width setting and scatters a dot trail whose spread follows the
 * side gain and mid presence, with a marker on a MONO..WIDEST scale. Each float read from the
 * record passes through finiteOr first.
 */
#include "MotionHuds.h"

#include "Palette.h"
#include "Typefaces.h"
#include "processor/ParameterIds.h"

#include <cmath>

namespace vorl
{
namespace HudNoise
{
float hash(float v)
{
    const float s = 43758.547f * std::sin(127.1f * v + 31.7f);
    // Keeps only the fractional part of a large sine product, so nearby inputs give unrelated
    // values. The same input always gives the same value, so an unchanged record redraws
    // identically.
    return s - std::floor(s);
}

namespace
{
float smoothBlend(float a, float b, float f)
{
    // The weight f²(3-2f) eases between the two lattice values with zero slope at each integer; f
    // = 0.5 gives an even mix. The result is then rescaled from 0..1 to -1..1.
    return (a + (b - a) * f * f * (3.0f - 2.0f * f)) * 2.0f - 1.0f;
}

float wrappedLattice(float n, float seed)
{
    // fmod keeps the sign, so -2 gives -2 and is shifted to 7; the lattice repeats every 9 steps
    // for negative n as well.
    float m = std::fmod(n, 9.0f);
    if (m < 0.0f)
        m += 9.0f;
    return hash(m + seed);
}
} // namespace

float wrapped(float x, float seed)
{
    const float n = std::floor(x);
    // x - n is the position within the cell, 0 at the left lattice point.
    return smoothBlend(wrappedLattice(n, seed), wrappedLattice(n + 1.0f, seed), x - n);
}

float plain(float x, float seed)
{
    const float n = std::floor(x);
    // The same blend over an unbounded lattice, with no wrap.
    return smoothBlend(hash(n + seed), hash(n + 1.0f + seed), x - n);
}
} // namespace HudNoise

using HudNoise::hash;

void FlutterHud::drawHud(juce::Graphics& g, juce::Rectangle<float> bounds)
{
    const float w = bounds.getWidth(), h = bounds.getHeight();
    g.setColour(Palette::panelBg.withAlpha(0.82f));
    g.fillRect(bounds);
    // Whichever flutter parameter the HUD is shown for is drawn bright and the other dim.
    const bool speed = state.hudParamId == vorl::ParamId::tapeFlutterSpeed;
    // Clamped to 0..100 percent; a non-finite depth reads as 0, which draws a flat trace.
    const float depth = juce::jlimit(0.0f, 100.0f, finiteOr(state.flutterDepth, 0.0f));

    g.setFont(Typefaces::consolas(9.0f));
    g.setColour(Palette::accentOrange);
    g.drawText("FLUTTER", 8, 4, 60, 12, juce::Justification::topLeft, true);
    g.setColour(speed ? Palette::textDim : Palette::textBright);
    g.drawText(juce::String(juce::roundToInt(depth)) + "%", 64, 4, 40, 12, juce::Justification::topLeft,
               true);
    g.setFont(Typefaces::consolas(8.0f));
    g.setColour(speed ? Palette::textBright : Palette::textDim);
    g.drawText(
        "spd " +
            juce::String(juce::roundToInt(juce::jlimit(0.0f, 100.0f, finiteOr(state.flutterSpeed, 0.0f)))) +
            "%",
        104, 4, 60, 12, juce::Justification::topLeft, true);

    // c is the centre line at 55% of the height, a the distance to the + and - guides, and pw the
    // plotted width between 14 px margins.
    const float c = 0.55f * h, a = 0.32f * h, pw = w - 28.0f;
    g.setColour(Palette::groove);
    g.drawLine(14.0f, c - a, w - 14.0f, c - a, 0.5f);
    g.drawLine(14.0f, c, w - 14.0f, c, 0.6f);
    g.drawLine(14.0f, c + a, w - 14.0f, c + a, 0.5f);
    g.setFont(Typefaces::consolas(7.0f));
    g.setColour(Palette::textDim);
    g.drawText("+", (int)4, (int)(c - a - 4.0f), 10, 10, juce::Justification::centred, true);
    g.drawText("0", (int)4, (int)(c - 3.0f), 10, 10, juce::Justification::centred, true);
    g.drawText("-", (int)4, (int)(c + a - 4.0f), 10, 10, juce::Justification::centred, true);

    // Squared, so depth 50% gives d = 0.25 and small depths stay nearly flat.
    const float d = (depth / 100.0f) * (depth / 100.0f);
    const float phase = finiteOr(state.flutterPhase, 0.0f);
    juce::Point<float> points[97];
    for (int i = 0; i <= 96; ++i)
    {
        const float t = (float)i / 96.0f;
        const float j = hash(0.61f * (float)i);
        // u runs from 9·phase at the left to 9·phase − 5.4 at the right, so as phase grows the
        // trace moves rightward. Because wrapped repeats every 9, raising phase by 1 returns the
        // same curve. j adds a fixed jitter of up to ±0.1 per point.
        const float u = 9.0f * phase - 9.0f * 0.6f * t;
        const float v = (0.3f * HudNoise::wrapped(2.0f * u, 173.0f) + 0.7f * HudNoise::wrapped(u, 41.0f) +
                         0.1f * (2.0f * j - 1.0f)) *
                        a;
        // Points run from x = 14 to 14 + pw; a positive v draws upward.
        points[i] = {14.0f + t * pw, c - v * d};
    }

    juce::Path ink;
    bool inRun = false;
    for (int k = 0; k < 96; ++k)
    {
        // Each of the 96 segments is inked or left as a gap by its own fixed hash. The threshold
        // falls from 0.22 at depth 0 to 0.10 at full depth, so deeper flutter leaves fewer gaps.
        // Consecutive inked segments join into one sub-path.
        const bool inked = hash(2.13f * (float)k + 7.0f) >= 0.1f + 0.12f * (1.0f - d);
        if (inked && !inRun)
            ink.startNewSubPath(points[k]);
        if (inked)
            ink.lineTo(points[k + 1]);
        inRun = inked;
    }
    // Three strokes of the same path, wide and faint down to thin and strong; sw runs from 1.1 at
    // depth 0 to 4.2 at full depth.
    const float sw = 3.1f * d + 1.1f;
    for (const auto& [alpha, width] :
         {std::pair{0.22f, 1.8f * sw}, std::pair{0.55f, sw}, std::pair{0.85f, 0.45f * sw}})
    {
        g.setColour(Palette::accentOrange.withAlpha(alpha));
        g.strokePath(ink, juce::PathStrokeType(width));
    }

    g.setColour(Palette::accentOrange.withAlpha(0.25f * d + 0.3f));
    // Every third point from 4 to 91 may get a bristle, and a hash below 0.62 skips it. Lengths
    // run from 3 to 9 px plus up to 10·d more, at angles within about ±81° of horizontal.
    for (int k = 4; k <= 91; k += 3)
    {
        const float fk = (float)k;
        if (hash(3.7f * fk + 1.3f) < 0.62f)
            continue;
        const float length = hash(5.1f * fk + 9.0f) * (10.0f * d + 6.0f) + 3.0f;
        const float angle = (hash(1.9f * fk + 4.4f) - 0.5f) * 0.9f * juce::MathConstants<float>::pi;
        g.drawLine(
            {points[k], points[k] + juce::Point<float>{length * std::cos(angle), length * std::sin(angle)}},
            0.6f);
    }

    // Speckles sit at even points and are kept when their hash is at most 0.22 + 0.1·d. They
    // scatter up to ±5 px sideways and more vertically with depth.
    for (int k = 0; k <= 94; k += 2)
    {
        const float fk = (float)k;
        if (hash(6.3f * fk + 2.7f) > 0.1f * d + 0.22f)
            continue;
        const float r = hash(4.4f * fk + 6.6f) * 1.3f + 0.5f;
        const juce::Point<float> centre =
            points[k] + juce::Point<float>{(hash(8.9f * fk + 0.5f) - 0.5f) * 10.0f,
                                           (hash(11.3f * fk + 3.1f) - 0.5f) * (0.5f * d * a + 3.0f)};
        g.setColour(Palette::accentOrange.withAlpha(hash(2.2f * fk) * 0.22f + 0.18f));
        g.fillEllipse(juce::Rectangle<float>{2.0f * r, 2.0f * r}.withCentre(centre));
    }

    // A halo around the newest point, points[0], with the outer ring faintest: q = 3 gives radius
    // 12.6 at alpha 0.1, and q = 1 gives radius 6.2 at alpha 0.3.
    for (const int q : {3, 2, 1})
    {
        const float radius = 3.2f * (float)q + 3.0f;
        g.setColour(Palette::accentYellow.withAlpha((float)(4 - q) * 0.1f));
        g.fillEllipse(juce::Rectangle<float>{2.0f * radius, 2.0f * radius}.withCentre(points[0]));
    }
    g.setColour(Palette::accentYellow);
    g.fillEllipse(juce::Rectangle<float>{7.0f, 7.0f}.withCentre(points[0]));

    g.setFont(Typefaces::consolas(7.0f));
    g.setColour(Palette::textDim);
    g.drawText("newest at left - random-walk speed deviation, dry-brush grunge", 14, (int)(h - 12.0f),
               (int)pw, 10, juce::Justification::centred, true);
}

WidthHud::Texts WidthHud::textsFor(float width, bool noMid)
{
    // Normalised so a width of 7.5 is 1 (STEREO), then clamped to 0..2; a non-finite width reads
    // as 7.5. gain is the percent change, -100..+100.
    const float f = juce::jlimit(0.0f, 2.0f, finiteOr(width, 7.5f) / 7.5f);
    const float gain = (f - 1.0f) * 100.0f;
    const int r = juce::roundToInt(gain);
    Texts texts;
    // r ≤ -100 reads MONO and r ≥ 100 WIDEST, and positive values get a plus: width 11.25 gives f
    // = 1.5 and "+50".
    texts.number = r <= -100  ? juce::String("MONO")
                   : r >= 100 ? juce::String("WIDEST")
                              : (r >= 1 ? "+" : "") + juce::String(r);
    // gain 50 reads WIDE and gain 0 STEREO; the ends switch at ±97 rather than ±100, so
    // near-extreme values already take the end words.
    texts.word = gain <= -97.0f  ? "MONO"
                 : gain < -25.0f ? "NARROW"
                 : gain < 25.0f  ? "STEREO"
                 : gain < 97.0f  ? "WIDE"
                                 : "WIDEST";
    // Mid shows 0.00 with noMid, else 1.00; side shows f to two decimals.
    texts.mid = "mid x" + juce::String(noMid ? 0.0f : 1.0f, 2);
    texts.side = "side x" + juce::String(f, 2);
    return texts;
}

void WidthHud::drawHud(juce::Graphics& g, juce::Rectangle<float> bounds)
{
    // Positions come from a 436 × 106 design grid scaled to the bounds.
    const DesignCanvas d(bounds, 436.0f, 106.0f);
    g.setColour(Palette::panelBg.withAlpha(0.82f));
    g.fillRect(bounds);
    const float f = juce::jlimit(0.0f, 2.0f, finiteOr(state.width, 7.5f) / 7.5f);
    const float gain = (f - 1.0f) * 100.0f;
    const auto texts = textsFor(state.width, state.noMid);
    // Only the position follows the grid; box sizes stay unscaled, so text keeps a fixed size.
    auto box = [&](float designX, float designY, float w, float h) {
        return juce::Rectangle<int>{(int)d.px(designX), (int)d.py(designY), (int)w, (int)h};
    };

    g.setFont(Typefaces::consolas(9.0f));
    g.setColour(Palette::accentIndigo);
    g.drawText("WIDTH", box(8.0f, 2.0f, 60.0f, 12.0f), juce::Justification::topLeft, true);
    g.setColour(Palette::textBright);
    g.drawText(texts.number, box(50.0f, 2.0f, 60.0f, 12.0f), juce::Justification::topLeft, true);
    g.setFont(Typefaces::consolas(8.0f));
    g.setColour(Palette::text);
    g.drawText(texts.word, box(96.0f, 3.0f, 60.0f, 11.0f), juce::Justification::topLeft, true);
    g.setFont(Typefaces::consolas(7.0f));
    g.setColour(Palette::textDim);
    g.drawText(texts.mid, box(250.0f, 4.0f, 66.0f, 10.0f), juce::Justification::topRight, true);
    g.setColour(Palette::accentIndigo);
    g.drawText(texts.side, box(328.0f, 4.0f, 100.0f, 10.0f), juce::Justification::topRight, true);

    const float ox = d.px(218.0f), oy = d.py(50.0f);
    g.setColour(Palette::accentIndigo.withAlpha(0.55f));
    // The ring's diameter scales on each axis separately, so it stretches into an ellipse when the
    // bounds' shape differs from the grid's.
    g.drawEllipse(juce::Rectangle<float>{216.0f * d.sx, 216.0f * d.sy}.withCentre({ox, oy}), 1.4f);
    g.setColour(Palette::text.withAlpha(0.55f));
    const float dashes[] = {2.0f, 4.0f};
    g.drawDashedLine({ox, d.py(16.0f), ox, d.py(84.0f)}, dashes, 2, 1.0f);
    g.setColour(Palette::textDim);
    g.drawText("L", box(12.0f, 16.0f, 20.0f, 10.0f), juce::Justification::centred, true);
    g.drawText("R", box(404.0f, 16.0f, 20.0f, 10.0f), juce::Justification::centred, true);

    const float mid = state.noMid ? 0.0f : 1.0f;
    const float slow = finiteOr(state.slowPhase, 0.0f);
    for (int i = 0; i < 300; ++i)
    {
        // 300 trail samples, each 0.03 further along noise time from slowPhase; i = 0 is the head.
        const float t = 0.03f * (float)i + slow;
        // Horizontal spread scales with f, collapsing to the centre line at MONO. Vertical spread
        // scales with mid, so noMid flattens the trail onto one row.
        const float px =
            ox + (0.55f * HudNoise::plain(4.3f * t, 191.0f) + 0.35f * HudNoise::plain(9.1f * t, 307.0f)) * f *
                     (196.0f * d.sx / 1.9f);
        const float py =
            oy - (0.62f * HudNoise::plain(3.1f * t, 11.0f) + 0.3f * HudNoise::plain(7.7f * t, 53.0f)) * mid *
                     (32.0f * d.sy / 0.95f);
        // e fades from 1 at the head toward 0 at the tail; the first 14 dots get a larger,
        // brighter core.
        const float e = 1.0f - (float)i / 300.0f;
        g.setColour(Palette::accentIndigo.withAlpha(0.14f * e + 0.1f));
        g.fillEllipse(juce::Rectangle<float>{8.8f, 8.8f}.withCentre({px, py}));
        const float core = i <= 13 ? 3.6f : 2.5f;
        g.setColour(juce::Colour(i < 14 ? 0xffe6ecffu : 0xffa0b0ffu).withAlpha(0.55f * e + 0.3f));
        g.fillEllipse(juce::Rectangle<float>{core, core}.withCentre({px, py}));
    }

    const float yb = d.py(94.0f), ax = d.px(40.0f), bx = d.px(396.0f);
    g.setColour(Palette::groove);
    g.drawLine(ax, yb, bx, yb, 1.0f);
    const std::pair<float, const char*> ticks[] = {
        {-100.0f, "MONO"}, {-50.0f, "NARROW"}, {0.0f, "STEREO"}, {50.0f, "WIDE"}, {100.0f, "WIDEST"}};
    for (const auto& [v, label] : ticks)
    {
        // Ticks run from -100 at ax to +100 at bx. A label is drawn brighter while gain is within
        // 25 of its value.
        const float tx = ax + (v + 100.0f) / 200.0f * (bx - ax);
        g.setColour(v == 0.0f ? Palette::text : Palette::groove);
        g.drawLine(tx, yb - 3.0f, tx, yb + 3.0f, 1.0f);
        g.setColour(std::abs(gain - v) < 25.0f ? Palette::text : Palette::textDim);
        g.drawText(label, juce::Rectangle<int>{(int)(tx - 24.0f), (int)(yb + 4.0f), 48, 10},
                   juce::Justification::centred, true);
    }
    const float mx = ax + (juce::jlimit(-100.0f, 100.0f, gain) + 100.0f) / 200.0f * (bx - ax);
    juce::Path marker;
    // A downward-pointing triangle just above the scale line, at the current gain.
    marker.addTriangle(mx, yb - 5.0f, mx - 3.5f, yb - 9.5f, mx + 3.5f, yb - 9.5f);
    g.setColour(Palette::accentIndigo);
    g.fillPath(marker);
}
} // namespace vorl
