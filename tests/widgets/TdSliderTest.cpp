/*
 * Drives the slider through direct mouse, wheel and text calls, using a subclass that counts
 * value-entry requests. The fixture gives it 200 by 20 bounds and routes its four callbacks into
 * one event list, so a test can read the order of drag and hover events as one joined string. The
 * cases cover the detent pull, Ctrl fine-drags, note and beat-phase snapping under tempo sync,
 * inversion, reset and text conversion per instance. The paint fixture sets the look and feel only
 * for the length of one paint and clears it before returning the image.
 */
#include "widgets/TdSlider.h"
#include "WidgetTestSupport.h"
#include "widgets/TdLookAndFeel.h"

#include <gtest/gtest.h>

namespace vorl
{
using vorl::test::mouseEvent;

namespace
{
// Records value-entry requests instead of opening a call-out on the desktop.
class ObservedSlider : public TdSlider
{
public:
    using TdSlider::TdSlider;
    // Counts calls to the overridden hook, so a test can tell a press taken as a value-entry
    // request from one that started a drag.
    int entryRequests = 0;

protected:
    // Counting here instead of opening anything lets the right-click test check both presses
    // without any call-out appearing.
    void openValueEntry() override { ++entryRequests; }
};

class TdSliderTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // At 200 px wide, getPositionOfValue spreads the range across this width; every press and
        // drag uses y = 10, the vertical middle.
        slider.setBounds(0, 0, 200, 20);
        // Every callback receives this id, so each expected event string ends in "dcv".
        slider.paramId = "dcv";
        // Each callback appends to the same list in the order it fires; the callback test joins
        // the list with "|" to check that order.
        slider.onDragStart = [this](const juce::String& id) { events.add("start " + id); };
        slider.onDragEnd = [this](const juce::String& id) { events.add("end " + id); };
        slider.onHoverStart = [this](const juce::String& id) { events.add("hover " + id); };
        slider.onHoverEnd = [this](const juce::String& id) { events.add("leave " + id); };
    }

    // Presses at the current value's position and drags to the position of `target`.
    void dragTo(double target, juce::ModifierKeys mods = vorl::test::leftButton)
    {
        // The press lands on the current value's own position, so the drag alone decides where the
        // value ends up.
        const juce::Point<float> down(static_cast<float>(slider.getPositionOfValue(slider.getValue())),
                                      10.0f);
        slider.mouseDown(mouseEvent(slider, down, vorl::test::leftButton, down));
        const juce::Point<float> to(static_cast<float>(slider.getPositionOfValue(target)), 10.0f);
        // Only the drag event carries mods; the press always uses the plain left button and the
        // release no buttons.
        slider.mouseDrag(mouseEvent(slider, to, mods, down));
        slider.mouseUp(mouseEvent(slider, to, {}, down));
    }

    // Built as a plain-valued slider; the rate tests switch valueKind afterwards.
    ObservedSlider slider{ValueKind::Plain};
    juce::StringArray events;
};

TEST_F(TdSliderTest, ConstructorDefaults)
{
    // A fresh slider is horizontal with no text box, spans 0 to 1 in steps of 0.001, and carries
    // its own thumb and track colours.
    EXPECT_EQ(slider.getSliderStyle(), juce::Slider::LinearHorizontal);
    EXPECT_EQ(slider.getTextBoxPosition(), juce::Slider::NoTextBox);
    EXPECT_EQ(slider.getMinimum(), 0.0);
    EXPECT_EQ(slider.getMaximum(), 1.0);
    EXPECT_DOUBLE_EQ(slider.getInterval(), 0.001);
    EXPECT_EQ(slider.findColour(juce::Slider::thumbColourId), juce::Colour(0xffccc524));
    EXPECT_EQ(slider.findColour(juce::Slider::trackColourId), juce::Colour(0xffb3ad20));
}

TEST_F(TdSliderTest, CallbacksCarryTheParameterId)
{
    // With 0 to 100 over 200 px, one pixel is about 0.5, so the 0.6 tolerance on the value allows
    // about one pixel.
    slider.setRange(0, 100, 0.001);
    dragTo(40);
    slider.mouseEnter(mouseEvent(slider, {5, 5}));
    slider.mouseExit(mouseEvent(slider, {5, 5}));
    // The drag pair comes first because dragTo finishes before the hover calls, and each event
    // fires exactly once.
    EXPECT_EQ(events.joinIntoString("|"), "start dcv|end dcv|hover dcv|leave dcv");
    EXPECT_NEAR(slider.getValue(), 40.0, 0.6);
}

TEST_F(TdSliderTest, RightClickOrCtrlClickOpensEntryWithoutStartingADrag)
{
    slider.setRange(0, 100, 0.001);
    slider.setValue(30);
    // A drag to x = 150 would move the value, so the value staying at 30 shows that neither press
    // was treated as a drag.
    slider.mouseDown(mouseEvent(slider, {150, 10}, vorl::test::rightButton, {150, 10}));
    slider.mouseDown(mouseEvent(slider, {150, 10}, vorl::test::leftButtonWithCtrl, {150, 10}));
    // The right button and Ctrl with the left button each count as one entry request.
    EXPECT_EQ(slider.entryRequests, 2);
    // No drag start or end fired, so neither press began a gesture.
    EXPECT_TRUE(events.isEmpty());
    EXPECT_EQ(slider.getValue(), 30.0);
}

TEST_F(TdSliderTest, DetentPullsQuadraticallyAndStaysContinuousAtItsEdge)
{
    slider.setRange(-50, 50, 0.001);
    slider.detentValue = 0.0;
    slider.detentRange = 10.0;
    struct Case
    {
        double target, expected;
    };
    // Within 10 of the detent, a target at distance d lands at d·d/10 on the same side: 5 gives
    // 2.5, 2 gives 0.4, and 10 gives 10, which matches the unpulled value at the edge. 30 lies
    // outside and is kept.
    for (const auto& c : {Case{5, 2.5}, Case{-5, -2.5}, Case{10, 10}, Case{2, 0.4}, Case{30, 30}})
    {
        // Each case starts from -40, outside the detent zone, so every drag begins from the same
        // place.
        slider.setValue(-40);
        dragTo(c.target);
        EXPECT_NEAR(slider.getValue(), c.expected, 0.01) << "dragged to " << c.target;
    }
}

TEST_F(TdSliderTest, FineDragMovesAnEighthOfTheRangePerWidth)
{
    slider.setRange(0, 1000, 0.001);
    slider.setValue(500);
    slider.detentRange = 100.0; // neither the detent nor snapping apply while fine-dragging
    slider.detentValue = 520.0;
    const juce::Point<float> down(100, 10);
    slider.mouseDown(mouseEvent(slider, down, vorl::test::leftButton, down));
    // The later expectations are measured from the value the press leaves, not from 500.
    const double afterDown = slider.getValue();
    // A Ctrl drag with no movement switches fine-dragging on and records its start value.
    slider.mouseDrag(mouseEvent(slider, {100, 10}, vorl::test::leftButtonWithCtrl, down));
    EXPECT_TRUE(slider.fineDragActive);
    EXPECT_EQ(slider.fineDragStartValue, afterDown);
    slider.mouseDrag(mouseEvent(slider, {150, 10}, vorl::test::leftButtonWithCtrl, down));
    // 50 px of the 200 px width at an eighth of the 1000 range gives 50/200·1000·0.125 = 31.25
    // above the start. There is no pull toward the detent at 520.
    EXPECT_NEAR(slider.getValue(), afterDown + 50.0 / 200.0 * 1000.0 * 0.125, 1e-3);
    slider.mouseDrag(mouseEvent(slider, {-5000, 10}, vorl::test::leftButtonWithCtrl, down));
    // A drag far to the left is clamped at the range minimum.
    EXPECT_EQ(slider.getValue(), 0.0);

    // Releasing Ctrl ends the fine drag.
    slider.mouseDrag(mouseEvent(slider, {100, 10}, vorl::test::leftButton, down));
    // A drag event without Ctrl is enough to end it; no mouse-up is needed.
    EXPECT_FALSE(slider.fineDragActive);
}

TEST_F(TdSliderTest, ASecondFineDragStartsFromTheValueItFinds)
{
    slider.setRange(0, 1000, 0.001);
    slider.setValue(500);
    for (int gesture = 0; gesture < 2; ++gesture)
    {
        // Ctrl is held through the release, so no plain drag event ends the fine drag.
        const juce::Point<float> down(100, 10);
        // There is no mouseDown. This first Ctrl drag of each gesture is what sets the fine-drag
        // start value from the slider's current value.
        slider.mouseDrag(mouseEvent(slider, down, vorl::test::leftButtonWithCtrl, down));
        slider.mouseDrag(mouseEvent(slider, {180, 10}, vorl::test::leftButtonWithCtrl, down));
        slider.mouseUp(
            mouseEvent(slider, {180, 10}, juce::ModifierKeys(juce::ModifierKeys::ctrlModifier), down));
    }
    // Each gesture moves 80 px: 80/200·1000·0.125 = 50, so two gestures give 600. Restarting from
    // the original 500 each time would give 550.
    EXPECT_NEAR(slider.getValue(), 500.0 + 2 * 80.0 / 200.0 * 1000.0 * 0.125, 1e-3);
}

TEST_F(TdSliderTest, FineDragOnAZeroWidthSliderStaysFinite)
{
    // A zero width would make the fine-drag step divide by zero.
    slider.setBounds(0, 0, 0, 20);
    slider.setRange(0, 1000, 0.001);
    slider.setValue(500);
    slider.mouseDrag(mouseEvent(slider, {0, 10}, vorl::test::leftButtonWithCtrl, {0, 10}));
    slider.mouseDrag(mouseEvent(slider, {1, 10}, vorl::test::leftButtonWithCtrl, {0, 10}));
    // A 1 px move gives a full eighth of the range, 125, as if the width were 1 px, so the value
    // stays finite.
    EXPECT_NEAR(slider.getValue(), 500.0 + 1000.0 * 0.125, 1e-3);
}

TEST(SnapToNoteStep, MovesToTheNearestOfThirteenSteps)
{
    // Thirteen steps from 0 to 1000 inclusive are twelve intervals of 83.33.
    const double step = 1000.0 / 12.0;
    EXPECT_DOUBLE_EQ(snapToNoteStep(0.0), 0.0);
    EXPECT_DOUBLE_EQ(snapToNoteStep(1000.0), 1000.0);
    EXPECT_NEAR(snapToNoteStep(500.0), 6 * step, 1e-9);
    // 2.4 steps goes down to step 2 and 2.6 up to step 3, so the snap picks the nearest step
    // rather than flooring.
    EXPECT_NEAR(snapToNoteStep(step * 2.4), 2 * step, 1e-9);
    EXPECT_NEAR(snapToNoteStep(step * 2.6), 3 * step, 1e-9);
    // Values outside 0 to 1000 clamp to the nearer end.
    EXPECT_DOUBLE_EQ(snapToNoteStep(-300.0), 0.0);
    EXPECT_DOUBLE_EQ(snapToNoteStep(5000.0), 1000.0);
}

TEST_F(TdSliderTest, SyncedRateDragSnapsToNoteStepsOnlyWithAKnownTempo)
{
    // valueKind is stored as an int, so the enum is cast.
    slider.valueKind = static_cast<int>(ValueKind::RateHz);
    slider.setRange(0, 1000, 0.001);
    slider.tempoSync = true;
    const double step = 1000.0 / 12.0;

    // 300 is 3.6 steps of 83.33, so the nearest step is 4, or 333.33.
    dragTo(300);
    const double snapped = slider.getValue();
    EXPECT_NEAR(snapped, 4 * step, 1e-3);

    // With no host tempo, the same drag lands near 300 because no snapping applies.
    slider.hostTempo = 0.0f;
    dragTo(300);
    EXPECT_NEAR(slider.getValue(), 300.0, 3.0);
}

TEST_F(TdSliderTest, BeatPhaseDragSnapsTo45DegreesWhateverTheTempo)
{
    slider.setRange(-180, 180, 0.001);
    slider.tempoSync = true;
    slider.beatPhaseSnap = true;
    // A zero tempo, which turns rate snapping off above, leaves the phase snap working.
    slider.hostTempo = 0.0f;
    dragTo(100);
    // 100 is nearer to 90 than to 135, and -160 is 20 from -180 but 25 from -135.
    EXPECT_DOUBLE_EQ(slider.getValue(), 90.0);
    dragTo(-160);
    EXPECT_DOUBLE_EQ(slider.getValue(), -180.0);
}

TEST_F(TdSliderTest, InvertedSliderRunsFromMaximumToMinimum)
{
    slider.setRange(0, 100, 0.001);
    slider.inverted = true;
    // Inverted, the proportion is (max − value)/range, so 100 lies at 0 and 25 at 0.75;
    // proportionOfLengthToValue maps them back.
    EXPECT_DOUBLE_EQ(slider.valueToProportionOfLength(100.0), 0.0);
    EXPECT_DOUBLE_EQ(slider.valueToProportionOfLength(25.0), 0.75);
    EXPECT_DOUBLE_EQ(slider.proportionOfLengthToValue(0.0), 100.0);
    EXPECT_DOUBLE_EQ(slider.proportionOfLengthToValue(0.75), 25.0);
    // The left end of the track is now the maximum.
    EXPECT_LT(slider.getPositionOfValue(90.0), slider.getPositionOfValue(10.0));
}

TEST_F(TdSliderTest, WheelChangesNothingAndDoubleClickResets)
{
    slider.setRange(0, 100, 0.001);
    slider.setValue(60);
    slider.resetValue = 25;
    // Turning off the built-in double-click return means the 25 seen afterwards comes from
    // resetValue.
    slider.setDoubleClickReturnValue(false, 0.0);
    juce::MouseWheelDetails wheel{};
    wheel.deltaY = 1.0f;
    // An upward wheel step leaves the value at 60.
    slider.mouseWheelMove(mouseEvent(slider, {50, 10}), wheel);
    EXPECT_EQ(slider.getValue(), 60.0);
    slider.mouseDoubleClick(mouseEvent(slider, {50, 10}, vorl::test::leftButton, {50, 10}, 2));
    EXPECT_EQ(slider.getValue(), 25.0);
}

TEST_F(TdSliderTest, TextUsesItsOwnInstancesTempo)
{
    slider.paramId = "lrs"; // a wave-rate slider
    slider.valueKind = static_cast<int>(ValueKind::RateHz);
    slider.setRange(0, 1000, 0.001);
    slider.tempoSync = true;
    // With sync on and a tempo known, 500 reads as a note label.
    EXPECT_EQ(slider.getTextFromValue(500.0), "1/8T");

    // A slider of another instance, whose host has no tempo, says nothing and snaps nothing;
    // this one is unaffected.
    ObservedSlider other(ValueKind::RateHz);
    other.setRange(0, 1000, 0.001);
    other.tempoSync = true;
    other.hostTempo = 0.0f;
    // Without a host tempo the synced text is empty.
    EXPECT_EQ(other.getTextFromValue(500.0), "");
    EXPECT_EQ(slider.getTextFromValue(500.0), "1/8T");

    slider.hostTempo = 0.0f;
    // Removing this slider's own tempo now empties its text too.
    EXPECT_EQ(slider.getTextFromValue(500.0), "");
    slider.tempoSync = false;
    // With sync off the text is read as a frequency, and 8 Hz maps to the top of the 0 to 1000
    // range.
    EXPECT_NEAR(slider.getValueFromText("8 Hz"), 1000.0, 0.01);
}

// Paints the slider with the editor's look and feel and reads back the groove and bar.
class TdSliderPaintTest : public testing::Test
{
protected:
    juce::Image paint(TdSlider& s)
    {
        // The look and feel is set only around the paint and cleared before returning, so the
        // slider keeps no pointer to the fixture's object afterwards.
        s.setLookAndFeel(&lookAndFeel);
        // The image starts cleared, so any pixel the slider does not paint keeps alpha 0, which
        // the checks rely on.
        juce::Image image(juce::Image::ARGB, s.getWidth(), s.getHeight(), true);
        juce::Graphics g(image);
        s.paintEntireComponent(g, true);
        s.setLookAndFeel(nullptr);
        return image;
    }
    TdLookAndFeel lookAndFeel;
};

TEST_F(TdSliderPaintTest, OddHeightPutsTheGrooveAtTheTruncatedCentre)
{
    TdSlider s(ValueKind::Percent);
    s.setRange(0, 100, 0);
    s.setValue(0);
    // A transparent thumb hides the thumb, so only groove, bar and tick pixels remain.
    s.setColour(juce::Slider::thumbColourId, juce::Colours::transparentBlack);
    s.setBounds(0, 0, 101, 7);
    const auto image = paint(s);
    // cy = 7 / 2 = 3: the groove covers rows 2 and 3, nothing above or below at the centre column.
    const int x = image.getWidth() / 2;
    EXPECT_GT(image.getPixelAt(x, 2).getAlpha(), 200);
    EXPECT_GT(image.getPixelAt(x, 3).getAlpha(), 200);
    // Rows 1 and 4 stay empty, which bounds the groove to two rows.
    EXPECT_EQ(image.getPixelAt(x, 1).getAlpha(), 0);
    EXPECT_EQ(image.getPixelAt(x, 4).getAlpha(), 0);
}

TEST_F(TdSliderPaintTest, HiddenThumbLeavesOnlyGrooveBarAndTicks)
{
    TdSlider s(ValueKind::Percent);
    s.setRange(0, 100, 0);
    s.setValue(50);
    s.setColour(juce::Slider::thumbColourId, juce::Colours::transparentBlack);
    s.setBounds(0, 0, 120, 20);
    const auto image = paint(s);
    const int thumbX = static_cast<int>(s.getPositionOfValue(50));
    // Above the 2 px bar, where a thumb would be drawn, nothing is painted.
    EXPECT_EQ(image.getPixelAt(thumbX, 6).getAlpha(), 0);
    // The end ticks are 4 px high at both ends of the track.
    const int left = static_cast<int>(s.getPositionOfValue(0));
    const int right = static_cast<int>(s.getPositionOfValue(100));
    EXPECT_GT(image.getPixelAt(left, 8).getAlpha(), 200);
    // Both end columns hold tick pixels at row 8, while four columns in from the left end that row
    // is empty, so those pixels are not a bar running along the track.
    EXPECT_GT(image.getPixelAt(right - 1, 8).getAlpha(), 200);
    EXPECT_EQ(image.getPixelAt(left + 4, 8).getAlpha(), 0);

    // Giving the thumb a colour fills the spot that was empty above.
    s.setColour(juce::Slider::thumbColourId, juce::Colours::white);
    const auto withThumb = paint(s);
    EXPECT_GT(withThumb.getPixelAt(thumbX, 6).getAlpha(), 200);
}

TEST_F(TdSliderPaintTest, InvertedBarGrowsFromTheRightEnd)
{
    TdSlider s(ValueKind::Percent);
    s.setRange(0, 100, 0);
    s.inverted = true;
    s.setColour(juce::Slider::thumbColourId, juce::Colours::transparentBlack);
    s.setColour(juce::Slider::trackColourId, juce::Colours::red);
    s.setBounds(0, 0, 200, 20);
    // Half of the 20 px height.
    const int cy = 10;

    s.setValue(0); // minimum: the thumb sits at the right end and the bar is empty
    auto image = paint(s);
    // At the minimum the middle column has little red, so no track colour is painted there.
    EXPECT_LT(image.getPixelAt(100, cy).getRed(), 60);

    s.setValue(100); // maximum: the bar fills the track
    image = paint(s);
    // At the maximum both the middle and the three-quarter point show the red track colour.
    EXPECT_GT(image.getPixelAt(100, cy).getRed(), 120);
    EXPECT_GT(image.getPixelAt(150, cy).getRed(), 120);
}
} // namespace
} // namespace vorl
