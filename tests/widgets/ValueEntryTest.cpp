/*
 * Checks the typed-value entry box and the tap-count box. The entry box is driven through its own
 * text editor: it opens with the given text selected and hands the typed text to its callback only
 * when it is destroyed without Escape. The tap-count box is driven by press, vertical drag and
 * release on a subclass that counts value-entry requests, and the fixture records its change and
 * drag callbacks.
 */
#include "WidgetTestSupport.h"
#include "widgets/TapCountBox.h"
#include "widgets/ValueEntryBox.h"

#include <gtest/gtest.h>

#include <optional>

namespace vorl
{
using vorl::test::mouseEvent;

namespace
{
TEST(ValueEntryBox, CommitsTheTypedTextWhenItGoesAwayUnlessCancelled)
{
    std::optional<juce::String> committed;
    {
        // The box lives only inside this block, so its destruction at the closing brace is what
        // delivers the commit checked below.
        ValueEntryBox box("350 ms", [&](const juce::String& text) { committed = text; });
        EXPECT_EQ(box.getWidth(), ValueEntryBox::kWidth);
        EXPECT_EQ(box.getHeight(), ValueEntryBox::kHeight);
        EXPECT_EQ(box.editor.getBounds(), box.getLocalBounds());
        EXPECT_EQ(box.editor.getText(), "350 ms");
        EXPECT_EQ(box.editor.getHighlightedText(), "350 ms");
        box.editor.setText("1.2 s");
        // Return dismisses only the enclosing call-out; without one nothing is committed yet.
        box.editor.onReturnKey();
        EXPECT_FALSE(committed.has_value());
    }
    ASSERT_TRUE(committed.has_value());
    EXPECT_EQ(*committed, "1.2 s");

    committed.reset();
    {
        ValueEntryBox box("350 ms", [&](const juce::String& text) { committed = text; });
        box.editor.setText("999");
        // Escape marks the box cancelled, and its destruction then commits nothing.
        box.editor.onEscapeKey();
        EXPECT_TRUE(box.cancelled);
    }
    EXPECT_FALSE(committed.has_value());
}

class ObservedTapCountBox : public TapCountBox
{
public:
    int entryRequests = 0;

protected:
    void openValueEntry() override { ++entryRequests; }
};

class TapCountBoxTest : public testing::Test
{
protected:
    void SetUp() override
    {
        box.setBounds(0, 0, 90, 20);
        box.count = 10;
        box.onChange = [this](int count) { changes.push_back(count); };
        box.onDragStart = [this] { ++dragStarts; };
        box.onDragEnd = [this] { ++dragEnds; };
    }

    void dragBy(float dy)
    {
        const juce::Point<float> down(40, 10);
        box.mouseDown(mouseEvent(box, down, vorl::test::leftButton, down));
        // The movement is vertical only, and a negative dy is upward.
        box.mouseDrag(mouseEvent(box, down.translated(0, dy), vorl::test::leftButton, down));
        box.mouseUp(mouseEvent(box, down.translated(0, dy), {}, down));
    }

    ObservedTapCountBox box;
    std::vector<int> changes;
    int dragStarts = 0, dragEnds = 0;
};

TEST_F(TapCountBoxTest, DraggingUpFortyPixelsAddsTen)
{
    // 40 px up at one step per 4 px adds 10.
    dragBy(-40.0f);
    EXPECT_EQ(box.count, 20);
    EXPECT_EQ(changes, std::vector<int>{20});
    EXPECT_EQ(box.entryRequests, 0);
    EXPECT_EQ(dragStarts, 1);
    EXPECT_EQ(dragEnds, 1);
}

TEST_F(TapCountBoxTest, DraggingIsClampedAndStepsEveryFourPixels)
{
    // 400 px down would be −100 steps, so the count stops at 1; 1000 px up stops it at 64.
    dragBy(400.0f);
    EXPECT_EQ(box.count, 1);
    box.count = 10;
    dragBy(-7.0f); // 7 / 4 truncates to one step
    EXPECT_EQ(box.count, 11);
    dragBy(-1000.0f);
    EXPECT_EQ(box.count, 64);
}

TEST_F(TapCountBoxTest, SmallMovementIsAClickThatOpensTheEntry)
{
    // A 2 px move counts as a click and opens the entry without changing the count; a 3 px move
    // opens no second entry.
    dragBy(-2.0f);
    EXPECT_EQ(box.entryRequests, 1);
    EXPECT_EQ(box.count, 10);
    EXPECT_TRUE(changes.empty());
    dragBy(-3.0f);
    EXPECT_EQ(box.entryRequests, 1);
}

TEST_F(TapCountBoxTest, TypedCountIsClampedAndLettersChangeNothing)
{
    // Spaces around the number are accepted, and 200 clamps to 64.
    box.commitText(" 200 ");
    EXPECT_EQ(box.count, 64);
    box.commitText("letters");
    EXPECT_EQ(box.count, 64);
    box.commitText("1 tap");
    // "letters" sent no change, and "1 tap" is read by its number, so only 64 and 1 are recorded.
    EXPECT_EQ(changes, (std::vector<int>{64, 1}));
}
} // namespace
} // namespace vorl
