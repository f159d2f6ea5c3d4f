// The rules that decide what Length and predelay the engine plays, whatever set the values:
// magnetic Lengths and the note-valued predelay under Tap Sync.
#include "LayoutDerivation.h"
#include "MagneticLength.h"
#include "NotePredelay.h"
#include "NoteValues.h"
#include "ValueCurves.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vorl
{
namespace
{
TEST(MagneticLength, NearbyLengthsSoundAsTheMagnet)
{
    const struct
    {
        float slider;
        float sounding; // ms
    } cases[] = {
        {731.6f, 1994.0f},   // about 2003 ms: the whole slider step nearest 2 s
        {731.0f, 1994.0f},   // the step itself
        {731.4f, 2000.0f},   // within half a step of it already: left alone
        {732.0f, 2009.0f},   // outside the window
        {600.0f, 772.0f},    // near no magnet
        {1000.0f, 14000.0f}, // nothing above 13 s snaps
    };
    for (const auto& c : cases)
        EXPECT_EQ(soundingLengthMs(c.slider), c.sounding) << c.slider;

    // Near every magnet the mapping is idempotent: a snapped value stays where it is.
    for (const float magnet : kMagneticLengthsMs)
        for (const float offset : {-0.3f, 0.0f, 0.3f})
        {
            const float near = std::log(magnet / 10.0f) / std::log(1400.0f) * 1000.0f + offset;
            const float once = magneticLengthSlider(near);
            EXPECT_EQ(magneticLengthSlider(once), once) << magnet;
        }
}

TEST(NotePredelay, StoredValuesAreNotesAtTheReferenceTempo)
{
    const struct
    {
        float stored;
        int note; // -1: no predelay
    } cases[] = {
        {250.0f, 7},   // an eighth
        {166.67f, 8},  // a sixteenth triplet (what the triplet presets store)
        {326.09f, 6},  // between notes: the nearest on a log scale, an eighth triplet
        {2000.0f, 2},  // the top of the range: one bar
        {15.625f, 12}, // the shortest note
        {7.0f, -1},    // under half the shortest note: none
        {0.0f, -1},    {NAN, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(predelayNoteIndex(c.stored), c.note) << c.stored;
}

TEST(NotePredelay, SoundsAsItsNoteAtEveryTempoAndOnlyWhenNoteValued)
{
    for (const float bpm : {60.0f, 70.0f, 90.0f, 120.0f, 140.0f, 180.0f, 200.0f})
    {
        const PredelayTiming notes{true, bpm};
        EXPECT_FLOAT_EQ(notes.soundingMs(250.0f), 60000.0f / bpm * 0.5f) << bpm;
        EXPECT_FLOAT_EQ(notes.soundingMs(2000.0f), 60000.0f / bpm * 4.0f) << bpm;
        EXPECT_EQ(notes.soundingMs(0.0f), 0.0f);
        // Choosing a sounding time keeps the nearest note, stored at the reference tempo.
        EXPECT_FLOAT_EQ(notes.storedFor(60000.0f / bpm * 0.5f * 1.1f), 250.0f) << bpm;
        EXPECT_EQ(notes.storedFor(1.0f), 0.0f);
        // Nothing longer than a bar, whatever is asked.
        EXPECT_FLOAT_EQ(notes.storedFor(60000.0f), 2000.0f) << bpm;

        const PredelayTiming millis{false, bpm};
        EXPECT_EQ(millis.soundingMs(326.09f), 326.09f);
        EXPECT_EQ(millis.storedFor(326.09f), 326.09f);
    }
    // An unknown tempo counts as the reference.
    EXPECT_FLOAT_EQ((PredelayTiming{true, 0.0f}.soundingMs(250.0f)), 250.0f);
}

TEST(NotePredelay, ReachesTheLayoutOnlyUnderTapSync)
{
    LayoutParameterValues values;
    values.pd = 250.0f;
    values.s = 417.0f; // an eighth
    values.e = 417.0f;
    EXPECT_EQ(deriveLayoutInputs(values, 64, 90.0f, 0u, true).inputs.predelayMs, 250.0f); // free times
    values.mu = 1.0f;
    EXPECT_FLOAT_EQ(deriveLayoutInputs(values, 64, 90.0f, 0u, true).inputs.predelayMs,
                    60000.0f / 90.0f * 0.5f);
    EXPECT_EQ(deriveLayoutInputs(values, 64, 90.0f, 0u, false).inputs.predelayMs, 250.0f); // an older session

    values.fb = 731.6f;
    EXPECT_EQ(deriveLayoutInputs(values, 64, 90.0f, 0u).inputs.lengthMs, 1994.0f);
}
} // namespace
} // namespace vorl
