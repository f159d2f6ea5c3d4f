#include "TapVoiceBank.h"

#include "CrossfadeRunReads.h"
#include "CubicReader.h"
#include "VoiceRenderShared.h"

#include <algorithm>

namespace vorl
{
namespace
{
// Adds one sample of a voice (gain applied) to the bus, through the voice's wear filter when on.
void addSample(TapVoice& voice, float sL, float sR, bool wear, float wearCoef, float scaleL, float scaleR,
               float& wetL, float& wetR) noexcept
{
    if (wear)
    {
        voice.wearStateL += (sL - voice.wearStateL) * wearCoef;
        sL = voice.wearStateL;
        voice.wearStateR += (sR - voice.wearStateR) * wearCoef;
        sR = voice.wearStateR;
    }
    wetL += sL * scaleL;
    wetR += sR * scaleR;
}
} // namespace

void TapVoiceBank::renderBySample(TapVoice& storedVoice, int index, const VoiceBlockContext& context,
                                  float wearCoef, bool useReaders) const noexcept
{
    // The reference path: every step of the voice, sample by sample, in the order that defines
    // its sound. Every other path must give its samples bit for bit (the TapVoiceBankPaths tests
    // hold them to it with setFastPathEnabled(false)); a change here changes them all.
    // Works on copies of the voice, the context and the ramp settings: a store to the wet bus
    // could otherwise alias any of them and force them back to memory on every sample.
    TapVoice voice = storedVoice;
    const VoiceBlockContext ctx = context;
    const float step = rampStep;
    const float glide = glideCoef;
    const auto parity = static_cast<size_t>(index) & 1u;
    const float scaleL = ctx.scaleL[parity];
    const float scaleR = ctx.scaleR[parity];
    const bool hasSwitch = index < layoutCount && ctx.switchIndex >= 0;
    const float shiftPerOffset = ctx.pingPong ? 0.0f : ctx.shiftPerOffset;

    float shift = voice.offsetNow * shiftPerOffset;
    // While the delay holds still, the loop takes its reads from runs, a chunk at a time.
    CrossfadeRunReads reads;
    int chunkStart = 0;
    int chunkEnd = 0;
    float readerDelay = voice.delayNow;
    const float readerShift = shift;
    if (useReaders)
        reads.start(ctx, voice, shift);

    for (int s = 0; s < ctx.n; ++s)
    {
        const long pos = static_cast<long>(ctx.writeStart) + s;

        if (useReaders && s == chunkEnd)
        {
            chunkStart = s;
            chunkEnd = std::min(ctx.n, s + CrossfadeRunReads::kChunk);
            reads.readChunk(chunkEnd - s, voice.crossfading());
        }

        if (hasSwitch && s == ctx.switchIndex)
        {
            voice.jumpTo(switchDelays[static_cast<size_t>(index)]);
            useReaders = false;
        }

        stepGain(voice, step);
        if (voice.crossfading())
        {
            if (stepCrossfade(voice, step) && useReaders)
            {
                reads.takeNewReads(voice, chunkStart, s - chunkStart, chunkEnd - chunkStart);
                readerDelay = voice.delayNow;
            }
        }
        // A glide step at its target leaves the value as it is: skipping it keeps the step's
        // chain of dependent operations out of the loop for the voices that only fade or wait.
        else if (!voice.waitingForSlot() && voice.delayNow != voice.targetDelay)
        {
            voice.delayNow = glideTowards(voice.delayNow, voice.targetDelay, glide);
        }

        if (voice.offsetNow != voice.targetOffset)
        {
            voice.offsetNow = glideTowards(voice.offsetNow, voice.targetOffset, glide);
            shift = voice.offsetNow * shiftPerOffset;
        }

        if (useReaders && (voice.delayNow != readerDelay || shift != readerShift))
            useReaders = false; // the delay started to move: read each sample from here on

        float left;
        float right;
        if (useReaders)
        {
            const int k = s - chunkStart;
            left = reads.oldValues(0)[k];
            right = reads.oldValues(1)[k];
            if (voice.crossfading())
            {
                const float left2 = reads.newValues(0)[k];
                const float right2 = reads.newValues(1)[k];
                left = left + (left2 - left) * voice.fade;
                right = right + (right2 - right) * voice.fade;
            }
        }
        else
        {
            left = readSeamlessCubic(ctx.ring[0], ctx.length, leftPosition(pos, voice.delayNow));
            right = readSeamlessCubic(ctx.ring[1], ctx.length, rightPosition(pos, voice.delayNow, shift));
            if (voice.crossfading())
            {
                const float left2 =
                    readSeamlessCubic(ctx.ring[0], ctx.length, leftPosition(pos, voice.newDelay));
                const float right2 =
                    readSeamlessCubic(ctx.ring[1], ctx.length, rightPosition(pos, voice.newDelay, shift));
                left = left + (left2 - left) * voice.fade;
                right = right + (right2 - right) * voice.fade;
            }
        }

        addSample(voice, voice.gainNow * left, voice.gainNow * right, ctx.wear, wearCoef, scaleL, scaleR,
                  ctx.wetL[s], ctx.wetR[s]);
    }
    storedVoice = voice;
}
} // namespace vorl
