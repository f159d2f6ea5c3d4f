// Renders the engine's reference cases on this machine: the factory presets as the plug-in plays
// them, from the settings the plug-in's build wrote (vorl-reference-renders settings), and the
// cases that need the engine alone; writes their excerpts for vorl-reference-renders compare.
//   vorl-engine-renders SETTINGS OUT [PART PARTS]
// With PART and PARTS it renders every PARTS-th case from the PART-th on (counting from 0), so
// that processes can share the cases.
#include "EngineRenderCases.h"
#include "RenderExcerpts.h"

#include <cstdlib>
#include <exception>
#include <fstream>
#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 3 && argc != 5)
    {
        std::cerr << "usage: vorl-engine-renders SETTINGS OUT [PART PARTS]\n";
        return 2;
    }
    const int part = argc == 5 ? std::atoi(argv[3]) : 0;
    const int parts = argc == 5 ? std::atoi(argv[4]) : 1;
    try
    {
        std::ifstream settingsFile(argv[1]);
        if (!settingsFile)
            throw std::runtime_error(std::string("cannot read ") + argv[1]);
        std::vector<vorl::renderreference::RenderCase> cases;
        for (const auto& preset : vorl::renderreference::readSettings(settingsFile))
            cases.push_back(
                {preset.name, [preset] { return vorl::renderreference::renderAsThePlugInDoes(preset); }});
        for (auto& c : vorl::renderreference::engineOnlyCases())
            cases.push_back(std::move(c));

        vorl::renderreference::Excerpts excerpts;
        for (size_t k = static_cast<size_t>(part); k < cases.size(); k += static_cast<size_t>(parts))
            excerpts[cases[k].name] = vorl::renderreference::excerptOf(cases[k].render());
        std::ofstream out(argv[2], std::ios::binary);
        vorl::renderreference::writeExcerpts(out, excerpts);
        if (!out)
            throw std::runtime_error(std::string("cannot write ") + argv[2]);
        std::cout << excerpts.size() << " cases rendered\n";
    }
    catch (const std::exception& e)
    {
        std::cerr << e.what() << "\n";
        return 1;
    }
    return 0;
}
