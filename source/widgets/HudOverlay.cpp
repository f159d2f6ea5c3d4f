/*
 * Shows and hides the overlay over a short fade. setShown sets a target level of 0 or 1 and starts
 * the 60 Hz timer. Each tick of stepFade moves the level a twelfth toward the target and repaints.
 * paint draws only while the level is above zero.
 */
#include "HudOverlay.h"

#include <cmath>

namespace vorl
{
HudOverlay::HudOverlay()
{
    setInterceptsMouseClicks(false, false);
    setVisible(false);
}

void HudOverlay::setShown(bool shouldBeShown)
{
    if (shouldBeShown == shown)
        return;
    shown = shouldBeShown;
    targetLevel = shown ? 1.0f : 0.0f;
    // Made visible before the fade so the early ticks can paint; hiding waits until stepFade
    // reaches 0.
    if (shown)
        setVisible(true);
    startTimerHz(kTimerHz);
}

void HudOverlay::stepFade()
{
    if (level < targetLevel)
        level = juce::jmin(targetLevel, level + kLevelStep);
    else if (level > targetLevel)
        level = juce::jmax(targetLevel, level - kLevelStep);
    // Twelve steps of 1/12 must land exactly on the target despite rounding.
    if (std::abs(level - targetLevel) < 1.0e-4f)
        level = targetLevel;
    repaint();
    if (level == targetLevel)
    {
        stopTimer();
        if (!shown)
            setVisible(false);
    }
}

void HudOverlay::paint(juce::Graphics& g)
{
    if (level <= 0.0f)
        return;
    drawHud(g, getLocalBounds().toFloat());
}
} // namespace vorl
