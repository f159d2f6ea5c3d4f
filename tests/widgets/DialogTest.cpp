/*
 * Covers the modal overlay and the dialogs shown on it. DialogOverlay owns one content component
 * at a time and centres it in its own bounds. It closes, deleting the content, on a press outside
 * that content. AboutDialog is checked for its fixed layout, texts and child order, and the
 * third-party notice text for the placement of the licence between rules. Further tests show About
 * and MessageDialog on the overlay, where their buttons either keep it open or close it.
 */
#include "WidgetTestSupport.h"
#include "widgets/AboutDialog.h"
#include "widgets/AboutTexts.h"
#include "widgets/DialogOverlay.h"
#include "widgets/MessageDialog.h"

#include <gtest/gtest.h>

namespace vorl
{
using vorl::test::mouseEvent;

namespace
{
class DialogOverlayTest : public testing::Test
{
protected:
    // A 460 x 500 parent with the overlay covering it, added hidden so each test starts from the
    // closed state.
    void SetUp() override
    {
        editor.setSize(460, 500);
        overlay.setBounds(editor.getLocalBounds());
        editor.addChildComponent(overlay);
    }
    // Detaches the overlay from the editor before the fixture's members are destroyed.
    void TearDown() override { editor.removeAllChildren(); }

    std::unique_ptr<juce::Component> box(int w, int h)
    {
        auto c = std::make_unique<juce::Component>();
        c->setSize(w, h);
        return c;
    }

    // Calls the overlay's mouseDown directly with a position in overlay coordinates. Presses over
    // the content also arrive here, so the overlay itself must tell inside from outside by
    // position.
    void clickAt(float x, float y) { overlay.mouseDown(mouseEvent(overlay, {x, y})); }

    juce::Component editor;
    DialogOverlay overlay;
};

TEST_F(DialogOverlayTest, StartsHiddenAndInterceptingClicks)
{
    EXPECT_FALSE(overlay.isVisible());
    EXPECT_EQ(overlay.getContent(), nullptr);
    bool self = false, children = false;
    // Both flags are output parameters: the overlay takes presses for itself and for its children.
    overlay.getInterceptsMouseClicks(self, children);
    EXPECT_TRUE(self);
    EXPECT_TRUE(children);
}

TEST_F(DialogOverlayTest, ShowCentresTheContentAndClickingOutsideCloses)
{
    overlay.show(box(340, 355));
    EXPECT_TRUE(overlay.isVisible());
    ASSERT_NE(overlay.getContent(), nullptr);
    // The box is centred using integer halves: (460 - 340) / 2 = 60 and (500 - 355) / 2 = 72.
    EXPECT_EQ(overlay.getContent()->getBounds(), juce::Rectangle<int>(60, 72, 340, 355));
    EXPECT_EQ(overlay.getContent()->getParentComponent(), &overlay);

    clickAt(100, 100); // inside the content
    EXPECT_TRUE(overlay.isVisible());
    // (10, 10) is outside the content at (60, 72), so the press closes the overlay and deletes the
    // content.
    clickAt(10, 10); // on the darkened area
    EXPECT_FALSE(overlay.isVisible());
    EXPECT_EQ(overlay.getContent(), nullptr);
}

TEST_F(DialogOverlayTest, ShowingASecondDialogDeletesTheFirst)
{
    overlay.show(box(100, 100));
    juce::Component::SafePointer<juce::Component> first(overlay.getContent());
    // The overlay deletes the first content when the second is shown, leaving exactly one child.
    overlay.show(box(50, 50));
    EXPECT_EQ(first.getComponent(), nullptr);
    EXPECT_EQ(overlay.getNumChildComponents(), 1);
    // The second box is centred: (460 - 50) / 2 = 205 and (500 - 50) / 2 = 225.
    EXPECT_EQ(overlay.getContent()->getBounds(), juce::Rectangle<int>(205, 225, 50, 50));
}

TEST_F(DialogOverlayTest, ContentWithoutSizeIsCentredAsAFallbackBox)
{
    overlay.show(box(0, 0));
    // Content of zero size is given a 288 x 200 box, centred at ((460 - 288) / 2, (500 - 200) / 2)
    // = (86, 150).
    EXPECT_EQ(overlay.getContent()->getBounds(), juce::Rectangle<int>(86, 150, 288, 200));
}

TEST_F(DialogOverlayTest, CloseWithoutContentJustHides)
{
    overlay.setVisible(true);
    // Closing with no content must not fail. The later press just leaves it hidden.
    overlay.close();
    clickAt(10, 10);
    EXPECT_FALSE(overlay.isVisible());
}

TEST(AboutDialog, LayoutAndTexts)
{
    AboutDialog dialog;
    EXPECT_EQ(dialog.getWidth(), 340);
    EXPECT_EQ(dialog.getHeight(), 355);
    // Every full-width row spans 308 px, which is the 340 px width minus a 16 px margin on each
    // side.
    EXPECT_EQ(dialog.titleLabel.getBounds(), juce::Rectangle<int>(16, 14, 308, 20));
    EXPECT_EQ(dialog.versionLabel.getBounds(), juce::Rectangle<int>(16, 36, 308, 16));
    EXPECT_EQ(dialog.descriptionLabel.getBounds(), juce::Rectangle<int>(16, 60, 308, 95));
    EXPECT_EQ(dialog.creditsLabel.getBounds(), juce::Rectangle<int>(16, 163, 308, 30));
    EXPECT_EQ(dialog.licensesButton.getBounds(), juce::Rectangle<int>(16, 239, 130, 20));
    EXPECT_EQ(dialog.okButton.getBounds(), juce::Rectangle<int>(154, 239, 50, 20));
    EXPECT_EQ(dialog.websiteLink.getBounds(), juce::Rectangle<int>(16, 271, 308, 20));

    EXPECT_EQ(dialog.titleLabel.getText(), "Vorl Delay");
    EXPECT_EQ(dialog.versionLabel.getText(), "1.649");
    EXPECT_EQ(dialog.okButton.getButtonText(), "OK");
    EXPECT_EQ(dialog.licensesButton.getButtonText(), "Copyright Licenses");
    EXPECT_TRUE(dialog.creditsLabel.getText().endsWith("Tape Saturation: Airwindows ToTape6, MIT License."));
    // The child index gives the order in which the children were added: the title first and the
    // licences button seventh.
    EXPECT_EQ(dialog.getIndexOfChildComponent(&dialog.titleLabel), 0);
    EXPECT_EQ(dialog.getIndexOfChildComponent(&dialog.licensesButton), 6);
}

TEST(AboutDialog, NoticesCarryTheMitLicenceBetweenRules)
{
    const auto notices = AboutTexts::thirdPartyNotices();
    EXPECT_TRUE(notices.startsWith(
        juce::String(juce::CharPointer_UTF8("Vorl Delay \xe2\x80\x94 Third-Party Notices"))));
    EXPECT_TRUE(notices.contains("adapted from Airwindows\nToTape6, used under the following license:"));
    const auto rule = juce::String::repeatedString("-", 72);
    // The position of the MIT licence header, which must come after some preceding text.
    const int licence = notices.indexOf("MIT License\n\nCopyright (c) airwindows");
    ASSERT_GT(licence, 0);
    // The last rule of 72 dashes followed by a newline must end just before the header, at index
    // licence - 72 - 1.
    EXPECT_EQ(notices.lastIndexOf(rule + "\n" + "MIT License"), licence - rule.length() - 1);
    EXPECT_TRUE(notices.contains("OTHER DEALINGS IN THE\nSOFTWARE.\n" + rule));
}

// Shows an AboutDialog on the overlay. The overlay owns the dialog after show, and the fixture
// keeps only a raw pointer to it plus a counter of notice requests.
class AboutOnOverlayTest : public DialogOverlayTest
{
protected:
    void SetUp() override
    {
        DialogOverlayTest::SetUp();
        auto dialog = std::make_unique<AboutDialog>();
        about = dialog.get();
        about->openNotices = [this] { ++noticesOpened; };
        overlay.show(std::move(dialog));
    }

    AboutDialog* about = nullptr;
    int noticesOpened = 0;
};

TEST_F(AboutOnOverlayTest, LicensesButtonOpensTheNoticesAndKeepsTheDialog)
{
    // The licences button only calls openNotices; the overlay and its content stay as they were.
    about->licensesButton.triggerClick();
    vorl::test::deliverMessages();
    EXPECT_EQ(noticesOpened, 1);
    EXPECT_TRUE(overlay.isVisible());
    EXPECT_EQ(overlay.getContent(), about);
}

TEST_F(AboutOnOverlayTest, OkClosesTheOverlayAndDestroysTheDialog)
{
    juce::Component::SafePointer<juce::Component> watched(about);
    // OK closes the overlay, and the dialog is deleted along with it, which the SafePointer
    // confirms.
    about->okButton.triggerClick();
    vorl::test::deliverMessages();
    EXPECT_FALSE(overlay.isVisible());
    EXPECT_EQ(overlay.getContent(), nullptr);
    EXPECT_EQ(watched.getComponent(), nullptr);
}

TEST_F(AboutOnOverlayTest, ClickOnTheDarkenedAreaClosesAndInsideDoesNot)
{
    clickAt(static_cast<float>(about->getX() + 20), static_cast<float>(about->getY() + 20));
    EXPECT_TRUE(overlay.isVisible());
    // (5, 495) lies below and to the left of the dialog, which spans y 72 to 427, so the press
    // closes the overlay.
    clickAt(5, 495);
    EXPECT_FALSE(overlay.isVisible());
}
} // namespace

namespace
{
TEST_F(DialogOverlayTest, MessageShowsItsDetailToCopyAndOkCloses)
{
    // A dialog given a detail string shows it in a read-only field that the user can select and
    // copy.
    auto dialog = std::make_unique<MessageDialog>("Organize Presets", "Your presets are in:", "/some/folder");
    auto* message = dialog.get();
    overlay.show(std::move(dialog));
    EXPECT_TRUE(message->detailField.isVisible());
    EXPECT_TRUE(message->detailField.isReadOnly());
    EXPECT_EQ(message->detailField.getText(), "/some/folder");
    // The dialog fits in the overlay, the OK button fits in the dialog, and the detail field does
    // not overlap the button.
    EXPECT_TRUE(overlay.getLocalBounds().contains(message->getBounds()));
    EXPECT_TRUE(message->getLocalBounds().contains(message->okButton.getBounds()));
    EXPECT_FALSE(message->detailField.getBounds().intersects(message->okButton.getBounds()));
    const int heightWithDetail = message->getHeight();

    message->okButton.triggerClick();
    vorl::test::deliverMessages();
    EXPECT_FALSE(overlay.isVisible());

    // Without a detail there is no empty field.
    MessageDialog plain("Title", "Text");
    // Built without a detail, the field stays hidden and the dialog is shorter.
    EXPECT_FALSE(plain.detailField.isVisible());
    EXPECT_LT(plain.getHeight(), heightWithDetail);
}
} // namespace
} // namespace vorl
