/*
 * A linear back-and-forth list of state snapshots with a cursor; index is -1 while the list is
 * empty, otherwise the current entry.
 */
#include "StateHistory.h"

namespace vorl
{
void StateHistory::push(const juce::ValueTree& snapshot, const PresetIdentity& preset)
{
    // With index -1 this erases from begin, which removes everything; otherwise it drops the
    // entries ahead of the cursor.
    entries.erase(entries.begin() + (index + 1), entries.end());
    entries.push_back({snapshot, preset});
    // A 65th entry pushes out the first, leaving 64 with index 63.
    if (size() > kMaxSnapshots)
        entries.erase(entries.begin());
    index = size() - 1;
}

void StateHistory::clear()
{
    entries.clear();
    index = -1;
}

const HistoryEntry* StateHistory::stepBack()
{
    if (!canStepBack())
        return nullptr;
    return &entries[(size_t)--index];
}

const HistoryEntry* StateHistory::stepForward()
{
    if (!canStepForward())
        return nullptr;
    return &entries[(size_t)++index];
}

const HistoryEntry* StateHistory::current() const noexcept
{
    return index >= 0 ? &entries[(size_t)index] : nullptr;
}

void StateHistory::relabelCurrent(const PresetIdentity& preset)
{
    if (index >= 0)
        entries[(size_t)index].preset = preset;
}
} // namespace vorl
