// The built VST3's window opened in a host that has not processed anything yet (its engine
// stopped, no audio device): the tap display shows the pattern, the same as once audio runs.
#include "BuiltPlugin.h"
#include "ScreenCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>

namespace vorl
{
namespace
{
using vorl::test::Format;

// The tap display inside the window, in window coordinates (default layout, 460 wide).
constexpr int kDisplayLeft = 12, kDisplayTop = 69, kDisplayWidth = 436, kDisplayHeight = 140;

class HostedEditorBeforeAudioTest : public testing::TestWithParam<Format>
{
protected:
    void SetUp() override
    {
        if (std::getenv("DISPLAY") == nullptr)
            GTEST_SKIP() << "no X display (the test command provides one)";
    }

    std::vector<uint32_t> captureDisplay(const juce::Component& editor)
    {
        const auto origin = editor.getScreenPosition();
        return vorl::test::captureScreen(origin.x + kDisplayLeft, origin.y + kDisplayTop, kDisplayWidth,
                                         kDisplayHeight);
    }
};

// The share of pixels that are not the display's background (its most common colour).
double drawnShare(const std::vector<uint32_t>& pixels)
{
    std::map<uint32_t, size_t> counts;
    for (const auto pixel : pixels)
        ++counts[pixel];
    size_t background = 0;
    for (const auto& [colour, count] : counts)
        background = std::max(background, count);
    return pixels.empty() ? 0.0 : 1.0 - static_cast<double>(background) / static_cast<double>(pixels.size());
}

// Runs the message loop until the window's title shows (at most five seconds).
bool waitUntilPainted(const juce::Component& editor)
{
    const auto origin = editor.getScreenPosition();
    for (int wait = 0; wait < 100; ++wait)
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil(50);
        if (drawnShare(vorl::test::captureScreen(origin.x + 12, origin.y + 11, 220, 24)) > 0.02)
            return true;
    }
    return false;
}

TEST_P(HostedEditorBeforeAudioTest, TapDisplayShowsThePatternBeforeAnyBlock)
{
    // Prepared, as a host does when it adds the plug-in, but no block processed.
    auto plugin = vorl::test::loadPrepared(GetParam(), vorl::test::kSampleRate, vorl::test::kBlockSize);
    ASSERT_NE(plugin.instance, nullptr);
    std::unique_ptr<juce::AudioProcessorEditor> editor(plugin.instance->createEditorIfNeeded());
    ASSERT_NE(editor, nullptr);
    editor->setTopLeftPosition(40, 40);
    editor->addToDesktop(0);
    editor->setVisible(true);
    ASSERT_TRUE(waitUntilPainted(*editor)) << "the host never showed the window";
    // A few refreshes more, still without a block.
    juce::MessageManager::getInstance()->runDispatchLoopUntil(500);
    const auto beforeAudio = captureDisplay(*editor);
    ASSERT_EQ(beforeAudio.size(), size_t(kDisplayWidth * kDisplayHeight));

    vorl::test::settle(*plugin.instance, 800);
    const auto withAudio = captureDisplay(*editor);
    ASSERT_EQ(withAudio.size(), beforeAudio.size());

    size_t differing = 0;
    for (size_t i = 0; i < withAudio.size(); ++i)
        differing += withAudio[i] != beforeAudio[i] ? 1 : 0;
    EXPECT_GT(drawnShare(beforeAudio), 0.05) << "the display is blank before audio";
    EXPECT_LT(static_cast<double>(differing) / static_cast<double>(withAudio.size()), 0.01)
        << differing << " pixels of the tap display change once audio runs";
    vorl::test::closeEditor(editor);
}

// The VST3 only: JUCE's LV2 host, on a display without a window manager, now and then never maps
// the embedded window at all (black, with or without audio), which would make this check flaky;
// the LV2 window draws the same layout from the same processor code, checked in process.
INSTANTIATE_TEST_SUITE_P(Formats, HostedEditorBeforeAudioTest, testing::Values(Format::vst3),
                         [](const auto& info) { return vorl::test::formatName(info.param); });
} // namespace
} // namespace vorl
