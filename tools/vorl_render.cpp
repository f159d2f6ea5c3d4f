// vorl-render: runs the real processor over an audio file, like a DAW's bounce.
#include "Renderer.h"
#include "processor/PluginProcessor.h"

#include <cstdio>
#include <iostream>

int main(int argc, char* argv[])
{
    juce::StringArray arguments;
    for (int i = 1; i < argc; ++i)
        arguments.add(juce::String::fromUTF8(argv[i]));

    vorl::render::RenderOptions options;
    juce::String error;
    // Options are parsed before the JUCE runtime and processor exist, so a bad command line fails
    // at once with the usage text and exit code 2.
    if (!vorl::render::parseRenderOptions(arguments, options, error))
    {
        std::cerr << "vorl-render: " << error << "\n" << vorl::render::kRenderUsage << std::endl;
        return 2;
    }

    const juce::ScopedJuceInitialiser_GUI juceRuntime;
    vorl::TarnelDelayAudioProcessor processor;

    // Listing presets needs only the processor: it prints one ID per line in orderedPatches order,
    // then ends before configuring or rendering.
    if (options.listPresets)
    {
        for (const auto* patch : processor.presetLibrary.orderedPatches())
            std::cout << patch->getId() << "\n";
        return 0;
    }

    // Configuration errors exit with 2, like usage errors; render and write failures below exit
    // with 1.
    if (!vorl::render::configureProcessor(processor, options, error))
    {
        std::cerr << "vorl-render: " << error << std::endl;
        return 2;
    }

    vorl::render::RenderSummary summary;
    if (!vorl::render::renderFile(processor, options, summary, error))
    {
        std::cerr << "vorl-render: " << error << std::endl;
        return 1;
    }

    // A default File means no state file was requested. The state is taken after rendering, so it
    // holds the processor as rendering left it.
    if (options.saveStateFile != juce::File())
    {
        juce::MemoryBlock state;
        processor.getStateInformation(state);
        if (!options.saveStateFile.replaceWithData(state.getData(), state.getSize()))
        {
            std::cerr << "vorl-render: cannot write the state file "
                      << options.saveStateFile.getFullPathName() << std::endl;
            return 1;
        }
    }

    // The total length printed first is input plus tail seconds.
    std::printf(
        "%s: %.2f s (%.2f s input + %.2f s tail) at %.0f Hz, peak %.1f dBFS, RMS %.1f dBFS, %.1fx real "
        "time\n",
        options.output.getFileName().toRawUTF8(), summary.inputSeconds + summary.tailSeconds,
        summary.inputSeconds, summary.tailSeconds, summary.sampleRate, summary.peakDb, summary.rmsDb,
        summary.realTimeFactor);
    return 0;
}
