#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace vorl
{
// Keyboard and screen-reader access for controls drawn by hand.
namespace KeyboardControl
{
// The value a key moves a control to, on a normalised 0..1 scale: arrows one small step (or one
// step of a control with few values), Page Up/Down a tenth, Home/End the ends. Returns false for
// any other key.
bool steppedValue(const juce::KeyPress& key, double current, double smallStep, double& next);

// The small step of a parameter on the normalised scale: one of its steps when it has few (whole
// numbers, switches), else a hundredth.
double smallStepOf(const juce::RangedAudioParameter& parameter);
} // namespace KeyboardControl

// A focusable stand-in for one parameter of a hand-drawn control (the vorl field, a visualizer
// handle, a filter edge, the master fader, the tap counter): it sits over the control without
// taking its mouse clicks, tells assistive technology the parameter's name and read-out, and
// moves the parameter with the keys of KeyboardControl as one host gesture per key.
class ParameterKeyTarget : public juce::Component
{
public:
    ParameterKeyTarget(juce::RangedAudioParameter& parameter, const juce::String& title,
                       const juce::String& help = {});

    bool keyPressed(const juce::KeyPress& key) override;
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

    juce::RangedAudioParameter& parameter;

    // Sets the parameter to a normalised value as one gesture.
    void setNormalised(double value);
};

// A focusable stand-in for a hand-drawn control that acts when pressed (a section header, the
// preset name): a button to assistive technology, pressed with Return or Space.
class PressKeyTarget : public juce::Component
{
public:
    PressKeyTarget(const juce::String& title, const juce::String& help, std::function<void()> onPress);

    bool keyPressed(const juce::KeyPress& key) override;
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

    std::function<void()> onPress;
};
} // namespace vorl
