#include "PanelTestSupport.h"
#include "ProcessorPlayback.h"
#include "ValueCurves.h"
#include "WidgetTestSupport.h"
#include "editor/PluginEditor.h"
#include "processor/PluginProcessor.h"
#include "widgets/ClickCatcher.h"
#include "widgets/MasterOutFader.h"
#include "widgets/MessageDialog.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace vorl
{
namespace
{
using vorl::test::playABlockAt;

// A processor with its editor, the way a host holds them; the tests run the editor's refresh
// ticks themselves instead of waiting for its timer.
class EditorTest : public testing::Test
{
protected:
    void open() { editor = std::make_unique<TarnelDelayAudioProcessorEditor>(processor); }

    void set(const char* id, float value)
    {
        auto* p = processor.apvts.getParameter(id);
        p->setValueNotifyingHost(p->convertTo0to1(value));
    }
    float get(const char* id) { return processor.apvts.getRawParameterValue(id)->load(); }

    void runAtTempo(double bpm) { playABlockAt(processor, bpm); }

    TdButton& tapSyncButton() { return vorl::test::titled<TdButton>(*editor, "Tap Sync"); }
    TdButton& sectionSyncButton(const juce::String& title)
    {
        for (int i = 0; i < editor->getSectionCount(); ++i)
            if (editor->getSection(i).getTitle() == title)
                return editor->getSection(i).syncButton;
        throw std::runtime_error("no section " + title.toStdString());
    }

    void tick(int times = 1)
    {
        for (int i = 0; i < times; ++i)
            editor->timerCallback();
    }

    // Runs every section's animation to its end.
    void finishAnimations()
    {
        const auto later = juce::Time::getMillisecondCounter() + 1000;
        for (int i = 0; i < editor->getSectionCount(); ++i)
            if (editor->getSection(i).isAnimating())
                editor->getSection(i).stepAnimation(later);
    }

    // The heads-up overlay the tap display shows, or null.
    HudOverlay* shownOverlay()
    {
        for (auto* overlay : editor->getVisualizer().allOverlays())
            if (overlay->isShown())
                return overlay;
        return nullptr;
    }

    TarnelDelayAudioProcessor processor;
    std::unique_ptr<TarnelDelayAudioProcessorEditor> editor;
};

TEST_F(EditorTest, WindowHeightFollowsTheSections)
{
    for (const char* title : {"TAPE", "PITCH / CHORUS", "WAVE", "TREMOLO"})
        processor.accordionLayout.setExpanded(title, false);
    open();
    finishAnimations();
    EXPECT_EQ(editor->getWidth(), 460);
    EXPECT_EQ(editor->getHeight(), 504);
    EXPECT_EQ(editor->getVisualizer().getBounds(), juce::Rectangle<int>(12, 69, 436, 160));
    EXPECT_EQ(vorl::test::findPart<TarnelControl>(*editor).getY(), 233);
    EXPECT_EQ(vorl::test::titled(*editor, "Dry/Wet").getBounds(), juce::Rectangle<int>(397, 73, 22, 101));
    auto& column = vorl::test::findPart<juce::Viewport>(*editor);
    EXPECT_EQ(column.getY(), 375);

    // Opening every section grows the window up to its cap; the column then scrolls.
    for (int i = 0; i < editor->getSectionCount(); ++i)
        editor->getSection(i).setExpanded(true);
    finishAnimations();
    EXPECT_EQ(editor->getHeight(), 788);
    const auto& lastSection = editor->getSection(editor->getSectionCount() - 1);
    EXPECT_EQ(lastSection.getBottom(), 472);
    EXPECT_GT(column.getViewedComponent()->getHeight(), column.getHeight());
    for (const char* title : {"TAPE", "PITCH / CHORUS", "WAVE", "TREMOLO"})
        EXPECT_TRUE(processor.accordionLayout.isExpanded(title)) << title;
}

TEST_F(EditorTest, OpeningTheEditorChangesNoParameter)
{
    std::vector<float> before;
    for (auto* parameter : processor.getParameters())
        before.push_back(parameter->getValue());
    open();
    tick(5);
    editor.reset();
    std::vector<float> after;
    for (auto* parameter : processor.getParameters())
        after.push_back(parameter->getValue());
    EXPECT_EQ(after, before);
}

// Whatever the host does while the window is open and refreshing, the window rewrites none of
// it: values near a magnetic Length, sync switches flipped, Start moved with the lock on, tempo
// changes. Those rules belong to the engine or to the user's own gestures.
TEST_F(EditorTest, HostChangesStayAsTheHostMadeThem)
{
    const struct
    {
        const char* id;
        float value;
    } changes[] = {
        {"fb", 731.6f},      {"mu", 0.0f},        {"s", 700.0f},   {"mu", 1.0f},       {"lk", 1.0f},
        {"s", 500.0f},       {"waveSync", 1.0f},  {"lrs", 400.0f}, {"tremSync", 1.0f}, {"tremPh", 33.0f},
        {"pitchSync", 1.0f}, {"pitchRt", 700.0f}, {"pd", 326.0f},  {"waveSync", 0.0f},
    };
    runAtTempo(120.0);
    open();
    tick();
    const float end = get("e");
    for (const auto& change : changes)
    {
        set(change.id, change.value);
        const float asSet = get(change.id);
        tick(2);
        runAtTempo(90.0);
        tick(2);
        runAtTempo(120.0);
        EXPECT_EQ(get(change.id), asSet) << change.id;
    }
    EXPECT_EQ(get("e"), end); // the lock moved no End
}

// The conversions belong to the user's click on a sync switch.
TEST_F(EditorTest, ClickingTapSyncConvertsAtTheTempo)
{
    const struct
    {
        double bpm;
        float startMs;
        float noteSlider;
    } cases[] = {{120.0, 250.0f, 417.0f}, {60.0, 500.0f, 417.0f}};
    for (const auto& c : cases)
    {
        runAtTempo(c.bpm);
        set("mu", 0.0f);
        set("io2x", 0.0f);
        set("lk", 0.0f);
        set("s", vorl::msToTimeSlider(c.startMs));
        open();
        tick();
        vorl::test::click(tapSyncButton());
        EXPECT_EQ(get("s"), c.noteSlider) << c.bpm;
        // The predelay becomes the Start note, stored at the reference tempo: an eighth.
        EXPECT_TRUE(processor.isPredelayNoteValued());
        EXPECT_EQ(get("pd"), 250.0f) << c.bpm;
        EXPECT_FLOAT_EQ(processor.getSoundingPredelayMs(), c.startMs) << c.bpm;
        vorl::test::click(tapSyncButton());
        EXPECT_NEAR(vorl::timeSliderToMs(get("s")), c.startMs, c.startMs * 0.01f) << c.bpm;
        EXPECT_NEAR(get("pd"), c.startMs, c.startMs * 0.01f) << c.bpm;
        editor.reset();
    }

    // At 60 BPM a whole bar of End needs the In/Out factor when sync goes off.
    runAtTempo(60.0);
    set("mu", 1.0f);
    set("io2x", 0.0f);
    set("e", 833.0f); // "1b"
    open();
    vorl::test::click(tapSyncButton());
    EXPECT_EQ(get("io2x"), 1.0f);
    EXPECT_NEAR(get("e"), 650.0f, 0.5f);
}

TEST_F(EditorTest, ClickingARateSyncConvertsItsRateAndResetsItsPhase)
{
    runAtTempo(120.0);
    set("waveSync", 0.0f);
    set("lrs", vorl::hzToRateSlider(2.0f)); // a quarter note at 120 BPM is 2 Hz
    set("woPh", 90.0f);
    open();
    vorl::test::click(sectionSyncButton("WAVE"));
    EXPECT_EQ(get("waveSync"), 1.0f);
    EXPECT_EQ(get("lrs"), std::round(5.0f / 12.0f * 1000.0f)); // note index 5: a quarter
    EXPECT_EQ(get("woPh"), 0.0f);
}

TEST_F(EditorTest, MixLabelTogglesBypassAndBlinks)
{
    open();
    auto& label = vorl::test::labelShowing<TarnelDelayAudioProcessorEditor::ClickableLabel>(*editor, "MIX");
    auto& mix = vorl::test::titled(*editor, "Dry/Wet");
    const auto clickLabel = [&label]
    {
        label.mouseDown(vorl::test::mouseEvent(label, {5.0f, 5.0f}));
        label.mouseUp(vorl::test::mouseEvent(label, {5.0f, 5.0f}, {}, {5.0f, 5.0f}));
    };
    clickLabel();
    EXPECT_EQ(get("mixByp"), 1.0f);
    tick();
    EXPECT_EQ(label.getText(), "BYP");
    EXPECT_FLOAT_EQ(mix.getAlpha(), 0.4f);
    clickLabel();
    tick();
    EXPECT_EQ(label.getText(), "MIX");
    EXPECT_FLOAT_EQ(mix.getAlpha(), 1.0f);
}

TEST_F(EditorTest, HoverAndDragSelectTheOverlay)
{
    open();
    tick();
    // The pointer over the master fader shows its read-out.
    auto& fader = vorl::test::findPart<MasterOutFader>(*editor);
    fader.mouseEnter(vorl::test::mouseEvent(fader, {2.0f, 2.0f}));
    tick();
    auto& visualizer = editor->getVisualizer();
    EXPECT_TRUE(visualizer.overlayForMode(HudMode::masterReadout)->isShown());
    // A drag on the decay handle takes over from the hover.
    const auto handle = visualizer.curves().decayHandle();
    visualizer.mouseDown(vorl::test::mouseEvent(visualizer, handle, vorl::test::leftButton, handle));
    tick();
    EXPECT_TRUE(visualizer.overlayForMode(HudMode::decayCurve)->isShown());
    EXPECT_FALSE(visualizer.overlayForMode(HudMode::masterReadout)->isShown());
    visualizer.mouseUp(vorl::test::mouseEvent(visualizer, handle, {}, handle));
}

// The window's vorl field listens to the plug-in's own output: silence lets it rest, sound wakes it.
TEST_F(EditorTest, VorlFieldRestsWhileThePlugInIsSilent)
{
    open();
    auto& field = vorl::test::findPart<TarnelControl>(*editor);
    const auto ticks = [&field](int count)
    {
        for (int i = 0; i < count; ++i)
            field.timerCallback();
    };
    processor.outputPeak.store(0.0f);
    ticks(TarnelControl::kAnimationHz);
    EXPECT_TRUE(field.isResting());
    processor.outputPeak.store(0.3f);
    ticks(1);
    EXPECT_FALSE(field.isResting());
    processor.outputPeak.store(0.0f);
    ticks(TarnelControl::kAnimationHz);
    EXPECT_TRUE(field.isResting());
}

TEST_F(EditorTest, RandomizeWithEveryRowOffStillReseedsAndRecordsOneStep)
{
    open();
    processor.randomMatrix.setAll(false);
    const auto waveSeed = processor.seeds.wave.load();
    std::vector<float> before;
    for (auto* parameter : processor.getParameters())
        before.push_back(parameter->getValue());

    editor->randomize();
    std::vector<float> after;
    for (auto* parameter : processor.getParameters())
        after.push_back(parameter->getValue());
    EXPECT_EQ(after, before);
    EXPECT_NE(processor.seeds.wave.load(), waveSeed);
    EXPECT_TRUE(processor.canStepHistoryBack());
    EXPECT_TRUE(vorl::test::titled(*editor, "History Back").isEnabled());
    // RAND lights up for 360 ms.
    auto& rand = vorl::test::buttonShowing(*editor, "RAND");
    EXPECT_TRUE(rand.getToggleState());
    juce::MessageManager::getInstance()->runDispatchLoopUntil(450);
    EXPECT_FALSE(rand.getToggleState());
}

// Messages the preset row has no room for appear on the window's dialog overlay, not in a
// window of their own.
TEST_F(EditorTest, PresetMessagesAppearOnTheDialogOverlay)
{
    open();
    editor->getPresetPanel().onShowMessage("Organize Presets", "Your presets are in:", "/a/folder");
    auto& overlay = editor->getDialogOverlay();
    EXPECT_TRUE(overlay.isVisible());
    auto* message = dynamic_cast<MessageDialog*>(overlay.getContent());
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->detailField.getText(), "/a/folder");
    EXPECT_EQ(message->getParentComponent(), &overlay);
}

TEST_F(EditorTest, OptionsButtonOpensThePanelAndAClickOutsideClosesIt)
{
    open();
    auto& options = vorl::test::buttonShowing(*editor, "Options");
    auto& catcher = vorl::test::findPart<ClickCatcher>(*editor);
    options.triggerClick();
    vorl::test::deliverMessages();
    EXPECT_TRUE(editor->getOptionsPanel().isOpen());
    EXPECT_TRUE(catcher.isVisible());
    catcher.mouseDown(vorl::test::mouseEvent(catcher, {20.0f, 300.0f}));
    EXPECT_FALSE(editor->getOptionsPanel().isOpen());
    EXPECT_FALSE(options.getToggleState());
    EXPECT_FALSE(catcher.isVisible());
}
} // namespace

namespace
{
TEST_F(EditorTest, DraggingStartUnderTapSyncMakesThePredelayItsNote)
{
    // A session saved before predelays could be notes: opening it changes nothing.
    runAtTempo(90.0);
    set("mu", 1.0f);
    set("lk", 0.0f);
    set("s", 417.0f); // an eighth
    set("pd", 326.0f);
    processor.setPredelayNoteValued(false);
    open();
    tick(3);
    EXPECT_EQ(get("pd"), 326.0f);
    EXPECT_EQ(processor.getSoundingPredelayMs(), 326.0f);

    // The user drags Start to a quarter: the predelay is that quarter, at every tempo.
    auto& start = editor->getVisualizer().getStrip().startSlider;
    vorl::test::dragSlider(start, static_cast<float>(start.getPositionOfValue(417.0)),
                           static_cast<float>(start.getPositionOfValue(583.0)));
    EXPECT_EQ(get("s"), 583.0f);
    EXPECT_TRUE(processor.isPredelayNoteValued());
    EXPECT_EQ(get("pd"), 500.0f);
    EXPECT_FLOAT_EQ(processor.getSoundingPredelayMs(), 60000.0f / 90.0f);
    runAtTempo(140.0);
    EXPECT_FLOAT_EQ(processor.getSoundingPredelayMs(), 60000.0f / 140.0f);
    EXPECT_EQ(get("pd"), 500.0f); // followed without a stored value changing
}
} // namespace

namespace
{
// Real controls of the assembled window, driven with synthetic mouse events.
TEST_F(EditorTest, ControlsOfTheWindowReachTheirParameters)
{
    for (const char* title : {"TAPE", "PITCH / CHORUS", "WAVE", "TREMOLO"})
        processor.accordionLayout.setExpanded(title, false);
    open();
    tick();

    // The vorl control: a drag to the right end is Vorl +100.
    auto& vorl = vorl::test::findPart<TarnelControl>(*editor);
    auto& visualizer = editor->getVisualizer();
    const juce::Point<float> down{10.0f, 30.0f};
    const juce::Point<float> end{static_cast<float>(vorl.getWidth()), 30.0f};
    vorl.mouseDown(vorl::test::mouseEvent(vorl, down, vorl::test::leftButton, down));
    vorl.mouseDrag(vorl::test::mouseEvent(vorl, end, vorl::test::leftButton, down));
    tick();
    // While dragging, the display shows the vorl overlay, which belongs to no heads-up mode.
    ASSERT_NE(shownOverlay(), nullptr);
    EXPECT_EQ(visualizer.getDisplayState().hudMode, HudMode::none);
    vorl.mouseUp(vorl::test::mouseEvent(vorl, end, {}, down));
    EXPECT_EQ(get("g"), 100.0f);
    tick(); // the start/end strip learns the new amount on the next refresh
    EXPECT_EQ(shownOverlay(), nullptr);
    EXPECT_EQ(visualizer.getStrip().getVorlAmount(), 100.0f);

    // The predelay handle: dragging it shows the START read-out on the next tick.
    const auto handle = visualizer.curves().predelayHandle();
    visualizer.mouseDown(vorl::test::mouseEvent(visualizer, handle, vorl::test::leftButton, handle));
    visualizer.mouseDrag(
        vorl::test::mouseEvent(visualizer, handle.translated(40.0f, 0.0f), vorl::test::leftButton, handle));
    tick();
    EXPECT_TRUE(visualizer.overlayForMode(HudMode::predelayReadout)->isShown());
    visualizer.mouseUp(vorl::test::mouseEvent(visualizer, handle.translated(40.0f, 0.0f), {}, handle));
    EXPECT_GT(get("pd"), 250.0f); // later than the eighth INIT PATCH starts on

    // A click on a section's header opens it and the window grows with it.
    auto& tape = editor->getSection(0);
    const juce::Point<float> header{150.0f, 10.0f};
    tape.mouseDown(vorl::test::mouseEvent(tape, header, vorl::test::leftButton, header));
    finishAnimations();
    EXPECT_TRUE(tape.isExpanded());
    EXPECT_GT(editor->getHeight(), 504);
    EXPECT_TRUE(processor.accordionLayout.isExpanded("TAPE"));
}
} // namespace

namespace
{
// Two instances in one process (two hosts, or one host with two transports): each window shows
// its own instance's tempo, however their refreshes interleave.
TEST(EditorInstances, EachWindowFollowsItsOwnInstancesTempo)
{
    TarnelDelayAudioProcessor known, unknown; // both start on the tempo-synced INIT PATCH
    playABlockAt(known, 90.0);
    playABlockAt(unknown, 0.0); // a host that reports no tempo
    TarnelDelayAudioProcessorEditor knownEditor(known), unknownEditor(unknown);
    for (int tick = 0; tick < 2; ++tick)
    {
        knownEditor.timerCallback();
        unknownEditor.timerCallback();
    }
    auto& knownStart = knownEditor.getVisualizer().getStrip().startSlider;
    auto& unknownStart = unknownEditor.getVisualizer().getStrip().startSlider;
    EXPECT_EQ(knownStart.hostTempo, 90.0f);
    EXPECT_EQ(knownStart.getTextFromValue(knownStart.getValue()), "1/8");
    EXPECT_LE(unknownStart.hostTempo, 0.0f); // no tempo
    knownEditor.timerCallback();             // the other refreshed last: nothing of it leaks over
    EXPECT_LE(unknownStart.hostTempo, 0.0f);
    unknownEditor.timerCallback();
    EXPECT_EQ(knownStart.hostTempo, 90.0f);
}
} // namespace

// A preset an LV2 host loads from its own preset list while the window is open: the panel names
// it, unchanged, as if it had been picked in the panel.
TEST(EditorHostPresets, PanelNamesThePresetTheHostLoaded)
{
    juce::AudioProcessor::setTypeOfNextNewPlugin(juce::AudioProcessor::wrapperType_LV2);
    TarnelDelayAudioProcessor processor;
    juce::AudioProcessor::setTypeOfNextNewPlugin(juce::AudioProcessor::wrapperType_Undefined);
    TarnelDelayAudioProcessorEditor editor(processor);
    int longFlutter = -1;
    for (int i = 0; i < processor.getNumPrograms(); ++i)
        if (processor.getProgramName(i) == "Character/Long Flutter")
            longFlutter = i;
    ASSERT_GE(longFlutter, 0);

    processor.setCurrentProgram(longFlutter);
    editor.timerCallback();
    EXPECT_EQ(editor.getPresetPanel().getLabelText(), "Long Flutter");
    // Later edits mark it changed as usual.
    auto* vorl = processor.apvts.getParameter("g");
    vorl->setValueNotifyingHost(vorl->getValue() > 0.5f ? 0.2f : 0.8f);
    editor.timerCallback();
    EXPECT_EQ(editor.getPresetPanel().getLabelText(), "Long Flutter*");
}
} // namespace vorl
