/*
 * Builds gallery entries that each render one editor widget (the tap visualizer, the start/end
 * strip or the vorl control) alone, at its real size, on a page that owns its own processor and
 * look and feel. Each entry's factory builds a page whose constructor first applies the entry's
 * settings and runs a few silent blocks through the processor. It then feeds the widget what the
 * editor would, such as the layout, display state and read-outs, and sizes the page to the widget.
 * Member order carries the wiring: the base's processor exists before any derived member binds to
 * its apvts, and bindings declared after their widget are destroyed before it.
 */
#include "EditorPartsGallery.h"

#include "ValueCurves.h"
#include "editor/DisplayState.h"
#include "editor/TarnelControl.h"
#include "editor/VisualizerComponent.h"
#include "processor/ParameterIds.h"
#include "processor/PluginProcessor.h"
#include "widgets/Palette.h"
#include "widgets/TdLookAndFeel.h"

namespace vorl::snapshot
{
// Setting values are in parameter units and go through convertTo0to1 to reach the host-normalised
// range; an id with no parameter is skipped silently. The settings are applied before
// prepareToPlay, then eight 512-sample stereo blocks at 48 kHz (4096 samples, about 85 ms) run so
// that whatever processBlock derives reflects the new values.
void applySettingsAndRun(TarnelDelayAudioProcessor& processor, const Settings& settings)
{
    for (const auto& [id, value] : settings)
        if (auto* parameter = processor.apvts.getParameter(id))
            parameter->setValueNotifyingHost(parameter->convertTo0to1(value));

    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 512;
    processor.setPlayConfigDetails(2, 2, sampleRate, blockSize);
    processor.prepareToPlay(sampleRate, blockSize);
    juce::AudioBuffer<float> buffer(2, blockSize);
    juce::MidiBuffer midi;
    for (int block = 0; block < 8; ++block)
    {
        // processBlock writes its output into the same buffer, so clearing it keeps each block's
        // input silent instead of feeding the previous output back in.
        buffer.clear();
        processor.processBlock(buffer, midi);
    }
}

namespace
{
// Returns the parameter's current value in its own units, or 0 when the id has no parameter.
float raw(TarnelDelayAudioProcessor& processor, const char* id)
{
    const auto* value = processor.apvts.getRawParameterValue(id);
    return value != nullptr ? value->load() : 0.0f;
}

// The editor's bindings of the strip's sliders and buttons; declared after the strip so that
// they go first.
struct StripBindings
{
    using Tree = juce::AudioProcessorValueTreeState;
    // Each attachment links one strip widget to its parameter, so the strip shows the processor's
    // current Start, End, lock and 4x values.
    StripBindings(Tree& tree, DensityStrip& strip)
        : start(tree, vorl::ParamId::start, strip.startSlider),
          end(tree, vorl::ParamId::end, strip.endSlider),
          lock(tree, vorl::ParamId::startEndLock, strip.lockButton),
          fourX(tree, vorl::ParamId::inOut4x, strip.fourXButton)
    {
    }
    Tree::SliderAttachment start, end;
    Tree::ButtonAttachment lock, fourX;
};

// Read-outs as the editor writes them for free-running Start and End.
void showSpacings(TarnelDelayAudioProcessor& processor, DensityStrip& strip)
{
    // In/Out 4x counts as on above 0.5; then each spacing is four times the mapped time, e.g. a
    // 150 ms mapping reads "600 ms". The product is truncated to whole milliseconds by the int
    // cast.
    const float k = raw(processor, vorl::ParamId::inOut4x) > 0.5f ? 4.0f : 1.0f;
    const auto spacing = [&](const char* id)
    { return juce::String(static_cast<int>(vorl::timeSliderToMs(raw(processor, id)) * k)) + " ms"; };
    strip.setReadoutTexts(spacing(vorl::ParamId::start), spacing(vorl::ParamId::end));
}

// A page on the editor's look and feel that owns a processor for its widgets to bind to.
class ProcessorPage : public juce::Component
{
public:
    // The page draws its children with the editor's look and feel; the destructor clears it so the
    // component no longer points at the lookAndFeel member once that member is destroyed.
    ProcessorPage() { setLookAndFeel(&lookAndFeel); }
    ~ProcessorPage() override { setLookAndFeel(nullptr); }

    void paint(juce::Graphics& g) override { g.fillAll(Palette::windowBg); }

protected:
    TdLookAndFeel lookAndFeel;
    // Base members are built before any derived member, so derived default initialisers can safely
    // take processor.apvts.
    TarnelDelayAudioProcessor processor;
};

// The visualizer at its real size (436 x 160) fed as the editor feeds it: the engine's
// published layout, the display record, the span and the strip's read-outs.
class VisualizerPage : public ProcessorPage
{
public:
    // The processor is configured and run before anything is read from it, so the display state
    // and the published layout match the entry's settings.
    VisualizerPage(const Settings& settings, HudMode hudMode)
    {
        applySettingsAndRun(processor, settings);

        addAndMakeVisible(visualizer);
        visualizer.setBounds(0, 0, 436, 160);
        visualizer.attachDecay(processor.apvts);
        visualizer.setPredelayParameter(processor.apvts.getParameter(vorl::ParamId::predelay));

        auto state = readDisplayState(processor);
        state.hudMode = hudMode;
        visualizer.setLayout(processor.getDisplayedLayout());
        // The span is clamped to at least 1 ms, so zero predelay and zero length still give the
        // visualizer a non-zero total.
        visualizer.setTotalLength(std::max(1.0f, state.predelayMs + state.lengthMs));
        showSpacings(processor, visualizer.getStrip());
        visualizer.setDisplayState(state);
        // When the mode has an overlay, its fade is stepped to the end here, so the snapshot shows
        // the finished overlay rather than its first frame.
        if (auto* overlay = visualizer.overlayForMode(hudMode))
            while (overlay->isFading())
                overlay->stepFade();
        setSize(436, 160);
    }

private:
    VisualizerComponent visualizer;
    StripBindings bindings{processor.apvts, visualizer.getStrip()};
};

// The factory captures settings and hudMode by value, so each call builds a fresh page with its
// own processor.
GalleryEntry visualizerEntry(const char* name, const char* description, Settings settings,
                             HudMode hudMode = HudMode::none)
{
    return {name, description, [=] { return std::make_unique<VisualizerPage>(settings, hudMode); }};
}

// The start/end strip alone at its real size (436 x 40).
class StripPage : public ProcessorPage
{
public:
    explicit StripPage(const Settings& settings)
    {
        applySettingsAndRun(processor, settings);
        // Read-outs are set from the processor's values after the run, as the editor would for
        // free-running Start and End.
        showSpacings(processor, strip);
        addAndMakeVisible(strip);
        strip.setBounds(0, 0, 436, 40);
        setSize(436, 40);
    }

private:
    DensityStrip strip;
    StripBindings bindings{processor.apvts, strip};
};

// The vorl control at its real size (436 x 64) after a second and a half of animation.
class VorlControlPage : public ProcessorPage
{
public:
    explicit VorlControlPage(const Settings& settings)
    {
        applySettingsAndRun(processor, settings);
        addAndMakeVisible(control);
        control.setBounds(0, 0, 436, 64);
        // Calling timerCallback directly advances the animation without a running timer, so every
        // snapshot shows the same frame.
        for (int tick = 0; tick < 30; ++tick)
            control.timerCallback();
        setSize(436, 64);
    }

private:
    // Built in a default initialiser from the base's processor, which already exists at this
    // point.
    TarnelControl control{processor.apvts};
};
} // namespace

std::vector<GalleryEntry> editorPartsGalleryEntries()
{
    // Settings use parameter units; an empty set leaves every parameter at its default, and most
    // visualizer entries turn Tap Sync off first so their Start, End and other values take effect
    // as given.
    return {
        visualizerEntry("visualizer-default", "tap visualizer with the default settings (Tap Sync on)", {}),
        visualizerEntry("visualizer-vorl-negative", "Vorl -60: taps crowd towards the start, field lines",
                        {{vorl::ParamId::tapSync, 0.0f}, {vorl::ParamId::vorl, -60.0f}}),
        visualizerEntry("visualizer-vorl-positive", "Vorl +70: taps crowd towards the end, falloff 0",
                        {{vorl::ParamId::tapSync, 0.0f},
                         {vorl::ParamId::vorl, 70.0f},
                         {vorl::ParamId::decayFalloff, 0.0f}}),
        visualizerEntry("visualizer-steps", "decay mode Step with 6 steps, decay overlay shown",
                        {{vorl::ParamId::tapSync, 0.0f},
                         {vorl::ParamId::decayMode, 1.0f},
                         {vorl::ParamId::decaySteps, 6.0f}},
                        HudMode::decayCurve),
        visualizerEntry("visualizer-tape-wear", "Tape on, wear 70 %, drive 80 %: wear curve, handle and band",
                        {{vorl::ParamId::tapSync, 0.0f},
                         {vorl::ParamId::tape, 1.0f},
                         {vorl::ParamId::tapeWear, 70.0f},
                         {vorl::ParamId::tapeIn, 80.0f},
                         {vorl::ParamId::tapCount, 24.0f}}),
        visualizerEntry("visualizer-ping-pong", "ping-pong at 60 %: bars alternate up and down",
                        {{vorl::ParamId::tapSync, 0.0f},
                         {vorl::ParamId::pingPong, 1.0f},
                         {vorl::ParamId::pingPongAmount, 60.0f},
                         {vorl::ParamId::tapCount, 20.0f}}),
        visualizerEntry("visualizer-wave", "Wave on, offset 90 and phase 45: split, coloured bars",
                        {{vorl::ParamId::tapSync, 0.0f},
                         {vorl::ParamId::wave, 1.0f},
                         {vorl::ParamId::waveOffset, 90.0f},
                         {vorl::ParamId::wavePhase, 45.0f},
                         {vorl::ParamId::tapCount, 24.0f}}),
        visualizerEntry("visualizer-tremolo", "Tremolo on, depth 80 %, offset 120: split bar heights",
                        {{vorl::ParamId::tapSync, 0.0f},
                         {vorl::ParamId::tremolo, 1.0f},
                         {vorl::ParamId::tremoloSync, 0.0f},
                         {vorl::ParamId::tremoloDepth, 80.0f},
                         {vorl::ParamId::tremoloOffset, 120.0f},
                         {vorl::ParamId::tapCount, 32.0f}}),
        visualizerEntry("visualizer-64-taps", "64 taps, predelay 300 ms, start overlay",
                        {{vorl::ParamId::tapSync, 0.0f},
                         {vorl::ParamId::startEndLock, 0.0f},
                         {vorl::ParamId::start, 200.0f},
                         {vorl::ParamId::end, 420.0f},
                         {vorl::ParamId::tapCount, 64.0f},
                         {vorl::ParamId::predelay, 300.0f}},
                        HudMode::predelayReadout),
        {"strip-unlocked", "start/end strip, lock off",
         []
         {
             // Lock off with different Start and End values shows two independent handles and two
             // distinct read-outs.
             return std::make_unique<StripPage>(Settings{{vorl::ParamId::startEndLock, 0.0f},
                                                         {vorl::ParamId::start, 300.0f},
                                                         {vorl::ParamId::end, 600.0f}});
         }},
        {"strip-locked-4x", "start/end strip, lock and In/Out 4x on",
         []
         {
             // Start and End stay at their defaults; with 4x on, showSpacings multiplies both
             // read-outs by four.
             return std::make_unique<StripPage>(
                 Settings{{vorl::ParamId::startEndLock, 1.0f}, {vorl::ParamId::inOut4x, 1.0f}});
         }},
        {"vorl-control-zero", "vorl control at 0 %",
         [] {
             return std::make_unique<VorlControlPage>(Settings{{vorl::ParamId::vorl, 0.0f}});
         }},
        {"vorl-control-negative", "vorl control at -70 %: the well pulls, swirl and ring",
         [] {
             return std::make_unique<VorlControlPage>(Settings{{vorl::ParamId::vorl, -70.0f}});
         }},
        {"vorl-control-positive", "vorl control at +60 %: the field stretches",
         [] {
             return std::make_unique<VorlControlPage>(Settings{{vorl::ParamId::vorl, 60.0f}});
         }},
        {"vorl-control-reverse", "vorl control at -40 % with Reverse: mirrored",
         []
         {
             // Same vorl amount as a plain entry would use, with Reverse on so the control's
             // mirrored drawing can be compared.
             return std::make_unique<VorlControlPage>(
                 Settings{{vorl::ParamId::vorl, -40.0f}, {vorl::ParamId::reverse, 1.0f}});
         }},
    };
}
} // namespace vorl::snapshot
