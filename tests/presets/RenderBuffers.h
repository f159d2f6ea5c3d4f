// A stereo render, as the preset checks and the reference renders hold it, and the blocks they
// render the plug-in in, as a host would.
#pragma once

#include <vector>

namespace vorl::presetrender
{
constexpr int kBlockSize = 512;

struct StereoBuffer
{
    std::vector<float> left, right;
};
} // namespace vorl::presetrender
