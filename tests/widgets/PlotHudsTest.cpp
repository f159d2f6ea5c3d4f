/*
 * Checks the text and drawing of three plot overlays. Tables of inputs, NaN and infinity among
 * them, test the decay overlay's tail and fade labels and the wear overlay's percentage label
 * through their static functions. Then each overlay is drawn onto an offscreen image with its
 * shared state set to zero, huge, NaN or infinite values.
 */
#include "widgets/PlotHuds.h"

#include "NonFiniteValues.h"

#include <gtest/gtest.h>

namespace vorl
{
namespace
{
using vorl::test::kInf;
using vorl::test::kNaN;

TEST(DecayHud, TailAndFalloffTexts)
{
    const struct
    {
        // The tail runs from -45.0 dB at -140 through -20.0 dB at zero to -6.0 dB at 140. NaN
        // reads as -70 would, while -1e9 gives -120.0 dB, so input below -140 is not held at the
        // -45 dB end.
        float curve;
        const char* tail;
    } tails[] = {{-140.0f, "-45.0 dB tail"}, {0.0f, "-20.0 dB tail"}, {140.0f, "-6.0 dB tail"},
                 {-70.0f, "-32.5 dB tail"},  {kNaN, "-32.5 dB tail"}, {-1.0e9f, "-120.0 dB tail"}};
    for (const auto& c : tails)
        EXPECT_EQ(DecayHud::tailText(c.curve), c.tail) << c.curve;

    const struct
    {
        // Zero and negative falloff both read as off, and 12.6 shows as 13%, so the percentage
        // rounds to the nearest whole number.
        float falloff;
        const char* text;
    } falloffs[] = {{0.0f, "fade off"},
                    {-3.0f, "fade off"},
                    {25.0f, "25% fade"},
                    {12.6f, "13% fade"},
                    {kNaN, "fade off"}};
    for (const auto& c : falloffs)
        EXPECT_EQ(DecayHud::falloffText(c.falloff), c.text) << c.falloff;
}

TEST(WearHud, WearText)
{
    const struct
    {
        // 37.9 shows as 37%, so wear is truncated rather than rounded; zero, negative, NaN and
        // infinite wear all read BYP.
        float wear;
        const char* text;
    } cases[] = {{0.0f, "BYP"},    {-1.0f, "BYP"}, {37.9f, "37%"},
                 {100.0f, "100%"}, {kNaN, "BYP"},  {kInf, "BYP"}};
    for (const auto& c : cases)
        EXPECT_EQ(WearHud::wearText(c.wear), c.text) << c.wear;
}

// Records at and beyond the ends of their ranges, and not numbers at all, draw without fault.
TEST(PlotHuds, DrawAnyRecord)
{
    EqHud eq;
    DecayHud decay;
    WearHud wear;
    for (const float value : {0.0f, -1.0e6f, 1.0e6f, kNaN, kInf, -kInf})
    {
        for (auto* hud : std::initializer_list<GraphHud*>{&eq, &decay, &wear})
        {
            auto& s = hud->state;
            // The state lives on the GraphHud base, so writing one value to every field covers
            // each overlay's handling of that value in the same pass.
            s.hpHz = s.lpHz = s.decayCurve = s.decayFalloff = s.tapeWear = value;
            s.decayHandleY = s.wearHandleY = value;
            // A fresh, cleared image per draw keeps each case on its own; the case passes when
            // drawing returns without faulting.
            juce::Image image(juce::Image::ARGB, 436, 106, true);
            juce::Graphics g(image);
            hud->drawHud(g, {0.0f, 0.0f, 436.0f, 106.0f});
        }
    }
}
} // namespace
} // namespace vorl
