/*
 * Builds the pitch section's five slider rows and its shape picker, then keeps them in step with
 * the parameter tree. A 10 Hz timer calls refresh, which brings host and preset changes back into
 * the controls. User input goes out through the rows and through the picker's onChange, and a
 * picked shape is written as one gesture. shownShape caches the last shape shown, so the picker is
 * reset only when the stored value differs.
 */
#include "PitchBody.h"

#include "BodyLabels.h"
#include "ParameterGesture.h"
#include "processor/ParameterIds.h"

#include <cmath>

namespace vorl
{
PitchBody::PitchBody(juce::AudioProcessorValueTreeState& treeIn)
    : FrameSyncedTimer(this), tree(treeIn),
      rate(*this, treeIn, {"RATE", vorl::ParamId::pitchRate, 11, 0, 1000, 1, 0}),
      depth(*this, treeIn, {"DEPTH", vorl::ParamId::pitchDepth, 3, 0, 100, 1, 0}),
      pitch(*this, treeIn, {"PITCH", vorl::ParamId::pitch, 10, -50, 50, 0.1, 0}),
      regen(*this, treeIn, {"REGEN", vorl::ParamId::pitchRegen, 3, 0, 100, 1, 0}),
      mix(*this, treeIn, {"MIX", vorl::ParamId::pitchMix, 3, 0, 100, 1, 100})
{
    BodyLabels::styleName(shapeLabel, "SHAPE");
    addAndMakeVisible(shapeLabel);
    addAndMakeVisible(picker);

    for (auto* row : {&rate, &depth, &pitch, &regen, &mix})
        forwardDrags(row->slider, onSliderDragStart, onSliderDragEnd);
    picker.onChange = [this](int shape) { shapePicked(shape); };
    // Refreshing before the timer starts makes the controls show the stored values at once.
    // shownShape starts at -1, so this first pass also lights the picker.
    refresh();
    startTimerHz(10);
}

PitchBody::~PitchBody()
{
    // Stopping the timer first keeps a pending tick from calling refresh on a component that is
    // being torn down.
    stopTimer();
}

void PitchBody::shapePicked(int shape)
{
    // Recording the shape before writing it stops the next refresh from calling setSelected again
    // for the same shape.
    shownShape = shape;
    ParameterGesture::setAsOneGesture(tree, vorl::ParamId::pitchShape, static_cast<float>(shape));
    // Only the smooth random shape draws on a seed of its own.
    if (onRandomShape && shape == 6)
        onRandomShape();
}

void PitchBody::refresh()
{
    const bool doubledNow = ParameterGesture::isOn(tree, vorl::ParamId::pitch2x);
    // Display scales are touched only when the switch changes, not on every tick.
    if (doubledNow != doubled)
    {
        doubled = doubledNow;
        for (auto* row : {&rate, &depth, &pitch})
        {
            // Only rate, depth and pitch take the doubled scale. Regen and mix always read at 1.
            const float scale = doubled ? 2.0f : 1.0f;
            if (row->slider.displayScale != scale)
            {
                row->slider.displayScale = scale;
                row->slider.repaint();
            }
        }
    }
    for (auto* row : {&rate, &depth, &pitch, &regen, &mix})
        row->refreshValue();

    const float shapeValue = ParameterGesture::plainValue(tree, vorl::ParamId::pitchShape);
    // A NaN or infinite value reads as shape 0. The cast truncates, so 5.9 becomes 5.
    const int shape = std::isfinite(shapeValue) ? static_cast<int>(shapeValue) : 0;
    if (shape != shownShape)
    {
        shownShape = shape;
        picker.setSelected(shape);
    }
}

void PitchBody::setSliderColour(juce::Colour colour)
{
    for (auto* row : {&rate, &depth, &pitch, &regen, &mix})
        row->setColour(colour);
    picker.accent = TdButton::blue;
    picker.applyAccent();
}

void PitchBody::resized()
{
    const int w = getWidth();
    // b is half the width after a 4 px gap. For w = 500, b = 248: the left slider is 148 wide with
    // its value at 204, and the right column starts at 262, with its slider at 318 and 138 wide.
    // For w = 420, b = 208 is narrow, so the fixed 110, 166, 224 and 280 are used and the right
    // slider is 96 wide.
    const int b = (w - 4) / 2;
    const bool narrow = b < kNarrowHalfWidth;
    const int leftSliderWidth = narrow ? 110 : b - 100;
    const int leftValueX = narrow ? 166 : b - 44;
    const int rightX = narrow ? 224 : b + 14;
    const int rightSliderX = narrow ? 280 : b + 70;
    const int rightSliderWidth = w - 44 - rightSliderX;
    const int rightValueX = w - BodySliderRow::kValueWidth;
    constexpr int leftValueWidth = 54;
    const int rowPitch = BodySliderRow::kRowPitch;

    rate.place(0, 0, leftSliderWidth, leftValueX, leftValueWidth);
    depth.place(rightX, 0, rightSliderWidth, rightValueX);
    pitch.place(0, rowPitch, leftSliderWidth, leftValueX, leftValueWidth);
    regen.place(rightX, rowPitch, rightSliderWidth, rightValueX);
    // The third row puts the shape label and picker in the left column, beside mix on the right.
    shapeLabel.setBounds(0, 2 * rowPitch, BodySliderRow::kNameWidth, BodySliderRow::kRowHeight);
    picker.setBounds(BodySliderRow::kNameWidth, 2 * rowPitch, narrow ? 164 : b - 46,
                     BodySliderRow::kRowHeight);
    mix.place(rightX, 2 * rowPitch, rightSliderWidth, rightValueX);
}
} // namespace vorl
