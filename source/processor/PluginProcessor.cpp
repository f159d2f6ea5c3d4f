#include "PluginProcessor.h"

#include "ParameterIds.h"
#include "ParameterLayout.h"
#include "editor/PluginEditor.h"
#include "presets/UserSettings.h"

#include <cmath>

namespace vorl
{
namespace
{
const juce::String kTapCountId{vorl::ParamId::tapCount};

bool isUsableNormalisedValue(const juce::var& value)
{
    if (!(value.isDouble() || value.isInt() || value.isInt64() || value.isBool()))
        return false;
    return std::isfinite(static_cast<double>(value));
}
} // namespace

TarnelDelayAudioProcessor::TarnelDelayAudioProcessor()
    : juce::AudioProcessor(BusesProperties()
                               .withInput("Input", juce::AudioChannelSet::stereo(), true)
                               .withOutput("Output", juce::AudioChannelSet::stereo(), true)),
      apvts(*this, nullptr, "Parameters", vorl::createParameterLayout(this)), randomMatrix(apvts),
      accordionLayout(apvts)
{
    for (const auto* id : vorl::kParameterIds)
        apvts.addParameterListener(id, this);
    bindEngineParameters();
    setPredelayNoteValued(true);

    // The library already holds the factory banks; add the user's presets and favourites, then
    // start on the default preset.
    const auto settings = presets::settingsFile();
    presetLibrary.setUserFolder(presets::chooseUserPresetFolder(settings));
    presetLibrary.rescanUserPresets();
    presetLibrary.loadFavourites();
    if (const auto* defaultPatch = presets::findDefaultPatch(presetLibrary, settings))
        applyPatch(*defaultPatch);

    writeSeedState();
    pushHistory();
}

TarnelDelayAudioProcessor::~TarnelDelayAudioProcessor()
{
    for (const auto* id : vorl::kParameterIds)
        apvts.removeParameterListener(id, this);
}

void TarnelDelayAudioProcessor::bindEngineParameters()
{
    for (const auto* id : vorl::kParameterIds)
        if (auto* field = vorl::engineFieldFor(engineParams, id))
            engineBindings.push_back({apvts.getRawParameterValue(id), field});
}

void TarnelDelayAudioProcessor::readEngineParameters() noexcept
{
    for (const auto& binding : engineBindings)
        *binding.field = binding.source->load(std::memory_order_relaxed);
}

void TarnelDelayAudioProcessor::prepareToPlay(double sampleRate, int samplesPerBlock)
{
    engine.prepare(sampleRate, samplesPerBlock);
    engineResetRequested.store(false);
    outputPeak.store(0.0f, std::memory_order_relaxed);

    // An LV2 host takes each parameter to hold the default of the plug-in's description until
    // the plug-in reports another value, and JUCE's LV2 wrapper starts listening only after
    // construction, when the starting preset is already in place. The wrapper prepares before
    // the first block and passes these reports on with it.
    if (wrapperType == wrapperType_LV2)
        reportParameterValuesToHost();
}

void TarnelDelayAudioProcessor::reportParameterValuesToHost()
{
    for (auto* parameter : getParameters())
        parameter->sendValueChangedMessageToListeners(parameter->getValue());
}

void TarnelDelayAudioProcessor::processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;
    const auto position = readHostPosition();

    // The version is read before the reset request: a state change stores the request
    // first, so a new version always comes with its reset.
    vorl::EngineBlockInputs inputs;
    // Read before the values, so a change made meanwhile leaves the layout marked as older.
    inputs.valuesVersion = valuesVersion.load(std::memory_order_acquire);
    inputs.stateVersion = stateVersion.load();
    if (engineResetRequested.exchange(false))
        engine.reset();
    inputs.tapCount = tapCount.load();
    inputs.tremoloSeed = static_cast<uint32_t>(seeds.tremolo.load());
    inputs.waveSeed = static_cast<uint32_t>(seeds.wave.load());
    inputs.pitchSeed = static_cast<uint32_t>(seeds.pitch.load());
    inputs.notePredelay = notePredelay.load(std::memory_order_relaxed);
    readEngineParameters();

    const int numSamples = buffer.getNumSamples();
    const int numChannels = buffer.getNumChannels();
    if (numChannels > 0)
    {
        float* left = buffer.getWritePointer(0);
        float* right = numChannels > 1 ? buffer.getWritePointer(1) : nullptr;
        outputPeak.store(engine.process(left, right, numSamples, engineParams, position, inputs),
                         std::memory_order_relaxed);
    }

    for (int channel = 2; channel < numChannels; ++channel)
        buffer.clear(channel, 0, numSamples);
}

vorl::HostPosition TarnelDelayAudioProcessor::readHostPosition() noexcept
{
    vorl::HostPosition result;
    auto* playHead = getPlayHead();
    if (playHead == nullptr)
        return result;
    const auto position = playHead->getPosition();
    if (!position)
        return result;
    result.available = true;
    if (const auto bpm = position->getBpm())
    {
        result.hasBpm = true;
        result.bpm = *bpm;
    }
    if (const auto ppq = position->getPpqPosition())
    {
        result.hasPpq = true;
        result.ppq = *ppq;
    }
    result.hasPlaying = true;
    result.playing = position->getIsPlaying();
    return result;
}

juce::AudioProcessorEditor* TarnelDelayAudioProcessor::createEditor()
{
    return new TarnelDelayAudioProcessorEditor(*this);
}

void TarnelDelayAudioProcessor::parameterChanged(const juce::String& parameterId, float newValue)
{
    // Any thread, the audio thread included: a lock-free count only.
    valuesVersion.fetch_add(1, std::memory_order_release);
    if (parameterId != kTapCountId)
        return;
    // The parameter allows 1 to 64; 300 is the engine's tap capacity.
    const long rounded = std::isfinite(newValue) ? std::lround(newValue) : 1L;
    tapCount.store(static_cast<int>(juce::jlimit(1L, 300L, rounded)));
}

void TarnelDelayAudioProcessor::applyPatch(const presets::Patch& patch)
{
    currentPreset.withoutMarkingChanges(
        [this, &patch]
        {
            // Every parameter starts from its default so a preset never inherits the previous one.
            for (auto* parameter : getParameters())
                parameter->setValueNotifyingHost(parameter->getDefaultValue());

            if (auto* values = patch.params.getDynamicObject())
                for (const auto& property : values->getProperties())
                    if (auto* parameter = apvts.getParameter(property.name.toString()))
                        if (isUsableNormalisedValue(property.value))
                            parameter->setValueNotifyingHost(vorl::valueOnStep(
                                *parameter,
                                juce::jlimit(0.0f, 1.0f,
                                             static_cast<float>(static_cast<double>(property.value)))));
        });
    setPredelayNoteValued(patch.notePredelay);
    currentPreset.set(patch.name, patch.bank);

    finishWholeStateChange();
}

juce::var TarnelDelayAudioProcessor::captureParams() const
{
    auto* values = new juce::DynamicObject();
    for (const auto* id : vorl::kParameterIds)
        if (auto* parameter = apvts.getParameter(id))
            values->setProperty(id, static_cast<double>(parameter->getValue()));
    return juce::var(values);
}

void TarnelDelayAudioProcessor::finishWholeStateChange()
{
    resetEngine();
    ++stateVersion;
    ++valuesVersion;
}

namespace
{
// Children of the state that hold the user's settings rather than the sound.
const juce::Identifier kUserSettingsTypes[] = {"RandomMatrix", "AccordionLayout"};

juce::ValueTree withoutUserSettings(juce::ValueTree state)
{
    for (const auto& type : kUserSettingsTypes)
        state.removeChild(state.getChildWithName(type), nullptr);
    return state;
}
} // namespace

juce::ValueTree TarnelDelayAudioProcessor::snapshotOfSound()
{
    writeSeedState();
    return apvts.copyState();
}

void TarnelDelayAudioProcessor::pushHistory()
{
    pushHistory(currentPreset.identity());
}

void TarnelDelayAudioProcessor::pushHistory(const vorl::PresetIdentity& preset)
{
    history.push(snapshotOfSound(), preset);
}

void TarnelDelayAudioProcessor::recordSoundBeforeChange(const vorl::PresetIdentity& preset)
{
    const auto now = snapshotOfSound();
    const auto* current = history.current();
    if (current != nullptr && withoutUserSettings(current->state.createCopy())
                                  .isEquivalentTo(withoutUserSettings(now.createCopy())))
        history.relabelCurrent(preset);
    else
        history.push(now, preset);
}

void TarnelDelayAudioProcessor::stepHistoryBack()
{
    if (const auto* entry = history.stepBack())
        restoreSnapshot(*entry);
}

void TarnelDelayAudioProcessor::stepHistoryForward()
{
    if (const auto* entry = history.stepForward())
        restoreSnapshot(*entry);
}

void TarnelDelayAudioProcessor::restoreSnapshot(const vorl::HistoryEntry& entry)
{
    auto restored = withoutUserSettings(entry.state.createCopy());
    for (const auto& type : kUserSettingsTypes)
        if (const auto live = apvts.state.getChildWithName(type); live.isValid())
            restored.appendChild(live.createCopy(), nullptr);
    // The preset name and its changed mark come from the entry, not from the restore's parameter
    // changes.
    currentPreset.withoutMarkingChanges([this, &restored] { apvts.replaceState(restored); });
    currentPreset.set(entry.preset);
    readSeedState();
    readNotePredelayState();
    finishWholeStateChange();
}

void TarnelDelayAudioProcessor::reseedAllLfos()
{
    reseedTremoloLfo();
    reseedWaveLfo();
    reseedPitchLfo();
}

void TarnelDelayAudioProcessor::reseedTremoloLfo()
{
    seeds.reseedTremolo();
    writeSeedState();
}

void TarnelDelayAudioProcessor::reseedWaveLfo()
{
    seeds.reseedWave();
    writeSeedState();
}

void TarnelDelayAudioProcessor::reseedPitchLfo()
{
    seeds.reseedPitch();
    writeSeedState();
}

namespace
{
const juce::Identifier kNotePredelayProperty{"notePredelay"};
}

void TarnelDelayAudioProcessor::setPredelayNoteValued(bool noteValued)
{
    apvts.state.setProperty(kNotePredelayProperty, noteValued ? 1 : 0, nullptr);
    notePredelay.store(noteValued, std::memory_order_relaxed);
    ++valuesVersion;
}

// A state without the property was saved before predelays could be note values: its predelay
// stays in milliseconds, so the session sounds as it did.
void TarnelDelayAudioProcessor::readNotePredelayState()
{
    setPredelayNoteValued(static_cast<bool>(apvts.state.getProperty(kNotePredelayProperty, false)));
}

vorl::PredelayTiming TarnelDelayAudioProcessor::getPredelayTiming() const noexcept
{
    return {apvts.getRawParameterValue(vorl::ParamId::tapSync)->load() > 0.5f && isPredelayNoteValued(),
            getHostTempo()};
}

float TarnelDelayAudioProcessor::getSoundingPredelayMs() const noexcept
{
    return getPredelayTiming().soundingMs(apvts.getRawParameterValue(vorl::ParamId::predelay)->load());
}

void TarnelDelayAudioProcessor::writeSeedState()
{
    seeds.writeTo(apvts.state);
    ++valuesVersion; // the wave's seed shapes the pattern
}
void TarnelDelayAudioProcessor::readSeedState()
{
    seeds.readFrom(apvts.state);
}

vorl::ParameterTextContext TarnelDelayAudioProcessor::parameterTextContext() const noexcept
{
    const auto on = [this](const char* id) { return apvts.getRawParameterValue(id)->load() > 0.5f; };
    vorl::ParameterTextContext context;
    context.hostTempo = getHostTempo();
    context.tapSync = on(vorl::ParamId::tapSync);
    context.inOut4x = on(vorl::ParamId::inOut4x);
    context.predelayNoteValued = getPredelayTiming().noteValued;
    context.pitchSync = on(vorl::ParamId::pitchSync);
    context.pitch2x = on(vorl::ParamId::pitch2x);
    context.waveSync = on(vorl::ParamId::waveSync);
    context.tremoloSync = on(vorl::ParamId::tremoloSync);
    return context;
}
} // namespace vorl

// JUCE's plug-in wrappers look the entry point up by its global name.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new vorl::TarnelDelayAudioProcessor();
}
