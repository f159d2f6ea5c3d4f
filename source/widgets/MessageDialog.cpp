/*
 * Builds a fixed-width message panel for DialogOverlay. The constructor styles the labels and the
 * detail field and shows the field only when there is detail text. It then sizes the panel with
 * the same row heights and gaps that resized stacks from the top, so the two must change together.
 * OK closes the overlay around this dialog.
 */
#include "MessageDialog.h"

#include "DialogOverlay.h"
#include "Palette.h"
#include "Typefaces.h"

namespace vorl
{
namespace
{
constexpr int kMargin = 16;
constexpr int kMessageHeight = 44;
constexpr int kDetailHeight = 40;
} // namespace

MessageDialog::MessageDialog(const juce::String& title, const juce::String& message,
                             const juce::String& detail)
{
    titleLabel.setText(title, juce::dontSendNotification);
    titleLabel.setFont(Typefaces::consolas(15.0f));
    titleLabel.setColour(juce::Label::textColourId, Palette::accentYellow);
    messageLabel.setText(message, juce::dontSendNotification);
    messageLabel.setFont(Typefaces::consolas(11.0f));
    messageLabel.setColour(juce::Label::textColourId, Palette::textBright);
    messageLabel.setJustificationType(juce::Justification::topLeft);

    // Selectable, so a path can be copied into a file manager or a terminal.
    detailField.setMultiLine(true, true);
    detailField.setReadOnly(true);
    detailField.setCaretVisible(false);
    detailField.setFont(Typefaces::consolas(11.0f));
    detailField.setColour(juce::TextEditor::backgroundColourId, Palette::insetBg);
    detailField.setColour(juce::TextEditor::textColourId, Palette::text);
    detailField.setColour(juce::TextEditor::outlineColourId, Palette::border);
    detailField.setText(detail, false);

    for (auto* child : std::initializer_list<juce::Component*>{&titleLabel, &messageLabel, &okButton})
        addAndMakeVisible(child);
    // With an empty detail the field stays hidden; resized checks its visibility and so skips its
    // row and gap.
    if (detail.isNotEmpty())
        addAndMakeVisible(detailField);
    okButton.onClick = [this] { DialogOverlay::closeAround(*this); };

    const int detailSpace = detail.isNotEmpty() ? kDetailHeight + 8 : 0;
    // Height is the 14 px margins top and bottom, the 20 px title and 6 px gap, the message, and
    // the detail with its 8 px gap. Then come 12 px and OK's 20 px. Worked: 130 without detail,
    // 178 with it.
    setSize(kWidth, 14 + 20 + 6 + kMessageHeight + detailSpace + 12 + 20 + 14);
}

void MessageDialog::paint(juce::Graphics& g)
{
    DialogOverlay::paintDialogPanel(g, getLocalBounds().toFloat());
}

void MessageDialog::resized()
{
    auto column = getLocalBounds().reduced(kMargin, 14);
    titleLabel.setBounds(column.removeFromTop(20));
    column.removeFromTop(6);
    messageLabel.setBounds(column.removeFromTop(kMessageHeight));
    if (detailField.isVisible())
    {
        detailField.setBounds(column.removeFromTop(kDetailHeight));
        column.removeFromTop(8);
    }
    column.removeFromTop(12);
    // OK takes the rightmost 50 px of its row.
    okButton.setBounds(column.removeFromTop(20).removeFromRight(50));
}
} // namespace vorl
