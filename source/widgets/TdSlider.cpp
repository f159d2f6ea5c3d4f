/*
 * Extends the framework slider with its own input paths and marks every change the user makes.
 * Each of those paths (drag, click, key, double-click reset, typed value) holds a UserChange while
 * it sets the value, so isChangingByUser reads true during the resulting notifications. The reset
 * and typed values are also wrapped in a drag notification, so the host sees one gesture. A normal
 * drag is followed by the detent and then the tempo snapping. Value texts come from readoutText,
 * the parameter text functions or SliderValueText.
 */
#include "TdSlider.h"

#include "KeyboardControl.h"
#include "ValueEntryBox.h"

#include <cmath>

namespace vorl
{
// The 0..1000 range is split into 12 steps of 83.33. For example, 520 gives i = round(5.76) = 6
// and snaps to 500. Out-of-range input is clamped, so 1200 gives i = 0 and returns 1000.
double snapToNoteStep(double value)
{
    const double i = juce::jlimit(0.0, 12.0, std::round(12.0 - value / 1000.0 * 12.0));
    return (12.0 - i) / 12.0 * 1000.0;
}

TdSlider::TdSlider(int kind)
    : juce::Slider(juce::Slider::LinearHorizontal, juce::Slider::NoTextBox), valueKind(kind)
{
    // The default range is 0..1 in steps of 0.001, and the start value is sent asynchronously.
    setRange(0.0, 1.0, 0.001);
    setValue(0.0, juce::sendNotificationAsync);
    setMouseCursor(juce::MouseCursor::PointingHandCursor);
    setWantsKeyboardFocus(true);
    setColour(juce::Slider::thumbColourId, juce::Colour(0xffccc524));
    setColour(juce::Slider::trackColourId, juce::Colour(0xffb3ad20));
}

bool TdSlider::keyPressed(const juce::KeyPress& key)
{
    // Any modifier makes the key pass on unhandled, so shortcuts reach the parent.
    if (key.getModifiers().isAnyModifierKeyDown())
        return false;
    const double span = getMaximum() - getMinimum();
    if (span <= 0.0)
        return false;
    // Under tempo sync one step is one note value of the thirteen.
    const double smallStep = tempoSync ? 1.0 / 12.0 : juce::jmax(getInterval() / span, 0.01);
    // The keyboard steps work on a 0..1 proportion. For example, a 0..1000 range with interval 1
    // gives a small step of 0.001, raised to the 0.01 minimum, which is 10 units.
    const double current = (getValue() - getMinimum()) / span;
    double next = 0.0;
    if (!KeyboardControl::steppedValue(key, current, smallStep, next))
        return false;
    const UserChange change(*this);
    setValue(getMinimum() + next * span, juce::sendNotificationSync);
    return true;
}

ValueTextFormat TdSlider::textFormat() const
{
    ValueTextFormat format;
    format.kind = valueKind;
    format.displayScale = displayScale;
    format.tempoSync = tempoSync;
    format.beatPhaseSnap = beatPhaseSnap;
    format.hostTempo = hostTempo;
    return format;
}

void TdSlider::mouseDown(const juce::MouseEvent& e)
{
    // Ctrl-click or right-click opens the typed-value box instead of starting a drag, and
    // onDragStart is not called.
    if (e.mods.isCtrlDown() || e.mods.isRightButtonDown())
    {
        openValueEntry();
        return;
    }
    // onDragStart runs before the base handler, so it comes before any value change the click
    // makes.
    if (onDragStart)
        onDragStart(paramId);
    const UserChange change(*this);
    juce::Slider::mouseDown(e);
}

vorl::ParameterTextContext TdSlider::parameterTextContext() const
{
    // Only this slider's own switches matter for its parameter's text.
    vorl::ParameterTextContext context;
    context.hostTempo = hostTempo;
    // Every sync flag follows the one tempoSync switch. The scale flags compare displayScale
    // exactly with 4 and 2.
    context.tapSync = context.pitchSync = context.waveSync = context.tremoloSync = tempoSync;
    context.inOut4x = displayScale == 4.0f;
    context.pitch2x = displayScale == 2.0f;
    return context;
}

void TdSlider::openValueEntry()
{
    // The entry box may outlive the slider, so its callback checks the slider still exists before
    // using it.
    juce::Component::SafePointer<TdSlider> safeThis(this);
    auto entry = std::make_unique<ValueEntryBox>(getTextFromValue(getValue()),
                                                 [safeThis](const juce::String& text)
                                                 {
                                                     if (auto* slider = safeThis.getComponent())
                                                     {
                                                         // A typed value reaches the host as one gesture.
                                                         const ScopedDragNotification gesture(*slider);
                                                         const UserChange change(*slider);
                                                         slider->setValue(slider->getValueFromText(text),
                                                                          juce::sendNotificationSync);
                                                     }
                                                 });
    ValueEntryBox::launch(std::move(entry), *this, getLocalBounds());
}

void TdSlider::mouseDrag(const juce::MouseEvent& e)
{
    const UserChange change(*this);
    if (e.mods.isCtrlDown())
    {
        // Fine drag: a full-width movement changes the value by one eighth of the range.
        if (!fineDragActive)
        {
            fineDragActive = true;
            fineDragStartValue = getValue();
            fineDragStartX = e.position.x;
        }
        const double span = getMaximum() - getMinimum();
        const double width = static_cast<double>(juce::jmax(getWidth(), 1));
        // For example, with a 200 px slider and a 0..1 range, 100 px of movement adds 0.0625. A
        // fine drag skips both the detent and the snapping. Releasing Ctrl clears the anchor, and
        // pressing it again re-anchors at the current position.
        const double value =
            fineDragStartValue + static_cast<double>(e.position.x - fineDragStartX) / width * span * 0.125;
        setValue(juce::jlimit(getMinimum(), getMaximum(), value), juce::sendNotificationSync);
    }
    else
    {
        fineDragActive = false;
        juce::Slider::mouseDrag(e);
        applyDetent();
        applyTempoSnapping();
    }
    repaintWithMargin();
}

void TdSlider::applyDetent()
{
    if (detentRange <= 0.0)
        return;
    const double v = getValue();
    const double d = std::abs(v - detentValue);
    if (d >= detentRange)
        return;
    // Quadratic pull towards the centre that stays continuous at the zone's edge.
    const double pulled = detentValue + (v - detentValue) * d / detentRange;
    if (pulled != v)
        setValue(pulled, juce::sendNotificationSync);
}

void TdSlider::applyTempoSnapping()
{
    if (!tempoSync)
        return;
    const auto kind = static_cast<ValueKind>(valueKind);
    const bool noteKind =
        kind == ValueKind::DelayTime || kind == ValueKind::RateHz || kind == ValueKind::SlowRateHz;
    // Note steps apply only to time and rate kinds, and only while the tempo is known. The 0.5
    // tolerance avoids setting a value that is already on a step.
    if (noteKind && hostTempo > 0.0f)
    {
        const double snapped = snapToNoteStep(getValue());
        if (std::abs(snapped - getValue()) > 0.5)
            setValue(snapped, juce::sendNotificationSync);
    }
    if (beatPhaseSnap)
    {
        // Beat phase snaps to multiples of 45.
        const double snapped = std::round(getValue() / 45.0) * 45.0;
        if (std::abs(snapped - getValue()) > 0.001)
            setValue(snapped, juce::sendNotificationSync);
    }
}

void TdSlider::mouseUp(const juce::MouseEvent& e)
{
    // A fine drag ends with the gesture, so the next one starts from the value it finds.
    fineDragActive = false;
    // onDragEnd runs before the base handler finishes the drag.
    if (onDragEnd)
        onDragEnd(paramId);
    const UserChange change(*this);
    juce::Slider::mouseUp(e);
}

void TdSlider::mouseEnter(const juce::MouseEvent& e)
{
    if (onHoverStart)
        onHoverStart(paramId);
    juce::Slider::mouseEnter(e);
    // The parent repaints the slider's bounds grown by repaintMargin, so anything drawn past its
    // edges is redrawn too.
    repaintWithMargin();
}

void TdSlider::mouseExit(const juce::MouseEvent& e)
{
    if (onHoverEnd)
        onHoverEnd(paramId);
    juce::Slider::mouseExit(e);
    repaintWithMargin();
}

void TdSlider::mouseDoubleClick(const juce::MouseEvent&)
{
    // The reset reaches the host as one gesture, like a drag.
    const ScopedDragNotification gesture(*this);
    const UserChange change(*this);
    setValue(resetValue, juce::sendNotificationSync);
}

void TdSlider::mouseWheelMove(const juce::MouseEvent&, const juce::MouseWheelDetails&)
{
    // The wheel never changes a slider here, and is not passed on either.
}

juce::String TdSlider::getTextFromValue(double value)
{
    // readoutText, when set, also gives the typed-value box its opening text, since openValueEntry
    // asks this method for it.
    return readoutText ? readoutText(value) : SliderValueText::toText(value, textFormat());
}

double TdSlider::getValueFromText(const juce::String& text)
{
    // A parameter's slider reads what its read-outs show, with or without the unit; text that is
    // no value leaves the slider where it is, as Escape does.
    if (paramId.isNotEmpty())
    {
        const auto value = vorl::parameterValueFromText(paramId, text, parameterTextContext());
        return value ? static_cast<double>(*value) : getValue();
    }
    return SliderValueText::fromText(text, textFormat());
}

double TdSlider::proportionOfLengthToValue(double proportion)
{
    // Both conversions flip together, so dragging and drawing agree on an inverted slider.
    return juce::Slider::proportionOfLengthToValue(inverted ? 1.0 - proportion : proportion);
}

double TdSlider::valueToProportionOfLength(double value)
{
    const double proportion = juce::Slider::valueToProportionOfLength(value);
    return inverted ? 1.0 - proportion : proportion;
}

void TdSlider::repaintWithMargin()
{
    auto* parent = getParentComponent();
    // A margin below 1, or a slider with no parent, repaints nothing extra.
    if (repaintMargin < 1 || parent == nullptr)
        return;
    parent->repaint(getBounds().expanded(repaintMargin));
}
} // namespace vorl
