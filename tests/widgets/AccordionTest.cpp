/*
 * Tests AccordionComponent, a section with a 24-pixel header above a body whose shown height opens
 * and closes over 200 ms at a constant rate. The fixture places a section with a 100-pixel body
 * inside a parent and attaches a LayoutRecorder as its height listener. The tests drive each frame
 * by calling stepAnimation with a time counted from getAnimationStartMs, so the expected heights
 * are exact. The tests cover the frames of an animation, reversal partway through, header buttons
 * that must not toggle the section, the jump made without a parent, dimming when unpowered, the
 * power button bound to a parameter, and the open state round-tripped through the plug-in state.
 */
#include "PanelTestSupport.h"
#include "editor/AccordionComponent.h"
#include "processor/PluginProcessor.h"

#include <gtest/gtest.h>

namespace vorl
{
using vorl::test::mouseEvent;

namespace
{
// The full body height in pixels. The expected frame heights are fractions of it.
constexpr int kBodyHeight = 100;

// Remembers every height the section reports, and stores its open state the way the editor does.
struct LayoutRecorder : AccordionComponent::HeightListener
{
    void accordionHeightChanged(AccordionComponent& section) override
    {
        // Keeping every reported height lets a test compare the whole sequence of frames.
        heights.push_back(section.getShownHeight());
        if (layout != nullptr)
            layout->setExpanded(section.getTitle(), section.isExpanded());
    }
    std::vector<int> heights;
    // Null unless a test points it at a processor's layout. Only the round-trip test does.
    vorl::AccordionLayout* layout = nullptr;
};

class AccordionTest : public testing::Test
{
protected:
    AccordionTest()
    {
        // The bounds below are 24 + 100: the header plus the whole body. The listener is attached
        // last, so heights holds only what the tests themselves cause.
        section.setBodyHeight(kBodyHeight);
        parent.addAndMakeVisible(section);
        parent.setSize(436, 400);
        section.setBounds(0, 0, 436, 24 + kBodyHeight);
        section.setHeightListener(&recorder);
    }

    // The default point (200, 12) is inside the 24-pixel header and left of the header buttons,
    // which start at x = 270.
    void clickHeader(juce::Point<float> position = {200.0f, 12.0f})
    {
        section.mouseDown(mouseEvent(section, position));
    }

    // The time is counted from the animation's start, not from the previous call. Calls with 50
    // and then 102 both measure from the same start.
    int heightAfter(juce::uint32 ms)
    {
        section.stepAnimation(section.getAnimationStartMs() + ms);
        return section.getShownHeight();
    }

    juce::Component parent;
    AccordionComponent section{"PITCH / CHORUS",
                               {juce::Colours::blue, juce::Colours::black, juce::Colours::white, {}},
                               TdButton::blue};
    LayoutRecorder recorder;
};

TEST_F(AccordionTest, HeaderClickUnfoldsLinearlyIn200Milliseconds)
{
    clickHeader();
    EXPECT_TRUE(section.isExpanded());
    EXPECT_TRUE(section.isAnimating());
    EXPECT_TRUE(section.getContent()->isVisible());

    const struct
    {
        juce::uint32 ms;
        int height;
    } frames[] = {{0, 0}, {50, 25}, {102, 51}, {150, 75}, {200, 100}, {260, 100}};
    for (const auto& frame : frames)
    {
        // The height rises as 100 × ms / 200, so 102 ms gives 51 and 260 ms stays at 100. The body
        // always sits at y = 24 with the shown height.
        EXPECT_EQ(heightAfter(frame.ms), frame.height) << frame.ms;
        EXPECT_EQ(section.getContent()->getBounds(), juce::Rectangle<int>(0, 24, 436, frame.height));
    }
    EXPECT_FALSE(section.isAnimating());
    // Six frames give five heights: the frame at 260 ms, after the animation has ended, reports
    // nothing new.
    EXPECT_EQ(recorder.heights, (std::vector<int>{0, 25, 51, 75, 100}));
}

TEST_F(AccordionTest, ClickDuringTheAnimationReversesFromTheCurrentHeight)
{
    clickHeader();
    ASSERT_EQ(heightAfter(120), 60);
    clickHeader();
    EXPECT_FALSE(section.isExpanded());
    EXPECT_TRUE(section.isAnimating());
    // The reverse click starts a new animation from the current 60 pixels, measured from its own
    // start.
    EXPECT_EQ(heightAfter(0), 60);
    EXPECT_EQ(heightAfter(100), 30);
    // The reverse still takes 200 ms over the shorter distance: 60 shrinks to 30 at 100 ms and to
    // 0 at 200 ms.
    EXPECT_EQ(heightAfter(200), 0);
    EXPECT_FALSE(section.isAnimating());
    // The body is hidden once the section is fully closed.
    EXPECT_FALSE(section.getContent()->isVisible());

    // setExpanded reverses a running animation the same way.
    section.setExpanded(true);
    ASSERT_EQ(heightAfter(100), 50);
    section.setExpanded(false);
    EXPECT_EQ(heightAfter(40), 40); // 50 towards 0, a fifth of the way
}

TEST_F(AccordionTest, ClicksOnTheHeaderButtonsDoNotToggleTheSection)
{
    section.showSyncButton();
    section.showWideButton("WIDE");
    section.show2xButton("2X");
    // The buttons sit right to left with 10-pixel gaps: sync at 368–408, wide at 314–358 and 2X at
    // 270–304, all 20 pixels tall and 2 pixels from the top.
    EXPECT_EQ(section.syncButton.getBounds(), juce::Rectangle<int>(368, 2, 40, 20));
    EXPECT_EQ(section.wideButton.getBounds(), juce::Rectangle<int>(314, 2, 44, 20));
    EXPECT_EQ(section.twoXButton.getBounds(), juce::Rectangle<int>(270, 2, 34, 20));
    for (auto* button : {&section.powerButton, &section.syncButton, &section.wideButton, &section.twoXButton})
    {
        clickHeader(button->getBounds().getCentre().toFloat());
        EXPECT_FALSE(section.isExpanded()) << button->getButtonText();
    }
    // A hidden button's place belongs to the header.
    AccordionComponent plain{"TAPE", {}, TdButton::orange};
    parent.addAndMakeVisible(plain);
    plain.setBounds(0, 200, 436, 24);
    // The event uses plain's own coordinates, (388, 12) within its header, even though plain sits
    // at y = 200 in the parent.
    plain.mouseDown(mouseEvent(plain, section.syncButton.getBounds().getCentre().toFloat()));
    EXPECT_TRUE(plain.isExpanded());
}

TEST_F(AccordionTest, WithoutAParentTheSectionJumpsAndTellsNobody)
{
    // Without a parent the section sets its height at once and reports nothing to its listener.
    AccordionComponent alone{"WAVE", {}, TdButton::purple};
    LayoutRecorder heard;
    alone.setHeightListener(&heard);
    alone.setBodyHeight(80);
    alone.setExpanded(true);
    EXPECT_EQ(alone.getShownHeight(), 80);
    EXPECT_FALSE(alone.isAnimating());
    EXPECT_TRUE(alone.getContent()->isVisible());
    alone.setExpanded(false);
    EXPECT_EQ(alone.getShownHeight(), 0);
    EXPECT_FALSE(alone.getContent()->isVisible());
    EXPECT_TRUE(heard.heights.empty());
}

// Power changes only the look: the open state stays, the body and switches dim.
TEST_F(AccordionTest, UnpoweredSectionKeepsItsStateAndDims)
{
    section.showModeSwitch("TAPE", "OD", juce::Colours::orange);
    section.setContent(std::make_unique<juce::Component>());
    section.setExpanded(true);
    heightAfter(200);
    // A section starts unpowered, labelled OFF, with its body and mode switch dimmed.
    EXPECT_FALSE(section.isPowered());
    EXPECT_EQ(section.powerButton.getButtonText(), "OFF");
    // Components keep their alpha in eight bits.
    EXPECT_NEAR(section.getContent()->getAlpha(), AccordionComponent::kUnpoweredContentAlpha, 0.01f);
    EXPECT_NEAR(section.modeSwitch.getAlpha(), AccordionComponent::kUnpoweredSwitchAlpha, 0.01f);

    vorl::test::click(section.powerButton);
    EXPECT_TRUE(section.isPowered());
    EXPECT_TRUE(section.powerButton.getToggleState());
    EXPECT_EQ(section.powerButton.getButtonText(), "ON");
    EXPECT_FALSE(section.powerButton.customColours);
    // Exact equality holds because 1.0 is stored exactly in eight bits.
    EXPECT_EQ(section.getContent()->getAlpha(), 1.0f);
    EXPECT_EQ(section.modeSwitch.getAlpha(), 1.0f);
    EXPECT_TRUE(section.isExpanded());

    // Turning the power off again keeps the section open at its full height and brings back the
    // custom colours.
    section.setPowered(false);
    EXPECT_TRUE(section.isExpanded());
    EXPECT_EQ(section.getShownHeight(), kBodyHeight);
    EXPECT_TRUE(section.powerButton.customColours);
}

// The power button drives the section's parameter as one gesture once the editor attaches it.
TEST_F(AccordionTest, AttachedPowerButtonFollowsAndSetsItsParameter)
{
    TarnelDelayAudioProcessor processor;
    // Once attached, the parameter's value decides the power state, as setting it to 1 shows.
    juce::AudioProcessorValueTreeState::ButtonAttachment attachment(processor.apvts, "pitchOn",
                                                                    section.powerButton);
    vorl::test::setPlainValue(processor.apvts, "pitchOn", 1.0f);
    EXPECT_TRUE(section.isPowered());

    vorl::test::GestureRecorder recorder(*processor.apvts.getParameter("pitchOn"));
    vorl::test::click(section.powerButton);
    EXPECT_EQ(vorl::test::plainValue(processor.apvts, "pitchOn"), 0.0f);
    // A single click must reach the parameter as the recorder's "bve" sequence and leave the
    // parameter at 0.
    EXPECT_EQ(recorder.events(), "bve");
    EXPECT_FALSE(section.isPowered());
}

// The open state is stored as soon as a section starts to move, travels with the plug-in state
// and opens the sections of the next editor.
TEST_F(AccordionTest, OpenStateRoundTripsThroughThePluginState)
{
    TarnelDelayAudioProcessor source;
    // Pointing the recorder at source's layout makes every reported height also store the open
    // state, as the editor does.
    recorder.layout = &source.accordionLayout;
    section.setExpanded(true);
    heightAfter(200);
    clickHeader();
    heightAfter(16); // the first frame already stores the new state
    EXPECT_FALSE(source.accordionLayout.isExpanded("PITCH / CHORUS"));

    juce::MemoryBlock state;
    source.getStateInformation(state);
    TarnelDelayAudioProcessor target;
    // target is opened beforehand, so a closed state after loading can only have come from the
    // saved state.
    target.accordionLayout.setExpanded("PITCH / CHORUS", true);
    target.setStateInformation(state.getData(), static_cast<int>(state.getSize()));

    const auto layout = target.apvts.state.getChildWithName("AccordionLayout");
    // The title's spaces and slash become underscores in the property key. Passing true as the
    // default makes a missing property fail the check.
    EXPECT_FALSE(static_cast<bool>(layout.getProperty("expanded_PITCH___CHORUS", true)));
    EXPECT_FALSE(target.accordionLayout.isExpanded("PITCH / CHORUS"));
    EXPECT_TRUE(target.accordionLayout.isExpanded("WAVE"));

    // This section has no parent, so setExpanded jumps straight to the stored state. Closed means
    // a shown height of 0.
    AccordionComponent reopened{"PITCH / CHORUS", {}, TdButton::blue};
    reopened.setBodyHeight(kBodyHeight);
    reopened.setExpanded(target.accordionLayout.isExpanded(reopened.getTitle()));
    EXPECT_EQ(reopened.getShownHeight(), 0);
}
} // namespace
} // namespace vorl
