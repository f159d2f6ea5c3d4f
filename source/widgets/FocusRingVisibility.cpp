#include "FocusRingVisibility.h"

namespace vorl
{
FocusRingVisibility::FocusRingVisibility(juce::Component& windowIn, std::function<void()> onChangeIn)
    : window(windowIn), onChange(std::move(onChangeIn))
{
    window.addMouseListener(this, true);
    window.addKeyListener(this);
}

FocusRingVisibility::~FocusRingVisibility()
{
    window.removeKeyListener(this);
    window.removeMouseListener(this);
}

void FocusRingVisibility::mouseDown(const juce::MouseEvent&)
{
    setShown(false);
}

bool FocusRingVisibility::keyPressed(const juce::KeyPress&, juce::Component*)
{
    return false;
}

// Key state changes reach the window unless a control used the key itself; Tab, which moves the
// focus, always does.
bool FocusRingVisibility::keyStateChanged(bool isKeyDown, juce::Component*)
{
    if (isKeyDown)
        setShown(true);
    return false;
}

void FocusRingVisibility::setShown(bool shouldShow)
{
    if (shown == shouldShow)
        return;
    shown = shouldShow;
    if (onChange)
        onChange();
}
} // namespace vorl
