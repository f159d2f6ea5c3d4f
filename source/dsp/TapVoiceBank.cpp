/*
 * Turns a sample rate into ramp, glide and crossfade constants, copies each block's tap layout
 * into the 300 voices, starts waiting crossfades in round-robin order, and adds the voices to the
 * wet bus. applyLayout and scheduleCrossfades only change voice state; render reads that state,
 * picks each voice's path and advances the voices through the block. Consecutive voices on the
 * same grouped path are collected and rendered together, and each group is flushed as soon as a
 * voice of another kind follows. Wear coefficients are cached and recomputed only when their
 * inputs change.
 */
#include "TapVoiceBank.h"

#include "TapWear.h"
#include "VoicePath.h"
#include "VoiceRenderShared.h"

#include <algorithm>
#include <cmath>

namespace vorl
{
namespace
{
constexpr float kOffsetUnitMs = 5.0f;
} // namespace

void TapVoiceBank::prepare(double newSampleRate) noexcept
{
    sampleRate = static_cast<float>(newSampleRate);
    // A one-pole step with a 20 ms time constant. At 48000 Hz this is 1 - exp(-1/960), about
    // 0.00104.
    glideCoef = 1.0f - std::exp(-1.0f / (sampleRate * 0.02f));
    // A linear ramp over 10 ms. At 48000 Hz the step is 1/480, so a ramp from 0 to 1 takes about
    // 480 samples.
    rampStep = 1.0f / (sampleRate * 0.01f);

    // The entries are summed in float exactly as stepCrossfade adds rampStep, so they match its
    // fades bit for bit. The length is set only once a sum reaches 1 within 4096 entries;
    // otherwise it stays 0 and the table counts as empty.
    fadeTableLength = 0;
    float fade = 0.0f;
    for (int k = 0; k < kFadeTableSize && fade < 1.0f; ++k) // stepCrossfade's sums
    {
        fadeTable[static_cast<size_t>(k)] = fade;
        fade += rampStep;
        if (fade >= 1.0f)
            fadeTableLength = k + 1;
    }
}

void TapVoiceBank::reset() noexcept
{
    for (auto& voice : voices)
        voice.clear();
    switchDelays.fill(0.0f);
    layoutCount = 0;
    nextCrossfadeSlot = 0;
}

void TapVoiceBank::applyLayout(const TapLayoutResult& layout, double layoutSampleRate, bool structuralChange,
                               bool hardResetPending) noexcept
{
    const auto sr = static_cast<float>(layoutSampleRate);
    // Voices at or past the clamped count get a target gain of 0, so they ramp out instead of
    // stopping at once.
    const int count = std::clamp(static_cast<int>(layout.count), 0, kMaxTaps);
    for (int i = 0; i < kMaxTaps; ++i)
    {
        TapVoice& voice = voices[static_cast<size_t>(i)];
        if (i >= count)
        {
            voice.targetGain = 0.0f;
            continue;
        }
        const TapRecord& tap = layout.taps[static_cast<size_t>(i)];
        voice.targetGain = tap.gain;
        voice.targetOffset = tap.stereoOffset;
        // The delay in samples at the layout's own rate, for example 250 ms at 48000 Hz gives
        // 12000.
        const float delay = sr * tap.timeMs / 1000.0f;
        // This is stored even while a hard reset is pending, so the jump at the switch sample has
        // it.
        switchDelays[static_cast<size_t>(i)] = delay;

        // A voice that is not playing starts at its delay with a gain of 0, so its gain ramps in;
        // its offset is set directly with no glide.
        if (!voice.active)
        {
            voice.jumpTo(delay);
            voice.gainNow = 0.0f;
            voice.offsetNow = voice.targetOffset;
            voice.active = true;
        }
        else if (!hardResetPending)
        {
            // While a hard reset is pending, an active voice keeps its target delay; only its gain
            // and offset targets change.
            voice.targetDelay = delay;
            if (structuralChange)
                voice.requestCrossfade();
        }
    }
    layoutCount = count;
}

void TapVoiceBank::scheduleCrossfades() noexcept
{
    int busy = 0;
    bool anyWaiting = false;
    for (const auto& voice : voices)
    {
        // Both crossfading phases hold a slot, so no new crossfade starts once 16 are running.
        busy += voice.crossfading() ? 1 : 0;
        anyWaiting = anyWaiting || voice.waitingForSlot();
    }
    if (!anyWaiting) // the usual block: nothing to start, and the round-robin slot stays
        return;

    // The scan wraps around from the slot after the last voice started, for example 298, 299, 0,
    // 1, so low indices do not always win.
    const int start = nextCrossfadeSlot;
    for (int k = 0; k < kMaxTaps && busy < kMaxCrossfades; ++k)
    {
        const int i = (start + k) % kMaxTaps;
        TapVoice& voice = voices[static_cast<size_t>(i)];
        // A waiting voice that is inactive or silent stays waiting and takes no slot.
        if (voice.active && voice.waitingForSlot() && voice.targetGain > kSilentGain)
        {
            voice.startCrossfade();
            ++busy;
            nextCrossfadeSlot = (i + 1) % kMaxTaps;
        }
    }
}

float TapVoiceBank::wearCoefficient(int index, float amountPercent) const noexcept
{
    const float cutoff = wearCutoffHz(index, layoutCount, amountPercent);
    constexpr float twoPi = 6.28318530717958647692f;
    // A one-pole coefficient for the cutoff; at 1000 Hz and 48000 Hz it is about 0.123.
    return 1.0f - std::exp(-twoPi * cutoff / sampleRate);
}

void TapVoiceBank::updateWearCoefficients(float amountPercent) noexcept
{
    // A NaN amount never equals itself, so it is recomputed (harmlessly) every block.
    if (wearKey.amountPercent == amountPercent && wearKey.layoutCount == layoutCount &&
        wearKey.sampleRate == sampleRate)
        return;
    for (int i = 0; i < kMaxTaps; ++i)
        wearCoefficients[static_cast<size_t>(i)] = wearCoefficient(i, amountPercent);
    wearKey = {amountPercent, sampleRate, layoutCount};
}

void TapVoiceBank::render(const DelayLine& line, int n, int writeStart, int switchIndex,
                          PingPongSettings pingPong, WearSettings wear, float* wetL, float* wetR) noexcept
{
    if (n <= 0)
        return;

    VoiceBlockContext ctx{};
    ctx.ring[0] = line.channel(0);
    ctx.ring[1] = line.channel(1);
    ctx.length = line.getLength();
    ctx.n = n;
    ctx.writeStart = writeStart;
    ctx.switchIndex = switchIndex;
    ctx.pingPong = pingPong.active;
    // Even taps keep full left and scale right by 1 - p, and odd taps do the opposite; with p =
    // 0.25 an even tap's right side plays at 0.75.
    const float p = pingPong.active ? pingPong.amount : 0.0f;
    ctx.scaleL[0] = 1.0f;
    ctx.scaleR[0] = pingPong.active ? 1.0f - p : 1.0f;
    ctx.scaleL[1] = pingPong.active ? 1.0f - p : 1.0f;
    ctx.scaleR[1] = 1.0f;
    ctx.wear = wear.active;
    // At 48000 Hz one offset unit is 240 samples.
    ctx.shiftPerOffset = kOffsetUnitMs * sampleRate / 1000.0f;
    ctx.wetL = wetL;
    ctx.wetR = wetR;

    // This is a hundredth of a sample of shift in offset units: 0.01 / 240 at 48000 Hz.
    const float offsetSnap = 0.01f / (sampleRate * 0.005f);
    if (ctx.wear)
        updateWearCoefficients(wear.amountPercent);
    const BlockPathSettings blockPaths{fastPathEnabled, switchIndex >= 0, ctx.pingPong, ctx.wear};
    VoiceGroup settled;
    WideGroup worn;
    VoiceGroup fading;
    WideGroup gliding;
    // The bus sums the voices in their order: each group renders before any voice after it adds
    // to the bus. A voice of another kind ends the group, so at most one group holds voices.
    const auto renderGroupsOtherThan = [&](RenderPath path)
    {
        if (path != RenderPath::Settled && settled.count > 0)
            renderSettled(settled, ctx);
        if (path != RenderPath::SettledWorn && worn.count > 0)
            renderSettledWorn(worn, ctx);
        if (path != RenderPath::Fading && fading.count > 0)
            renderFading(fading, ctx);
        if (path != RenderPath::Gliding && gliding.count > 0)
            renderGliding(gliding, ctx);
    };
    // Adds voice i to its group, and renders a full group at once.
    const auto join = [&](auto& group, int i, float shift, float wearCoef, auto renderGroup)
    {
        group.add(i, shift, wearCoef);
        if (group.full())
            (this->*renderGroup)(group, ctx);
    };

    for (int i = 0; i < kMaxTaps; ++i)
    {
        TapVoice& voice = voices[static_cast<size_t>(i)];
        if (!voice.needsRendering()) // most voices, most of the time: passed over at the least cost
            continue;
        snapNearTargets(voice, offsetSnap);
        const RenderPath path = chooseRenderPath(pathInputsOf(voice, blockPaths));
        // Flushing the other groups first keeps the bus's float additions in voice order, which
        // the bit-for-bit match with BySample depends on.
        renderGroupsOtherThan(path);

        const float wearCoef = ctx.wear ? wearCoefficients[static_cast<size_t>(i)] : 0.0f;
        // Under ping-pong the offset is not heard, so no shift is applied.
        const float shift = ctx.pingPong ? 0.0f : voice.offsetNow * ctx.shiftPerOffset;
        switch (path)
        {
        case RenderPath::Settled:
            join(settled, i, shift, 0.0f, &TapVoiceBank::renderSettled);
            break;
        case RenderPath::SettledWorn:
            join(worn, i, shift, wearCoef, &TapVoiceBank::renderSettledWorn);
            break;
        case RenderPath::Fading:
            join(fading, i, shift, 0.0f, &TapVoiceBank::renderFading);
            break;
        case RenderPath::Gliding: // the group glides each voice's shift with its offset
            join(gliding, i, 0.0f, wearCoef, &TapVoiceBank::renderGliding);
            break;
        case RenderPath::Crossfading:
            renderCrossfading(voice, i, ctx);
            break;
        case RenderPath::BySampleFromRuns:
        case RenderPath::BySample:
            renderBySample(voice, i, ctx, wearCoef, path == RenderPath::BySampleFromRuns);
            break;
        }
    }
    // No group is named BySample, so every group that still holds voices is flushed.
    renderGroupsOtherThan(RenderPath::BySample); // the block's end: every group
}
} // namespace vorl
