// vorl-layout [--tempo BPM] [ID=VALUE ...]: prints the tap layout the engine would use for
// the given parameter values, as JSON.
#include "EngineParameters.h"
#include "LayoutDerivation.h"
#include "ParameterArguments.h"
#include "TapLayout.h"
#include "processor/ParameterLayout.h"
#include "processor/PluginProcessor.h"

#include <cstdio>
#include <iostream>

namespace vorl
{
namespace
{
// Reports an argument error on stderr and returns exit code 2 for main to return.
int fail(const juce::String& reason)
{
    std::cerr << "vorl-layout: " << reason << std::endl;
    return 2;
}
} // namespace
} // namespace vorl

int main(int argc, char* argv[])
{
    // The JUCE runtime is set up before the processor is built. The processor is reset to
    // defaults, so only the given assignments change values.
    const juce::ScopedJuceInitialiser_GUI juceRuntime;
    vorl::TarnelDelayAudioProcessor processor;
    vorl::cli::resetToDefaults(processor);

    double tempo = 120.0;
    for (int i = 1; i < argc; ++i)
    {
        const auto argument = juce::String::fromUTF8(argv[i]);
        if (argument == "--tempo")
        {
            // --tempo needs a following argument that parses as a number above 0. The check on i +
            // 1 stops a trailing --tempo from reading past argv.
            if (i + 1 >= argc || !vorl::cli::parseNumber(juce::String::fromUTF8(argv[i + 1]), tempo) ||
                tempo <= 0.0)
                return vorl::fail("--tempo needs a tempo in BPM above 0");
            // Skips the value just consumed.
            ++i;
        }
        else if (vorl::cli::isParameterAssignment(argument))
        {
            // Assignments are applied in command-line order; the first error ends the run.
            const auto error = vorl::cli::applyParameterAssignment(processor.apvts, argument);
            if (error.isNotEmpty())
                return vorl::fail(error);
        }
        else
        {
            return vorl::fail("unknown argument '" + argument +
                              "' (usage: vorl-layout [--tempo BPM] [ID=VALUE ...])");
        }
    }

    // The same snapshot the engine takes at the start of a block.
    vorl::EngineParameterValues values;
    // Each parameter ID with an engine field gets its current raw value; IDs for which
    // engineFieldFor returns null are skipped.
    for (const auto* id : vorl::kParameterIds)
        if (auto* field = vorl::engineFieldFor(values, id))
            *field = processor.apvts.getRawParameterValue(id)->load();
    // Besides the layout values, the inputs take the processor's tap count, wave seed and
    // note-valued pre-delay flag, plus the tempo from the command line.
    const auto derived = vorl::deriveLayoutInputs(
        values.layout, processor.tapCount.load(), static_cast<float>(tempo),
        static_cast<uint32_t>(processor.seeds.wave.load()), processor.isPredelayNoteValued());
    vorl::TapLayout layout;
    vorl::TapLayoutResult result;
    layout.compute(derived.inputs, result);

    // Prints, for example, {"count": 2, "taps": [[a, b, c], [d, e, f]]}. Each tap gives time in
    // ms, gain and stereo offset to nine significant digits, and the first tap has no leading
    // comma.
    std::printf("{\"count\": %d, \"taps\": [", result.count);
    for (int i = 0; i < result.count; ++i)
    {
        const auto& tap = result.taps[(size_t)i];
        std::printf("%s[%.9g, %.9g, %.9g]", i == 0 ? "" : ", ", tap.timeMs, tap.gain, tap.stereoOffset);
    }
    std::printf("]}\n");
    return 0;
}
