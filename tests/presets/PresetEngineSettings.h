// What the plug-in hands its engine for a factory preset, written out so that an engine built
// without JUCE (tests/arm64) can play the factory presets exactly as the plug-in does: with no
// host, the processor's values and block inputs stay the same for every block of a render.
#pragma once

#include "EngineParameters.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace vorl::renderreference
{
struct PresetEngineSettings
{
    std::string name;
    vorl::EngineParameterValues values;
    vorl::EngineBlockInputs inputs;
};

// Text, a preset after another: its name, its block inputs and the engine's values by parameter
// id (fieldIds), as hexadecimal floats so that they read back exactly.
void writeSettings(std::ostream& out, const std::vector<PresetEngineSettings>& presets,
                   const std::vector<std::string>& fieldIds);
// Throws std::runtime_error, naming the line, for a line it does not understand.
std::vector<PresetEngineSettings> readSettings(std::istream& in);
} // namespace vorl::renderreference
