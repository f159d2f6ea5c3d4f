/*
 * Builds the options panel that slides in from the parent's right edge. It holds a title, a close
 * button, a smoothing toggle attached when its parameter exists, a zoom chooser, and a scrollable
 * random matrix built from the matrix object's rows. show builds the matrix view on first use and
 * slides the panel in. hide slides it out, and a timer of the same length makes it invisible
 * afterwards unless it was reopened meanwhile. Zoom choices go out through onZoomChosen, while
 * setZoomPercent updates the box without calling back.
 */
#include "OptionsPanelComponent.h"

#include "EditorZoom.h"
#include "processor/ParameterIds.h"
#include "widgets/Palette.h"
#include "widgets/TitledAttachment.h"
#include "widgets/Typefaces.h"

namespace vorl
{
namespace
{
constexpr int kRowHeight = 16;

void styleYellowLabel(juce::Label& label, const juce::String& text, float height)
{
    label.setText(text, juce::dontSendNotification);
    label.setFont(Typefaces::consolas(height));
    label.setColour(juce::Label::textColourId, Palette::accentYellow);
    label.setJustificationType(juce::Justification::centredLeft);
}
} // namespace

OptionsPanelComponent::OptionsPanelComponent(juce::AudioProcessorValueTreeState& parameterTree)
    : tree(parameterTree)
{
    styleYellowLabel(titleLabel, "OPTIONS MENU", 14.0f);
    addAndMakeVisible(titleLabel);

    // false means the viewport does not own matrixContent.
    matrixViewport.setViewedComponent(&matrixContent, false);
    matrixViewport.setScrollBarsShown(true, false);
    addAndMakeVisible(matrixViewport);

    closeButton.onClick = [this] { hide(); };
    addAndMakeVisible(closeButton);

    smoothingToggle.setColour(juce::ToggleButton::textColourId, Palette::textBright);
    addAndMakeVisible(smoothingToggle);
    if (tree.getParameter(vorl::ParamId::dynamicSmoothing) != nullptr)
        smoothingAttachment = attachButton(tree, vorl::ParamId::dynamicSmoothing, smoothingToggle);

    for (const int percent : EditorZoom::kPercents)
        zoomBox.addItem("Zoom " + juce::String(percent) + "%", percent);
    // Selecting without notification keeps onChange from firing during construction.
    zoomBox.setSelectedId(EditorZoom::kDefaultPercent, juce::dontSendNotification);
    zoomBox.setTooltip("Window size");
    zoomBox.onChange = [this]
    {
        // Id 0 means nothing is selected, for example after setZoomPercent with a value that is
        // not in the list; that case is not reported.
        if (onZoomChosen && zoomBox.getSelectedId() != 0)
            onZoomChosen(zoomBox.getSelectedId());
    };
    addAndMakeVisible(zoomBox);
}

void OptionsPanelComponent::setZoomPercent(int percent)
{
    zoomBox.setSelectedId(percent, juce::dontSendNotification);
}

OptionsPanelComponent::~OptionsPanelComponent()
{
    // The hide timer is stopped and running slides are cancelled where they are, without jumping
    // to their end position. The attachment is then released explicitly, first.
    stopTimer();
    animator.cancelAllAnimations(false);
    smoothingAttachment.reset();
}

void OptionsPanelComponent::buildRandomMatrixUI()
{
    // Without a matrix nothing is built. A rebuild first drops the old toggles, captions and
    // children.
    if (matrix == nullptr)
        return;
    rowToggles.clear();
    groupCaptions.clear();
    matrixContent.removeAllChildren();

    styleYellowLabel(matrixHeading, "RANDOM MATRIX", 12.0f);
    matrixContent.addAndMakeVisible(matrixHeading);
    matrixHeading.setBounds(0, 0, 300, 18);

    // The two buttons share the heading's row, at its right.
    allOnButton.setButtonText("All On");
    allOffButton.setButtonText("All Off");
    allOnButton.onClick = [this]
    {
        // After setting every row, the toggles are resynced from the matrix.
        matrix->setAll(true);
        refreshRowToggles();
    };
    allOffButton.onClick = [this]
    {
        matrix->setAll(false);
        refreshRowToggles();
    };
    matrixContent.addAndMakeVisible(allOnButton);
    matrixContent.addAndMakeVisible(allOffButton);
    allOnButton.setBounds(150, 1, 64, 16);
    allOffButton.setBounds(220, 1, 64, 16);

    // Rows fill two 140 px columns at x = 0 and x = 144, and y advances by a row only after the
    // second column. For example, a group of three gets its caption at 20, two toggles at 35 and
    // one at 51, and the next caption lands at 67.
    int y = 20;
    int column = 0;
    juce::String currentGroup;
    bool haveGroup = false;
    for (const auto& row : matrix->getRows())
    {
        // haveGroup makes the first row open a group even when its group name is empty.
        if (!haveGroup || currentGroup != row.group)
        {
            // A half-filled row is closed before the new caption is placed.
            if (column == 1)
                y += kRowHeight;
            auto caption = std::make_unique<juce::Label>();
            styleYellowLabel(*caption, row.group, 12.0f);
            caption->setBounds(0, y, 280, 14);
            matrixContent.addAndMakeVisible(*caption);
            groupCaptions.push_back(std::move(caption));
            currentGroup = row.group;
            haveGroup = true;
            column = 0;
            y += 15;
        }
        RowToggle toggle{std::make_unique<juce::ToggleButton>(row.caption), row.id};
        auto* button = toggle.button.get();
        button->setToggleState(matrix->isEnabled(row.id), juce::dontSendNotification);
        const juce::String id = row.id;
        // The id is captured by value, so each button writes its own row.
        button->onClick = [this, button, id] { matrix->setEnabled(id, button->getToggleState()); };
        button->setBounds(column == 1 ? 144 : 0, y, 140, kRowHeight);
        matrixContent.addAndMakeVisible(*button);
        rowToggles.push_back(std::move(toggle));
        if (column == 1)
            y += kRowHeight;
        column = 1 - column;
    }
    // After a full last row, y has already moved past it, so one row is taken back. Either way the
    // height is the last row's top plus 28.
    matrixContent.setSize(300, y + 28 - (column == 0 ? kRowHeight : 0));
    matrixContent.repaint();
    // Relayout waits for a parent, because resized sizes the viewport from the content height.
    if (getParentComponent() != nullptr)
    {
        resized();
        repaint();
    }
}

void OptionsPanelComponent::refreshRowToggles()
{
    if (matrix == nullptr)
        return;
    for (auto& toggle : rowToggles)
        toggle.button->setToggleState(matrix->isEnabled(toggle.id), juce::dontSendNotification);
}

void OptionsPanelComponent::show()
{
    // The matrix view is built lazily on the first show, if a matrix is set by then.
    if (matrix != nullptr && matrixContent.getNumChildComponents() == 0)
        buildRandomMatrixUI();
    open = true;
    setVisible(true);
    // The slide ends at x = parent width - kWidth, flush with the right edge. Without a parent,
    // the panel only becomes visible.
    if (auto* parent = getParentComponent())
        animator.animateComponent(this, getBounds().withX(parent->getWidth() - kWidth), 1.0f, kSlideMs, false,
                                  1.0, 0.0);
    toFront(true);
    if (onVisibilityChanged)
        onVisibilityChanged(true);
}

void OptionsPanelComponent::hide()
{
    open = false;
    if (auto* parent = getParentComponent())
        animator.animateComponent(this, getBounds().withX(parent->getWidth()), 1.0f, kSlideMs, false, 1.0,
                                  0.0);
    // The timer lasts as long as the slide. If show runs before it fires, open is true again and
    // the panel stays visible.
    startTimer(kSlideMs);
    if (onVisibilityChanged)
        onVisibilityChanged(false);
}

void OptionsPanelComponent::timerCallback()
{
    stopTimer();
    if (!open)
        setVisible(false);
}

void OptionsPanelComponent::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    closeButton.setBounds(w - 22, 4, 14, 14);
    titleLabel.setBounds(8, 6, w - 16, 18);
    smoothingToggle.setBounds(8, 30, w - 16 - kZoomBoxWidth - 4, 18);
    zoomBox.setBounds(w - 8 - kZoomBoxWidth, 30, kZoomBoxWidth, 18);
    smoothingBox = {4, 26, w - 8, 26};
    if (matrix != nullptr && matrixContent.getNumChildComponents() > 0)
    {
        // The space below 78 px is rounded down to whole rows, then kept between one row and the
        // content height. For example, h = 300 gives 222, which becomes 208 (13 rows), and content
        // 180 high cuts that to 180.
        int b = std::max(0, h - 78) / kRowHeight * kRowHeight;
        b = juce::jlimit(kRowHeight, std::max(kRowHeight, matrixContent.getHeight()), b);
        matrixViewport.setBounds(8, 62, w - 16, b);
        matrixBox = {4, 58, w - 8, b + 8};
    }
    else
    {
        // A zero-height box tells paint to skip the matrix frame.
        matrixBox = {};
    }
}

void OptionsPanelComponent::paint(juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    g.setColour(Palette::windowBg);
    g.fillRoundedRectangle(bounds, 5.0f);
    g.setColour(Palette::outline.brighter(0.3f));
    g.drawRoundedRectangle(bounds, 5.0f, 1.0f);
    for (const auto& box : {smoothingBox, matrixBox})
    {
        // Boxes with no height are skipped; the others are filled and outlined.
        if (box.getHeight() <= 0)
            continue;
        g.setColour(Palette::insetBg);
        g.fillRoundedRectangle(box.toFloat(), 4.0f);
        g.setColour(Palette::border);
        g.drawRoundedRectangle(box.toFloat(), 4.0f, 0.5f);
    }
}
} // namespace vorl
