/*
 * Checks two rules for a voice: which render path chooseRenderPath picks from its state flags, and
 * which glides snapNearTargets ends at their targets. The Voice builder begins from default
 * inputs, and each chained setter changes one flag, so a table row states only how its voice
 * differs. Each row pairs a built voice with the RenderPath it must take. The snap test builds
 * TapVoices a given amount short of their targets under each crossfade phase, then checks for
 * exact arrival.
 */
#include "VoicePath.h"

#include <gtest/gtest.h>

namespace vorl
{
namespace
{
// A voice to render and its block, from a settled voice in a block with the fast paths on and no
// ping-pong, wear or hard reset.
struct Voice
{
    // Each builder below changes one field of these inputs from its default, and later calls in a
    // chain overwrite earlier ones on the same field.
    VoicePathInputs in;

    // Returns *this so calls chain, as in Voice().phase(kWaiting).delayGliding().
    Voice& phase(CrossfadePhase value)
    {
        in.phase = value;
        return *this;
    }
    Voice& delayGliding() { return set(in.delayAtTarget, false); }
    Voice& offsetGliding() { return set(in.offsetAtTarget, false); }
    Voice& gainRamping() { return set(in.gainAtTarget, false); }
    Voice& gainSilent() { return set(in.gainAudible, false); }
    Voice& crossfadeEndsOffTarget() { return set(in.crossfadeEndsOnTarget, false); }
    Voice& wear() { return set(in.block.wear, true); }
    Voice& pingPong() { return set(in.block.pingPong, true); }
    Voice& hardResetInBlock() { return set(in.block.switchInBlock, true); }
    Voice& fastPathsOff() { return set(in.block.fastPathsEnabled, false); }

private:
    // Takes the field by reference so one helper serves every boolean setter, and returns *this
    // for chaining.
    Voice& set(bool& fact, bool value)
    {
        fact = value;
        return *this;
    }
};

// A named voice and the path it must take; the name is printed when the check fails.
struct PathCase
{
    const char* name;
    Voice voice;
    RenderPath expected;
};

// Short aliases keep the table rows on one line each.
constexpr auto kWaiting = CrossfadePhase::WaitingForSlot;
constexpr auto kCrossfading = CrossfadePhase::Crossfading;
constexpr auto kPending = CrossfadePhase::CrossfadingWithChangePending;

// Each fast path takes exactly the voices whose state it leaves out of its work; every other voice
// must fall through to the per-sample read, which follows any change of state within the block.
const PathCase kPathCases[] = {
    {"settled", Voice(), RenderPath::Settled},
    {"settled at a silent gain (stops)", Voice().gainSilent(), RenderPath::Settled},
    {"settled, under ping-pong while the offset glides", Voice().offsetGliding().pingPong(),
     RenderPath::Settled},
    {"waiting for a slot holds the old delay", Voice().phase(kWaiting).delayGliding(), RenderPath::Settled},
    {"settled with wear", Voice().wear(), RenderPath::SettledWorn},
    {"waiting with wear", Voice().phase(kWaiting).delayGliding().wear(), RenderPath::SettledWorn},

    {"gain ramping", Voice().gainRamping(), RenderPath::Fading},
    {"fading out to silence", Voice().gainRamping().gainSilent(), RenderPath::Fading},
    {"waiting while the gain ramps", Voice().phase(kWaiting).delayGliding().gainRamping(),
     RenderPath::Fading},
    {"gain ramping with wear", Voice().gainRamping().wear(), RenderPath::BySampleFromRuns},

    {"delay gliding", Voice().delayGliding(), RenderPath::Gliding},
    {"offset gliding", Voice().offsetGliding(), RenderPath::Gliding},
    {"delay gliding with wear", Voice().delayGliding().wear(), RenderPath::Gliding},
    {"delay gliding while the gain ramps", Voice().delayGliding().gainRamping(), RenderPath::BySample},
    {"delay gliding at a silent gain", Voice().delayGliding().gainSilent(), RenderPath::BySample},

    {"crossfading onto its target", Voice().phase(kCrossfading), RenderPath::Crossfading},
    {"crossfading while the gain ramps", Voice().phase(kCrossfading).gainRamping(), RenderPath::Crossfading},
    {"crossfading with a change pending", Voice().phase(kPending).crossfadeEndsOffTarget().delayGliding(),
     RenderPath::Crossfading},
    {"crossfading, then gliding on to the target", Voice().phase(kCrossfading).crossfadeEndsOffTarget(),
     RenderPath::BySampleFromRuns},
    {"crossfading with wear", Voice().phase(kCrossfading).wear(), RenderPath::BySampleFromRuns},
    {"crossfading while the offset glides", Voice().phase(kCrossfading).offsetGliding(),
     RenderPath::BySample},

    {"settled, hard reset in the block", Voice().hardResetInBlock(), RenderPath::BySample},
    {"crossfading, hard reset in the block", Voice().phase(kCrossfading).hardResetInBlock(),
     RenderPath::BySample},
    {"waiting, hard reset in the block", Voice().phase(kWaiting).hardResetInBlock(), RenderPath::BySample},

    {"settled, fast paths off", Voice().fastPathsOff(), RenderPath::BySample},
    {"gain ramping, fast paths off", Voice().gainRamping().fastPathsOff(), RenderPath::BySample},
    {"delay gliding, fast paths off", Voice().delayGliding().fastPathsOff(), RenderPath::BySample},
    {"crossfading, fast paths off", Voice().phase(kCrossfading).fastPathsOff(), RenderPath::BySample},
};

// EXPECT rather than ASSERT, so every row is checked and each mismatch is reported under its own
// name.
TEST(VoicePath, EachVoiceTakesThePathThatMatchesItsState)
{
    for (const PathCase& c : kPathCases)
        EXPECT_EQ(chooseRenderPath(c.voice.in), c.expected) << c.name;
}

// A glide close to its target ends there; a delay held for a crossfade, or a glide still further
// off, is left as it is.
TEST(VoicePath, SnapsOnlyTheGlidesThatAreCloseToTheirTargets)
{
    // Only the offset's threshold is passed in. In the cases below a delay 0.009 short snaps and
    // one 0.011 short does not, so the delay's own threshold lies between those two.
    constexpr float kOffsetSnap = 0.05f;
    struct SnapCase
    {
        const char* name;
        CrossfadePhase phase;
        // Amounts subtracted from the targets, so the values always sit below them.
        float delayShort, offsetShort; // how far each value is from its target
        bool delaySnaps, offsetSnaps;
    };
    // With the same 0.009 shortfall, the delay snaps only in the Steady phase, and every crossfade
    // phase holds it. The offset snaps whatever the phase: at 0.04 under the 0.05 threshold it
    // snaps even while crossfading, but at 0.06 it does not.
    const SnapCase cases[] = {
        {"a gliding delay close to its target", CrossfadePhase::Steady, 0.009f, 0.0f, true, true},
        {"a gliding delay further off", CrossfadePhase::Steady, 0.011f, 0.0f, false, true},
        {"a delay held for a crossfade slot", CrossfadePhase::WaitingForSlot, 0.009f, 0.0f, false, true},
        {"a delay held by its crossfade", CrossfadePhase::Crossfading, 0.009f, 0.0f, false, true},
        {"a delay held by its crossfade, a change pending", CrossfadePhase::CrossfadingWithChangePending,
         0.009f, 0.0f, false, true},
        {"an offset close to its target", CrossfadePhase::Crossfading, 0.0f, 0.04f, true, true},
        {"an offset further off", CrossfadePhase::Steady, 0.0f, 0.06f, true, false},
    };
    for (const SnapCase& c : cases)
    {
        // Only the phase and the two shortfalls vary from case to case. The voice is active, its
        // delay target is 480 and its offset target is 0.5.
        TapVoice voice;
        voice.active = true;
        voice.phase = c.phase;
        voice.targetDelay = 480.0f;
        voice.delayNow = voice.targetDelay - c.delayShort;
        voice.targetOffset = 0.5f;
        voice.offsetNow = voice.targetOffset - c.offsetShort;
        snapNearTargets(voice, kOffsetSnap);
        // Exact equality: a snap sets the value to its target, so 480 - 0.009 must become exactly
        // 480, not merely closer to it.
        EXPECT_EQ(voice.delayNow == voice.targetDelay, c.delaySnaps) << c.name;
        EXPECT_EQ(voice.offsetNow == voice.targetOffset, c.offsetSnaps) << c.name;
    }
}
} // namespace
} // namespace vorl
