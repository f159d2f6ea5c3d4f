#pragma once

namespace vorl
{
// Under Tap Sync a note-valued predelay is a note of the host tempo, so the first echo stays on
// the beat grid with the others at every tempo. Its stored value keeps the Predelay parameter's
// milliseconds, read at the reference tempo: 250 is an eighth note, at 90 BPM as at 120.
// Sessions saved before predelays could be note values are not note-valued and keep their
// milliseconds.
constexpr float kPredelayReferenceBpm = 120.0f;

// The note index (into kNoteBeats) a stored predelay stands for, or -1 for no predelay (below half
// the shortest note).
int predelayNoteIndex(float storedMs) noexcept;

// How the stored Predelay maps to the predelay the engine plays.
struct PredelayTiming
{
    bool noteValued = false; // Tap Sync on and the predelay a note value
    float bpm = 120.0f;      // the host tempo; not above 0 counts as 120

    float soundingMs(float storedMs) const noexcept;
    // The stored value for a predelay chosen in sounding milliseconds: the nearest note of the
    // tempo when note-valued (or none), the milliseconds themselves otherwise.
    float storedFor(float soundingMs) const noexcept;
};
} // namespace vorl
