#pragma once

#include "pluginhost/OfflinePlayHead.h"
#include "processor/PluginProcessor.h"

namespace vorl::test
{
// Lets a processor's engine see a host tempo: one block with a playing transport at that tempo
// (0: a host that reports none).
inline void playABlockAt(TarnelDelayAudioProcessor& processor, double bpm)
{
    vorl::host::OfflinePlayHead playHead(bpm, 48000.0);
    processor.setPlayHead(&playHead);
    processor.setPlayConfigDetails(2, 2, 48000.0, 256);
    processor.prepareToPlay(48000.0, 256);
    juce::AudioBuffer<float> buffer(2, 256);
    buffer.clear();
    juce::MidiBuffer midi;
    processor.processBlock(buffer, midi);
    processor.setPlayHead(nullptr);
}
} // namespace vorl::test
