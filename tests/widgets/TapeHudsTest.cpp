/*
 * Checks the tape HUDs. The static caption formatters of TapeChainHud, TapeMixHud and BumpHud are
 * compared as exact strings, and BumpHud's bell height is checked. drawsAnything draws a HUD into
 * a transparent 436 × 106 image and reports whether any pixel got alpha, which is how the chain
 * test tells drawing from skipping by parameter id. The last test fills every tape field with
 * extreme and non-finite values and only requires drawing to complete.
 */
#include "widgets/TapeHuds.h"

#include "NonFiniteValues.h"

#include <gtest/gtest.h>

namespace vorl
{
namespace
{
using vorl::test::kInf;
using vorl::test::kNaN;

struct CaptionCase
{
    float value;
    const char* text;
};

TEST(TapeHuds, CaptionTexts)
{
    for (const auto& c : {CaptionCase{0.0f, "BYP"}, CaptionCase{-5.0f, "BYP"}, CaptionCase{35.7f, "35%"},
                          CaptionCase{kNaN, "BYP"}})
        EXPECT_EQ(TapeChainHud::driveText(c.value), c.text) << c.value;
    for (const auto& c : {CaptionCase{0.0f, "2.00 kHz"}, CaptionCase{50.0f, "4.90 kHz"},
                          CaptionCase{100.0f, "12.0 kHz"}, CaptionCase{kNaN, "12.0 kHz"}})
        EXPECT_EQ(TapeChainHud::cutoffText(c.value), c.text) << c.value;
    for (const auto& c :
         {CaptionCase{0.0f, "-6.0 dB"}, CaptionCase{50.0f, "+0.0 dB"}, CaptionCase{100.0f, "+6.0 dB"},
          CaptionCase{25.0f, "-3.0 dB"}, CaptionCase{kInf, "+0.0 dB"}})
        EXPECT_EQ(TapeChainHud::outputText(c.value), c.text) << c.value;
    for (const auto& c : {CaptionCase{0.0f, "100% DRY"}, CaptionCase{62.4f, "62% WET"},
                          CaptionCase{100.0f, "100% WET"}, CaptionCase{kNaN, "100% DRY"}})
        EXPECT_EQ(TapeMixHud::mixText(c.value), c.text) << c.value;
    for (const auto& c :
         {CaptionCase{0.0f, "0.0 dB"}, CaptionCase{50.0f, "3.0 dB"}, CaptionCase{100.0f, "6.0 dB"},
          CaptionCase{250.0f, "6.0 dB"}, CaptionCase{kNaN, "0.0 dB"}})
        EXPECT_EQ(BumpHud::bumpText(c.value), c.text) << c.value;
}

TEST(TapeHuds, BumpBellRisesWithTheBump)
{
    EXPECT_EQ(BumpHud::bellHeight(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(BumpHud::bellHeight(100.0f), 16.5f); // 0.55 x 30 design units
    // A value past 100 gives the same height as 100.
    EXPECT_FLOAT_EQ(BumpHud::bellHeight(1000.0f), 16.5f);
}

bool drawsAnything(GraphHud& hud)
{
    juce::Image image(juce::Image::ARGB, 436, 106, true);
    {
        juce::Graphics g(image);
        hud.drawHud(g, {0.0f, 0.0f, 436.0f, 106.0f});
    }
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt(x, y).getAlpha() != 0)
                return true;
    return false;
}

// The chain overlay belongs to drive, cutoff and output only.
TEST(TapeHuds, ChainDrawsOnlyForItsThreeControls)
{
    TapeChainHud hud;
    for (const char* id : {"tBoost", "sat", "td"})
    {
        hud.state.hudParamId = id;
        EXPECT_TRUE(drawsAnything(hud)) << id;
    }
    // Mix, head bump and an empty id leave the image fully transparent.
    for (const char* id : {"tpWet", "", "headBump"})
    {
        hud.state.hudParamId = id;
        EXPECT_FALSE(drawsAnything(hud)) << id;
    }
}

TEST(TapeHuds, DrawAnyRecord)
{
    TapeChainHud chain;
    TapeMixHud mix;
    BumpHud bump;
    for (const char* id : {"tBoost", "sat", "td"})
        for (const float value : {0.0f, -1.0e6f, 1.0e6f, kNaN, kInf, -kInf})
            for (auto* hud : std::initializer_list<GraphHud*>{&chain, &mix, &bump})
            {
                auto& s = hud->state;
                s.hudParamId = id;
                s.tapeIn = s.tapeLpf = s.tapeOut = s.tapeMix = s.headBump = value;
                drawsAnything(*hud);
            }
}
} // namespace
} // namespace vorl
