/*
 * Builds the width and ping-pong strip. It holds two sliders that are attached to tree parameters
 * when those exist, read-outs refreshed by a 10 Hz timer, and a width label whose click toggles
 * the No Mid parameter as one gesture. The constructor sets up each slider and its drag
 * forwarding, attaches them, runs one tick so the labels are correct before the first timer
 * callback, and then starts the timer.
 */
#include "MainControlsComponent.h"

#include "processor/ParameterIds.h"
#include "widgets/BodySliderRow.h"
#include "widgets/Palette.h"
#include "widgets/ParameterGesture.h"
#include "widgets/TitledAttachment.h"
#include "widgets/Typefaces.h"

namespace vorl
{
namespace
{
constexpr const char* kWidthId = vorl::ParamId::widen;
constexpr const char* kPingPongId = vorl::ParamId::pingPongAmount;
constexpr const char* kNoMidId = vorl::ParamId::noMid;

void styleReadout(juce::Label& label, const juce::String& text)
{
    label.setText(text, juce::dontSendNotification);
    label.setFont(Typefaces::defaultSans(12.0f));
    label.setColour(juce::Label::textColourId, Palette::accentIndigo);
    label.setJustificationType(juce::Justification::centredRight);
}

std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment>
attach(juce::AudioProcessorValueTreeState& tree, const char* id, juce::Slider& slider)
{
    // A parameter missing from the tree leaves the slider unattached and the stored attachment
    // null.
    if (tree.getParameter(id) == nullptr)
        return nullptr;
    return attachSlider(tree, id, slider);
}
} // namespace

MainControlsComponent::MainControlsComponent(juce::AudioProcessorValueTreeState& treeIn)
    : FrameSyncedTimer(this), tree(treeIn)
{
    const auto forward = [this](TdSlider& slider, const char* id)
    {
        // Each slider is tagged with its parameter id, and its drag start and end are passed on to
        // the owner's onDragStart and onDragEnd.
        slider.paramId = id;
        forwardDrags(slider, onDragStart, onDragEnd);
        addAndMakeVisible(slider);
    };

    // The width range 0..15 has 7.5 as its reset and detent value; isWetSignalMuted reads 7.5 as
    // 0% and 0 as -100%.
    widthSlider.setRange(0.0, 15.0, 0.0);
    widthSlider.resetValue = 7.5;
    widthSlider.detentValue = 7.5;
    widthSlider.detentRange = 0.3;
    forward(widthSlider, kWidthId);

    pingPongSlider.setRange(0.0, 100.0, 1.0);
    pingPongSlider.resetValue = 0.0;
    forward(pingPongSlider, kPingPongId);

    widthLabel.setText("WIDTH", juce::dontSendNotification);
    widthLabel.setFont(Typefaces::defaultSans(11.0f, juce::Font::underlined));
    widthLabel.setColour(juce::Label::textColourId, Palette::accentIndigo);
    // This component listens to the label so that mouseUp can treat a click on it as the No Mid
    // toggle.
    widthLabel.addMouseListener(this, false);
    widthLabel.setMouseCursor(juce::MouseCursor::PointingHandCursor);

    pingPongLabel.setText("PING PONG", juce::dontSendNotification);
    pingPongLabel.setFont(Typefaces::defaultSans(11.0f));
    pingPongLabel.setColour(juce::Label::textColourId, Palette::accentIndigo);

    // These are placeholder texts, replaced by the tick at the end of the constructor.
    styleReadout(widthValueLabel, "0");
    styleReadout(pingPongValueLabel, "100%");

    for (auto* label : {&widthLabel, &pingPongLabel, &widthValueLabel, &pingPongValueLabel})
        addAndMakeVisible(*label);
    widthAttachment = attach(tree, kWidthId, widthSlider);
    pingPongAttachment = attach(tree, kPingPongId, pingPongSlider);

    for (auto* slider : {&widthSlider, &pingPongSlider})
    {
        slider->setColour(juce::Slider::thumbColourId, Palette::accentIndigo);
        slider->setColour(juce::Slider::trackColourId, Palette::accentIndigo);
    }
    tick();
    startTimerHz(kTimerHz);
}

MainControlsComponent::~MainControlsComponent()
{
    stopTimer();
    // The listener added in the constructor is removed, so the label keeps no pointer to this
    // component while members are torn down.
    widthLabel.removeMouseListener(this);
}

void MainControlsComponent::resized()
{
    const int w = getWidth();
    // Each half is b wide, with a 4 px gap between halves. Within a half, the 56 px label comes
    // first, then a slider b - 100 wide, then the 44 px read-out at the end. For example, w = 404
    // gives b = 200, the width slider at 56..156 and its read-out at 156..200.
    const int b = (w - 4) / 2;
    widthLabel.setBounds(0, 0, 56, 24);
    widthSlider.setBounds(56, 0, b - 100, 24);
    widthValueLabel.setBounds(b - 44, 0, 44, 24);
    pingPongLabel.setBounds(b + 4, 0, 56, 24);
    pingPongSlider.setBounds(b + 60, 0, b - 100, 24);
    pingPongValueLabel.setBounds(2 * b - 40, 0, 44, 24);
    // This is one rounded box behind the whole strip, filled and outlined by paint.
    boxes = {{0, 0, w, 24}};
}

void MainControlsComponent::paint(juce::Graphics& g)
{
    for (const auto& box : boxes)
    {
        const auto area = box.toFloat();
        g.setColour(Palette::insetBg);
        g.fillRoundedRectangle(area, 6.0f);
        g.setColour(Palette::accentIndigo);
        g.drawRoundedRectangle(area, 6.0f, 1.0f);
    }
}

void MainControlsComponent::mouseUp(const juce::MouseEvent& e)
{
    // Only a mouse-up on the width label toggles No Mid, and only when that parameter exists.
    if (e.eventComponent != &widthLabel)
        return;
    if (tree.getParameter(kNoMidId) == nullptr)
        return;
    // The parameter is flipped as one host gesture, and the label is refreshed at once instead of
    // at the next tick.
    ParameterGesture::setAsOneGesture(tree, kNoMidId, ParameterGesture::isOn(tree, kNoMidId) ? 0.0f : 1.0f);
    refreshWidthLabel();
}

void MainControlsComponent::refreshWidthLabel()
{
    const bool noMid = ParameterGesture::isOn(tree, kNoMidId);
    widthLabel.setText(noMid ? "NO MID" : "WIDTH", juce::dontSendNotification);
    widthLabel.setColour(juce::Label::textColourId, noMid ? Palette::accentYellow : Palette::accentIndigo);
}

bool MainControlsComponent::isWetSignalMuted() const
{
    // No Mid keeps only the side signal, and width at its minimum removes the side too.
    const double widthPercent = (widthSlider.getValue() / 7.5 - 1.0) * 100.0;
    // With No Mid on, only a width at the bottom of its range (slider value 0) counts as muted.
    return ParameterGesture::isOn(tree, kNoMidId) && widthPercent <= -100.0;
}

void MainControlsComponent::tick()
{
    refreshWidthLabel();
    if (isWetSignalMuted())
    {
        // The phase alternates every kBlinkTicks ticks, which at 10 Hz is 0.3 s per phase.
        if (++mutedCounter >= kBlinkTicks)
        {
            mutedCounter = 0;
            mutedPhase = !mutedPhase;
        }
        widthValueLabel.setText("MUTED", juce::dontSendNotification);
        widthValueLabel.setColour(juce::Label::textColourId, mutedPhase
                                                                 ? Palette::accentYellow
                                                                 : Palette::accentYellow.withAlpha(0.25f));
    }
    else
    {
        // Resetting both values makes every new mute start on the dim phase.
        mutedCounter = 0;
        mutedPhase = false;
        widthValueLabel.setText(widthSlider.getTextFromValue(widthSlider.getValue()),
                                juce::dontSendNotification);
        widthValueLabel.setColour(juce::Label::textColourId, Palette::accentIndigo);
    }
    pingPongValueLabel.setText(pingPongSlider.getTextFromValue(pingPongSlider.getValue()),
                               juce::dontSendNotification);
}
} // namespace vorl
