/*
 * Writes and reads a line-based text form of engine settings. A "preset" line starts a record, and
 * the "inputs" and "value" lines that follow fill the most recent record. Floats are written with
 * %a as hexadecimal, and strtof reads that form back, so each value returns with the same bits.
 * readSettings rejects any line it cannot parse, blank lines included, by throwing with the line's
 * number.
 */
#include "PresetEngineSettings.h"

#include <cstdio>
#include <cstdlib>
#include <istream>
#include <ostream>
#include <sstream>
#include <stdexcept>

namespace vorl::renderreference
{
namespace
{
std::string exactText(float value)
{
    char text[32];
    // %a prints the exact binary value of the double, for example 0.25 becomes 0x1p-2.
    std::snprintf(text, sizeof text, "%a", static_cast<double>(value));
    return text;
}
} // namespace

void writeSettings(std::ostream& out, const std::vector<PresetEngineSettings>& presets,
                   const std::vector<std::string>& fieldIds)
{
    for (PresetEngineSettings preset : presets) // a copy: engineFieldFor points into its values
    {
        const auto& in = preset.inputs;
        out << "preset " << preset.name << "\n"
            << "inputs " << in.tapCount << ' ' << in.stateVersion << ' ' << in.tremoloSeed << ' '
            << in.waveSeed << ' ' << in.pitchSeed << ' ' << in.notePredelay << ' ' << in.valuesVersion
            << "\n";
        // The order of fieldIds sets the order of value lines. Ids without an engine field are
        // left out.
        for (const auto& id : fieldIds)
            if (const float* field = vorl::engineFieldFor(preset.values, id.c_str()))
                out << "value " << id << ' ' << exactText(*field) << "\n";
    }
}

std::vector<PresetEngineSettings> readSettings(std::istream& in)
{
    std::vector<PresetEngineSettings> presets;
    std::string line;
    // Lines are counted from 1, so the error names the line as an editor shows it.
    for (int number = 1; std::getline(in, line); ++number)
    {
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        bool understood = false;
        if (kind == "preset")
        {
            presets.emplace_back();
            // The name is the rest of the line after leading spaces, so names with spaces survive.
            // A "preset" line with no name fails getline and throws.
            understood = static_cast<bool>(std::getline(words >> std::ws, presets.back().name));
        }
        else if (kind == "inputs" && !presets.empty())
        {
            auto& inputs = presets.back().inputs;
            understood = static_cast<bool>(words >> inputs.tapCount >> inputs.stateVersion >>
                                           inputs.tremoloSeed >> inputs.waveSeed >> inputs.pitchSeed >>
                                           inputs.notePredelay >> inputs.valuesVersion);
        }
        else if (kind == "value" && !presets.empty())
        {
            std::string id, text;
            // A missing word or an id without an engine field gives null, which reports the line.
            float* field =
                words >> id >> text ? vorl::engineFieldFor(presets.back().values, id.c_str()) : nullptr;
            if (field != nullptr)
            {
                *field = std::strtof(text.c_str(), nullptr);
                understood = true;
            }
        }
        if (!understood)
            throw std::runtime_error("engine settings, line " + std::to_string(number) + ": " + line);
    }
    return presets;
}
} // namespace vorl::renderreference
