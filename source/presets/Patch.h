#pragma once

#include <juce_core/juce_core.h>

namespace vorl::presets
{
// The key of a preset file that marks its predelay as a note value (Patch::notePredelay).
inline const juce::Identifier kNotePredelayKey{"notePredelay"};

// One preset in memory: a name, its place in the menu tree and normalised parameter values.
struct Patch
{
    juce::String name;
    juce::String bank;
    juce::var params; // object of parameter identifier -> normalised value; may be void
    // Under Tap Sync the predelay is a note value of the host tempo. Factory presets and presets
    // saved since are; user presets saved before keep their predelay in milliseconds.
    bool notePredelay = false;

    // bank + "/" + name, or just the name for a preset at the top level.
    juce::String getId() const { return bank.isEmpty() ? name : bank + "/" + name; }
};
} // namespace vorl::presets
