// What follows the user's own gestures in the editor: the conversions when a sync switch is
// flipped (with the automatic In/Out 4x) and the predelay that follows a dragged Start. They act
// on the user's click or drag only, never on host automation, preset loads or state loads, so a
// session sounds the same whether or not its window was open.
#include "NotePredelay.h"
#include "NoteValues.h"
#include "PluginEditor.h"
#include "ValueCurves.h"
#include "processor/PluginProcessor.h"

#include <cmath>

void TarnelDelayAudioProcessorEditor::wireUserGestures()
{
    const auto gridButtons = buttonGrid.getButtons();
    if (!gridButtons.empty())
        gridButtons[0]->onUserToggle = [this] { userToggledTapSync(); };
    auto& start = visualizer.strip.startSlider;
    const auto setActive = start.onDragStart;
    start.onDragStart = [this, setActive](const juce::String& id)
    {
        if (setActive)
            setActive(id);
        predelayFollowsStart();
    };
    visualizer.strip.onUserMovedStart = [this] { predelayFollowsStart(); };
}

void TarnelDelayAudioProcessorEditor::userToggledTapSync()
{
    convertTapSync(on("mu"));
    // Switched on, the predelay becomes the Start note, which then follows the tempo.
    if (on("mu"))
        predelayFollowsStart();
}

void TarnelDelayAudioProcessorEditor::convertTapSync(bool nowOn)
{
    const float tempo = processor.getHostTempo();
    if (nowOn)
    {
        const float k = on("io2x") ? 4.0f : 1.0f;
        set("s", RefreshRules::timeToNote(raw("s"), k, tempo));
        set("e", RefreshRules::timeToNote(raw("e"), k, tempo));
        return;
    }
    // Long synced values only fit the free range with the In/Out factor.
    if (!on("io2x"))
    {
        const float longest = std::max(RefreshRules::noteMs(RefreshRules::noteIndex(raw("s")), tempo),
                                       RefreshRules::noteMs(RefreshRules::noteIndex(raw("e")), tempo));
        if (longest > 2000.0f)
            set("io2x", 1.0f);
    }
    const float k = on("io2x") ? 4.0f : 1.0f;
    set("s", RefreshRules::timeToFree(raw("s"), k, tempo));
    set("e", RefreshRules::timeToFree(raw("e"), k, tempo));
    set("pd", vorl::timeSliderToMs(raw("s")) * k);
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
    if (which == "waveSync")
    {
        convert("lrs", vorl::rateSliderToHz, vorl::hzToRateSlider);
        set("woPh", 0.0f);
    }
    else if (which == "tremSync")
    {
        convert("tremR", vorl::rateSliderToHz, vorl::hzToRateSlider);
        set("tremPh", 0.0f);
    }
    else if (which == "pitchSync")
    {
        convert("pitchRt", vorl::pitchRateSliderToHz, vorl::pitchRateHzToSlider);
    }
}

void TarnelDelayAudioProcessorEditor::predelayFollowsStart()
{
    if (on("mu"))
    {
        // A note value, stored at the reference tempo, so it stays the Start note at any tempo.
        processor.setPredelayNoteValued(true);
        set("pd", RefreshRules::noteMs(RefreshRules::noteIndex(raw("s")), vorl::kPredelayReferenceBpm));
        return;
    }
    const float k = on("io2x") ? 4.0f : 1.0f;
    set("pd", std::max(1.0f, std::round(vorl::timeSliderToMs(raw("s")))) * k);
}
