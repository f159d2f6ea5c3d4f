#pragma once

#include "ParameterLayout.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>

namespace vorl
{
// The parameters' current values by identifier, for the editor's refresh: it reads some forty of
// them thirty times a second, and the tree's own lookup compares strings in a map each time. The
// named identifier constants (ParamId) are found by their address; any other text falls back to
// the tree's lookup.
class ParameterValues
{
public:
    explicit ParameterValues(juce::AudioProcessorValueTreeState& tree);

    // The value, or 0 for an identifier that is no parameter.
    float raw(const char* id) const noexcept;
    bool on(const char* id) const noexcept { return raw(id) > 0.5f; }

private:
    const std::atomic<float>* find(const char* id) const noexcept;

    juce::AudioProcessorValueTreeState& tree;
    std::array<const std::atomic<float>*, kNumParameters> values{};
};
} // namespace vorl
