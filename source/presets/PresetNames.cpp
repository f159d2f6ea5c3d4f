/*
 * Checks whether a preset name and save target are acceptable and returns the message for the
 * first failed rule, or an empty string when all pass. The checks run in order: blank name, path
 * characters, length, missing folder, and finally a collision with a factory identifier.
 */
#include "PresetNames.h"

namespace vorl::presets
{
namespace
{
// The limit of ext4, XFS, APFS and NTFS (in UTF-16 units there, which UTF-8 bytes never undercount).
constexpr size_t kMaxFileNameBytes = 255;
const juce::String kExtension = ".json";
} // namespace

juce::String whyNameIsRefused(const juce::String& name)
{
    // Only this test trims the name. A name with leading spaces passes and is kept as typed.
    if (name.trim().isEmpty())
        return "SAVE FAILED: EMPTY NAME";
    if (name == "." || name == ".." || name.containsAnyOf("/\\"))
        return "SAVE FAILED: NO / OR \\ IN NAMES";
    // The extension counts towards the limit, so a name can use at most 250 UTF-8 bytes.
    if ((name + kExtension).getNumBytesAsUTF8() > kMaxFileNameBytes)
        return "SAVE FAILED: NAME TOO LONG";
    return {};
}

bool isFactoryPreset(const PresetLibrary& library, const juce::String& id)
{
    const auto* patch = library.findPatchById(id);
    const auto& patches = library.getPatches();
    // The found patch counts as a factory preset only if its address lies inside the factory
    // range. Because findPatchById returns the last match, a user override makes this false.
    return patch != nullptr && patch < patches.data() + library.getFactoryCount();
}

juce::String whySaveIsRefused(const PresetLibrary& library, const juce::File& file)
{
    if (file == juce::File())
        return "SAVE FAILED: NO PRESET FOLDER";
    const auto name = file.getFileNameWithoutExtension();
    if (auto reason = whyNameIsRefused(name); reason.isNotEmpty())
        return reason;
    const auto folder = file.getParentDirectory();
    // A missing folder is accepted only when it is the user folder itself, which savePreset
    // creates.
    if (!folder.isDirectory() && folder != library.getUserFolder())
        return "SAVE FAILED: NO FOLDER " + folder.getFileName().quoted();
    const auto bank = library.relativeBankOf(file);
    // This builds the identifier the file would get after a rescan, from the same name and
    // relative bank.
    if (isFactoryPreset(library, Patch{name, bank, {}}.getId()))
        return "SAVE FAILED: FACTORY PRESET NAME";
    return {};
}
} // namespace vorl::presets
