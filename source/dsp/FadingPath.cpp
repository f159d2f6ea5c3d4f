#include "TapVoiceBank.h"

#include "CubicReader.h"
#include "VoiceRenderShared.h"

#include <algorithm>

namespace vorl
{
void TapVoiceBank::renderFading(VoiceGroup& group, const VoiceBlockContext& ctx) noexcept
{
    // Voices whose delay holds while their gain ramps (a tap fading in or out, or changing level,
    // maybe waiting for a crossfade slot). The group's ramps run side by side, independent chains
    // that overlap; then each voice's reads, scaled by its ramp, are added voice after voice, in
    // the order renderBySample adds them.
    constexpr int kChunk = 256;
    constexpr int kMax = VoiceGroup::kMaxVoices;
    float gains[kMax][kChunk];
    float readL[kChunk], readR[kChunk];
    float gain[kMax], target[kMax];
    SeamlessRunReader readerL[kMax], readerR[kMax];
    const int count = group.count;
    const float step = rampStep;
    for (int g = 0; g < count; ++g)
    {
        TapVoice& voice = voices[static_cast<size_t>(group.index[g])];
        beginSettledBlock(voice, ctx.n);
        gain[g] = voice.gainNow;
        target[g] = voice.targetGain;
        const long base = ctx.writeStart;
        readerL[g].start(ctx.ring[0], ctx.length, leftPosition(base, voice.delayNow));
        readerR[g].start(ctx.ring[1], ctx.length, rightPosition(base, voice.delayNow, group.shift[g]));
    }
    for (int start = 0; start < ctx.n; start += kChunk)
    {
        const int m = std::min(kChunk, ctx.n - start);
        // The ramps step side by side while any of them moves; most gain changes end within a
        // few samples, and the rest of the rows then hold the targets.
        constexpr int kStretch = 16;
        int j = 0;
        for (; j < m && !std::equal(gain, gain + count, target); j += kStretch)
            for (int k = j; k < std::min(m, j + kStretch); ++k)
                for (int g = 0; g < count; ++g)
                {
                    gain[g] = rampTowards(gain[g], target[g], step);
                    gains[g][k] = gain[g];
                }
        for (int g = 0; g < count && j < m; ++g)
            std::fill(gains[g] + j, gains[g] + m, gain[g]);
        for (int g = 0; g < count; ++g)
        {
            const auto parity = static_cast<size_t>(group.index[g]) & 1u;
            readerL[g].read(readL, m);
            readerR[g].read(readR, m);
            addScaledReads(ctx.wetL + start, gains[g], readL, ctx.scaleL[parity], m);
            addScaledReads(ctx.wetR + start, gains[g], readR, ctx.scaleR[parity], m);
        }
    }
    for (int g = 0; g < count; ++g)
    {
        TapVoice& voice = voices[static_cast<size_t>(group.index[g])];
        voice.gainNow = gain[g];
        voice.stopIfSilent();
    }
    group.count = 0;
}
} // namespace vorl
