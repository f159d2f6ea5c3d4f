#include "NotePredelay.h"

#include "NoteValues.h"

#include <cmath>

namespace vorl
{
namespace
{
float usableTempo(float bpm) noexcept
{
    return bpm > 0.0f && std::isfinite(bpm) ? bpm : kPredelayReferenceBpm;
}

float noteMsAt(int index, float bpm) noexcept
{
    return 60000.0f / bpm * kNoteBeats[static_cast<size_t>(index)];
}

// The longest note a predelay can be: one bar of four beats, 2000 ms at the reference tempo and
// the top of the Predelay's range.
constexpr int kLongestPredelayNote = 2;

// The note nearest to ms on a log scale at the tempo (the first on ties), or -1 below half the
// shortest note.
int nearestNote(float ms, float bpm) noexcept
{
    if (!(ms >= 0.5f * noteMsAt(kNumNoteValues - 1, bpm)))
        return -1;
    const float t = std::log(ms);
    int best = kLongestPredelayNote;
    float bestDistance = std::abs(t - std::log(noteMsAt(best, bpm)));
    for (int i = best + 1; i < kNumNoteValues; ++i)
    {
        const float distance = std::abs(t - std::log(noteMsAt(i, bpm)));
        if (distance < bestDistance)
        {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}
} // namespace

int predelayNoteIndex(float storedMs) noexcept
{
    return nearestNote(storedMs, kPredelayReferenceBpm);
}

float PredelayTiming::soundingMs(float storedMs) const noexcept
{
    if (!noteValued)
        return storedMs;
    const int index = predelayNoteIndex(storedMs);
    return index < 0 ? 0.0f : noteMsAt(index, usableTempo(bpm));
}

float PredelayTiming::storedFor(float ms) const noexcept
{
    if (!noteValued)
        return ms;
    const int index = nearestNote(ms, usableTempo(bpm));
    return index < 0 ? 0.0f : noteMsAt(index, kPredelayReferenceBpm);
}
} // namespace vorl
