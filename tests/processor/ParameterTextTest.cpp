// The texts hosts show for parameter values and read back from what a user types: the editor's own
// read-outs with their units, note values under sync at the host tempo, and text that is no value
// leaving the parameter alone.
#include "processor/ParameterText.h"
#include "processor/ParameterLayout.h"
#include "processor/PluginProcessor.h"

#include "MagneticLength.h"
#include "ValueCurves.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vorl
{
namespace
{
using vorl::ParameterTextContext;

// A context with only the host tempo set; every other field keeps its default.
ParameterTextContext at(float bpm)
{
    ParameterTextContext context;
    context.hostTempo = bpm;
    return context;
}

// Turns tap sync on, at 120 BPM unless a tempo is given.
ParameterTextContext tapSync(float bpm = 120.0f)
{
    auto context = at(bpm);
    context.tapSync = true;
    return context;
}

// Builds on tapSync, so a note-valued predelay is always tested with tap sync switched on as well.
ParameterTextContext notePredelay(float bpm)
{
    auto context = tapSync(bpm);
    context.predelayNoteValued = true;
    return context;
}

// Takes a pointer to one bool member and sets only that one, so a table entry can switch on a
// single flag and nothing else.
ParameterTextContext with(bool ParameterTextContext::*flag)
{
    ParameterTextContext context;
    context.*flag = true;
    return context;
}

struct TextCase
{
    const char* id;
    float value;
    ParameterTextContext context;
    const char* text;
};

class ParameterTextOfValue : public testing::TestWithParam<TextCase>
{
};

// The expected text is built from UTF-8, because several entries hold non-ASCII bytes.
TEST_P(ParameterTextOfValue, ShowsTheEditorsReadOutWithItsUnit)
{
    const auto& c = GetParam();
    EXPECT_EQ(vorl::parameterText(c.id, c.value, c.context), juce::String(juce::CharPointer_UTF8(c.text)))
        << c.id << " = " << c.value;
}

// Traced cases: pd 250 is an eighth at the 120 BPM reference, and at 90 BPM it shows as 250 ×
// 120/90 ≈ 333 ms. With a tempo of 0, or without the note flag, the stored 250 ms shows as is. s
// 500 shows as 203 ms, and inOut4x makes that four times as long, 812 ms. Under sync the same
// value shows as a note instead. The range floor of mout has its own text rather than -60.0 dB.
INSTANTIATE_TEST_SUITE_P(
    Table, ParameterTextOfValue,
    testing::Values(TextCase{"g", 45.0f, {}, "+45%"}, TextCase{"g", -100.0f, {}, "-100%"},
                    TextCase{"g", 0.0f, {}, "0%"}, TextCase{"pd", 282.0f, {}, "282 ms"},
                    TextCase{"pd", 1500.0f, {}, "1.50 s"},
                    // A note-valued predelay sounds its note at the host tempo: an eighth at 90 BPM.
                    TextCase{"pd", 250.0f, notePredelay(90.0f), "333 ms"},
                    TextCase{"pd", 250.0f, notePredelay(0.0f), "250 ms"},
                    TextCase{"pd", 250.0f, at(90.0f), "250 ms"}, TextCase{"s", 500.0f, {}, "203 ms"},
                    TextCase{"s", 500.0f, with(&ParameterTextContext::inOut4x), "812 ms"},
                    TextCase{"s", 500.0f, tapSync(), "1/8T"}, TextCase{"e", 1000.0f, tapSync(0.0f), "4b"},
                    TextCase{"fb", 757.0f, {}, "2.41 s"}, TextCase{"tapCnt", 1.0f, {}, "1 tap"},
                    TextCase{"tapCnt", 64.0f, {}, "64 taps"},
                    TextCase{"dcv", 50.636662f, {}, "-32.5 dB tail"}, TextCase{"dcMode", 2.0f, {}, "Wavey"},
                    TextCase{"dcSteps", 4.0f, {}, "4 steps"}, TextCase{"dcFall", 0.0f, {}, "OFF"},
                    TextCase{"dcFall", 25.0f, {}, "25.0%"}, TextCase{"hp", 434.59f, {}, "200 Hz"},
                    TextCase{"lp", 656.65f, {}, "6.0 kHz"}, TextCase{"mix", 80.0f, {}, "80%"},
                    TextCase{"mout", 0.0f, {}, "0.0 dB"}, TextCase{"mout", -3.0f, {}, "-3.0 dB"},
                    TextCase{"mout", 3.5f, {}, "+3.5 dB"}, TextCase{"mout", -60.0f, {}, "-\xe2\x88\x9e dB"},
                    TextCase{"spread", 0.0f, {}, "MONO"}, TextCase{"spread", 11.25f, {}, "+50"},
                    TextCase{"spread", 15.0f, {}, "WIDEST"}, TextCase{"io2x", 1.0f, {}, "On"},
                    TextCase{"mixByp", 0.0f, {}, "Off"}, TextCase{"tOd", 0.0f, {}, "TAPE"},
                    TextCase{"tOd", 1.0f, {}, "OD"}, TextCase{"tBoost", 0.0f, {}, "BYP"},
                    TextCase{"tDarken", 25.0f, {}, "25%"}, TextCase{"td", 50.0f, {}, "+0.0 dB"},
                    TextCase{"td", 25.0f, {}, "-3.0 dB"}, TextCase{"sat", 100.0f, {}, "12.0 kHz"},
                    TextCase{"sat", 50.0f, {}, "4.90 kHz"}, TextCase{"headBump", 20.0f, {}, "1.2 dB"},
                    TextCase{"pitchCt", 12.5f, {}, "12.5c"},
                    TextCase{"pitchCt", 12.5f, with(&ParameterTextContext::pitch2x), "25.0c"},
                    TextCase{"pitchDp", 30.0f, with(&ParameterTextContext::pitch2x), "60%"},
                    TextCase{"pitchLB", -1200.0f, {}, "-1200.0c"},
                    TextCase{"pitchSh", 5.0f, {}, "Stepped Random"}, TextCase{"lrs", 523.0f, {}, "1.2 Hz"},
                    TextCase{"lrs", 523.0f, with(&ParameterTextContext::waveSync), "1/8T"},
                    TextCase{"lsh", 3.0f, {}, "Saw Down"}, TextCase{"lsh", 7.0f, {}, "Off"},
                    TextCase{"tremSh", 3.0f, {}, "Saw Up"}, TextCase{"tremR", 753.0f, {}, "3.0 Hz"},
                    TextCase{"tremR", 583.3333f, with(&ParameterTextContext::tremoloSync), "1/8"},
                    TextCase{"tremPh", 90.0f, {}, "90.00\xc2\xb0"},
                    TextCase{"tremPh", -180.0f, with(&ParameterTextContext::tremoloSync), "1/2 off"},
                    TextCase{"woOff", -45.5f, {}, "-45.50\xc2\xb0"},
                    TextCase{"pitchRt", 1000.0f, with(&ParameterTextContext::pitchSync), "1/128"}));

// The tolerance defaults to 1e-3; cases whose typed text is a rounded read-out, such as 203 ms for
// 500, widen it.
struct ParseCase
{
    const char* id;
    const char* typed;
    ParameterTextContext context;
    float value;
    float tolerance = 1.0e-3f;
};

class ParameterValueOfText : public testing::TestWithParam<ParseCase>
{
};

// has_value is asserted first, so a rejected text stops the case before the optional is
// dereferenced.
TEST_P(ParameterValueOfText, ReadsTypedTextWithOrWithoutItsUnit)
{
    const auto& c = GetParam();
    const auto value =
        vorl::parameterValueFromText(c.id, juce::String(juce::CharPointer_UTF8(c.typed)), c.context);
    ASSERT_TRUE(value.has_value()) << c.id << " '" << c.typed << "'";
    EXPECT_NEAR(*value, c.value, c.tolerance) << c.id << " '" << c.typed << "'";
}

// Under tapSync, s "1/8" stores 5000/12 ≈ 416.7. A time in ms picks the note it matches at the
// tempo: 250 ms is an eighth at 120 BPM, and a sixteenth at 60 BPM, which stores 3000/12 = 250.
// For tremR under sync, 1/8 stores 7000/12. A unit may be left off or a label put in front, as in
// "HP 200 Hz", and the text still reads.
INSTANTIATE_TEST_SUITE_P(
    Table, ParameterValueOfText,
    testing::Values(
        ParseCase{"pd", "250 ms", {}, 250.0f}, ParseCase{"pd", "250", {}, 250.0f},
        ParseCase{"pd", "0.25 s", {}, 250.0f}, ParseCase{"pd", "1.5s", {}, 1500.0f},
        // Typed at 90 BPM, a note-valued predelay stores its note at the reference tempo.
        ParseCase{"pd", "333 ms", notePredelay(90.0f), 250.0f},
        ParseCase{"s", "1/8", tapSync(), 5000.0f / 12.0f},
        ParseCase{"s", "250 ms", tapSync(120.0f), 5000.0f / 12.0f},
        ParseCase{"s", "250 ms", tapSync(60.0f), 3000.0f / 12.0f}, ParseCase{"s", "203 ms", {}, 500.0f, 2.0f},
        ParseCase{"fb", "2.41 s", {}, 757.13f, 0.01f}, ParseCase{"g", "+45%", {}, 45.0f},
        ParseCase{"g", "-45", {}, -45.0f}, ParseCase{"mix", "35%", {}, 35.0f},
        ParseCase{"hp", "200 Hz", {}, 434.59f, 0.05f}, ParseCase{"hp", "HP 200 Hz", {}, 434.59f, 0.05f},
        ParseCase{"lp", "6k", {}, 656.65f, 0.05f}, ParseCase{"lp", "6.0 kHz", {}, 656.65f, 0.05f},
        ParseCase{"sat", "8k", {}, 77.37f, 0.01f}, ParseCase{"sat", "12.0 kHz", {}, 100.0f},
        ParseCase{"mout", "-3 dB", {}, -3.0f},
        ParseCase{"mout",
                  "\xe2\x88\x92"
                  "3 dB",
                  {},
                  -3.0f},
        ParseCase{"mout", "-inf", {}, -60.0f}, ParseCase{"mout", "-\xe2\x88\x9e dB", {}, -60.0f},
        ParseCase{"td", "+3 dB", {}, 75.0f}, ParseCase{"headBump", "1.2 dB", {}, 20.0f},
        ParseCase{"dcv", "-32.5 dB tail", {}, 50.6367f, 0.01f}, ParseCase{"dcv", "-20 dB", {}, 100.0f},
        ParseCase{"tBoost", "BYP", {}, 0.0f}, ParseCase{"dcFall", "off", {}, 0.0f},
        ParseCase{"spread", "mono", {}, 0.0f}, ParseCase{"spread", "+50", {}, 11.25f},
        ParseCase{"io2x", "on", {}, 1.0f}, ParseCase{"rev", "Off", {}, 0.0f},
        ParseCase{"tOd", "OD", {}, 1.0f}, ParseCase{"tapCnt", "8 taps", {}, 8.0f},
        ParseCase{"dcMode", "step", {}, 1.0f}, ParseCase{"lsh", "saw up", {}, 4.0f},
        ParseCase{"tremSh", "Saw Up", {}, 3.0f}, ParseCase{"lsh", "2", {}, 2.0f},
        ParseCase{"pitchCt", "25c", with(&ParameterTextContext::pitch2x), 12.5f},
        ParseCase{"pitchWLAmt", "30 cents", {}, 30.0f},
        ParseCase{"tremR", "1/8", with(&ParameterTextContext::tremoloSync), 7000.0f / 12.0f},
        ParseCase{"tremR", "3 Hz", {}, 753.0f, 1.0f}, ParseCase{"lrs", "1.2 Hz", {}, 523.0f, 1.0f},
        // Under sync a rate in hertz picks the note of the tempo nearest to it: 4 Hz at
        // 120 BPM is an eighth note.
        ParseCase{"tremR", "4 Hz", with(&ParameterTextContext::tremoloSync), 7000.0f / 12.0f},
        ParseCase{"tremPh", "1/2 off", with(&ParameterTextContext::tremoloSync), 180.0f},
        ParseCase{"woPh", "45\xc2\xb0", {}, 45.0f}, ParseCase{"tremOff", "-90 deg", {}, -90.0f}));

// Each text fails for its own parameter: letters, empty text, nan, an infinite time, a unit the
// parameter doesn't use, unknown names, a negative frequency, and note values typed while the
// default context has no sync switched on.
TEST(ParameterTextRejects, TextThatIsNoValueOfTheParameter)
{
    const struct
    {
        const char* id;
        const char* typed;
    } cases[] = {{"pd", "abc"},    {"pd", ""},         {"pd", "nan"},      {"pd", "inf ms"}, {"hp", "8 ms"},
                 {"mout", "loud"}, {"io2x", "maybe"},  {"lsh", "zigzag"},  {"g", "45 dB"},   {"s", "1/8"},
                 {"tremR", "1/8"}, {"spread", "wide"}, {"tapCnt", "many"}, {"sat", "-3 kHz"}};
    for (const auto& c : cases)
        EXPECT_FALSE(vorl::parameterValueFromText(c.id, c.typed, {}).has_value())
            << c.id << " '" << c.typed << "'";
}

// Every text a parameter shows reads back to a value that shows the same text, across each range
// and in the contexts that change the texts.
TEST(ParameterTextRoundTrip, EveryShownTextReadsBackToItself)
{
    // The processor only supplies each parameter's range; the text functions are called directly
    // with each context.
    TarnelDelayAudioProcessor processor;
    const ParameterTextContext contexts[] = {{},
                                             tapSync(),
                                             notePredelay(93.0f),
                                             with(&ParameterTextContext::inOut4x),
                                             with(&ParameterTextContext::pitch2x),
                                             with(&ParameterTextContext::pitchSync),
                                             with(&ParameterTextContext::waveSync),
                                             with(&ParameterTextContext::tremoloSync)};
    for (const auto* id : vorl::kParameterIds)
    {
        const auto& range = processor.apvts.getParameter(id)->getNormalisableRange();
        for (const auto& context : contexts)
            for (int step = 0; step <= 40; ++step)
            {
                // Tests 41 evenly spaced normalised points from 0 to 1, each snapped to a legal
                // value, so stepped and integer parameters are tested on their own grids.
                const float value =
                    range.snapToLegalValue(range.convertFrom0to1(static_cast<float>(step) / 40.0f));
                const auto text = vorl::parameterText(id, value, context);
                const auto readBack = vorl::parameterValueFromText(id, text, context);
                ASSERT_TRUE(readBack.has_value()) << id << " '" << text << "'";
                // The value read back is snapped and shown again, and the texts are compared
                // rather than the values, so a rounded read-out may read back to a slightly
                // different value as long as it shows the same text.
                EXPECT_EQ(vorl::parameterText(id, range.snapToLegalValue(*readBack), context), text)
                    << id << " = " << value << " shows '" << text << "', read back as " << *readBack;
            }
    }
}

// What a host calls: the parameters speak in the processor's current switches and read typed
// text back; text that is no value leaves the parameter where it was.
TEST(ParameterTextInTheProcessor, FollowsTheSwitchesAndKeepsValuesOnUnreadableText)
{
    TarnelDelayAudioProcessor processor;
    auto& start = *processor.apvts.getParameter("s");
    auto& tapSyncSwitch = *processor.apvts.getParameter("mu");
    // With "mu" at 0, "s" shows milliseconds; turning "mu" on changes that text to a note, showing
    // that the parameter's text follows the processor's current switches.
    tapSyncSwitch.setValueNotifyingHost(0.0f);
    start.setValueNotifyingHost(start.convertTo0to1(500.0f));
    EXPECT_EQ(start.getCurrentValueAsText(), "203 ms");
    tapSyncSwitch.setValueNotifyingHost(1.0f);
    EXPECT_EQ(start.getCurrentValueAsText(), "1/8T");
    EXPECT_EQ(tapSyncSwitch.getCurrentValueAsText(), "On");
    // With the switch on, typing 1/4 stores 7000/12 for "s".
    EXPECT_FLOAT_EQ(start.convertFrom0to1(start.getValueForText("1/4")), 7000.0f / 12.0f);

    auto& master = *processor.apvts.getParameter("mout");
    master.setValueNotifyingHost(master.convertTo0to1(-6.0f));
    // On unreadable text, getValueForText returns the current normalised value, so the host leaves
    // the parameter where it was.
    EXPECT_FLOAT_EQ(master.getValueForText("loud"), master.getValue());
    auto& shape = *processor.apvts.getParameter("lsh");
    shape.setValueNotifyingHost(shape.convertTo0to1(4.0f));
    EXPECT_FLOAT_EQ(shape.getValueForText("zigzag"), shape.getValue());
    // A shape name read back and shown again gives the same name.
    EXPECT_EQ(shape.getText(shape.getValueForText("Square"), 128), "Square");
    // Hosts give a maximum length; the text keeps to it.
    EXPECT_EQ(processor.apvts.getParameter("pd")->getText(1.0f, 4), "2.00");
}
} // namespace
} // namespace vorl
