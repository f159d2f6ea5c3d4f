// Whole processBlock of the plug-in at 48 kHz, block 256, stereo. The real-time factor is
// reported as the counter "x_realtime": seconds of audio processed per second of CPU.
#include "PlainValues.h"
#include "ValueCurves.h"
#include "processor/ParameterIds.h"
#include "processor/PluginProcessor.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cmath>
#include <functional>
#include <memory>

namespace vorl
{
namespace
{
constexpr double kRate = 48000.0;
constexpr int kBlock = 256;

// Sets a parameter by its plain value, converted to the normalised value through the test helper.
void setValue(TarnelDelayAudioProcessor& processor, const char* id, float plainValue)
{
    vorl::test::setPlainValue(processor.apvts, id, plainValue);
}

void defaults(TarnelDelayAudioProcessor& processor)
{
    // Resets every parameter to its default; the later setValue calls then change only what they
    // name.
    for (auto* parameter : processor.getParameters())
        parameter->setValueNotifyingHost(parameter->getDefaultValue());
}

// 64 evenly spaced taps: Start = End = 20 ms over the default 2408 ms length.
void sixtyFourTaps(TarnelDelayAudioProcessor& processor)
{
    defaults(processor);
    setValue(processor, vorl::ParamId::start, vorl::msToTimeSlider(20.0f));
    setValue(processor, vorl::ParamId::end, vorl::msToTimeSlider(20.0f));
    setValue(processor, vorl::ParamId::tapCount, 64.0f);
}

void allEffects(TarnelDelayAudioProcessor& processor)
{
    sixtyFourTaps(processor);
    for (const char* id :
         {vorl::ParamId::tape, vorl::ParamId::pitchChorus, vorl::ParamId::tremolo, vorl::ParamId::wave})
        setValue(processor, id, 1.0f);
    setValue(processor, vorl::ParamId::pitchDepth, 30.0f);
    setValue(processor, vorl::ParamId::pitchRate, 500.0f);
    setValue(processor, vorl::ParamId::tapeFlutter, 40.0f);
}

void initPatch(TarnelDelayAudioProcessor& processor)
{
    // If the id is not found, the processor keeps its constructed state and the benchmark still
    // runs.
    if (const auto* patch = processor.presetLibrary.findPatchById("Traditional/INIT PATCH"))
        processor.applyPatch(*patch);
}

void oneTap(TarnelDelayAudioProcessor& processor)
{
    defaults(processor);
    setValue(processor, vorl::ParamId::tapCount, 1.0f);
}

void runProcessor(benchmark::State& state, const std::function<void(TarnelDelayAudioProcessor&)>& setUp,
                  const std::function<void(TarnelDelayAudioProcessor&, int)>& perBlock = {})
{
    TarnelDelayAudioProcessor processor;
    // The set-up runs before prepareToPlay, so the processor is prepared with the chosen
    // parameters.
    setUp(processor);
    processor.prepareToPlay(kRate, kBlock);
    juce::AudioBuffer<float> buffer(2, kBlock), input(2, kBlock);
    // A 0.25-amplitude sine; the right channel is offset by 40 samples, which is 0.4 rad at 0.01
    // rad per sample.
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < kBlock; ++i)
            input.setSample(channel, i, 0.25f * std::sin(0.01f * (float)(i + 40 * channel)));
    juce::MidiBuffer midi;
    // The counter runs on from the 200 settling blocks into the timed loop, so perBlock first sees
    // 200.
    int block = 0;
    // processBlock works in place, so each block starts again from the same input; true lets the
    // copy reuse the buffer's storage.
    auto fill = [&] { buffer.makeCopyOf(input, true); };
    // Settle: crossfades and fades of the first layout finish.
    for (; block < 200; ++block)
    {
        fill();
        processor.processBlock(buffer, midi);
    }
    for (auto _ : state)
    {
        fill();
        if (perBlock)
            perBlock(processor, block);
        processor.processBlock(buffer, midi);
        benchmark::DoNotOptimize(buffer.getReadPointer(0));
        ++block;
    }
    // Same counter as in the tap engine benchmarks: iterations × 256 / 48000 seconds of audio per
    // second of measured time.
    state.counters["x_realtime"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kBlock / kRate, benchmark::Counter::kIsRate);
}

void BM_Process64Taps(benchmark::State& state)
{
    runProcessor(state, sixtyFourTaps);
}
void BM_Process64TapsAllEffects(benchmark::State& state)
{
    runProcessor(state, allEffects);
}
void BM_ProcessDefaults(benchmark::State& state)
{
    runProcessor(state, defaults);
}
void BM_ProcessInitPatch(benchmark::State& state)
{
    runProcessor(state, initPatch);
}
void BM_ProcessOneTap(benchmark::State& state)
{
    runProcessor(state, oneTap);
}
void BM_Process64TapsLengthAutomated(benchmark::State& state)
{
    // Length cycles through 700 to 799, one step per block; at block 200 the value is 700 + 0 =
    // 700.
    runProcessor(state, sixtyFourTaps,
                 [](TarnelDelayAudioProcessor& processor, int block)
                 { setValue(processor, vorl::ParamId::length, 700.0f + (float)(block % 100)); });
}

// Heap one prepared instance holds at 48 kHz (line, block buffers, voices, parameters), in MB.
void BM_InstanceMemory(benchmark::State& state)
{
    for (auto _ : state)
    {
        const auto heapBytes = []
        {
            // glibc's mallinfo2: uordblks counts bytes in allocated heap chunks, hblkhd bytes in
            // mmapped blocks, so their sum is the heap in use.
            const auto info = mallinfo2();
            return static_cast<double>(info.uordblks + info.hblkhd);
        };
        const double before = heapBytes();
        auto processor = std::make_unique<TarnelDelayAudioProcessor>();
        processor->prepareToPlay(kRate, kBlock);
        // Measured while the processor is still alive; it is freed only when the unique_ptr leaves
        // the loop body.
        state.counters["instance_MB"] = (heapBytes() - before) / 1.0e6;
    }
}
} // namespace

// A single iteration, since this benchmark reports memory rather than time.
BENCHMARK(BM_InstanceMemory)->Iterations(1);
BENCHMARK(BM_Process64Taps)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Process64TapsAllEffects)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ProcessDefaults)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ProcessInitPatch)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Process64TapsLengthAutomated)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ProcessOneTap)->Unit(benchmark::kMicrosecond);
} // namespace vorl

int main(int argc, char** argv)
{
    // Keeps JUCE initialised for every benchmark, which all construct the plug-in processor.
    const juce::ScopedJuceInitialiser_GUI juceRuntime;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
