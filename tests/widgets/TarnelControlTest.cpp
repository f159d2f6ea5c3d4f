/*
 * Tests TarnelControl, a 436 × 64 strip. It sets parameter "g" from the pointer's x position,
 * swapping the ends when "rev" is set, shows its value as a signed percent, and animates a
 * particle field from a timer. The fixture binds the control to its own processor's apvts and
 * records the ids passed to onDragStart and onDragEnd. Tests call mouse handlers and timerCallback
 * directly, so time is counted in ticks.
 */
#include "editor/TarnelControl.h"
#include "HostGestureRecorder.h"
#include "WidgetTestSupport.h"
#include "processor/PluginProcessor.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace vorl
{
namespace
{
using vorl::test::mouseEvent;

class TarnelControlTest : public testing::Test
{
protected:
    TarnelControlTest()
    {
        control.setSize(436, 64);
        control.onDragStart = [this](const juce::String& id) { starts.add(id); };
        control.onDragEnd = [this](const juce::String& id) { ends.add(id); };
    }

    // Converts a plain value to the 0 to 1 range before notifying the host, so callers pass values
    // such as -80 for "g".
    void set(const char* id, float value)
    {
        auto* p = processor.apvts.getParameter(id);
        p->setValueNotifyingHost(p->convertTo0to1(value));
    }
    // Reads the plain value of "g" from the raw parameter, which the tests compare with -100 to
    // 100.
    float vorl() { return processor.apvts.getRawParameterValue("g")->load(); }

    TarnelDelayAudioProcessor processor;
    TarnelControl control{processor.apvts};
    juce::StringArray starts, ends;
};

// x maps linearly from 0 to 436 onto -100 to 100, so 218 gives 0 and 327 gives +50. Points outside
// the strip clamp to the ends, and reverse negates the result.
TEST_F(TarnelControlTest, ValueFollowsThePointerAndReverseSwapsTheEnds)
{
    const struct
    {
        bool reverse;
        float x;
        float expected;
    } cases[] = {
        {false, 0.0f, -100.0f}, {false, 218.0f, 0.0f},    {false, 436.0f, 100.0f},
        {false, 327.0f, 50.0f}, {false, -50.0f, -100.0f}, {false, 900.0f, 100.0f},
        {true, 0.0f, 100.0f},   {true, 436.0f, -100.0f},  {true, 327.0f, -50.0f},
    };
    for (const auto& c : cases)
    {
        set("rev", c.reverse ? 1.0f : 0.0f);
        EXPECT_FLOAT_EQ(control.vorlForX(c.x), c.expected) << c.reverse << " " << c.x;
    }
}

TEST_F(TarnelControlTest, DragIsOneGestureAndDoubleClickReturnsToZero)
{
    vorl::test::HostGestureRecorder gestures(processor);
    const juce::Point<float> down{100.0f, 30.0f};
    control.mouseDown(mouseEvent(control, down, vorl::test::leftButton, down));
    control.mouseDrag(mouseEvent(control, {0.0f, 30.0f}, vorl::test::leftButton, down));
    // The value follows the absolute pointer x, not the distance from the press at 100, so x = 0
    // gives -100.
    EXPECT_EQ(vorl(), -100.0f);
    control.mouseDrag(mouseEvent(control, {327.0f, 30.0f}, vorl::test::leftButton, down));
    control.mouseUp(mouseEvent(control, {327.0f, 30.0f}, {}, down));
    EXPECT_EQ(vorl(), 50.0f);
    EXPECT_TRUE(gestures.isOneGesture("g"));
    EXPECT_EQ(starts, juce::StringArray("g"));
    EXPECT_EQ(ends, juce::StringArray("g"));

    gestures.clear();
    // The double-click resets to 0 as a separate single host gesture, which is why the recorder is
    // cleared first.
    control.mouseDoubleClick(mouseEvent(control, down));
    EXPECT_EQ(vorl(), 0.0f);
    EXPECT_TRUE(gestures.isOneGesture("g"));
}

// 42.6 rounds to +43, ±0.4 gives an unsigned 0%, and NaN also reads 0%.
TEST_F(TarnelControlTest, ValueText)
{
    const struct
    {
        float vorl;
        const char* text;
    } cases[] = {{0.0f, "0%"},    {0.4f, "0%"},       {-0.4f, "0%"},
                 {42.6f, "+43%"}, {-100.0f, "-100%"}, {std::numeric_limits<float>::quiet_NaN(), "0%"}};
    for (const auto& c : cases)
        EXPECT_EQ(TarnelControl::valueText(c.vorl), c.text) << c.vorl;
}

// A well set to -80 builds activity above 0.8 within 100 ticks, bounded by 1.25. At +30 it fades
// below 2% of that level in 40 ticks. A single tick after the pointer enters brings the hover glow
// from 0 to 0.15.
TEST_F(TarnelControlTest, ActivityBuildsWhileTheWellPullsAndFadesOtherwise)
{
    set("g", -80.0f);
    for (int tick = 0; tick < 100; ++tick)
        control.timerCallback();
    const float pulled = control.getActivity();
    EXPECT_GT(pulled, 0.8f);
    EXPECT_LE(pulled, 1.25f);

    set("g", 30.0f);
    for (int tick = 0; tick < 40; ++tick)
        control.timerCallback();
    EXPECT_LT(control.getActivity(), pulled * 0.02f);

    // The hover glow eases towards the hover state.
    control.mouseEnter(mouseEvent(control, {10.0f, 10.0f}, {}));
    control.timerCallback();
    EXPECT_NEAR(control.getHoverGlow(), 0.15f, 1e-6f);
}

// startAnimation alone leaves the control still. It animates only while it is visible and its
// parent is on the desktop, and hiding it or removing the parent stops it.
TEST_F(TarnelControlTest, AnimatesOnlyWhileShowing)
{
    control.startAnimation();
    EXPECT_FALSE(control.isAnimating()); // not on screen

    juce::Component parent;
    parent.setSize(436, 64);
    parent.addAndMakeVisible(control);
    parent.setVisible(true);
    parent.addToDesktop(0);
    EXPECT_TRUE(control.isAnimating());
    control.setVisible(false);
    EXPECT_FALSE(control.isAnimating());
    control.setVisible(true);
    EXPECT_TRUE(control.isAnimating());
    parent.removeFromDesktop();
    control.setVisible(false);
    EXPECT_FALSE(control.isAnimating());
}

// An idle window must cost its host next to nothing: without sound and without the pointer the
// field stops moving after a second, and anything that could be heard or touched wakes it.
TEST_F(TarnelControlTest, RestsInSilenceAndWakesWithSoundOrThePointer)
{
    float level = 0.0f;
    // The level source stands in for the audio meter, so each tick reads whatever this test has
    // set in level.
    control.levelSource = [&level] { return level; };
    const auto positions = [this]
    {
        std::vector<juce::Point<float>> all;
        for (const auto& particle : control.getParticles())
            all.push_back(particle.position);
        return all;
    };
    const auto ticks = [this](int count)
    {
        for (int tick = 0; tick < count; ++tick)
            control.timerCallback();
    };

    // After kAnimationHz − 1 ticks, one short of a second, the field is still moving, and the next
    // tick puts it to rest.
    ticks(TarnelControl::kAnimationHz - 1);
    EXPECT_FALSE(control.isResting()) << "a tail gets a second to finish";
    ticks(1);
    ASSERT_TRUE(control.isResting());
    const auto still = positions();
    const double clock = control.getClockMs();
    // While resting, 50 more ticks leave both the particles and the animation clock unchanged.
    ticks(50);
    EXPECT_EQ(positions(), still);
    EXPECT_EQ(control.getClockMs(), clock);

    const struct
    {
        const char* what;
        float level;
        bool pointerOver;
    } wakers[] = {
        {"sound", 0.01f, false},
        {"a broken level", std::numeric_limits<float>::quiet_NaN(), false},
        {"the pointer", 0.0f, true},
    };
    // Each waker starts from rest after 200 ticks. One tick with sound, with a NaN level or with
    // the pointer over the control must wake the field and move the particles. Level and hover are
    // then reset for the next case.
    for (const auto& waker : wakers)
    {
        ticks(200);
        ASSERT_TRUE(control.isResting()) << waker.what;
        level = waker.level;
        if (waker.pointerOver)
            control.mouseEnter(mouseEvent(control, {10.0f, 10.0f}, {}));
        const auto before = positions();
        ticks(1);
        EXPECT_FALSE(control.isResting()) << waker.what;
        EXPECT_NE(positions(), before) << waker.what;
        level = 0.0f;
        control.mouseExit(mouseEvent(control, {10.0f, 10.0f}, {}));
    }

    // A pulling well rests too, and the hover glow fades out before the field stops.
    set("g", -80.0f);
    control.mouseEnter(mouseEvent(control, {10.0f, 10.0f}, {}));
    ticks(100);
    control.mouseExit(mouseEvent(control, {10.0f, 10.0f}, {}));
    ticks(TarnelControl::kAnimationHz * 3);
    EXPECT_TRUE(control.isResting());
    EXPECT_LT(control.getHoverGlow(), 0.01f);
}

// The control says it is opaque, so the editor behind it is not painted: every pixel, the
// rounded corners too, must be its own, at every value, mirrored or not, and at any pixel scale.
TEST_F(TarnelControlTest, PaintsEveryPixelAtEveryValue)
{
    // The image starts fully transparent, so any pixel with alpha below 255 after painting is one
    // the control left unpainted. A scale of 2 checks edge pixels at the finer grid.
    ASSERT_TRUE(control.isOpaque());
    for (const float scale : {1.0f, 2.0f})
        for (const float value : {-100.0f, -30.0f, 0.0f, 45.0f, 100.0f})
            for (const float reverse : {0.0f, 1.0f})
            {
                set("g", value);
                set("rev", reverse);
                control.timerCallback();
                juce::Image image(juce::Image::ARGB, juce::roundToInt(436 * scale),
                                  juce::roundToInt(64 * scale), true);
                {
                    juce::Graphics g(image);
                    g.addTransform(juce::AffineTransform::scale(scale));
                    control.paintEntireComponent(g, false);
                }
                int seeThrough = 0;
                for (int y = 0; y < image.getHeight(); ++y)
                    for (int x = 0; x < image.getWidth(); ++x)
                        seeThrough += image.getPixelAt(x, y).getAlpha() != 255 ? 1 : 0;
                EXPECT_EQ(seeThrough, 0)
                    << "scale " << scale << ", vorl " << value << ", reverse " << reverse;
            }
}

} // namespace
} // namespace vorl
