/*
 * Builds the tape section's eight slider rows on one parameter tree and keeps their read-outs
 * current on a 10 Hz timer. The constructor gives four rows parameter-formatted text and forwards
 * every row's drags. Drag starts reach onSliderDragStart directly, while every drag end goes
 * through dragEnded. refresh runs once before the timer starts, so the first paint already shows
 * current values and dimming.
 */
#include "TapeDegradationBody.h"
#include "processor/ParameterText.h"

#include "Palette.h"
#include "ParameterGesture.h"
#include "Typefaces.h"
#include "processor/ParameterIds.h"
#include "processor/ParameterText.h"

#include <cmath>

namespace vorl
{
TapeDegradationBody::TapeDegradationBody(juce::AudioProcessorValueTreeState& treeIn)
    : FrameSyncedTimer(this), tree(treeIn),
      wear(*this, treeIn, {"WEAR", vorl::ParamId::tapeWear, 3, 0, 100, 1, 25}),
      bump(*this, treeIn, {"LO BUMP", vorl::ParamId::tapeHeadBump, 12, 0, 100, 1, 20}),
      drive(*this, treeIn, {"DRIVE", vorl::ParamId::tapeIn, 3, 0, 100, 1, 50}),
      output(*this, treeIn, {"OUT", vorl::ParamId::tapeOut, 3, 0, 100, 1, 50}),
      lowPass(*this, treeIn, {"LPF", vorl::ParamId::tapeLpf, 3, 0, 100, 1, 100}),
      mix(*this, treeIn, {"MIX", vorl::ParamId::tapeMix, 3, 0, 100, 1, 100}),
      flutter(*this, treeIn, {"FLUTTER", vorl::ParamId::tapeFlutter, 3, 0, 100, 1, 0}),
      speed(*this, treeIn, {"SPEED", vorl::ParamId::tapeFlutterSpeed, 3, 0, 100, 1, 50})
{
    wear.slider.inverted = true;
    mix.name.setColour(juce::Label::textColourId, Palette::amber);
    wear.setValueText(bypassablePercentText);
    drive.setValueText(bypassablePercentText);
    output.setValueText(outputText);
    lowPass.setValueText(lowPassText);

    for (auto* r : {&wear, &bump, &drive, &output, &lowPass, &mix, &flutter, &speed})
        forwardDrags(r->slider, onSliderDragStart, dragEnded);
    refresh();
    startTimerHz(10);
}

TapeDegradationBody::~TapeDegradationBody()
{
    // Stopping here, while the rows still exist, matters because the timer base is destroyed only
    // after the members.
    stopTimer();
}

BodySliderRow& TapeDegradationBody::row(const juce::String& paramId)
{
    for (auto* r : {&wear, &bump, &drive, &output, &lowPass, &mix, &flutter, &speed})
        if (r->slider.paramId == paramId)
            return *r;
    // An unknown id trips the debug assertion and returns the wear row, so callers still get a
    // reference.
    jassertfalse;
    return wear;
}

juce::String TapeDegradationBody::bypassablePercentText(double value)
{
    return vorl::parameterText(vorl::ParamId::tapeIn, static_cast<float>(value), {});
}

juce::String TapeDegradationBody::outputText(double value)
{
    return vorl::parameterText(vorl::ParamId::tapeOut, static_cast<float>(value), {});
}

juce::String TapeDegradationBody::lowPassText(double value)
{
    return vorl::parameterText(vorl::ParamId::tapeLpf, static_cast<float>(value), {});
}

void TapeDegradationBody::refresh()
{
    for (auto* r : {&wear, &bump, &drive, &output, &lowPass, &mix, &flutter, &speed})
        r->refreshValue();

    // Wear and bump are reset to full opacity on each tick; only the flutter pair can be dimmed.
    wear.setAlpha(1.0f);
    bump.setAlpha(1.0f);
    const bool tapeOn = ParameterGesture::isOn(tree, vorl::ParamId::tape);
    const bool flutterIdle = ParameterGesture::plainValue(tree, vorl::ParamId::tapeFlutter) <= 0.0f;
    // Dimmed only when both hold: the tape stage is on and flutter depth is 0 or below. With the
    // stage off, both stay at full opacity.
    const float motionAlpha = tapeOn && flutterIdle ? kInactiveAlpha : 1.0f;
    flutter.setAlpha(motionAlpha);
    speed.setAlpha(motionAlpha);
}

void TapeDegradationBody::setSliderColour(juce::Colour colour)
{
    for (auto* r : {&wear, &bump, &drive, &output, &lowPass, &mix, &flutter, &speed})
        r->setColour(colour);
    // This runs after the loop, so wear keeps its copper colour whatever colour is passed.
    wear.setColour(Palette::accentCopper);
}

void TapeDegradationBody::resized()
{
    // Two columns split the width after a 4-pixel gap: a width of 404 gives a = 200, so left rows
    // start at x 0 and right rows at x 204.
    const int a = (getWidth() - 4) / 2;
    const auto placePair = [a](BodySliderRow& left, BodySliderRow& right, int y)
    {
        left.place(0, y, a - 100, a - 44);
        right.place(a + 4, y, a - 100, 2 * a - 40);
    };
    const int rowPitch = BodySliderRow::kRowPitch;
    placePair(wear, bump, 0);
    placePair(drive, output, rowPitch);
    placePair(lowPass, mix, 2 * rowPitch);
    // The flutter pair sits at kFlutterRowY, just under the MOTION heading, rather than at the
    // next row pitch.
    placePair(flutter, speed, kFlutterRowY);
}

void TapeDegradationBody::paint(juce::Graphics& g)
{
    const juce::String heading("MOTION");
    const auto font = Typefaces::consolas(11.0f);
    const int textWidth = font.getStringWidth(heading);
    const int w = getWidth();
    // The divider runs 8 pixels below the heading top, the middle of its 16-pixel text row.
    const int lineY = kMotionY + 8;
    g.setColour(Palette::outline.withAlpha(0.7f));
    g.fillRect(0, lineY, 48, 1);
    // The line breaks from x 48 to textWidth + 64 around the heading drawn from x 56. jmax keeps
    // the right segment from getting a negative width on a narrow body.
    g.fillRect(textWidth + 64, lineY, juce::jmax(w - textWidth - 64, 0), 1);
    g.setColour(Palette::textBright);
    g.setFont(font);
    g.drawText(heading, 56, kMotionY, juce::jmax(w - 56, 0), 16, juce::Justification::centredLeft, false);
}
} // namespace vorl
