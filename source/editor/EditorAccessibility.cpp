// Keyboard and screen-reader access to the editor: hand-drawn controls get focusable stand-ins
// over them, every control a title, and the focused one a visible ring.
#include "PluginEditor.h"
#include "processor/ParameterIds.h"
#include "widgets/KeyboardControl.h"
#include "widgets/Palette.h"

namespace vorl
{
namespace
{
// Side in pixels of the square focus target placed over each point-like handle of the tap display.
constexpr int kHandleTargetSize = 16;

juce::Rectangle<int> around(juce::Point<float> centre)
{
    // Centred on the handle and rounded, so a centre of (100.3, 50) gives the rectangle (92, 42,
    // 16, 16).
    return juce::Rectangle<float>(kHandleTargetSize, kHandleTargetSize).withCentre(centre).toNearestInt();
}
} // namespace

// The target becomes a child of `over`, so `place` must return bounds in `over`'s coordinates.
// keyTargets owns the target and keeps `place` so that placeKeyTargets can recompute the bounds
// later.
void TarnelDelayAudioProcessorEditor::addKeyTarget(juce::Component& over,
                                                   std::unique_ptr<juce::Component> target,
                                                   std::function<juce::Rectangle<int>()> place)
{
    over.addAndMakeVisible(*target);
    keyTargets.push_back({std::move(target), std::move(place)});
}

void TarnelDelayAudioProcessorEditor::buildKeyboardAccess()
{
    // getParameter's result is dereferenced, so each id passed in must name a parameter in the
    // tree.
    auto& tree = processor.apvts;
    const auto parameterTarget = [&tree](const char* id, const juce::String& title, const juce::String& help)
    { return std::make_unique<ParameterKeyTarget>(*tree.getParameter(id), title, help); };

    addKeyTarget(titleLabel,
                 std::make_unique<PressKeyTarget>("About Vorl Delay", "Shows the About dialog.",
                                                  [this] { titleLabel.onClick(); }),
                 [this] { return titleLabel.getLocalBounds(); });
    addKeyTarget(presetPanel,
                 std::make_unique<PressKeyTarget>("Preset menu", "Loads, saves and organizes presets.",
                                                  [this] { presetPanel.showPresetMenu(); }),
                 [this] { return presetPanel.getLocalBounds().withTrimmedLeft(46); });
    addKeyTarget(tapCountBox,
                 parameterTarget(vorl::ParamId::tapCount, "Tap Count", "How many taps the pattern has."),
                 [this] { return tapCountBox.getLocalBounds(); });

    // The handle lambdas ask the curves for positions each time placeKeyTargets runs, so the
    // targets track the handles only as often as it is called.
    auto& curvesOf = visualizer;
    addKeyTarget(visualizer,
                 parameterTarget(vorl::ParamId::predelay, "Predelay",
                                 "Time before the first tap: the START handle of the tap display."),
                 [&curvesOf] { return around(curvesOf.curves().predelayHandle()); });
    addKeyTarget(visualizer,
                 parameterTarget(vorl::ParamId::decayCurve, "Decay Curve",
                                 "How the taps fade: the round handle of the tap display."),
                 [&curvesOf] { return around(curvesOf.curves().decayHandle()); });
    addKeyTarget(visualizer,
                 parameterTarget(vorl::ParamId::decayFalloff, "Decay Falloff",
                                 "Where the last taps roll off: the dashed line of the tap display."),
                 [&curvesOf]
                 {
                     // An 8-px band centred on the falloff line, reaching from the top of the
                     // plot's curve area to its bottom.
                     const auto plot = curvesOf.plot();
                     return juce::Rectangle<float>(curvesOf.curves().falloffX() - 4.0f, plot.curveTop(), 8.0f,
                                                   plot.curveBottom() - plot.curveTop())
                         .toNearestInt();
                 });
    addKeyTarget(visualizer,
                 parameterTarget(vorl::ParamId::tapeWear, "Wear",
                                 "Tape wear: the second handle of the tap display, with Tape on."),
                 [&curvesOf] { return around(curvesOf.curves().wearHandle()); });
    addKeyTarget(*masterFader, parameterTarget(vorl::ParamId::master, "Master", "Output level."),
                 [this] { return masterFader->getSlider().getBounds(); });
    // The fader's own slider stays for the mouse; the stand-in speaks and takes the keys for it.
    masterFader->getSlider().setAccessible(false);
    addKeyTarget(vorlControl,
                 parameterTarget(vorl::ParamId::vorl, "Vorl",
                                 "Bends the tap pattern: negative bunches taps early, positive late."),
                 [this] { return vorlControl.getLocalBounds(); });
    // HP takes the left half and LP the rest, so a 101-px slider gives HP 50 px and LP 51.
    addKeyTarget(filterSlider,
                 parameterTarget(vorl::ParamId::highPass, "HP", "High-pass filter of the echoes."),
                 [this] { return filterSlider.getLocalBounds().withWidth(filterSlider.getWidth() / 2); });
    addKeyTarget(
        filterSlider, parameterTarget(vorl::ParamId::lowPass, "LP", "Low-pass filter of the echoes."),
        [this] { return filterSlider.getLocalBounds().withTrimmedLeft(filterSlider.getWidth() / 2); });
    for (auto& section : accordions)
    {
        // The raw pointer stays valid for as long as the section stays in accordions, which owns
        // it.
        auto* raw = section.get();
        addKeyTarget(
            *section,
            std::make_unique<PressKeyTarget>(section->getTitle() + " section",
                                             "Unfolds or folds the section.", [raw] { raw->toggle(); }),
            [raw]
            { return juce::Rectangle<int>(56, 0, raw->getWidth() / 3, AccordionComponent::kHeaderHeight); });
    }

    historyBackButton.setTitle("History Back");
    historyBackButton.setHelpText("Steps back to the sound before the last RAND.");
    historyForwardButton.setTitle("History Forward");
    optionsButton.setHelpText("Zoom, smoothing and the random matrix.");
    for (auto& section : accordions)
        section->powerButton.setHelpText("Switches the " + section->getTitle() + " effect on or off.");
    // Bounds are set once here and change afterwards only when placeKeyTargets runs again.
    placeKeyTargets();
    // Tab and Shift-Tab go round the window's own controls, in reading order.
    setFocusContainerType(juce::Component::FocusContainerType::keyboardFocusContainer);
    // From now on, every focus change on the desktop calls globalFocusChanged, which repaints so
    // the ring follows the focus.
    juce::Desktop::getInstance().addFocusChangeListener(this);
}

void TarnelDelayAudioProcessorEditor::placeKeyTargets()
{
    for (auto& target : keyTargets)
        target.component->setBounds(target.place());
}

void TarnelDelayAudioProcessorEditor::globalFocusChanged(juce::Component*)
{
    // The whole editor repaints, since the old ring and the new one can be anywhere in it.
    repaint();
}

void TarnelDelayAudioProcessorEditor::paintFocusRing(juce::Graphics& g)
{
    auto* focused = juce::Component::getCurrentlyFocusedComponent();
    // Draws nothing unless the ring is switched on and the focused component is a showing
    // descendant of the editor.
    if (!focusRing.isShown() || focused == nullptr || !isParentOf(focused) || !focused->isShowing())
        return;
    // The focused component's bounds are mapped into editor coordinates and grown by 1.5 px, so
    // the ring sits just outside the control.
    const auto area = getLocalArea(focused, focused->getLocalBounds().toFloat()).expanded(1.5f);
    g.setColour(Palette::accentYellow);
    g.drawRoundedRectangle(area, 3.0f, 1.5f);
}
} // namespace vorl
