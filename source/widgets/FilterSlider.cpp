/*
 * Converts each filter handle between parameter units (0..1000), hertz and pixels, and paints the
 * track, the band between the handles and their frequency labels. The mouse handlers change
 * hpValue or lpValue directly and report through notifyChange. onDragStart and onDragEnd bracket
 * each drag with the grabbed handle's parameter id.
 */
#include "FilterSlider.h"

#include "FrequencyScale.h"
#include "Palette.h"
#include "Typefaces.h"
#include "dsp/ValueCurves.h"

#include <cmath>

namespace vorl
{
namespace
{
constexpr float kMinHz = FrequencyScale::kMinHz;
constexpr float kMaxHz = 22000.0f;
constexpr float kHandleHitRadius = 8.0f;
} // namespace

float FilterSlider::hpValueToHz(float value)
{
    return juce::jlimit(kMinHz, kMaxHz, vorl::highPassSliderToHz(value));
}

float FilterSlider::lpValueToHz(float value)
{
    return juce::jlimit(kMinHz, kMaxHz, vorl::lowPassSliderToHz(value));
}

float FilterSlider::hzToHpValue(float hz)
{
    // Maps 20 Hz to 0 and 4 kHz to 1000 on a log scale: 200 Hz gives 1000 * ln 10 / ln 200 ≈
    // 434.6.
    return std::log(hz / 20.0f) * 1000.0f / std::log(200.0f);
}

float FilterSlider::hzToLpValue(float hz)
{
    // Maps 500 Hz to 0 and 22 kHz (500 * 44) to 1000: 6 kHz gives 1000 * ln 12 / ln 44 ≈ 656.6.
    return std::log(hz / 500.0f) * 1000.0f / std::log(44.0f);
}

float FilterSlider::frequencyToX(float hz) const
{
    return trackStart() + trackLength() * FrequencyScale::position(hz);
}

float FilterSlider::xToFrequency(float x) const
{
    // A position beyond either end of the track is clamped to that end before conversion.
    return FrequencyScale::frequencyAt(juce::jlimit(0.0f, 1.0f, (x - trackStart()) / trackLength()));
}

juce::String FilterSlider::frequencyText(float hz)
{
    return FrequencyScale::text(hz);
}

void FilterSlider::mouseMove(const juce::MouseEvent& e)
{
    const int cy = getHeight() / 2;
    // A handle is hovered only when the pointer is within 8 pixels of the track's centre line and
    // of that handle. Both flags can be set when the handles overlap.
    const bool nearTrack = std::abs(e.y - cy) < kHandleHitRadius;
    const bool newHoverHp = nearTrack && std::abs(static_cast<float>(e.x) - hpX()) < kHandleHitRadius;
    const bool newHoverLp = nearTrack && std::abs(static_cast<float>(e.x) - lpX()) < kHandleHitRadius;
    if (newHoverHp != hoverHp || newHoverLp != hoverLp)
    {
        hoverHp = newHoverHp;
        hoverLp = newHoverLp;
        repaint();
    }
}

void FilterSlider::mouseExit(const juce::MouseEvent&)
{
    hoverHp = false;
    hoverLp = false;
    repaint();
}

void FilterSlider::mouseDown(const juce::MouseEvent& e)
{
    dragging = true;
    fineDragActive = false;
    const auto x = static_cast<float>(e.x);
    // The nearer handle is grabbed; on a tie the low-pass one.
    draggingHp = std::abs(x - lpX()) > std::abs(x - hpX());
    if (onDragStart)
        onDragStart(draggingHp ? paramIdHp : paramIdLp);
}

void FilterSlider::mouseDrag(const juce::MouseEvent& e)
{
    if (!dragging)
        return;

    // The other handle's frequency, taken before this drag step, bounds the grabbed one, so the
    // high-pass stays at or below the low-pass.
    const float hpHz = hpValueToHz(hpValue);
    const float lpHz = lpValueToHz(lpValue);
    float& grabbed = draggingHp ? hpValue : lpValue;
    float newValue = grabbed;
    float threshold = 0.5f;

    // Ctrl or Alt switches to fine drag. The first fine event captures the start value and x, and
    // a drag across the full track width then moves the value by only 125 units.
    if (e.mods.isCtrlDown() || e.mods.isAltDown())
    {
        if (!fineDragActive)
        {
            fineDragActive = true;
            fineDragStartValue = grabbed;
            fineDragStartX = e.position.x;
        }
        // t is the new value as a fraction of 1000: a start of 400 and a drag of a quarter of the
        // track give 431.25, so t ≈ 0.431.
        const float t = juce::jlimit(0.0f, 1000.0f,
                                     (e.position.x - fineDragStartX) / trackLength() * 1000.0f * 0.125f +
                                         fineDragStartValue) /
                        1000.0f;
        // The handles may meet but never cross.
        if (draggingHp)
            newValue =
                hzToHpValue(juce::jlimit(kMinHz, juce::jmax(kMinHz, lpHz), 20.0f * std::pow(200.0f, t)));
        else
            newValue =
                hzToLpValue(juce::jlimit(juce::jmin(hpHz, kMaxHz), kMaxHz, 500.0f * std::pow(44.0f, t)));
        // Fine steps are smaller, so the change threshold drops from 0.5 to 0.05 units.
        threshold = 0.05f;
    }
    else
    {
        // Letting go of the modifier ends fine drag, so pressing it again restarts from the
        // handle's current value.
        fineDragActive = false;
        const float hz = xToFrequency(static_cast<float>(e.x));
        if (draggingHp)
            newValue = hzToHpValue(juce::jlimit(kMinHz, juce::jmax(kMinHz, lpHz), hz));
        else
            newValue = hzToLpValue(juce::jlimit(juce::jmin(hpHz, kMaxHz), kMaxHz, hz));
    }

    // Clamping against the other handle can reach beyond this handle's own range (a low-pass
    // above 4 kHz for the high-pass); the stored value stays within the parameter's range.
    newValue = juce::jlimit(0.0f, 1000.0f, newValue);
    // A change within the threshold is dropped and onChange stays silent, but the repaint below
    // still runs.
    if (std::abs(newValue - grabbed) > threshold)
    {
        grabbed = newValue;
        notifyChange();
    }
    repaint();
}

void FilterSlider::mouseUp(const juce::MouseEvent&)
{
    dragging = false;
    fineDragActive = false;
    if (onDragEnd)
        onDragEnd(draggingHp ? paramIdHp : paramIdLp);
}

void FilterSlider::mouseDoubleClick(const juce::MouseEvent& e)
{
    const auto x = static_cast<float>(e.x);
    // Resets the nearer handle to its default; on a tie the low-pass one, as in mouseDown.
    if (std::abs(x - hpX()) < std::abs(x - lpX()))
        hpValue = kDefaultHp;
    else
        lpValue = kDefaultLp;
    notifyChange();
    repaint();
}

void FilterSlider::notifyChange()
{
    if (onChange)
        onChange(hpValue, lpValue);
}

void FilterSlider::drawHandle(juce::Graphics& g, float x, float cy, bool active) const
{
    const auto body = juce::Rectangle<float>(10.0f, 10.0f).withCentre({x, cy});
    g.setColour(juce::Colours::black.withAlpha(0.45f));
    g.fillEllipse(body.translated(0.0f, 1.0f));
    g.setColour(active ? Palette::orangeEdge.brighter(0.2f) : Palette::orangeEdge);
    g.fillEllipse(body);
    g.setColour(juce::Colours::black.withAlpha(0.22f));
    g.drawEllipse(body, 1.5f);
}

void FilterSlider::paint(juce::Graphics& g)
{
    const float x0 = trackStart();
    const float length = trackLength();
    const float cy = static_cast<float>(getHeight()) / 2.0f;

    g.setColour(Palette::groove);
    g.fillRect(juce::Rectangle<float>(x0, cy - 1.0f, length, 2.0f));

    const float hx = hpX();
    const float lx = lpX();
    const float a = juce::jmax(hx, x0);
    const float b = juce::jmin(lx, x0 + length);
    if (b - a > 1.0f)
    {
        g.setColour(Palette::orangeEdge.withAlpha(0.75f));
        g.fillRect(juce::Rectangle<float>(a, cy - 1.0f, b - a, 2.0f));
    }

    // While dragging, only the grabbed handle is highlighted; otherwise hover decides.
    const bool hpActive = dragging ? draggingHp : hoverHp;
    const bool lpActive = dragging ? !draggingHp : hoverLp;
    drawHandle(g, hx, cy, hpActive);
    drawHandle(g, lx, cy, lpActive);

    g.setFont(Typefaces::consolas(10.0f));
    g.setColour(Palette::orangeEdge);
    const int w = getWidth();
    const int h = getHeight();
    // Each label gets the room outside its handle, less 6 pixels. It is skipped when no room is
    // left, and text that does not fit is cut short with an ellipsis.
    const int hpSpace = juce::jmax(0, static_cast<int>(hx) - 6);
    if (hpSpace > 0)
        g.drawText("HP " + frequencyText(hpValueToHz(hpValue)), 2, 0, hpSpace, h,
                   juce::Justification::centredLeft, true);
    const int lpSpace = juce::jmax(0, static_cast<int>(static_cast<float>(w) - lx - 6.0f));
    if (lpSpace > 0)
        g.drawText("LP " + frequencyText(lpValueToHz(lpValue)), w - lpSpace - 2, 0, lpSpace, h,
                   juce::Justification::centredRight, true);
}
} // namespace vorl
