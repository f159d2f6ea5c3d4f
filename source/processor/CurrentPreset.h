#pragma once

#include "StateHistory.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <functional>

namespace vorl
{
// The preset the sound came from and whether the sound changed since (the "*" beside its name).
// The processor owns it, so the mark outlives the window: an edit made with the window closed,
// or by host automation, is still marked when the window opens again.
//
// The name is read and written on the message thread; the mark may be set from any thread,
// the audio thread included, where it is only an atomic store.
class CurrentPreset : private juce::AudioProcessorValueTreeState::Listener
{
public:
    // Hears a change of the name or the mark made on the message thread, at once. Changes made on
    // other threads show in getVersion() for a view to poll.
    struct Listener
    {
        virtual ~Listener() = default;
        virtual void currentPresetChanged() = 0;
    };

    explicit CurrentPreset(juce::AudioProcessorValueTreeState& tree);
    ~CurrentPreset() override;

    // The parameters whose changes mark the preset as changed; the others (tap count, master
    // level, ...) are performance controls.
    static const std::array<const char*, 33> kWatchedParams;

    void set(const PresetIdentity& preset);
    void set(const juce::String& name, const juce::String& bank) { set({name, bank, false}); }

    const juce::String& getName() const noexcept { return name; }
    const juce::String& getBank() const noexcept { return bank; }
    // "bank/name" as the preset library identifies presets.
    juce::String getId() const;
    bool isChanged() const noexcept { return changed.load(); }
    PresetIdentity identity() const { return {name, bank, isChanged()}; }

    // Runs fn with the parameter changes it makes not marking the preset as changed (a preset
    // load, a history step).
    void withoutMarkingChanges(const std::function<void()>& fn);

    // Counts every change of the name or the mark, and every change of a watched parameter.
    uint32_t getVersion() const noexcept { return version.load(); }

    void addListener(Listener* listener) { listeners.add(listener); }
    void removeListener(Listener* listener) { listeners.remove(listener); }

private:
    void parameterChanged(const juce::String& parameterId, float newValue) override;
    void changedNow();

    juce::AudioProcessorValueTreeState& tree;
    juce::String name{"INIT"};
    juce::String bank;
    std::atomic<bool> changed{false};
    std::atomic<bool> markingSuppressed{false};
    std::atomic<uint32_t> version{0};
    juce::ListenerList<Listener> listeners;
};
} // namespace vorl
