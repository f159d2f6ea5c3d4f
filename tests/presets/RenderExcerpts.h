// Excerpts of reference renders and their comparison, in plain C++: the engine's own checks on
// other processors (tests/arm64) make and read them without JUCE. A render is kept as an excerpt:
// every kExcerptStride-th sample of each channel, plus the peak of every block of kPeakBlock
// samples (a peak moves by no more than the largest sample difference, so a fault anywhere in a
// block still shows).
#pragma once

#include "RenderBuffers.h"

#include <iosfwd>
#include <map>
#include <string>
#include <vector>

namespace vorl::renderreference
{
constexpr int kExcerptStride = 53;
constexpr int kPeakBlock = 512;
// Speed work on the engine may reorder floating-point sums, and another processor's library may
// round its sines and exponentials otherwise, but the sound must not change: a render's largest
// difference from the stored one stays below this (-120 dBFS).
constexpr float kLargestAllowedDifference = 1.0e-6f;

using Excerpts = std::map<std::string, std::vector<float>>;

std::vector<float> excerptOf(const presetrender::StereoBuffer& render);

// The largest absolute difference; infinity when the sizes differ.
float largestDifference(const std::vector<float>& a, const std::vector<float>& b);

// Uncompressed records (name, value count, values) in the machine's byte order, for handing
// excerpts from one program to another; reading gives nothing for a damaged stream.
void writeExcerpts(std::ostream& out, const Excerpts& excerpts);
Excerpts readExcerpts(std::istream& in);
} // namespace vorl::renderreference
