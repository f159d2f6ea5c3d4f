#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace vorl
{
// Whether a window shows its keyboard-focus outline. The outline is for keyboard users: it shows
// from a key press anywhere in the window and hides at the next mouse press, so a control that
// takes focus when clicked (or when a panel opens) is not outlined for a mouse user.
class FocusRingVisibility : private juce::MouseListener, private juce::KeyListener
{
public:
    FocusRingVisibility(juce::Component& window, std::function<void()> onChange);
    ~FocusRingVisibility() override;

    bool isShown() const noexcept { return shown; }

private:
    void mouseDown(const juce::MouseEvent& e) override;
    bool keyPressed(const juce::KeyPress& key, juce::Component* origin) override;
    bool keyStateChanged(bool isKeyDown, juce::Component* origin) override;
    void setShown(bool shouldShow);

    juce::Component& window;
    std::function<void()> onChange;
    bool shown = false;
};
} // namespace vorl
