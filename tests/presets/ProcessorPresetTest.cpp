/*
 * Tests how a processor chooses its starting preset and user folder from the settings file, and
 * how applyPatch, captureParams and savePreset round-trip parameter values. Settings are written
 * before the processor is built because it reads them in its constructor.
 */
#include "TempFolder.h"
#include "presets/PresetFiles.h"
#include "presets/UserSettings.h"
#include "processor/ParameterLayout.h"
#include "processor/PluginProcessor.h"

#include <gtest/gtest.h>

namespace vorl
{
namespace
{
using vorl::test::TempFolder;

// Returns the raw value in the parameter's own units, for example mix as a percentage, not the
// normalised 0 to 1.
float plain(TarnelDelayAudioProcessor& processor, const char* id)
{
    return processor.apvts.getRawParameterValue(id)->load();
}

// Each test starts without settings and removes what it wrote, so tests sharing one process
// (and its temporary home) do not see each other's settings.
class ProcessorPresetTest : public testing::Test
{
protected:
    // Deleting before the test as well means a run starts clean even if earlier code left settings
    // behind.
    void SetUp() override { presets::applicationDataFolder().deleteRecursively(); }
    void TearDown() override { presets::applicationDataFolder().deleteRecursively(); }

    static void writeSettings(const juce::String& json)
    {
        presets::applicationDataFolder().createDirectory();
        presets::settingsFile().replaceWithText(json);
    }
};

TEST_F(ProcessorPresetTest, FreshInstanceStartsOnInitPatch)
{
    TarnelDelayAudioProcessor processor;
    EXPECT_EQ(processor.currentPreset.getName(), "INIT PATCH");
    EXPECT_EQ(processor.currentPreset.getBank(), "Traditional");
    // Tracks the number of presets in the built-in factory document, so it changes with the banks.
    EXPECT_EQ(processor.presetLibrary.getFactoryCount(), 111);
    EXPECT_EQ(processor.presetLibrary.getUserFolder(), presets::defaultPresetFolder());
    EXPECT_FALSE(presets::applicationDataFolder().exists()) << "construction must not write anything";

    // In the parameters' own units.
    EXPECT_FLOAT_EQ(plain(processor, "mu"), 1.0f);
    EXPECT_FLOAT_EQ(plain(processor, "tapCnt"), 64.0f);
    EXPECT_NEAR(plain(processor, "s"), 416.67f, 0.01f); // an eighth note
    EXPECT_FLOAT_EQ(plain(processor, "mix"), 100.0f);
    EXPECT_NEAR(plain(processor, "mout"), 0.0f, 0.05f);
    EXPECT_NEAR(plain(processor, "dcFall"), 31.91f, 0.01f);
    EXPECT_NEAR(plain(processor, "spread"), 7.51f, 0.01f);
    EXPECT_FLOAT_EQ(plain(processor, "tp"), 0.0f);
    // A fresh processor's history holds one entry.
    EXPECT_EQ(processor.getHistory().size(), 1);
}

TEST_F(ProcessorPresetTest, SettingsChooseTheUserFolderAndTheDefaultPreset)
{
    TempFolder user;
    user.write("Mine/Start Here.json", R"({"name": "Start Here", "params": {"mix": 0.5}})");
    user.write("favorites.txt", "Weird/Skids\r\nMine/Start Here");
    writeSettings("{\"presetFolder\": \"" + user.path().getFullPathName() +
                  "\", \"defaultPatchId\": \"Mine/Start Here\"}");

    TarnelDelayAudioProcessor processor;
    EXPECT_EQ(processor.presetLibrary.getUserFolder(), user.path());
    EXPECT_EQ(processor.currentPreset.getName(), "Start Here");
    EXPECT_EQ(processor.currentPreset.getBank(), "Mine");
    // Preset files store normalised values, so the file's 0.5 for mix reads as 50 in percent.
    EXPECT_FLOAT_EQ(plain(processor, "mix"), 50.0f); // the file's one value
    EXPECT_FLOAT_EQ(plain(processor, "g"), 0.0f);    // everything else at its default
    EXPECT_FLOAT_EQ(plain(processor, "tapCnt"), 64.0f);
    // Favourites are read from the chosen user folder during construction.
    EXPECT_TRUE(processor.presetLibrary.isFavourite("Weird/Skids"));
}

TEST_F(ProcessorPresetTest, DeletedDefaultPresetFallsBackToInitPatch)
{
    // A missing folder reverts the user folder to its default, and a missing default id reverts
    // the preset to INIT PATCH.
    writeSettings(R"({"presetFolder": "/nonexistent/vorl", "defaultPatchId": "Mine/Deleted"})");
    TarnelDelayAudioProcessor processor;
    EXPECT_EQ(processor.currentPreset.getName(), "INIT PATCH");
    EXPECT_EQ(processor.presetLibrary.getUserFolder(), presets::defaultPresetFolder());
}

TEST_F(ProcessorPresetTest, UserPresetOverridesTheFactoryPresetOfTheSameId)
{
    TempFolder user;
    writeSettings("{\"presetFolder\": \"" + user.path().getFullPathName() + "\"}");
    TarnelDelayAudioProcessor processor;
    auto& library = processor.presetLibrary;

    // setValueNotifyingHost takes a normalised value, so 0.25 is a quarter of the mix range.
    processor.apvts.getParameter("mix")->setValueNotifyingHost(0.25f);
    const auto saved =
        library.savePreset(user / "Traditional/INIT PATCH.json", "INIT PATCH", processor.captureParams());
    ASSERT_NE(saved, juce::File());

    const auto* found = library.findPatchById("Traditional/INIT PATCH");
    ASSERT_NE(found, nullptr);
    // An index at or past the factory part means the user copy is the one found.
    EXPECT_GE(found - library.getPatches().data(), library.getFactoryCount());

    const auto merged = library.mergeTrees(library.buildTree(true), library.buildTree(false));
    int initEntries = 0;
    for (const auto& bank : merged.children)
        if (bank.name == "Traditional")
            for (const auto* patch : bank.patches)
                initEntries += patch->name == "INIT PATCH" ? 1 : 0;
    // The merged tree shows one INIT PATCH in Traditional, with the user copy in place of the
    // factory one.
    EXPECT_EQ(initEntries, 1);

    int listed = 0;
    for (const auto* patch : library.orderedPatches())
        listed += patch->getId() == "Traditional/INIT PATCH" ? 1 : 0;
    EXPECT_EQ(listed, 2); // factory and user; the panel shows one
}

TEST_F(ProcessorPresetTest, SavedPresetReadsBackToEveryValueExactly)
{
    TempFolder user;
    TarnelDelayAudioProcessor processor;
    processor.presetLibrary.setUserFolder(user.path());
    // A fixed seed makes the random normalised values the same on every run.
    juce::Random random(1234);
    for (auto* parameter : processor.getParameters())
        parameter->setValueNotifyingHost(random.nextFloat());
    const auto captured = processor.captureParams();

    ASSERT_NE(processor.presetLibrary.savePreset(user / "Round Trip.json", "Round Trip", captured),
              juce::File());
    // Applying INIT PATCH first changes the values, so the comparison shows they come back from
    // the file.
    processor.applyPatch(*processor.presetLibrary.findPatchById("Traditional/INIT PATCH"));
    processor.applyPatch(*processor.presetLibrary.findPatchById("Round Trip"));

    const auto again = processor.captureParams();
    for (const auto* id : vorl::kParameterIds)
        EXPECT_EQ((double)again[id], (double)captured[id]) << id;
}

TEST_F(ProcessorPresetTest, FactoryPresetsNeverInheritFromThePreviousOne)
{
    TarnelDelayAudioProcessor processor;
    const auto& library = processor.presetLibrary;
    processor.applyPatch(*library.findPatchById("Weird/Bouncy Ball"));
    // The value changed by hand must not survive the next factory preset.
    processor.apvts.getParameter("dcFall")->setValueNotifyingHost(1.0f);
    ASSERT_EQ(processor.tapCount.load(), 24);

    processor.applyPatch(*library.findPatchById("Weird/Skids"));
    EXPECT_EQ(processor.tapCount.load(), 64);
    EXPECT_FLOAT_EQ(plain(processor, "dcFall"), 25.0f);
    EXPECT_FLOAT_EQ(plain(processor, "io2x"), 0.0f);
}
} // namespace

namespace
{
// Factory presets and presets saved now have a note-valued predelay under Tap Sync; a user
// preset file saved before (no "notePredelay" key) keeps its predelay in milliseconds.
TEST_F(ProcessorPresetTest, PresetsCarryWhetherTheirPredelayIsANote)
{
    TempFolder user;
    TarnelDelayAudioProcessor processor;
    processor.presetLibrary.setUserFolder(user.path());
    processor.applyPatch(*processor.presetLibrary.findPatchById("Traditional/Eighth Note Pulse"));
    EXPECT_TRUE(processor.isPredelayNoteValued());

    // The fourth argument stores whether the predelay is a note, and it is written as the
    // "notePredelay" key.
    ASSERT_NE(processor.presetLibrary.savePreset(user / "Noted.json", "Noted", processor.captureParams(),
                                                 processor.isPredelayNoteValued()),
              juce::File());
    EXPECT_TRUE((bool)presets::readJsonObjectFile(user / "Noted.json")["notePredelay"]);

    // Writes the file directly, without a "notePredelay" key, as an older save would have been.
    auto* old = new juce::DynamicObject();
    old->setProperty("name", "Old");
    old->setProperty("params", processor.captureParams());
    ASSERT_TRUE(presets::writeJsonFile(user / "Old.json", juce::var(old)));
    // The file was written outside the library, so a rescan is needed before it can be found.
    processor.presetLibrary.rescanUserPresets();

    processor.applyPatch(*processor.presetLibrary.findPatchById("Old"));
    EXPECT_FALSE(processor.isPredelayNoteValued());
    processor.applyPatch(*processor.presetLibrary.findPatchById("Noted"));
    EXPECT_TRUE(processor.isPredelayNoteValued());
}
} // namespace
} // namespace vorl
