// A user's mouse on the plug-in's window inside a host: real X pointer events reach the hosted
// view, and what the controls do arrives at the host as parameter changes and window resizes.
#include "BuiltPlugin.h"
#include "ScreenPointer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace vorl
{
namespace
{
using vorl::test::Format;

// Where the window's controls sit, in window coordinates, in its default layout (460 wide, all
// sections open).
constexpr int vorlControlTop = 233;
constexpr int vorlControlHeight = 64;
constexpr int vorlControlLeft = 12;
constexpr int firstSectionHeaderY = 385;

class HostedEditorMouseTest : public testing::TestWithParam<Format>
{
protected:
    void SetUp() override
    {
        if (std::getenv("DISPLAY") == nullptr)
            GTEST_SKIP() << "no X display (the test command provides one)";
        if (!pointer.isAvailable())
            GTEST_SKIP() << "the X server has no XTest extension";
        plugin = vorl::test::loadPrepared(GetParam(), 48000.0, 512);
        ASSERT_NE(plugin.instance, nullptr);
        vorl = vorl::test::findParameter(*plugin.instance, "Vorl");
        ASSERT_NE(vorl, nullptr);
    }

    void TearDown() override
    {
        if (plugin.instance != nullptr)
            plugin.instance->releaseResources();
    }

    // Opens the host's window for the plug-in's view, as a DAW does, and lets it settle.
    std::unique_ptr<juce::AudioProcessorEditor> openWindow()
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor(plugin.instance->createEditorIfNeeded());
        if (editor == nullptr)
            return editor;
        editor->setTopLeftPosition(40, 40);
        editor->addToDesktop(0);
        editor->setVisible(true);
        editor->toFront(false);
        runAudioAndTicks(10);
        return editor;
    }

    // Audio and refresh ticks interleaved: an LV2 plug-in hears its view's changes with the audio.
    void runAudioAndTicks(int slices)
    {
        for (int slice = 0; slice < slices; ++slice)
        {
            vorl::test::processABlock(*plugin.instance);
            juce::MessageManager::getInstance()->runDispatchLoopUntil(35);
        }
    }

    // Real X input reaches the window when the server and the message loop get to it. On a loaded
    // machine the server may still be mapping a new window when the first events arrive (they go
    // to the window below), and a double-click's two presses may come further apart than a
    // double-click: the gesture is repeated, up to three times, until its outcome shows. A window
    // that never answers still fails.
    template <typename Gesture, typename Condition> void repeatUntil(Gesture gesture, Condition done)
    {
        for (int attempt = 0; attempt < 3 && !done(); ++attempt)
        {
            gesture();
            for (int slice = 0; slice < 30 && !done(); ++slice)
                runAudioAndTicks(1);
        }
    }

    float vorlAmount() const { return vorl->getValue() * 200.0f - 100.0f; }

    vorl::test::ScreenPointer pointer;
    vorl::host::HostedPlugin plugin;
    juce::AudioProcessorParameter* vorl = nullptr;
};

INSTANTIATE_TEST_SUITE_P(Formats, HostedEditorMouseTest, testing::ValuesIn(vorl::test::builtFormats()),
                         [](const auto& info) { return vorl::test::formatName(info.param); });

TEST_P(HostedEditorMouseTest, ControlsAnswerTheMouseEveryTimeTheWindowOpens)
{
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE(round);
        auto editor = openWindow();
        ASSERT_NE(editor, nullptr);
        const auto origin = editor->getScreenPosition();
        const int controlY = vorlControlTop + vorlControlHeight / 2;

        // Dragging the vorl control past its right end sets Vorl to its maximum.
        repeatUntil(
            [&] {
                pointer.drag(origin + juce::Point<int>{230, controlY},
                             origin + juce::Point<int>{470, controlY});
            },
            [this] { return std::abs(vorlAmount() - 100.0f) < 0.01f; });
        EXPECT_NEAR(vorlAmount(), 100.0f, 0.01f);

        // A double-click there resets it, wherever it lands.
        repeatUntil(
            [&] {
                pointer.doubleClick(origin + juce::Point<int>{vorlControlLeft + 80, controlY});
            },
            [this] { return std::abs(vorlAmount()) < 0.01f; });
        EXPECT_NEAR(vorlAmount(), 0.0f, 0.01f);

        // A click on the first section's header folds it, and the host's window shrinks with it;
        // a second click opens it again.
        const int openHeight = editor->getHeight();
        const auto clickTheHeader = [&] {
            pointer.click(origin + juce::Point<int>{150, firstSectionHeaderY});
        };
        repeatUntil(clickTheHeader, [&] { return editor->getHeight() < openHeight; });
        runAudioAndTicks(5); // the fold animation ends
        EXPECT_LT(editor->getHeight(), openHeight);
        repeatUntil(clickTheHeader, [&] { return editor->getHeight() == openHeight; });
        EXPECT_EQ(editor->getHeight(), openHeight);

        vorl::test::closeEditor(editor);
        juce::MessageManager::getInstance()->runDispatchLoopUntil(50);
        EXPECT_EQ(plugin.instance->getActiveEditor(), nullptr);
    }
}
} // namespace
} // namespace vorl
