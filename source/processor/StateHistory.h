#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <vector>

namespace vorl
{
// The preset a snapshot was taken under, so that a step brings back its name and changed mark.
struct PresetIdentity
{
    juce::String name;
    juce::String bank;
    bool changed = false;
};

struct HistoryEntry
{
    juce::ValueTree state;
    PresetIdentity preset;
};

// Snapshots of the whole parameter state that the editor steps back and forth through.
// Pushing drops everything ahead of the current snapshot; the oldest falls off past 64.
class StateHistory
{
public:
    static constexpr int kMaxSnapshots = 64;

    void push(const juce::ValueTree& snapshot, const PresetIdentity& preset = {});
    void clear();

    bool canStepBack() const noexcept { return index > 0; }
    bool canStepForward() const noexcept { return index >= 0 && index + 1 < size(); }

    // Move one step and return the entry there; null when there is no step.
    const HistoryEntry* stepBack();
    const HistoryEntry* stepForward();

    // The entry stepped to or pushed last; null while the history is empty.
    const HistoryEntry* current() const noexcept;
    // Renames the current entry's preset (its state stays): the same sound under a newer name.
    void relabelCurrent(const PresetIdentity& preset);

    int size() const noexcept { return static_cast<int>(entries.size()); }
    int currentIndex() const noexcept { return index; }

private:
    std::vector<HistoryEntry> entries;
    int index = -1;
};
} // namespace vorl
