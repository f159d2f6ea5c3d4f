#include "CurrentPreset.h"

#include "ParameterIds.h"

#include "presets/Patch.h"

namespace vorl
{
const std::array<const char*, 33> CurrentPreset::kWatchedParams{
    ParamId::vorl,         ParamId::start,        ParamId::end,
    ParamId::length,       ParamId::feedback,     ParamId::decayCurve,
    ParamId::highPass,     ParamId::lowPass,      ParamId::dryWet,
    ParamId::wave,         ParamId::waveRate,     ParamId::waveDensity,
    ParamId::waveShape,    ParamId::tremolo,      ParamId::tremoloRate,
    ParamId::tremoloDepth, ParamId::tremoloPhase, ParamId::tremoloOffset,
    ParamId::tremoloShape, ParamId::tape,         ParamId::tapeOut,
    ParamId::tapeLpf,      ParamId::tapeFlutter,  ParamId::tapeMix,
    ParamId::tapSync,      ParamId::reverse,      ParamId::dynamicSmoothing,
    ParamId::predelay,     ParamId::pingPong,     ParamId::pingPongAmount,
    ParamId::widen,        ParamId::noMid,        ParamId::startEndLock,
};

CurrentPreset::CurrentPreset(juce::AudioProcessorValueTreeState& treeIn) : tree(treeIn)
{
    for (const auto* id : kWatchedParams)
        if (tree.getParameter(id) != nullptr)
            tree.addParameterListener(id, this);
}

CurrentPreset::~CurrentPreset()
{
    for (const auto* id : kWatchedParams)
        tree.removeParameterListener(id, this);
}

juce::String CurrentPreset::getId() const
{
    return presets::Patch{name, bank, {}}.getId();
}

void CurrentPreset::set(const PresetIdentity& preset)
{
    name = preset.name;
    bank = preset.bank;
    changed = preset.changed;
    changedNow();
}

void CurrentPreset::withoutMarkingChanges(const std::function<void()>& fn)
{
    const bool wasSuppressed = markingSuppressed.exchange(true);
    fn();
    markingSuppressed = wasSuppressed;
}

void CurrentPreset::parameterChanged(const juce::String&, float)
{
    // Host automation may call from the audio thread: nothing here locks or allocates there.
    if (markingSuppressed)
        return;
    changed = true;
    // Every change counts, not only the first: a view showing something else in the name's place
    // (a failed save's message) gives way to the name at the next change.
    changedNow();
}

void CurrentPreset::changedNow()
{
    version.fetch_add(1);
    if (!juce::MessageManager::existsAndIsCurrentThread())
        return;
    // JUCE's listener list keeps the address of its own iterator while it calls, and takes it back
    // before returning; GCC's optimiser reports that as a dangling pointer.
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ >= 12
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdangling-pointer"
#endif
    listeners.call([](Listener& l) { l.currentPresetChanged(); });
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ >= 12
#pragma GCC diagnostic pop
#endif
}
} // namespace vorl
