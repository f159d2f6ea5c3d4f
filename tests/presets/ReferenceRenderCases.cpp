/*
 * Builds the reference render cases: one per factory preset id, each rendering through its own
 * fresh processor when called, followed by the engine-only cases. The name list builds the whole
 * case list and keeps only the names.
 */
#include "ReferenceRenderCases.h"

namespace vorl::renderreference
{
namespace
{
presetrender::StereoBuffer renderPreset(const std::string& id)
{
    TarnelDelayAudioProcessor processor;
    const auto* patch = processor.presetLibrary.findPatchById(id);
    // An id the library doesn't know renders as an empty buffer instead of raising an error.
    if (patch == nullptr)
        return {};
    return presetrender::render(processor, *patch, presetInput(), kPresetTailSamples);
}
} // namespace

std::vector<RenderCase> referenceCases()
{
    std::vector<RenderCase> cases;
    for (const auto& id : presetrender::factoryPresetIds())
        cases.push_back({id, [id] { return renderPreset(id); }});

    for (auto& c : engineOnlyCases())
        cases.push_back(std::move(c));
    return cases;
}

std::vector<std::string> referenceCaseNames()
{
    std::vector<std::string> names;
    for (const auto& c : referenceCases())
        names.push_back(c.name);
    return names;
}
} // namespace vorl::renderreference
