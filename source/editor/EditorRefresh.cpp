// The editor's 30 Hz refresh: everything it shows is pulled from the processor here. It changes
// no parameter: what the sound depends on runs in the engine, and what follows a user's gesture
// runs with that gesture (EditorGestures.cpp), so a session sounds the same with the window open
// or closed.
#include "DisplayState.h"
#include "MagneticLength.h"
#include "NoteValues.h"
#include "PluginEditor.h"
#include "ValueCurves.h"
#include "processor/ParameterIds.h"
#include "processor/PluginProcessor.h"
#include "widgets/Palette.h"

#include <cmath>

namespace vorl
{
void TarnelDelayAudioProcessorEditor::timerCallback()
{
    // 1. The layout the engine published.
    visualizer.setLayout(processor.getDisplayedLayout());

    // 2. Filter handles.
    if (!filterSlider.dragging && (filterSlider.hpValue != raw(vorl::ParamId::highPass) ||
                                   filterSlider.lpValue != raw(vorl::ParamId::lowPass)))
    {
        filterSlider.hpValue = raw(vorl::ParamId::highPass);
        filterSlider.lpValue = raw(vorl::ParamId::lowPass);
        filterSlider.repaint();
    }

    // 3. The span of the time axis: the predelay and Length the engine plays.
    visualizer.setTotalLength(std::max(1.0f, processor.getSoundingPredelayMs() +
                                                 vorl::soundingLengthMs(raw(vorl::ParamId::length))));

    // 5. Mix bypass blink.
    refreshMixBypass();

    // 6. Parameter fields, the tap counter and the animation phases.
    DisplayState state = readDisplayState(processor);
    if (tapCountBox.isVisible() && activeParamId != vorl::ParamId::tapCount)
    {
        const int count = juce::jlimit(tapCountBox.minCount, tapCountBox.maxCount,
                                       static_cast<int>(raw(vorl::ParamId::tapCount)));
        if (count != tapCountBox.count)
        {
            tapCountBox.count = count;
            tapCountBox.repaint();
        }
    }
    const float flutterDepth = raw(vorl::ParamId::tapeFlutter) / 100.0f;
    flutterPhase += flutterDepth * flutterDepth * 0.02f *
                    std::pow(2.0f, (raw(vorl::ParamId::tapeFlutterSpeed) - 50.0f) / 50.0f);
    if (flutterPhase >= 1.0f)
        flutterPhase -= 1.0f;
    slowPhase += 0.03f;
    if (slowPhase >= 1024.0f)
        slowPhase -= 1024.0f;
    state.flutterPhase = flutterPhase;
    state.slowPhase = slowPhase;

    // 7. Tempo-sync indication.
    refreshTempoSync();
    visualizer.setPredelayTiming(processor.getPredelayTiming());

    const float k = on(vorl::ParamId::inOut4x) ? 4.0f : 1.0f;
    // 11. Start/end panel.
    refreshStartEndPanel(k);

    // 12. Heads-up selection.
    const auto hud = RefreshRules::hudSelection(activeParamId, hoverParamId);
    state.hudMode = hud.mode;
    state.hudParamId = hud.paramId;

    // 14. Scale (the seeds come with the record).
    state.hudScale =
        activeParamId == vorl::ParamId::dryWet || activeParamId == vorl::ParamId::master ? 1.5f : 1.0f;

    // 15. Title.
    refreshTitle();

    // 16, 17. The decay captions come with the record; hand it over.
    visualizer.setDisplayState(state);
    // The handles' keyboard stand-ins follow the handles.
    placeKeyTargets();
}

void TarnelDelayAudioProcessorEditor::refreshMixBypass()
{
    using Change = RefreshRules::BypassBlink::Change;
    switch (bypassBlink.tick(on(vorl::ParamId::mixBypass)))
    {
    case Change::entered:
        mixLabel.setText("BYP", juce::dontSendNotification);
        mixSlider.setAlpha(0.4f);
        break;
    case Change::blinkBright:
        mixLabel.setColour(juce::Label::textColourId, Palette::accentYellow);
        break;
    case Change::blinkDim:
        mixLabel.setColour(juce::Label::textColourId, Palette::accentYellow.withAlpha(0.25f));
        break;
    case Change::left:
        mixLabel.setText("MIX", juce::dontSendNotification);
        mixLabel.setColour(juce::Label::textColourId, Palette::text);
        mixSlider.setAlpha(1.0f);
        break;
    case Change::none:
        break;
    }
}

void TarnelDelayAudioProcessorEditor::refreshTempoSync()
{
    const float tempo = processor.getHostTempo();
    const bool known = tempo > 0.0f;
    const auto indicate = [tempo, known](TdSlider& slider, bool synced)
    {
        if (slider.tempoSync != synced || slider.tempoKnown != known || slider.hostTempo != tempo)
        {
            slider.tempoSync = synced;
            slider.tempoKnown = known;
            slider.hostTempo = tempo;
            slider.repaint();
        }
    };
    indicate(visualizer.getStrip().startSlider, on(vorl::ParamId::tapSync));
    indicate(visualizer.getStrip().endSlider, on(vorl::ParamId::tapSync));
    if (waveBody != nullptr)
        indicate(waveBody->getRate().slider, on(vorl::ParamId::waveSync));
    if (tremoloBody != nullptr)
    {
        indicate(tremoloBody->getRate().slider, on(vorl::ParamId::tremoloSync));
        indicate(tremoloBody->getPhase().slider, on(vorl::ParamId::tremoloSync));
    }
    if (pitchBody != nullptr)
        indicate(pitchBody->getRate().slider, on(vorl::ParamId::pitchSync));
}

void TarnelDelayAudioProcessorEditor::refreshStartEndPanel(float k)
{
    auto& strip = visualizer.getStrip();
    for (auto* slider : {&strip.startSlider, &strip.endSlider})
        if (slider->displayScale != k)
        {
            slider->displayScale = k;
            slider->repaint();
        }
    visualizer.setStartEndTexts(strip.startSlider.getTextFromValue(raw(vorl::ParamId::start)),
                                strip.endSlider.getTextFromValue(raw(vorl::ParamId::end)));
    strip.setVorlAmount(raw(vorl::ParamId::vorl));
}

void TarnelDelayAudioProcessorEditor::refreshTitle()
{
    const float mix = raw(vorl::ParamId::dryWet);
    titleLabel.setColour(juce::Label::textColourId, RefreshRules::titleColour(mix));
    const float glow = RefreshRules::titleGlow(mix);
    if (std::abs(glow - titleGlow) > 0.001f)
    {
        titleGlow = glow;
        repaint(titleLabel.getBounds().expanded(6));
    }
}
} // namespace vorl
