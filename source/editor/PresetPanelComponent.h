#pragma once

#include "FolderOpener.h"
#include "PresetMenu.h"
#include "presets/PresetLibrary.h"
#include "processor/CurrentPreset.h"
#include "widgets/FrameSyncedTimer.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <memory>
#include <vector>

namespace vorl
{
// The preset browser row: "<" and ">" step through every preset, the name opens the preset menu
// and shows the current preset with its changed mark ("*"), both kept by the processor. It
// reaches the processor's parameters only through the callbacks the editor installs.
class PresetPanelComponent : public juce::Component,
                             private vorl::CurrentPreset::Listener,
                             private FrameSyncedTimer
{
public:
    PresetPanelComponent(vorl::CurrentPreset& current, presets::PresetLibrary& library);
    ~PresetPanelComponent() override;

    // Applies a preset to the processor; the parameter changes it causes do not mark it changed.
    std::function<void(const presets::Patch&)> onPatchSelected;
    // The current normalised parameter values, as a preset's "params".
    std::function<juce::var()> getCurrentParams;
    // Whether the current predelay is a note value under Tap Sync, saved with the preset.
    std::function<bool()> isPredelayNoteValued;
    // Shows a message the label has no room for (title, text, a detail to copy); the editor puts
    // it on its dialog overlay.
    std::function<void(const juce::String&, const juce::String&, const juce::String&)> onShowMessage;

    void setCurrent(const juce::String& name, const juce::String& bank);
    void loadPatch(const presets::Patch& patch);
    void step(int delta);
    void rebuildNavList();

    void showPresetMenu();
    // Builds the menu for the current state and remembers which preset each item stands for.
    juce::PopupMenu buildPresetMenu();
    void handleMenuResult(int result);

    // Writes the current preset's file again; a factory preset asks for a new name instead, so
    // the factory one stays in its bank unchanged.
    void saveOverwrite();
    void updateLabel();
    // Shows the user preset folder in the file manager, or says where it is when none can.
    void organizePresets();

    // The three file dialogs; each hands its choice to the function after it.
    void showSaveDialog();
    void openOtherPreset();
    void changePresetFolder();
    // Saves the current parameters as the chosen file; returns false when nothing was written.
    bool saveAs(const juce::File& chosen);
    // Loads a preset file from anywhere; returns false when it holds no preset.
    bool openPresetFile(const juce::File& file);
    void usePresetFolder(const juce::File& folder);

    // Where "Save As Default" and "Change Preset Folder..." write (the user settings file).
    void setSettingsFile(const juce::File& file) { settings = file; }

    const juce::String& getCurrentName() const noexcept { return current.getName(); }
    const juce::String& getCurrentBank() const noexcept { return current.getBank(); }
    juce::String getCurrentId() const { return current.getId(); }
    bool isDirty() const noexcept { return current.isChanged(); }
    juce::String getLabelText() const { return nameLabel.getText(); }
    const std::vector<juce::String>& getNavList() const noexcept { return navList; }

    void paint(juce::Graphics& g) override;
    void resized() override;
    void mouseDown(const juce::MouseEvent& e) override;

    // A failed save's message stays this long unless something else updates the label first.
    static constexpr int kFailureShownMs = 3000;

    FolderOpener folderOpener;

protected:
    // Runs a file dialog and hands a chosen file to onChosen; replaceable so that tests can
    // choose without a desktop.
    virtual void launchChooser(const juce::String& title, const juce::String& pattern, int flags,
                               std::function<void(const juce::File&)> onChosen);

private:
    void currentPresetChanged() override { updateLabel(); }
    void timerCallback() override { followCurrentPreset(); }
    // Brings the label up to date with the current preset when it changed on another thread (host
    // automation, a host's preset load) or a failure message has been shown long enough. Changes
    // on the message thread reach the label at once, through the listener.
    void followCurrentPreset();
    juce::File overwriteTarget() const;
    bool currentNotePredelay() const { return isPredelayNoteValued != nullptr && isPredelayNoteValued(); }
    void showFailure(const juce::String& text);

    vorl::CurrentPreset& current;
    presets::PresetLibrary& library;
    juce::File settings;

    juce::Label nameLabel;
    juce::TextButton prevButton{"<"}, nextButton{">"};

    // The current preset's version the label shows.
    uint32_t shownVersion = 0;
    // When the shown failure message gives way to the name again; 0 while none is shown.
    juce::uint32 failureShownUntil = 0;

    std::vector<juce::String> navList;
    std::vector<presets::Patch> menuPatches;
    std::unique_ptr<juce::FileChooser> fileChooser;
};
} // namespace vorl
