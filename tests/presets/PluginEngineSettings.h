// What the plug-in hands its engine for a factory preset (PresetEngineSettings.h), read from a
// processor that has applied it.
#pragma once

#include "PresetEngineSettings.h"

#include "processor/PluginProcessor.h"

namespace vorl::renderreference
{
PresetEngineSettings settingsOf(const presets::Patch& patch);

// The identifiers of the processor's parameters, the engine's values among them.
std::vector<std::string> parameterIds();
} // namespace vorl::renderreference
