/*
 * Checks the display snapshot record that the editor draws from. A default DisplayState must hold
 * fixed start values. readDisplayState must fill every field from the processor's parameters
 * through their value curves, and from its seeds, while leaving the fields set by the refresh
 * cycle and the visualizer at their defaults. drawsTheSame must treat two records as equal when
 * they differ only in animation phases and handle heights, and as different for any drawn field.
 */
#include "editor/DisplayState.h"
#include "PlainValues.h"
#include "processor/PluginProcessor.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace vorl
{
namespace
{
TEST(DisplayState, DefaultRecordHoldsTheDocumentedStartValues)
{
    const DisplayState s;
    EXPECT_FLOAT_EQ(s.decayCurve, -70.0f);
    EXPECT_EQ(s.decaySteps, 4);
    EXPECT_FLOAT_EQ(s.decayFalloff, 25.0f);
    EXPECT_FLOAT_EQ(s.decayHandleY, 0.5f);
    EXPECT_FLOAT_EQ(s.wearHandleY, 0.5f);
    EXPECT_EQ(s.waveSeed, 0x5eed0001u);
    EXPECT_EQ(s.tremSeed, 0xc0defadeu);
    EXPECT_FLOAT_EQ(s.hpHz, 300.0f);
    EXPECT_FLOAT_EQ(s.lpHz, 8000.0f);
    EXPECT_FLOAT_EQ(s.lengthMs, 2400.0f);
    EXPECT_FLOAT_EQ(s.pitchRateHz, 0.12f);
    EXPECT_FLOAT_EQ(s.hudScale, 1.0f);
    EXPECT_EQ(s.hudMode, HudMode::none);
    EXPECT_TRUE(s.hudParamId.isEmpty());
}

// Each field from its parameter, through its curve, for values away from the defaults.
TEST(DisplayState, ReadsEveryFieldFromItsParameterThroughItsCurve)
{
    TarnelDelayAudioProcessor processor;
    // Writes a plain (unnormalised) value to the named parameter of the processor's tree.
    auto set = [&](const char* id, float plain) { vorl::test::setPlainValue(processor.apvts, id, plain); };
    set("wo", 1.0f);
    set("lrs", 1000.0f);
    set("lfoDp", 33.0f);
    set("lsh", 5.0f);
    set("tremR", 0.0f);
    set("tremSh", 7.0f);
    set("ppW", 12.0f);
    set("ppOn", 0.0f);
    set("dcv", 0.0f);
    set("dcMode", 2.0f);
    set("dcSteps", 9.0f);
    set("hp", 1000.0f);
    set("lp", 0.0f);
    set("fb", 500.0f);
    set("pitchRt", 0.0f);
    set("pitch2x", 1.0f);
    set("mout", -12.0f);
    set("g", -42.0f);
    // The wave seed is read from the processor's own seeds, not from a parameter.
    processor.seeds.wave.store(1234);

    const auto s = readDisplayState(processor);
    EXPECT_TRUE(s.waveOn);
    // A slider value of 1000 must come out as an 8 Hz wave rate, so the field holds the value
    // after its curve, not the raw slider.
    EXPECT_NEAR(s.waveRateHz, 8.0f, 1e-3f);
    EXPECT_FLOAT_EQ(s.waveDensity, 33.0f);
    EXPECT_EQ(s.waveShape, 5);
    EXPECT_NEAR(s.tremRateHz, 0.15f, 1e-4f);
    EXPECT_EQ(s.tremShape, 7);
    EXPECT_TRUE(s.pingPongOn); // the amount decides, not the switch
    EXPECT_FLOAT_EQ(s.pingPongAmount, 12.0f);
    EXPECT_FLOAT_EQ(s.decayCurve, -100.0f); // -100 x cos(0)
    EXPECT_EQ(s.decayMode, 2);
    EXPECT_EQ(s.decaySteps, 9);
    EXPECT_NEAR(s.hpHz, 4000.0f, 0.5f);
    EXPECT_NEAR(s.lpHz, 500.0f, 0.01f);
    EXPECT_FLOAT_EQ(s.lengthMs, 374.0f); // round(10 x 1400^0.5)
    EXPECT_FLOAT_EQ(s.pitchRateHz, 0.0f);
    EXPECT_TRUE(s.pitch2x);
    EXPECT_NEAR(s.masterDb, -12.0f, 0.05f);
    EXPECT_FLOAT_EQ(s.vorl, -42.0f);
    // The two mix fields carry the same value.
    EXPECT_FLOAT_EQ(s.dryWet, s.mix);
    EXPECT_EQ(s.waveSeed, 1234u);
    // The refresh cycle's and the visualizer's fields keep their defaults.
    EXPECT_FLOAT_EQ(s.decayHandleY, 0.5f);
    EXPECT_EQ(s.hudMode, HudMode::none);
    EXPECT_FLOAT_EQ(s.flutterPhase, 0.0f);
}
} // namespace

// The tap display repaints only when what it draws changed: the animation phases and the handle
// heights it works out itself do not count, every field it draws does.
TEST(DisplayState, DrawsTheSameIgnoresOnlyPhasesAndHandleHeights)
{
    const DisplayState base;
    // A copy that differs only in the animation phases and the self-computed handle heights.
    auto animated = base;
    animated.slowPhase += 3.0f;
    animated.flutterPhase = 0.5f;
    animated.decayHandleY = 0.1f;
    animated.wearHandleY = 0.9f;
    EXPECT_TRUE(drawsTheSame(base, animated));

    // Each lambda alters exactly one drawn field, which covers a boolean, a float, an int, a seed,
    // a string and the predelay.
    const std::vector<std::function<void(DisplayState&)>> changes{
        [](DisplayState& s) { s.waveOn = !s.waveOn; }, [](DisplayState& s) { s.decayCurve += 1.0f; },
        [](DisplayState& s) { s.decayMode = 2; },      [](DisplayState& s) { s.waveSeed ^= 1u; },
        [](DisplayState& s) { s.hudParamId = "mix"; }, [](DisplayState& s) { s.pitch2x = !s.pitch2x; },
        [](DisplayState& s) { s.predelayMs += 10.0f; }};
    for (size_t i = 0; i < changes.size(); ++i)
    {
        auto changed = base;
        changes[i](changed);
        // The index in the failure message identifies which single change went unnoticed.
        EXPECT_FALSE(drawsTheSame(base, changed)) << "change " << i;
    }
}
} // namespace vorl
