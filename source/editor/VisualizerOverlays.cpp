/*
 * Owns the heads-up overlays. It maps each HudMode to one of them, hands every display record to
 * the graph overlays, and shows at most one overlay at a time. select runs with each new record.
 * It first fills the text of whichever of the four readouts is active, then shows the mode's
 * overlay, or the vorl overlay when the mode has none and it is wanted.
 */
#include "VisualizerOverlays.h"

#include "VisualizerComponent.h"
#include "processor/ParameterIds.h"
#include "processor/ParameterText.h"

#include <initializer_list>

namespace vorl
{
VisualizerOverlays::VisualizerOverlays()
{
    // Indices 0..3 match the mix, master, predelay and falloff readout modes in forMode and
    // fillReadout.
    readoutHuds[0].title = "MIX";
    readoutHuds[1].title = "MASTER";
    readoutHuds[2].title = "START";
    readoutHuds[3].title = "FALLOFF";
}

std::array<HudOverlay*, VisualizerOverlays::kCount> VisualizerOverlays::all() noexcept
{
    // All fourteen overlays, used for adding them as children, laying them out and choosing which
    // is shown.
    return {&eqHud,          &decayHud,       &wearHud,        &tapeChainHud, &tapeMixHud,
            &bumpHud,        &flutterHud,     &widthHud,       &vorlHud,      &readoutHuds[0],
            &readoutHuds[1], &readoutHuds[2], &readoutHuds[3], &pitchHud};
}

HudOverlay* VisualizerOverlays::forMode(HudMode mode) noexcept
{
    switch (mode)
    {
    case HudMode::filterRange:
        return &eqHud;
    case HudMode::decayCurve:
        return &decayHud;
    case HudMode::tapeChain:
        return &tapeChainHud;
    case HudMode::tapeMix:
        return &tapeMixHud;
    case HudMode::headBump:
        return &bumpHud;
    case HudMode::flutter:
        return &flutterHud;
    case HudMode::mixReadout:
        return &readoutHuds[0];
    case HudMode::masterReadout:
        return &readoutHuds[1];
    case HudMode::pitch:
        return &pitchHud;
    case HudMode::predelayReadout:
        return &readoutHuds[2];
    case HudMode::wear:
        return &wearHud;
    case HudMode::width:
        return &widthHud;
    case HudMode::falloffReadout:
        return &readoutHuds[3];
    // The vorl overlay has no mode, and any mode without an overlay gives null.
    default:
        return nullptr;
    }
}

void VisualizerOverlays::setState(const DisplayState& state)
{
    // The readouts are left out; they show only the text fillReadout sets. Only visible overlays
    // repaint.
    for (GraphHud* overlay :
         std::initializer_list<GraphHud*>{&eqHud, &decayHud, &wearHud, &tapeChainHud, &tapeMixHud, &bumpHud,
                                          &flutterHud, &widthHud, &vorlHud, &pitchHud})
    {
        overlay->state = state;
        if (overlay->isVisible())
            overlay->repaint();
    }
}

void VisualizerOverlays::select(const DisplayState& state, bool vorlWanted)
{
    HudOverlay* selected = forMode(state.hudMode);
    // A mode's own overlay takes precedence over the wanted vorl overlay.
    if (selected == nullptr && vorlWanted)
        selected = &vorlHud;
    fillReadout(state);
    // Every overlay except the selected one is hidden.
    for (auto* overlay : all())
        overlay->setShown(overlay == selected);
}

void VisualizerOverlays::fillReadout(const DisplayState& state)
{
    switch (state.hudMode)
    {
    case HudMode::mixReadout:
        // E.g. 49.6 shows "50%".
        readoutHuds[0].value = juce::String(juce::roundToInt(finiteOr(state.dryWet, 0.0f))) + "%";
        break;
    case HudMode::masterReadout:
        readoutHuds[1].value = vorl::parameterText(vorl::ParamId::master, finiteOr(state.masterDb, 0.0f), {});
        break;
    case HudMode::predelayReadout:
        readoutHuds[2].value = VisualizerComponent::lengthText(finiteOr(state.predelayMs, 0.0f), " ms", " s");
        break;
    case HudMode::falloffReadout:
    {
        const float falloff = finiteOr(state.decayFalloff, 0.0f);
        // Exactly zero shows "OFF"; otherwise one decimal, e.g. 12.34 gives "12.3%".
        readoutHuds[3].value = falloff == 0.0f ? juce::String("OFF") : juce::String(falloff, 1) + "%";
        break;
    }
    default:
        return;
    }
    if (auto* overlay = forMode(state.hudMode))
        overlay->repaint();
}
} // namespace vorl
