/*
 * Tests the presets code's settings functions against a settings file inside a fresh temporary
 * folder for each test. The tests cover where the settings and default preset folder live, how
 * missing or malformed JSON reads, that writing one key keeps the others and creates parent
 * folders, and how the preset folder and default patch fall back. Each test gets its own
 * TempFolder through the fixture, and the settings path sits under it, so only the location check
 * looks at the home configuration.
 */
#include "presets/UserSettings.h"
#include "TempFolder.h"
#include "presets/PresetLibrary.h"

#include <gtest/gtest.h>

namespace vorl
{
namespace
{
using vorl::test::TempFolder;

// A two-bank library whose patch ids are Traditional/INIT PATCH and Weird/Skids, the ids the
// default-patch cases below expect.
const char* const kFactory = R"({"banks": [
  {"bank": "Traditional", "patches": [{"name": "INIT PATCH", "params": {}}]},
  {"bank": "Weird", "patches": [{"name": "Skids", "params": {}}]}]})";

class UserSettingsTest : public testing::Test
{
protected:
    TempFolder folder;
    // This works because members initialise in declaration order, so folder exists first. The file
    // itself isn't created until a test writes it.
    juce::File settings = folder / "VorlDelay/settings.json";
};

TEST_F(UserSettingsTest, LivesInTheApplicationDataFolderOfHome)
{
    const auto home = juce::File::getSpecialLocation(juce::File::userHomeDirectory);
    EXPECT_EQ(presets::settingsFile(), home.getChildFile(".config/VorlDelay/settings.json"));
    EXPECT_EQ(presets::defaultPresetFolder(), home.getChildFile(".config/VorlDelay/Presets"));
    // The test main gives every process its own temporary home.
    EXPECT_TRUE(home.getFileName().startsWith("vorl-test-home-")) << home.getFullPathName();
}

TEST_F(UserSettingsTest, MissingOrBrokenSettingsReadAsEmpty)
{
    // Before any write the file doesn't exist, which must read as an empty File, just like the
    // malformed texts below.
    EXPECT_EQ(presets::readPresetFolder(settings), juce::File());
    // These cover empty and blank text, broken JSON, JSON that isn't an object, a non-string
    // value, and paths that are relative or empty. Each must give no folder and make the chooser
    // fall back to the default.
    for (const auto* text : {"", "   ", "{ broken", "[\"/tmp\"]", "\"/tmp\"", R"({"presetFolder": 42})",
                             R"({"presetFolder": "relative/path"})", R"({"presetFolder": ""})"})
    {
        folder.write("VorlDelay/settings.json", text);
        EXPECT_EQ(presets::readPresetFolder(settings), juce::File()) << text;
        EXPECT_EQ(presets::chooseUserPresetFolder(settings), presets::defaultPresetFolder()) << text;
    }
}

TEST_F(UserSettingsTest, WritingOneSettingKeepsTheOthers)
{
    folder.write("VorlDelay/settings.json", R"({"theme": "dark", "window": {"w": 460}})");
    const auto chosen = folder / "Chosen";
    // The chosen folder must exist: a stored path that isn't a folder falls back to the default,
    // as a later test shows.
    ASSERT_TRUE(chosen.createDirectory().wasOk());

    presets::writePresetFolder(chosen, settings);
    presets::writeDefaultPatchId("Weird/Skids", settings);

    const auto text = settings.loadFileAsString();
    // The file must be written on one line once Windows line ends are removed.
    EXPECT_FALSE(text.replace("\r\n", "").containsChar('\n'));
    const auto parsed = juce::JSON::parse(text);
    EXPECT_EQ(parsed["theme"].toString(), "dark");
    EXPECT_EQ((int)parsed["window"]["w"], 460);
    EXPECT_EQ(parsed["defaultPatchId"].toString(), "Weird/Skids");
    EXPECT_EQ(presets::readPresetFolder(settings), chosen);
    EXPECT_EQ(presets::chooseUserPresetFolder(settings), chosen);
}

TEST_F(UserSettingsTest, WritingCreatesTheApplicationDataFolder)
{
    const auto nested = folder / "Not/Yet/settings.json";
    // Neither Not nor Yet exists in the fresh folder, so the write itself must create both.
    presets::writeDefaultPatchId("X", nested);
    EXPECT_EQ(juce::JSON::parse(nested.loadFileAsString())["defaultPatchId"].toString(), "X");
}

TEST_F(UserSettingsTest, MalformedSettingsAreReplacedByAnObjectOnWrite)
{
    // Texts that aren't a JSON object, including an empty file and null, must not stop the write.
    for (const auto* text : {"[1, 2]", "{ broken", "", "null"})
    {
        folder.write("VorlDelay/settings.json", text);
        presets::writeDefaultPatchId("Weird/Skids", settings);
        EXPECT_EQ(juce::JSON::parse(settings.loadFileAsString())["defaultPatchId"].toString(), "Weird/Skids")
            << text;
    }
}

TEST_F(UserSettingsTest, PresetFolderThatIsNoLongerAFolderFallsBackToTheDefault)
{
    // Gone is never created, so the stored path reads back as written but isn't chosen.
    presets::writePresetFolder(folder / "Gone", settings);
    EXPECT_EQ(presets::readPresetFolder(settings), folder / "Gone");
    EXPECT_EQ(presets::chooseUserPresetFolder(settings), presets::defaultPresetFolder());
}

TEST_F(UserSettingsTest, DefaultPatchFallsBackToInitPatch)
{
    presets::PresetLibrary library{kFactory};
    struct Case
    {
        const char* settingsText;
        const char* expectedId;
    };
    // The cases are no file, a valid id, an id absent from the library, an empty id and unparsable
    // text. Only the valid id is kept; the others give INIT PATCH.
    for (const auto& c : {Case{nullptr, "Traditional/INIT PATCH"},
                          Case{R"({"defaultPatchId": "Weird/Skids"})", "Weird/Skids"},
                          Case{R"({"defaultPatchId": "Mine/Deleted Preset"})", "Traditional/INIT PATCH"},
                          Case{R"({"defaultPatchId": ""})", "Traditional/INIT PATCH"},
                          Case{"not json", "Traditional/INIT PATCH"}})
    {
        // The file is deleted each round so the no-file case doesn't read the previous case's
        // text.
        settings.deleteFile();
        if (c.settingsText != nullptr)
            folder.write("VorlDelay/settings.json", c.settingsText);
        const auto* patch = presets::findDefaultPatch(library, settings);
        ASSERT_NE(patch, nullptr);
        EXPECT_EQ(patch->getId(), c.expectedId) << (c.settingsText ? c.settingsText : "no file");
    }

    // With no INIT PATCH to fall back to and an unknown id, the result is null rather than some
    // other patch.
    presets::PresetLibrary withoutInit{R"({"banks": [{"bank": "Weird", "patches": [{"name": "Skids"}]}]})"};
    folder.write("VorlDelay/settings.json", R"({"defaultPatchId": "Gone"})");
    EXPECT_EQ(presets::findDefaultPatch(withoutInit, settings), nullptr);
}
} // namespace
} // namespace vorl
