#include "TapVoiceBank.h"

#include "CubicReader.h"
#include "CubicRunKernels.h"
#include "VoiceRenderShared.h"
#include "WornFilterRows.h"

#include <algorithm>

namespace vorl
{
// The voices whose delay, offset and gain all hold through the block, the most common kind: their
// read positions advance one frame per sample, so each channel's reads run straight off the ring.

void TapVoiceBank::beginSettledBlock(TapVoice& voice, int n) const noexcept
{
    voice.stopIfSilent();
    glideUnheardOffset(voice, n, glideCoef);
}

void TapVoiceBank::renderSettled(VoiceGroup& group, const VoiceBlockContext& ctx) noexcept
{
    // Nothing moves during the block: constant delay, offset and gain. Two voices at a time share
    // one pass over the bus, each adding as it would alone, in voice order.
    const long base = ctx.writeStart;
    for (int first = 0; first < group.count; first += 2)
    {
        const int pairSize = std::min(2, group.count - first);
        RingPosition at[2][2]; // [channel][voice]
        CatmullRomWeights weights[2][2];
        float gain[2], scale[2][2];
        bool pairable = pairSize == 2;
        for (int v = 0; v < pairSize; ++v)
        {
            const int index = group.index[first + v];
            TapVoice& voice = voices[static_cast<size_t>(index)];
            beginSettledBlock(voice, ctx.n);
            const auto parity = static_cast<size_t>(index) & 1u;
            const double positions[2] = {leftPosition(base, voice.delayNow),
                                         rightPosition(base, voice.delayNow, group.shift[first + v])};
            for (int ch = 0; ch < 2; ++ch)
            {
                at[ch][v] = RingPosition::of(positions[ch], ctx.length);
                weights[ch][v] = CatmullRomWeights::at(at[ch][v].t);
                pairable = pairable && at[ch][v].index + ctx.n <= ctx.length; // no run across the ring's end
            }
            gain[v] = voice.gainNow;
            scale[0][v] = ctx.scaleL[parity];
            scale[1][v] = ctx.scaleR[parity];
        }
        float* wet[2] = {ctx.wetL, ctx.wetR};
        for (int ch = 0; ch < 2; ++ch)
        {
            if (pairable)
            {
                const int index[2] = {at[ch][0].index, at[ch][1].index};
                accumulateSettledPairReads(ctx.ring[ch], index, ctx.n, weights[ch], gain, scale[ch], wet[ch]);
                continue;
            }
            for (int v = 0; v < pairSize; ++v)
                accumulateSettledReads(ctx.ring[ch], ctx.length, at[ch][v].index, ctx.n, weights[ch][v],
                                       gain[v], scale[ch][v], wet[ch]);
        }
    }
    group.count = 0;
}

void TapVoiceBank::renderSettledWorn(WideGroup& group, const VoiceBlockContext& ctx) noexcept
{
    // As renderSettled, with the wear lowpass after the read. The group's voices are read into
    // scratch rows by the vectorised reader, then filtered side by side: their one-pole filters
    // are independent chains that overlap, where one voice at a time waits on each sample's
    // result. Each sample still adds the voices to the bus in voice order.
    constexpr int kMax = WideGroup::kMaxVoices;
    static_assert(kWornSets * WornRows::kMax == kMax);
    WornRows rows[kWornSets];
    const int count = group.count;
    SeamlessRunReader readerL[kMax], readerR[kMax];
    for (int g = 0; g < count; ++g)
    {
        TapVoice& voice = voices[static_cast<size_t>(group.index[g])];
        beginSettledBlock(voice, ctx.n);
        loadWornRow(rows, g, voice, group.index[g], group.coef[g], ctx);
        const long base = ctx.writeStart;
        readerL[g].start(ctx.ring[0], ctx.length, leftPosition(base, voice.delayNow));
        readerR[g].start(ctx.ring[1], ctx.length, rightPosition(base, voice.delayNow, group.shift[g]));
    }
    for (int start = 0; start < ctx.n; start += WornRows::kChunk)
    {
        const int m = std::min(WornRows::kChunk, ctx.n - start);
        for (int g = 0; g < count; ++g)
        {
            readerL[g].read(wornSetOf(rows, g).readL[wornRowOf(g)], m);
            readerR[g].read(wornSetOf(rows, g).readR[wornRowOf(g)], m);
        }
        filterWornRows(rows, count, m, ctx.wetL + start, ctx.wetR + start);
    }
    for (int g = 0; g < count; ++g)
    {
        TapVoice& voice = voices[static_cast<size_t>(group.index[g])];
        storeWearStates(rows, g, voice);
    }
    group.count = 0;
}
} // namespace vorl
