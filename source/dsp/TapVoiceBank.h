#pragma once

#include "DelayLine.h"
#include "TapRecord.h"
#include "TapVoice.h"

#include <array>
#include <cstddef>

namespace vorl
{
struct VoiceBlockContext;

struct PingPongSettings
{
    bool active = false;
    float amount = 0.0f; // 0..1: how much of each tap leaves the opposite side
};

struct WearSettings
{
    bool active = false;
    float amountPercent = 0.0f; // tape wear: later taps get darker
};

// The 300 tap voices: voice i plays tap i of the current layout. Fixed memory; nothing here
// allocates.
class TapVoiceBank
{
public:
    static constexpr int kMaxCrossfades = 16;
    static constexpr float kSilentGain = kSilentVoiceGain;

    void prepare(double sampleRate) noexcept;
    void reset() noexcept;

    // Per-block update from a new layout: new taps start at their delay and fade in, removed
    // taps fade out; with structuralChange existing voices ask for a crossfade; during a
    // pending hard reset active voices keep their delay until the switch sample.
    void applyLayout(const TapLayoutResult& layout, double sampleRate, bool structuralChange,
                     bool hardResetPending) noexcept;

    // Starts waiting crossfades in round-robin order, at most kMaxCrossfades at once.
    void scheduleCrossfades() noexcept;

    // Adds the voices' output for n samples to the wet bus. writeStart is the line's write index
    // before this block was written; at switchIndex (or never, when negative) every voice jumps
    // to its tap's delay.
    void render(const DelayLine& line, int n, int writeStart, int switchIndex, PingPongSettings pingPong,
                WearSettings wear, float* wetL, float* wetR) noexcept;

    // With the fast paths off every voice takes the reference path, renderBySample, whose samples
    // every fast path must give bit for bit: for testing them and measuring what they save.
    void setFastPathEnabled(bool enabled) noexcept { fastPathEnabled = enabled; }

    const TapVoice& getVoice(int index) const noexcept { return voices[static_cast<std::size_t>(index)]; }
    int getNextCrossfadeSlot() const noexcept { return nextCrossfadeSlot; }

private:
    // Consecutive voices on one of the grouped paths (settled, settled with tape wear, fading
    // with the delay held, or gliding with the gain held), rendered together.
    template <int Capacity> struct VoiceGroupOf
    {
        static constexpr int kMaxVoices = Capacity;
        int count = 0;
        int index[kMaxVoices];
        float shift[kMaxVoices];
        float coef[kMaxVoices];

        void add(int voice, float voiceShift, float wearCoef) noexcept
        {
            index[count] = voice;
            shift[count] = voiceShift;
            coef[count] = wearCoef;
            ++count;
        }

        bool full() const noexcept { return count == kMaxVoices; }
    };
    using VoiceGroup = VoiceGroupOf<8>;
    // The gliding and the worn voices run chains of dependent steps (glides, wear filters), short
    // and waiting on each other: twice as many voices side by side keep more of them in flight
    // (GlideRows::kMaxVoices, kWornSets x WornRows::kMax).
    using WideGroup = VoiceGroupOf<16>;

    // The render paths (VoicePath.h chooses a voice's). Each renders its voices for the block
    // and adds them to the bus in voice order; a grouped path renders its group's voices and
    // empties it.

    // SettledPaths.cpp: delay, offset and gain held, without and with tape wear.
    void renderSettled(VoiceGroup& group, const VoiceBlockContext& ctx) noexcept;
    void renderSettledWorn(WideGroup& group, const VoiceBlockContext& ctx) noexcept;
    // The start of a held voice's block: it stops if silent; an unheard offset glides on.
    void beginSettledBlock(TapVoice& voice, int n) const noexcept;
    // FadingPath.cpp: delay held, gain ramping.
    void renderFading(VoiceGroup& group, const VoiceBlockContext& ctx) noexcept;
    // GlidingPath.cpp: delays (and offsets) gliding, gains held.
    void renderGliding(WideGroup& group, const VoiceBlockContext& ctx) noexcept;
    // CrossfadePath.cpp: one crossfading voice whose delay holds on both sides of the crossfade.
    void renderCrossfading(TapVoice& voice, int index, const VoiceBlockContext& ctx) noexcept;
    // The fades that follow `fade` in the table (ending where the crossfade ends), or nullptr
    // when the table does not hold it.
    const float* fadesAfter(float fade) const noexcept;
    // SamplePath.cpp: the reference path. One voice sample by sample, whatever its state: ramps,
    // glides, crossfades, wear and the hard reset's jump. With useReaders (its delay held as the
    // block starts) the reads come from runs until the delay moves.
    void renderBySample(TapVoice& voice, int index, const VoiceBlockContext& ctx, float wearCoef,
                        bool useReaders) const noexcept;

    float wearCoefficient(int index, float amountPercent) const noexcept;
    // Fills wearCoefficients for this amount, unless they already hold it for the same pattern
    // length and rate: two library calls per voice and block otherwise.
    void updateWearCoefficients(float amountPercent) noexcept;

    std::array<TapVoice, kMaxTaps> voices{};
    std::array<float, kMaxTaps> switchDelays{}; // delay each tap jumps to at a hard reset
    int layoutCount = 0;
    std::array<float, kMaxTaps> wearCoefficients{};
    struct WearKey
    {
        float amountPercent = 0.0f, sampleRate = 0.0f;
        int layoutCount = -1; // none computed yet
    } wearKey;
    int nextCrossfadeSlot = 0;
    float sampleRate = 44100.0f;
    float glideCoef = 0.0f;
    float rampStep = 0.0f;
    // Every crossfade starts at 0 and adds rampStep each sample, so its fades are the entries of
    // one table: entry k is the fade after k steps, up to the last one below 1. Empty when the
    // ramp has more steps than fit (absurd sample rates); the crossfades then step themselves.
    static constexpr int kFadeTableSize = 4096;
    std::array<float, kFadeTableSize> fadeTable{};
    int fadeTableLength = 0;
    bool fastPathEnabled = true;
};
} // namespace vorl
