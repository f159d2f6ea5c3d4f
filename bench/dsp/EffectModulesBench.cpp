/*
 * Measures each effect module on one 256-sample stereo block of fixed noise at 48 kHz with Google
 * Benchmark. Every benchmark prepares its module once, then per iteration refills the work block
 * from the stored source, sets the module's parameters and processes in place, so the setters are
 * timed together with the processing. DoNotOptimize on the buffers keeps the processed samples
 * from being discarded, and reportRealTime turns the iteration rate into seconds of audio per CPU
 * second. A guard object at namespace scope lives for the whole program run.
 */
#include "DenormalGuard.h"
#include "PitchChorus.h"
#include "StereoWidth.h"
#include "TapeStage.h"
#include "ToneFilter.h"
#include "Tremolo.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace vorl
{
namespace
{
constexpr double kSampleRate = 48000.0;
// One block is 256 / 48000 ≈ 5.33 ms of audio, the amount each iteration is credited with in
// reportRealTime.
constexpr int kBlock = 256;

// Stereo block of noise. Each iteration copies it into the work block first, so every module
// always sees the same material (a few hundred floats: negligible next to the modules).
struct StereoBlock
{
    std::vector<float> sourceLeft, sourceRight, left, right;

    StereoBlock() : sourceLeft(kBlock), sourceRight(kBlock), left(kBlock), right(kBlock)
    {
        // Fixed seed: the noise is the same on every run, so results stay comparable between runs.
        std::mt19937 rng(42);
        std::uniform_real_distribution<float> dist(-0.5f, 0.5f);
        for (int i = 0; i < kBlock; ++i)
        {
            sourceLeft[static_cast<size_t>(i)] = dist(rng);
            sourceRight[static_cast<size_t>(i)] = dist(rng);
        }
    }

    // Must run before each process call: the modules overwrite left and right in place, and
    // without it later iterations would process their own earlier output.
    void refill()
    {
        std::copy(sourceLeft.begin(), sourceLeft.end(), left.begin());
        std::copy(sourceRight.begin(), sourceRight.end(), right.begin());
    }
};

// The engine runs every block with denormals flushed; so do the measurements.
const vorl::DenormalGuard flushDenormals;

// Reports the real-time factor: seconds of audio processed per second of CPU.
void reportRealTime(benchmark::State& state)
{
    // kIsIterationInvariantRate multiplies the value by the iteration count and divides by the
    // measured time: 100000 iterations in 1 s give 100000 × 5.33 ms ≈ 533 s of audio, reported as
    // 533.
    state.counters["realtime_x"] =
        benchmark::Counter(kBlock / kSampleRate, benchmark::Counter::kIsIterationInvariantRate);
}

void ToneFilters(benchmark::State& state)
{
    vorl::ToneFilter left, right;
    left.prepare(kSampleRate);
    right.prepare(kSampleRate);
    StereoBlock block;
    for (auto _ : state)
    {
        block.refill();
        // Both filters get the same settings; setting them inside the loop puts their cost in
        // every block.
        for (vorl::ToneFilter* f : {&left, &right})
        {
            f->setHighPass(120.0f);
            f->setLowPass(9000.0f);
        }
        vorl::processToneFilters(left, right, block.left.data(), block.right.data(), kBlock);
        benchmark::DoNotOptimize(block.left.data());
        benchmark::DoNotOptimize(block.right.data());
    }
    reportRealTime(state);
}
BENCHMARK(ToneFilters);

void Width(benchmark::State& state)
{
    StereoBlock block;
    for (auto _ : state)
    {
        block.refill();
        // applyWidth is a free function, so nothing is prepared and no state carries between
        // iterations.
        vorl::applyWidth(block.left.data(), block.right.data(), kBlock, 7.5f, false);
        benchmark::DoNotOptimize(block.left.data());
        benchmark::DoNotOptimize(block.right.data());
    }
    reportRealTime(state);
}
BENCHMARK(Width);

void TremoloModule(benchmark::State& state)
{
    // The first argument picks the shape, the second below picks sync on or off.
    const auto shape = static_cast<int>(state.range(0));
    vorl::Tremolo tremolo;
    tremolo.prepare(kSampleRate);
    StereoBlock block;
    double ppq = 0.0;
    for (auto _ : state)
    {
        block.refill();
        tremolo.setRateHz(4.0f);
        tremolo.setDepth(1.0f);
        tremolo.setShape(shape);
        tremolo.setPhaseShift(-0.1f);
        tremolo.setOffsetShift(-0.25f);
        // The host position ppq goes in every block along with 120 BPM and the sample rate.
        tremolo.setSync(state.range(1) != 0, ppq, 120.0, 7, 0.0, static_cast<float>(kSampleRate));
        // Advances the position by one block at 120 BPM, which is 2 quarter notes per second: 256
        // × 2 / 48000 ≈ 0.0107 quarter notes.
        ppq += kBlock * 2.0 / kSampleRate;
        tremolo.process(block.left.data(), block.right.data(), kBlock);
        benchmark::DoNotOptimize(block.left.data());
    }
    reportRealTime(state);
}
// Sine free, smooth random free, sine synced, random steps synced.
BENCHMARK(TremoloModule)->ArgNames({"shape", "sync"})->Args({0, 0})->Args({6, 0})->Args({0, 1})->Args({5, 1});

void TapeStageModule(benchmark::State& state)
{
    vorl::TapeStage tape;
    tape.prepare(kSampleRate);
    StereoBlock block;
    for (auto _ : state)
    {
        block.refill();
        // The argument switches the OD mode; every other setting is the same in both runs.
        tape.setOdMode(state.range(0) != 0);
        tape.setInputAmount(40.0f);
        tape.setLpfAmount(50.0f);
        tape.setHeadBump(50.0f);
        tape.setFlutter(50.0f);
        tape.setFlutterSpeed(50.0f);
        tape.setOutputAmount(50.0f);
        tape.setMix(100.0f);
        tape.process(block.left.data(), block.right.data(), kBlock);
        benchmark::DoNotOptimize(block.left.data());
    }
    reportRealTime(state);
}
BENCHMARK(TapeStageModule)->ArgName("od")->Arg(0)->Arg(1);

void PitchChorusModule(benchmark::State& state)
{
    vorl::PitchChorus pitch;
    pitch.prepare(kSampleRate);
    StereoBlock block;
    // One flag turns regen, the vorl link and the bend on together, so the two runs differ only in
    // those.
    const bool everything = state.range(0) != 0;
    for (auto _ : state)
    {
        block.refill();
        pitch.setDetuneCents(12.0f);
        pitch.setMix(0.5f);
        pitch.setRateHz(0.8f);
        pitch.setDepth(0.4f);
        pitch.setDepthScale(1.0f);
        pitch.setShape(0);
        pitch.setRegen(everything ? 50.0f : 0.0f);
        pitch.setVorlLink(everything);
        pitch.setVorl(30.0f);
        pitch.setVorlCents(200.0f);
        pitch.setBend(everything, 300.0f, true); // the bend takes over from the vibrato
        pitch.process(block.left.data(), block.right.data(), kBlock, 400.0f);
        benchmark::DoNotOptimize(block.left.data());
    }
    reportRealTime(state);
}
// Vibrato and detune; then regen, vorl link and length bend as well.
BENCHMARK(PitchChorusModule)->ArgName("all")->Arg(0)->Arg(1);
} // namespace
} // namespace vorl
