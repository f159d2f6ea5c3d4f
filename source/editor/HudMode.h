#pragma once

namespace vorl
{
// The heads-up overlay the tap visualizer shows for the control being dragged or hovered. The
// numbers are fixed so that a mode reads the same in logs, test tables and gallery pages.
enum class HudMode
{
    none = 0,
    filterRange = 1,      // HP/LP: the filter curve
    decayCurve = 2,       // the decay curve, its steps and mode
    tapeChain = 4,        // drive, low-pass and output: the tape chain
    tapeMix = 5,          // the tape stage's dry/wet
    headBump = 6,         // the low bump's curve
    flutter = 7,          // the flutter trace
    mixReadout = 9,       // the dry/wet fader's value
    masterReadout = 10,   // the master fader's value
    pitch = 11,           // the pitch/chorus section
    predelayReadout = 12, // the predelay handle's value
    wear = 13,            // the tape wear curve
    width = 14,           // the stereo width cloud
    falloffReadout = 15,  // the falloff handle's value
};
} // namespace vorl
