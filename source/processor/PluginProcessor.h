#pragma once

#include "AccordionLayout.h"
#include "CurrentPreset.h"
#include "DelayEngine.h"
#include "EngineParameters.h"
#include "LfoSeeds.h"
#include "NotePredelay.h"
#include "ParameterText.h"
#include "ParameterValues.h"
#include "RandomMatrix.h"
#include "StateHistory.h"
#include "SteppedValueReporter.h"
#include "TapRecord.h"
#include "presets/Patch.h"
#include "presets/PresetLibrary.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

namespace vorl
{
class TarnelDelayAudioProcessor : public juce::AudioProcessor,
                                  public juce::AudioProcessorValueTreeState::Listener,
                                  private vorl::ParameterTextSource
{
public:
    TarnelDelayAudioProcessor();
    ~TarnelDelayAudioProcessor() override;

    const juce::String getName() const override { return "Vorl Delay"; }
    void prepareToPlay(double sampleRate, int samplesPerBlock) override;
    void releaseResources() override {}
    void processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using juce::AudioProcessor::processBlock;

    // The delay line holds 15 seconds.
    double getTailLengthSeconds() const override { return 15.0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override { return true; }

    // LV2 hosts get the factory presets as their own preset list; every other format one program.
    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram(int index) override;
    const juce::String getProgramName(int index) override;
    void changeProgramName(int, const juce::String&) override {}

    void getStateInformation(juce::MemoryBlock& destination) override;
    void setStateInformation(const void* data, int sizeInBytes) override;

    void parameterChanged(const juce::String& parameterId, float newValue) override;

    // Preset and history operations (message thread).
    void applyPatch(const presets::Patch& patch);
    juce::var captureParams() const;

    // Takes a snapshot under the current preset and its changed mark, or under the given preset
    // identity.
    void pushHistory();
    void pushHistory(const vorl::PresetIdentity& preset);
    // Makes sure the history's current entry holds the sound as it is now, before an action
    // that a step back should undo: pushes it when it differs (an edit, a preset load since the
    // last snapshot), else only brings the entry's preset identity up to date.
    void recordSoundBeforeChange(const vorl::PresetIdentity& preset);
    // Steps restore the sound and the preset identity of the entry; the random matrix and the
    // open sections are the user's settings and stay as they are.
    void stepHistoryBack();
    void stepHistoryForward();
    bool canStepHistoryBack() const noexcept { return history.canStepBack(); }
    bool canStepHistoryForward() const noexcept { return history.canStepForward(); }
    const vorl::StateHistory& getHistory() const noexcept { return history; }

    void reseedAllLfos();
    void reseedTremoloLfo();
    void reseedWaveLfo();
    void reseedPitchLfo();
    void writeSeedState();
    void readSeedState();

    // Asks the audio thread to return the engine to silence at the start of its next
    // block, so the reset never overlaps a running block.
    void resetEngine() noexcept { engineResetRequested.store(true); }

    // The tap layout the engine published last (editor thread; never waits for audio).
    vorl::TapLayoutResult getTapSnapshot() noexcept { return engine.readPublishedLayout(); }
    // The layout to show (editor thread): the engine's, when it has published one for the current
    // values; until then - no audio yet, the host's engine stopped, a change or a load since the
    // last block - the layout the engine will compute for them, worked out here with its code at
    // the last host tempo.
    vorl::TapLayoutResult getDisplayedLayout() noexcept;
    // The last tempo the host reported, 120 until it reports one.
    float getHostTempo() const noexcept { return engine.getHostTempo(); }

    // Whether, under Tap Sync, the predelay is a note value that follows the tempo (new instances,
    // factory presets) or milliseconds (sessions and user presets saved before predelays could be
    // note values). Travels in the state, the history and user presets.
    bool isPredelayNoteValued() const noexcept { return notePredelay.load(std::memory_order_relaxed); }
    void setPredelayNoteValued(bool noteValued);
    // How the stored Predelay maps to what the engine plays at the current values and tempo.
    vorl::PredelayTiming getPredelayTiming() const noexcept;
    float getSoundingPredelayMs() const noexcept;

    juce::AudioProcessorValueTreeState apvts;
    vorl::RandomMatrix randomMatrix;
    vorl::AccordionLayout accordionLayout;
    // The preset the sound came from and its changed mark; lives here so it survives the editor.
    vorl::CurrentPreset currentPreset{apvts};
    // The tree's values by identifier without its string lookup (the editor's refresh).
    const vorl::ParameterValues parameterValues{apvts};
    vorl::LfoSeeds seeds;

    std::atomic<int> tapCount{64};
    std::atomic<uint32_t> stateVersion{0};
    // Largest output sample of the last block, for the editor's meter.
    std::atomic<float> outputPeak{0.0f};

    // Lives here so it survives the editor.
    presets::PresetLibrary presetLibrary;

private:
    void restoreSnapshot(const vorl::HistoryEntry& entry);
    juce::ValueTree snapshotOfSound();
    void keepValuesOfParametersMissingFrom(juce::ValueTree& restored) const;
    void finishWholeStateChange();
    void bindEngineParameters();
    void readEngineParameters() noexcept;
    vorl::HostPosition readHostPosition() noexcept;
    void reportParameterValuesToHost();
    void readNotePredelayState();
    bool offersFactoryPrograms() const noexcept;
    vorl::ParameterTextContext parameterTextContext() const noexcept override;

    vorl::StateHistory history;
    // Declared after the parameter tree, so it stops before the parameters go.
    vorl::SteppedValueReporter steppedValueReporter{getParameters()};

    vorl::DelayEngine engine;
    std::atomic<bool> engineResetRequested{false};
    std::atomic<bool> notePredelay{true};
    // Counts changes of anything the tap layout is computed from; starts above the 0 of a layout
    // never published.
    std::atomic<uint32_t> valuesVersion{1};
    vorl::TapLayout displayLayoutMaker;       // editor thread only
    vorl::TapLayoutResult displayLayoutCache; // editor thread only; version 0: none yet
    float displayLayoutCacheTempo = 0.0f;

    // Raw parameter values copied into the engine's per-block snapshot.
    struct EngineBinding
    {
        std::atomic<float>* source;
        float* field;
    };
    vorl::EngineParameterValues engineParams;
    std::vector<EngineBinding> engineBindings;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(TarnelDelayAudioProcessor)
};
} // namespace vorl
