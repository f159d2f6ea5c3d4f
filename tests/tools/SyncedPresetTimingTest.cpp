// Every tempo-synced factory preset, rendered the way vorl-render renders it, at 70, 90, 140 and
// 180 BPM: the first echo of a click lands on its predelay's note at that tempo within 1 ms, and
// where the pattern is even (Start = End, Vorl 0, wave off) every echo lands on its place on the
// grid. A Vorl bend moves the first tap off the predelay by the layout's own rule (its minimum
// gap, or the crowding of a bent pattern): there the first echo must land where the layout puts
// it. Each preset prints its worst offset from its note against the offset it had when its
// predelay was plain milliseconds, for the sound designers' log.
#include "NotePredelay.h"
#include "NoteValues.h"
#include "RenderOptions.h"
#include "Renderer.h"
#include "processor/PluginProcessor.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>

namespace vorl
{
namespace
{
constexpr double kRate = 48000.0;
constexpr double kToleranceMs = 1.0;
constexpr double kAnalysedSeconds = 3.0;
constexpr double kDryClickMs = 2.0; // the dry click and what follows it directly
const double kTempos[] = {70.0, 90.0, 140.0, 180.0};

float stored(const TarnelDelayAudioProcessor& processor, const char* id)
{
    return processor.apvts.getRawParameterValue(id)->load();
}

double noteMs(int index, double bpm)
{
    return 60000.0 / bpm * vorl::kNoteBeats[static_cast<size_t>(index)];
}

int startNoteIndex(float slider)
{
    return std::clamp(static_cast<int>(std::round(12.0f - slider / 1000.0f * 12.0f)), 0,
                      vorl::kNumNoteValues - 1);
}

struct SyncedPreset
{
    juce::String id;
    float predelay = 0.0f; // stored ms
    int startNote = 0;
    bool bent = false; // Vorl not 0
    bool even = false;
};

struct Rendered
{
    std::vector<float> loudest; // the louder channel of each output sample
    double firstTapMs = 0.0;    // where the engine's layout put the first tap
};

std::vector<SyncedPreset> syncedFactoryPresets()
{
    TarnelDelayAudioProcessor processor;
    std::vector<SyncedPreset> found;
    const auto& patches = processor.presetLibrary.getPatches();
    for (size_t i = 0; i < static_cast<size_t>(processor.presetLibrary.getFactoryCount()); ++i)
    {
        processor.applyPatch(patches[i]);
        if (stored(processor, "mu") < 0.5f)
            continue;
        const bool bent = stored(processor, "g") != 0.0f;
        found.push_back(
            {patches[i].getId(), stored(processor, "pd"), startNoteIndex(stored(processor, "s")), bent,
             stored(processor, "s") == stored(processor, "e") && !bent && stored(processor, "wo") < 0.5f});
    }
    return found;
}

class SyncedPresetTiming : public testing::Test
{
protected:
    void SetUp() override
    {
        folder.createDirectory();
        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatWriter> writer(
            wav.createWriterFor(click().createOutputStream().release(), kRate, 2, 32, {}, 0));
        juce::AudioBuffer<float> buffer(2, static_cast<int>(kRate * 0.05));
        buffer.clear();
        buffer.setSample(0, 0, 1.0f);
        buffer.setSample(1, 0, 1.0f);
        writer->writeFromAudioSampleBuffer(buffer, 0, buffer.getNumSamples());
    }
    void TearDown() override { folder.deleteRecursively(); }

    juce::File click() const { return folder.getChildFile("click.wav"); }

    // Renders as `vorl-render click.wav out.wav --preset ID --tempo BPM --tail 3` does.
    Rendered render(const juce::String& presetId, double bpm)
    {
        const auto output = folder.getChildFile("out.wav");
        vorl::render::RenderOptions options;
        juce::String error;
        EXPECT_TRUE(vorl::render::parseRenderOptions({click().getFullPathName(), output.getFullPathName(),
                                                      "--preset", presetId, "--tempo", juce::String(bpm),
                                                      "--tail", juce::String(kAnalysedSeconds)},
                                                     options, error))
            << error;
        TarnelDelayAudioProcessor processor;
        vorl::render::RenderSummary summary;
        EXPECT_TRUE(vorl::render::configureProcessor(processor, options, error)) << error;
        EXPECT_TRUE(vorl::render::renderFile(processor, options, summary, error)) << error;

        juce::AudioFormatManager formats;
        formats.registerBasicFormats();
        std::unique_ptr<juce::AudioFormatReader> reader(formats.createReaderFor(output));
        if (reader == nullptr)
            return {};
        Rendered rendered;
        rendered.firstTapMs = processor.getTapSnapshot().taps[0].timeMs;
        juce::AudioBuffer<float> buffer(2, static_cast<int>(reader->lengthInSamples));
        reader->read(&buffer, 0, buffer.getNumSamples(), 0, true, true);
        rendered.loudest.resize(static_cast<size_t>(buffer.getNumSamples()));
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            rendered.loudest[static_cast<size_t>(i)] =
                std::max(std::abs(buffer.getSample(0, i)), std::abs(buffer.getSample(1, i)));
        return rendered;
    }

    juce::File folder =
        juce::File::getSpecialLocation(juce::File::tempDirectory)
            .getChildFile("vorl-synced-" + juce::String(juce::Random::getSystemRandom().nextInt64()));
};

double peakOf(const std::vector<float>& y, double fromMs, double toMs)
{
    const auto from = static_cast<size_t>(std::max(0.0, fromMs * kRate / 1000.0));
    const auto to = std::min(y.size(), static_cast<size_t>(std::max(0.0, toMs * kRate / 1000.0)) + 1);
    float peak = 0.0f;
    for (size_t i = from; i < to; ++i)
        peak = std::max(peak, y[i]);
    return peak;
}

// Where the first echo begins: the first sample above -60 dB of the loudest after at least 2 ms
// below it, which passes over the dry click.
double firstEchoMs(const std::vector<float>& y)
{
    const double loudest = peakOf(y, 0.0, kAnalysedSeconds * 1000.0);
    const auto quietNeeded = static_cast<size_t>(0.002 * kRate);
    size_t quiet = 0;
    for (size_t i = 0; i < y.size(); ++i)
    {
        if (y[i] <= 1e-3 * loudest)
            ++quiet;
        else if (quiet >= quietNeeded)
            return static_cast<double>(i) * 1000.0 / kRate;
        else
            quiet = 0;
    }
    return -1.0;
}

TEST_F(SyncedPresetTiming, EchoesLandOnTheirNotesAtEveryTempo)
{
    const auto presets = syncedFactoryPresets();
    ASSERT_FALSE(presets.empty());
    for (const auto& preset : presets)
    {
        SCOPED_TRACE(preset.id.toStdString());
        const int predelayNote = vorl::predelayNoteIndex(preset.predelay);
        ASSERT_GE(predelayNote, 0) << "a synced preset without a predelay note";
        double worst = 0.0, worstAsMilliseconds = 0.0;
        juce::String perTempo;
        for (const double bpm : kTempos)
        {
            SCOPED_TRACE(bpm);
            const auto rendered = render(preset.id, bpm);
            const auto& y = rendered.loudest;
            ASSERT_FALSE(y.empty());
            const double note = noteMs(predelayNote, bpm);
            const double expected = preset.bent ? rendered.firstTapMs : note;
            const double first = firstEchoMs(y);
            EXPECT_LE(std::abs(first - expected), kToleranceMs)
                << "first echo at " << first << " ms, expected at " << expected;
            worst = std::max(worst, std::abs(first - note));
            perTempo << " " << juce::String(std::abs(first - note), 2) << " @" << juce::String(bpm, 0);
            worstAsMilliseconds = std::max(worstAsMilliseconds, std::abs(preset.predelay - note));

            if (!preset.even)
                continue;
            // Each echo's peak within 1 ms of its place on the grid, away from the dry click.
            const double spacing = noteMs(preset.startNote, bpm);
            const double loudest = peakOf(y, kDryClickMs, kAnalysedSeconds * 1000.0);
            for (double t = note; t + spacing / 2.0 < kAnalysedSeconds * 1000.0; t += spacing)
            {
                const double cell = peakOf(y, std::max(t - spacing / 2.0, kDryClickMs), t + spacing / 2.0);
                if (cell < 1e-3 * loudest)
                    continue;
                EXPECT_GE(peakOf(y, t - kToleranceMs, t + kToleranceMs), 0.5 * cell)
                    << "echo at " << t << " ms";
            }
        }
        std::cout << "[ figures  ] " << preset.id << ": worst first-echo offset from its note "
                  << juce::String(worst, 2)
                  << " ms (as plain milliseconds: " << juce::String(worstAsMilliseconds, 2) << " ms)"
                  << (preset.even ? ", even" : "") << (preset.bent ? ", bent by Vorl" : "")
                  << "; at each tempo:" << perTempo << std::endl;
    }
}
} // namespace
} // namespace vorl
