#pragma once

#include "VisualizerCurves.h"

#include <juce_graphics/juce_graphics.h>

namespace vorl
{
// The handles of the tap display that a drag can hold.
enum class DisplayHandle
{
    none,
    decay,
    wear,
    falloff,
    predelay,
    steps,
};

// One drag of a tap display handle: where it began, and the value each mouse position gives the
// handle's parameter. Plain arithmetic over the plot; the display applies the values.
class HandleDrag
{
public:
    // Ctrl moves the predelay at this fraction of the normal speed.
    static constexpr float kFineFactor = 1.0f / 8.0f;

    // grabOffset: how far right of the falloff line the mouse took the decay or falloff handle.
    void begin(DisplayHandle handle, juce::Point<float> at, float startValue,
               float grabOffset = 0.0f) noexcept;
    void end() noexcept { dragged = DisplayHandle::none; }
    DisplayHandle handle() const noexcept { return dragged; }

    // The decay curve for the mouse at height y (up raises the curve).
    float decayCurveAt(float y, const PlotGeometry& plot) const noexcept;
    // The tape wear for the mouse at x (left adds wear).
    float wearAt(float x, const PlotGeometry& plot) const noexcept;
    // The decay steps for the mouse at height y: one step for every 4 pixels up.
    int stepsAt(float y) const noexcept;
    // The falloff that puts its line under the mouse at x (less the grab offset), 0 to 40 %.
    float falloffAt(float x, const PlotGeometry& plot, float totalMs, float predelayMs,
                    float lengthMs) const noexcept;
    // The predelay in milliseconds for the mouse at x; `fine` (Ctrl held) moves it at kFineFactor
    // from where the fine mode began, and leaving the fine mode goes on from where it left the
    // value (currentMs, the predelay as it is now).
    float predelayMsAt(float x, bool fine, float currentMs, float msPerPixel) noexcept;

private:
    DisplayHandle dragged = DisplayHandle::none;
    juce::Point<float> start;
    float startValue = 0.0f;
    float grabOffset = 0.0f;
    bool fineMode = false;
    float fineStartX = 0.0f, fineStartValue = 0.0f;
    float lastX = 0.0f;
};
} // namespace vorl
