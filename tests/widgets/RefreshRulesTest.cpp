/*
 * Checks the pure helpers in RefreshRules. These convert free time and rate slider positions to
 * the nearest tempo note and back, choose which HUD mode and parameter to show from the dragged
 * and hovered ids, derive the title glow and colour from the mix, and count ticks for the bypass
 * blink. Every helper is a free function except BypassBlink, whose tick calls must come in order
 * because it carries state from one tick to the next.
 */
#include "editor/RefreshRules.h"
#include "ValueCurves.h"

#include <gtest/gtest.h>

namespace vorl
{
namespace
{
using namespace RefreshRules;

TEST(SyncConversion, TimesGoToTheNearestNoteAndBack)
{
    // 250 ms at 120 BPM is an eighth note.
    const float start = vorl::msToTimeSlider(250.0f);
    // timeToNote gives the note position 417, which noteIndex reads as note 7. timeToFree with
    // factor 1 brings 417 back to within 1 ms of 250 ms.
    EXPECT_EQ(timeToNote(start, 1.0f, 120.0f), 417.0f);
    EXPECT_EQ(noteIndex(417.0f), 7);
    EXPECT_NEAR(vorl::timeSliderToMs(timeToFree(417.0f, 1.0f, 120.0f)), 250.0f, 1.0f);

    // At 60 BPM a whole bar (4000 ms) only fits the free range with the factor 4.
    EXPECT_FLOAT_EQ(noteMs(2, 60.0f), 4000.0f);
    // With factor 4, note position 833 at 60 BPM lands at free position 650.
    EXPECT_NEAR(timeToFree(833.0f, 4.0f, 60.0f), 650.0f, 0.5f);
    // Without a host tempo the conversions use 120 BPM.
    EXPECT_EQ(noteMs(5, 0.0f), 500.0f);
}

TEST(SyncConversion, RatesGoToTheNearestNoteAndBack)
{
    // 2 Hz at 120 BPM is a quarter note: index 5 of 12.
    const float twoHertz = vorl::hzToRateSlider(2.0f);
    // round(5 / 12 × 1000) is round(416.67), or 417, which is the same position that the way back
    // converts below.
    EXPECT_EQ(rateToNote(twoHertz, vorl::rateSliderToHz, 120.0f), std::round(5.0f / 12.0f * 1000.0f));
    // The rate curve keeps whole slider steps, so the way back lands within a step.
    EXPECT_NEAR(vorl::rateSliderToHz(rateToFree(417.0f, vorl::hzToRateSlider, 120.0f)), 2.0f, 0.01f);
}

// An active drag picks the mode whatever is hovered. With no drag, only pd, mix and mout react to
// hover, and hp does not. Dragging g while mix is hovered gives none, so a drag without a HUD of
// its own still blocks hover. Only the tape chain, tape mix, head bump, flutter and pitch modes
// carry the dragged id as paramId.
TEST(HudSelection, DragsWinOverHoverAndOnlyThreeReactToHover)
{
    const struct
    {
        const char* active;
        const char* hover;
        HudMode mode;
        const char* paramId;
    } cases[] = {
        {"dcSteps", "", HudMode::decayCurve, ""},
        {"tDarken", "", HudMode::wear, ""},
        {"lp", "", HudMode::filterRange, ""},
        {"sat", "", HudMode::tapeChain, "sat"},
        {"tpWet", "", HudMode::tapeMix, "tpWet"},
        {"headBump", "", HudMode::headBump, "headBump"},
        {"flutSpd", "", HudMode::flutter, "flutSpd"},
        {"pitchMix", "", HudMode::pitch, "pitchMix"},
        {"spread", "", HudMode::width, ""},
        {"dcFall", "", HudMode::falloffReadout, ""},
        {"pd", "", HudMode::predelayReadout, ""},
        {"", "pd", HudMode::predelayReadout, ""},
        {"", "mix", HudMode::mixReadout, ""},
        {"", "mout", HudMode::masterReadout, ""},
        {"", "hp", HudMode::none, ""},
        {"g", "mix", HudMode::none, ""},
        {"", "", HudMode::none, ""},
    };
    for (const auto& c : cases)
    {
        const auto selection = hudSelection(c.active, c.hover);
        EXPECT_EQ(selection.mode, c.mode) << c.active << "/" << c.hover;
        EXPECT_EQ(selection.paramId, c.paramId) << c.active << "/" << c.hover;
    }
}

// The glow is 0 up to 40% mix and rises linearly to 1 at 100%, so 70% gives (70 − 40) / 60 = 0.5.
// At zero mix the colour is partly transparent, with alpha near 0.783, and at full mix it is
// opaque.
TEST(Title, GlowStartsAboveFortyPercentMix)
{
    EXPECT_EQ(titleGlow(40.0f), 0.0f);
    EXPECT_EQ(titleGlow(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(titleGlow(100.0f), 1.0f);
    EXPECT_FLOAT_EQ(titleGlow(70.0f), 0.5f);
    EXPECT_EQ(titleColour(0.0f).withAlpha(1.0f), juce::Colour(0xffab8c44));
    EXPECT_NEAR(titleColour(0.0f).getFloatAlpha(), 0.783f, 0.004f);
    EXPECT_EQ(titleColour(100.0f), juce::Colour(0xffebe004));
}

// Entering bypass reports entered on its first tick. The 8th tick in bypass reports blinkBright,
// and 8 ticks after that comes blinkDim. Leaving reports left once, and the tick after it reports
// none.
TEST(BypassBlinkTest, BlinksEveryEightTicksAndRestores)
{
    BypassBlink blink;
    EXPECT_EQ(blink.tick(false), BypassBlink::Change::none);
    EXPECT_EQ(blink.tick(true), BypassBlink::Change::entered);
    for (int tick = 2; tick < 8; ++tick)
        EXPECT_EQ(blink.tick(true), BypassBlink::Change::none) << tick;
    EXPECT_EQ(blink.tick(true), BypassBlink::Change::blinkBright); // 8th tick
    for (int tick = 1; tick < 8; ++tick)
        EXPECT_EQ(blink.tick(true), BypassBlink::Change::none);
    EXPECT_EQ(blink.tick(true), BypassBlink::Change::blinkDim);
    EXPECT_EQ(blink.tick(false), BypassBlink::Change::left);
    EXPECT_EQ(blink.tick(false), BypassBlink::Change::none);
}
} // namespace
} // namespace vorl
