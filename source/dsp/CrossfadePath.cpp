#include "TapVoiceBank.h"

#include "CrossfadeRunReads.h"
#include "VoiceRenderShared.h"

#include <algorithm>

namespace vorl
{
namespace
{
// The next m gains of a ramp in row. A ramp that has reached its target stays there, so the
// rest of the row holds it without stepping.
float rampRow(float gain, float target, float step, float* row, int m) noexcept
{
    int j = 0;
    for (; j < m && gain != target; ++j)
    {
        gain = rampTowards(gain, target, step);
        row[j] = gain;
    }
    std::fill(row + j, row + m, gain);
    return gain;
}

// Adds gains x (old + (new - old) x fade) x scale to out: a crossfading voice's samples.
void addCrossfadedReads(float* out, const float* gains, const float* oldReads, const float* newReads,
                        const float* fades, float scale, int m) noexcept
{
    for (int j = 0; j < m; ++j)
    {
        const float mixed = oldReads[j] + (newReads[j] - oldReads[j]) * fades[j];
        out[j] += gains[j] * mixed * scale;
    }
}
} // namespace

const float* TapVoiceBank::fadesAfter(float fade) const noexcept
{
    const float* end = fadeTable.data() + fadeTableLength;
    const float* at = std::lower_bound(fadeTable.data(), end, fade);
    return at != end && *at == fade ? at + 1 : nullptr;
}

void TapVoiceBank::renderCrossfading(TapVoice& storedVoice, int index, const VoiceBlockContext& ctx) noexcept
{
    // renderBySample for a crossfading voice without tape wear whose delay holds on both sides of
    // the crossfade. A per-sample pass keeps only the ramps and the crossfade's end (or restart),
    // and writes each sample's reads, fade and gain to short rows; the mix and the sums onto the
    // bus then run element-wise over the rows.
    // The bus is written only after the per-sample pass, so the context needs no copy here.
    TapVoice voice = storedVoice;
    const float step = rampStep;
    const auto parity = static_cast<size_t>(index) & 1u;
    const float scale[2] = {ctx.scaleL[parity], ctx.scaleR[parity]};
    glideUnheardOffset(voice, ctx.n, glideCoef);
    const float shift = ctx.pingPong ? 0.0f : voice.offsetNow * ctx.shiftPerOffset;

    constexpr int kChunk = CrossfadeRunReads::kChunk;
    CrossfadeRunReads reads;
    reads.start(ctx, voice, shift);
    float rowOld[2][kChunk], rowNew[2][kChunk], rowFade[kChunk], rowGain[kChunk];
    bool rowCrossfading[kChunk];
    // Add samples [from, from + count) of the chunk, at rowGain's gains, straight from its reads:
    // mixed at `fades` while the crossfade runs, the old reads alone once it is over.
    const auto addCrossfaded = [&](float* const(&out)[2], int from, int count, const float* fades)
    {
        for (int ch = 0; ch < 2; ++ch)
            addCrossfadedReads(out[ch] + from, rowGain + from, reads.oldValues(ch) + from,
                               reads.newValues(ch) + from, fades, scale[ch], count);
    };
    const auto addHeld = [&](float* const(&out)[2], int from, int count)
    {
        for (int ch = 0; ch < 2; ++ch)
            addScaledReads(out[ch] + from, rowGain + from, reads.oldValues(ch) + from, scale[ch], count);
    };

    // Where the fade table goes on after the voice's fade, once a chunk has found it: the next
    // chunk needs no search while the fade stays the entry before it.
    const float* tableFollowing = nullptr;
    const auto fadesFollowing = [&](float fade)
    { return tableFollowing != nullptr && tableFollowing[-1] == fade ? tableFollowing : fadesAfter(fade); };

    for (int chunkStart = 0; chunkStart < ctx.n; chunkStart += kChunk)
    {
        const int m = std::min(kChunk, ctx.n - chunkStart);
        reads.readChunk(m, voice.crossfading());
        float* const out[2] = {ctx.wetL + chunkStart, ctx.wetR + chunkStart};
        // Mostly the crossfade runs on through the chunk (or is over) and the gain, held or
        // ramping, cannot fall silent: then only the gain ramp and the fade move, and the reads
        // mix straight from the chunks.
        if (voice.targetGain > kSilentGain)
        {
            float gain = voice.gainNow;
            float fade = voice.fade;
            int k = 0;
            gain = rampRow(gain, voice.targetGain, step, rowGain, m);
            const float* fades = rowFade;
            if (!voice.crossfading())
                k = m;
            else if (const float* next = fadesFollowing(voice.fade))
            {
                // The table holds this crossfade's next fades, up to its end.
                k = std::min(m, static_cast<int>(fadeTable.data() + fadeTableLength - next));
                fades = next;
                fade = k > 0 ? next[k - 1] : fade;
                tableFollowing = k > 0 ? next + k : nullptr;
            }
            else
                for (; k < m && fade + step < 1.0f; ++k) // as stepCrossfade steps it
                {
                    fade += step;
                    rowFade[k] = fade;
                }
            if (k == m)
            {
                voice.gainNow = gain;
                if (voice.crossfading())
                {
                    voice.fade = fade;
                    addCrossfaded(out, 0, m, fades);
                }
                else
                    addHeld(out, 0, m);
                continue;
            }
            // The crossfade ends at sample k, and any next one does not end in this chunk: both
            // stretches mix straight from the chunks as above.
            if (voice.crossfading() && (!voice.changePending() || m - k <= fadeTableLength))
            {
                voice.gainNow = gain;
                addCrossfaded(out, 0, k, fades);
                voice.endCrossfade();
                reads.takeNewReads(voice, chunkStart, k, m);
                if (voice.crossfading()) // restarted: its fades are the table's from the start
                {
                    addCrossfaded(out, k, m - k, fadeTable.data());
                    voice.fade = fadeTable[static_cast<size_t>(m - k - 1)];
                }
                else
                    addHeld(out, k, m - k);
                continue;
            }
        }
        for (int k = 0; k < m; ++k)
        {
            stepGain(voice, step);
            if (voice.crossfading() && stepCrossfade(voice, step))
                reads.takeNewReads(voice, chunkStart, k, m);
            for (int ch = 0; ch < 2; ++ch)
            {
                rowOld[ch][k] = reads.oldValues(ch)[k];
                // Once the crossfade is over the new reads are stale: the old ones stand in for them.
                rowNew[ch][k] = voice.crossfading() ? reads.newValues(ch)[k] : reads.oldValues(ch)[k];
            }
            rowFade[k] = voice.fade;
            rowGain[k] = voice.gainNow;
            rowCrossfading[k] = voice.crossfading();
        }
        for (int k = 0; k < m; ++k)
        {
            float left = rowOld[0][k];
            float right = rowOld[1][k];
            if (rowCrossfading[k])
            {
                left = left + (rowNew[0][k] - left) * rowFade[k];
                right = right + (rowNew[1][k] - right) * rowFade[k];
            }
            out[0][k] += rowGain[k] * left * scale[0];
            out[1][k] += rowGain[k] * right * scale[1];
        }
    }
    storedVoice = voice;
}
} // namespace vorl
