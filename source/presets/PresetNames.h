#pragma once

#include "PresetLibrary.h"

namespace vorl::presets
{
// Why a preset cannot be saved as the given file, as the text the preset panel shows; empty when
// it can. A preset's name is its file's name, so the rules are the file system's plus ours:
// - a name of nothing but spaces would be an invisible menu row;
// - a file name longer than 255 bytes cannot be created on common file systems;
// - a "/" or "\" (or "." / "..") would make the name a path, leading into or out of folders;
// - a new folder is created only for the user folder itself: a name typed as "Dub/Slap" in the
//   file dialog must not invent a bank by accident;
// - a factory preset's identifier is refused, so a user file never hides a factory preset.
juce::String whySaveIsRefused(const PresetLibrary& library, const juce::File& file);

// True when the identifier names a factory preset that no user file overrides.
bool isFactoryPreset(const PresetLibrary& library, const juce::String& id);

// The name part of a preset file name: too long, blank or leading elsewhere gives its reason.
juce::String whyNameIsRefused(const juce::String& name);
} // namespace vorl::presets
