#pragma once

#include "HudMode.h"

#include <juce_graphics/juce_graphics.h>

namespace vorl
{
// The rules the editor's refresh applies on each tick, as plain functions of parameter values,
// so that each can be checked without a window.
namespace RefreshRules
{
// Tempo-synced time values: note index 0 (4 bars' worth of beats) at slider 1000, 12 (1/128) at 0.
int noteIndex(float sliderValue) noexcept;
float noteMs(int index, float bpm) noexcept;

// Conversions when a sync switch flips. Times carry the In/Out factor k (1 or 4).
float timeToNote(float sliderValue, float k, float bpm) noexcept;
float timeToFree(float sliderValue, float k, float bpm) noexcept;

// Rates: `toHz` and `fromHz` are the rate curve of the slider.
using RateCurve = float (*)(float) noexcept;
float rateToNote(float sliderValue, RateCurve toHz, float bpm) noexcept;
float rateToFree(float sliderValue, RateCurve fromHz, float bpm) noexcept;

// Which heads-up overlay the focus shows, and which control it names.
struct HudSelection
{
    HudMode mode = HudMode::none;
    juce::String paramId;
};
HudSelection hudSelection(const juce::String& activeParamId, const juce::String& hoverParamId);

// The title's colour and glow for a dry/wet mix in percent.
juce::Colour titleColour(float mixPercent);
float titleGlow(float mixPercent) noexcept;

// The mix label's bypass blink: "BYP" while bypassed, changing colour every 8 ticks.
class BypassBlink
{
public:
    enum class Change
    {
        none,
        entered,     // show "BYP" and dim the fader
        blinkBright, // label in full yellow
        blinkDim,    // label in faint yellow
        left,        // back to "MIX" and a full-strength fader
    };

    Change tick(bool bypassed) noexcept;
    bool isShown() const noexcept { return shown; }

private:
    bool shown = false;
    bool phase = false;
    int counter = 0;
};
} // namespace RefreshRules
} // namespace vorl
