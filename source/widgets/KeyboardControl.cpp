#include "KeyboardControl.h"

#include <cmath>

namespace vorl
{
namespace KeyboardControl
{
bool steppedValue(const juce::KeyPress& key, double current, double smallStep, double& next)
{
    const auto code = key.getKeyCode();
    if (code == juce::KeyPress::upKey || code == juce::KeyPress::rightKey)
        next = current + smallStep;
    else if (code == juce::KeyPress::downKey || code == juce::KeyPress::leftKey)
        next = current - smallStep;
    else if (code == juce::KeyPress::pageUpKey)
        next = current + juce::jmax(0.1, smallStep);
    else if (code == juce::KeyPress::pageDownKey)
        next = current - juce::jmax(0.1, smallStep);
    else if (code == juce::KeyPress::homeKey)
        next = 0.0;
    else if (code == juce::KeyPress::endKey)
        next = 1.0;
    else
        return false;
    // The clamp keeps repeated presses at an end inside the range: current 0.95 plus Page Up gives
    // 1.05, stored as 1.0.
    next = juce::jlimit(0.0, 1.0, next);
    return true;
}

double smallStepOf(const juce::RangedAudioParameter& parameter)
{
    // Worked: 2 steps give 1/(2-1) = 1.0, so one arrow flips a switch, and 11 steps give 0.1. A
    // count of 0 or 1, or any count above 101, falls back to 0.01.
    const int steps = parameter.getNumSteps();
    // JUCE reports a continuous parameter as having a huge number of steps.
    if (steps > 1 && steps <= 101)
        return 1.0 / (steps - 1);
    return 0.01;
}
} // namespace KeyboardControl

namespace
{
// The parameter's plain value and read-out, for screen readers.
class ParameterValue : public juce::AccessibilityValueInterface
{
public:
    explicit ParameterValue(ParameterKeyTarget& t) : target(t) {}

    bool isReadOnly() const override { return false; }
    double getCurrentValue() const override
    {
        // Screen readers get plain units: the stored normalised value goes back through the
        // parameter's range.
        return target.parameter.convertFrom0to1(target.parameter.getValue());
    }
    void setValue(double newValue) override
    {
        // Values come in plain units and are mapped onto the normalised scale before the gesture.
        target.setNormalised(target.parameter.convertTo0to1(static_cast<float>(newValue)));
    }
    juce::String getCurrentValueAsString() const override
    {
        return target.parameter.getText(target.parameter.getValue(), 64);
    }
    // Typed text reads as the hosts' typed text does ("250 ms", "1/8", "-3 dB").
    void setValueAsString(const juce::String& text) override
    {
        target.setNormalised(target.parameter.getValueForText(text));
    }
    AccessibleValueRange getRange() const override
    {
        const auto& range = target.parameter.getNormalisableRange();
        // Reported in plain units, matching getCurrentValue; an interval below zero is reported as
        // 0.
        return {{range.start, range.end}, juce::jmax(0.0, static_cast<double>(range.interval))};
    }

private:
    ParameterKeyTarget& target;
};
} // namespace

ParameterKeyTarget::ParameterKeyTarget(juce::RangedAudioParameter& p, const juce::String& title,
                                       const juce::String& help)
    : parameter(p)
{
    setTitle(title);
    setHelpText(help);
    setWantsKeyboardFocus(true);
    // The drawn control below keeps the mouse.
    setInterceptsMouseClicks(false, false);
}

void ParameterKeyTarget::setNormalised(double value)
{
    // Wrapping the single set in begin and end makes each key press one gesture for the host, like
    // a mouse drag.
    parameter.beginChangeGesture();
    parameter.setValueNotifyingHost(static_cast<float>(value));
    parameter.endChangeGesture();
}

bool ParameterKeyTarget::keyPressed(const juce::KeyPress& key)
{
    double next = 0.0;
    // Uses the normalised value, which is the scale steppedValue works on. A false return for
    // unhandled keys lets them travel on to the parent component.
    if (!KeyboardControl::steppedValue(key, parameter.getValue(), KeyboardControl::smallStepOf(parameter),
                                       next))
        return false;
    setNormalised(next);
    return true;
}

std::unique_ptr<juce::AccessibilityHandler> ParameterKeyTarget::createAccessibilityHandler()
{
    return std::make_unique<juce::AccessibilityHandler>(
        *this, juce::AccessibilityRole::slider, juce::AccessibilityActions{},
        juce::AccessibilityHandler::Interfaces{std::make_unique<ParameterValue>(*this)});
}

PressKeyTarget::PressKeyTarget(const juce::String& title, const juce::String& help,
                               std::function<void()> press)
    : onPress(std::move(press))
{
    setTitle(title);
    setHelpText(help);
    setWantsKeyboardFocus(true);
    setInterceptsMouseClicks(false, false);
}

bool PressKeyTarget::keyPressed(const juce::KeyPress& key)
{
    // Only Return and Space press; any other key returns false so it passes on.
    if (key != juce::KeyPress::returnKey && key != juce::KeyPress::spaceKey)
        return false;
    if (onPress)
        onPress();
    return true;
}

std::unique_ptr<juce::AccessibilityHandler> PressKeyTarget::createAccessibilityHandler()
{
    // The press action runs the same callback as the keys, so activating it from a screen reader
    // acts like Return.
    return std::make_unique<juce::AccessibilityHandler>(
        *this, juce::AccessibilityRole::button,
        juce::AccessibilityActions{}.addAction(juce::AccessibilityActionType::press,
                                               [this]
                                               {
                                                   if (onPress)
                                                       onPress();
                                               }));
}
} // namespace vorl
