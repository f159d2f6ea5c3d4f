#pragma once

// What TapVoiceBank's render paths share (for their files alone): the block as they see it, the
// read positions, and the per-sample steps of a voice that every path takes in the same way.

#include "ChannelDelays.h"
#include "GlideRows.h"
#include "TapVoice.h"
#include "WornFilterRows.h"

#include <algorithm>
#include <cstddef>

namespace vorl
{
// The block being rendered, as every path reads it.
struct VoiceBlockContext
{
    const float* ring[2]; // the line's channels, with their seam copies
    int length;
    int n;
    int writeStart;
    int switchIndex;
    bool pingPong;
    float scaleL[2]; // per voice parity: ping-pong sends even taps left, odd taps right
    float scaleR[2];
    bool wear;
    float shiftPerOffset; // samples per unit of stereo offset
    float* wetL;
    float* wetR;
};

// Read positions of the two channels for a delay: the right one moves by the stereo shift but
// never reads ahead of the write position.
inline double leftPosition(long base, float delay) noexcept
{
    return static_cast<double>(base) - static_cast<double>(leftChannelDelay(delay));
}

inline double rightPosition(long base, float delay, float shift) noexcept
{
    return static_cast<double>(base) - static_cast<double>(rightChannelDelay(delay, shift));
}

// One sample of the linear gain ramp.
inline float rampTowards(float gain, float target, float step) noexcept
{
    if (target > gain)
        gain = std::min(gain + step, target);
    if (gain > target)
        gain = std::max(gain - step, target);
    return gain;
}

// One sample of a voice's gain ramp; a voice whose gain and target are both silent stops.
inline void stepGain(TapVoice& voice, float step) noexcept
{
    voice.gainNow = rampTowards(voice.gainNow, voice.targetGain, step);
    voice.stopIfSilent();
}

// One sample of a running crossfade. Returns true at the sample where it ends.
inline bool stepCrossfade(TapVoice& voice, float step) noexcept
{
    voice.fade += step;
    if (voice.fade < 1.0f)
        return false;
    voice.endCrossfade();
    return true;
}

// The offset's glide through a block in which the voice's reads do not follow it: under ping-pong
// the offset is not heard, but it keeps gliding for when ping-pong ends (otherwise it is at its
// target already, and nothing moves).
inline void glideUnheardOffset(TapVoice& voice, int n, float glideCoef) noexcept
{
    for (int s = 0; s < n && voice.offsetNow != voice.targetOffset; ++s)
        voice.offsetNow = glideTowards(voice.offsetNow, voice.targetOffset, glideCoef);
}

// Adds gains x reads x scale to out; a scale of 1 (no ping-pong) changes nothing and is left out.
inline void addScaledReads(float* out, const float* gains, const float* reads, float scale, int m) noexcept
{
    if (scale == 1.0f)
        for (int j = 0; j < m; ++j)
            out[j] += gains[j] * reads[j];
    else
        for (int j = 0; j < m; ++j)
            out[j] += gains[j] * reads[j] * scale;
}

// Voice g of a group in its sets of worn rows.
inline WornRows& wornSetOf(WornRows (&rows)[kWornSets], int g) noexcept
{
    return rows[g / WornRows::kMax];
}

inline int wornRowOf(int g) noexcept
{
    return g % WornRows::kMax;
}

// Group voice g's row of the worn rows: the voice's (the tap `index`'s) gain, wear filter and
// ping-pong scales.
inline void loadWornRow(WornRows (&rows)[kWornSets], int g, const TapVoice& voice, int index, float wearCoef,
                        const VoiceBlockContext& ctx) noexcept
{
    WornRows& set = wornSetOf(rows, g);
    const int r = wornRowOf(g);
    const auto parity = static_cast<std::size_t>(index) & 1u;
    set.scaleL[r] = ctx.scaleL[parity];
    set.scaleR[r] = ctx.scaleR[parity];
    set.stateL[r] = voice.wearStateL;
    set.stateR[r] = voice.wearStateR;
    set.gain[r] = voice.gainNow;
    set.coef[r] = wearCoef;
}

// Group voice g's wear filter back into the voice, after the block.
inline void storeWearStates(WornRows (&rows)[kWornSets], int g, TapVoice& voice) noexcept
{
    voice.wearStateL = wornSetOf(rows, g).stateL[wornRowOf(g)];
    voice.wearStateR = wornSetOf(rows, g).stateR[wornRowOf(g)];
}
} // namespace vorl
