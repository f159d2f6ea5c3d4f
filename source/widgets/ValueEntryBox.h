#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace vorl
{
// The small text field shown in a call-out to type a value. Return or a click outside
// commits the text when the box goes away; Escape discards it.
class ValueEntryBox : public juce::Component
{
public:
    ValueEntryBox(const juce::String& initialText, std::function<void(const juce::String&)> commit);
    ~ValueEntryBox() override;

    void resized() override;

    // Gives the text field keyboard focus with all of its text selected.
    void focusAndSelectAll();

    // Opens the box in a call-out pointing at an area of the anchor, inside the anchor's window
    // rather than as a window of its own: hosts handle extra top-level windows badly, and without
    // a compositing window manager a separate window hides the controls around it. Returns the
    // call-out, which deletes itself when dismissed.
    static juce::CallOutBox& launch(std::unique_ptr<ValueEntryBox> box, juce::Component& anchor,
                                    juce::Rectangle<int> areaInAnchor);

    juce::TextEditor editor;
    std::function<void(const juce::String&)> onCommit;
    bool cancelled = false;

    static constexpr int kWidth = 90;
    static constexpr int kHeight = 26;

private:
    void dismiss();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ValueEntryBox)
};
} // namespace vorl
