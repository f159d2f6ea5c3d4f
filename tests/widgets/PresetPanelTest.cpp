/*
 * Drives the preset panel against a real processor and a preset library built from a small factory
 * JSON plus a temporary user folder. The fixture rebuilds the panel on the processor's current
 * preset, sends chosen patches to the processor, and reads parameters back from it. File dialogs
 * are replaced by a recorder, so a test supplies the chosen file itself. The tests cover menu
 * layout and item ids, arrow navigation, the changed mark, saving and its refusals, opening
 * outside files, favourites, folder changes and failure messages that clear after a time.
 */
#include "../presets/TempFolder.h"
#include "PanelTestSupport.h"
#include "editor/PresetPanelComponent.h"
#include "presets/PresetFiles.h"
#include "presets/UserSettings.h"
#include "processor/PluginProcessor.h"

#include <gtest/gtest.h>

#include <thread>

namespace vorl
{
using vorl::test::plainValue;
using vorl::test::setPlainValue;
using vorl::test::TempFolder;

namespace
{
// Three factory banks, one with a category; "INIT PATCH" sits in "Traditional".
const char* const kFactory = R"({"banks": [
  {"bank": "Character", "patches": [
    {"name": "Warm", "params": {"g": 0.1}},
    {"name": "Dusty", "params": {"g": 0.2}}]},
  {"bank": "Sound Design", "patches": [
    {"name": "Zap", "params": {"g": 0.3}},
    {"name": "Glacial Drift", "category": "Long & Cosmic", "params": {"g": 0.4}}]},
  {"bank": "Traditional", "patches": [
    {"name": "INIT PATCH", "params": {}},
    {"name": "Slapback", "params": {"g": 0.5}}]}]})";

// One line per menu level: "text#id" with "+" when ticked and "-" when disabled, "---" for a
// separator, "Name{...}" for a sub-menu.
juce::String describe(const juce::PopupMenu& menu)
{
    // Recurses into sub-menus, so the whole tree becomes one string; for example, a ticked,
    // disabled item Slapback with id 9001 becomes "Slapback#9001+-".
    juce::StringArray items;
    for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
    {
        const auto& item = it.getItem();
        if (item.isSeparator)
            items.add("---");
        else if (item.subMenu != nullptr)
            items.add(item.text + "{" + describe(*item.subMenu) + "}");
        else
            items.add(item.text + "#" + juce::String(item.itemID) + (item.isTicked ? "+" : "") +
                      (item.isEnabled ? "" : "-"));
    }
    // Items on one level are joined by " | ", and each sub-menu's level sits inside braces, so
    // nesting shows as nested braces.
    return items.joinIntoString(" | ");
}

// Preset items only: the title item repeats the current preset's name.
int countPresetItemsNamed(const juce::PopupMenu& menu, const juce::String& text)
{
    int count = 0;
    // The second iterator argument makes it search sub-menus too. Ids at or above
    // kCurrentPresetItem are left out, which drops the title item and the commands.
    for (juce::PopupMenu::MenuItemIterator it(menu, true); it.next();)
        if (it.getItem().subMenu == nullptr && it.getItem().text == text &&
            it.getItem().itemID < kCurrentPresetItem)
            ++count;
    return count;
}

// The command tail that every menu ends with. Command ids lie in the 9000s, far above the preset
// items, which are numbered from 1, so results from the two ranges cannot collide.
const char* const kCommands = "Save (Overwrite)#9015 | Save As...#9002 | --- | Save As Default#9010 | "
                              "Open Other Preset...#9011 | Change Preset Folder...#9012 | "
                              "Organize Presets#9013 | Refresh#9014";

// The panel with its file dialogs replaced: each launch is recorded, and the test chooses.
class PanelWithRecordedDialogs : public PresetPanelComponent
{
public:
    using PresetPanelComponent::PresetPanelComponent;

    // One recorded dialog launch: its title and the callback the panel would run with the chosen
    // file. A test calls onChosen to act as the user's pick.
    struct Launch
    {
        juce::String title;
        std::function<void(const juce::File&)> onChosen;
    };
    std::vector<Launch> launches;

protected:
    // Overrides the panel's dialog launch so that no window opens; the filter and flag arguments
    // are dropped, and nothing is saved until a test runs the kept callback.
    void launchChooser(const juce::String& title, const juce::String&, int,
                       std::function<void(const juce::File&)> onChosen) override
    {
        launches.push_back({title, std::move(onChosen)});
    }
};

class PresetPanelTest : public testing::Test
{
protected:
    // The library is pointed at the temporary folder, scanned, and given that folder's favourites
    // before the panel exists, so the first panel already sees them.
    PresetPanelTest()
    {
        library.setUserFolder(user / "Presets");
        library.rescanUserPresets();
        library.loadFavourites();
        rebuildPanel();
    }

    // Creates a new panel on the processor's current preset, as when the editor window reopens.
    // The lambdas capture this, tying the panel to this fixture.
    void rebuildPanel()
    {
        panel = std::make_unique<PanelWithRecordedDialogs>(processor.currentPreset, library);
        panel->setSize(300, 26);
        panel->setSettingsFile(user / "settings.json");
        panel->onPatchSelected = [this](const presets::Patch& patch) { processor.applyPatch(patch); };
        panel->getCurrentParams = [this] { return processor.captureParams(); };
    }

    // The name stored inside the file is never what the menu shows: the preset takes its id and
    // name from its path below Presets without .json, as Character/Warm shows in the menu test.
    void writeUserPreset(const juce::String& relativePath, float gain)
    {
        auto file = user / ("Presets/" + relativePath);
        file.getParentDirectory().createDirectory();
        file.replaceWithText(R"({"name": "ignored", "params": {"g": )" + juce::String(gain) + "}}");
    }

    // ASSERT_NE in a void helper returns only from this helper, so the calling test carries on
    // after a failed lookup.
    void load(const juce::String& id)
    {
        const auto* patch = library.findPatchById(id);
        ASSERT_NE(patch, nullptr) << id;
        panel->loadPatch(*patch);
    }

    // Moves a parameter to another value, whatever it is now.
    void nudge(const char* id)
    {
        auto* parameter = processor.apvts.getParameter(id);
        // Moves the normalised value to 0 when it is above 0.5 and to 1 otherwise, so the value
        // always changes: 0.4 goes to 1, 0.7 goes to 0, and exactly 0.5 goes to 1.
        parameter->setValueNotifyingHost(parameter->getValue() > 0.5f ? 0.0f : 1.0f);
    }

    // Declaration order matters: the folder and processor exist before the library and panel that
    // use them, and destruction runs in reverse, dropping the panel first.
    TempFolder user;
    TarnelDelayAudioProcessor processor;
    // Holds only the factory banks until the constructor sets the user folder and rescans.
    presets::PresetLibrary library{kFactory};
    std::unique_ptr<PanelWithRecordedDialogs> panel;
};

TEST_F(PresetPanelTest, MenuListsFavouritesThenTheMergedTreeThenTheCommands)
{
    const struct
    {
        const char* name;
        bool withUserPresetsAndFavourites;
        const char* current;
        bool dirty;
        juce::String expected;
    } cases[] = {
        {"factory only", false, "Traditional/Slapback", false,
         juce::String("Slapback#9001+- | --- | Character{Dusty#1 | Warm#2} | "
                      "Sound Design{Long & Cosmic{Glacial Drift#3} | Zap#4} | Traditional{Slapback#5+} | "
                      "INIT PATCH#6 | --- | Add to Favorites#9003 | ") +
             kCommands},
        {"favourites and user presets", true, "Character/Warm", true,
         juce::String(
             "Warm*#9001+- | --- | Favorites{Warm#1+ | INIT PATCH#2} | Character{Dusty#3 | Warm#4+} | "
             "Mine{Echo#5} | Sound Design{Long & Cosmic{Glacial Drift#6} | Zap#7} | "
             "Traditional{Slapback#8} | Solo#9 | INIT PATCH#10 | --- | Remove from Favorites#9003 | ") +
             kCommands},
    };
    for (const auto& c : cases)
    {
        // The second case adds a user override of Warm, a user folder Mine, a top-level Solo and
        // two favourites. The favourites file uses CRLF line ends and still yields two entries.
        if (c.withUserPresetsAndFavourites)
        {
            writeUserPreset("Character/Warm.json", 0.9f); // overrides the factory "Warm"
            writeUserPreset("Mine/Echo.json", 0.6f);
            writeUserPreset("Solo.json", 0.7f);
            (user / "Presets/favorites.txt").replaceWithText("Character/Warm\r\nTraditional/INIT PATCH\r\n");
            library.rescanUserPresets();
            library.loadFavourites();
        }
        // In the factory case the current preset is ticked both in the disabled title 9001 and
        // inside its bank, and INIT PATCH leaves Traditional for the end of the tree. The second
        // case adds Favorites first, then Mine, with Solo after the banks.
        load(c.current);
        if (c.dirty)
            nudge("g");
        EXPECT_EQ(describe(panel->buildPresetMenu()), c.expected) << c.name;
    }

    // Item 4 is the user's "Warm", which replaced the factory one.
    panel->handleMenuResult(4);
    EXPECT_EQ(panel->getCurrentId(), "Character/Warm");
    // The user file stored g as 0.9 in the 0 to 1 range, so the plain value must match the
    // parameter's conversion of 0.9; this shows the user file won over the factory 0.1.
    EXPECT_NEAR(plainValue(processor.apvts, "g"), processor.apvts.getParameter("g")->convertFrom0to1(0.9f),
                1e-3);
    // Item 6 of the second menu is Glacial Drift inside the Long & Cosmic category: its id carries
    // the category, and the label shows only the name.
    panel->handleMenuResult(6);
    EXPECT_EQ(panel->getCurrentId(), "Sound Design/Long & Cosmic/Glacial Drift");
    EXPECT_EQ(panel->getLabelText(), "Glacial Drift");
}

TEST_F(PresetPanelTest, SaveOverwriteIsDisabledWithoutAName)
{
    // With an empty name and bank there is nothing to overwrite, so the overwrite item carries the
    // trailing "-" that marks it disabled.
    panel->setCurrent("", "");
    const auto description = describe(panel->buildPresetMenu());
    EXPECT_TRUE(description.contains("Save (Overwrite)#9015-")) << description;
}

TEST_F(PresetPanelTest, ArrowsStepThroughTheNavigationOrderAndWrapAround)
{
    // The navigation list runs through the ids in this fixed order and wraps at both ends; INIT
    // PATCH keeps its place in Traditional here, unlike in the menu.
    ASSERT_EQ(panel->getNavList(),
              (std::vector<juce::String>{"Character/Dusty", "Character/Warm",
                                         "Sound Design/Long & Cosmic/Glacial Drift", "Sound Design/Zap",
                                         "Traditional/INIT PATCH", "Traditional/Slapback"}));
    const struct
    {
        const char *name, *bank;
        int delta;
        const char* expected;
    } cases[] = {
        {"Slapback", "Traditional", +1, "Character/Dusty"},
        {"Dusty", "Character", -1, "Traditional/Slapback"},
        {"Warm", "Character", +1, "Sound Design/Long & Cosmic/Glacial Drift"},
        // Not in the list (opened from another file): counts as the first entry.
        {"Elsewhere", "", +1, "Character/Warm"},
        {"Elsewhere", "", -1, "Traditional/Slapback"},
    };
    for (const auto& c : cases)
    {
        panel->setCurrent(c.name, c.bank);
        // The nudge marks the preset as changed before each step, so the checks below show that a
        // step clears the mark and copies the new name and bank into the processor's preset.
        nudge("g");
        panel->step(c.delta);
        EXPECT_EQ(panel->getCurrentId(), c.expected) << c.name << " " << c.delta;
        EXPECT_EQ(processor.currentPreset.getName() + "|" + processor.currentPreset.getBank(),
                  panel->getCurrentName() + "|" + panel->getCurrentBank());
        EXPECT_FALSE(panel->getLabelText().endsWith("*")) << c.name;
    }
}

TEST_F(PresetPanelTest, OnlyWatchedParametersMarkThePresetAsChanged)
{
    // Each watched parameter, nudged after a fresh load, must add the star.
    for (const auto* id : vorl::CurrentPreset::kWatchedParams)
    {
        load("Traditional/Slapback");
        ASSERT_EQ(panel->getLabelText(), "Slapback");
        nudge(id);
        EXPECT_EQ(panel->getLabelText(), "Slapback*") << id;
    }
    // Parameters outside the watched set change neither the label nor isDirty.
    for (const auto* id : {"tapCnt", "mout", "pitchOn", "pitch2x", "tDarken"})
    {
        load("Traditional/Slapback");
        nudge(id);
        EXPECT_EQ(panel->getLabelText(), "Slapback") << id;
        EXPECT_FALSE(panel->isDirty()) << id;
    }
}

// The current preset and its mark belong to the processor: closing and opening the window keeps
// them, and an edit made while the window is closed (host automation) is marked when it opens.
TEST_F(PresetPanelTest, TheNameAndChangedMarkOutliveTheWindow)
{
    // The panel is destroyed before the edit, so only the processor can record it; the rebuilt
    // panel must show the star straight away.
    load("Traditional/Slapback");
    panel.reset();
    nudge("mix");
    rebuildPanel();
    EXPECT_EQ(panel->getLabelText(), "Slapback*");

    (user / "Presets/Mine").createDirectory();
    // Saving as Mine/Kept renames the preset and clears the mark, and a second rebuild reads the
    // same state back from the processor.
    ASSERT_TRUE(panel->saveAs(user / "Presets/Mine/Kept"));
    EXPECT_EQ(panel->getLabelText(), "Kept");
    rebuildPanel();
    EXPECT_EQ(panel->getLabelText(), "Kept");
    EXPECT_EQ(processor.currentPreset.getId(), "Mine/Kept");
    EXPECT_FALSE(processor.currentPreset.isChanged());
}

// Host automation may arrive on the audio thread: the label follows on the message thread.
TEST_F(PresetPanelTest, ChangeOnAnotherThreadReachesTheLabelOnTheMessageThread)
{
    load("Character/Warm");
    // The edit runs on a plain thread, the way automation arrives from off the message thread. The
    // dirty flag is set at once, while the label waits for delivered messages, for up to 40
    // rounds.
    std::thread automation([this] { nudge("mix"); });
    automation.join();
    EXPECT_TRUE(panel->isDirty());
    for (int i = 0; i < 40 && !panel->getLabelText().endsWith("*"); ++i)
        vorl::test::deliverMessages();
    EXPECT_EQ(panel->getLabelText(), "Warm*");
}

// Overwriting a factory preset would hide it behind a user file of the same identifier: the
// panel asks for a new name instead, and the factory preset stays reachable and unchanged.
TEST_F(PresetPanelTest, OverwriteOfAFactoryPresetAsksForANewNameAndKeepsBoth)
{
    // Overwriting a factory preset after a change to mix opens exactly one Save Preset dialog, and
    // the user folder holds no JSON until a name is chosen.
    load("Sound Design/Long & Cosmic/Glacial Drift");
    setPlainValue(processor.apvts, "mix", 33.0f);
    panel->handleMenuResult(kSaveOverwriteItem);
    ASSERT_EQ(panel->launches.size(), 1u);
    EXPECT_EQ(panel->launches[0].title, "Save Preset");
    EXPECT_TRUE(presets::findJsonFilesBelow(user / "Presets").isEmpty()) << "nothing written before a name";

    // The same name at the top of the user folder is another preset.
    panel->launches[0].onChosen(user / "Presets/Glacial Drift");
    ASSERT_TRUE((user / "Presets/Glacial Drift.json").existsAsFile());
    EXPECT_EQ(panel->getCurrentId(), "Glacial Drift");
    EXPECT_EQ(panel->getLabelText(), "Glacial Drift");
    // Two preset items now carry the name: the factory one in its category and the user one at the
    // top level.
    EXPECT_EQ(countPresetItemsNamed(panel->buildPresetMenu(), "Glacial Drift"), 2);

    // Mix moves to 80 so that reloading the factory preset has something to change: g returns to
    // the factory 0.4, mix ends away from 33, and only the user's copy brings 33 back.
    setPlainValue(processor.apvts, "mix", 80.0f);
    load("Sound Design/Long & Cosmic/Glacial Drift");
    EXPECT_NEAR(processor.apvts.getParameter("g")->getValue(), 0.4f, 1e-6) << "the factory preset";
    EXPECT_GT(std::abs(plainValue(processor.apvts, "mix") - 33.0f), 0.5f) << "not the user's copy";
    load("Glacial Drift");
    EXPECT_NEAR(plainValue(processor.apvts, "mix"), 33.0f, 0.01f);
}

// A user file that already overrides a factory preset (saved by an earlier version) is the user's:
// overwriting it writes it again.
TEST_F(PresetPanelTest, OverwriteOfAUserFileOverridingAFactoryPresetWritesIt)
{
    // This user file overrides the factory Warm, so overwriting writes it at once, without a
    // dialog, and the star goes away.
    writeUserPreset("Character/Warm.json", 0.7f);
    library.rescanUserPresets();
    load("Character/Warm");
    nudge("g");
    panel->saveOverwrite();
    EXPECT_TRUE(panel->launches.empty());
    EXPECT_EQ(panel->getLabelText(), "Warm");
    const auto saved = presets::readJsonObjectFile(user / "Presets/Character/Warm.json");
    // Saved params hold normalised values, so the file's g is compared with getValue rather than
    // the plain value.
    EXPECT_NEAR(static_cast<float>(saved["params"]["g"]), processor.apvts.getParameter("g")->getValue(),
                1e-6);
}

// A save that cannot write says why and changes nothing: not the files, not the current preset.
TEST_F(PresetPanelTest, FailedSavesSayWhyAndLeaveEverythingAsItWas)
{
    writeUserPreset("Mine/Take.json", 0.2f);
    library.rescanUserPresets();
    load("Mine/Take");
    nudge("g");
    // A folder (not empty, so it cannot be replaced) where the preset's file would have to be.
    const auto blocker = user / "Presets/Mine/Take.json";
    // Deleting the file and creating a child under the same path turns that path into a non-empty
    // folder, so writing the preset there fails.
    blocker.deleteFile();
    blocker.getChildFile("inside").create();

    panel->saveOverwrite();
    // The overwrite and Save As paths both report the same message; the id, the changed mark and
    // the blocking folder all stay as they were.
    EXPECT_EQ(panel->getLabelText(), "SAVE FAILED: CANNOT WRITE");
    EXPECT_EQ(panel->getCurrentId(), "Mine/Take");
    EXPECT_TRUE(panel->isDirty());
    EXPECT_TRUE(blocker.isDirectory());

    EXPECT_FALSE(panel->saveAs(blocker));
    EXPECT_EQ(panel->getLabelText(), "SAVE FAILED: CANNOT WRITE");
    EXPECT_EQ(panel->getCurrentId(), "Mine/Take");

    // The next label update shows the preset again.
    nudge("g");
    EXPECT_EQ(panel->getLabelText(), "Take*");
}

// Names the file dialog hands back that cannot become a preset file name, or would invent a
// folder or hide a factory preset, are refused with their reason; nothing is written.
TEST_F(PresetPanelTest, SaveAsRefusesNamesThatCannotBePresets)
{
    (user / "Presets/Traditional").createDirectory();
    const juce::String longest = juce::String::repeatedString("a", 250); // 255 bytes with ".json"
    const struct
    {
        // Names are judged after trimming and without .json, so "   " and " .json" are both empty.
        // The limit is 255 bytes including the extension: 250 letters give 255 and save, 251 give
        // 256 and fail, and 126 two-byte letters fail at 257 bytes though they make only 131
        // characters.
        juce::String chosen;
        const char* reason; // nullptr: saved
    } cases[] = {
        {"   ", "SAVE FAILED: EMPTY NAME"},
        {" .json", "SAVE FAILED: EMPTY NAME"},
        {juce::String::repeatedString("x", 300), "SAVE FAILED: NAME TOO LONG"},
        {longest + "b", "SAVE FAILED: NAME TOO LONG"},
        // 126 two-byte letters: 126 characters but 257 bytes.
        {juce::String::repeatedString(juce::String::fromUTF8("\xc3\xa9"), 126), "SAVE FAILED: NAME TOO LONG"},
        {"Dub/Slap  Echo", "SAVE FAILED: NO FOLDER \"Dub\""},
        {"Traditional/Slapback", "SAVE FAILED: FACTORY PRESET NAME"},
        {longest, nullptr},
        {"Traditional/Slapback Two", nullptr},
    };
    // Dub does not exist and must not be created. Traditional/Slapback would hide the factory
    // preset, while Traditional/Slapback Two is free because the Traditional folder was made
    // above.
    load("Character/Dusty");
    nudge("g");
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.chosen);
        // Counting JSON files before and after each attempt shows that a refusal writes nothing
        // and a success writes exactly one file.
        const auto before = presets::findJsonFilesBelow(user / "Presets").size();
        const bool saved = panel->saveAs(user / ("Presets/" + c.chosen));
        if (c.reason != nullptr)
        {
            EXPECT_FALSE(saved);
            EXPECT_EQ(panel->getLabelText(), c.reason);
            EXPECT_EQ(presets::findJsonFilesBelow(user / "Presets").size(), before);
            EXPECT_FALSE((user / "Presets/Dub").exists());
            EXPECT_EQ(panel->getCurrentId(), "Character/Dusty");
        }
        else
        {
            EXPECT_TRUE(saved);
            EXPECT_EQ(presets::findJsonFilesBelow(user / "Presets").size(), before + 1);
            // Reloading Dusty after each save puts the current id back to Character/Dusty for the
            // refusal checks that follow.
            load("Character/Dusty");
        }
    }
}

// A preset opened from anywhere carries a name from its file; overwriting must not let that
// name lead out of the preset folder, be blank or exceed a file name.
TEST_F(PresetPanelTest, OverwriteRefusesNamesThatCannotBeFileNames)
{
    // Each stored name goes into a file outside the preset folder, which is then opened;
    // overwriting uses that stored name, so ../escape and Dub/Slap are refused for their slash.
    const struct
    {
        juce::String storedName;
        const char* reason;
    } cases[] = {
        {"../escape", "SAVE FAILED: NO / OR \\ IN NAMES"},
        {"Dub/Slap", "SAVE FAILED: NO / OR \\ IN NAMES"},
        {"  ", "SAVE FAILED: EMPTY NAME"},
        {juce::String::repeatedString("x", 260), "SAVE FAILED: NAME TOO LONG"},
    };
    const auto opened = user / "elsewhere/trap.json";
    opened.getParentDirectory().createDirectory();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.storedName);
        // Building the JSON through DynamicObject escapes slashes and spaces in the name exactly;
        // the var holds the object by reference count.
        auto* object = new juce::DynamicObject();
        object->setProperty("name", c.storedName);
        object->setProperty("params", juce::var(new juce::DynamicObject()));
        opened.replaceWithText(juce::JSON::toString(juce::var(object)));

        ASSERT_TRUE(panel->openPresetFile(opened));
        EXPECT_EQ(panel->getCurrentName(), c.storedName);
        panel->saveOverwrite();
        EXPECT_EQ(panel->getLabelText(), c.reason);
        EXPECT_FALSE((user / "escape.json").exists());
        // Only trap.json exists anywhere under the temporary folder, so no refused name wrote a
        // file, escape.json one level above Presets included.
        EXPECT_EQ(presets::findJsonFilesBelow(user.path()).size(), 1) << "only the opened file";
    }
}

// The failure message gives way to the preset's name after a few seconds, or at the next action.
TEST_F(PresetPanelTest, FailureMessageClearsAfterAFewSecondsOrTheNextAction)
{
    // An empty name fails. Half of kFailureShownMs later the message is still up, and after the
    // other half plus a 400 ms margin the name Dusty is back.
    load("Character/Dusty");
    EXPECT_FALSE(panel->saveAs(user / "Presets/   "));
    ASSERT_TRUE(panel->getLabelText().startsWith("SAVE FAILED"));
    juce::MessageManager::getInstance()->runDispatchLoopUntil(PresetPanelComponent::kFailureShownMs / 2);
    EXPECT_TRUE(panel->getLabelText().startsWith("SAVE FAILED")) << "readable for a while";
    juce::MessageManager::getInstance()->runDispatchLoopUntil(PresetPanelComponent::kFailureShownMs / 2 +
                                                              400);
    EXPECT_EQ(panel->getLabelText(), "Dusty");

    // A second failure is cleared at once by the next action, a step from Dusty to Warm.
    EXPECT_FALSE(panel->saveAs(user / "Presets/   "));
    panel->step(+1);
    EXPECT_EQ(panel->getLabelText(), "Warm");
}

// "Organize Presets" shows the folder in the file manager; when there is none, the user is told
// where the folder is.
TEST_F(PresetPanelTest, OrganizePresetsSaysWhereTheFolderIsWhenNothingCanOpenIt)
{
    const struct
    {
        const char* opener;
        bool fails;
    } cases[] = {{"/nonexistent/opener", true}, {"false", true}, {"true", false}};
    // The opener program is replaced by one that cannot start, one that exits with failure and one
    // that exits with success; only the first two lead to the message.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.opener);
        juce::StringArray shown;
        panel->onShowMessage = [&shown](const juce::String& title, const juce::String& text,
                                        const juce::String& detail) {
            shown = {title, text, detail};
        };
        panel->folderOpener.openerProgram = c.opener;
        panel->handleMenuResult(kOrganizeItem);
        EXPECT_TRUE((user / "Presets").isDirectory()) << "created so that it can be shown";
        // The message may arrive later, so the message loop runs in 50 ms slices until something
        // is shown or three seconds pass.
        const auto until = juce::Time::getMillisecondCounter() + 3000;
        while (shown.isEmpty() && juce::Time::getMillisecondCounter() < until)
            juce::MessageManager::getInstance()->runDispatchLoopUntil(50);
        if (c.fails)
        {
            ASSERT_EQ(shown.size(), 3);
            EXPECT_EQ(shown[0], "Organize Presets");
            // The third field, the detail, carries the preset folder's full path.
            EXPECT_EQ(shown[2], (user / "Presets").getFullPathName());
        }
        else
        {
            EXPECT_TRUE(shown.isEmpty());
        }
    }
}

TEST_F(PresetPanelTest, OpeningAnotherPresetFileLoadsItOrSaysItFailed)
{
    // A nameless file is named after its file name, here "the file". Text that is not JSON, an
    // array, or an object without params fails to load.
    const struct
    {
        const char* name;
        const char* text;
        bool loads;
        const char* expectedName;
    } cases[] = {
        {"named", R"({"name": "Borrowed", "params": {"g": 0.25}})", true, "Borrowed"},
        {"nameless", R"({"params": {"g": 0.25}})", true, "the file"},
        {"not JSON", "this is not a preset", false, ""},
        {"an array", R"([{"params": {"g": 0.25}}])", false, ""},
        {"settings, not a preset", R"({"presetFolder": "/tmp"})", false, ""},
    };
    for (const auto& c : cases)
    {
        load("Traditional/Slapback");
        // Mix is set to 12 after the load, so a failed open can be shown to leave the parameters
        // untouched.
        setPlainValue(processor.apvts, "mix", 12.0f);
        const auto file = user / "elsewhere/the file.json";
        file.getParentDirectory().createDirectory();
        file.replaceWithText(c.text);

        EXPECT_EQ(panel->openPresetFile(file), c.loads) << c.name;
        if (c.loads)
        {
            EXPECT_EQ(panel->getCurrentName(), c.expectedName) << c.name;
            EXPECT_EQ(panel->getCurrentBank(), "") << c.name;
            EXPECT_EQ(panel->getLabelText(), c.expectedName) << c.name;
            EXPECT_NEAR(processor.apvts.getParameter("g")->getValue(), 0.25f, 1e-3) << c.name;
            // An opened file gets an empty bank and stays out of the library, so a lookup by its
            // name finds nothing.
            EXPECT_EQ(library.findPatchById(c.expectedName), nullptr) << "not added to the library";
        }
        else
        {
            EXPECT_EQ(panel->getLabelText(), "LOAD FAILED") << c.name;
            EXPECT_EQ(panel->getCurrentId(), "Traditional/Slapback") << c.name;
            EXPECT_NEAR(plainValue(processor.apvts, "mix"), 12.0f, 0.01f) << c.name;
        }
    }
}

TEST_F(PresetPanelTest, SaveAsAddsTheExtensionAndBecomesTheCurrentPreset)
{
    load("Character/Dusty");
    nudge("g");
    (user / "Presets/Sub").createDirectory();
    // Only .json is appended: My.Take keeps its dot and becomes My.Take.json, with id Sub/My.Take
    // and a stored name of My.Take.
    ASSERT_TRUE(panel->saveAs(user / "Presets/Sub/My.Take"));
    EXPECT_TRUE((user / "Presets/Sub/My.Take.json").existsAsFile());
    EXPECT_EQ(panel->getCurrentId(), "Sub/My.Take");
    EXPECT_EQ(panel->getLabelText(), "My.Take");
    // The new preset joins the navigation list at once, without a Refresh.
    EXPECT_NE(std::find(panel->getNavList().begin(), panel->getNavList().end(), "Sub/My.Take"),
              panel->getNavList().end());
    const auto saved = presets::readJsonObjectFile(user / "Presets/Sub/My.Take.json");
    EXPECT_EQ(saved["name"].toString(), "My.Take");
    EXPECT_NEAR(static_cast<float>(saved["params"]["g"]), processor.apvts.getParameter("g")->getValue(),
                1e-6);
}

TEST_F(PresetPanelTest, FavouritesDefaultAndRefreshCommands)
{
    load("Sound Design/Zap");
    // The toggle flips the favourite state and writes favorites.txt into the user preset folder;
    // pressing it again removes the entry.
    panel->handleMenuResult(kFavouriteToggleItem);
    EXPECT_TRUE(library.isFavourite("Sound Design/Zap"));
    EXPECT_EQ((user / "Presets/favorites.txt").loadFileAsString().trim(), "Sound Design/Zap");
    panel->handleMenuResult(kFavouriteToggleItem);
    EXPECT_FALSE(library.isFavourite("Sound Design/Zap"));

    // Save As Default records Zap in settings.json, where findDefaultPatch finds it again.
    panel->handleMenuResult(kSaveAsDefaultItem);
    const auto* defaultPatch = presets::findDefaultPatch(library, user / "settings.json");
    ASSERT_NE(defaultPatch, nullptr);
    EXPECT_EQ(defaultPatch->getId(), "Sound Design/Zap");

    // Later.json is written after the last scan, so it shows up only after Refresh, at the end of
    // the navigation list.
    writeUserPreset("Later.json", 0.3f);
    panel->handleMenuResult(kRefreshItem);
    EXPECT_EQ(panel->getNavList().back(), "Later");

    // Unknown results and a dismissed menu do nothing.
    for (int result : {0, 11, 9001, 9999})
        panel->handleMenuResult(result);
    // 9001 is the title item's id, so picking the title leaves the current preset alone, as do the
    // other unknown results.
    EXPECT_EQ(panel->getCurrentId(), "Sound Design/Zap");
}

TEST_F(PresetPanelTest, NewPresetFolderBringsItsOwnPresetsAndFavourites)
{
    // The old folder holds Old and a favourite for it; switching folders must drop both.
    writeUserPreset("Old.json", 0.1f);
    (user / "Presets/favorites.txt").replaceWithText("Old");
    library.rescanUserPresets();
    library.loadFavourites();

    const auto other = user / "Other";
    other.getChildFile("New.json").create();
    other.getChildFile("New.json").replaceWithText(R"({"name": "New", "params": {}})");
    other.getChildFile("favorites.txt").replaceWithText("New");

    // After the switch, settings.json names the new folder, and presets and favourites come from
    // it alone; the title still shows INIT PATCH, ticked and disabled.
    panel->usePresetFolder(other);
    EXPECT_EQ(presets::readPresetFolder(user / "settings.json"), other);
    EXPECT_EQ(library.getFavourites(), juce::StringArray{"New"});
    EXPECT_EQ(panel->getNavList().back(), "New");
    EXPECT_EQ(std::count(panel->getNavList().begin(), panel->getNavList().end(), "Old"), 0);
    EXPECT_TRUE(describe(panel->buildPresetMenu()).startsWith("INIT PATCH#9001+- | --- | Favorites{New#1}"));
}

TEST_F(PresetPanelTest, ArrowButtonsAndLayout)
{
    load("Character/Dusty");
    // Child index 2 is the next arrow, which starts 22 pixels from the left, is 22 wide and spans
    // the full 26-pixel height; a click steps from Dusty to Warm.
    auto* next = dynamic_cast<juce::Button*>(panel->getChildComponent(2));
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->getButtonText(), ">");
    EXPECT_EQ(next->getBounds(), juce::Rectangle<int>(22, 0, 22, 26));
    vorl::test::click(*next);
    EXPECT_EQ(panel->getCurrentId(), "Character/Warm");
}
} // namespace
} // namespace vorl
