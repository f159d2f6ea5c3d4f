/*
 * Draws the editor's small vector icons. Each of the four grid icons writes its strokes in
 * coordinates of a fixed design grid and hands them to one helper. The helper scales the grid
 * uniformly to fit the area, centres it, sets the colour, and runs the drawing under a saved
 * graphics state. The chevron skips the grid and works directly in the area's own pixels.
 */
#include "EditorIcons.h"

namespace vorl::EditorIcons
{
namespace
{
// Runs draw(g) with the grid (gridWidth x gridHeight) fitted into the area; returns the drawn width.
template <typename Draw>
float inGrid(juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour, float gridWidth,
             float gridHeight, Draw draw)
{
    // The smaller ratio keeps the whole grid inside the area. For example, a 28 x 12 area with a
    // 14 x 12 grid gives f = min(1, 2) = 1, so the icon is 14 wide with 7 pixels spare on each
    // side.
    const float f = std::min(area.getHeight() / gridHeight, area.getWidth() / gridWidth);
    // These offsets centre the scaled grid on the area's centre along both axes.
    const float x = area.getCentreX() - f * gridWidth / 2.0f;
    const float y = area.getCentreY() - f * gridHeight / 2.0f;
    // The transform and colour are restored when the helper returns, so the caller's later drawing
    // is unaffected.
    juce::Graphics::ScopedSaveState saved(g);
    // The scale is applied before the translation, so grid point (gx, gy) lands at (x + f*gx, y +
    // f*gy). Stroke widths written in grid units scale by f as well.
    g.addTransform(juce::AffineTransform::scale(f).translated(x, y));
    g.setColour(colour);
    draw();
    // The drawn width is the scaled grid width, which is narrower than the area whenever the
    // height limits f.
    return gridWidth * f;
}
} // namespace

float drawSyncIcon(juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour)
{
    return inGrid(g, area, colour, 14.0f, 12.0f,
                  [&]
                  {
                      juce::Path stem;
                      // This is one polyline: up the left stem, across the slanted bar, and down
                      // the right stem, stroked with rounded joints and ends.
                      stem.startNewSubPath(4.0f, 10.0f);
                      stem.lineTo(4.0f, 2.0f);
                      stem.lineTo(10.0f, 1.0f);
                      stem.lineTo(10.0f, 6.0f);
                      g.strokePath(stem, juce::PathStrokeType(1.0f, juce::PathStrokeType::curved,
                                                              juce::PathStrokeType::rounded));
                      // Two small ellipses sit at the lower ends of the two stems.
                      g.drawEllipse(1.8f, 8.8f, 2.8f, 2.4f, 1.0f);
                      g.drawEllipse(7.8f, 4.8f, 2.8f, 2.4f, 1.0f);
                  });
}

float drawFlipIcon(juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour)
{
    return inGrid(g, area, colour, 16.0f, 12.0f,
                  [&]
                  {
                      // Two horizontal lines are drawn in opposite directions, and each is tipped
                      // with a filled triangle: the upper one points right and the lower one
                      // points left.
                      g.drawLine(1.0f, 3.0f, 13.0f, 3.0f, 1.2f);
                      g.drawLine(15.0f, 9.0f, 3.0f, 9.0f, 1.2f);
                      juce::Path heads;
                      heads.addTriangle(10.0f, 1.0f, 13.5f, 3.0f, 10.0f, 5.0f);
                      heads.addTriangle(6.0f, 7.0f, 2.5f, 9.0f, 6.0f, 11.0f);
                      g.fillPath(heads);
                  });
}

float drawReverseIcon(juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour)
{
    return inGrid(g, area, colour, 14.0f, 14.0f,
                  [&]
                  {
                      // Vertical, horizontal and two diagonal lines all cross at the grid centre
                      // (7, 7), with a filled dot over the crossing.
                      g.drawLine(7.0f, 0.5f, 7.0f, 13.5f, 1.1f);
                      g.drawLine(0.5f, 7.0f, 13.5f, 7.0f, 1.1f);
                      g.drawLine(2.5f, 2.5f, 11.5f, 11.5f, 0.9f);
                      g.drawLine(11.5f, 2.5f, 2.5f, 11.5f, 0.9f);
                      g.fillEllipse(5.7f, 5.7f, 2.6f, 2.6f);
                  });
}

float drawDiceIcon(juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour)
{
    return inGrid(
        g, area, colour, 14.0f, 14.0f,
        [&]
        {
            g.drawRoundedRectangle(1.0f, 1.0f, 12.0f, 12.0f, 2.0f, 1.0f);
            // Each dot is placed by its top-left corner, so the centre dot spans 6.1 to 7.9 around
            // 7.
            for (const auto& dot :
                 {juce::Point<float>(3.1f, 3.1f), {6.1f, 6.1f}, {9.1f, 9.1f}, {9.1f, 3.1f}, {3.1f, 9.1f}})
                g.fillEllipse(dot.x, dot.y, 1.8f, 1.8f);
        });
}

float drawChevronIcon(juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour, bool pointsLeft)
{
    // The half-height is 22% of the area's height. The tip sits e/2 to one side of the centre and
    // both ends e/2 to the other, so side = -1 mirrors it. For example, a 20-pixel-high area gives
    // e = 4.4, which makes a chevron 8.8 tall and 4.4 wide.
    const float e = 0.22f * area.getHeight();
    const float cx = area.getCentreX();
    const float cy = area.getCentreY();
    const float side = pointsLeft ? -1.0f : 1.0f;
    juce::Path chevron;
    chevron.startNewSubPath(cx - side * e / 2.0f, cy - e);
    chevron.lineTo(cx + side * e / 2.0f, cy);
    chevron.lineTo(cx - side * e / 2.0f, cy + e);
    g.setColour(colour);
    g.strokePath(chevron, juce::PathStrokeType(1.6f));
    // Unlike the grid icons, this reports the full area width rather than the width it drew.
    return area.getWidth();
}
} // namespace vorl::EditorIcons
