#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace vorl
{
// Covers the whole editor, darkens it and hosts one dialog centred on it. A click on the
// darkened area closes the dialog.
class DialogOverlay : public juce::Component
{
public:
    DialogOverlay();

    // Replaces any current content with this one and shows the overlay.
    void show(std::unique_ptr<juce::Component> newContent);
    // Hides the overlay and destroys its content.
    void close();

    juce::Component* getContent() const noexcept { return content.get(); }

    // Closes the overlay that shows this dialog, if any. Closing destroys the dialog and the
    // button whose click asked for it, so the caller must touch neither afterwards.
    static void closeAround(juce::Component& dialog);

    // A dialog's own background: the window colour in a rounded, thinly outlined panel.
    static void paintDialogPanel(juce::Graphics& g, juce::Rectangle<float> bounds);

    void mouseDown(const juce::MouseEvent& e) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    static constexpr int kFallbackWidth = 288;
    static constexpr int kFallbackHeight = 200;

private:
    std::unique_ptr<juce::Component> content;
};
} // namespace vorl
