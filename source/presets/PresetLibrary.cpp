/*
 * Holds every preset in one vector: the factory patches parsed from an embedded JSON document come
 * first, and factoryCount marks where they end. The user presets are appended after that index by
 * rescanUserPresets, which first truncates the vector back to that index. Lookups search from the
 * end, so a user preset overrides a factory one with the same identifier. The menu trees and
 * navigation order are built separately from the two index ranges. Favourites are a list of
 * identifiers kept in a text file in the user folder.
 */
#include "PresetLibrary.h"

#include "FactoryPresetData.h"
#include "PresetFiles.h"

namespace vorl::presets
{
PresetLibrary::PresetLibrary()
    : PresetLibrary(juce::String::fromUTF8(FactoryPresetData::FactoryBanks_json,
                                           FactoryPresetData::FactoryBanks_jsonSize))
{
}

PresetLibrary::PresetLibrary(const juce::String& factoryDocument)
{
    readFactoryDocument(factoryDocument);
    // This boundary is fixed for the object's lifetime. Every index at or beyond it is a user
    // preset.
    factoryCount = (int)patches.size();
}

void PresetLibrary::readFactoryDocument(const juce::String& text)
{
    const auto root = juce::JSON::parse(text);
    // A document that is not JSON, or that has no "banks" array, leaves the library with zero
    // factory patches instead of failing.
    if (const auto* banks = root["banks"].getArray())
        for (const auto& bank : *banks)
            addFactoryBank(bank);
}

void PresetLibrary::addFactoryBank(const juce::var& bank)
{
    const auto bankName = bank["bank"].toString();
    const auto* bankPatches = bank["patches"].getArray();
    // A bank without a "patches" array contributes nothing.
    if (bankPatches == nullptr)
        return;

    for (const auto& entry : *bankPatches)
    {
        Patch patch;
        patch.name = entry["name"].toString();
        // Unnamed entries are dropped.
        if (patch.name.isEmpty())
            continue;
        // This checks whether the "bank" key is present, not whether it is non-empty. An entry
        // with "bank": "" therefore overrides the enclosing bank name with an empty one.
        const auto* ownBank = entry.getDynamicObject() != nullptr
                                  ? entry.getDynamicObject()->getProperties().getVarPointer("bank")
                                  : nullptr;
        const auto patchBank = ownBank != nullptr ? ownBank->toString() : bankName;
        const auto category = entry["category"].toString();
        // For example, bank "Traditional" with category "Pads" gives "Traditional/Pads". With no
        // category it gives just "Traditional".
        patch.bank = category.isNotEmpty() ? patchBank + "/" + category : patchBank;
        patch.params = entry["params"];
        // Every factory patch is marked as carrying a note-valued predelay.
        patch.notePredelay = true;
        patches.push_back(std::move(patch));
    }
}

void PresetLibrary::rescanUserPresets()
{
    // This drops the previous user presets, so any pointers to them held elsewhere dangle after a
    // rescan.
    patches.resize((size_t)factoryCount);
    if (!userFolder.isDirectory())
        return;

    for (const auto& file : findJsonFilesBelow(userFolder))
    {
        const auto object = readJsonObjectFile(file);
        if (object.isVoid())
            continue;
        // "x.json" is the preset x; a file named just ".json" has no name and is skipped.
        const auto fileName = file.getFileName();
        // The name comes from the file name, not from the file's "name" property: "Slap.json"
        // gives "Slap". A missing "notePredelay" key converts to false.
        Patch patch{fileName.dropLastCharacters(5), relativeBankOf(file), object["params"],
                    static_cast<bool>(object[kNotePredelayKey])};
        if (patch.name.isNotEmpty())
            patches.push_back(std::move(patch));
    }
}

const Patch* PresetLibrary::findPatchById(const juce::String& id) const
{
    // The search runs in reverse so that the last match wins. User presets sit after the factory
    // ones, so they win.
    for (auto it = patches.rbegin(); it != patches.rend(); ++it)
        if (it->getId() == id)
            return &*it;
    return nullptr;
}

juce::String PresetLibrary::relativeBankOf(const juce::File& file) const
{
    // For example, with user folder U, the file U/Dub/Slap.json gives "Dub". A file directly in U
    // gives ".", which maps to an empty bank.
    const auto relative = file.getParentDirectory().getRelativePathFrom(userFolder);
    if (relative == ".")
        return {};
    // Windows separators are turned into "/" so that nested banks split the same way as factory
    // bank paths.
    return relative.replaceCharacter('\\', '/');
}

juce::File PresetLibrary::savePreset(const juce::File& file, const juce::String& name,
                                     const juce::var& params, bool notePredelay)
{
    // An empty File is rejected. Folder creation also succeeds when the folder already exists.
    if (file == juce::File() || !file.getParentDirectory().createDirectory().wasOk())
        return {};

    // The var takes ownership of the object through reference counting.
    auto* object = new juce::DynamicObject();
    object->setProperty("name", name);
    object->setProperty("params", params);
    if (notePredelay)
        object->setProperty(kNotePredelayKey, true);
    if (!writeJsonFile(file, juce::var(object)))
        return {};

    // The rescan makes the new file appear in the library. It also invalidates earlier Patch
    // pointers.
    rescanUserPresets();
    return file;
}

PresetTreeNode PresetLibrary::buildTree(bool factory) const
{
    std::vector<const Patch*> range;
    // With factory set, the range is [0, factoryCount); otherwise it is [factoryCount, size).
    const size_t first = factory ? 0 : (size_t)factoryCount;
    const size_t end = factory ? (size_t)factoryCount : patches.size();
    for (size_t i = first; i < end; ++i)
        range.push_back(&patches[i]);
    return buildPresetTree(range);
}

PresetTreeNode PresetLibrary::mergeTrees(const PresetTreeNode& base, const PresetTreeNode& overlay)
{
    return mergePresetTrees(base, overlay);
}

std::vector<const Patch*> PresetLibrary::orderedPatches() const
{
    auto ordered = orderedFactoryPatches();
    // The two trees are flattened one after the other without merging. A user preset that shares a
    // factory identifier therefore appears at both positions.
    flattenPresetTree(buildTree(false), ordered);
    return ordered;
}

std::vector<const Patch*> PresetLibrary::orderedFactoryPatches() const
{
    std::vector<const Patch*> ordered;
    flattenPresetTree(buildTree(true), ordered);
    return ordered;
}

std::vector<const Patch*> PresetLibrary::favouritePatches() const
{
    std::vector<const Patch*> result;
    for (const auto& patch : patches)
    {
        const auto id = patch.getId();
        if (!favourites.contains(id))
            continue;
        // A later patch with the same identifier replaces the earlier pointer in place. The
        // favourite keeps the position of its first occurrence but points at the user version.
        auto same =
            std::find_if(result.begin(), result.end(), [&id](const Patch* p) { return p->getId() == id; });
        if (same != result.end())
            *same = &patch;
        else
            result.push_back(&patch);
    }
    return result;
}

void PresetLibrary::loadFavourites()
{
    favourites.clear();
    // With no user folder, or no favourites file, the list is left empty.
    if (userFolder == juce::File() || !favouritesFile().existsAsFile())
        return;
    // Accepts CR, LF and CRLF alike; blank lines are not favourites.
    favourites.addTokens(favouritesFile().loadFileAsString(), "\r\n", "");
    favourites.removeEmptyStrings(false);
}

void PresetLibrary::saveFavourites() const
{
    if (userFolder == juce::File() || !userFolder.createDirectory().wasOk())
        return;
    // The text is written to a hidden temporary file and swapped in only after it succeeds. An
    // early return therefore leaves the existing favourites file untouched.
    const juce::TemporaryFile temporary(favouritesFile(), juce::TemporaryFile::useHiddenFile);
    {
        juce::FileOutputStream out(temporary.getFile());
        if (!out.openedOk() || !out.writeText(favourites.joinIntoString("\r\n"), false, false, nullptr))
            return;
        out.flush();
        if (out.getStatus().failed())
            return;
    }
    temporary.overwriteTargetFileWithTemporary();
}

void PresetLibrary::addFavourite(const juce::String& id)
{
    // Every change is saved immediately. Adding an identifier that is already present is a no-op
    // apart from the save.
    favourites.addIfNotAlreadyThere(id);
    saveFavourites();
}

void PresetLibrary::removeFavourite(const juce::String& id)
{
    favourites.removeString(id);
    saveFavourites();
}
} // namespace vorl::presets
