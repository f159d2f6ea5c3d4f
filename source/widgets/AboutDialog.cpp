/*
 * Builds the About panel: labels filled from AboutTexts, a link button, a licenses button and OK,
 * laid out in one fixed column. OK asks DialogOverlay to close the overlay around this dialog. The
 * licenses button goes through the replaceable openNotices callback, which defaults to
 * launchNoticesWindow.
 */
#include "AboutDialog.h"

#include "AboutTexts.h"
#include "DialogOverlay.h"
#include "Palette.h"
#include "Typefaces.h"

namespace vorl
{
namespace
{
void setUpLabel(juce::Label& label, const juce::String& text, float height, juce::Colour colour)
{
    // dontSendNotification keeps the setup from firing label listeners.
    label.setText(text, juce::dontSendNotification);
    label.setFont(Typefaces::consolas(height));
    label.setColour(juce::Label::textColourId, colour);
}
} // namespace

AboutDialog::AboutDialog()
    : openNotices(&AboutDialog::launchNoticesWindow),
      websiteLink(AboutTexts::websiteText, juce::URL(AboutTexts::websiteUrl))
{
    setUpLabel(titleLabel, AboutTexts::productName, 15.0f, Palette::accentYellow);
    setUpLabel(versionLabel, AboutTexts::versionText, 10.0f, Palette::text);
    setUpLabel(descriptionLabel, AboutTexts::description(), 11.0f, Palette::textBright);
    setUpLabel(creditsLabel, AboutTexts::rightsNotice + "\n" + AboutTexts::tapeCredit, 9.0f,
               Palette::textDim);
    // A minimum scale of 1 stops the label from squeezing its two lines horizontally to fit.
    creditsLabel.setMinimumHorizontalScale(1.0f);

    websiteLink.setFont(Typefaces::consolas(12.0f), false, juce::Justification::centredLeft);

    setSize(kWidth, kHeight);

    for (auto* child :
         std::initializer_list<juce::Component*>{&titleLabel, &versionLabel, &descriptionLabel, &creditsLabel,
                                                 &websiteLink, &okButton, &licensesButton})
        addAndMakeVisible(child);

    okButton.onClick = [this] { DialogOverlay::closeAround(*this); };
    licensesButton.onClick = [this]
    {
        if (openNotices)
            openNotices();
    };
}

void AboutDialog::launchNoticesWindow()
{
    auto notices = std::make_unique<juce::TextEditor>();
    notices->setMultiLine(true, true);
    notices->setReadOnly(true);
    notices->setScrollbarsShown(true);
    notices->setFont(Typefaces::consolas(11.0f));
    notices->setText(AboutTexts::thirdPartyNotices(), false);
    notices->setSize(480, 400);

    juce::DialogWindow::LaunchOptions options;
    options.dialogTitle = "Third-Party Licenses";
    // release hands the editor to the options, which own it from here on; the unique_ptr only
    // guards the setup steps before this.
    options.content.setOwned(notices.release());
    options.escapeKeyTriggersCloseButton = true;
    options.useNativeTitleBar = true;
    options.resizable = true;
    // Returns at once; the window lives on after this static function ends.
    options.launchAsync();
}

void AboutDialog::paint(juce::Graphics& g)
{
    DialogOverlay::paintDialogPanel(g, getLocalBounds().toFloat());
}

void AboutDialog::resized()
{
    // Every row has a fixed height: the rows and gaps take 291 of the 355 pixels, in a column 308
    // wide after the 16-pixel side margins.
    auto column = getLocalBounds().withTrimmedLeft(16).withTrimmedRight(16).withTrimmedTop(14);
    titleLabel.setBounds(column.removeFromTop(20));
    column.removeFromTop(2);
    versionLabel.setBounds(column.removeFromTop(16));
    column.removeFromTop(8);
    descriptionLabel.setBounds(column.removeFromTop(95));
    column.removeFromTop(8);
    creditsLabel.setBounds(column.removeFromTop(30));
    column.removeFromTop(46);
    auto buttonRow = column.removeFromTop(20);
    // The two buttons take 130 + 8 + 50 = 188 pixels from the left of their row.
    licensesButton.setBounds(buttonRow.removeFromLeft(130));
    buttonRow.removeFromLeft(8);
    okButton.setBounds(buttonRow.removeFromLeft(50));
    column.removeFromTop(12);
    websiteLink.setBounds(column.removeFromTop(20));
}
} // namespace vorl
