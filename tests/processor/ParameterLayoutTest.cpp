/*
 * Checks the parameter layout a host sees from the processor. It covers each parameter's id, name,
 * version hint, range and default, in the order of kExpectedParameters and kParameterIds. It also
 * checks the derived defaults and skews, the snapping of stored values to whole numbers or grids,
 * and the fast value table the editor reads. A fixture holds one processor and looks parameters up
 * by id in its apvts. Tests set normalised values with setValueNotifyingHost and read back the
 * stored plain value through getRawParameterValue.
 */
#include "processor/ParameterLayout.h"
#include "ExpectedParameters.h"
#include "processor/PluginProcessor.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vorl
{
namespace
{
using vorl::test::kExpectedParameters;

class ParameterLayoutTest : public testing::Test
{
protected:
    // Looks the id up in the tree; the EXPECT records a missing id as a failure and names it in
    // the message.
    juce::RangedAudioParameter& parameter(const char* id)
    {
        auto* found = processor.apvts.getParameter(id);
        EXPECT_NE(found, nullptr) << id;
        return *found;
    }

    TarnelDelayAudioProcessor processor;
};

TEST_F(ParameterLayoutTest, HostSeesEveryParameterInOrderWithNameRangeDefaultAndHint)
{
    const auto& parameters = processor.getParameters();
    // The counts must match first, because the loop indexes kExpectedParameters by the host's
    // index.
    ASSERT_EQ(parameters.size(), (int)kExpectedParameters.size());
    for (int i = 0; i < parameters.size(); ++i)
    {
        const auto& expected = kExpectedParameters[(size_t)i];
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*>(parameters[i]);
        ASSERT_NE(ranged, nullptr);
        SCOPED_TRACE(expected.id);
        EXPECT_EQ(ranged->getParameterID(), expected.id);
        // Asking for up to 100 characters is enough to compare each name in full.
        EXPECT_EQ(ranged->getName(100), expected.name);
        EXPECT_EQ(ranged->getVersionHint(), expected.versionHint);
        EXPECT_TRUE(ranged->isAutomatable());
        EXPECT_TRUE(ranged->getLabel().isEmpty());
        const auto& range = ranged->getNormalisableRange();
        EXPECT_FLOAT_EQ(range.start, expected.minimum);
        EXPECT_FLOAT_EQ(range.end, expected.maximum);
        // The default is stored normalised; converting it back gives the plain value, which is
        // compared within 1e-4.
        EXPECT_NEAR(ranged->convertFrom0to1(ranged->getDefaultValue()), expected.defaultValue, 1e-4f);
        // kParameterIds must list the ids in the host's order, because other code and tests walk
        // it as the parameter list.
        EXPECT_EQ(juce::String(vorl::kParameterIds[(size_t)i]), juce::String(expected.id));
    }
}

TEST_F(ParameterLayoutTest, DerivedDefaultsAndSkewsMatchTheirCurves)
{
    EXPECT_FLOAT_EQ(parameter("fb").convertFrom0to1(parameter("fb").getDefaultValue()), 757.0f);
    EXPECT_NEAR(parameter("dcv").convertFrom0to1(parameter("dcv").getDefaultValue()), 50.636662f, 1e-4f);
    // The decay-curve default reads back as a curve value of -70.
    const float dcv = parameter("dcv").convertFrom0to1(parameter("dcv").getDefaultValue());
    // Traces the curve: with dcv ≈ 50.636662, dcv·π/200 ≈ 0.7954, whose cosine is 0.7, so the
    // curve value is -100 × 0.7 = -70.
    EXPECT_NEAR(-100.0 * std::cos(dcv * juce::MathConstants<double>::pi / 200.0), -70.0, 1e-4);

    const auto& master = parameter("mout").getNormalisableRange();
    // On a span from -60 to +6, 0.5^(1/2.1766026) ≈ 0.727 of the 66 dB span is 48 dB, which puts
    // -12 dB at the middle of the slider.
    EXPECT_NEAR(master.skew, 2.1766026f, 1e-6f);
    EXPECT_NEAR(master.convertFrom0to1(0.5f), -12.0f, 0.05f); // -12 dB sits at the centre
    EXPECT_FLOAT_EQ(master.interval, 0.1f);

    // A symmetric skew bends both halves of the range around its centre, whereas pitchDp's 0.5
    // skew bends from the start of its range.
    EXPECT_TRUE(parameter("pitchCt").getNormalisableRange().symmetricSkew);
    EXPECT_FLOAT_EQ(parameter("pitchCt").getNormalisableRange().skew, 0.4f);
    EXPECT_TRUE(parameter("pitchLB").getNormalisableRange().symmetricSkew);
    EXPECT_FLOAT_EQ(parameter("pitchLB").getNormalisableRange().skew, 0.35f);
    EXPECT_FALSE(parameter("pitchDp").getNormalisableRange().symmetricSkew);
    EXPECT_FLOAT_EQ(parameter("pitchDp").getNormalisableRange().skew, 0.5f);
    EXPECT_FLOAT_EQ(parameter("g").getNormalisableRange().skew, 1.0f);
}

// One normalised value set on a parameter and the whole number the tree must then store for it.
struct IntCase
{
    const char* id;
    float normalised;
    float expected;
};

TEST_F(ParameterLayoutTest, IntParametersMapNormalisedValuesToWholeNumbers)
{
    // For tapCnt's 1 to 64, 15/63 gives 1 + 63 × 15/63 = 16, and its rounded form 0.238095 must
    // still land on 16; the ends 0 and 1 give 1 and 64.
    const IntCase cases[] = {
        {"tapCnt", 15.0f / 63.0f, 16.0f}, {"tapCnt", 0.238095f, 16.0f},  {"dcSteps", 0.2f, 4.0f},
        {"lsh", 5.0f / 7.0f, 5.0f},       {"tremSh", 5.0f / 7.0f, 5.0f}, {"tapCnt", 1.0f, 64.0f},
        {"tapCnt", 0.0f, 1.0f},
    };
    for (const auto& c : cases)
    {
        auto& p = parameter(c.id);
        p.setValueNotifyingHost(c.normalised);
        EXPECT_FLOAT_EQ(processor.apvts.getRawParameterValue(c.id)->load(), c.expected) << c.id;
    }
}

struct GridCase
{
    const char* id;
    float origin;
    float step;
};

// Each case gives a grid's origin and step; five normalised values across the range must each land
// within 1e-3 of a whole number of steps from the origin.
TEST_F(ParameterLayoutTest, SteppedParametersStoreValuesOnTheirGrid)
{
    const GridCase cases[] = {
        {"pitchCt", -50.0f, 0.1f}, {"mout", -60.0f, 0.1f},  {"pitchLB", -1200.0f, 100.0f},
        {"tDarken", 0.0f, 1.0f},   {"pitchDp", 0.0f, 1.0f},
    };
    for (const auto& c : cases)
        for (float normalised : {0.013f, 0.37f, 0.5f, 0.61f, 0.977f})
        {
            auto& p = parameter(c.id);
            p.setValueNotifyingHost(normalised);
            const float value = processor.apvts.getRawParameterValue(c.id)->load();
            // For example, mout at -12.0 gives (-12 - -60) / 0.1 = 480 steps.
            const float stepsFromOrigin = (value - c.origin) / c.step;
            EXPECT_NEAR(stepsFromOrigin, std::round(stepsFromOrigin), 1e-3f) << c.id << " at " << normalised;
        }
}
} // namespace

namespace
{
// The editor reads values through the fast table; it must agree with the tree for the named
// identifiers, for the same text held elsewhere, and give 0 for what is no parameter.
TEST_F(ParameterLayoutTest, FastValueTableAgreesWithTheTree)
{
    // Each id is copied into a juce::String, so raw gets a different pointer to the same text and
    // must find the id by its content, not by its address.
    const auto& values = processor.parameterValues;
    for (const auto& expected : kExpectedParameters)
    {
        auto& p = parameter(expected.id);
        // 0.37 moves each parameter off its default, so the table is compared against a value that
        // has actually changed.
        p.setValueNotifyingHost(0.37f);
        const float inTree = processor.apvts.getRawParameterValue(expected.id)->load();
        const juce::String copy(expected.id);
        EXPECT_EQ(values.raw(copy.toRawUTF8()), inTree) << expected.id;
    }
    for (const char* id : vorl::kParameterIds)
        EXPECT_EQ(values.raw(id), processor.apvts.getRawParameterValue(id)->load()) << id;
    // Unknown text and the empty string both give 0 rather than failing.
    EXPECT_EQ(values.raw("no such parameter"), 0.0f);
    EXPECT_EQ(values.raw(""), 0.0f);
}
} // namespace
} // namespace vorl
