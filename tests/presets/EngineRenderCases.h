// The reference render cases that need the engine alone (stress cases that drive its moving
// paths: random automation, Length automated every block, wave gliding, ping-pong with tape wear),
// and a factory preset played through the engine as the plug-in plays it. Plain C++: the engine's
// checks on other processors (tests/arm64) render them too.
#pragma once

#include "PresetEngineSettings.h"
#include "RenderBuffers.h"

#include <functional>
#include <string>
#include <vector>

namespace vorl::renderreference
{
struct RenderCase
{
    std::string name;
    std::function<presetrender::StereoBuffer()> render;
};

// What every preset case plays: 1 s of pink noise, then 1 s of silence for the tail.
presetrender::StereoBuffer presetInput();
constexpr int kPresetTailSamples = 48000;

std::vector<RenderCase> engineOnlyCases();

// The preset input through the engine at 48 kHz in the plug-in's blocks, with no host position and
// the preset's settings for every block: what the plug-in renders for the preset.
presetrender::StereoBuffer renderAsThePlugInDoes(const PresetEngineSettings& preset);
} // namespace vorl::renderreference
