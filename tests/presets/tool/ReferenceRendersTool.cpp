// The plug-in build's half of the reference renders of an engine built elsewhere (tests/arm64),
// which has no JUCE to play the factory presets or read the stored renders with:
//   vorl-reference-renders settings FILE   writes what the plug-in hands its engine for every
//                                          factory preset (PresetEngineSettings.h)
//   vorl-reference-renders compare FILE... compares the excerpts rendered there (in as many files as
//                                          processes shared the work) with the stored renders,
//                                          prints each difference and fails beyond 1e-6
#include "PluginEngineSettings.h"
#include "RenderReference.h"

#include <fstream>
#include <iostream>
#include <limits>

namespace vorl
{
namespace
{
using renderreference::kLargestAllowedDifference;

int writeSettings(const char* path)
{
    const presets::PresetLibrary library;
    std::vector<renderreference::PresetEngineSettings> presets;
    for (int i = 0; i < library.getFactoryCount(); ++i)
        presets.push_back(renderreference::settingsOf(library.getPatches()[(size_t)i]));
    std::ofstream out(path);
    renderreference::writeSettings(out, presets, renderreference::parameterIds());
    return out.good() ? 0 : 1;
}

int compare(const std::vector<std::string>& paths)
{
    const auto stored = renderreference::load(juce::File(VORL_REFERENCE_RENDERS));
    if (stored.empty())
    {
        std::cerr << "no renders in " << VORL_REFERENCE_RENDERS << "\n";
        return 1;
    }
    renderreference::Excerpts rendered;
    for (const auto& path : paths)
    {
        std::ifstream in(path, std::ios::binary);
        const auto part = renderreference::readExcerpts(in);
        if (part.empty())
        {
            std::cerr << "no renders in " << path << "\n";
            return 1;
        }
        rendered.insert(part.begin(), part.end());
    }
    bool allWithin = rendered.size() == stored.size();
    float largest = 0.0f;
    std::string largestCase;
    for (const auto& [name, values] : stored)
    {
        const auto found = rendered.find(name);
        const float difference = found == rendered.end()
                                     ? std::numeric_limits<float>::infinity()
                                     : renderreference::largestDifference(found->second, values);
        std::cout << "largest difference " << difference << " for " << name << "\n";
        allWithin = allWithin && difference < kLargestAllowedDifference;
        if (!(difference <= largest))
        {
            largest = difference;
            largestCase = name;
        }
    }
    std::cout << rendered.size() << " renders of " << stored.size() << " compared; the largest difference is "
              << largest << " (" << largestCase << "), allowed below " << kLargestAllowedDifference << "\n";
    return allWithin ? 0 : 1;
}
} // namespace
} // namespace vorl

int main(int argc, char** argv)
{
    const juce::ScopedJuceInitialiser_GUI juce;
    const std::string command = argc >= 3 ? argv[1] : "";
    if (command == "settings" && argc == 3)
        return vorl::writeSettings(argv[2]);
    if (command == "compare")
        return vorl::compare(std::vector<std::string>(argv + 2, argv + argc));
    std::cerr << "usage: vorl-reference-renders settings FILE | compare FILE...\n";
    return 2;
}
