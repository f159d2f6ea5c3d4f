/*
 * Hosts at most one dialog, which it owns as content, over a darkened cover. show swaps in the new
 * content, centres it through resized and brings the overlay to the front. close removes and
 * destroys the content and hides the overlay, and a press outside the content's bounds calls
 * close.
 */
#include "DialogOverlay.h"

#include "Palette.h"

namespace vorl
{
DialogOverlay::DialogOverlay()
{
    setVisible(false);
    setInterceptsMouseClicks(true, true);
}

void DialogOverlay::show(std::unique_ptr<juce::Component> newContent)
{
    if (content != nullptr)
        removeChildComponent(content.get());
    content = std::move(newContent);
    if (content != nullptr)
        addAndMakeVisible(*content);
    setVisible(true);
    resized();
    toFront(true);
}

void DialogOverlay::closeAround(juce::Component& dialog)
{
    if (auto* overlay = dialog.findParentComponentOfClass<DialogOverlay>())
        overlay->close();
}

void DialogOverlay::paintDialogPanel(juce::Graphics& g, juce::Rectangle<float> bounds)
{
    g.setColour(Palette::windowBg);
    g.fillRoundedRectangle(bounds, 8.0f);
    g.setColour(Palette::outline);
    g.drawRoundedRectangle(bounds, 8.0f, 0.5f);
}

void DialogOverlay::close()
{
    if (content != nullptr)
        removeChildComponent(content.get());
    content.reset();
    setVisible(false);
}

void DialogOverlay::mouseDown(const juce::MouseEvent& e)
{
    // The position is converted into this component's coordinates, the same space as the content's
    // bounds it is compared with.
    const auto position = e.getEventRelativeTo(this).getPosition();
    if (content != nullptr && content->getBounds().contains(position))
        return;
    close();
}

void DialogOverlay::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colours::black.withAlpha(0.78f));
}

void DialogOverlay::resized()
{
    if (content == nullptr)
        return;
    // Content with no size yet gets the fallback size: a 0x0 dialog in an 800x600 overlay becomes
    // 288x200, placed at (256, 200).
    const int w = content->getWidth() < 1 ? kFallbackWidth : content->getWidth();
    const int h = content->getHeight() < 1 ? kFallbackHeight : content->getHeight();
    content->setBounds((getWidth() - w) / 2, (getHeight() - h) / 2, w, h);
}
} // namespace vorl
