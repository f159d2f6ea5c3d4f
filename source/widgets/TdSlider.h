#pragma once

#include "SliderValueText.h"
#include "processor/ParameterText.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace vorl
{
// Moves a 0..1000 value to the nearest of the 13 note steps.
double snapToNoteStep(double value);

// The editor's slider: value-kind texts and parser, fine drag (Ctrl), a magnetic detent,
// tempo-synced snapping, a reversible direction and drag/hover callbacks.
class TdSlider : public juce::Slider
{
public:
    explicit TdSlider(int kind);
    explicit TdSlider(ValueKind kind) : TdSlider(static_cast<int>(kind)) {}

    std::function<void(const juce::String&)> onDragStart;
    std::function<void(const juce::String&)> onDragEnd;
    std::function<void(const juce::String&)> onHoverStart;
    std::function<void(const juce::String&)> onHoverEnd;

    double detentValue = 0.0;
    double detentRange = 0.0; // half-width of the detent; 0 disables it
    bool inverted = false;
    bool tempoSync = false;
    bool tempoKnown = false;
    // The host tempo of this slider's own plug-in instance, in beats per minute (0 or less:
    // unknown), kept by its editor's refresh; read by the value texts and tempo snapping.
    float hostTempo = 120.0f;
    float displayScale = 1.0f;
    int valueKind = 0;
    double resetValue = 0.0;
    juce::String paramId;
    // The read-out the user sees for a value where it is not the slider's own text (an effect
    // body's value label): the typed-value box opens with it.
    std::function<juce::String(double)> readoutText;
    bool beatPhaseSnap = false;
    int repaintMargin = 0;

    bool fineDragActive = false;
    double fineDragStartValue = 0.0;
    float fineDragStartX = 0.0f;

    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void mouseEnter(const juce::MouseEvent& e) override;
    void mouseExit(const juce::MouseEvent& e) override;
    void mouseDoubleClick(const juce::MouseEvent& e) override;
    void mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    // Arrows a small step (a note under tempo sync), Page Up/Down a tenth, Home/End the ends.
    bool keyPressed(const juce::KeyPress& key) override;

    juce::String getTextFromValue(double value) override;
    double getValueFromText(const juce::String& text) override;

    double proportionOfLengthToValue(double proportion) override;
    double valueToProportionOfLength(double value) override;

    ValueTextFormat textFormat() const;
    // The switches and tempo this slider's parameter is read in, for its parameter's texts.
    vorl::ParameterTextContext parameterTextContext() const;

    // True while the value changes under the user's hand (a drag, a click, a double-click reset or
    // a typed value), false when the host, a preset or the editor's refresh moves it.
    bool isChangingByUser() const noexcept { return userChanges > 0; }

protected:
    // Opens the typed-value call-out; separate so that it can be observed without a screen.
    virtual void openValueEntry();

private:
    // Counts the user's changes in progress; nested, since a typed value may arrive mid-gesture.
    struct UserChange
    {
        explicit UserChange(TdSlider& s) : slider(s) { ++slider.userChanges; }
        ~UserChange() { --slider.userChanges; }
        TdSlider& slider;
    };
    int userChanges = 0;

    void applyDetent();
    void applyTempoSnapping();
    void repaintWithMargin();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(TdSlider)
};
} // namespace vorl
