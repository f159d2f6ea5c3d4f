// vorl-snapshot OUT.png --widget NAME [--scale 1|2]: paints one page of the widget gallery
// (or the plug-in's editor) into a PNG with the software renderer; no display needed.
// For the editor: [--preset ID] [--expanded SECTIONS] [--options] [--zoom PERCENT] [ID=VALUE ...] set what it
// shows.
// vorl-snapshot --list prints the gallery's names and sizes.
#include "cli/ParameterArguments.h"
#include "snapshot/EditorSnapshot.h"
#include "snapshot/WidgetGallery.h"

#include <iostream>

namespace vorl
{
namespace
{
// Exit code for bad command lines and names; failures to paint or write give 1.
constexpr int kUsageError = 2;

// Prints the three accepted forms and returns kUsageError for main to return.
int usage()
{
    std::cerr << "usage: vorl-snapshot OUT.png --widget NAME [--scale 1|2]\n"
                 "       vorl-snapshot OUT.png --widget editor [--preset ID] [--expanded SECTIONS] "
                 "[--options] [--zoom PERCENT] [ID=VALUE ...] "
                 "[--scale 1|2]\n"
                 "       vorl-snapshot --list"
              << std::endl;
    return kUsageError;
}
} // namespace
} // namespace vorl

int main(int argc, char* argv[])
{
    juce::String outPath, widgetName, scaleText = "1";
    vorl::snapshot::EditorSnapshotOptions editorOptions;
    // Set by any editor-only argument, so a gallery page can refuse them later.
    bool editorOptionsGiven = false;
    bool list = false;
    for (int i = 1; i < argc; ++i)
    {
        const juce::String arg = juce::String::fromUTF8(argv[i]);
        // Flags that take a value match only when one follows. Otherwise the argument falls
        // through to the later branches and ends in usage if none takes it.
        if (arg == "--widget" && i + 1 < argc)
            widgetName = juce::String::fromUTF8(argv[++i]);
        else if (arg == "--scale" && i + 1 < argc)
            scaleText = juce::String::fromUTF8(argv[++i]);
        else if (arg == "--list")
            list = true;
        else if (arg == "--preset" && i + 1 < argc)
        {
            editorOptions.presetId = juce::String::fromUTF8(argv[++i]);
            editorOptionsGiven = true;
        }
        else if (arg == "--expanded" && i + 1 < argc)
        {
            // Sections are split on commas and appended, so repeating --expanded adds to the list.
            editorOptions.expanded.addTokens(juce::String::fromUTF8(argv[++i]), ",", {});
            editorOptionsGiven = true;
        }
        else if (arg == "--zoom" && i + 1 < argc)
        {
            // getIntValue gives 0 for text that is not a number.
            editorOptions.zoomPercent = juce::String::fromUTF8(argv[++i]).getIntValue();
            editorOptionsGiven = true;
        }
        else if (arg == "--options")
        {
            editorOptions.optionsOpen = true;
            editorOptionsGiven = true;
        }
        else if (vorl::cli::isParameterAssignment(arg))
        {
            // Assignments are kept as text, in order, for createEditorPage to apply.
            editorOptions.assignments.add(arg);
            editorOptionsGiven = true;
        }
        else if (!arg.startsWith("--") && outPath.isEmpty())
            outPath = arg;
        else
            return vorl::usage();
    }

    // The runtime starts only after parsing but before --list, which has to build every page to
    // report its size.
    const juce::ScopedJuceInitialiser_GUI juceRuntime;

    if (list)
    {
        // --list ignores every other argument. Each page is created and destroyed just to read its
        // width and height.
        for (const auto& entry : vorl::snapshot::galleryEntries())
        {
            const auto page = entry.create();
            std::cout << entry.name << " " << page->getWidth() << "x" << page->getHeight() << "  "
                      << entry.description << std::endl;
        }
        return 0;
    }

    if (outPath.isEmpty() || widgetName.isEmpty())
        return vorl::usage();
    // The scale is compared as text, so only the exact words 1 and 2 pass; "2.0" is rejected.
    if (scaleText != "1" && scaleText != "2")
    {
        std::cerr << "vorl-snapshot: --scale must be 1 or 2, not '" << scaleText << "'" << std::endl;
        return vorl::kUsageError;
    }

    std::unique_ptr<juce::Component> page;
    if (widgetName == "editor")
    {
        juce::String error;
        // A null page means failure, with the reason left in error.
        page = vorl::snapshot::createEditorPage(editorOptions, error);
        if (page == nullptr)
        {
            std::cerr << "vorl-snapshot: " << error << std::endl;
            return vorl::kUsageError;
        }
    }
    else
    {
        // Editor-only options given with a gallery name are refused rather than ignored.
        if (editorOptionsGiven)
        {
            std::cerr << "vorl-snapshot: --preset, --expanded, --options, --zoom and ID=VALUE apply to the "
                         "editor only"
                      << std::endl;
            return vorl::kUsageError;
        }
        const auto* entry = vorl::snapshot::findGalleryEntry(widgetName);
        if (entry == nullptr)
        {
            std::cerr << "vorl-snapshot: unknown widget '" << widgetName
                      << "'; valid names: " << vorl::snapshot::galleryNames() << std::endl;
            return vorl::kUsageError;
        }
        page = entry->create();
    }
    // An invalid image is reported as nothing to paint and exits with 1.
    const auto image = vorl::snapshot::renderComponent(*page, static_cast<float>(scaleText.getIntValue()));
    if (!image.isValid())
    {
        std::cerr << "vorl-snapshot: '" << widgetName << "' has nothing to paint" << std::endl;
        return 1;
    }

    const juce::File outFile = juce::File::getCurrentWorkingDirectory().getChildFile(outPath);
    // The old file is deleted first because a JUCE FileOutputStream writes after any existing
    // content.
    outFile.deleteFile();
    juce::FileOutputStream stream(outFile);
    juce::PNGImageFormat png;
    // A failure to open and a failure to encode give the same message and exit code.
    if (stream.failedToOpen() || !png.writeImageToStream(image, stream))
    {
        std::cerr << "vorl-snapshot: cannot write " << outFile.getFullPathName() << std::endl;
        return 1;
    }
    return 0;
}
