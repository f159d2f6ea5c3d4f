#include "TapVoiceBank.h"

#include "ChannelDelays.h"
#include "GlideRows.h"
#include "GlidingReads.h"
#include "VoiceRenderShared.h"
#include "WornFilterRows.h"

#include <algorithm>

namespace vorl
{
namespace
{
// Adds gain x reads x scale to out, as a voice with a constant gain adds them sample by sample.
void addGainedReads(float* out, float gain, const float* reads, float scale, int m) noexcept
{
    if (scale == 1.0f) // no ping-pong: the multiply by 1 changes nothing
        for (int j = 0; j < m; ++j)
            out[j] += gain * reads[j];
    else
        for (int j = 0; j < m; ++j)
            out[j] += gain * reads[j] * scale;
}
} // namespace

void TapVoiceBank::renderGliding(WideGroup& group, const VoiceBlockContext& ctx) noexcept
{
    // Voices whose gain holds and that neither crossfade nor wait for a crossfade: only their
    // delays and offsets glide. Each glide step waits on the one before, so the group's glides
    // run side by side, sample by sample, and leave each channel's delay per sample in a row;
    // the reads at those delays then run a vector of samples at a time, and the bus takes the
    // voices one after another (through their wear filters when tape wear is on), in the order
    // a voice at a time would add them.
    constexpr int kMax = WideGroup::kMaxVoices;
    constexpr int kChunk = GlideRows::kChunk;
    static_assert(GlideRows::kMaxVoices == kMax && kWornSets * WornRows::kMax == kMax);
    const int count = group.count;
    const float glide = glideCoef;
    const float shiftPerOffset = ctx.pingPong ? 0.0f : ctx.shiftPerOffset;
    float delayNow[kMax], targetDelay[kMax], offsetNow[kMax], targetOffset[kMax], shift[kMax];
    GlideRows glides;
    WornRows rows[kWornSets];
    for (int g = 0; g < count; ++g)
    {
        const TapVoice& voice = voices[static_cast<size_t>(group.index[g])];
        delayNow[g] = voice.delayNow;
        targetDelay[g] = voice.targetDelay;
        offsetNow[g] = voice.offsetNow;
        targetOffset[g] = voice.targetOffset;
        shift[g] = voice.offsetNow * shiftPerOffset;
        loadWornRow(rows, g, voice, group.index[g], group.coef[g], ctx);
    }
    for (int start = 0; start < ctx.n; start += kChunk)
    {
        const int m = std::min(kChunk, ctx.n - start);
        bool offsetsHeld = true;
        for (int g = 0; g < count; ++g)
            offsetsHeld = offsetsHeld && offsetNow[g] == targetOffset[g];
        if (offsetsHeld) // the usual case: only the delays move
            glides.glide(delayNow, targetDelay, shift, count, glide, m);
        else
            for (int j = 0; j < m; ++j)
                for (int g = 0; g < count; ++g)
                {
                    delayNow[g] = glideTowards(delayNow[g], targetDelay[g], glide);
                    if (offsetNow[g] != targetOffset[g])
                    {
                        offsetNow[g] = glideTowards(offsetNow[g], targetOffset[g], glide);
                        shift[g] = offsetNow[g] * shiftPerOffset;
                    }
                    glides.left[g][j] = leftChannelDelay(delayNow[g]);
                    glides.right[g][j] = rightChannelDelay(delayNow[g], shift[g]);
                }
        const long first = static_cast<long>(ctx.writeStart) + start;
        for (int g = 0; g < count; ++g)
        {
            // Without a stereo shift both channels read at the same delays.
            if (offsetsHeld && shift[g] == 0.0f)
            {
                readGlidingRunsStereo(ctx.ring[0], ctx.ring[1], ctx.length, first, glides.left[g], m,
                                      wornSetOf(rows, g).readL[wornRowOf(g)],
                                      wornSetOf(rows, g).readR[wornRowOf(g)]);
                continue;
            }
            readGlidingRuns(ctx.ring[0], ctx.length, first, glides.left[g], m,
                            wornSetOf(rows, g).readL[wornRowOf(g)]);
            readGlidingRuns(ctx.ring[1], ctx.length, first, glides.right[g], m,
                            wornSetOf(rows, g).readR[wornRowOf(g)]);
        }
        float* outL = ctx.wetL + start;
        float* outR = ctx.wetR + start;
        if (ctx.wear)
            filterWornRows(rows, count, m, outL, outR);
        else
            for (int g = 0; g < count; ++g)
            {
                const WornRows& set = wornSetOf(rows, g);
                const int r = wornRowOf(g);
                addGainedReads(outL, set.gain[r], set.readL[r], set.scaleL[r], m);
                addGainedReads(outR, set.gain[r], set.readR[r], set.scaleR[r], m);
            }
    }
    for (int g = 0; g < count; ++g)
    {
        TapVoice& voice = voices[static_cast<size_t>(group.index[g])];
        voice.delayNow = delayNow[g];
        voice.offsetNow = offsetNow[g];
        storeWearStates(rows, g, voice);
    }
    group.count = 0;
}
} // namespace vorl
