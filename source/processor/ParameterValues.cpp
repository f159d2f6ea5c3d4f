/*
 * Caches the tree's value pointers once at construction, in kParameterIds order, so each read
 * first matches the identifier's address against those constants and only then falls back to the
 * tree's string lookup.
 */
#include "ParameterValues.h"

namespace vorl
{
ParameterValues::ParameterValues(juce::AudioProcessorValueTreeState& treeIn) : tree(treeIn)
{
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = tree.getRawParameterValue(kParameterIds[i]);
}

const std::atomic<float>* ParameterValues::find(const char* id) const noexcept
{
    // Compares pointers, not text: identical text at another address misses here and takes the
    // tree's lookup below.
    for (size_t i = 0; i < values.size(); ++i)
        if (kParameterIds[i] == id)
            return values[i];
    return tree.getRawParameterValue(id);
}

float ParameterValues::raw(const char* id) const noexcept
{
    const auto* value = find(id);
    return value != nullptr ? value->load(std::memory_order_relaxed) : 0.0f;
}
} // namespace vorl
