#include "editor/EditorZoom.h"
#include "WidgetTestSupport.h"
#include "editor/PluginEditor.h"
#include "presets/UserSettings.h"
#include "processor/PluginProcessor.h"
#include "widgets/TapCountBox.h"

#include <gtest/gtest.h>

namespace vorl
{
namespace
{
// The editor inside a window component on the (virtual) desktop, as a plug-in wrapper holds it,
// so that mouse events go through JUCE's own hit-testing and coordinate conversion.
class EditorZoomTest : public testing::Test
{
protected:
    EditorZoomTest()
    {
        editor = std::make_unique<TarnelDelayAudioProcessorEditor>(processor);
        window.addAndMakeVisible(*editor);
        window.setVisible(true);
        fitWindow();
    }
    ~EditorZoomTest() override
    {
        window.removeFromDesktop();
        editor = nullptr;
    }

    void fitWindow()
    {
        window.setSize(editor->getBoundsInParent().getWidth(), editor->getBoundsInParent().getHeight());
    }

    // A press, a drag to `to` and a release, in window pixels, through the window's peer.
    void dragInWindow(juce::Point<float> from, juce::Point<float> to)
    {
        if (!window.isOnDesktop())
            window.addToDesktop(0);
        auto* peer = window.getPeer();
        ASSERT_NE(peer, nullptr);
        const auto type = juce::MouseInputSource::InputSourceType::mouse;
        const juce::ModifierKeys down(juce::ModifierKeys::leftButtonModifier);
        auto time = juce::Time::currentTimeMillis();
        peer->handleMouseEvent(type, from, {}, 0.0f, 0.0f, time);
        peer->handleMouseEvent(type, from, down, 0.0f, 0.0f, time += 20);
        for (int i = 1; i <= 4; ++i)
            peer->handleMouseEvent(type, from + (to - from) * (float)i / 4.0f, down, 0.0f, 0.0f, time += 20);
        peer->handleMouseEvent(type, to, {}, 0.0f, 0.0f, time += 20);
        // Later presses must not count as double-clicks.
        peer->handleMouseEvent(type, to + juce::Point<float>(400.0f, 400.0f), {}, 0.0f, 0.0f, time += 1000);
    }

    // Where a point of a child of the editor appears in the window.
    juce::Point<float> inWindow(juce::Component& child, juce::Point<float> local)
    {
        return window.getLocalPoint(&child, local);
    }

    float value(const char* id) { return processor.apvts.getParameter(id)->getValue(); }

    // The test's own HOME holds this file (see the test main).
    juce::File settings = presets::settingsFile();
    TarnelDelayAudioProcessor processor;
    juce::Component window;
    std::unique_ptr<TarnelDelayAudioProcessorEditor> editor;
};

TEST_F(EditorZoomTest, WindowSizeFollowsEveryZoomAndTheHostScale)
{
    const int designHeight = editor->getHeight();
    EXPECT_EQ(editor->getBoundsInParent(), editor->getBounds()) << "a new window opens at 100 %";
    for (const int percent : EditorZoom::kPercents)
    {
        SCOPED_TRACE(percent);
        editor->applyZoomPercent(percent);
        EXPECT_EQ(editor->getWidth(), TarnelDelayAudioProcessorEditor::kEditorWidth)
            << "the design size stays";
        EXPECT_EQ(editor->getHeight(), designHeight);
        const auto shown = editor->getBoundsInParent();
        EXPECT_EQ(shown.getWidth(), juce::roundToInt(460.0 * percent / 100.0));
        EXPECT_NEAR(shown.getHeight(), designHeight * percent / 100.0, 1.0);
    }
    // A host's display scale multiplies the zoom.
    editor->applyZoomPercent(150);
    editor->setScaleFactor(2.0f);
    EXPECT_EQ(editor->getBoundsInParent().getWidth(), 1380);
    editor->setScaleFactor(1.0f);
    EXPECT_EQ(editor->getBoundsInParent().getWidth(), 690);
}

// A host that sizes the window itself (an LV2 host keeping its larger window after a zoom-out)
// gets the column at its design width, not a stretched layout.
TEST_F(EditorZoomTest, HostSizingKeepsTheDesignWidth)
{
    editor->applyZoomPercent(150);
    editor->applyZoomPercent(100);
    editor->setBoundsConstrained({0, 0, 690, 1183});
    EXPECT_EQ(editor->getWidth(), TarnelDelayAudioProcessorEditor::kEditorWidth);
    EXPECT_EQ(editor->getHeight(), TarnelDelayAudioProcessorEditor::kMaxEditorHeight);
    EXPECT_EQ(editor->getPresetPanel().getRight() + 4 +
                  vorl::test::findPart<TapCountBox>(*editor).getWidth() + 12,
              TarnelDelayAudioProcessorEditor::kEditorWidth)
        << "laid out at the design width";
    EXPECT_FALSE(editor->isResizable()) << "hosts are not offered a resizable window";
}

// At 150 % the controls answer the mouse where they are drawn: the vorl control, the
// predelay handle and a section header, reached through JUCE's hit-testing.
TEST_F(EditorZoomTest, ControlsAnswerTheMouseWhereTheyAreDrawnAt150Percent)
{
    editor->applyZoomPercent(150);
    fitWindow();

    auto& vorl = vorl::test::findPart<TarnelControl>(*editor);
    const auto vorlCentre = vorl.getLocalBounds().getCentre().toFloat();
    EXPECT_EQ(window.getComponentAt(inWindow(vorl, vorlCentre).toInt()), &vorl);
    const float vorlBefore = value("g");
    dragInWindow(inWindow(vorl, vorlCentre), inWindow(vorl, vorlCentre + juce::Point<float>(60.0f, 0.0f)));
    EXPECT_NE(value("g"), vorlBefore);

    editor->timerCallback();
    auto& visualizer = editor->getVisualizer();
    const auto handle = visualizer.curves().predelayHandle();
    const float predelayBefore = value("pd");
    dragInWindow(inWindow(visualizer, handle),
                 inWindow(visualizer, handle + juce::Point<float>(30.0f, 0.0f)));
    EXPECT_GT(value("pd"), predelayBefore) << "the handle was hit and dragged right";

    auto& tape = editor->getSection(0);
    const bool expandedBefore = tape.isExpanded();
    const auto header = juce::Point<float>(tape.getWidth() * 0.5f, 10.0f);
    dragInWindow(inWindow(tape, header), inWindow(tape, header));
    EXPECT_NE(tape.isExpanded(), expandedBefore);
}

// The chosen zoom is remembered in the user settings and new windows open at it; values the
// settings may hold that are no offered size open at the nearest one.
TEST_F(EditorZoomTest, ChosenZoomIsRememberedForNewWindows)
{
    ASSERT_TRUE(settings.getFullPathName().contains("vorl-test-home")) << "never the real settings";
    editor->getOptionsPanel().zoomBox.setSelectedId(175, juce::sendNotificationSync);
    EXPECT_EQ(editor->getZoomPercent(), 175);
    EXPECT_EQ(presets::readEditorZoomPercent(settings), 175);

    const struct
    {
        const char* stored;
        int opensAt;
    } cases[] = {{"175", 175}, {"130", 125}, {"1000", 200}, {"0", 100}, {"-50", 100}, {"\"big\"", 100}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.stored);
        settings.replaceWithText(juce::String("{\"editorZoom\": ") + c.stored + ", \"other\": 1}");
        TarnelDelayAudioProcessorEditor fresh(processor);
        EXPECT_EQ(fresh.getZoomPercent(), c.opensAt);
        EXPECT_NEAR(fresh.getBoundsInParent().getWidth(), 460.0 * c.opensAt / 100.0, 1.0);
        EXPECT_EQ(fresh.getOptionsPanel().zoomBox.getSelectedId(), c.opensAt);
    }
    // Other settings survive the zoom being written.
    editor->chooseZoomPercent(125);
    EXPECT_EQ(presets::readEditorZoomPercent(settings), 125);
    EXPECT_TRUE(settings.loadFileAsString().contains("\"other\""));
}
} // namespace
} // namespace vorl
