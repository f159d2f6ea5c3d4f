/*
 * Renders reference audio from the delay engine alone. Each render builds its own DelayEngine,
 * pads the shared pink-noise input with a silent tail, and processes the buffer in place block by
 * block; an optional hook may change parameters and block inputs before each block.
 * engineOnlyCases names the stress cases: fixed settings, per-block automation, and random
 * automation at two sample rates. renderAsThePlugInDoes renders a preset's settings with the
 * renderer's block size and no changes along the way.
 */
#include "EngineRenderCases.h"

#include "DelayEngine.h"
#include "RandomEngineAutomation.h"
#include "TestSignals.h"
#include "ValueCurves.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace vorl::renderreference
{
namespace
{
// One second of input at the test signals' sample rate.
constexpr int kInputSamples = (int)testsignals::kSampleRate;
constexpr int kEngineBlock = 256;

using BlockHook = std::function<void(vorl::EngineParameterValues&, vorl::EngineBlockInputs&, int block)>;

// The preset input and its tail through the engine at 48 kHz in blocks of blockSize, the
// parameters changed before each block.
presetrender::StereoBuffer renderEngine(const vorl::EngineParameterValues& start,
                                        const vorl::EngineBlockInputs& startInputs, int blockSize,
                                        const BlockHook& perBlock)
{
    vorl::DelayEngine engine;
    engine.prepare(testsignals::kSampleRate, blockSize);
    auto params = start;
    auto inputs = startInputs;
    const vorl::HostPosition position;
    auto buffer = presetInput();
    // The engine writes its output over its input, so the zero padding is where the tail is
    // captured.
    buffer.left.resize((size_t)(kInputSamples + kPresetTailSamples), 0.0f);
    buffer.right.resize(buffer.left.size(), 0.0f);
    const int total = (int)buffer.left.size();
    // The last block may be shorter: a total of 1000 samples in blocks of 256 gives 256, 256, 256
    // and 232.
    for (int start = 0, block = 0; start < total; start += blockSize, ++block)
    {
        // The hook sees the values left by earlier blocks, so changes accumulate; block counts
        // from 0.
        if (perBlock)
            perBlock(params, inputs, block);
        engine.process(buffer.left.data() + start, buffer.right.data() + start,
                       std::min(blockSize, total - start), params, position, inputs);
    }
    return buffer;
}

presetrender::StereoBuffer renderEngine(const vorl::EngineParameterValues& start, const BlockHook& perBlock)
{
    return renderEngine(start, {}, kEngineBlock, perBlock);
}

vorl::EngineParameterValues sixtyFourTaps()
{
    vorl::EngineParameterValues params;
    // Start and end both sit at the slider position for 20 ms; every other value keeps its
    // default.
    params.layout.s = params.layout.e = vorl::msToTimeSlider(20.0f);
    return params;
}

vorl::EngineParameterValues allEffects()
{
    auto params = sixtyFourTaps();
    params.tp = params.pitchOn = params.trem = params.layout.wo = 1.0f;
    params.pitchDp = 30.0f;
    params.pitchRt = 500.0f;
    params.flutter = 40.0f;
    return params;
}

// Random automation of every value the engine reads, with random block sizes, at a sample rate.
presetrender::StereoBuffer renderRandomAutomation(double rate)
{
    // A fixed seed gives the same render on every run.
    std::mt19937 rng(77);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    vorl::DelayEngine engine;
    engine.prepare(rate, 512);
    vorl::EngineParameterValues params;
    vorl::EngineBlockInputs inputs;
    vorl::HostPosition position;
    presetrender::StereoBuffer out;
    std::vector<float> left(4096), right(4096);
    double ppq = 0.0;
    for (int block = 0; block < 60; ++block)
    {
        vorl::test::randomiseEngineBlock(rng, params, inputs, position, ppq);
        params.mout = std::min(params.mout, 0.0f); // keeps the output near full scale

        // Between 1 and 4096 samples, which always fits the 4096-sample buffers.
        const int n = 1 + (int)(rng() % 4096u);
        for (int i = 0; i < n; ++i)
        {
            // Uniform noise between -0.25 and 0.25.
            left[(size_t)i] = 0.25f * (2.0f * unit(rng) - 1.0f);
            right[(size_t)i] = 0.25f * (2.0f * unit(rng) - 1.0f);
        }
        engine.process(left.data(), right.data(), n, params, position, inputs);
        // Advances the song position by this block's length in quarter notes: 4800 samples at 96
        // kHz and 120 bpm gives 0.05 s × 2 = 0.1.
        ppq += n / rate * position.bpm / 60.0;
        out.left.insert(out.left.end(), left.begin(), left.begin() + n);
        out.right.insert(out.right.end(), right.begin(), right.begin() + n);
    }
    return out;
}
} // namespace

presetrender::StereoBuffer presetInput()
{
    // An RMS of -18 dBFS, about 0.126.
    const float rms = std::pow(10.0f, -18.0f / 20.0f);
    return {testsignals::pinkNoise(1, kInputSamples, rms), testsignals::pinkNoise(2, kInputSamples, rms)};
}

std::vector<RenderCase> engineOnlyCases()
{
    std::vector<RenderCase> cases;
    cases.push_back({"Stress/64 taps", [] { return renderEngine(sixtyFourTaps(), {}); }});
    cases.push_back({"Stress/64 taps all effects", [] { return renderEngine(allEffects(), {}); }});
    cases.push_back({"Stress/64 taps Length automated", []
                     {
                         // Length steps from 700 to 799, then starts again at 700.
                         return renderEngine(sixtyFourTaps(), [](auto& params, auto&, int block)
                                             { params.layout.fb = 700.0f + (float)(block % 100); });
                     }});
    cases.push_back({"Stress/64 taps wave gliding", []
                     {
                         return renderEngine(
                             allEffects(), [](auto& params, auto&, int block)
                             { params.layout.g = 50.0f + 40.0f * std::sin(0.05f * (float)block); });
                     }});
    cases.push_back({"Stress/ping-pong with tape wear and crossfades", []
                     {
                         auto params = allEffects();
                         params.ppW = 60.0f;
                         params.tDarken = 80.0f;
                         return renderEngine(params,
                                             [](auto& params, auto& inputs, int block)
                                             {
                                                 // Cycles through 700 to 706, changing the value on
                                                 // every block.
                                                 params.layout.fb = 700.0f + (float)(block % 7);
                                                 // Bumps the state version on blocks 89, 179 and so
                                                 // on, once every 90 blocks.
                                                 inputs.stateVersion += block % 90 == 89 ? 1u : 0u;
                                             });
                     }});
    // The case name carries the whole-number rate, such as "Stress/random automation 44100".
    for (const double rate : {44100.0, 96000.0})
        cases.push_back({"Stress/random automation " + std::to_string((int)rate),
                         [rate] { return renderRandomAutomation(rate); }});
    return cases;
}

presetrender::StereoBuffer renderAsThePlugInDoes(const PresetEngineSettings& preset)
{
    // No hook, so the preset's values stay fixed for the whole render.
    return renderEngine(preset.values, preset.inputs, presetrender::kBlockSize, {});
}
} // namespace vorl::renderreference
