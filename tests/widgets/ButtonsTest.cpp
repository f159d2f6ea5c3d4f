/*
 * Checks the widget buttons by painting them into off-screen images and reading single pixels, and
 * by calling their mouse handlers directly. TdButton's accent lookup is checked against the
 * Palette entries, along with its custom colours and icon drawing. TdModeSwitch's track geometry
 * and knob position are checked against its state. ButtonGrid is checked for slot layout, for
 * parameter toggling and for replacing its buttons on rebuild. CloseButton's click and hover
 * tracking and ClickCatcher's visibility-gated hit-testing are covered too.
 */
#include "WidgetTestSupport.h"
#include "widgets/ButtonGrid.h"
#include "widgets/ClickCatcher.h"
#include "widgets/CloseButton.h"
#include "widgets/Palette.h"
#include "widgets/TdButton.h"
#include "widgets/TdModeSwitch.h"

#include <gtest/gtest.h>

namespace vorl
{
using vorl::test::mouseEvent;

namespace
{
TEST(TdButtonAccents, NumberedSetsAndNeutralOutside)
{
    // One row per accent index: the expected fill, edge and bright colours that
    // TdButton::accentColours should return for it.
    struct Case
    {
        int index;
        juce::Colour fill, edge, bright;
    };
    // Indices 1 to 6 each have their own set; 0, 7 and -1 sit outside that range and must all fall
    // back to the neutral panel background, border and text colours.
    const Case cases[] = {
        {1, Palette::yellowFill, Palette::yellowEdge, Palette::accentYellow},
        {2, Palette::purpleFill, Palette::purpleEdge, Palette::accentPurple},
        {3, Palette::greenFill, Palette::greenEdge, Palette::accentGreen},
        {4, Palette::orangeFill, Palette::orangeEdge, Palette::accentOrange},
        {5, Palette::blueFill, Palette::blueEdge, Palette::accentBlue},
        {6, Palette::pinkFill, Palette::pinkEdge, Palette::accentIndigo},
        {0, Palette::panelBg, Palette::border, Palette::text},
        {7, Palette::panelBg, Palette::border, Palette::text},
        {-1, Palette::panelBg, Palette::border, Palette::text},
    };
    for (const auto& c : cases)
    {
        const auto set = TdButton::accentColours(c.index);
        EXPECT_EQ(set.fill, c.fill) << c.index;
        EXPECT_EQ(set.edge, c.edge) << c.index;
        EXPECT_EQ(set.bright, c.bright) << c.index;
        // The free accentColour function must agree with the bright member of the same set.
        EXPECT_EQ(accentColour(c.index), c.bright) << c.index;
    }
}

// Renders the button and all its children into a cleared transparent ARGB image of the button's
// size, so tests can sample exact pixels. Unpainted areas keep alpha 0.
juce::Image paintButton(juce::Button& button)
{
    juce::Image image(juce::Image::ARGB, button.getWidth(), button.getHeight(), true);
    juce::Graphics g(image);
    button.paintEntireComponent(g, true);
    return image;
}

TEST(TdButton, CustomColoursReplaceTheAccentUntilCleared)
{
    TdButton button("X", TdButton::blue);
    button.setBounds(0, 0, 40, 20);
    // The toggled-on state is used so that the body is drawn with the fill colour that the pixel
    // checks below compare against.
    button.setToggleState(true, juce::dontSendNotification);
    const juce::Colour fill(0xff00ff00);
    button.setCustomColours(fill, juce::Colours::red, juce::Colours::white);
    EXPECT_TRUE(button.customColours);
    // Pixel (5, 10) lies inside the 40 x 20 body, away from the text.
    EXPECT_EQ(paintButton(button).getPixelAt(5, 10), fill);
    button.clearCustomColours();
    // After clearing, the same pixel shows the blue accent's own fill again, so the custom colours
    // did not overwrite the accent.
    EXPECT_EQ(paintButton(button).getPixelAt(5, 10), Palette::blueFill);
}

TEST(TdButton, EmptyIconIsNotDrawnAndIconPainterWins)
{
    TdButton button("", TdButton::yellow);
    button.setBounds(0, 0, 20, 20);
    button.iconOnly = true;
    button.icon.startNewSubPath(3.0f, 3.0f); // a path without area
    // The path has a start point but no area, so nothing is drawn for it and the centre pixel
    // stays fully transparent.
    EXPECT_EQ(paintButton(button).getPixelAt(10, 10).getAlpha(), 0);

    juce::Rectangle<float> paintedArea;
    // The painter records the area it is handed and returns its width.
    button.iconPainter = [&](juce::Graphics&, juce::Rectangle<float> area, juce::Colour)
    {
        paintedArea = area;
        return area.getWidth();
    };
    paintButton(button);
    // For a 20 x 20 button the painter is given a 2 px inset on every side, 16 x 16 at (2, 2),
    // even though an icon path is also set.
    EXPECT_EQ(paintedArea, juce::Rectangle<float>(2.0f, 2.0f, 16.0f, 16.0f));
}

TEST(TdButton, IconPathIsScaledIntoACentredSquare)
{
    TdButton button("", TdButton::yellow);
    button.setBounds(0, 0, 40, 24); // icon area 36 x 20: a 20 px square centred at x 8..28
    button.iconOnly = true;
    button.setToggleState(true, juce::dontSendNotification);
    button.icon.addRectangle(0.0f, 0.0f, 10.0f, 10.0f);
    // The 10 x 10 rectangle path is scaled to fit a square no taller than the 20 px icon area and
    // centred horizontally.
    const auto image = paintButton(button);
    // The button's centre (20, 12) is covered by the scaled icon in the bright accent colour.
    EXPECT_EQ(image.getPixelAt(20, 12), Palette::accentYellow);
    // x 5 and x 32 lie outside any 20 px square centred in the 40 px width, so both stay
    // transparent.
    EXPECT_EQ(image.getPixelAt(5, 12).getAlpha(), 0);
    EXPECT_EQ(image.getPixelAt(32, 12).getAlpha(), 0);
}

TEST(TdModeSwitchGeometry, TrackIsAThirdOfTheWidthUpTo34By18)
{
    struct Case
    {
        float w, h, trackW, trackH;
    };
    // The width is min(0.34 x w, 34): 60 gives 20.4, while 100 and 200 reach the cap of 34. The
    // height is min(h - 4, 18): 20 gives 16, 21 gives 17, 22 and 30 are capped at 18.
    for (const auto& c :
         {Case{60, 20, 60 * 0.34f, 16}, Case{100, 30, 34, 18}, Case{200, 22, 34, 18}, Case{200, 21, 34, 17}})
    {
        const auto track = TdModeSwitch::trackBounds({0, 0, c.w, c.h});
        EXPECT_FLOAT_EQ(track.getWidth(), c.trackW);
        EXPECT_FLOAT_EQ(track.getHeight(), c.trackH);
        // The track is centred in the given bounds on both axes.
        EXPECT_FLOAT_EQ(track.getCentreX(), c.w / 2);
        EXPECT_FLOAT_EQ(track.getCentreY(), c.h / 2);
    }
}

TEST(TdModeSwitch, KnobMovesToTheRightWhenOn)
{
    TdModeSwitch modeSwitch("mode");
    modeSwitch.switchColour = juce::Colour(0xffff0000);
    modeSwitch.setBounds(0, 0, 200, 26);
    const auto track = TdModeSwitch::trackBounds(modeSwitch.getLocalBounds().toFloat());
    const int y = juce::roundToInt(track.getCentreY());
    // The test places the knob centre 9 px in from each end of the track. For 200 x 26 the track
    // spans x 83 to 117, so the sample points are x 92 and x 108, both at y 13.
    const int leftKnobX = juce::roundToInt(track.getX() + 2 + 7);
    const int rightKnobX = juce::roundToInt(track.getRight() - 2 - 7);
    auto image = paintButton(modeSwitch);
    // When off, the knob in switchColour sits at the left sample point and not at the right one.
    // Turning the switch on swaps the two.
    EXPECT_EQ(image.getPixelAt(leftKnobX, y), juce::Colour(0xffff0000));
    EXPECT_NE(image.getPixelAt(rightKnobX, y), juce::Colour(0xffff0000));
    modeSwitch.setToggleState(true, juce::dontSendNotification);
    image = paintButton(modeSwitch);
    EXPECT_NE(image.getPixelAt(leftKnobX, y), juce::Colour(0xffff0000));
    EXPECT_EQ(image.getPixelAt(rightKnobX, y), juce::Colour(0xffff0000));
}

class ButtonGridTest : public testing::Test
{
protected:
    // Builds one item per slot, labelled A to D. Each slot gets accent i + 1 and a click action
    // that appends its own index to clicks. Only item 1 is bound to the "rev" parameter, and only
    // item 3 gets a non-empty icon.
    std::array<ButtonGridItem, ButtonGrid::kSlots> items()
    {
        std::array<ButtonGridItem, ButtonGrid::kSlots> result;
        const char* texts[] = {"A", "B", "C", "D"};
        for (int i = 0; i < ButtonGrid::kSlots; ++i)
        {
            result[static_cast<size_t>(i)].text = texts[i];
            result[static_cast<size_t>(i)].accent = i + 1;
            result[static_cast<size_t>(i)].onClick = [this, i] { clicks.add(i); };
        }
        result[1].toggleParamId = "rev";
        result[3].icon.addRectangle(0.0f, 0.0f, 4.0f, 4.0f);
        return result;
    }

    ButtonGrid grid;
    juce::Array<int> clicks;
};

TEST_F(ButtonGridTest, BuildsFourButtonsInEqualSlotsLeavingTheRemainderEmpty)
{
    // A width of 203 over four slots gives 50 px each; the 3 px remainder is left without a
    // button.
    grid.setBounds(0, 0, 203, 30);
    grid.setItems(items());
    const auto buttons = grid.getButtons();
    ASSERT_EQ(buttons.size(), 4u);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(buttons[static_cast<size_t>(i)]->getBounds(), juce::Rectangle<int>(i * 50, 0, 50, 30));
        EXPECT_EQ(buttons[static_cast<size_t>(i)]->accent, i + 1);
        EXPECT_TRUE(buttons[static_cast<size_t>(i)]->isVisible());
    }
    EXPECT_EQ(buttons[1]->text, "B");
    EXPECT_FALSE(buttons[3]->icon.isEmpty());
    EXPECT_TRUE(buttons[0]->icon.isEmpty());
    EXPECT_EQ(grid.getNumChildComponents(), 4);

    // Resizing the grid relays out the existing buttons: at 403 wide each slot is 100 px, so
    // button 3 starts at x 300.
    grid.setBounds(0, 0, 403, 30);
    EXPECT_EQ(buttons[3]->getBounds(), juce::Rectangle<int>(300, 0, 100, 30));
}

TEST_F(ButtonGridTest, OnlyButtonsWithAParameterToggleAndEveryOneRunsItsAction)
{
    grid.setBounds(0, 0, 200, 30);
    grid.setItems(items());
    const auto buttons = grid.getButtons();
    EXPECT_EQ(buttons[1]->toggleParamId, "rev");
    // Only the item with a toggleParamId makes its button toggle on click; the others stay
    // momentary.
    EXPECT_TRUE(buttons[1]->getClickingTogglesState());
    EXPECT_FALSE(buttons[0]->getClickingTogglesState());

    for (auto* button : buttons)
        button->triggerClick();
    // triggerClick posts its click as a message, so the queue is drained before the actions and
    // toggle states are checked.
    vorl::test::deliverMessages();
    // Each button ran its own action once, in order, including the toggling one.
    EXPECT_EQ(clicks, juce::Array<int>({0, 1, 2, 3}));
    EXPECT_TRUE(buttons[1]->getToggleState());
    EXPECT_FALSE(buttons[0]->getToggleState());
}

TEST_F(ButtonGridTest, RebuildingReplacesTheButtons)
{
    grid.setBounds(0, 0, 200, 30);
    grid.setItems(items());
    // The SafePointer becomes null once its component is deleted. This shows that setItems deletes
    // the old buttons rather than keeping them, while the child count stays at four.
    juce::Component::SafePointer<TdButton> first(grid.getButtons()[0]);
    grid.setItems(items());
    EXPECT_EQ(first.getComponent(), nullptr);
    EXPECT_EQ(grid.getNumChildComponents(), 4);
}

TEST(CloseButton, ClickCallsBackAndHoverIsTracked)
{
    CloseButton button;
    button.setBounds(0, 0, 14, 14);
    int clicks = 0;
    // This press comes before any onClick is set, so it must be handled without a callback and
    // must not be counted later.
    button.mouseDown(mouseEvent(button, {7, 7}));
    button.onClick = [&] { ++clicks; };
    button.mouseEnter(mouseEvent(button, {7, 7}));
    EXPECT_TRUE(button.hovered);
    // This press, made with the callback set, is the only one counted.
    button.mouseDown(mouseEvent(button, {7, 7}));
    // Leaving, here to a point outside the 14 x 14 bounds, clears the hover flag.
    button.mouseExit(mouseEvent(button, {20, 20}));
    EXPECT_FALSE(button.hovered);
    EXPECT_EQ(clicks, 1);
}

TEST(ClickCatcher, CatchesClicksOnlyWhileActive)
{
    juce::Component parent;
    parent.setSize(100, 100);
    parent.setVisible(true);
    juce::Component below;
    below.setBounds(0, 0, 100, 100);
    parent.addAndMakeVisible(below);
    ClickCatcher catcher;
    catcher.setBounds(0, 0, 100, 100);
    // addChildComponent attaches the catcher hidden, and hidden components are skipped by
    // getComponentAt, so clicks reach the component below.
    parent.addChildComponent(catcher);
    int clicks = 0;
    catcher.onClick = [&] { ++clicks; };

    EXPECT_FALSE(catcher.isVisible());
    EXPECT_EQ(parent.getComponentAt(50, 50), &below);
    // A press delivered while inactive must not run onClick.
    catcher.mouseDown(mouseEvent(catcher, {50, 50}));
    EXPECT_EQ(clicks, 0);

    // Activating makes the catcher visible, so it now sits on top for hit-testing over the whole
    // parent.
    catcher.setActive(true);
    EXPECT_TRUE(catcher.isVisible());
    EXPECT_EQ(parent.getComponentAt(50, 50), &catcher);
    catcher.mouseDown(mouseEvent(catcher, {50, 50}));
    EXPECT_EQ(clicks, 1);

    catcher.setActive(false);
    // Deactivating hides it again and hit-testing falls through to the component below.
    EXPECT_EQ(parent.getComponentAt(50, 50), &below);
}
} // namespace
} // namespace vorl
