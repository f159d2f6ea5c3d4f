// The tap layout the editor shows. The engine publishes its layout with every block; before the
// first block, while a host's engine is stopped, or between a change and the next block there is
// none for the current values, and the display would go blank or lag. Then the layout is worked
// out here, off the audio thread, from the same values with the same code the engine runs.
#include "PluginProcessor.h"

#include "ParameterLayout.h"

namespace vorl
{
vorl::TapLayoutResult TarnelDelayAudioProcessor::getDisplayedLayout() noexcept
{
    const auto version = valuesVersion.load(std::memory_order_acquire);
    auto published = engine.readPublishedLayout();
    if (published.valuesVersion == version)
        return published;
    // The window asks 30 times a second; work it out again only when the values or the tempo
    // changed (the layout is a pure function of both).
    const float tempo = getHostTempo();
    if (displayLayoutCache.valuesVersion == version && displayLayoutCacheTempo == tempo)
        return displayLayoutCache;

    vorl::EngineParameterValues values;
    for (const auto* id : vorl::kParameterIds)
        if (auto* field = vorl::engineFieldFor(values, id))
            *field = apvts.getRawParameterValue(id)->load(std::memory_order_relaxed);
    const auto derived = vorl::deriveLayoutInputs(values.layout, tapCount.load(), tempo,
                                                  static_cast<uint32_t>(seeds.wave.load()),
                                                  notePredelay.load(std::memory_order_relaxed));
    displayLayoutMaker.compute(derived.inputs, displayLayoutCache);
    displayLayoutCache.valuesVersion = version;
    displayLayoutCacheTempo = tempo;
    return displayLayoutCache;
}
} // namespace vorl
