/*
 * Handles the tap-count box. A press records the starting count, vertical dragging steps the count
 * from that start, and a release without real movement opens typed entry instead. Every change,
 * dragged or typed, passes through setCount. setCount clamps to minCount..maxCount, repaints, and
 * reports through onChange only when the value actually changes.
 */
#include "TapCountBox.h"

#include "processor/ParameterText.h"

#include "Palette.h"
#include "Typefaces.h"
#include "ValueEntryBox.h"
#include "processor/ParameterIds.h"

namespace vorl
{
void TapCountBox::mouseDown(const juce::MouseEvent& e)
{
    if (onDragStart)
        onDragStart();
    // Drags are measured from this snapshot, not step by step, so moving back to the press point
    // restores the original count.
    dragStartCount = count;
    dragged = false;
    // Unbounded movement keeps the drag going past the screen edge. mouseUp turns it off again.
    e.source.enableUnboundedMouseMovement(true);
}

void TapCountBox::mouseDrag(const juce::MouseEvent& e)
{
    const int dy = juce::roundToInt(e.position.y - e.mouseDownPosition.y);
    // Movement of up to 2 pixels still counts as a click. The division truncates toward zero, so 7
    // pixels up adds 1 and 8 pixels up adds 2.
    if (std::abs(dy) > 2)
        dragged = true;
    // One step per 4 pixels; upwards increases.
    setCount(dragStartCount + dy / -4);
}

void TapCountBox::mouseUp(const juce::MouseEvent& e)
{
    e.source.enableUnboundedMouseMovement(false);
    if (onDragEnd)
        onDragEnd();
    // Once the threshold was passed, releasing never opens the entry.
    if (dragged)
        return;
    openValueEntry();
}

void TapCountBox::openValueEntry()
{
    // The call-out can outlive this box, so the commit goes through a safe pointer and the text is
    // dropped if the box is gone.
    juce::Component::SafePointer<TapCountBox> safeThis(this);
    auto entry = std::make_unique<ValueEntryBox>(juce::String(count),
                                                 [safeThis](const juce::String& text)
                                                 {
                                                     if (auto* box = safeThis.getComponent())
                                                         box->commitText(text);
                                                 });
    ValueEntryBox::launch(std::move(entry), *this, getLocalBounds());
}

void TapCountBox::commitText(const juce::String& text)
{
    // "8", "8 taps"; text that is no count leaves the count as it was.
    if (const auto typed = vorl::parameterValueFromText(vorl::ParamId::tapCount, text, {}))
        setCount(juce::roundToInt(*typed));
}

void TapCountBox::setCount(int newCount)
{
    // A clamped value equal to the current count changes nothing, so onChange does not fire
    // repeatedly while a drag sits past a limit.
    newCount = juce::jlimit(minCount, maxCount, newCount);
    if (newCount == count)
        return;
    count = newCount;
    repaint();
    if (onChange)
        onChange(count);
}

void TapCountBox::paint(juce::Graphics& g)
{
    g.setColour(Palette::groove);
    g.fillRoundedRectangle(getLocalBounds().toFloat(), 3.0f);
    g.setColour(Palette::textBright);
    g.setFont(Typefaces::consolas(11.0f));
    g.drawText("[ " + juce::String(count) + " ] taps", getLocalBounds(), juce::Justification::centred, false);
}
} // namespace vorl
