// vorl-demo-sound OUT.wav: writes a short stereo phrase made in code (plucked notes and a
// few drum hits, then silence), so a newcomer can hear the delay without audio files.
#include <juce_audio_formats/juce_audio_formats.h>

#include <cmath>
#include <iostream>
#include <random>
#include <vector>

namespace vorl
{
namespace
{
// Sample rate for every generator and for the written file; all durations below are seconds
// multiplied by it.
constexpr double kRate = 48000.0;

// Karplus-Strong string: a noise burst circulating through a damped delay line.
void addPluck(std::vector<float>& out, int start, double frequency, float level, std::mt19937& rng)
{
    // The delay line holds one period of the note. At 440 Hz that is 109 samples (48000 / 440,
    // truncated). The minimum of 2 keeps the neighbour read below on a distinct sample.
    const int period = std::max(2, static_cast<int>(kRate / frequency));
    std::vector<float> ring(static_cast<size_t>(period));
    std::uniform_real_distribution<float> noise(-1.0f, 1.0f);
    for (auto& sample : ring)
        sample = noise(rng);
    // Each pluck lasts 1.2 s (57600 samples) and is cut short at the end of the buffer.
    const int length = static_cast<int>(kRate * 1.2);
    for (int i = 0; i < length && start + i < static_cast<int>(out.size()); ++i)
    {
        // k walks the ring once per period. Each visited sample is replaced by 0.996 times its
        // average with the next one, so the tone dulls and decays as it recirculates.
        const size_t k = static_cast<size_t>(i % period);
        const float next = ring[(k + 1) % ring.size()];
        const float value = ring[k];
        ring[k] = 0.996f * 0.5f * (value + next);
        // The output is the value read before the update, scaled by level and added, so notes can
        // overlap.
        out[static_cast<size_t>(start + i)] += level * value;
    }
}

// A kick: a sine sweeping down from 120 Hz with a fast decay.
void addKick(std::vector<float>& out, int start, float level)
{
    double phase = 0.0;
    // Runs for 0.35 s (16800 samples), or up to the end of the buffer.
    for (int i = 0; i < static_cast<int>(kRate * 0.35) && start + i < static_cast<int>(out.size()); ++i)
    {
        const double t = i / kRate;
        // Phase is accumulated from the instantaneous frequency 45 + 75 e^(-30t) Hz, which is 120
        // Hz at t = 0 and falls toward 45 Hz, so the sweep stays continuous.
        phase += 2.0 * juce::MathConstants<double>::pi * (45.0 + 75.0 * std::exp(-t * 30.0)) / kRate;
        // The amplitude decays as e^(-9t).
        out[static_cast<size_t>(start + i)] +=
            level * static_cast<float>(std::sin(phase) * std::exp(-t * 9.0));
    }
}

// A hat: short bright noise.
void addHat(std::vector<float>& out, int start, float level, std::mt19937& rng)
{
    std::uniform_real_distribution<float> noise(-1.0f, 1.0f);
    float previous = 0.0f;
    // Lasts 2400 samples (50 ms).
    for (int i = 0; i < static_cast<int>(kRate * 0.05) && start + i < static_cast<int>(out.size()); ++i)
    {
        const float white = noise(rng);
        const float bright = white - previous; // a crude high-pass
        previous = white;
        // Decays with a 600-sample time constant, about 12.5 ms.
        out[static_cast<size_t>(start + i)] += level * bright * std::exp(-static_cast<float>(i) / 600.0f);
    }
}
} // namespace
} // namespace vorl

int main(int argc, char* argv[])
{
    if (argc != 2)
    {
        std::cerr << "usage: vorl-demo-sound OUT.wav" << std::endl;
        return 2;
    }
    // A fixed seed gives the same noise, and so the same file, on each run.
    std::mt19937 rng(7);
    const int beat = static_cast<int>(vorl::kRate * 0.5); // 120 BPM
    // Four seconds per channel (192000 samples). The last pluck ends at sample 129600, leaving
    // silence for the delay's tail.
    std::vector<float> left(static_cast<size_t>(vorl::kRate * 4.0)), right(left.size());

    const double notes[] = {220.0, 277.18, 329.63, 440.0};
    // Plucks fall on beats 0 to 3 and alternate left, right, left, right.
    for (int i = 0; i < 4; ++i)
        vorl::addPluck(i % 2 == 0 ? left : right, i * beat, notes[i], 0.45f, rng);
    // Kicks fall on beats 0 and 2 in both channels.
    for (int i = 0; i < 4; i += 2)
    {
        vorl::addKick(left, i * beat, 0.5f);
        vorl::addKick(right, i * beat, 0.5f);
    }
    // Hats fall between beats: at 1.5 beats (sample 36000) on the left and at 3.5 beats on the
    // right.
    vorl::addHat(left, beat + beat / 2, 0.25f, rng);
    vorl::addHat(right, 3 * beat + beat / 2, 0.25f, rng);

    const juce::File output =
        juce::File::getCurrentWorkingDirectory().getChildFile(juce::String::fromUTF8(argv[1]));
    // JUCE file output streams write after any existing content, so the old file is removed first.
    output.deleteFile();
    auto stream = output.createOutputStream();
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer(
        stream != nullptr ? wav.createWriterFor(stream.get(), vorl::kRate, 2, 24, {}, 0) : nullptr);
    if (writer == nullptr)
    {
        std::cerr << "vorl-demo-sound: cannot write " << output.getFullPathName() << std::endl;
        return 1;
    }
    // On success the writer owns the stream and deletes it, so the unique_ptr lets go here; on
    // failure the unique_ptr still frees the stream.
    stream.release();
    const float* channels[] = {left.data(), right.data()};
    if (!writer->writeFromFloatArrays(channels, 2, static_cast<int>(left.size())))
    {
        std::cerr << "vorl-demo-sound: writing " << output.getFullPathName() << " failed" << std::endl;
        return 1;
    }
    return 0;
}
