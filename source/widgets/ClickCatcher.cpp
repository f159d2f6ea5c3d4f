/*
 * Keeps a hidden, click-transparent layer until setActive makes it visible and able to catch
 * clicks, which mouseDown then forwards to onClick.
 */
#include "ClickCatcher.h"

namespace vorl
{
ClickCatcher::ClickCatcher()
{
    setVisible(false);
    setInterceptsMouseClicks(false, false);
}

void ClickCatcher::setActive(bool shouldBeActive)
{
    active = shouldBeActive;
    setInterceptsMouseClicks(active, false);
    setVisible(active);
}

void ClickCatcher::mouseDown(const juce::MouseEvent&)
{
    if (active && onClick)
        onClick();
}
} // namespace vorl
