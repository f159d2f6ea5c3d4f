/*
 * Implements the call-out text field. The constructor styles and fills the editor, launch places
 * the box in a call-out and focuses it, and Return or Escape asks the enclosing call-out to
 * dismiss. The destructor runs when the call-out deletes the box, and it hands the text to
 * onCommit unless Escape set cancelled. Committing at destruction means every way of closing the
 * call-out goes through the same path.
 */
#include "ValueEntryBox.h"

#include "Palette.h"
#include "Typefaces.h"

namespace vorl
{
ValueEntryBox::ValueEntryBox(const juce::String& initialText, std::function<void(const juce::String&)> commit)
    : onCommit(std::move(commit))
{
    editor.setFont(Typefaces::consolas(13.0f));
    editor.setJustification(juce::Justification::centred);
    // Transparent background and outlines leave the call-out's own drawing visible around the
    // text.
    editor.setColour(juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
    editor.setColour(juce::TextEditor::textColourId, Palette::textBright);
    editor.setColour(juce::TextEditor::outlineColourId, juce::Colours::transparentBlack);
    editor.setColour(juce::TextEditor::focusedOutlineColourId, juce::Colours::transparentBlack);
    editor.setColour(juce::TextEditor::highlightColourId, Palette::accentYellow.withAlpha(0.35f));
    editor.setText(initialText, juce::dontSendNotification);
    // Selecting everything means typing replaces the initial text. focusAndSelectAll selects again
    // after focus is taken, once the box sits in the call-out.
    editor.selectAll();
    editor.onReturnKey = [this] { dismiss(); };
    editor.onEscapeKey = [this]
    {
        // Set before dismissing, so the destructor that follows sees it and skips the commit.
        cancelled = true;
        dismiss();
    };
    addAndMakeVisible(editor);
    setSize(kWidth, kHeight);
}

ValueEntryBox::~ValueEntryBox()
{
    if (!cancelled && onCommit)
        onCommit(editor.getText());
}

void ValueEntryBox::resized()
{
    editor.setBounds(getLocalBounds());
}

void ValueEntryBox::focusAndSelectAll()
{
    editor.grabKeyboardFocus();
    editor.selectAll();
}

juce::CallOutBox& ValueEntryBox::launch(std::unique_ptr<ValueEntryBox> box, juce::Component& anchor,
                                        juce::Rectangle<int> areaInAnchor)
{
    auto* window = anchor.getTopLevelComponent();
    // Taken before the move, since box is empty afterwards and launch still needs the entry to
    // focus it.
    auto* entry = box.get();
    // When the anchor is a child of a window, the call-out goes inside that window, with the area
    // converted to the window's coordinates. When the anchor is itself top-level, the call-out is
    // placed on the desktop at screen coordinates.
    auto& callOut = window != &anchor
                        ? juce::CallOutBox::launchAsynchronously(
                              std::move(box), window->getLocalArea(&anchor, areaInAnchor), window)
                        : juce::CallOutBox::launchAsynchronously(
                              std::move(box), anchor.localAreaToGlobal(areaInAnchor), nullptr);
    // The call-out draws with the anchor's look-and-feel instead of the default one.
    callOut.setLookAndFeel(&anchor.getLookAndFeel());
    entry->focusAndSelectAll();
    return callOut;
}

void ValueEntryBox::dismiss()
{
    // The call-out deletes this box once it has been dismissed.
    if (auto* callOut = findParentComponentOfClass<juce::CallOutBox>())
        callOut->dismiss();
}
} // namespace vorl
