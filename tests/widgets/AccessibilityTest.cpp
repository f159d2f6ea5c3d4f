#include "WidgetTestSupport.h"
#include "editor/PluginEditor.h"
#include "processor/PluginProcessor.h"
#include "widgets/KeyboardControl.h"
#include "widgets/ModulatorBody.h"

#include <gtest/gtest.h>

#include <set>

namespace vorl
{
namespace
{
bool isControlRole(juce::AccessibilityRole role)
{
    using Role = juce::AccessibilityRole;
    return role == Role::slider || role == Role::button || role == Role::toggleButton ||
           role == Role::comboBox || role == Role::radioButton;
}

// The editor with every section open, as a screen reader or a keyboard user meets it.
class AccessibilityTest : public testing::Test
{
protected:
    AccessibilityTest()
    {
        for (const char* title : {"TAPE", "PITCH / CHORUS", "WAVE", "TREMOLO"})
            processor.accordionLayout.setExpanded(title, true);
        editor = std::make_unique<TarnelDelayAudioProcessorEditor>(processor);
        editor->setVisible(true);
        // JUCE gives components their accessibility handlers only inside a window.
        editor->addToDesktop(0);
        editor->timerCallback();
    }
    ~AccessibilityTest() override { editor->removeFromDesktop(); }

    // Every showing control a user can operate, in the window.
    std::vector<juce::Component*> controls()
    {
        std::vector<juce::Component*> found;
        std::function<void(juce::Component&)> walk = [&](juce::Component& c)
        {
            for (auto* child : c.getChildren())
            {
                // Hidden and disabled controls (the history buttons with no history) are not
                // operable and rightly out of the tab order.
                if (!child->isVisible() || !child->isEnabled())
                    continue;
                if (auto* handler = child->getAccessibilityHandler())
                    if (isControlRole(handler->getRole()) && !handler->isIgnored())
                        found.push_back(child);
                walk(*child);
            }
        };
        walk(*editor);
        return found;
    }

    juce::Component* controlTitled(const juce::String& title)
    {
        for (auto* c : controls())
            if (c->getAccessibilityHandler()->getTitle() == title)
                return c;
        return nullptr;
    }

    TarnelDelayAudioProcessor processor;
    std::unique_ptr<TarnelDelayAudioProcessorEditor> editor;
};

// Every control is titled, takes keyboard focus in the window's tab order, and a ranged one
// speaks its read-out and moves with the keys from one end to the other.
TEST_F(AccessibilityTest, EveryControlIsTitledReachableAndAdjustable)
{
    auto traverser = editor->createKeyboardFocusTraverser();
    const auto reachable = traverser->getAllComponents(editor.get());
    const std::set<juce::Component*> inTabOrder(reachable.begin(), reachable.end());

    const auto all = controls();
    EXPECT_GE(all.size(), 60u);
    for (auto* control : all)
    {
        auto* handler = control->getAccessibilityHandler();
        const auto title = handler->getTitle();
        SCOPED_TRACE(title + " (" + typeid(*control).name() + ")");
        EXPECT_TRUE(title.isNotEmpty());
        EXPECT_NE(title.trim(), "OFF") << "a power switch must say what it switches";
        EXPECT_TRUE(control->getWantsKeyboardFocus());
        EXPECT_EQ(inTabOrder.count(control), 1u) << "not reachable with Tab";

        if (handler->getRole() != juce::AccessibilityRole::slider)
        {
            EXPECT_TRUE(handler->getActions().contains(juce::AccessibilityActionType::press) ||
                        handler->getActions().contains(juce::AccessibilityActionType::showMenu));
            continue;
        }
        auto* value = handler->getValueInterface();
        ASSERT_NE(value, nullptr);
        EXPECT_TRUE(value->getCurrentValueAsString().isNotEmpty());
        EXPECT_TRUE(control->keyPressed(juce::KeyPress(juce::KeyPress::homeKey)));
        const auto atStart = value->getCurrentValueAsString();
        const double startValue = value->getCurrentValue();
        EXPECT_TRUE(control->keyPressed(juce::KeyPress(juce::KeyPress::upKey)));
        EXPECT_GT(value->getCurrentValue(), startValue) << "one step up from the start";
        EXPECT_TRUE(control->keyPressed(juce::KeyPress(juce::KeyPress::endKey)));
        EXPECT_GT(value->getCurrentValue(), startValue);
        EXPECT_TRUE(value->getCurrentValueAsString().isNotEmpty()) << atStart;
        EXPECT_TRUE(control->keyPressed(juce::KeyPress(juce::KeyPress::pageDownKey)));
        EXPECT_LT(value->getCurrentValue(),
                  value->getRange().isValid() ? value->getRange().getMaximumValue() : 1e9);
    }
}

// The hand-drawn controls have stand-ins that speak the parameter's read-out with its unit.
TEST_F(AccessibilityTest, HandDrawnControlsSpeakTheirReadouts)
{
    const struct
    {
        const char* title;
        const char* id;
        const char* unit;
    } cases[] = {{"Vorl", "g", ""},
                 {"Predelay", "pd", "ms"},
                 {"Decay Curve", "dcv", "dB"},
                 {"Decay Falloff", "dcFall", "%"},
                 {"Wear", "tDarken", "%"},
                 {"HP", "hp", "Hz"},
                 {"LP", "lp", "Hz"},
                 {"Master", "mout", "dB"},
                 {"Tap Count", "tapCnt", "taps"}};
    processor.apvts.getParameter("mu")->setValueNotifyingHost(0.0f); // predelay in milliseconds
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.title);
        auto* control = controlTitled(c.title);
        ASSERT_NE(control, nullptr);
        auto* parameter = processor.apvts.getParameter(c.id);
        const auto text = control->getAccessibilityHandler()->getValueInterface()->getCurrentValueAsString();
        EXPECT_EQ(text, parameter->getText(parameter->getValue(), 64));
        EXPECT_TRUE(text.contains(c.unit)) << text;
        control->keyPressed(juce::KeyPress(juce::KeyPress::endKey));
        EXPECT_EQ(parameter->getValue(), 1.0f);
    }
    // Section headers and the preset name act when pressed.
    EXPECT_NE(controlTitled("TAPE section"), nullptr);
    auto* tapeHeader = controlTitled("TAPE section");
    const bool expanded = editor->getSection(0).isExpanded();
    tapeHeader->keyPressed(juce::KeyPress(juce::KeyPress::returnKey));
    EXPECT_NE(editor->getSection(0).isExpanded(), expanded);
}

// A synced slider steps one note value per arrow key.
TEST_F(AccessibilityTest, SyncedSliderStepsOneNotePerKey)
{
    processor.apvts.getParameter("tremSync")->setValueNotifyingHost(1.0f);
    editor->timerCallback();
    auto& rate = vorl::test::findPart<TremoloBody>(*editor).getRate().slider;
    ASSERT_TRUE(rate.tempoSync);
    rate.keyPressed(juce::KeyPress(juce::KeyPress::homeKey));
    const auto first = rate.getTextFromValue(rate.getValue());
    rate.keyPressed(juce::KeyPress(juce::KeyPress::upKey));
    const auto second = rate.getTextFromValue(rate.getValue());
    EXPECT_EQ(first, "4b");
    EXPECT_EQ(second, "2b");
}
} // namespace

namespace
{
// The control with keyboard focus is outlined once the keyboard is in use, so keyboard users see
// where they are; a mouse press hides the outline, so a clicked control is not outlined.
TEST_F(AccessibilityTest, FocusedControlIsOutlinedWhileTheKeyboardIsInUse)
{
    auto* tapCount = controlTitled("Tap Count");
    ASSERT_NE(tapCount, nullptr);
    tapCount->grabKeyboardFocus();
    juce::MessageManager::getInstance()->runDispatchLoopUntil(50);
    ASSERT_TRUE(tapCount->hasKeyboardFocus(false));
    const auto ring = editor->getLocalArea(tapCount, tapCount->getLocalBounds()).expanded(1);
    // The brightest pixel across the top edge of the ring, which is anti-aliased over two rows.
    const auto brightestOnRing = [&]
    {
        const auto image = editor->createComponentSnapshot(editor->getLocalBounds());
        juce::Colour brightest;
        for (int y = ring.getY() - 2; y <= ring.getY() + 1; ++y)
        {
            const auto pixel = image.getPixelAt(ring.getCentreX(), y);
            if (pixel.getRed() + pixel.getGreen() > brightest.getRed() + brightest.getGreen())
                brightest = pixel;
        }
        return brightest;
    };
    const auto isAccentYellow = [](juce::Colour c)
    { return c.getRed() > 0xc0 && c.getGreen() > 0x90 && c.getBlue() < 0x80; };
    auto* peer = editor->getPeer();
    ASSERT_NE(peer, nullptr);

    EXPECT_FALSE(isAccentYellow(brightestOnRing())) << "focus given without a key: no outline";
    peer->handleKeyUpOrDown(true);
    EXPECT_TRUE(isAccentYellow(brightestOnRing())) << "a key was pressed: the outline shows";

    const auto blank = editor->getLocalBounds().getBottomRight().toFloat() - juce::Point<float>(2.0f, 2.0f);
    peer->handleMouseEvent(juce::MouseInputSource::InputSourceType::mouse, blank,
                           juce::ModifierKeys::leftButtonModifier, juce::MouseInputSource::defaultPressure,
                           juce::MouseInputSource::defaultOrientation, juce::Time::currentTimeMillis());
    peer->handleMouseEvent(juce::MouseInputSource::InputSourceType::mouse, blank, juce::ModifierKeys(),
                           juce::MouseInputSource::defaultPressure,
                           juce::MouseInputSource::defaultOrientation, juce::Time::currentTimeMillis());
    EXPECT_FALSE(isAccentYellow(brightestOnRing())) << "the mouse was pressed: the outline hides";
}
} // namespace
} // namespace vorl
