/*
 * Checks the pitch, width and singularity read-outs, box sizing and HUD noise, mostly through
 * static text helpers and with NaN and infinity among the inputs. PitchHud::readoutFor turns a
 * DisplayState into a title, value and highlight. WidthHud::textsFor turns one width into four
 * strings. TarnelSingularityHud::vorlText turns one value into a percent. Each result is compared
 * as an exact string. The final test writes extreme values into the state of each HUD and draws it
 * into an image, so it passes as long as drawing completes for any record.
 */
#include "widgets/ReadoutHuds.h"
#include "widgets/MotionHuds.h"

#include "NonFiniteValues.h"

#include <gtest/gtest.h>

namespace vorl
{
namespace
{
using vorl::test::kInf;
using vorl::test::kNaN;

// Builds a record whose pitch values never change, so cases differ only in which control is shown
// and whether 2x is on.
DisplayState pitchRecord(const char* id, bool twice)
{
    DisplayState s;
    s.hudParamId = id;
    s.pitch2x = twice;
    s.pitchRateHz = 0.12f;
    s.pitchDepth = 20.0f;
    s.pitchCents = -50.0f;
    s.pitchRegen = 33.4f;
    s.pitchMix = 61.0f;
    return s;
}

// With 2x on, rate 0.12 Hz reads 0.24 Hz, depth 20 reads 40% and cents -50 read -100.0, while
// regen and mix keep their values. An id with no read-out, such as pitchLB or an empty id, gives
// three empty strings.
TEST(PitchHud, ReadoutForEachControl)
{
    const struct
    {
        const char* id;
        bool twice;
        const char* title;
        const char* value;
        const char* highlight;
    } cases[] = {
        {"pitchRt", false, "PITCH LFO", "RATE  0.12 Hz", "RATE"},
        {"pitchRt", true, "PITCH LFO", "RATE  0.24 Hz", "RATE"},
        {"pitchDp", true, "PITCH LFO", "DEPTH  40%", "DEPTH"},
        {"pitchCt", true, "PITCH SHIFT", "-100.0 CENTS", ""},
        {"pitchFbk", true, "PITCH REGEN", "33%", ""}, // regeneration and mix ignore 2x
        {"pitchMix", true, "PITCH SHIFT", "61% WET", ""},
        {"pitchLB", false, "", "", ""},
        {"", false, "", "", ""},
    };
    for (const auto& c : cases)
    {
        const auto readout = PitchHud::readoutFor(pitchRecord(c.id, c.twice));
        EXPECT_EQ(readout.title, c.title) << c.id;
        EXPECT_EQ(readout.value, c.value) << c.id;
        EXPECT_EQ(readout.highlight, c.highlight) << c.id;
    }
    // Both zero and NaN cents read as an unsigned 0.0. A positive value gets a plus sign and one
    // decimal, so 12.34 becomes +12.3.
    auto centred = pitchRecord("pitchCt", false);
    for (const float cents : {0.0f, kNaN})
    {
        centred.pitchCents = cents;
        EXPECT_EQ(PitchHud::readoutFor(centred).value, "0.0 CENTS");
    }
    centred.pitchCents = 12.34f;
    EXPECT_EQ(PitchHud::readoutFor(centred).value, "+12.3 CENTS");
}

// One box width for every read-out: at least as wide as each, so it never jumps.
TEST(PitchHud, BoxKeepsOneWidth)
{
    // The 2x records carry the doubled values, and the box must be at least as wide as
    // captionBoxWidth computes for each title and value pair, given the same two 16.0 arguments.
    const PitchHud hud;
    for (const char* id : {"pitchRt", "pitchDp", "pitchCt", "pitchFbk", "pitchMix"})
    {
        const auto readout = PitchHud::readoutFor(pitchRecord(id, true));
        EXPECT_GE(hud.boxWidth, captionBoxWidth(readout.title, readout.value, 16.0f, 16.0f)) << id;
    }
}

// A width of 7.5 is the centre, reading 0 and STEREO. 0 reads MONO and 15 reads WIDEST. 11.25 lies
// halfway to the top and reads +50. With noMid set, the mid gain drops to x0.00. NaN and infinity
// fall back to the centre texts.
TEST(WidthHud, TextsAcrossTheRange)
{
    const struct
    {
        float width;
        bool noMid;
        const char* number;
        const char* word;
        const char* mid;
        const char* side;
    } cases[] = {
        {7.5f, false, "0", "STEREO", "mid x1.00", "side x1.00"},
        {0.0f, false, "MONO", "MONO", "mid x1.00", "side x0.00"},
        {15.0f, false, "WIDEST", "WIDEST", "mid x1.00", "side x2.00"},
        {11.25f, true, "+50", "WIDE", "mid x0.00", "side x1.50"},
        {3.0f, false, "-60", "NARROW", "mid x1.00", "side x0.40"},
        {kNaN, false, "0", "STEREO", "mid x1.00", "side x1.00"},
        {kInf, false, "0", "STEREO", "mid x1.00", "side x1.00"},
    };
    for (const auto& c : cases)
    {
        const auto texts = WidthHud::textsFor(c.width, c.noMid);
        EXPECT_EQ(texts.number, c.number) << c.width;
        EXPECT_EQ(texts.word, c.word) << c.width;
        EXPECT_EQ(texts.mid, c.mid) << c.width;
        EXPECT_EQ(texts.side, c.side) << c.width;
    }
}

// Halves round away from zero, so 2.5 gives +3% and -2.5 gives -3%. A result that rounds to zero,
// such as -0.4 or NaN, has no sign.
TEST(TarnelSingularityHud, ValueRoundsHalvesAwayFromZero)
{
    const std::pair<float, const char*> cases[] = {{-0.4f, "0%"},      {2.5f, "+3%"},     {-2.5f, "-3%"},
                                                   {-100.0f, "-100%"}, {100.0f, "+100%"}, {kNaN, "0%"}};
    for (const auto& [vorl, text] : cases)
        EXPECT_EQ(TarnelSingularityHud::vorlText(vorl), text) << vorl;
}

TEST(FaderReadoutHud, LongValueWidensTheBox)
{
    EXPECT_GT(captionBoxWidth("MIX", "a much longer value text", 9.0f, 16.0f),
              captionBoxWidth("MIX", "80%", 9.0f, 16.0f));
}

// Sampling x from -20 to 20 in steps of 0.37 checks that whole-number inputs nine apart give equal
// wrapped values, and that the wrapped and plain outputs both stay within -1 to 1.
TEST(HudNoise, FlutterNoiseRepeatsEveryNineUnitsAndStaysInRange)
{
    for (float x = -20.0f; x < 20.0f; x += 0.37f)
    {
        EXPECT_FLOAT_EQ(HudNoise::wrapped(std::floor(x) + 9.0f, 41.0f),
                        HudNoise::wrapped(std::floor(x), 41.0f));
        for (const float value : {HudNoise::wrapped(x, 173.0f), HudNoise::plain(x, 11.0f)})
        {
            EXPECT_GE(value, -1.0f);
            EXPECT_LE(value, 1.0f);
        }
    }
}

TEST(ReadoutHuds, DrawAnyRecord)
{
    PitchHud pitch;
    FlutterHud flutter;
    WidthHud width;
    TarnelSingularityHud vorl;
    for (const char* id : {"pitchRt", "pitchCt", "flutSpd", "flutter"})
        for (const float value : {0.0f, -1.0e6f, 1.0e6f, kNaN, kInf, -kInf})
            for (auto* hud : std::initializer_list<GraphHud*>{&pitch, &flutter, &width, &vorl})
            {
                // Each HUD has its own state. Every numeric field is set to the same value, so one
                // combination of id and value also covers the fields that this HUD does not read.
                auto& s = hud->state;
                s.hudParamId = id;
                s.pitchRateHz = s.pitchDepth = s.pitchCents = s.flutterDepth = s.flutterSpeed = value;
                s.flutterPhase = s.slowPhase = s.width = s.vorl = value;
                juce::Image image(juce::Image::ARGB, 436, 106, true);
                juce::Graphics g(image);
                hud->drawHud(g, {0.0f, 0.0f, 436.0f, 106.0f});
            }
}
} // namespace
} // namespace vorl
