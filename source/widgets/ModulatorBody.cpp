/*
 * Builds a modulator section from a Setup and keeps its shape picker in step with the shape
 * parameter. A pick is written back as one gesture. A parameter change stores the shape in an
 * atomic. On the message thread it is shown at once; otherwise the 10 Hz refresh shows it,
 * together with the slider rows' read-outs. shownShape stops the picker being reset to the shape
 * it already shows.
 */
#include "ModulatorBody.h"

#include "BodyLabels.h"
#include "ParameterGesture.h"
#include "processor/ParameterIds.h"

#include <cmath>

namespace vorl
{
namespace
{
bool isRandomShape(int shape)
{
    // Shapes 5 and 6 are the ones that trigger onRandomShape.
    return shape == 5 || shape == 6;
}

int shapeOf(float value)
{
    // NaN or infinity reads as shape 0; other values truncate toward zero, so 2.9 is shape 2.
    return std::isfinite(value) ? static_cast<int>(value) : 0;
}
} // namespace

ModulatorBody::ModulatorBody(juce::AudioProcessorValueTreeState& treeIn, const Setup& setup)
    : FrameSyncedTimer(this), tree(treeIn), shapeId(setup.shapeId),
      rightValuesAtEdge(setup.rightValuesAtEdge), rate(*this, treeIn, setup.rate),
      depth(*this, treeIn, setup.depth), phase(*this, treeIn, setup.phase),
      offset(*this, treeIn, setup.offset)
{
    phase.slider.beatPhaseSnap = true;
    BodyLabels::styleName(shapeLabel, "SHAPE");
    addAndMakeVisible(shapeLabel);

    picker.accent = setup.pickerAccent;
    picker.applyAccent();
    addAndMakeVisible(picker);

    // Read before the listener is attached, so the picker starts on the stored shape.
    latestShape = shapeOf(ParameterGesture::plainValue(tree, shapeId));
    showShape(latestShape);
    picker.onChange = [this](int shape) { shapePicked(shape); };

    tree.addParameterListener(shapeId, this);
    startTimerHz(10);
}

ModulatorBody::~ModulatorBody()
{
    // Stops the ticks and detaches the listener so neither calls into a destroyed body.
    stopTimer();
    tree.removeParameterListener(shapeId, this);
}

void ModulatorBody::shapePicked(int shape)
{
    // Recording the pick first turns the echo through parameterChanged into a no-op in showShape.
    shownShape = shape;
    ParameterGesture::setAsOneGesture(tree, shapeId, static_cast<float>(shape));
    if (onRandomShape && isRandomShape(shape))
        onRandomShape();
}

void ModulatorBody::parameterChanged(const juce::String&, float newValue)
{
    latestShape = shapeOf(newValue);
    // Off the message thread (host automation) the timer shows it on its next tick.
    if (juce::MessageManager::existsAndIsCurrentThread())
        showShape(latestShape);
}

void ModulatorBody::showShape(int shape)
{
    if (shape == shownShape)
        return;
    shownShape = shape;
    picker.setSelected(shape);
}

void ModulatorBody::refresh()
{
    for (auto* row : {&rate, &depth, &phase, &offset})
        row->refreshValue();
    showShape(latestShape);
}

void ModulatorBody::setSliderColour(juce::Colour colour)
{
    for (auto* row : {&rate, &depth, &phase, &offset})
        row->setColour(colour);
}

void ModulatorBody::resized()
{
    const int w = getWidth();
    const int b = (w - 4) / 2;
    const int c = b - 100;
    // For width 500: b = 248 and c = 148. The left rows get 204 as their last place argument. The
    // right rows get 456, or width minus kValueWidth when rightValuesAtEdge.
    const int rightValueX = rightValuesAtEdge ? w - BodySliderRow::kValueWidth : 2 * b - 40;
    const int pitch = BodySliderRow::kRowPitch;

    rate.place(0, 0, c, b - 44);
    depth.place(b + 4, 0, c, rightValueX);
    shapeLabel.setBounds(0, pitch, BodySliderRow::kNameWidth, BodySliderRow::kRowHeight);
    picker.setBounds(BodySliderRow::kNameWidth, pitch, 224, BodySliderRow::kRowHeight);
    phase.place(0, 2 * pitch, c, b - 44);
    offset.place(b + 4, 2 * pitch, c, rightValueX);
}

// TremoloBody passes false for rightValuesAtEdge; WaveBody passes true.
TremoloBody::TremoloBody(juce::AudioProcessorValueTreeState& tree)
    : ModulatorBody(tree, {{"RATE", vorl::ParamId::tremoloRate, 8, 0, 1000, 1, 753},
                           {"DEPTH", vorl::ParamId::tremoloDepth, 3, 0, 100, 1, 80},
                           vorl::ParamId::tremoloShape,
                           TdButton::green,
                           {"PHASE", vorl::ParamId::tremoloPhase, 5, -180, 180, 1, 0},
                           {"OFFSET", vorl::ParamId::tremoloOffset, 5, -180, 180, 1, 0},
                           false})
{
}

WaveBody::WaveBody(juce::AudioProcessorValueTreeState& tree)
    : ModulatorBody(tree, {{"RATE", vorl::ParamId::waveRate, 8, 0, 1000, 1, 523},
                           {"DENSITY", vorl::ParamId::waveDensity, 3, 0, 100, 1, 70},
                           vorl::ParamId::waveShape,
                           TdButton::purple,
                           {"PHASE", vorl::ParamId::wavePhase, 5, -180, 180, 1, 0},
                           {"OFFSET", vorl::ParamId::waveOffset, 5, -180, 180, 1, 0},
                           true})
{
}
} // namespace vorl
