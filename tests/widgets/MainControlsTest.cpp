/*
 * Tests MainControlsComponent against a real processor's parameters: clicking the width label
 * flips "sideOnly" as one gesture and relabels it, tick() refreshes the value labels and the
 * blinking "MUTED" state, and the width and ping-pong sliders write their parameters and forward
 * drag starts and ends with their ids.
 */
#include "PanelTestSupport.h"
#include "editor/MainControlsComponent.h"
#include "processor/PluginProcessor.h"
#include "widgets/Palette.h"

#include <gtest/gtest.h>

namespace vorl
{
using vorl::test::GestureRecorder;
using vorl::test::mouseEvent;
using vorl::test::plainValue;
using vorl::test::setPlainValue;

namespace
{
class MainControlsTest : public testing::Test
{
protected:
    MainControlsTest() { strip.setSize(436, 24); }

    // The colour the width value label uses at the moment, which the blinking alternates.
    juce::Colour widthValueColour()
    {
        return strip.getWidthValueLabel().findColour(juce::Label::textColourId);
    }

    // The mouse-up goes to the strip but names the label as its component, and the strip decides
    // from that which child was clicked.
    void clickWidthLabel()
    {
        auto& label = strip.getWidthLabel();
        strip.mouseUp(mouseEvent(label, {10.0f, 10.0f}, {}, {10.0f, 10.0f}));
    }

    TarnelDelayAudioProcessor processor;
    MainControlsComponent strip{processor.apvts};
};

TEST_F(MainControlsTest, ClickingTheWidthLabelTogglesNoMidAsOneGesture)
{
    GestureRecorder recorder(*processor.apvts.getParameter("sideOnly"));
    clickWidthLabel();
    EXPECT_EQ(plainValue(processor.apvts, "sideOnly"), 1.0f);
    // One click records one whole gesture, "bve", not a bare value change.
    EXPECT_EQ(recorder.events(), "bve");
    EXPECT_EQ(strip.getWidthLabel().getText(), "NO MID");
    EXPECT_EQ(strip.getWidthLabel().findColour(juce::Label::textColourId), Palette::accentYellow);

    clickWidthLabel();
    EXPECT_EQ(plainValue(processor.apvts, "sideOnly"), 0.0f);
    EXPECT_EQ(strip.getWidthLabel().getText(), "WIDTH");

    // A click anywhere else on the strip is not a click on the label.
    recorder.clear();
    strip.mouseUp(mouseEvent(strip, {300.0f, 10.0f}, {}, {300.0f, 10.0f}));
    EXPECT_EQ(recorder.events(), "");
}

// "MUTED" only when No Mid is on and the width is at its minimum; it blinks every third tick.
TEST_F(MainControlsTest, MutedBlinksEveryThirdTickOnlyWhenNothingIsLeft)
{
    setPlainValue(processor.apvts, "spread", 0.0f);
    strip.tick();
    EXPECT_EQ(strip.getWidthValueLabel().getText(), "MONO");

    setPlainValue(processor.apvts, "sideOnly", 1.0f);
    juce::String phases;
    for (int tick = 0; tick < 9; ++tick)
    {
        strip.tick();
        EXPECT_EQ(strip.getWidthValueLabel().getText(), "MUTED");
        phases << (widthValueColour() == Palette::accentYellow ? "1" : "0");
    }
    // Over nine ticks the colour is yellow on the third to fifth and on the ninth, so it changes
    // every third tick.
    EXPECT_EQ(phases, "001110001");
    EXPECT_EQ(strip.getWidthLabel().getText(), "NO MID");

    setPlainValue(processor.apvts, "spread", 3.75f);
    strip.tick();
    EXPECT_EQ(strip.getWidthValueLabel().getText(), "-50");
    // Leaving the minimum width ends "MUTED" and returns the value label to indigo.
    EXPECT_EQ(widthValueColour(), Palette::accentIndigo);
}

TEST_F(MainControlsTest, SlidersAreBoundAndForwardTheirDrags)
{
    juce::StringArray events;
    strip.onDragStart = [&events](const juce::String& id) { events.add("start " + id); };
    strip.onDragEnd = [&events](const juce::String& id) { events.add("end " + id); };
    for (auto* slider : {&strip.getWidthSlider(), &strip.getPingPongSlider()})
    {
        GestureRecorder recorder(*processor.apvts.getParameter(slider->paramId));
        // Dragging from 2 px in to 2 px short of the right edge must land on the slider's maximum.
        vorl::test::dragSlider(*slider, 2.0f, static_cast<float>(slider->getWidth() - 2));
        EXPECT_EQ(recorder.events(), "bve") << slider->paramId;
        EXPECT_NEAR(plainValue(processor.apvts, slider->paramId.toRawUTF8()), slider->getMaximum(), 0.5);
    }
    EXPECT_EQ(events.joinIntoString("|"), "start spread|end spread|start ppW|end ppW");

    setPlainValue(processor.apvts, "ppW", 40.0f);
    // Value labels refresh on tick, so the new ping-pong value shows only after it.
    strip.tick();
    EXPECT_EQ(strip.getPingPongValueLabel().getText(), "40%");
}

} // namespace
} // namespace vorl
