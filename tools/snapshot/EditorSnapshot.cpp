/*
 * Builds a whole-editor picture from command-line style options. `EditorSnapshotPage::build`
 * checks the zoom, loads the preset, applies each assignment, checks and sets the expanded
 * sections, and optionally plays about a second of audio. Only then does it create the editor,
 * settle its animations and timers, and scale it to the zoom. The page owns both the processor and
 * the editor. `createEditorPage` hands the page out only when `build` succeeds, so a bad option
 * never yields a half-built picture.
 */
#include "EditorSnapshot.h"

#include "cli/ParameterArguments.h"
#include "cli/PresetArgument.h"
#include "editor/EditorZoom.h"
#include "editor/PluginEditor.h"
#include "pluginhost/OfflinePlayHead.h"
#include "processor/PluginProcessor.h"
#include "widgets/ComponentSearch.h"

#include <algorithm>

namespace vorl::snapshot
{
namespace
{
// The rate and block size used both to configure the processor and to generate the test signal.
constexpr double kSampleRate = 48000.0;
constexpr int kBlockSize = 512;
constexpr const char* kSectionTitles[] = {"TAPE", "PITCH / CHORUS", "WAVE", "TREMOLO"};

// A request matches a title when it is "all", the whole title, or the title's first word followed
// by a space. So "pitch" opens "PITCH / CHORUS", but "TAP" does not open "TAPE".
bool wantsExpanded(const juce::StringArray& requested, const juce::String& title)
{
    for (const auto& name : requested)
    {
        const auto wanted = name.trim();
        if (wanted.equalsIgnoreCase("all") || wanted.equalsIgnoreCase(title) ||
            title.startsWithIgnoreCase(wanted + " "))
            return true;
    }
    return false;
}

// Reuses the matching rule title by title, so a name is known exactly when it would open at least
// one section. An empty or blank name matches nothing and is rejected.
bool knownSection(const juce::String& name)
{
    if (name.trim().equalsIgnoreCase("all"))
        return true;
    for (const char* title : kSectionTitles)
        if (wantsExpanded(juce::StringArray(name), title))
            return true;
    return false;
}

// A plucked chord every half second: enough to fill the taps and move the meter.
void runAudio(TarnelDelayAudioProcessor& processor)
{
    // The play head reports 120 BPM and is moved to each block's start, so tempo-synced parts of
    // the engine see a running host.
    vorl::host::OfflinePlayHead playHead(120.0, kSampleRate);
    processor.setPlayHead(&playHead);
    processor.setPlayConfigDetails(2, 2, kSampleRate, kBlockSize);
    processor.prepareToPlay(kSampleRate, kBlockSize);
    juce::AudioBuffer<float> buffer(2, kBlockSize);
    juce::MidiBuffer midi;
    juce::int64 position = 0;
    // 48000 / 512 truncates to 93 blocks, which is 47616 samples, just under one second.
    for (int block = 0; block < static_cast<int>(kSampleRate) / kBlockSize; ++block)
    {
        for (int i = 0; i < kBlockSize; ++i)
        {
            const double t = static_cast<double>(position + i) / kSampleRate;
            // The envelope restarts every 0.5 s and decays as exp(-12 t), so a pluck has fallen to
            // about exp(-6) ≈ 0.25 % by the next onset.
            const double sinceOnset = std::fmod(t, 0.5);
            const double envelope = std::exp(-sinceOnset * 12.0);
            // Two sines at 220 and 330 Hz, each scaled by 0.25, so the mono sample never exceeds
            // 0.5 in magnitude; both channels get the same value.
            const double sample = 0.25 * envelope *
                                  (std::sin(2.0 * juce::MathConstants<double>::pi * 220.0 * t) +
                                   std::sin(2.0 * juce::MathConstants<double>::pi * 330.0 * t));
            buffer.setSample(0, i, static_cast<float>(sample));
            buffer.setSample(1, i, static_cast<float>(sample));
        }
        playHead.setSamplePosition(position);
        // The buffer is fully rewritten before each call, so whatever the processor writes into it
        // does not feed back into the next block.
        processor.processBlock(buffer, midi);
        position += kBlockSize;
    }
    // Cleared because the play head is a local that is destroyed when this function returns.
    processor.setPlayHead(nullptr);
}

class EditorSnapshotPage : public juce::Component
{
public:
    EditorSnapshotPage() = default;
    // Drops the editor inside the destructor body, before the processor member it was built on is
    // destroyed.
    ~EditorSnapshotPage() override { editor.reset(); }

    bool build(const EditorSnapshotOptions& options, juce::String& error)
    {
        // The zoom is checked before anything touches the processor.
        if (std::find(EditorZoom::kPercents.begin(), EditorZoom::kPercents.end(), options.zoomPercent) ==
            EditorZoom::kPercents.end())
        {
            error =
                "zoom must be one of 75, 100, 125, 150, 175 or 200, not " + juce::String(options.zoomPercent);
            return false;
        }
        // The preset goes first so that the `ID=VALUE` assignments override it.
        if (options.presetId.isNotEmpty() &&
            !vorl::cli::applyPresetArgument(processor, options.presetId, error))
            return false;
        for (const auto& assignment : options.assignments)
        {
            error = vorl::cli::applyParameterAssignment(processor.apvts, assignment);
            if (error.isNotEmpty())
                return false;
        }
        // Every name is validated before any section is set, so one bad name leaves all sections
        // untouched.
        for (const auto& name : options.expanded)
            if (!knownSection(name))
            {
                error = "unknown section '" + name + "' (TAPE, PITCH, WAVE, TREMOLO or all)";
                return false;
            }
        for (const char* title : kSectionTitles)
            processor.accordionLayout.setExpanded(title, wantsExpanded(options.expanded, title));

        // Audio runs before the editor exists, so the editor is built on the layout and meter
        // state the engine has already published.
        if (!options.withoutAudio)
            runAudio(processor);
        editor = std::make_unique<TarnelDelayAudioProcessorEditor>(processor);
        // A time one second ahead is past the end of any section's unfolding, so each animating
        // section jumps to its final size.
        const auto later = juce::Time::getMillisecondCounter() + 1000;
        for (int i = 0; i < editor->getSectionCount(); ++i)
            if (editor->getSection(i).isAnimating())
                editor->getSection(i).stepAnimation(later);
        for (int tick = 0; tick < 3; ++tick)
            editor->timerCallback();
        // A live window's effect bodies refresh their read-outs (synced rates as notes, phases as
        // beats) on timers of their own; the picture must show what they show.
        findDescendant<TremoloBody>(*editor)->refresh();
        findDescendant<WaveBody>(*editor)->refresh();
        findDescendant<TapeDegradationBody>(*editor)->refresh();
        findDescendant<PitchBody>(*editor)->refresh();
        auto* vorlControl = findDescendant<TarnelControl>(*editor);
        // Thirty ticks let the vorl control's timer-driven motion settle before the picture is
        // taken.
        for (int tick = 0; tick < 30; ++tick)
            vorlControl->timerCallback();
        findDescendant<MasterOutFader>(*editor)->updateMeter();
        if (options.optionsOpen)
        {
            // What the Options button does when pressed.
            editor->getOptionsPanel().show();
            editor->getOptionsPanel().finishSliding();
        }
        // The page is the window at its zoom: the editor keeps its design size and scales.
        editor->applyZoomPercent(options.zoomPercent);
        addAndMakeVisible(*editor);
        const auto shown = editor->getBoundsInParent();
        setSize(shown.getWidth(), shown.getHeight());
        return true;
    }

private:
    TarnelDelayAudioProcessor processor;
    std::unique_ptr<TarnelDelayAudioProcessorEditor> editor;
};
} // namespace

// On failure the partly built page is destroyed here, and `error` keeps the message set by
// `build`.
std::unique_ptr<juce::Component> createEditorPage(const EditorSnapshotOptions& options, juce::String& error)
{
    auto page = std::make_unique<EditorSnapshotPage>();
    if (!page->build(options, error))
        return nullptr;
    return page;
}
} // namespace vorl::snapshot
