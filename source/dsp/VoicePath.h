#pragma once

#include "TapVoice.h"

namespace vorl
{
// How a voice with anything to render (TapVoice::needsRendering) is rendered for one block. Every path gives
// the samples of BySample, the reference read, bit for bit; the others skip the work that the voice's state
// makes needless.
enum class RenderPath
{
    Settled,          // delay, offset and gain held: read in runs, grouped with its neighbours
    SettledWorn,      // as Settled, through the tape wear filter
    Fading,           // delay held, gain ramping: grouped, the ramps side by side
    Gliding,          // gain held, delay or offset gliding: grouped, the glides side by side
    Crossfading,      // delay held on both sides of the crossfade, no wear: mixed in rows
    BySampleFromRuns, // BySample, with the reads taken from runs until the delay starts to move
    BySample          // the reference: every sample read at its own position
};

// What every voice of the block shares.
struct BlockPathSettings
{
    bool fastPathsEnabled = true; // off: every voice takes the reference path
    bool switchInBlock = false;   // a hard reset jumps every delay within the block
    bool pingPong = false;        // the stereo offset is not heard
    bool wear = false;            // tape wear filters every voice
};

// The facts about a voice, as its block starts, that decide its path.
struct VoicePathInputs
{
    CrossfadePhase phase = CrossfadePhase::Steady;
    bool delayAtTarget = true;         // delayNow == targetDelay
    bool offsetAtTarget = true;        // offsetNow == targetOffset
    bool gainAtTarget = true;          // gainNow == targetGain
    bool gainAudible = true;           // gainNow above silence
    bool crossfadeEndsOnTarget = true; // newDelay == targetDelay
    BlockPathSettings block;
};

// Ends glides that are close enough, as a voice's block starts: a delay within a hundredth
// of a sample of its target (unless a crossfade runs or waits, which hold the delay), an offset
// within offsetSnap of its own. Their one-pole steps would otherwise approach the targets for
// ever, and keep the voice off the settled paths.
void snapNearTargets(TapVoice& voice, float offsetSnap) noexcept;

// The voice's inputs, once snapNearTargets has ended its near glides.
VoicePathInputs pathInputsOf(const TapVoice& voice, BlockPathSettings block) noexcept;

RenderPath chooseRenderPath(const VoicePathInputs& in) noexcept;
} // namespace vorl
