#pragma once

#include "VorlField.h"
#include "widgets/FrameSyncedTimer.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace vorl
{
// The vorl control under the tap visualizer: an animated field whose well sits where the Vorl
// amount puts it. Dragging sets Vorl from the pointer's x (mirrored while Reverse is on), as
// one host gesture per drag; a double-click returns it to 0. It animates only while showing, and
// rests (draws nothing new) while no sound comes out and the pointer is elsewhere: an idle window
// then costs its host next to nothing.
class TarnelControl : public juce::Component, private FrameSyncedTimer
{
public:
    static constexpr int kAnimationHz = 20;

    explicit TarnelControl(juce::AudioProcessorValueTreeState& tree);
    ~TarnelControl() override;

    std::function<void(const juce::String&)> onDragStart;
    std::function<void(const juce::String&)> onDragEnd;
    // The plug-in's output level (linear peak); without one the field never rests (pictures).
    std::function<float()> levelSource;

    // Starts the 20 Hz animation; it pauses by itself while the control is not showing.
    void startAnimation();
    bool isAnimating() const noexcept { return isTimerRunning(); }
    // Whether the field is at rest: a second of silence with the pointer away, the hover glow gone.
    bool isResting() const noexcept;

    // One animation tick (what the timer does); public for pictures and tests.
    void timerCallback() override;

    // Vorl for a pointer at x: the left edge is -100 and the right +100, swapped by Reverse.
    float vorlForX(float x) const noexcept;

    float getActivity() const noexcept { return activity; }
    float getHoverGlow() const noexcept { return hoverGlow; }
    bool isHovered() const noexcept { return hovered; }
    double getClockMs() const noexcept { return clockMs; }
    const auto& getParticles() const noexcept { return field.getParticles(); }

    void paint(juce::Graphics& g) override;
    void mouseEnter(const juce::MouseEvent& e) override;
    void mouseExit(const juce::MouseEvent& e) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void mouseDoubleClick(const juce::MouseEvent& e) override;
    void visibilityChanged() override;
    void parentHierarchyChanged() override;

    // The value text: "+n%", "-n%" or "0%".
    static juce::String valueText(float vorl);

private:
    float vorlAmount() const noexcept; // -1..1
    bool reversed() const noexcept;
    void setFromX(float x);
    void updateTimer();
    bool soundOrPointer() const;
    // The dark field and its warped grid, mirrored while Reverse is on: drawn only when the well
    // moves, then copied into the frame at every tick.
    const juce::Image& backgroundFor(float v, float scale, bool mirrored);
    void paintWell(juce::Graphics& g, juce::Point<float> well, float v);
    // The animation redraws 20 times a second: a particle and the well's glow are drawn once,
    // at the physical pixel scale, and stamped, instead of filling gradients and ellipses.
    const juce::Image& particleSprite(float scale);
    const juce::Image& glowSprite(float strength, float scale);
    void paintTexts(juce::Graphics& g, float vorl) const;

    juce::AudioProcessorValueTreeState& tree;
    juce::RangedAudioParameter* vorlParameter = nullptr;
    bool hovered = false;
    float hoverGlow = 0.0f;
    float activity = 0.0f;
    double clockMs = 0.0;
    bool animationWanted = false;
    bool gestureOpen = false;
    int quietTicks = 0;
    // What the last frame showed, so a resting field still follows automation of Vorl and Reverse.
    float paintedVorl = 0.0f;
    bool paintedReversed = false;
    VorlField field;

    juce::Image frame;
    juce::Image background;
    float backgroundV = 2.0f;
    float backgroundScale = 0.0f;
    bool backgroundMirrored = false;
    juce::Rectangle<int> backgroundSize;
    juce::Image particleImage;
    float particleScale = 0.0f;
    juce::Image glowImage;
    float glowStrength = -1.0f;
    float glowScale = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(TarnelControl)
};
} // namespace vorl
