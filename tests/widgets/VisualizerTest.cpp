/*
 * Drives the visualizer component, its tap bars and its heads-up overlays against a real
 * processor's parameter tree. The fixture sets a few parameters, sizes the component to 436 by
 * 160, attaches the decay and predelay parameters and records the four drag and hover callbacks.
 * It then calls refresh, which reads the display state, lays out sixteen evenly spaced taps and
 * passes layout, total length and state to the component in that order. The gesture recorder is
 * cleared after setup, so each test sees only the gestures its own presses and drags produce. The
 * tap-bar tests build bars directly from a layout, a state and plot geometry, without any
 * component.
 */
#include "HostGestureRecorder.h"
#include "WidgetTestSupport.h"
#include "editor/DisplayState.h"
#include "editor/TapBars.h"
#include "editor/VisualizerComponent.h"
#include "processor/PluginProcessor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <typeinfo>

namespace vorl
{
namespace
{
using vorl::test::mouseEvent;

// A visualizer at its editor size on the processor's parameter tree, fed as the editor feeds it.
class VisualizerTest : public testing::Test
{
protected:
    VisualizerTest()
    {
        set("mu", 0.0f);
        set("pd", 200.0f);
        set("fb", 650.0f);
        set("dcFall", 20.0f);
        // The editor's size; the plot geometry checked below follows from these dimensions.
        visualizer.setSize(436, 160);
        visualizer.attachDecay(processor.apvts);
        visualizer.setPredelayParameter(processor.apvts.getParameter("pd"));
        visualizer.onDragStart = [this](const juce::String& id) { dragStarts.add(id); };
        visualizer.onDragEnd = [this](const juce::String& id) { dragEnds.add(id); };
        visualizer.onHoverStart = [this](const juce::String& id) { hoverStarts.add(id); };
        visualizer.onHoverEnd = [this](const juce::String& id) { hoverEnds.add(id); };
        // Refresh comes after the parameters are set and attached, so the handle positions reflect
        // them.
        refresh();
        // Drops the gestures that setup's own parameter changes produced.
        gestures.clear();
    }

    void set(const char* id, float value)
    {
        auto* p = processor.apvts.getParameter(id);
        // Parameters take normalised values; convertTo0to1 maps a plain value, such as 650 ms for
        // fb, into that range.
        p->setValueNotifyingHost(p->convertTo0to1(value));
    }
    float get(const char* id) { return processor.apvts.getRawParameterValue(id)->load(); }

    // The label that shows the decay's steps ("4 steps") and takes their drags.
    juce::Label& stepsLabel()
    {
        // The label is found by its text, so it must currently show a count ending in " steps".
        return vorl::test::findPart<juce::Label>(visualizer, [](const juce::Label& l)
                                                 { return l.getText().endsWith(" steps"); });
    }

    // What the editor's tick does.
    void refresh(HudMode hudMode = HudMode::none)
    {
        auto state = readDisplayState(processor);
        state.hudMode = hudMode;
        // Sixteen evenly spaced taps over the pattern: the curves need at least two.
        vorl::TapLayoutResult layout;
        // With 16 taps, tap i sits at predelay + length·i/15, so the first tap is at the predelay
        // and the last at the pattern's end.
        layout.count = 16;
        for (int i = 0; i < layout.count; ++i)
            layout.taps[static_cast<size_t>(i)] = {
                state.predelayMs + state.lengthMs * static_cast<float>(i) / 15.0f, 1.0f, 0.0f};
        visualizer.setLayout(layout);
        // At least 1 ms, so the component is never given a zero total length.
        visualizer.setTotalLength(std::max(1.0f, state.predelayMs + state.lengthMs));
        visualizer.setDisplayState(state);
    }

    void press(juce::Point<float> at, juce::ModifierKeys mods = vorl::test::leftButton)
    {
        visualizer.mouseDown(mouseEvent(visualizer, at, mods, at));
        // Later drag and release events report this as their mouse-down position.
        downAt = at;
    }
    void dragTo(juce::Point<float> at, juce::ModifierKeys mods = vorl::test::leftButton)
    {
        visualizer.mouseDrag(mouseEvent(visualizer, at, mods, downAt));
    }
    void release(juce::Point<float> at) { visualizer.mouseUp(mouseEvent(visualizer, at, {}, downAt)); }

    TarnelDelayAudioProcessor processor;
    VisualizerComponent visualizer;
    vorl::test::HostGestureRecorder gestures{processor};
    juce::StringArray dragStarts, dragEnds, hoverStarts, hoverEnds;
    juce::Point<float> downAt;
};

TEST_F(VisualizerTest, PlotGeometryFollowsTheComponentSize)
{
    // At 436 by 160 the plot ends at x = 380 and 120 px down. The 40 px strip lies below it, and
    // the fb slider fills the 14 px above the strip, from 106 to 120.
    const auto plot = visualizer.plot();
    EXPECT_FLOAT_EQ(plot.right, 380.0f);
    EXPECT_FLOAT_EQ(plot.plotWidth, 362.0f);
    EXPECT_FLOAT_EQ(plot.plotBottom, 120.0f);
    EXPECT_FLOAT_EQ(plot.curveTop(), 10.8f);
    EXPECT_FLOAT_EQ(plot.curveBottom(), 98.0f);
    EXPECT_EQ(visualizer.getStrip().getBounds(), juce::Rectangle<int>(0, 120, 436, 40));
    EXPECT_EQ(vorl::test::sliderFor(visualizer, "fb").getBounds(), juce::Rectangle<int>(0, 106, 380, 14));
    for (auto* overlay : visualizer.allOverlays())
        EXPECT_EQ(overlay->getBounds(), juce::Rectangle<int>(0, 0, 436, 106));

    // A component smaller than the margins keeps a plot of no height instead of a negative one.
    const auto tiny = PlotGeometry::forSize(30.0f, 20.0f);
    // Both clamp to 0 instead of going negative.
    EXPECT_FLOAT_EQ(tiny.plotBottom, 0.0f);
    EXPECT_FLOAT_EQ(tiny.right, 0.0f);
}

TEST_F(VisualizerTest, CurvesFollowTheDecayAndFalloff)
{
    // level maps a gain linearly in decibels over 45 dB: 1 gives 1, −22.5 dB gives 0.5, and −45 dB
    // gives 0. A zero gain also gives 0.
    EXPECT_FLOAT_EQ(VisualizerCurves::level(1.0f), 1.0f);
    EXPECT_NEAR(VisualizerCurves::level(std::pow(10.0f, -45.0f / 20.0f)), 0.0f, 1e-5f);
    EXPECT_NEAR(VisualizerCurves::level(std::pow(10.0f, -22.5f / 20.0f)), 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(VisualizerCurves::level(0.0f), 0.0f);

    DisplayState state;
    state.decayCurve = 0.0f; // the last tap 20 dB down
    state.decayFalloff = 0.0f;
    const auto plot = PlotGeometry::forSize(436.0f, 160.0f);
    // Built with ten taps; the single-tap case below passes 1 in that place.
    const VisualizerCurves curves(state, 10, 2400.0f, plot);
    EXPECT_FLOAT_EQ(curves.decayY(0.0f), plot.curveTop());
    // At the end the curve is 20 of 45 dB down, so it sits 20/45 of the way from curveTop to
    // curveBottom.
    EXPECT_NEAR(curves.decayY(1.0f), plot.curveTop() + (plot.curveBottom() - plot.curveTop()) * 20.0f / 45.0f,
                1e-3f);
    // A single tap has no decay.
    EXPECT_FLOAT_EQ(VisualizerCurves(state, 1, 2400.0f, plot).gainAt(1.0f), 1.0f);

    // Falloff 100 takes the end of the pattern to silence, so the curve reaches the bottom.
    state.decayFalloff = 100.0f;
    // curves was built before this change yet sees falloff 100, so it must read the current state
    // rather than a copy taken at construction.
    EXPECT_FLOAT_EQ(curves.decayY(1.0f), plot.curveBottom());
    // The wear curve leaves the decay curve only over the last part of the pattern.
    state.decayFalloff = 0.0f;
    state.tapeWear = 50.0f;
    // At 0.3 of the pattern, wear 50 has not yet left the decay curve; at the end it reaches the
    // bottom.
    EXPECT_FLOAT_EQ(curves.wearY(0.3f), curves.decayY(0.3f));
    EXPECT_FLOAT_EQ(curves.wearY(1.0f), plot.curveBottom());
}

TEST_F(VisualizerTest, HandleHeightsAreStoredInTheRecordForTheOverlays)
{
    const auto plot = visualizer.plot();
    const auto decay = visualizer.curves().decayHandle();
    // decayHandleY is the handle's y divided by plotBottom, stored in the component's display
    // state and in the decay overlay's state alike.
    EXPECT_FLOAT_EQ(visualizer.getDisplayState().decayHandleY, decay.y / plot.plotBottom);
    const auto* decayOverlay = dynamic_cast<DecayHud*>(visualizer.overlayForMode(HudMode::decayCurve));
    ASSERT_NE(decayOverlay, nullptr);
    EXPECT_FLOAT_EQ(decayOverlay->state.decayHandleY, decay.y / plot.plotBottom);

    // Without a plot there is no height to give: the overlays get the middle.
    visualizer.setSize(0, 160);
    refresh();
    // At zero width the stored height falls back to 0.5.
    EXPECT_FLOAT_EQ(visualizer.getDisplayState().decayHandleY, 0.5f); // no plot width
}

TEST_F(VisualizerTest, StepsDragMovesOneStepPerFourPixelsUpwardWithinOneToSixteen)
{
    set("dcMode", 1.0f);
    refresh();
    auto& label = stepsLabel();
    ASSERT_TRUE(label.isVisible());
    const struct
    {
        float startSteps;
        float dy; // positive is upward
        float expected;
    } cases[] = {
        {4.0f, 40.0f, 14.0f}, {4.0f, 200.0f, 16.0f}, {4.0f, 3.0f, 4.0f},
        {4.0f, -40.0f, 1.0f}, {10.0f, -8.0f, 8.0f},
    };
    for (const auto& c : cases)
    {
        set("dcSteps", c.startSteps);
        gestures.clear();
        const juce::Point<float> start{10.0f, 6.0f};
        visualizer.mouseDown(mouseEvent(label, start, vorl::test::leftButton, start));
        // Screen y grows downward, so an upward dy is subtracted. The events are built on the
        // label but sent to the visualizer.
        visualizer.mouseDrag(mouseEvent(label, start.translated(0.0f, -c.dy), vorl::test::leftButton, start));
        visualizer.mouseUp(mouseEvent(label, start.translated(0.0f, -c.dy), {}, start));
        // One step per 4 px upward. 40 px up from 4 gives 14, 200 px up stops at 16, and 3 px
        // moves nothing. 40 px down stops at 1, and 8 px down from 10 gives 8.
        EXPECT_EQ(get("dcSteps"), c.expected) << c.startSteps << " dragged " << c.dy;
        // Each drag begins and ends exactly one host gesture on dcSteps.
        EXPECT_TRUE(gestures.isOneGesture("dcSteps"));
    }

    // A double-click on the label returns to 4.
    visualizer.mouseDoubleClick(mouseEvent(label, {10.0f, 6.0f}));
    EXPECT_EQ(get("dcSteps"), 4.0f);
}

TEST_F(VisualizerTest, PredelayDragFollowsThePointerAndStopsAtTheEnds)
{
    const auto handle = visualizer.curves().predelayHandle();
    // Milliseconds per pixel: the whole shown length spread over the plot width.
    const float msPerPixel = visualizer.getTotalLength() / visualizer.plot().plotWidth;

    press(handle);
    EXPECT_EQ(visualizer.getDraggedHandle(), VisualizerComponent::Handle::predelay);
    dragTo(handle.translated(10.0f, 0.0f));
    // 10 px to the right adds 10·msPerPixel to the 200 ms set in setup.
    EXPECT_NEAR(get("pd"), 200.0f + 10.0f * msPerPixel, 1.0f);
    // Ctrl: one eighth as fast from where it began.
    const float beforeFine = get("pd");
    // Ctrl at the same point starts the fine drag without moving anything, so the next 40 px
    // counts at an eighth.
    dragTo(handle.translated(10.0f, 0.0f), vorl::test::leftButtonWithCtrl);
    dragTo(handle.translated(50.0f, 0.0f), vorl::test::leftButtonWithCtrl);
    EXPECT_NEAR(get("pd"), beforeFine + 40.0f * msPerPixel / 8.0f, 1.0f);
    dragTo(handle.translated(5000.0f, 0.0f));
    // Far drags clamp the predelay to 2000 ms on the right and to 0 on the left.
    EXPECT_EQ(get("pd"), 2000.0f);
    dragTo(handle.translated(-5000.0f, 0.0f));
    EXPECT_EQ(get("pd"), 0.0f);
    release(handle);

    // Switching Ctrl mid-drag did not split the gesture: there is one host gesture and one start
    // and end callback, all for pd.
    EXPECT_TRUE(gestures.isOneGesture("pd"));
    EXPECT_EQ(dragStarts, juce::StringArray("pd"));
    EXPECT_EQ(dragEnds, juce::StringArray("pd"));

    // Double-click on the handle returns it to 0 as its own gesture.
    set("pd", 500.0f);
    // Refresh moves the handle to 500 ms, so the double-click below lands on it.
    refresh();
    gestures.clear();
    visualizer.mouseDoubleClick(mouseEvent(visualizer, visualizer.curves().predelayHandle()));
    EXPECT_EQ(get("pd"), 0.0f);
    EXPECT_TRUE(gestures.isOneGesture("pd"));
}

// Under Tap Sync a note-valued predelay is dragged in the milliseconds it sounds and keeps a
// note, stored at the reference tempo.
TEST_F(VisualizerTest, NoteValuedPredelayDragStepsThroughNotes)
{
    set("mu", 1.0f);
    processor.setPredelayNoteValued(true);
    set("pd", 250.0f);
    visualizer.setPredelayTiming({true, 120.0f});
    refresh();
    gestures.clear();
    const auto handle = visualizer.curves().predelayHandle();
    const float msPerPixel = visualizer.getTotalLength() / visualizer.plot().plotWidth;

    press(handle);
    dragTo(handle.translated(260.0f / msPerPixel, 0.0f)); // about 510 ms: a quarter
    // At 120 bpm a quarter note is 500 ms, so the 510 ms drag is stored as 500.
    EXPECT_EQ(get("pd"), 500.0f);
    dragTo(handle.translated(5000.0f, 0.0f));
    // The note steps still clamp at 2000 ms and at 0.
    EXPECT_EQ(get("pd"), 2000.0f);
    dragTo(handle.translated(-5000.0f, 0.0f));
    EXPECT_EQ(get("pd"), 0.0f);
    release(handle);
    EXPECT_TRUE(gestures.isOneGesture("pd"));
}

TEST_F(VisualizerTest, DecayHandleDragSetsTheCurveVerticallyAndTheFalloffHorizontally)
{
    const auto handle = visualizer.curves().decayHandle();
    const float startCurve = get("dcv");
    const float plotBottom = visualizer.plot().plotBottom;
    press(handle);
    ASSERT_EQ(visualizer.getDraggedHandle(), VisualizerComponent::Handle::decay);
    dragTo(handle.translated(0.0f, -15.0f));
    // 15 px up raises dcv by 15·400/plotBottom, so the plot's full height spans 400 units of the
    // curve; with no sideways movement dcFall stays at 20.
    EXPECT_NEAR(get("dcv"), startCurve + 15.0f * 400.0f / plotBottom, 1.0f);
    EXPECT_NEAR(get("dcFall"), 20.0f, 0.15f); // no horizontal movement
    dragTo(handle.translated(-1000.0f, 1000.0f));
    // Far left and down clamp dcv to −100 and dcFall to 40, so moving left raises the falloff.
    EXPECT_EQ(get("dcv"), -100.0f);
    EXPECT_EQ(get("dcFall"), 40.0f);
    release(handle);

    // One handle drag changes two parameters, and each records exactly one gesture.
    EXPECT_TRUE(gestures.isOneGesture("dcv"));
    EXPECT_TRUE(gestures.isOneGesture("dcFall"));
}

TEST_F(VisualizerTest, WearHandleDragsLeftToWearMore)
{
    set("tp", 1.0f);
    set("tDarken", 30.0f);
    refresh();
    gestures.clear();
    const auto handle = visualizer.curves().wearHandle();
    press(handle);
    ASSERT_EQ(visualizer.getDraggedHandle(), VisualizerComponent::Handle::wear);
    dragTo(handle.translated(-40.0f, 0.0f));
    // 40 px left adds 40·100/(0.9·plotWidth), so 100 units of tDarken span nine tenths of the plot
    // width.
    EXPECT_NEAR(get("tDarken"), 30.0f + 40.0f * 100.0f / (0.9f * visualizer.plot().plotWidth), 0.51f);
    dragTo(handle.translated(1000.0f, 0.0f));
    // A far drag to the right clamps tDarken to 0.
    EXPECT_EQ(get("tDarken"), 0.0f);
    release(handle);
    EXPECT_TRUE(gestures.isOneGesture("tDarken"));
}

TEST_F(VisualizerTest, FalloffLineDragSetsTheFalloffFromItsPositionInThePattern)
{
    const auto curves = visualizer.curves();
    const float x = curves.falloffX();
    // Well away from the decay handle, so the line itself is grabbed.
    const juce::Point<float> grab{x + 3.0f, 2.0f};
    press(grab);
    ASSERT_EQ(visualizer.getDraggedHandle(), VisualizerComponent::Handle::falloff);
    const auto& state = visualizer.getDisplayState();
    const auto plot = visualizer.plot();
    // Ten percent of the pattern length in pixels: length over total length, times plot width,
    // measured left of the line.
    const float tenPercentEarlier = x - 0.1f * state.lengthMs / visualizer.getTotalLength() * plot.plotWidth;
    dragTo({tenPercentEarlier + 3.0f, 2.0f});
    // Falloff rises from 20 to 30, so each percent of the pattern moved left adds one percent of
    // falloff.
    EXPECT_NEAR(get("dcFall"), 30.0f, 0.15f);
    dragTo({0.0f, 2.0f});
    EXPECT_EQ(get("dcFall"), 40.0f);
    dragTo({1000.0f, 2.0f});
    // Falloff clamps to 40 at the far left and to 0 at the far right.
    EXPECT_EQ(get("dcFall"), 0.0f);
    release({1000.0f, 2.0f});
    EXPECT_TRUE(gestures.isOneGesture("dcFall"));
    // Grabbing the line changes only dcFall and never begins a gesture on dcv.
    EXPECT_EQ(gestures.count('b', "dcv"), 0);
}

TEST_F(VisualizerTest, HoverOverThePredelayHandleIsReportedOnce)
{
    const auto handle = visualizer.curves().predelayHandle();
    visualizer.mouseMove(mouseEvent(visualizer, handle.translated(3.0f, 0.0f), {}));
    visualizer.mouseMove(mouseEvent(visualizer, handle.translated(5.0f, 0.0f), {}));
    // Two moves inside the handle report a single hover start.
    EXPECT_EQ(hoverStarts, juce::StringArray("pd"));
    EXPECT_EQ(visualizer.getHoveredHandle(), VisualizerComponent::Handle::predelay);
    visualizer.mouseMove(mouseEvent(visualizer, handle.translated(0.0f, 30.0f), {}));
    // 30 px below the handle is outside it, which ends the hover.
    EXPECT_EQ(hoverEnds, juce::StringArray("pd"));

    visualizer.mouseMove(mouseEvent(visualizer, visualizer.curves().decayHandle(), {}));
    EXPECT_EQ(visualizer.getHoveredHandle(), VisualizerComponent::Handle::decay);
    visualizer.mouseExit(mouseEvent(visualizer, {0.0f, 0.0f}, {}));
    EXPECT_EQ(visualizer.getHoveredHandle(), VisualizerComponent::Handle::none);
    // The hover over the decay handle and the mouse exit add nothing to hoverEnds, which still
    // holds only the predelay's end.
    EXPECT_EQ(hoverEnds.size(), 1);
}

TEST_F(VisualizerTest, DecayModeButtonCyclesTheModeAndShowsItsName)
{
    const char* captions[] = {"Step", "Wavey", "Smooth"};
    // Starting from Smooth, each click moves on to Step, then Wavey, then Smooth again, one
    // gesture per click.
    auto& modeButton = vorl::test::buttonShowing(visualizer, "Smooth");
    for (const char* caption : captions)
    {
        gestures.clear();
        modeButton.triggerClick();
        // Pending messages are delivered before the gesture is checked.
        vorl::test::deliverMessages();
        EXPECT_TRUE(gestures.isOneGesture("dcMode"));
        refresh();
        EXPECT_EQ(modeButton.text, caption);
        // The steps label is shown in every mode except Smooth.
        EXPECT_EQ(stepsLabel().isVisible(), juce::String(caption) != "Smooth");
    }
}

TEST_F(VisualizerTest, HeadsUpModeShowsExactlyOneOverlayWithItsReadout)
{
    set("mout", -60.0f);
    // Each mode's overlay by what it draws: its kind, and a read-out's title.
    const struct
    {
        HudMode mode;
        const std::type_info* kind;
        const char* title; // read-out overlays only
        const char* value;
    } cases[] = {
        {HudMode::filterRange, &typeid(EqHud), nullptr, nullptr},
        {HudMode::decayCurve, &typeid(DecayHud), nullptr, nullptr},
        {HudMode::tapeChain, &typeid(TapeChainHud), nullptr, nullptr},
        {HudMode::tapeMix, &typeid(TapeMixHud), nullptr, nullptr},
        {HudMode::headBump, &typeid(BumpHud), nullptr, nullptr},
        {HudMode::flutter, &typeid(FlutterHud), nullptr, nullptr},
        {HudMode::mixReadout, &typeid(FaderReadoutHud), "MIX", nullptr},
        {HudMode::masterReadout, &typeid(FaderReadoutHud), "MASTER", "-\xe2\x88\x9e dB"},
        {HudMode::pitch, &typeid(PitchHud), nullptr, nullptr},
        {HudMode::predelayReadout, &typeid(FaderReadoutHud), "START", "200 ms"},
        {HudMode::wear, &typeid(WearHud), nullptr, nullptr},
        {HudMode::width, &typeid(WidthHud), nullptr, nullptr},
        {HudMode::falloffReadout, &typeid(FaderReadoutHud), "FALLOFF", "20.0%"},
        {static_cast<HudMode>(3), nullptr, nullptr, nullptr},
        {HudMode::none, nullptr, nullptr, nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE("mode " + std::to_string(static_cast<int>(c.mode)));
        refresh(c.mode);
        HudOverlay* shown = nullptr;
        int shownCount = 0;
        for (auto* overlay : visualizer.allOverlays())
            if (overlay->isShown())
            {
                shown = overlay;
                ++shownCount;
            }
        // A mode with a kind shows exactly one overlay and any other shows none; the shown one is
        // what overlayForMode returns, or null when none is shown.
        EXPECT_EQ(shownCount, c.kind != nullptr ? 1 : 0);
        EXPECT_EQ(shown, visualizer.overlayForMode(c.mode));
        if (c.kind == nullptr || shown == nullptr)
            continue;
        // typeid on the dereferenced pointer gives the overlay's dynamic type, so a base-class
        // match would not pass.
        EXPECT_TRUE(typeid(*shown) == *c.kind);
        if (const auto* readout = dynamic_cast<FaderReadoutHud*>(shown))
        {
            EXPECT_EQ(readout->title, c.title);
            if (c.value != nullptr)
            {
                // The expected value is UTF-8 text, so it is converted before comparing.
                EXPECT_EQ(readout->value, juce::String(juce::CharPointer_UTF8(c.value)));
            }
        }
    }
}

TEST_F(VisualizerTest, ReadoutTexts)
{
    const struct
    {
        const char* id;
        float value;
        HudMode mode;
        const char* text;
    } cases[] = {
        {"mout", 0.0f, HudMode::masterReadout, "0.0 dB"},
        {"mout", 3.5f, HudMode::masterReadout, "+3.5 dB"},
        {"mout", -12.0f, HudMode::masterReadout, "-12.0 dB"},
        {"mix", 45.4f, HudMode::mixReadout, "45%"},
        {"dcFall", 0.0f, HudMode::falloffReadout, "OFF"},
        {"pd", 1500.0f, HudMode::predelayReadout, "1.50 s"},
        {"pd", 999.0f, HudMode::predelayReadout, "999 ms"},
    };
    for (const auto& c : cases)
    {
        set(c.id, c.value);
        refresh(c.mode);
        const auto* readout = dynamic_cast<FaderReadoutHud*>(visualizer.overlayForMode(c.mode));
        ASSERT_NE(readout, nullptr);
        // mix 45.4 reads "45%"; 1500 ms switches to seconds, while 999 stays in milliseconds.
        EXPECT_EQ(readout->value, c.text) << c.id << " " << c.value;
    }
    // 999.9 still reads as "999 ms", while 1000 reads "1.00 s", so the switch to seconds is at
    // 1000 and the millisecond text does not round up.
    EXPECT_EQ(VisualizerComponent::lengthText(999.9f, " ms", " s"), "999 ms");
    EXPECT_EQ(VisualizerComponent::lengthText(1000.0f, " ms", " s"), "1.00 s");
}

TEST(PredelayEntry, TypedTextIsReadAsMillisecondsOrSeconds)
{
    const struct
    {
        const char* text;
        float ms;
    } cases[] = {{"250", 250.0f}, {" 250 ms ", 250.0f}, {"1.5 s", 1500.0f}, {"2s", 2000.0f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(VisualizerComponent::parsePredelayText(c.text), c.ms) << c.text;
    // Text that is no time leaves the predelay as it was.
    for (const char* text : {"abc", "", "3 kHz"})
        EXPECT_TRUE(std::isnan(VisualizerComponent::parsePredelayText(text))) << text;
}

// ---- Tap bars --------------------------------------------------------------------------

class TapBarTest : public testing::Test
{
protected:
    TapBarTest()
    {
        layout.count = 4;
        const float times[] = {0.0f, 100.0f, 200.0f, 250.0f};
        // Four taps at 0, 100, 200 and 250 ms: spacings of 100, 100 and 50 give a mean of 83.3.
        for (int i = 0; i < 4; ++i)
            layout.taps[static_cast<size_t>(i)] = {times[i], 1.0f, 0.0f};
    }

    TapBar bar(int i)
    {
        TapBar b;
        // build returns false for a tap it does not draw, so bar() fails any case that asks for
        // one; the shown length is 1000 ms.
        EXPECT_TRUE(TapBarBuilder(layout, state, 1000.0f, plot).build(i, b));
        return b;
    }

    vorl::TapLayoutResult layout;
    DisplayState state;
    PlotGeometry plot = PlotGeometry::forSize(436.0f, 160.0f);
};

TEST_F(TapBarTest, TapsOutsideTheShownSpanAreNotDrawn)
{
    layout.taps[1].timeMs = -1.0f;
    // Times outside 0 to 1000 ms are not drawn, even 0.5 ms past the end.
    layout.taps[2].timeMs = 1000.5f;
    const TapBarBuilder builder(layout, state, 1000.0f, plot);
    TapBar b;
    EXPECT_TRUE(builder.build(0, b));
    EXPECT_FALSE(builder.build(1, b));
    EXPECT_FALSE(builder.build(2, b));
    EXPECT_TRUE(builder.build(3, b));
    // A tap index equal to or past the count is refused, and so is every index when count is 0.
    EXPECT_FALSE(builder.build(4, b)); // beyond the count

    layout.count = 0;
    EXPECT_FALSE(TapBarBuilder(layout, state, 1000.0f, plot).build(0, b));
}

TEST_F(TapBarTest, BarGeometry)
{
    const auto first = bar(0);
    EXPECT_FLOAT_EQ(first.x, 14.0f);
    EXPECT_FLOAT_EQ(first.height, 160.0f);
    EXPECT_FLOAT_EQ(first.centreY, 60.0f);
    EXPECT_FLOAT_EQ(first.width, 2.2f); // spacing 100 vs mean 83.3: not crowded
    // The last two taps are 50 ms apart against a mean of 83.3: drawn wider, at most 1.5 times.
    EXPECT_FLOAT_EQ(bar(2).width, 2.2f * 1.5f);
    // Tap 2 at 200 ms of 1000 sits 0.2 of the plot width to the right of tap 0.
    EXPECT_FLOAT_EQ(bar(2).x, 14.0f + 0.2f * plot.plotWidth);

    state.tapeOn = true;
    // With tape on the bar widens from 2.2 to 3.2.
    EXPECT_FLOAT_EQ(bar(0).width, 3.2f);

    // Ping-pong: even taps up, odd taps down, squeezed.
    state.pingPongAmount = 50.0f;
    // Ping-pong 50 shifts the centre by 0.5·160/4 = 20 px, even taps up and odd taps down, and
    // shrinks odd taps to 0.75 of the height.
    EXPECT_FLOAT_EQ(bar(0).centreY, 60.0f - 0.5f * 160.0f / 4.0f);
    EXPECT_FLOAT_EQ(bar(1).centreY, 60.0f + 0.5f * 160.0f / 4.0f);
    EXPECT_FLOAT_EQ(bar(1).height, 160.0f * 0.75f);
}

TEST_F(TapBarTest, TremoloSetsTheHeightAndItsOffsetSplitsTheBar)
{
    state.tremoloOn = true;
    state.tremDepth = 100.0f;
    state.tremRateHz = 1.0f;
    state.tremShape = 0; // sine
    // 250 ms into a 1 Hz sine is its top; 0 ms its middle.
    EXPECT_NEAR(bar(0).height, 80.0f, 1e-3f);
    EXPECT_NEAR(bar(3).height, 160.0f, 1e-3f);
    EXPECT_EQ(bar(3).split, TapBar::Split::none);

    state.tremOffset = 90.0f;
    const auto split = bar(3);
    // A nonzero offset splits the bar, giving separate upper and lower heights and a sideways
    // halfShift.
    EXPECT_EQ(split.split, TapBar::Split::tremolo);
    EXPECT_NEAR(split.upperHeight, 80.0f, 1e-3f);
    EXPECT_NEAR(split.lowerHeight, 40.0f, 1e-3f); // the right channel a quarter cycle behind
    // A quarter of the 1 s period is 250 ms: 250 / 1000 of the plot, half on each side.
    EXPECT_NEAR(split.halfShift, 0.25f * plot.plotWidth / 2.0f, 1e-3f);
}

TEST_F(TapBarTest, ColourAndOpacity)
{
    // Plain bars: yellow, brighter early, never below 0.3.
    const auto plain = bar(0);
    EXPECT_EQ(plain.colour.withAlpha(1.0f), juce::Colour(255, 238, 80));
    // The first tap at gain 1 has alpha about 0.7; at gain 0 the last tap drops to the 0.3 floor.
    EXPECT_NEAR(plain.colour.getFloatAlpha(), 0.7f, 0.005f);
    layout.taps[3].gain = 0.0f;
    EXPECT_NEAR(bar(3).colour.getFloatAlpha(), 0.3f, 0.005f);
    // The heads-up scale brightens every bar, at most to opaque.
    state.hudScale = 1.5f;
    // hudScale 1.5 would push the alpha past 1, so it is capped at opaque.
    EXPECT_NEAR(bar(0).colour.getFloatAlpha(), 1.0f, 0.005f);
    state.hudScale = 1.0f;

    // Tape with full mix and no wear: the tape colour of the brightest cutoff.
    state.tapeOn = true;
    state.tapeMix = 100.0f;
    state.tapeWear = 0.0f;
    // With tape at full mix and no wear, the bar takes the tape colour.
    EXPECT_EQ(bar(1).colour.withAlpha(1.0f), juce::Colour(255, 180, 60));

    // Wave colouring follows the wave's value at the tap.
    state.tapeOn = false;
    state.waveOn = true;
    state.waveDensity = 100.0f;
    state.waveRateHz = 1.0f;
    state.waveShape = 0;
    // The wave colour at 250 ms is that of a 1 Hz sine's top.
    EXPECT_EQ(bar(3).colour.withAlpha(1.0f), juce::Colour(100, 240, 180)); // sine top at 250 ms
}
} // namespace
} // namespace vorl
