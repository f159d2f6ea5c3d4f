#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vorl
{
// A short message on the editor's DialogOverlay: a title, a sentence or two, an optional detail
// the user may want to copy (a folder's path, say) in a selectable read-only field, and OK.
class MessageDialog : public juce::Component
{
public:
    MessageDialog(const juce::String& title, const juce::String& message, const juce::String& detail = {});

    static constexpr int kWidth = 340;

    void paint(juce::Graphics& g) override;
    void resized() override;

    juce::Label titleLabel;
    juce::Label messageLabel;
    juce::TextEditor detailField;
    juce::TextButton okButton{"OK"};

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MessageDialog)
};
} // namespace vorl
