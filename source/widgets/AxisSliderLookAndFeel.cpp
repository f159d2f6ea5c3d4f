/*
 * Draws linear sliders as a dark rounded groove, a silver fill from the start of the travel to the
 * thumb, and a round white thumb with a halo. Vertical sliders fill upward from the bottom; every
 * other style is drawn as a horizontal slider that fills from the left.
 */
#include "AxisSliderLookAndFeel.h"

#include "Palette.h"

namespace vorl
{
namespace
{
const juce::Colour trackWell{0xff16161b};
const juce::Colour trackEdge{0xff2c2c34};
constexpr float kThumbRadius = 13.0f;
constexpr float kTrackThickness = 5.0f;
constexpr float kTrackCorner = 2.5f;
} // namespace

AxisSliderLookAndFeel::AxisSliderLookAndFeel()
{
    setColour(juce::Slider::backgroundColourId, Palette::panelBg);
    setColour(juce::Slider::thumbColourId, Palette::white);
    setColour(juce::Slider::trackColourId, Palette::border);
}

void AxisSliderLookAndFeel::drawLinearSlider(juce::Graphics& g, int x, int y, int width, int height,
                                             float sliderPos, float, float, juce::Slider::SliderStyle style,
                                             juce::Slider& slider)
{
    // Hovering, dragging or a pressed mouse button makes the slider hot, which brightens the
    // thumb's halo.
    const bool hot = slider.isMouseOverOrDragging() || slider.isMouseButtonDown();
    const auto fx = static_cast<float>(x);
    const auto fy = static_cast<float>(y);
    const auto fw = static_cast<float>(width);
    const auto fh = static_cast<float>(height);

    if (style == juce::Slider::LinearVertical)
    {
        const float cx = fx + fw * 0.5f;
        // The groove starts kTrackCorner left of the centre and is kTrackThickness wide; since 2.5
        // is half of 5, it sits centred on cx.
        const juce::Rectangle<float> well(cx - kTrackCorner, fy, kTrackThickness, fh);
        g.setColour(trackWell);
        g.fillRoundedRectangle(well, kTrackCorner);
        g.setColour(trackEdge);
        g.drawRoundedRectangle(well, kTrackCorner, 1.0f);

        // The gradient runs from quarter-alpha silver at the bottom to full silver at the thumb.
        g.setGradientFill(juce::ColourGradient(Palette::silver.withAlpha(0.25f), cx, fy + fh, Palette::silver,
                                               cx, sliderPos, false));
        // jmax keeps the height from going negative when sliderPos lies below the bottom edge.
        g.fillRoundedRectangle(cx - kTrackCorner, sliderPos, kTrackThickness,
                               juce::jmax(0.0f, (fy + fh) - sliderPos), kTrackCorner);
        drawThumb(g, {cx, sliderPos}, hot);
        return;
    }

    const float cy = fy + fh * 0.5f;
    const juce::Rectangle<float> well(fx, cy - kTrackCorner, fw, kTrackThickness);
    g.setColour(trackWell);
    g.fillRoundedRectangle(well, kTrackCorner);
    g.setColour(trackEdge);
    g.drawRoundedRectangle(well, kTrackCorner, 1.0f);

    g.setGradientFill(juce::ColourGradient(Palette::silver.withAlpha(0.25f), fx, cy, Palette::silver,
                                           sliderPos, cy, false));
    g.fillRoundedRectangle(fx, cy - kTrackCorner, juce::jmax(0.0f, sliderPos - fx), kTrackThickness,
                           kTrackCorner);
    drawThumb(g, {sliderPos, cy}, hot);
}

void AxisSliderLookAndFeel::drawThumb(juce::Graphics& g, juce::Point<float> centre, bool hot)
{
    g.setColour(Palette::white.withAlpha(hot ? 0.45f : 0.18f));
    // The halo is 26 pixels across, twice the 13-pixel body drawn over it.
    g.fillEllipse(juce::Rectangle<float>(2.0f * kThumbRadius, 2.0f * kThumbRadius).withCentre(centre));

    const auto body = juce::Rectangle<float>(kThumbRadius, kThumbRadius).withCentre(centre);
    g.setColour(juce::Colours::black.withAlpha(0.5f));
    // A half-black copy one pixel lower reads as a drop shadow under the body.
    g.fillEllipse(body.translated(0.0f, 1.0f));
    g.setColour(Palette::white);
    g.fillEllipse(body);
    g.setColour(juce::Colours::white.withAlpha(0.3f));
    g.drawEllipse(body, 1.0f);
}
} // namespace vorl
