/*
 * Draws the animated vorl field and sets the vorl parameter from horizontal drags. Each paint
 * copies a cached background into a frame, then stamps particles into it from a cached sprite.
 * Next it draws the well's glow, swirl and ring, shows the frame clipped to a rounded shape, and
 * adds texts and an outline. Each timer tick advances the field, the activity and the hover glow.
 * After a second with no sound and no pointer, ticks only repaint when Vorl or Reverse changed.
 * Each press opens one host gesture and its release closes it; the destructor closes one still
 * open.
 */
#include "TarnelControl.h"

#include "processor/ParameterIds.h"
#include "processor/ParameterText.h"
#include "widgets/MasterOutFader.h"
#include "widgets/Palette.h"
#include "widgets/Typefaces.h"

#include <cmath>
#include <cstring>

namespace vorl
{
namespace
{
constexpr float kCorner = 6.0f;
// 50 ms per tick at 20 Hz; it advances clockMs, which drives the pulse and the swirl.
constexpr double kTickMs = 1000.0 / TarnelControl::kAnimationHz;
// The meter's own silence (-80 dBFS): the field rests a second after the meter goes dark, so a
// tail finishes moving.
constexpr float kSilence = MasterOutFader::kSilence;
// One second of ticks at the animation rate.
constexpr int kQuietTicksBeforeRest = TarnelControl::kAnimationHz;
constexpr float kSettled = 0.01f;

// Two images of one size and format: a row-by-row copy, far cheaper than drawing one on the other.
void copyPixels(const juce::Image& from, juce::Image& to)
{
    const juce::Image::BitmapData source(from, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData target(to, juce::Image::BitmapData::writeOnly);
    // Copies width × pixelStride bytes per row, leaving any row padding untouched.
    const auto rowBytes = static_cast<size_t>(source.width * source.pixelStride);
    for (int y = 0; y < source.height; ++y)
        std::memcpy(target.getLinePointer(y), source.getLinePointer(y), rowBytes);
}
} // namespace

// vorlParameter is null when the tree has no such ID; every use checks for that.
TarnelControl::TarnelControl(juce::AudioProcessorValueTreeState& parameterTree)
    : FrameSyncedTimer(this), tree(parameterTree),
      vorlParameter(parameterTree.getParameter(vorl::ParamId::vorl))
{
    setMouseCursor(juce::MouseCursor::LeftRightResizeCursor);
    setOpaque(true);
}

TarnelControl::~TarnelControl()
{
    // Stops the ticks before the members they use are destroyed.
    stopTimer();
    if (gestureOpen && vorlParameter != nullptr)
        vorlParameter->endChangeGesture();
}

float TarnelControl::vorlAmount() const noexcept
{
    const auto* raw = tree.getRawParameterValue(vorl::ParamId::vorl);
    const float value = raw != nullptr ? raw->load() : 0.0f;
    // The parameter is in percent; a non-finite value reads as 0 rather than poisoning the field.
    return std::isfinite(value) ? juce::jlimit(-1.0f, 1.0f, value / 100.0f) : 0.0f;
}

bool TarnelControl::reversed() const noexcept
{
    const auto* raw = tree.getRawParameterValue(vorl::ParamId::reverse);
    // A missing Reverse parameter reads as not reversed.
    return raw != nullptr && raw->load() > 0.5f;
}

float TarnelControl::vorlForX(float x) const noexcept
{
    const float width = static_cast<float>(std::max(getWidth(), 1));
    float p = x / width;
    // Example: width 200 and x 50 give p 0.25 and Vorl -50; reversed, p is 0.75 and Vorl is +50.
    if (reversed())
        p = (width - x) / width;
    // Clamps p so that drags past either edge stop at ±100.
    return juce::jlimit(-100.0f, 100.0f, (juce::jlimit(0.0f, 1.0f, p) * 2.0f - 1.0f) * 100.0f);
}

void TarnelControl::setFromX(float x)
{
    if (vorlParameter != nullptr)
        vorlParameter->setValueNotifyingHost(vorlParameter->convertTo0to1(vorlForX(x)));
}

void TarnelControl::mouseDown(const juce::MouseEvent& e)
{
    // The flag stops a second press without a release from nesting gestures.
    if (vorlParameter != nullptr && !gestureOpen)
    {
        vorlParameter->beginChangeGesture();
        gestureOpen = true;
    }
    if (onDragStart)
        onDragStart(vorl::ParamId::vorl);
    // Setting the value on the press itself makes a plain click jump to the pointer.
    setFromX(e.position.x);
}

void TarnelControl::mouseDrag(const juce::MouseEvent& e)
{
    setFromX(e.position.x);
}

void TarnelControl::mouseUp(const juce::MouseEvent&)
{
    if (gestureOpen && vorlParameter != nullptr)
        vorlParameter->endChangeGesture();
    // Cleared even without a parameter, so the next press can open a new gesture.
    gestureOpen = false;
    if (onDragEnd)
        onDragEnd(vorl::ParamId::vorl);
}

void TarnelControl::mouseDoubleClick(const juce::MouseEvent&)
{
    if (vorlParameter == nullptr)
        return;
    // The double-click's own presses already opened and closed a gesture; the reset gets its own.
    vorlParameter->beginChangeGesture();
    vorlParameter->setValueNotifyingHost(vorlParameter->convertTo0to1(0.0f));
    vorlParameter->endChangeGesture();
}

void TarnelControl::mouseEnter(const juce::MouseEvent&)
{
    hovered = true;
}

void TarnelControl::mouseExit(const juce::MouseEvent&)
{
    hovered = false;
}

void TarnelControl::startAnimation()
{
    animationWanted = true;
    updateTimer();
}

void TarnelControl::updateTimer()
{
    // Runs only while wanted and on screen; visibility and hierarchy changes call this again to
    // pause or resume.
    if (animationWanted && isShowing())
        startTimerHz(kAnimationHz);
    else
        stopTimer();
}

void TarnelControl::visibilityChanged()
{
    updateTimer();
}

void TarnelControl::parentHierarchyChanged()
{
    updateTimer();
}

bool TarnelControl::soundOrPointer() const
{
    // Without a level source, or while hovered or dragging, the field keeps moving.
    if (!levelSource || hovered || gestureOpen)
        return true;
    // A torn or broken level counts as sound rather than freezing the field by mistake.
    const float level = levelSource();
    // A NaN level fails the comparison and so counts as sound.
    return !(std::abs(level) < kSilence);
}

bool TarnelControl::isResting() const noexcept
{
    return quietTicks >= kQuietTicksBeforeRest && hoverGlow < kSettled;
}

void TarnelControl::timerCallback()
{
    const float v = vorlAmount();
    // Capped so the count cannot grow without bound during long silences; any sound or pointer
    // resets it.
    quietTicks = soundOrPointer() ? 0 : std::min(quietTicks + 1, kQuietTicksBeforeRest);
    if (isResting())
    {
        // At rest the field and clock are frozen. It repaints only when the shown Vorl or Reverse
        // differs from what the last paint used.
        if (v != paintedVorl || reversed() != paintedReversed)
            repaint();
        return;
    }
    clockMs += kTickMs;
    const int captured = field.step(v, static_cast<float>(getWidth()), static_cast<float>(getHeight()));
    // While the well pulls (Vorl below -5%), activity climbs toward 1, plus 0.01 per captured
    // particle, capped at 1.25. Otherwise it decays by 10% per tick.
    if (-v > 0.05f)
        activity += (1.0f - activity) * 0.02f + static_cast<float>(captured) * 0.01f;
    else
        activity *= 0.9f;
    activity = juce::jlimit(0.0f, 1.25f, activity);
    // Eases 15% of the way per tick. After the pointer leaves, it falls below kSettled in about 29
    // ticks, so rest waits for both conditions.
    hoverGlow += ((hovered ? 1.0f : 0.0f) - hoverGlow) * 0.15f;
    repaint();
}

juce::String TarnelControl::valueText(float vorl)
{
    return vorl::parameterText(vorl::ParamId::vorl, vorl, {});
}

const juce::Image& TarnelControl::backgroundFor(float v, float scale, bool mirrored)
{
    // Rebuilt when the value, scale, mirroring or bounds changed, so drags and resizes redraw the
    // grid. Steady frames only copy it.
    if (background.isNull() || v != backgroundV || scale != backgroundScale ||
        mirrored != backgroundMirrored || backgroundSize != getLocalBounds())
    {
        const auto bounds = getLocalBounds().toFloat();
        // Sized in physical pixels, at least 1 × 1.
        background = juce::Image(juce::Image::ARGB, std::max(1, juce::roundToInt(bounds.getWidth() * scale)),
                                 std::max(1, juce::roundToInt(bounds.getHeight() * scale)), false);
        juce::Graphics f(background);
        f.addTransform(juce::AffineTransform::scale(scale));
        f.setColour(Palette::vorlDark);
        f.fillRect(bounds);
        // The mirror is added after the fill, so only the grid is flipped.
        if (mirrored)
            f.addTransform(juce::AffineTransform::scale(-1.0f, 1.0f).translated(bounds.getWidth(), 0.0f));
        f.drawImage(VorlField::renderGrid(getWidth(), getHeight(), v, scale), bounds);
        backgroundV = v;
        backgroundScale = scale;
        backgroundMirrored = mirrored;
        backgroundSize = getLocalBounds();
    }
    return background;
}

namespace
{
constexpr float kParticleSize = 12.0f;
constexpr float kParticleCore = 4.6f;
constexpr int kGlowLayers = 9;
constexpr float kMaxPulse = 1.08f;

float glowRadius(int layer)
{
    // The radii run from 5 for layer 0 to 30.6 for layer 8.
    return 5.0f + 3.2f * static_cast<float>(layer);
}
} // namespace

const juce::Image& TarnelControl::particleSprite(float scale)
{
    if (particleImage.isNull() || particleScale != scale)
    {
        // Two extra pixels keep the anti-aliased edge inside the image.
        const int size = juce::roundToInt(std::ceil(kParticleSize * scale)) + 2;
        particleImage = juce::Image(juce::Image::ARGB, size, size, true);
        juce::Graphics g(particleImage);
        g.addTransform(juce::AffineTransform::scale(scale));
        // The centre is in logical units, because the context is scaled by the physical scale.
        const juce::Point<float> centre{size / (2.0f * scale), size / (2.0f * scale)};
        g.setColour(Palette::accentYellow.withAlpha(0.35f));
        g.fillEllipse(juce::Rectangle<float>(kParticleSize, kParticleSize).withCentre(centre));
        g.setColour(Palette::accentYellow);
        g.fillEllipse(juce::Rectangle<float>(kParticleCore, kParticleCore).withCentre(centre));
        particleScale = scale;
    }
    return particleImage;
}

const juce::Image& TarnelControl::glowSprite(float strength, float scale)
{
    // Cached per strength and scale; paintWell rounds the strength so this rarely misses.
    if (glowImage.isNull() || glowStrength != strength || glowScale != scale)
    {
        const float outer = glowRadius(kGlowLayers - 1);
        const int size = juce::roundToInt(std::ceil(2.0f * outer * scale)) + 2;
        glowImage = juce::Image(juce::Image::ARGB, size, size, true);
        juce::Graphics g(glowImage);
        g.addTransform(juce::AffineTransform::scale(scale));
        const juce::Point<float> centre{size / (2.0f * scale), size / (2.0f * scale)};
        // Drawn from the outermost layer in, so the brighter inner layers land on top.
        for (int layer = kGlowLayers - 1; layer >= 0; --layer)
        {
            const float radius = glowRadius(layer);
            // Example: at strength 1, layer 0 has alpha 0.14 and layer 8 has 0.028.
            const float alpha = strength * 0.14f * (1.0f - static_cast<float>(layer) / 10.0f);
            juce::ColourGradient glow(Palette::vorlGreen.withAlpha(alpha), centre.x, centre.y,
                                      Palette::vorlGreen.withAlpha(0.0f), centre.x + radius, centre.y, true);
            g.setGradientFill(glow);
            g.fillEllipse(juce::Rectangle<float>(radius * 2.0f, radius * 2.0f).withCentre(centre));
        }
        glowStrength = strength;
        glowScale = scale;
    }
    return glowImage;
}

void TarnelControl::paintWell(juce::Graphics& g, juce::Point<float> well, float v)
{
    // Glow: nine layers whose size breathes slowly; the whole glow scales with the breath.
    const float pulse = 1.0f + (kMaxPulse - 1.0f) * std::sin(static_cast<float>(clockMs) *
                                                             juce::MathConstants<float>::twoPi / 2600.0f);
    // Kept to a few hundred steps, so the cached glow is redrawn only when the strength visibly moves.
    const float strength = std::round((0.35f + 0.4f * std::abs(v) + 0.25f * hoverGlow) * 200.0f) / 200.0f;
    const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    const auto& glow = glowSprite(strength, scale);
    // Centres the sprite on the well and scales it back from physical pixels, enlarged by the
    // pulse (up to 1.08 over a 2.6 s cycle).
    g.drawImageTransformed(
        glow, juce::AffineTransform::translation(-glow.getWidth() / 2.0f, -glow.getHeight() / 2.0f)
                  .scaled(pulse / scale)
                  .translated(well));

    if (v < 0.0f)
    {
        // The swirl: rays turning around the well, longer the deeper it is.
        const float a = -v;
        // Turns faster the deeper the well.
        const float turn = static_cast<float>(clockMs) * 0.0015f * (1.0f + a);
        g.setColour(Palette::vorlMint.withAlpha(0.12f + 0.25f * a));
        for (int ray = 0; ray < 20; ++ray)
        {
            const float angle = turn + juce::MathConstants<float>::twoPi * static_cast<float>(ray) / 20.0f;
            const float inner = 4.0f;
            const float outer = inner + 6.0f + 16.0f * a;
            const juce::Point<float> from = well.getPointOnCircumference(outer, angle);
            // Each ray ends 0.9 rad further round on the inner circle, so the rays slant into a
            // spiral.
            const juce::Point<float> to = well.getPointOnCircumference(inner, angle + 0.9f);
            g.drawLine({from, to}, 0.8f);
        }
    }

    if (activity > 0.01f)
    {
        // The ring grows from radius 9 toward 15.25 as activity reaches its 1.25 cap; its alpha is
        // capped at activity 1.
        const float radius = 9.0f + 5.0f * activity;
        g.setColour(Palette::vorlMint.withAlpha(0.45f * std::min(activity, 1.0f)));
        g.drawEllipse(juce::Rectangle<float>(radius * 2.0f, radius * 2.0f).withCentre(well), 1.2f);
    }
}

void TarnelControl::paintTexts(juce::Graphics& g, float vorl) const
{
    auto label = Typefaces::consolas(12.5f);
    label.setExtraKerningFactor(0.35f);
    g.setFont(label);
    const juce::Rectangle<float> labelArea(10.0f, 5.0f, 90.0f, 16.0f);
    g.setColour(juce::Colours::white.withAlpha(0.5f));
    // A faint copy offset by a pixel, drawn first, gives the label a shadow.
    g.drawText("VORL", labelArea.translated(1.0f, 0.0f), juce::Justification::centredLeft, false);
    g.setColour(juce::Colour::fromFloatRGBA(0.88f, 0.95f, 0.9f, 1.0f));
    g.drawText("VORL", labelArea, juce::Justification::centredLeft, false);

    const auto text = valueText(vorl);
    g.setFont(Typefaces::defaultSans(13.0f));
    const juce::Rectangle<float> valueArea(static_cast<float>(getWidth()) - 78.0f, 5.0f, 68.0f, 16.0f);
    g.setColour(juce::Colours::white.withAlpha(0.5f));
    g.drawText(text, valueArea.translated(1.0f, 1.0f), juce::Justification::centredRight, false);
    g.setColour(Palette::accentYellow);
    g.drawText(text, valueArea, juce::Justification::centredRight, false);
}

void TarnelControl::paint(juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    const float width = bounds.getWidth();
    const float height = bounds.getHeight();
    const float v = vorlAmount();
    const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    // Records what this frame shows, for timerCallback's check while resting.
    paintedVorl = v;
    paintedReversed = reversed();

    // The field is drawn into a frame that is then drawn through the rounded shape: clipping to
    // the rounded path while the drawing is mirrored trips a fault in the framework's software
    // renderer.
    const auto& fieldBackground = backgroundFor(v, scale, reversed());
    // The frame is reused and only reallocated when the background's pixel size changes.
    if (frame.getWidth() != fieldBackground.getWidth() || frame.getHeight() != fieldBackground.getHeight())
        frame =
            juce::Image(juce::Image::ARGB, fieldBackground.getWidth(), fieldBackground.getHeight(), false);
    copyPixels(fieldBackground, frame);
    {
        // Particles stamped in physical pixels, mirrored by hand when the pattern is reversed.
        juce::Graphics f(frame);
        const auto& sprite = particleSprite(scale);
        const float half = sprite.getWidth() / 2.0f;
        for (const auto& particle : field.getParticles())
        {
            // This context has no transform, so the mirror is applied to the position by hand.
            // Positions are fractions of the control's size.
            const float x = reversed() ? 1.0f - particle.position.x : particle.position.x;
            f.setOpacity(juce::jlimit(0.0f, 1.0f, particle.opacity));
            // Offsets by half the sprite so it is centred on the particle.
            f.drawImageAt(sprite, juce::roundToInt(x * width * scale - half),
                          juce::roundToInt(particle.position.y * height * scale - half));
        }
    }
    {
        juce::Graphics f(frame);
        // A second context in logical units, mirrored like the background, so the well lines up
        // with the warped grid.
        f.addTransform(juce::AffineTransform::scale(scale));
        if (reversed())
            f.addTransform(juce::AffineTransform::scale(-1.0f, 1.0f).translated(width, 0.0f));
        paintWell(f, VorlField::wellPosition(v, width, height), v);
    }
    // The control is opaque (the window's background shows in its corners), so the editor
    // behind it is not painted again twenty times a second.
    g.fillAll(Palette::windowBg);
    {
        juce::Graphics::ScopedSaveState outside(g);
        juce::Path shape;
        shape.addRoundedRectangle(bounds, kCorner);
        g.reduceClipRegion(shape);
        // The frame is in physical pixels, so it is scaled back down to logical units.
        g.drawImageTransformed(frame, juce::AffineTransform::scale(1.0f / scale));
    }

    // Converts -1..1 to percent for the value text.
    paintTexts(g, v * 100.0f);
    g.setColour(Palette::vorlMint);
    g.drawRoundedRectangle(bounds.reduced(0.5f), kCorner, 1.0f);
}
} // namespace vorl
