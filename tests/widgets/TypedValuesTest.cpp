// Typing a value in the editor: every entry box opens with the read-out's own text, any read-out
// typed back gives the value it shows, note and beat labels read back to themselves, text that is
// no value changes nothing, and the entry opens inside the window.
#include "ProcessorPlayback.h"
#include "WidgetTestSupport.h"
#include "editor/PluginEditor.h"
#include "processor/PluginProcessor.h"
#include "widgets/AboutTexts.h"
#include "widgets/TapCountBox.h"
#include "widgets/TapeDegradationBody.h"
#include "widgets/ValueEntryBox.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

namespace vorl
{
namespace
{
// Every slider of a component tree, depth first.
void collectSliders(juce::Component& root, std::vector<TdSlider*>& found)
{
    for (auto* child : root.getChildren())
    {
        if (auto* slider = dynamic_cast<TdSlider*>(child))
            found.push_back(slider);
        collectSliders(*child, found);
    }
}

// A value as the slider holds it: within its range, on its steps.
double onGrid(const juce::Slider& slider, double value)
{
    const double interval = slider.getInterval();
    if (interval > 0.0)
        value = slider.getMinimum() + interval * std::round((value - slider.getMinimum()) / interval);
    return juce::jlimit(slider.getMinimum(), slider.getMaximum(), value);
}

class TypedValuesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        for (const char* title : {"TAPE", "PITCH / CHORUS", "WAVE", "TREMOLO"})
            processor.accordionLayout.setExpanded(title, true);
        vorl::test::playABlockAt(processor, 120.0);
        editor = std::make_unique<TarnelDelayAudioProcessorEditor>(processor);
        editor->timerCallback();
    }

    void set(const char* id, float value)
    {
        auto* parameter = processor.apvts.getParameter(id);
        parameter->setValueNotifyingHost(parameter->convertTo0to1(value));
    }

    // The slider of a parameter, as the editor shows it now (synced or not).
    TdSlider& slider(const juce::String& id)
    {
        std::vector<TdSlider*> sliders;
        collectSliders(*editor, sliders);
        for (auto* s : sliders)
            if (s->paramId == id)
                return *s;
        throw std::runtime_error("no slider for " + id.toStdString());
    }

    // What typing text into the parameter's entry box leaves on its read-out.
    juce::String typeInto(const juce::String& id, const juce::String& text)
    {
        auto& s = slider(id);
        s.setValue(s.getValueFromText(text), juce::sendNotificationSync);
        editor->timerCallback();
        return s.getTextFromValue(s.getValue());
    }

    TarnelDelayAudioProcessor processor;
    std::unique_ptr<TarnelDelayAudioProcessorEditor> editor;
};

// Every slider, at values across its range, with its sync switch off and on: the read-out typed
// back shows the same read-out.
TEST_F(TypedValuesTest, EveryReadOutTypedBackShowsItself)
{
    for (const bool synced : {false, true})
    {
        for (const char* syncSwitch : {"mu", "waveSync", "tremSync", "pitchSync", "pitch2x", "io2x"})
            set(syncSwitch, synced ? 1.0f : 0.0f);
        editor->timerCallback();
        std::vector<TdSlider*> sliders;
        collectSliders(*editor, sliders);
        ASSERT_GE(sliders.size(), 20u);
        for (auto* s : sliders)
        {
            if (s->paramId.isEmpty())
                continue;
            for (int step = 0; step <= 16; ++step)
            {
                const double value =
                    onGrid(*s, s->getMinimum() + (s->getMaximum() - s->getMinimum()) * step / 16.0);
                const auto shown = s->getTextFromValue(value);
                const auto typedBack = s->getValueFromText(shown);
                EXPECT_EQ(s->getTextFromValue(onGrid(*s, typedBack)), shown)
                    << s->paramId << (synced ? " synced" : "") << " at " << value << " shows '" << shown
                    << "', typed back as " << typedBack;
            }
        }
    }
}

// The entry box opens with what the row shows, not the slider's raw percent.
TEST_F(TypedValuesTest, EntryOpensWithTheReadOutsOwnText)
{
    set("sat", 100.0f);
    set("td", 50.0f);
    set("mix", 35.0f);
    editor->timerCallback();
    EXPECT_EQ(slider("sat").getTextFromValue(slider("sat").getValue()), "12.0 kHz");
    EXPECT_EQ(slider("td").getTextFromValue(slider("td").getValue()), "+0.0 dB");
    EXPECT_EQ(slider("mix").getTextFromValue(slider("mix").getValue()), "35%");
    auto& tape = vorl::test::findPart<TapeDegradationBody>(*editor);
    for (auto* row : {&tape.row("td"), &tape.row("sat")})
    {
        row->refreshValue(); // the rows refresh on their own timer
        EXPECT_EQ(row->value.getText(), row->slider.getTextFromValue(row->slider.getValue()));
    }
}

TEST_F(TypedValuesTest, UnitsThousandsAndSecondsAreHonoured)
{
    const struct
    {
        const char* id;
        const char* typed;
        const char* shown;
    } cases[] = {
        {"sat", "8 kHz", "8.00 kHz"},     {"sat", "3 kHz", "3.00 kHz"},   {"sat", "8k", "8.00 kHz"},
        {"sat", "3000", "3.00 kHz"},      {"sat", "3000 Hz", "3.00 kHz"}, {"td", "+3 dB", "+3.0 dB"},
        {"td", "-3", "-3.0 dB"},          {"mix", "35%", "35%"},          {"mix", "35", "35%"},
        {"headBump", "1.2 dB", "1.2 dB"}, {"fb", "2.41 s", "2.41 s"},     {"fb", "500 ms", "500 ms"},
        {"tDarken", "BYP", "BYP"},        {"spread", "MONO", "MONO"},     {"dcFall", "OFF", "OFF"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(typeInto(c.id, c.typed), c.shown) << c.id << " typed '" << c.typed << "'";
}

// Under sync every note label and beat label reads back to itself.
TEST_F(TypedValuesTest, NoteAndBeatLabelsReadBackToThemselves)
{
    set("tremSync", 1.0f);
    set("waveSync", 1.0f);
    set("pitchSync", 1.0f);
    set("mu", 1.0f);
    editor->timerCallback();
    for (const char* id : {"tremR", "lrs", "pitchRt", "s", "e"})
        for (const char* label : {"4b", "2b", "1b", "1/2", "1/4T", "1/4", "1/8T", "1/8", "1/16T", "1/16",
                                  "1/32", "1/64", "1/128"})
            EXPECT_EQ(typeInto(id, label), label) << id;
    for (const char* label : {"on beat", "1/8", "1/4", "3/8", "1/2 off"})
        EXPECT_EQ(typeInto("tremPh", label), label);
}

// Text that is no value leaves the value as it was, as Escape does.
TEST_F(TypedValuesTest, TextThatIsNoValueChangesNothing)
{
    set("tremSync", 1.0f);
    editor->timerCallback();
    for (const char* id : {"tDarken", "sat", "s", "tremR", "mix", "fb", "pitchCt"})
    {
        auto& s = slider(id);
        const auto before = s.getTextFromValue(s.getValue());
        for (const char* typed : {"abc", "", "ms", "--"})
            EXPECT_EQ(typeInto(id, typed), before) << id << " typed '" << typed << "'";
    }

    auto& taps = vorl::test::findPart<TapCountBox>(*editor);
    const int count = taps.count;
    taps.commitText("many");
    EXPECT_EQ(taps.count, count);
    taps.commitText("8 taps");
    EXPECT_EQ(taps.count, 8);
    EXPECT_TRUE(std::isnan(VisualizerComponent::parsePredelayText("abc")));
    EXPECT_FLOAT_EQ(VisualizerComponent::parsePredelayText("1.2 s"), 1200.0f);
}

// The entry bubble is part of the window, not a window of its own.
TEST_F(TypedValuesTest, EntryOpensInsideTheWindow)
{
    set("sat", 100.0f);
    auto& s = slider("sat");
    s.mouseDown(vorl::test::mouseEvent(s, {10.0f, 5.0f}, vorl::test::rightButton));
    juce::CallOutBox* callOut = nullptr;
    for (auto* child : editor->getChildren())
        if (auto* box = dynamic_cast<juce::CallOutBox*>(child))
            callOut = box;
    ASSERT_NE(callOut, nullptr);
    EXPECT_FALSE(callOut->isOnDesktop());
    auto* entry = dynamic_cast<ValueEntryBox*>(callOut->getChildComponent(0));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->editor.getText(), "12.0 kHz");
    entry->editor.setText("8 kHz");
    callOut->dismiss();
    const auto deadline = juce::Time::getMillisecondCounter() + 2000;
    while (processor.apvts.getRawParameterValue("sat")->load() > 99.0f &&
           juce::Time::getMillisecondCounter() < deadline)
        vorl::test::deliverMessages();
    EXPECT_EQ(s.getTextFromValue(s.getValue()), "8.00 kHz");
}
} // namespace

// The texts a user reads: each random-matrix row names its own parameter within its group, and the
// About box names the formats this build makes.
TEST(EditorTexts, RandomRowsAreDistinctAndTheAboutBoxNamesTheBuiltFormats)
{
    TarnelDelayAudioProcessor processor;
    std::set<std::pair<std::string, std::string>> seen;
    for (const auto& row : processor.randomMatrix.getRows())
        EXPECT_TRUE(seen.insert({row.group, row.caption}).second) << row.group << "/" << row.caption;

    const auto description = AboutTexts::description();
#if JucePlugin_Build_LV2
    EXPECT_TRUE(description.startsWith("Multi-tap delay VST3/LV2 plugin and standalone app.")) << description;
#else
    EXPECT_TRUE(description.startsWith("Multi-tap delay VST3 plugin and standalone app.")) << description;
#endif
    EXPECT_FALSE(description.contains("AU"));
}
} // namespace vorl
