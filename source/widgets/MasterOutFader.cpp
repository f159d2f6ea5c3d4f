/*
 * Draws the master fader over a decaying peak meter. The constructor binds the slider to the
 * master parameter and starts a 20 Hz tick. Each tick, updateMeter keeps the larger of the decayed
 * reading and the new absolute level. paint turns that reading, through meterProportion, into
 * bright bars over dim zone backgrounds. Mouse events on the slider are forwarded here and
 * reported to the drag and hover callbacks with the parameter id.
 */
#include "MasterOutFader.h"

#include "Palette.h"
#include "TitledAttachment.h"
#include "processor/ParameterIds.h"

#include <cmath>

namespace vorl
{
namespace
{
const juce::String kMasterId{vorl::ParamId::master};
constexpr float kGreenTop = 48.0f / 66.0f; // -12 dB
constexpr float kAmberTop = 57.0f / 66.0f; // -3 dB
const juce::Colour kRed{0xffff5050};
} // namespace

MasterOutFader::MasterOutFader(juce::AudioProcessorValueTreeState& tree, std::function<float()> levelGetter)
    : FrameSyncedTimer(this), levelSource(std::move(levelGetter))
{
    slider.setColour(juce::Slider::thumbColourId, Palette::white);
    slider.setColour(juce::Slider::trackColourId, Palette::white.withAlpha(0.25f));
    slider.setColour(juce::Slider::backgroundColourId, juce::Colour(0));
    addAndMakeVisible(slider);
    // The slider takes the mouse itself, so this component listens to it to hear the drags and
    // hovers it reports.
    slider.addMouseListener(this, false);
    attachment = attachSlider(tree, kMasterId, slider);
    parameter = tree.getParameter(kMasterId);
    startTimerHz(kTimerHz);
}

MasterOutFader::~MasterOutFader()
{
    // Stops the ticks and undoes the listener added in the constructor before the slider member
    // goes away.
    stopTimer();
    slider.removeMouseListener(this);
}

void MasterOutFader::resized()
{
    slider.setBounds(getLocalBounds());
}

void MasterOutFader::report(const std::function<void(const juce::String&)>& callback)
{
    if (callback)
        callback(kMasterId);
}

void MasterOutFader::mouseDown(const juce::MouseEvent&)
{
    report(onDragStart);
}
void MasterOutFader::mouseUp(const juce::MouseEvent&)
{
    report(onDragEnd);
}
void MasterOutFader::mouseEnter(const juce::MouseEvent&)
{
    report(onHoverStart);
}
void MasterOutFader::mouseExit(const juce::MouseEvent&)
{
    report(onHoverEnd);
}

void MasterOutFader::updateMeter()
{
    if (!levelSource)
        return;
    // A torn or broken level from the audio thread must not stick in the meter.
    float level = levelSource();
    if (!std::isfinite(level))
        level = 0.0f;
    // Peak hold with decay: each tick keeps 85% of the last reading unless the new peak is higher.
    // From 1.0 into silence it reads 0.85, then 0.7225, and so on, until it falls below kSilence
    // and snaps to 0.
    float m = std::max(meterLevel * kFallPerTick, std::abs(level));
    if (m < kSilence)
        m = 0.0f;
    // Repaints only on a change, so a silent meter costs nothing per tick.
    if (m != meterLevel)
    {
        meterLevel = m;
        repaint();
    }
}

float MasterOutFader::meterProportion(float level) noexcept
{
    // Level 1.0 is 0 dB, which gives (0+60)/66 ≈ 0.91; 0.5 is about -6 dB, giving ≈ 0.82. Zero or
    // less counts as -100 dB and clamps to 0.
    const float db = level > 0.0f ? std::max(20.0f * std::log10(level), -100.0f) : -100.0f;
    return juce::jlimit(0.0f, 1.0f, (db + 60.0f) / 66.0f);
}

void MasterOutFader::paint(juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    const float x = bounds.getX(), y = bounds.getY(), w = bounds.getWidth(), h = bounds.getHeight();
    g.setGradientFill(juce::ColourGradient(Palette::insetBg, 0.0f, 0.0f, Palette::meterBg, 0.0f, h, false));
    g.fillRoundedRectangle(bounds, 3.0f);

    // The meter spans the thumb's travel.
    const float r = (float)getLookAndFeel().getSliderThumbRadius(slider);
    const float ty = y + r;
    const float th = std::max(h - 2.0f * r, 0.0f);
    const float bw = std::max(0.5f * w, 4.0f);
    const float bx = x + w / 2.0f - bw / 2.0f;
    auto segment = [&](float from, float to, juce::Colour colour)
    {
        const float a = juce::jlimit(0.0f, 1.0f, from), b = juce::jlimit(0.0f, 1.0f, to);
        // Skips empty or reversed spans, so a zone's bright bar vanishes while the level is below
        // that zone.
        if (!(a < b))
            return;
        g.setColour(colour);
        g.fillRect(bx, ty + th - th * b, bw, th * (b - a));
    };

    segment(0.0f, kGreenTop, Palette::meterGreen.withAlpha(0.18f));
    segment(kGreenTop, kAmberTop, Palette::amber.withAlpha(0.18f));
    segment(kAmberTop, 1.0f, kRed.withAlpha(0.18f));
    const float p = meterProportion(meterLevel);
    segment(0.0f, std::min(kGreenTop, p), Palette::meterGreen.withAlpha(0.95f));
    segment(kGreenTop, std::min(kAmberTop, p), Palette::amber.withAlpha(0.95f));
    segment(kAmberTop, p, kRed.withAlpha(0.95f));

    if (parameter == nullptr)
        return;
    // Ticks use the parameter's own normalisation, so they mark where the thumb sits at +6, -60
    // and 0 dB, not points on the meter's dB scale.
    auto tickY = [&](float db) { return ty + th - th * parameter->convertTo0to1(db); };
    g.setColour(Palette::text.withAlpha(0.45f));
    for (const float db : {6.0f, -60.0f})
        g.fillRect(x - 1.0f, tickY(db) - 0.5f, 4.0f, 1.0f);
    g.setColour(Palette::text.withAlpha(0.85f));
    g.fillRect(x - 1.0f, tickY(0.0f) - 0.5f, 6.0f, 1.5f);
}
} // namespace vorl
