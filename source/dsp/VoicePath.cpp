#include "VoicePath.h"

#include <cmath>

namespace vorl
{
void snapNearTargets(TapVoice& voice, float offsetSnap) noexcept
{
    if (voice.phase == CrossfadePhase::Steady && std::fabs(voice.targetDelay - voice.delayNow) < 0.01f)
        voice.delayNow = voice.targetDelay;
    if (std::fabs(voice.targetOffset - voice.offsetNow) < offsetSnap)
        voice.offsetNow = voice.targetOffset;
}

VoicePathInputs pathInputsOf(const TapVoice& voice, BlockPathSettings block) noexcept
{
    VoicePathInputs in;
    in.phase = voice.phase;
    in.delayAtTarget = voice.delayNow == voice.targetDelay;
    in.offsetAtTarget = voice.offsetNow == voice.targetOffset;
    in.gainAtTarget = voice.gainNow == voice.targetGain;
    in.gainAudible = voice.gainNow > kSilentVoiceGain;
    in.crossfadeEndsOnTarget = voice.newDelay == voice.targetDelay;
    in.block = block;
    return in;
}

RenderPath chooseRenderPath(const VoicePathInputs& in) noexcept
{
    const BlockPathSettings& block = in.block;
    const bool crossfading = crossfadeRuns(in.phase);
    const bool waiting = in.phase == CrossfadePhase::WaitingForSlot;

    // As the block starts the delay is still while the voice waits for a slot or crossfades, or
    // once it has reached its target; under ping-pong the offset's glide is not heard. The voice's
    // read positions then advance one frame per sample, and it can read them in runs.
    const bool delaySettled = crossfading || waiting || in.delayAtTarget;
    const bool offsetSettled = block.pingPong || in.offsetAtTarget;
    const bool readsRuns = block.fastPathsEnabled && !block.switchInBlock && delaySettled && offsetSettled;
    const bool delayHeld = readsRuns && !crossfading;
    if (delayHeld && in.gainAtTarget)
        return block.wear ? RenderPath::SettledWorn : RenderPath::Settled;
    if (delayHeld && !block.wear)
        return RenderPath::Fading;

    // Only the delay or the offset glides: the gain holds (and is heard, so the voice cannot stop
    // within the block), and no crossfade runs or waits, nor a hard reset cuts the glide short.
    const bool onlyGliding =
        !crossfading && !waiting && !block.switchInBlock && in.gainAtTarget && in.gainAudible;
    if (block.fastPathsEnabled && !readsRuns && onlyGliding)
        return RenderPath::Gliding;

    // A crossfade that ends on its target (or restarts towards it) never lets the delay glide.
    const bool heldAfterCrossfade =
        in.phase == CrossfadePhase::CrossfadingWithChangePending || in.crossfadeEndsOnTarget;
    if (readsRuns && crossfading && !block.wear && heldAfterCrossfade)
        return RenderPath::Crossfading;
    return readsRuns ? RenderPath::BySampleFromRuns : RenderPath::BySample;
}
} // namespace vorl
