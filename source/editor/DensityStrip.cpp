/*
 * Builds the Start/End spacing strip and draws its padlock icon. Both sliders get the same setup:
 * whole slider steps from 0 to 1000, a reset value from a millisecond default, and a read-out that
 * shows a note or milliseconds. Each slider's changes go to propagate, which keeps a last value
 * per slider and a re-entry flag, so the slider it moves does not echo the change back. resized
 * splits the width around a 14-pixel column that holds the two toggle buttons.
 */
#include "DensityStrip.h"

#include "NoteValues.h"
#include "RefreshRules.h"
#include "ValueCurves.h"
#include "widgets/Palette.h"
#include "widgets/Typefaces.h"

#include <cmath>

namespace vorl
{
const juce::Colour DensityStrip::readoutColour{0xffecd64c};

namespace
{
constexpr double kDefaultStartMs = 30.0;
constexpr double kDefaultEndMs = 300.0;

void setUpSpacingSlider(TdSlider& slider, double resetMs)
{
    slider.setRange(0.0, 1000.0, 1.0);
    slider.resetValue = vorl::msToTimeSlider(static_cast<float>(resetMs));
    // The strip's read-out, which the typed-value box opens with: the note under Tap Sync,
    // otherwise whole milliseconds (times four with In/Out 4x), never seconds.
    slider.readoutText = [&slider](double value)
    {
        const auto v = static_cast<float>(value);
        if (slider.tempoSync)
            return juce::String(vorl::kNoteLabels[static_cast<size_t>(RefreshRules::noteIndex(v))]);
        // The cast truncates, so 299.7 ms shows as "299 ms", and with a display scale of 4 a value
        // of 300 ms shows as "1200 ms".
        return juce::String(static_cast<int>(vorl::timeSliderToMs(v) * slider.displayScale)) + " ms";
    };
}

void setUpReadout(juce::Label& label, juce::Justification justification)
{
    label.setFont(Typefaces::consolas(9.0f));
    label.setColour(juce::Label::textColourId, DensityStrip::readoutColour);
    label.setJustificationType(justification);
    label.setBorderSize({});
    // resized places each read-out inside its slider's bounds, so clicks on the text must pass
    // through to the slider.
    label.setInterceptsMouseClicks(false, false);
}
} // namespace

// Laid out in a centred square of side min(width, height). The body is the lower 55% of the
// square, narrowed by 12% on each side. For a 14 by 10 area, the square is 10 by 10 and the body
// starts 4.5 px down.
float drawPadlock(juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour)
{
    const float size = std::min(area.getWidth(), area.getHeight());
    const auto box = area.withSizeKeepingCentre(size, size);
    const auto body =
        box.withTrimmedTop(size * 0.45f).reduced(size * 0.12f, 0.0f).withTrimmedBottom(size * 0.05f);
    juce::Path shackle;
    const float shackleWidth = body.getWidth() * 0.62f;
    const float left = body.getCentreX() - shackleWidth / 2.0f;
    const float top = box.getY() + size * 0.08f;
    shackle.startNewSubPath(left, body.getY());
    shackle.lineTo(left, top + shackleWidth / 2.0f);
    // JUCE measures arc angles clockwise from twelve o'clock, so the arc from -halfPi to halfPi
    // runs left, over the top, to right, and joins the two legs.
    shackle.addCentredArc(body.getCentreX(), top + shackleWidth / 2.0f, shackleWidth / 2.0f,
                          shackleWidth / 2.0f, 0.0f, -juce::MathConstants<float>::halfPi,
                          juce::MathConstants<float>::halfPi);
    shackle.lineTo(left + shackleWidth, body.getY());
    g.setColour(colour);
    g.strokePath(shackle, juce::PathStrokeType(std::max(1.0f, size * 0.12f)));
    g.fillRoundedRectangle(body, size * 0.08f);
    return box.getWidth();
}

DensityStrip::DensityStrip()
    : startSlider(ValueKind::DelayTime), endSlider(ValueKind::DelayTime), lockButton({}, TdButton::yellow),
      fourXButton("4X", TdButton::yellow)
{
    setUpSpacingSlider(startSlider, kDefaultStartMs);
    setUpSpacingSlider(endSlider, kDefaultEndMs);
    lastStart = startSlider.getValue();
    lastEnd = endSlider.getValue();
    startSlider.onValueChange = [this]
    {
        propagate(startSlider, endSlider, lastStart, lastEnd);
        if (startSlider.isChangingByUser() && onUserMovedStart)
            onUserMovedStart();
    };
    endSlider.onValueChange = [this] { propagate(endSlider, startSlider, lastEnd, lastStart); };

    lockButton.iconPainter = drawPadlock;
    lockButton.iconOnly = true;
    fourXButton.fontSize = 10.0f;
    for (auto* button : {&lockButton, &fourXButton})
        button->setClickingTogglesState(true);

    setUpReadout(startReadout, juce::Justification::centredLeft);
    setUpReadout(endReadout, juce::Justification::centredRight);

    for (juce::Component* child : std::initializer_list<juce::Component*>{
             &startSlider, &endSlider, &lockButton, &fourXButton, &startReadout, &endReadout})
        addAndMakeVisible(child);
}

void DensityStrip::propagate(TdSlider& moved, TdSlider& other, double& lastMoved, double& lastOther)
{
    // Setting `other` below sends a synchronous change that would come back here with the roles
    // swapped. The flag stops that, which is why lastOther is updated by hand at the end.
    if (propagating)
        return;
    double a = moved.getValue();
    // Snapping first means that under Tap Sync, offsets and the 0.5 threshold are measured in
    // whole note steps.
    if (moved.tempoSync)
        a = snapToNoteStep(a);
    // lastPropagated starts at -1, so the first locked move made by the user always passes the
    // half-step test.
    if (lockButton.getToggleState() && moved.isChangingByUser() && std::abs(a - lastPropagated) > 0.5)
    {
        double next = juce::jlimit(0.0, 1000.0, a);
        // The other slider keeps its last offset, and an offset under half a step counts as none.
        // Example: with Start at 200 and End at 500, dragging Start to 800 gives 1100, which is
        // clamped to 1000. The offset is now 200 and does not grow back.
        if (std::abs(lastOther - lastMoved) > 0.5)
            next = juce::jlimit(0.0, 1000.0, next + (lastOther - lastMoved));
        if (other.tempoSync)
            next = snapToNoteStep(next);
        {
            const juce::ScopedValueSetter<bool> guard(propagating, true);
            other.setValue(next, juce::sendNotificationSync);
        }
        lastPropagated = a;
        lastOther = next;
    }
    // Updated on every call that is not a re-entry, locked or not, so turning the lock on keeps
    // whatever offset the sliders have at that moment.
    lastMoved = a;
}

void DensityStrip::setReadoutTexts(const juce::String& startText, const juce::String& endText)
{
    startReadout.setText(startText, juce::dontSendNotification);
    endReadout.setText(endText, juce::dontSendNotification);
}

void DensityStrip::setVorlAmount(float amount)
{
    if (amount == vorlAmount)
        return;
    vorlAmount = amount;
    repaint();
}

void DensityStrip::paint(juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    g.setColour(Palette::insetBg);
    g.fillRoundedRectangle(bounds, 3.0f);

    g.setColour(readoutColour);
    g.setFont(Typefaces::consolas(9.0f));
    const auto textRow = bounds.withTop(bounds.getBottom() - 12.0f).reduced(4.0f, 0.0f).toNearestInt();
    g.drawText("IN", textRow, juce::Justification::centredLeft, false);
    g.drawText("OUT", textRow, juce::Justification::centredRight, false);
}

void DensityStrip::paintOverChildren(juce::Graphics& g)
{
    g.setColour(readoutColour);
    for (auto* button : {&lockButton, &fourXButton})
        if (button->getToggleState())
            g.drawRoundedRectangle(button->getBounds().toFloat().expanded(1.0f), 3.0f, 1.5f);
}

void DensityStrip::resized()
{
    const int width = getWidth();
    const int height = getHeight();
    // A 200 by 40 strip gives a = 93 and b = 17. Start then covers 0..93 and End starts at 107
    // with width 93. The lock sits at y 2 and 4X at y 21, both 17 high.
    const int a = (width - 14) / 2;
    const int b = (height - 6) / 2;
    startSlider.setBounds(0, 0, a, height);
    endSlider.setBounds(a + 14, 0, width - a - 14, height);
    lockButton.setBounds(a, 2, 14, b);
    fourXButton.setBounds(a, b + 4, 14, b);
    startReadout.setBounds(a - 48, height - 14, 44, 12);
    endReadout.setBounds(a + 18, height - 14, 44, 12);
}
} // namespace vorl
