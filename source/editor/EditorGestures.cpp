// What follows the user's own gestures in the editor: the conversions when a sync switch is
// flipped (with the automatic In/Out 4x) and the predelay that follows a dragged Start. They act
// on the user's click or drag only, never on host automation, preset loads or state loads, so a
// session sounds the same whether or not its window was open.
#include "NotePredelay.h"
#include "NoteValues.h"
#include "PluginEditor.h"
#include "ValueCurves.h"
#include "processor/ParameterIds.h"
#include "processor/PluginProcessor.h"

#include <cmath>

namespace vorl
{
void TarnelDelayAudioProcessorEditor::wireUserGestures()
{
    const auto gridButtons = buttonGrid.getButtons();
    if (!gridButtons.empty())
        gridButtons[0]->onUserToggle = [this] { userToggledTapSync(); };
    auto& start = visualizer.getStrip().startSlider;
    const auto setActive = start.onDragStart;
    start.onDragStart = [this, setActive](const juce::String& id)
    {
        if (setActive)
            setActive(id);
        predelayFollowsStart();
    };
    visualizer.getStrip().onUserMovedStart = [this] { predelayFollowsStart(); };
}

void TarnelDelayAudioProcessorEditor::userToggledTapSync()
{
    convertTapSync(on(vorl::ParamId::tapSync));
    // Switched on, the predelay becomes the Start note, which then follows the tempo.
    if (on(vorl::ParamId::tapSync))
        predelayFollowsStart();
}

void TarnelDelayAudioProcessorEditor::convertTapSync(bool nowOn)
{
    const float tempo = processor.getHostTempo();
    if (nowOn)
    {
        const float k = on(vorl::ParamId::inOut4x) ? 4.0f : 1.0f;
        set(vorl::ParamId::start, RefreshRules::timeToNote(raw(vorl::ParamId::start), k, tempo));
        set(vorl::ParamId::end, RefreshRules::timeToNote(raw(vorl::ParamId::end), k, tempo));
        return;
    }
    // Long synced values only fit the free range with the In/Out factor.
    if (!on(vorl::ParamId::inOut4x))
    {
        const float longest =
            std::max(RefreshRules::noteMs(RefreshRules::noteIndex(raw(vorl::ParamId::start)), tempo),
                     RefreshRules::noteMs(RefreshRules::noteIndex(raw(vorl::ParamId::end)), tempo));
        if (longest > 2000.0f)
            set(vorl::ParamId::inOut4x, 1.0f);
    }
    const float k = on(vorl::ParamId::inOut4x) ? 4.0f : 1.0f;
    set(vorl::ParamId::start, RefreshRules::timeToFree(raw(vorl::ParamId::start), k, tempo));
    set(vorl::ParamId::end, RefreshRules::timeToFree(raw(vorl::ParamId::end), k, tempo));
    set(vorl::ParamId::predelay, vorl::timeSliderToMs(raw(vorl::ParamId::start)) * k);
}

void TarnelDelayAudioProcessorEditor::userToggledRateSync(const char* switchId)
{
    const float tempo = processor.getHostTempo();
    const bool nowOn = on(switchId);
    const auto convert = [&](const char* id, RefreshRules::RateCurve toHz, RefreshRules::RateCurve fromHz)
    {
        set(id, nowOn ? RefreshRules::rateToNote(raw(id), toHz, tempo)
                      : RefreshRules::rateToFree(raw(id), fromHz, tempo));
    };
    const juce::String which(switchId);
    if (which == vorl::ParamId::waveSync)
    {
        convert(vorl::ParamId::waveRate, vorl::rateSliderToHz, vorl::hzToRateSlider);
        set(vorl::ParamId::wavePhase, 0.0f);
    }
    else if (which == vorl::ParamId::tremoloSync)
    {
        convert(vorl::ParamId::tremoloRate, vorl::rateSliderToHz, vorl::hzToRateSlider);
        set(vorl::ParamId::tremoloPhase, 0.0f);
    }
    else if (which == vorl::ParamId::pitchSync)
    {
        convert(vorl::ParamId::pitchRate, vorl::pitchRateSliderToHz, vorl::pitchRateHzToSlider);
    }
}

void TarnelDelayAudioProcessorEditor::predelayFollowsStart()
{
    if (on(vorl::ParamId::tapSync))
    {
        // A note value, stored at the reference tempo, so it stays the Start note at any tempo.
        processor.setPredelayNoteValued(true);
        set(vorl::ParamId::predelay, RefreshRules::noteMs(RefreshRules::noteIndex(raw(vorl::ParamId::start)),
                                                          vorl::kPredelayReferenceBpm));
        return;
    }
    const float k = on(vorl::ParamId::inOut4x) ? 4.0f : 1.0f;
    set(vorl::ParamId::predelay,
        std::max(1.0f, std::round(vorl::timeSliderToMs(raw(vorl::ParamId::start)))) * k);
}
} // namespace vorl
