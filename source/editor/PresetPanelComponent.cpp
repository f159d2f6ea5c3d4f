/*
 * Runs the preset row: the label shows the current preset's name with "*" when changed, the arrows
 * step through a list of preset ids without repeats, and a click on the label opens the preset
 * menu, whose result is dispatched to loading, saving, favourite and folder commands. The label is
 * updated at once by the CurrentPreset listener and also polled at 15 Hz by version, so changes
 * made elsewhere show up too. A failure message replaces the name until a deadline passes or the
 * label is next updated. File dialogs and the menu run asynchronously, and each deferred callback
 * checks a SafePointer before touching the panel.
 */
#include "PresetPanelComponent.h"

#include "presets/PresetFiles.h"
#include "presets/PresetNames.h"
#include "presets/UserSettings.h"
#include "widgets/Palette.h"
#include "widgets/Typefaces.h"

namespace vorl
{
namespace
{
// Changes made on other threads reach the label within this time.
constexpr int kLabelPollHz = 15;
} // namespace

// The settings file starts as presets::settingsFile() until setSettingsFile replaces it.
PresetPanelComponent::PresetPanelComponent(vorl::CurrentPreset& currentIn, presets::PresetLibrary& libraryIn)
    : FrameSyncedTimer(this), current(currentIn), library(libraryIn), settings(presets::settingsFile())
{
    nameLabel.setFont(Typefaces::consolas(11.0f));
    nameLabel.setColour(juce::Label::textColourId, Palette::textBright);
    nameLabel.setJustificationType(juce::Justification::centred);
    // Listening to the label and its children lets this component's mouseDown see clicks on the
    // name.
    nameLabel.addMouseListener(this, true);
    addAndMakeVisible(nameLabel);
    addAndMakeVisible(prevButton);
    addAndMakeVisible(nextButton);

    prevButton.onClick = [this] { step(-1); };
    nextButton.onClick = [this] { step(+1); };

    // The destructor removes this listener and the label's mouse listener again.
    current.addListener(this);
    updateLabel();
    rebuildNavList();
    startTimerHz(kLabelPollHz);
}

PresetPanelComponent::~PresetPanelComponent()
{
    stopTimer();
    current.removeListener(this);
    nameLabel.removeMouseListener(this);
}

void PresetPanelComponent::setCurrent(const juce::String& name, const juce::String& bank)
{
    current.set(name, bank);
}

void PresetPanelComponent::followCurrentPreset()
{
    // A deadline of 0 means no failure is shown, so only a deadline that is set and has passed
    // counts as expired.
    const bool failureExpired =
        failureShownUntil != 0 && juce::Time::getMillisecondCounter() >= failureShownUntil;
    // Comparing versions catches any change the label has not shown yet without rewriting it on
    // every tick.
    if (current.getVersion() != shownVersion || failureExpired)
        updateLabel();
}

void PresetPanelComponent::updateLabel()
{
    // Any label update ends a shown failure, so a later poll does not replace the name again.
    failureShownUntil = 0;
    shownVersion = current.getVersion();
    nameLabel.setText(current.getName() + (current.isChanged() ? "*" : ""), juce::dontSendNotification);
}

void PresetPanelComponent::showFailure(const juce::String& text)
{
    nameLabel.setText(text, juce::dontSendNotification);
    // The deadline is kept at least 1 because 0 means no failure is shown, so a counter that wraps
    // to 0 cannot lose the message; at counter 10000 the deadline is 13000.
    failureShownUntil = juce::jmax(1u, juce::Time::getMillisecondCounter() + (juce::uint32)kFailureShownMs);
}

void PresetPanelComponent::loadPatch(const presets::Patch& patch)
{
    // A copy: the patch may live in the library, which the callback is free to rescan.
    const presets::Patch loaded = patch;
    // Parameter changes made by the callback are not counted as edits, so the preset arrives
    // unchanged; the name and bank are set afterwards from the copy.
    current.withoutMarkingChanges(
        [this, &loaded]
        {
            if (onPatchSelected)
                onPatchSelected(loaded);
        });
    current.set(loaded.name, loaded.bank);
}

void PresetPanelComponent::rebuildNavList()
{
    // Rebuilt from library.orderedPatches(); a repeated id keeps only its first position, so one
    // cycle of the arrows never visits a preset twice.
    navList.clear();
    for (const auto* patch : library.orderedPatches())
    {
        const auto id = patch->getId();
        if (std::find(navList.begin(), navList.end(), id) == navList.end())
            navList.push_back(id);
    }
}

void PresetPanelComponent::step(int delta)
{
    // An empty list gets one rebuild; if it is still empty, the arrows do nothing.
    if (navList.empty())
        rebuildNavList();
    if (navList.empty())
        return;

    const auto n = static_cast<int>(navList.size());
    const auto found = std::find(navList.begin(), navList.end(), getCurrentId());
    // A current preset that is not in the list counts as index 0, so ">" goes to the second entry
    // and "<" to the last.
    const int i = found != navList.end() ? static_cast<int>(found - navList.begin()) : 0;
    // Wraps both ways even though C++ remainders can be negative: n = 5, i = 0, delta = -1 gives
    // ((-1 % 5) + 5) % 5 = 4.
    const int target = ((i + delta) % n + n) % n;
    // An id that no longer resolves in the library loads nothing.
    if (const auto* patch = library.findPatchById(navList[static_cast<size_t>(target)]))
        loadPatch(*patch);
}

void PresetPanelComponent::mouseDown(const juce::MouseEvent& e)
{
    // Only clicks on the name open the menu; clicks on the panel's own background are ignored.
    if (e.eventComponent == &nameLabel)
        showPresetMenu();
}

juce::PopupMenu PresetPanelComponent::buildPresetMenu()
{
    // The copied patches replace those of any earlier menu, so a result id indexes the patches of
    // the menu that was actually shown.
    auto built = vorl::buildPresetMenu(library, {current.getName(), getCurrentId(), current.isChanged()});
    menuPatches = std::move(built.patches);
    return std::move(built.menu);
}

void PresetPanelComponent::showPresetMenu()
{
    // Opening the menu is the next action: a failure message gives way to the name.
    updateLabel();
    // The menu returns later; the SafePointer drops the result if the panel has been destroyed
    // meanwhile.
    juce::Component::SafePointer<PresetPanelComponent> safeThis(this);
    buildPresetMenu().showMenuAsync(juce::PopupMenu::Options().withTargetComponent(&nameLabel),
                                    [safeThis](int result)
                                    {
                                        if (auto* panel = safeThis.getComponent())
                                            panel->handleMenuResult(result);
                                    });
}

void PresetPanelComponent::handleMenuResult(int result)
{
    // Ids 1 .. size select menuPatches[id - 1]; 0 (menu dismissed), the current-name item and
    // unknown ids fall through to the switch's default and do nothing.
    if (result >= 1 && result <= static_cast<int>(menuPatches.size()))
    {
        loadPatch(menuPatches[static_cast<size_t>(result - 1)]);
        return;
    }
    // Each command acts on the current preset's id as it is when the result arrives, not when the
    // menu opened.
    const auto id = getCurrentId();
    switch (result)
    {
    case kSaveAsItem:
        showSaveDialog();
        break;
    case kFavouriteToggleItem:
        // Uses the same isFavourite test that chose this item's label when the menu was built.
        if (library.isFavourite(id))
            library.removeFavourite(id);
        else
            library.addFavourite(id);
        break;
    case kSaveAsDefaultItem:
        // Only records the id in the settings file; nothing is loaded now.
        presets::writeDefaultPatchId(id, settings);
        break;
    case kOpenOtherItem:
        openOtherPreset();
        break;
    case kChangeFolderItem:
        changePresetFolder();
        break;
    case kOrganizeItem:
        organizePresets();
        break;
    case kRefreshItem:
        // The arrow list is rebuilt after the rescan so stepping sees added or removed files.
        library.rescanUserPresets();
        rebuildNavList();
        break;
    case kSaveOverwriteItem:
        saveOverwrite();
        break;
    default:
        break;
    }
}

void PresetPanelComponent::organizePresets()
{
    const auto folder = library.getUserFolder();
    // The file manager cannot open a folder that does not exist yet.
    folder.createDirectory();
    juce::Component::SafePointer<PresetPanelComponent> safeThis(this);
    // The callback's message gives the folder's full path; the folder is captured by value, and
    // the message goes to the editor's overlay when onShowMessage is set, else to the label as a
    // short failure.
    folderOpener.open(folder,
                      [safeThis, folder]
                      {
                          if (safeThis == nullptr)
                              return;
                          if (safeThis->onShowMessage)
                              safeThis->onShowMessage("Organize Presets",
                                                      "No file manager could open the preset folder. "
                                                      "Your presets are in:",
                                                      folder.getFullPathName());
                          else
                              safeThis->showFailure("NO FILE MANAGER");
                      });
}

juce::File PresetPanelComponent::overwriteTarget() const
{
    // No target when the name is refused or no user folder is set; saveOverwrite then reports a
    // write failure.
    if (presets::whyNameIsRefused(current.getName()).isNotEmpty() || library.getUserFolder() == juce::File())
        return {};
    auto folder = library.getUserFolder();
    if (current.getBank().isNotEmpty())
        folder = folder.getChildFile(current.getBank());
    // The bank is a sub-folder of the user folder: name "Lead" in bank "Keys" gives <user
    // folder>/Keys/Lead.json, and an empty bank writes straight into the user folder.
    return folder.getChildFile(current.getName() + ".json");
}

void PresetPanelComponent::saveOverwrite()
{
    // Checks run in order: an unnamed preset does nothing, a factory one goes to Save As, a
    // refused name shows its reason, and only then is the file written.
    if (current.getName().isEmpty())
        return;
    if (presets::isFactoryPreset(library, getCurrentId()))
    {
        showSaveDialog();
        return;
    }
    if (auto reason = presets::whyNameIsRefused(current.getName()); reason.isNotEmpty())
    {
        showFailure(reason);
        return;
    }
    const auto target = overwriteTarget();
    // Without a getCurrentParams callback the preset is saved with a void params value.
    const auto params = getCurrentParams ? getCurrentParams() : juce::var();
    // savePreset is skipped when there is no target; an empty file back from it also counts as a
    // failed write.
    const auto written = target == juce::File()
                             ? juce::File()
                             : library.savePreset(target, current.getName(), params, currentNotePredelay());
    if (written == juce::File())
    {
        showFailure("SAVE FAILED: CANNOT WRITE");
        return;
    }
    // The bank is read back from where the file was actually written, so the next overwrite
    // targets the same file.
    current.set(current.getName(), library.relativeBankOf(written));
    rebuildNavList();
}

bool PresetPanelComponent::saveAs(const juce::File& chosen)
{
    // "My.Take" becomes "My.Take.json": the extension is added, never swapped.
    const auto file =
        chosen.hasFileExtension("json") ? chosen : chosen.getSiblingFile(chosen.getFileName() + ".json");
    // An empty reason means the save may go ahead; any other text is shown as the failure.
    if (auto reason = presets::whySaveIsRefused(library, file); reason.isNotEmpty())
    {
        showFailure(reason);
        return false;
    }
    // The preset's name is the file name without ".json".
    const auto name = file.getFileNameWithoutExtension();
    const auto params = getCurrentParams ? getCurrentParams() : juce::var();
    const auto written = library.savePreset(file, name, params, currentNotePredelay());
    if (written == juce::File())
    {
        showFailure("SAVE FAILED: CANNOT WRITE");
        return false;
    }
    current.set(name, library.relativeBankOf(written));
    rebuildNavList();
    return true;
}

bool PresetPanelComponent::openPresetFile(const juce::File& file)
{
    const auto object = presets::readJsonObjectFile(file);
    // Any other JSON object (the settings, say) is not a preset: applying it would reset every
    // parameter to its default.
    if (object.isVoid() || object["params"].getDynamicObject() == nullptr)
    {
        showFailure("LOAD FAILED");
        return false;
    }
    // The stored name wins and a file without one is named after its file; the bank stays empty
    // since the file may lie outside the library.
    const auto storedName = object["name"].toString();
    loadPatch({storedName.isNotEmpty() ? storedName : file.getFileNameWithoutExtension(),
               {},
               object["params"],
               static_cast<bool>(object[presets::kNotePredelayKey])});
    return true;
}

void PresetPanelComponent::usePresetFolder(const juce::File& folder)
{
    // The folder is written to the settings first; after the library switches to it, favourites
    // are loaded again, user presets rescanned and the arrow list rebuilt, in that order.
    presets::writePresetFolder(folder, settings);
    library.setUserFolder(folder);
    library.loadFavourites();
    library.rescanUserPresets();
    rebuildNavList();
}

void PresetPanelComponent::launchChooser(const juce::String& title, const juce::String& pattern, int flags,
                                         std::function<void(const juce::File&)> onChosen)
{
    juce::Component::SafePointer<PresetPanelComponent> safeThis(this);
    // The chooser is kept as a member so it stays alive while the asynchronous dialog runs;
    // launching another replaces it.
    fileChooser = std::make_unique<juce::FileChooser>(title, library.getUserFolder(), pattern);
    fileChooser->launchAsync(flags,
                             [safeThis, onChosen](const juce::FileChooser& chooser)
                             {
                                 const auto result = chooser.getResult();
                                 // A cancelled dialog gives an empty file, so onChosen is not
                                 // called; nor is it once the panel is gone.
                                 if (safeThis != nullptr && result != juce::File())
                                     onChosen(result);
                             });
}

void PresetPanelComponent::showSaveDialog()
{
    // The dialog starts in the user folder, which a first save may still have to create.
    library.getUserFolder().createDirectory();
    launchChooser("Save Preset", "*.json",
                  juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles |
                      juce::FileBrowserComponent::warnAboutOverwriting,
                  [this](const juce::File& file) { saveAs(file); });
}

void PresetPanelComponent::openOtherPreset()
{
    launchChooser("Open Preset", "*.json",
                  juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles,
                  [this](const juce::File& file) { openPresetFile(file); });
}

void PresetPanelComponent::changePresetFolder()
{
    launchChooser("Choose Preset Folder", {},
                  juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectDirectories,
                  [this](const juce::File& folder) { usePresetFolder(folder); });
}

void PresetPanelComponent::resized()
{
    // A fixed 26-pixel-high row: two 22-pixel arrows side by side, a 2-pixel gap, then the label
    // over the rest of the width, never below 0.
    prevButton.setBounds(0, 0, 22, 26);
    nextButton.setBounds(22, 0, 22, 26);
    nameLabel.setBounds(46, 0, juce::jmax(getWidth() - 46, 0), 26);
}

void PresetPanelComponent::paint(juce::Graphics& g)
{
    // The background is inset 1 pixel at top and bottom, with sizes clamped at 0 for a collapsed
    // component.
    const juce::Rectangle<float> area(0.0f, 1.0f, static_cast<float>(juce::jmax(getWidth(), 0)),
                                      static_cast<float>(juce::jmax(getHeight() - 2, 0)));
    g.setColour(Palette::panelBg);
    g.fillRoundedRectangle(area, 5.0f);
    g.setColour(Palette::border);
    g.drawRoundedRectangle(area, 5.0f, 0.5f);
}
} // namespace vorl
