/*
 * Reads and writes single keys of a JSON settings file in the application-data folder. Every write
 * reads the whole object, sets one property and writes it back, so other keys survive. Readers
 * treat a missing or malformed file as an empty object and fall back to defaults. Write failures
 * are not reported.
 */
#include "UserSettings.h"

#include "PresetFiles.h"
#include "PresetLibrary.h"

namespace vorl::presets
{
namespace
{
// Missing, unreadable or malformed settings read as an empty object.
juce::var readSettings(const juce::File& settings)
{
    auto object = readJsonObjectFile(settings);
    // Substituting an empty object keeps getDynamicObject non-null for the callers that
    // dereference it.
    return object.isObject() ? object : juce::var(new juce::DynamicObject());
}

// Rewrites one property and keeps every other one the file holds.
void writeSetting(const juce::File& settings, const juce::Identifier& property, const juce::var& value)
{
    auto object = readSettings(settings);
    object.getDynamicObject()->setProperty(property, value);
    // If the folder cannot be created, or the write fails, the setting is silently lost.
    if (settings.getParentDirectory().createDirectory().wasOk())
        writeJsonFile(settings, object);
}

juce::String stringProperty(const juce::var& object, const juce::Identifier& property)
{
    const auto& value = object[property];
    // A non-string value, such as a number, reads as empty.
    return value.isString() ? value.toString() : juce::String();
}
} // namespace

juce::File applicationDataFolder()
{
    return juce::File::getSpecialLocation(juce::File::userApplicationDataDirectory).getChildFile("VorlDelay");
}

juce::File settingsFile()
{
    return applicationDataFolder().getChildFile("settings.json");
}

juce::File defaultPresetFolder()
{
    return applicationDataFolder().getChildFile("Presets");
}

juce::File readPresetFolder(const juce::File& settings)
{
    const auto path = stringProperty(readSettings(settings), "presetFolder");
    // A relative path would resolve against whatever the host's working folder happens to be.
    if (path.isEmpty() || !juce::File::isAbsolutePath(path))
        return {};
    return juce::File(path);
}

void writePresetFolder(const juce::File& folder, const juce::File& settings)
{
    writeSetting(settings, "presetFolder", folder.getFullPathName());
}

const Patch* findDefaultPatch(const PresetLibrary& library, const juce::File& settings)
{
    const auto object = readSettings(settings);
    const auto* stored = object.getDynamicObject()->getProperties().getVarPointer("defaultPatchId");
    // An absent key means the init patch. A present but non-string value is converted to text and
    // looked up as is.
    const auto id = stored != nullptr ? stored->toString() : juce::String(kInitPatchId);
    if (const auto* patch = library.findPatchById(id))
        return patch;
    // When the requested identifier already was the init patch, there is nothing to fall back to.
    return id != kInitPatchId ? library.findPatchById(kInitPatchId) : nullptr;
}

int readEditorZoomPercent(const juce::File& settings)
{
    const auto value = readSettings(settings)["editorZoom"];
    // Any numeric type is truncated to int, so 125.7 gives 125. Strings, booleans and missing
    // values give 0.
    return value.isInt() || value.isInt64() || value.isDouble() ? static_cast<int>(value) : 0;
}

void writeEditorZoomPercent(int percent, const juce::File& settings)
{
    writeSetting(settings, "editorZoom", percent);
}

void writeDefaultPatchId(const juce::String& id, const juce::File& settings)
{
    writeSetting(settings, "defaultPatchId", id);
}

juce::File chooseUserPresetFolder(const juce::File& settings)
{
    const auto chosen = readPresetFolder(settings);
    // A stored folder that no longer exists falls back to the default folder.
    return chosen.isDirectory() ? chosen : defaultPresetFolder();
}
} // namespace vorl::presets
