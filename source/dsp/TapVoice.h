#pragma once

#include <cstdint>
#include <type_traits>

namespace vorl
{
// A voice whose gain and target gain are both at or below this is silent (TapVoice::stopIfSilent).
constexpr float kSilentVoiceGain = 0.00001f;

// Where a voice is in moving to a new delay by crossfading. A structural change of the layout asks
// every voice for a crossfade; at most TapVoiceBank::kMaxCrossfades run at once, so a voice may wait
// for a slot first, holding its delay. A change that arrives while its crossfade runs is kept, and
// starts the next crossfade from the position reached when this one ends.
enum class CrossfadePhase : std::uint8_t
{
    Steady,                      // no crossfade running or wanted
    WaitingForSlot,              // a crossfade is wanted; the delay holds until a slot frees up
    Crossfading,                 // fading from delayNow to newDelay
    CrossfadingWithChangePending // as Crossfading, and a further change waits for its end
};

constexpr bool crossfadeRuns(CrossfadePhase phase) noexcept
{
    return phase == CrossfadePhase::Crossfading || phase == CrossfadePhase::CrossfadingWithChangePending;
}

// One tap's reader of the delay line. Delays are in samples.
struct TapVoice
{
    float targetGain = 0.0f;  // tap gain, or 0 once the tap no longer exists
    float gainNow = 0.0f;     // ramped linearly towards targetGain
    float targetDelay = 0.0f; // delay the tap asks for
    float delayNow = 0.0f;    // delay being read (the old position during a crossfade)
    float newDelay = 0.0f;    // position faded towards during a crossfade
    float fade = 0.0f;        // crossfade position 0..1
    CrossfadePhase phase = CrossfadePhase::Steady;
    float targetOffset = 0.0f; // right-channel offset in units of 5 ms
    float offsetNow = 0.0f;
    float wearStateL = 0.0f; // one-pole lowpass states of the wear filter
    float wearStateR = 0.0f;
    // Whether the voice plays: it stops once silent, and starts afresh with its tap's next layout.
    // Independent of the phase: a voice that falls silent during its crossfade keeps the phase
    // until its tap comes back.
    bool active = false;

    // Whether the voice has anything to render: it plays, or its tap asks for a gain above silence.
    bool needsRendering() const noexcept { return active || targetGain > kSilentVoiceGain; }
    bool crossfading() const noexcept { return crossfadeRuns(phase); }
    bool waitingForSlot() const noexcept { return phase == CrossfadePhase::WaitingForSlot; }
    bool changePending() const noexcept { return phase == CrossfadePhase::CrossfadingWithChangePending; }

    // A structural change of the layout: a running crossfade keeps it for later, otherwise the
    // voice waits for a slot (once, however many changes arrive meanwhile).
    void requestCrossfade() noexcept
    {
        phase = crossfading() ? CrossfadePhase::CrossfadingWithChangePending : CrossfadePhase::WaitingForSlot;
    }

    // Starts a crossfade from the delay being read towards the one the tap asks for.
    void startCrossfade() noexcept
    {
        newDelay = targetDelay;
        fade = 0.0f;
        phase = CrossfadePhase::Crossfading;
    }

    // The end of a crossfade: the voice reads its new delay, and a change that arrived meanwhile
    // starts the next crossfade, which fades on from the position just reached.
    void endCrossfade() noexcept
    {
        fade = 1.0f;
        delayNow = newDelay;
        if (changePending())
            startCrossfade();
        else
            phase = CrossfadePhase::Steady;
    }

    // Reads `delay` at once, with nothing running or waiting (a new voice, or a hard reset).
    void jumpTo(float delay) noexcept
    {
        targetDelay = delayNow = newDelay = delay;
        fade = 0.0f;
        phase = CrossfadePhase::Steady;
        wearStateL = wearStateR = 0.0f;
    }

    // A voice whose gain and target are both silent stops, its wear filter emptied.
    void stopIfSilent() noexcept
    {
        if (gainNow <= kSilentVoiceGain && targetGain <= kSilentVoiceGain)
        {
            active = false;
            wearStateL = wearStateR = 0.0f;
        }
    }

    void clear() noexcept { *this = TapVoice{}; }
};

// The sample-by-sample paths work on a copy of the voice, which the stores to the bus cannot
// alias, and store it back.
static_assert(std::is_trivially_copyable_v<TapVoice>);
} // namespace vorl
