// Reference renders of the engine, kept in the repository so that work on the engine's speed can
// show the sound did not change; stored as excerpts (RenderExcerpts.h).
#pragma once

#include "RenderExcerpts.h"

#include <juce_core/juce_core.h>

namespace vorl::renderreference
{
// Gzipped float32 records: name, value count, values. Returns false when the file can't be written.
bool save(const Excerpts& excerpts, const juce::File& file);
// Empty when the file is missing or damaged.
Excerpts load(const juce::File& file);
} // namespace vorl::renderreference
