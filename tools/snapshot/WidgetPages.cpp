/*
 * Builds the pages of the snapshot gallery, with one function per widget family. Each function
 * creates a Page, places sample widgets at fixed pixel positions in the states to be shown, sets
 * the page's final size and returns it as a plain component. Text labels come from the page's
 * caption and addHeading helpers, and horizontal positions are offsets from kMargin within
 * kPageWidth. Three local icon builders make 14-unit paths that the button and grid pages share.
 * Dialog pages show their dialog through a DialogOverlay spanning the page, and the value-entry
 * page hands its entry box to the page while a call-out box displays it.
 */
#include "WidgetPages.h"

#include "GalleryPage.h"

#include "processor/ParameterIds.h"
#include "processor/PluginProcessor.h"
#include "widgets/AboutDialog.h"
#include "widgets/AboutTexts.h"
#include "widgets/AxisSliderLookAndFeel.h"
#include "widgets/ButtonGrid.h"
#include "widgets/CloseButton.h"
#include "widgets/DialogOverlay.h"
#include "widgets/FilterSlider.h"
#include "widgets/MasterOutFader.h"
#include "widgets/MessageDialog.h"
#include "widgets/MotionHuds.h"
#include "widgets/Palette.h"
#include "widgets/PlotHuds.h"
#include "widgets/ReadoutHuds.h"
#include "widgets/TapCountBox.h"
#include "widgets/TapeHuds.h"
#include "widgets/TdButton.h"
#include "widgets/TdLookAndFeel.h"
#include "widgets/TdModeSwitch.h"
#include "widgets/TdSlider.h"
#include "widgets/Typefaces.h"
#include "widgets/ValueEntryBox.h"

namespace vorl::snapshot
{
namespace
{
// One row of the slider-kinds page. Fields are filled by position in the brace list, so a row that
// needs a later flag must give every field before it. The "phase snap" row passes scale 1,
// tempoSync true and beatPhaseSnap true. The "inverted" row passes 1.0f, false and false to reach
// inverted.
struct SliderSample
{
    const char* caption;
    // Passed unchanged to the TdSlider constructor; each caption starts with the same number.
    int kind;
    double minimum, maximum, value;
    // Copied into the slider's displayScale; only row 3 uses a value other than 1.
    float scale = 1.0f;
    bool tempoSync = false;
    bool beatPhaseSnap = false;
    bool inverted = false;
};
} // namespace

std::unique_ptr<juce::Component> createSliderKinds()
{
    const SliderSample samples[] = {
        {"0 time ms", 0, 0, 2000, 350},
        {"1 frequency", 1, 20, 1000, 440},
        {"2 percent", 2, 0, 100, 42, 1.0f},
        {"3 percent x100", 3, 0, 1, 0.75, 100.0f},
        {"4 integer", 4, 1, 64, 16},
        {"5 plain", 5, 0, 1, 0.5},
        {"6 length", 6, 0, 1000, 640},
        {"7 delay time", 7, 0, 1000, 520},
        {"7 delay synced", 7, 0, 1000, 500, 1.0f, true},
        {"8 rate", 8, 0, 1000, 400},
        {"8 rate synced", 8, 0, 1000, 500, 1.0f, true},
        {"9 bipolar", 9, -100, 300, 140},
        {"10 cents", 10, -1200, 1200, 700},
        {"11 slow rate", 11, 0, 1000, 300},
        {"12 decibels", 12, 0, 100, 50},
        {"13 width", 13, 0, 15, 11.25},
        {"phase snap", 5, -180, 180, 90, 1.0f, true, true},
        {"inverted", 2, 0, 100, 30, 1.0f, false, false, true},
    };

    auto page = std::make_unique<Page>();
    addHeading(*page, "TdSlider value kinds", 8);
    const int rowHeight = 22;
    int y = 30;
    for (const auto& sample : samples)
    {
        auto& slider = page->make<TdSlider>(sample.kind);
        // An interval of 0 makes the range continuous, so values such as 11.25 are kept as given
        // rather than snapped.
        slider.setRange(sample.minimum, sample.maximum, 0.0);
        slider.displayScale = sample.scale;
        slider.tempoSync = sample.tempoSync;
        slider.beatPhaseSnap = sample.beatPhaseSnap;
        slider.inverted = sample.inverted;
        // The value is set after the range because JUCE clamps it to the current range;
        // dontSendNotification keeps any listeners from firing.
        slider.setValue(sample.value, juce::dontSendNotification);
        slider.setBounds(130, y, 220, rowHeight);
        page->caption(sample.caption, {kMargin, y, 112, rowHeight});
        // The right-hand column repeats the slider's own formatted text for its current value, so
        // the page shows each kind's readout string; its width runs from x 360 to the right
        // margin.
        page->caption(slider.getTextFromValue(slider.getValue()),
                      {360, y, kPageWidth - 360 - kMargin, rowHeight}, juce::Justification::centredRight,
                      Palette::textBright);
        // Rows are stacked 22 px apart from y 30. With the 18 samples the loop ends at y 426, so
        // the page is 436 high.
        y += rowHeight;
    }

    page->setSize(kPageWidth, y + 10);
    return page;
}

std::unique_ptr<juce::Component> createFilterSlider()
{
    auto page = std::make_unique<Page>();
    addHeading(*page, "FilterSlider", 8);

    auto& defaults = page->make<FilterSlider>();
    defaults.setBounds(kMargin, 30, kPageWidth - 2 * kMargin, 24);
    // Each caption sits directly under its slider: the slider is at y 30 and 24 high, and its
    // caption is at y 54.
    page->caption("default 200 Hz .. 6 kHz", {kMargin, 54, 300, 14});

    auto& narrow = page->make<FilterSlider>();
    // hzToHpValue and hzToLpValue turn a frequency into the value each handle stores, here for an
    // 800 Hz to 2.5 kHz band.
    narrow.hpValue = FilterSlider::hzToHpValue(800.0f);
    narrow.lpValue = FilterSlider::hzToLpValue(2500.0f);
    // Forces the hover look on the high-pass handle without a mouse.
    narrow.hoverHp = true;
    narrow.setBounds(kMargin, 76, kPageWidth - 2 * kMargin, 24);
    page->caption("narrow band, high-pass handle hovered", {kMargin, 100, 300, 14});

    auto& open = page->make<FilterSlider>();
    // Stored values are set directly rather than converted from Hz, giving the fully open case the
    // caption names.
    open.hpValue = 0.0f;
    open.lpValue = 1000.0f;
    open.setBounds(kMargin, 122, kPageWidth - 2 * kMargin, 24);
    page->caption("fully open: labels have no room", {kMargin, 146, 300, 14});

    page->setSize(kPageWidth, 170);
    return page;
}

namespace
{
juce::Path playIcon()
{
    juce::Path p;
    // The triangle points right, with its tip at x 13 and centred on y 7.
    p.addTriangle(2.0f, 1.0f, 2.0f, 13.0f, 13.0f, 7.0f);
    // Keep the icon box square with its corner at the origin.
    p.addRectangle(0.0f, 0.0f, 0.01f, 14.0f);
    return p;
}

juce::Path starIcon()
{
    juce::Path p;
    // Centred at (7, 7) with outer radius 7, so the star fills a 14 by 14 box like the other
    // icons; 2.8 is the inner radius.
    p.addStar({7.0f, 7.0f}, 5, 2.8f, 7.0f);
    return p;
}

juce::Path diceIcon()
{
    juce::Path p;
    p.addRoundedRectangle(0.0f, 0.0f, 14.0f, 14.0f, 3.0f);
    // Even-odd filling turns the three pips added next into holes through the rounded square
    // instead of areas filled over it.
    p.setUsingNonZeroWinding(false);
    // The pips run diagonally at (4, 4), (7, 7) and (10, 10), each 3 units across.
    for (auto centre : {juce::Point<float>(4.0f, 4.0f), {10.0f, 10.0f}, {7.0f, 7.0f}})
        p.addEllipse(centre.x - 1.5f, centre.y - 1.5f, 3.0f, 3.0f);
    return p;
}

} // namespace

std::unique_ptr<juce::Component> createButtons()
{
    auto page = std::make_unique<Page>();
    addHeading(*page, "TdButton accents (off / on)", 8);

    // Indexed by accent number, so the seven names must stay in the order of accents 0 to 6 that
    // the loop walks.
    const char* names[] = {"NEUTRAL", "YELLOW", "PURPLE", "GREEN", "ORANGE", "BLUE", "INDIGO"};
    const int buttonWidth = 58;
    const int gap = 5;
    for (int accent = 0; accent <= 6; ++accent)
    {
        // Columns are 63 px apart: accent 6 starts at kMargin + 378 and ends at kMargin + 436.
        const int x = kMargin + accent * (buttonWidth + gap);
        auto& off = page->make<TdButton>(names[accent], accent);
        off.setBounds(x, 32, buttonWidth, 22);
        // Each accent gets an off button at y 32 and a toggled-on twin at y 62.
        auto& on = page->make<TdButton>(names[accent], accent);
        on.setToggleState(true, juce::dontSendNotification);
        on.setBounds(x, 62, buttonWidth, 22);
    }

    addHeading(*page, "icons, custom colours, sizes", 96);
    // The row at y 118 shows one variation per button, placed left to right about 8 px apart.
    auto& iconText = page->make<TdButton>("PLAY", TdButton::green);
    iconText.icon = playIcon();
    iconText.setToggleState(true, juce::dontSendNotification);
    iconText.setBounds(kMargin, 118, 80, 24);

    auto& iconLeft = page->make<TdButton>("FAVOURITE", TdButton::yellow);
    iconLeft.icon = starIcon();
    iconLeft.iconAtLeft = true;
    iconLeft.setBounds(kMargin + 88, 118, 100, 24);

    // Empty text with iconOnly set; it is shown off here and on in the next button.
    auto& iconOnlyOff = page->make<TdButton>("", TdButton::yellow);
    iconOnlyOff.icon = starIcon();
    iconOnlyOff.iconOnly = true;
    iconOnlyOff.setBounds(kMargin + 196, 118, 24, 24);

    auto& iconOnlyOn = page->make<TdButton>("", TdButton::yellow);
    iconOnlyOn.icon = starIcon();
    iconOnlyOn.iconOnly = true;
    iconOnlyOn.setToggleState(true, juce::dontSendNotification);
    iconOnlyOn.setBounds(kMargin + 224, 118, 24, 24);

    // An icon with empty text but without iconOnly, in a 28 px wide box.
    auto& iconBody = page->make<TdButton>("", TdButton::orange);
    iconBody.icon = diceIcon();
    iconBody.setBounds(kMargin + 256, 118, 28, 24);

    // Accent 0, with its colours supplied directly through setCustomColours.
    auto& custom = page->make<TdButton>("CUSTOM", 0);
    custom.setCustomColours(juce::Colour(0xff1b0d0d), juce::Colour(0xffd04545), juce::Colour(0xffff7a7a));
    custom.setToggleState(true, juce::dontSendNotification);
    custom.setBounds(kMargin + 292, 118, 70, 24);

    auto& big = page->make<TdButton>("BIG 13", TdButton::blue);
    big.fontSize = 13.0f;
    big.cornerRadius = 3.0f;
    big.setBounds(kMargin + 370, 118, 64, 24);

    addHeading(*page, "plate look (off / on)", 154);
    // The plate row is at y 176. Each label appears once as an off plate and once as an on plate
    // with plateBold set.
    auto& plateOff = page->make<TdButton>("RANDOMIZE", 0);
    plateOff.plateStyle = true;
    plateOff.icon = diceIcon();
    plateOff.setBounds(kMargin, 176, 120, 26);

    auto& plateOn = page->make<TdButton>("RANDOMIZE", 0);
    plateOn.plateStyle = true;
    plateOn.plateBold = true;
    plateOn.icon = diceIcon();
    plateOn.setToggleState(true, juce::dontSendNotification);
    plateOn.setBounds(kMargin + 128, 176, 120, 26);

    // Text-only plates, without an icon.
    auto& plateText = page->make<TdButton>("SYNC", 0);
    plateText.plateStyle = true;
    plateText.setBounds(kMargin + 256, 176, 60, 26);

    auto& plateTextOn = page->make<TdButton>("SYNC", 0);
    plateTextOn.plateStyle = true;
    plateTextOn.plateBold = true;
    plateTextOn.setToggleState(true, juce::dontSendNotification);
    plateTextOn.setBounds(kMargin + 324, 176, 60, 26);

    page->setSize(kPageWidth, 216);
    return page;
}

std::unique_ptr<juce::Component> createModeSwitch()
{
    auto page = std::make_unique<Page>();
    addHeading(*page, "TdModeSwitch", 8);

    // Local row type holding the two labels, the switch colour and the starting toggle state.
    struct Sample
    {
        const char* left;
        const char* right;
        juce::Colour colour;
        bool on;
    };
    const Sample samples[] = {
        {"SMOOTH", "STEP", Palette::accentYellow, false}, {"SMOOTH", "STEP", Palette::accentYellow, true},
        {"FREE", "SYNC", Palette::accentBlue, false},     {"FREE", "SYNC", Palette::accentBlue, true},
        {"TAPE", "DRIVE", Palette::amber, true},          {"MONO", "STEREO", Palette::accentGreen, false},
    };
    int y = 30;
    int column = 0;
    // Two switches sit in each row, 220 px apart. After the second column y drops 34 px, so the
    // six samples fill three rows and leave y at 132.
    for (const auto& sample : samples)
    {
        // The combined "left/right" string goes to the constructor; the two labels are also set
        // separately below.
        auto& modeSwitch = page->make<TdModeSwitch>(juce::String(sample.left) + "/" + sample.right);
        modeSwitch.leftLabel = sample.left;
        modeSwitch.rightLabel = sample.right;
        modeSwitch.switchColour = sample.colour;
        // Clicking flips the toggle, so the on and off samples differ only in their starting
        // state.
        modeSwitch.setClickingTogglesState(true);
        modeSwitch.setToggleState(sample.on, juce::dontSendNotification);
        modeSwitch.setBounds(kMargin + column * 220, y, 200, 26);
        if (++column == 2)
        {
            column = 0;
            y += 34;
        }
    }
    // With an even sample count the loop ends at column 0, so this switch starts a fresh row at
    // the y the loop left; the page height adds 30 below it.
    auto& narrow = page->make<TdModeSwitch>("narrow");
    narrow.leftLabel = "A";
    narrow.rightLabel = "B";
    narrow.switchColour = Palette::accentPurple;
    narrow.setBounds(kMargin, y, 60, 20);
    page->caption("narrow: track 34 % of the width", {kMargin + 70, y, 300, 20});
    page->setSize(kPageWidth, y + 30);
    return page;
}

std::unique_ptr<juce::Component> createButtonGrid()
{
    auto page = std::make_unique<Page>();
    addHeading(*page, "ButtonGrid", 8);

    auto& grid = page->make<ButtonGrid>();
    // Only the first four slots are filled; the rest keep ButtonGridItem's defaults.
    std::array<ButtonGridItem, ButtonGrid::kSlots> items;
    items[0].text = "SMOOTH";
    items[0].accent = TdButton::yellow;
    // Parameter IDs are given as they stand; only REVERSE uses a named constant.
    items[0].toggleParamId = "dm";
    items[1].text = "REVERSE";
    items[1].accent = TdButton::purple;
    items[1].toggleParamId = vorl::ParamId::reverse;
    items[2].text = "PING";
    items[2].icon = playIcon();
    items[2].accent = TdButton::green;
    items[2].toggleParamId = "pp";
    // Empty text with a dice icon makes the fourth slot an icon-only button.
    items[3].text = "";
    items[3].icon = diceIcon();
    items[3].accent = TdButton::orange;
    // The array is moved in after filling, so edits to items after this line would not reach the
    // grid.
    grid.setItems(std::move(items));
    grid.setBounds(kMargin, 30, kPageWidth - 2 * kMargin, 30);
    // Toggle states are set on the buttons the grid returns after setItems: slots 0 and 2 (SMOOTH
    // and PING) show on, and slots 1 and 3 stay off.
    auto buttons = grid.getButtons();
    buttons[0]->setToggleState(true, juce::dontSendNotification);
    buttons[2]->setToggleState(true, juce::dontSendNotification);

    addHeading(*page, "CloseButton", 72);
    auto& cross = page->make<CloseButton>();
    // The y offsets centre every close button on y 103: the 14 px crosses start at 96, the 22 px
    // cross at 92 and the 20 px pills at 93.
    cross.setBounds(kMargin, 96, 14, 14);
    auto& hoveredCross = page->make<CloseButton>();
    // hovered is set by hand, so the hover look appears without a mouse.
    hoveredCross.hovered = true;
    hoveredCross.setBounds(kMargin + 24, 96, 14, 14);
    auto& bigCross = page->make<CloseButton>();
    bigCross.setBounds(kMargin + 48, 92, 22, 22);
    auto& pill = page->make<CloseButton>();
    // Labelled samples get a wider 56 by 20 box to hold the text.
    pill.label = "DONE";
    pill.setBounds(kMargin + 84, 93, 56, 20);
    auto& hoveredPill = page->make<CloseButton>();
    hoveredPill.label = "DONE";
    hoveredPill.hovered = true;
    hoveredPill.setBounds(kMargin + 148, 93, 56, 20);

    page->setSize(kPageWidth, 126);
    return page;
}

std::unique_ptr<juce::Component> createValueEntry()
{
    auto page = std::make_unique<Page>();
    page->setSize(kPageWidth, 130); // the call-out places itself within the page
    addHeading(*page, "ValueEntryBox in its call-out, TapCountBox", 8);

    // A delay-time slider at 720 supplies the entry box's starting text.
    auto& slider = page->make<TdSlider>(ValueKind::DelayTime);
    slider.setRange(0, 1000, 0);
    slider.setValue(720, juce::dontSendNotification);
    slider.setBounds(kMargin, 40, 200, 20);

    auto entry = std::make_unique<ValueEntryBox>(slider.getTextFromValue(slider.getValue()), nullptr);
    entry->cancelled = true;
    // The call-out uses the page as parent and the slider's bounds as the area it points at. It
    // displays the entry box but does not own it.
    page->make<juce::CallOutBox>(*entry, slider.getBounds(), page.get());
    // Ownership of the entry passes to the page through adopt, since the call-out only refers to
    // it.
    page->adopt(std::move(entry));

    auto& taps = page->make<TapCountBox>();
    taps.count = 24;
    taps.setBounds(280, 44, 90, 20);

    page->setSize(kPageWidth, 130);
    return page;
}

namespace
{
// Paints a popup menu's background and items through the look and feel.
class PopupMenuSample : public juce::Component
{
public:
    // Draws without a real PopupMenu by calling drawPopupMenuItem row by row. All four rows are
    // active, "User" is highlighted and "Favourites" is ticked.
    void paint(juce::Graphics& g) override
    {
        auto& lf = getLookAndFeel();
        lf.drawPopupMenuBackground(g, getWidth(), getHeight());
        const char* items[] = {"Factory", "User", "Favourites", "Save As..."};
        // Rows start 4 px down and are 22 px tall, so the four end at y 92 inside the 96 px height
        // the page gives this component.
        int y = 4;
        for (int i = 0; i < 4; ++i)
        {
            // Arguments in order: not a separator, active, highlighted, ticked, no submenu, the
            // label, no shortcut text, and no icon or text colour.
            lf.drawPopupMenuItem(g, {0, y, getWidth(), 22}, false, true, i == 1, i == 2, false, items[i], {},
                                 nullptr, nullptr);
            y += 22;
        }
    }
};

} // namespace

std::unique_ptr<juce::Component> createLookAndFeel()
{
    auto page = std::make_unique<Page>();
    addHeading(*page, "TdLookAndFeel", 8);

    // A stock JUCE slider, showing how the look and feel draws a control that is not a TdSlider.
    auto& plain = page->make<juce::Slider>(juce::Slider::LinearHorizontal, juce::Slider::NoTextBox);
    plain.setRange(0, 1, 0);
    plain.setValue(0.6);
    plain.setBounds(kMargin, 30, 180, 20);
    page->caption("framework slider", {kMargin + 190, 30, 120, 20});

    auto& hidden = page->make<TdSlider>(ValueKind::Percent);
    hidden.setRange(0, 100, 0);
    hidden.setValue(40, juce::dontSendNotification);
    // A transparent thumb colour shows the track drawn with no visible thumb.
    hidden.setColour(juce::Slider::thumbColourId, juce::Colours::transparentBlack);
    hidden.setBounds(kMargin, 54, 180, 20);
    page->caption("hidden thumb", {kMargin + 190, 54, 120, 20});

    auto& vertical = page->make<TdSlider>(ValueKind::Percent);
    // The same value kind in vertical style, 110 px tall beside the other controls.
    vertical.setSliderStyle(juce::Slider::LinearVertical);
    vertical.setRange(0, 100, 0);
    vertical.setValue(65, juce::dontSendNotification);
    vertical.setBounds(kMargin + 330, 30, 24, 110);

    auto& buttonOff = page->make<juce::TextButton>("TEXT BUTTON");
    buttonOff.setBounds(kMargin, 84, 100, 22);
    auto& buttonOn = page->make<juce::TextButton>("ON");
    buttonOn.setToggleState(true, juce::dontSendNotification);
    buttonOn.setBounds(kMargin + 108, 84, 60, 22);

    auto& vBar = page->make<juce::ScrollBar>(true);
    vBar.setRangeLimits(0, 100);
    // setCurrentRange takes a start and a size, so the vertical bar shows 20..50 of 0..100 and the
    // horizontal one shows 40..65.
    vBar.setCurrentRange(20, 30);
    vBar.setBounds(kMargin + 380, 30, 8, 110);
    auto& hBar = page->make<juce::ScrollBar>(false);
    hBar.setRangeLimits(0, 100);
    hBar.setCurrentRange(40, 25);
    hBar.setBounds(kMargin, 118, 180, 8);

    auto& menu = page->make<PopupMenuSample>();
    menu.setBounds(kMargin + 200, 84, 110, 96);

    addHeading(*page, "AxisSliderLookAndFeel", 190);
    // Local component that owns an AxisSliderLookAndFeel. The look and feel is declared first, so
    // it is built before the sliders and destroyed after them.
    struct AxisPage : juce::Component
    {
        AxisSliderLookAndFeel axisLookAndFeel;
        juce::Slider horizontal{juce::Slider::LinearHorizontal, juce::Slider::NoTextBox};
        juce::Slider vertical{juce::Slider::LinearVertical, juce::Slider::NoTextBox};
        AxisPage()
        {
            for (auto* s : {&horizontal, &vertical})
            {
                // Each slider draws with the local look and feel instead of the page's.
                s->setLookAndFeel(&axisLookAndFeel);
                s->setRange(0, 1, 0);
                addAndMakeVisible(s);
            }
            horizontal.setValue(0.45);
            vertical.setValue(0.7);
        }
        // Detaches both sliders from axisLookAndFeel before the members are torn down.
        ~AxisPage() override
        {
            horizontal.setLookAndFeel(nullptr);
            vertical.setLookAndFeel(nullptr);
        }
        void resized() override
        {
            // Child bounds are fixed inside the 340 by 80 area the page gives this component; the
            // 30 px vertical slider at x 280 ends at 310.
            horizontal.setBounds(0, 20, 240, 30);
            vertical.setBounds(280, 0, 30, 80);
        }
    };
    auto& axis = page->make<AxisPage>();
    axis.setBounds(kMargin, 212, 340, 80);

    page->setSize(kPageWidth, 304);
    return page;
}

std::unique_ptr<juce::Component> createAbout()
{
    auto page = std::make_unique<Page>();
    page->caption("Vorl Delay", {kMargin, 8, 200, 20}, juce::Justification::centredLeft,
                  Palette::accentYellow);
    auto& overlay = page->make<DialogOverlay>();
    // The overlay spans the whole page, and the page is then sized to the same 420 px height.
    overlay.setBounds(0, 0, kPageWidth, 420);
    auto dialog = std::make_unique<AboutDialog>();
    dialog->openNotices = nullptr;
    overlay.show(std::move(dialog));
    page->setSize(kPageWidth, 420);
    return page;
}

std::unique_ptr<juce::Component> createFolderMessage()
{
    auto page = std::make_unique<Page>();
    auto& overlay = page->make<DialogOverlay>();
    overlay.setBounds(0, 0, kPageWidth, 300);
    // The third argument is a sample folder path, so the page shows how a path line is laid out.
    overlay.show(std::make_unique<MessageDialog>(
        "Organize Presets", "No file manager could open the preset folder. Your presets are in:",
        "/home/musician/.config/VorlDelay/Presets"));
    page->setSize(kPageWidth, 300);
    return page;
}

std::unique_ptr<juce::Component> createNotices()
{
    auto page = std::make_unique<Page>();
    auto& notices = page->make<juce::TextEditor>();
    // Multi-line with word wrapping, and read-only so the page only displays the text.
    notices.setMultiLine(true, true);
    notices.setReadOnly(true);
    notices.setFont(Typefaces::consolas(11.0f));
    // Passing false means no change message is sent for this text.
    notices.setText(AboutTexts::thirdPartyNotices(), false);
    // The editor and the page share the same 480 by 400 size, so the editor fills the page.
    notices.setBounds(0, 0, 480, 400);
    page->setSize(480, 400);
    return page;
}
} // namespace vorl::snapshot
