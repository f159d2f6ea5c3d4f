/*
 * Turns mouse positions during a handle drag into parameter values. begin records the press point,
 * the value at press and the grab offset. Each ...At method then maps the current position
 * relative to that record and clamps the result to the parameter's range. Only predelayMsAt
 * changes state, re-anchoring whenever fine mode starts or stops.
 */
#include "HandleDrag.h"

#include <algorithm>

namespace vorl
{
void HandleDrag::begin(DisplayHandle handle, juce::Point<float> at, float value, float offset) noexcept
{
    dragged = handle;
    start = at;
    startValue = value;
    grabOffset = offset;
    fineMode = false;
    lastX = at.x;
}

float HandleDrag::decayCurveAt(float y, const PlotGeometry& plot) const noexcept
{
    // The full plot height (floored at 40 px) corresponds to 400 units. For example, with
    // plotBottom 200, moving 50 px up adds 100.
    return std::clamp(startValue - (y - start.y) * 400.0f / std::max(plot.plotBottom, 40.0f), -100.0f,
                      300.0f);
}

float HandleDrag::wearAt(float x, const PlotGeometry& plot) const noexcept
{
    // The whole 0..100 wear range spans 90% of the plot width, floored at 40 px.
    return std::clamp(startValue + (start.x - x) * 100.0f / std::max(0.9f * plot.plotWidth, 40.0f), 0.0f,
                      100.0f);
}

int HandleDrag::stepsAt(float y) const noexcept
{
    // Integer division truncates toward zero, so 7 px up adds one step and 3 px down adds none.
    const int pixelsUp = static_cast<int>(start.y - y);
    return std::clamp(static_cast<int>(startValue) + pixelsUp / 4, 1, 16);
}

float HandleDrag::falloffAt(float x, const PlotGeometry& plot, float totalMs, float predelayMs,
                            float lengthMs) const noexcept
{
    const float along = std::clamp((x - grabOffset - PlotGeometry::kLeft) / plot.plotWidth, 0.0f, 1.0f);
    // The value is the mouse's position inside Length after the predelay, and the falloff is the
    // part of Length left after that point. For example, with total 1000, predelay 200, length 800
    // and along 0.8, position is 0.75 and falloff is 25.
    const float position = std::clamp((along * totalMs - predelayMs) / std::max(lengthMs, 1.0f), 0.0f, 1.0f);
    return std::clamp((1.0f - position) * 100.0f, 0.0f, 40.0f);
}

float HandleDrag::predelayMsAt(float x, bool fine, float currentMs, float msPerPixel) noexcept
{
    float value;
    if (fine)
    {
        // Entering fine mode re-anchors at this x and the current value, so the value does not
        // jump.
        if (!fineMode)
        {
            fineMode = true;
            fineStartX = x;
            fineStartValue = currentMs;
        }
        value = fineStartValue + (x - fineStartX) * msPerPixel * kFineFactor;
    }
    else
    {
        if (fineMode)
        {
            // Leaving fine mode re-anchors the normal drag at the last x and the current value,
            // for the same reason.
            fineMode = false;
            startValue = currentMs;
            start.x = lastX;
        }
        value = startValue + (x - start.x) * msPerPixel;
    }
    lastX = x;
    return value;
}
} // namespace vorl
