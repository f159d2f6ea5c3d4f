/*
 * Pure helpers for the editor's refresh: converting time and rate slider values (0 .. 1000)
 * between free values and 13 note values at a tempo, choosing the heads-up display mode for an
 * active or hovered parameter, mapping the mix percentage to the title's colour and glow, and the
 * bypass blink counter. A bpm of 0 or less counts as 120 throughout.
 */
#include "RefreshRules.h"

#include "NoteValues.h"
#include "ValueCurves.h"
#include "processor/ParameterIds.h"

#include <cmath>

namespace vorl::RefreshRules
{
namespace
{
// The first index whose value is nearest to t on a log scale.
template <typename ValueAt> int nearestNoteIndex(float t, ValueAt valueAt)
{
    int best = 0;
    // Comparing logs measures ratios: 250 ms against notes of 200 and 300 ms gives 0.223 and
    // 0.182, so 300 wins; on a tie the earlier index stays, since only a strictly smaller distance
    // replaces it.
    float bestDistance = std::abs(t - std::log(valueAt(0)));
    for (int i = 1; i < vorl::kNumNoteValues; ++i)
    {
        const float distance = std::abs(t - std::log(valueAt(i)));
        if (distance < bestDistance)
        {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

float beatsPerSecond(float bpm) noexcept
{
    return (bpm > 0.0f ? bpm : 120.0f) / 60.0f;
}
} // namespace

int noteIndex(float sliderValue) noexcept
{
    // Slider 0 .. 1000 maps to index 12 .. 0 in twelfths: 500 gives 12 - 6 = 6, 1000 gives 0, and
    // values past either end are clamped.
    return juce::jlimit(0, 12, static_cast<int>(std::round(12.0f - sliderValue / 1000.0f * 12.0f)));
}

float noteMs(int index, float bpm) noexcept
{
    // One beat lasts 60000 / bpm ms (500 ms at 120 bpm), times the note's beat count from
    // kNoteBeats.
    return 60000.0f / (bpm > 0.0f ? bpm : 120.0f) *
           vorl::kNoteBeats[static_cast<size_t>(juce::jlimit(0, 12, index))];
}

float timeToNote(float sliderValue, float k, float bpm) noexcept
{
    // The slider's time is scaled by k before matching; the floor of 0.0001 keeps the log defined
    // for zero or negative times.
    const float ms = vorl::timeSliderToMs(sliderValue) * k;
    const int i = nearestNoteIndex(std::log(std::max(ms, 0.0001f)), [bpm](int j) { return noteMs(j, bpm); });
    // The index goes back to slider units the way noteIndex reads them: i = 6 gives (12 - 6) / 12
    // * 1000 = 500.
    return std::round(static_cast<float>(12 - i) / 12.0f * 1000.0f);
}

float timeToFree(float sliderValue, float k, float bpm) noexcept
{
    const int i = juce::jlimit(
        0, 12, static_cast<int>(std::round(12.0f - juce::jlimit(0.0f, 1.0f, sliderValue / 1000.0f) * 12.0f)));
    // The reverse: the note's length at this tempo, divided by k, is mapped back to the time
    // slider.
    return vorl::msToTimeSlider(noteMs(i, bpm) / k);
}

float rateToNote(float sliderValue, RateCurve toHz, float bpm) noexcept
{
    const float hz = toHz(sliderValue);
    // Rates match notes as frequencies, beats per second over the note's beats, so a longer note
    // is a lower rate.
    const int i =
        nearestNoteIndex(std::log(std::max(hz, 0.0001f)), [bpm](int j)
                         { return beatsPerSecond(bpm) / vorl::kNoteBeats[static_cast<size_t>(j)]; });
    // Unlike time, the rate slider rises with the index: i = 3 gives 250.
    return std::round(static_cast<float>(i) / 12.0f * 1000.0f);
}

float rateToFree(float sliderValue, RateCurve fromHz, float bpm) noexcept
{
    const int i = juce::jlimit(
        0, 12, static_cast<int>(std::round(juce::jlimit(0.0f, 1.0f, sliderValue / 1000.0f) * 12.0f)));
    return fromHz(beatsPerSecond(bpm) / vorl::kNoteBeats[static_cast<size_t>(i)]);
}

HudSelection hudSelection(const juce::String& active, const juce::String& hover)
{
    const auto is = [&active](std::initializer_list<const char*> ids)
    {
        for (const char* id : ids)
            if (active == id)
                return true;
        return false;
    };
    // An active parameter picks its mode first, in this fixed order; the predelay, mix and master
    // readouts also follow a hovered parameter while nothing is active, and anything else gives
    // the default selection.
    if (is({vorl::ParamId::decayCurve, vorl::ParamId::decaySteps, vorl::ParamId::decayMode}))
        return {HudMode::decayCurve, {}};
    if (is({vorl::ParamId::tapeWear}))
        return {HudMode::wear, {}};
    if (is({vorl::ParamId::highPass, vorl::ParamId::lowPass}))
        return {HudMode::filterRange, {}};
    // These modes carry the active id so the display knows which of its parameters is changing.
    if (is({vorl::ParamId::tapeIn, vorl::ParamId::tapeLpf, vorl::ParamId::tapeOut}))
        return {HudMode::tapeChain, active};
    if (is({vorl::ParamId::tapeMix}))
        return {HudMode::tapeMix, vorl::ParamId::tapeMix};
    if (is({vorl::ParamId::tapeHeadBump}))
        return {HudMode::headBump, vorl::ParamId::tapeHeadBump};
    if (is({vorl::ParamId::tapeFlutter, vorl::ParamId::tapeFlutterSpeed}))
        return {HudMode::flutter, active};
    if (is({vorl::ParamId::pitchRate, vorl::ParamId::pitchDepth, vorl::ParamId::pitch,
            vorl::ParamId::pitchRegen, vorl::ParamId::pitchMix}))
        return {HudMode::pitch, active};
    if (is({vorl::ParamId::widen}))
        return {HudMode::width, {}};
    if (is({vorl::ParamId::decayFalloff}))
        return {HudMode::falloffReadout, {}};
    const auto& focus = active.isNotEmpty() ? active : hover;
    if (focus == vorl::ParamId::predelay)
        return {HudMode::predelayReadout, {}};
    if (focus == vorl::ParamId::dryWet)
        return {HudMode::mixReadout, {}};
    if (focus == vorl::ParamId::master)
        return {HudMode::masterReadout, {}};
    return {};
}

juce::Colour titleColour(float mixPercent)
{
    const float m = mixPercent / 100.0f;
    // The colour blends linearly with the mix; alpha rises from 0.783 at 0% to 1 at 75% and above,
    // so 37.5% gives 0.783 + 0.5 * 0.217, about 0.892.
    return juce::Colour(0xffab8c44)
        .interpolatedWith(juce::Colour(0xffebe004), m)
        .withAlpha(std::min(1.0f, m / 0.75f) * 0.217f + 0.783f);
}

float titleGlow(float mixPercent) noexcept
{
    const float m = mixPercent / 100.0f;
    // No glow up to 40% mix, then linear up to 1 at 100%: 70% gives (0.7 - 0.4) / 0.6 = 0.5.
    return m <= 0.4f ? 0.0f : (m - 0.4f) / 0.6f;
}

// Entering bypass resets the counter, so the first flip comes on the eighth tick counting the
// entering one, and every eighth tick after that flips the phase and reports bright or dim;
// leaving reports once. The phase is not reset on entering, so a new bypass may begin its blink on
// either side.
BypassBlink::Change BypassBlink::tick(bool bypassed) noexcept
{
    Change change = Change::none;
    if (bypassed)
    {
        if (!shown)
        {
            change = Change::entered;
            counter = 0;
        }
        if (++counter > 7)
        {
            counter = 0;
            phase = !phase;
            change = phase ? Change::blinkBright : Change::blinkDim;
        }
    }
    else if (shown)
    {
        change = Change::left;
    }
    shown = bypassed;
    return change;
}
} // namespace vorl::RefreshRules
