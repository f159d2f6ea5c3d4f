/*
 * Holds the single ordered list of gallery entries, looks entries up by name and renders a
 * component to an image. The list is built once, on first use, from the widget and editor entries
 * defined here followed by the HUD, panel and editor-part lists. Lookups return pointers into that
 * list, which stay valid for the rest of the run. Editor entries capture their options by value,
 * and their factories return null if those options are rejected.
 */
#include "WidgetGallery.h"

#include "EditorPartsGallery.h"
#include "EditorSnapshot.h"
#include "HudGallery.h"
#include "PanelGallery.h"
#include "WidgetPages.h"

// The gallery's register: every page by name, in the order vorl-snapshot lists them. The pages
// themselves are made in the files included above.
namespace vorl::snapshot
{
namespace
{
// The whole editor, as the editor command of vorl-snapshot draws it.
GalleryEntry editorEntry(const char* name, const char* description,
                         const std::function<void(EditorSnapshotOptions&)>& configure = nullptr)
{
    // The options are filled in once, when the list is built, and copied into the factory, so
    // every render uses the same settings.
    EditorSnapshotOptions options;
    if (configure)
        configure(options);
    return {name, description,
            [options]
            {
                juce::String error;
                // The error text is dropped, so a rejected option shows only as a null page.
                return createEditorPage(options, error);
            }};
}
} // namespace

const std::vector<GalleryEntry>& galleryEntries()
{
    // A function-local static, so the list is built on the first call and reused by every later
    // call.
    static const std::vector<GalleryEntry> entries = []
    {
        std::vector<GalleryEntry> all{
            {"slider-kinds", "TdSlider in every value kind", createSliderKinds},
            {"filter-slider", "the high-pass/low-pass range slider", createFilterSlider},
            {"buttons", "TdButton accents, icons and plates", createButtons},
            {"mode-switch", "TdModeSwitch states", createModeSwitch},
            {"button-grid", "ButtonGrid and CloseButton", createButtonGrid},
            {"value-entry", "ValueEntryBox call-out and TapCountBox", createValueEntry},
            {"look-and-feel", "framework widgets drawn by the look and feels", createLookAndFeel},
            {"about", "the About dialog on its overlay", createAbout},
            {"folder-message", "where the presets are, when no file manager can show them",
             createFolderMessage},
            {"notices", "the third-party notices text", createNotices},
            editorEntry("editor", "the whole editor after a second of audio, default settings"),
            editorEntry("editor-no-audio", "the whole editor before any audio has run, default settings",
                        [](EditorSnapshotOptions& o) { o.withoutAudio = true; }),
            editorEntry("editor-150", "the whole editor at 150 % zoom",
                        [](EditorSnapshotOptions& o) { o.zoomPercent = 150; }),
            editorEntry("editor-options", "the whole editor with the options panel and random matrix open",
                        [](EditorSnapshotOptions& o) { o.optionsOpen = true; }),
        };
        // The extra lists are appended in this order after the entries above, and that order is
        // the order the gallery lists pages in.
        for (auto&& more : {meterAndHudGalleryEntries(), panelGalleryEntries(), editorPartsGalleryEntries()})
            all.insert(all.end(), more.begin(), more.end());
        return all;
    }();
    return entries;
}

// A linear, case-sensitive search that returns the first exact match, or null for an unknown name.
const GalleryEntry* findGalleryEntry(const juce::String& name)
{
    for (const auto& entry : galleryEntries())
        if (entry.name == name)
            return &entry;
    return nullptr;
}

juce::String galleryNames()
{
    juce::StringArray names;
    for (const auto& entry : galleryEntries())
        names.add(entry.name);
    // For example "slider-kinds, filter-slider, buttons, …", in gallery order.
    return names.joinIntoString(", ");
}

juce::Image renderComponent(juce::Component& component, float scale)
{
    // Includes the children and renders at `scale` times the component's size, so a 460-pixel-wide
    // page at scale 2 becomes 920 pixels wide.
    return component.createComponentSnapshot(component.getLocalBounds(), true, scale);
}
} // namespace vorl::snapshot
