#include "PanelTestSupport.h"
#include "ProcessorPlayback.h"
#include "WidgetTestSupport.h"
#include "editor/PluginEditor.h"
#include "processor/PluginProcessor.h"

#include <gtest/gtest.h>

namespace vorl
{
namespace
{
// Everything that makes the sound: every parameter's value and the three LFO seeds.
struct Sound
{
    std::vector<float> values;
    int32_t seeds[3];

    bool operator==(const Sound& other) const
    {
        return values == other.values &&
               std::equal(std::begin(seeds), std::end(seeds), std::begin(other.seeds));
    }
};

// RAND and the history buttons of an open editor, the way a user presses them.
class RandomizeTest : public testing::Test
{
public: // the case tables below act through these
    ~RandomizeTest() override
    {
        // Lets the RAND button's 360 ms flash run out before the editor goes.
        juce::MessageManager::getInstance()->runDispatchLoopUntil(400);
    }

    Sound sound() const
    {
        Sound s{{},
                {processor.seeds.tremolo.load(), processor.seeds.wave.load(), processor.seeds.pitch.load()}};
        for (auto* parameter : processor.getParameters())
            s.values.push_back(parameter->getValue());
        return s;
    }

    void load(const juce::String& id)
    {
        const auto* patch = processor.presetLibrary.findPatchById(id);
        ASSERT_NE(patch, nullptr) << id;
        editor->getPresetPanel().loadPatch(*patch);
    }

    void edit(const char* id, float normalised)
    {
        processor.apvts.getParameter(id)->setValueNotifyingHost(normalised);
    }

    void rand()
    {
        vorl::test::click(vorl::test::buttonShowing(*editor, "RAND"));
        tick();
    }
    void back()
    {
        vorl::test::click(vorl::test::titled<juce::Button>(*editor, "History Back"));
        tick();
    }
    void forward()
    {
        vorl::test::click(vorl::test::titled<juce::Button>(*editor, "History Forward"));
        tick();
    }

    // A block of audio and a few refresh ticks, as between two clicks of a user.
    void tick()
    {
        vorl::test::playABlockAt(processor, 120.0);
        for (int i = 0; i < 3; ++i)
            editor->timerCallback();
    }

    juce::String label() const { return editor->getPresetPanel().getLabelText(); }

    TarnelDelayAudioProcessor processor;
    std::unique_ptr<TarnelDelayAudioProcessorEditor> editor =
        std::make_unique<TarnelDelayAudioProcessorEditor>(processor);
};

// "<" right after RAND brings back exactly the sound that was there, whatever happened before the
// RAND, with the preset name and changed mark of that moment; ">" brings the RAND back.
TEST_F(RandomizeTest, StepBackAfterRandRestoresExactlyWhatWasThere)
{
    const struct
    {
        const char* before;
        std::function<void(RandomizeTest&)> setUp;
    } cases[] = {
        {"a fresh instance", [](RandomizeTest&) {}},
        {"a preset loaded", [](RandomizeTest& t) { t.load("Character/Long Tail Sat"); }},
        {"a preset loaded after a RAND",
         [](RandomizeTest& t)
         {
             t.rand();
             t.load("Character/Long Tail Sat");
         }},
        {"a preset edited",
         [](RandomizeTest& t)
         {
             t.load("Character/Long Flutter");
             t.edit("g", 0.9f);
         }},
        {"an edit after a RAND",
         [](RandomizeTest& t)
         {
             t.rand();
             t.edit("fb", 0.2f);
         }},
        {"a step back and an edit",
         [](RandomizeTest& t)
         {
             t.rand();
             t.rand();
             t.back();
             t.edit("tremD", 0.1f);
         }},
        {"only a change of an unwatched parameter", [](RandomizeTest& t) { t.edit("mout", 0.3f); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.before);
        c.setUp(*this);
        tick();
        const auto before = sound();
        const auto labelBefore = label();

        rand();
        const auto randomized = sound();
        ASSERT_FALSE(randomized == before) << "RAND changed nothing";
        EXPECT_TRUE(label().endsWith("*"));

        back();
        EXPECT_TRUE(sound() == before);
        EXPECT_EQ(label(), labelBefore);
        EXPECT_EQ(processor.currentPreset.getName() + (label().endsWith("*") ? "*" : ""), labelBefore)
            << "the processor's preset name, which a reopened editor shows, follows too";

        forward();
        EXPECT_TRUE(sound() == randomized);
        EXPECT_TRUE(label().endsWith("*"));
    }
}

// Steps through several RANDs land on each earlier state in turn, down to the first.
TEST_F(RandomizeTest, EveryStepBackLandsOnTheStateBeforeTheMatchingRand)
{
    load("Character/Long Flutter");
    edit("g", 0.8f);
    std::vector<Sound> states{sound()};
    std::vector<juce::String> labels{label()};
    for (int i = 0; i < 4; ++i)
    {
        rand();
        states.push_back(sound());
        labels.push_back(label());
    }
    for (int i = static_cast<int>(states.size()) - 2; i >= 0; --i)
    {
        back();
        EXPECT_TRUE(sound() == states[(size_t)i]) << "step to state " << i;
        EXPECT_EQ(label(), labels[(size_t)i]);
    }
    EXPECT_EQ(label(), "Long Flutter*");
    back(); // the sound at start-up, before the preset was loaded
    EXPECT_EQ(label(), "INIT PATCH");
    EXPECT_FALSE(processor.canStepHistoryBack());
}

// A row switched off in the random matrix keeps its parameter where it is under RAND - also
// through the Start/End lock, after history steps (which restore the sound, not the matrix) and
// with the window's refresh running in between.
TEST_F(RandomizeTest, UntickedRowsNeverChange)
{
    edit("lk", 1.0f);
    for (const auto& row : processor.randomMatrix.getRows())
    {
        SCOPED_TRACE(row.id);
        processor.randomMatrix.setAll(true);
        rand(); // a snapshot taken while the row was on
        processor.randomMatrix.setEnabled(row.id, false);
        auto* parameter = processor.apvts.getParameter(row.id);
        for (int i = 0; i < 2; ++i)
        {
            const float value = parameter->getValue();
            rand();
            EXPECT_EQ(parameter->getValue(), value) << "RAND " << i;
            back(); // the first time to the snapshot taken while the row was on
            EXPECT_FALSE(processor.randomMatrix.isEnabled(row.id)) << "a step brought the row back on";
        }
    }
}
} // namespace
} // namespace vorl
