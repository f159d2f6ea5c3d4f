/*
 * Routes gliding cubic reads to the kernel picked for the CPU. The mono read passes null for ringR
 * and outR, and the kernel then reads the left ring alone. readGlidingOne works out each read
 * position as frame minus delay in double before the seamless cubic read.
 */
#include "GlidingReads.h"

#include "CubicReader.h"
#include "simd/Dispatched.h"

namespace vorl
{
float readGlidingOne(const float* ring, int length, long frame, float delay) noexcept
{
    return readSeamlessCubic(ring, length, static_cast<double>(frame) - static_cast<double>(delay));
}

namespace
{
const simd::Dispatched<GlidingReadKernel> glidingReads;
} // namespace

void readGlidingRuns(const float* ring, int length, long firstPosition, const float* delays, int n,
                     float* out) noexcept
{
    glidingReads(ring, nullptr, length, firstPosition, delays, n, out, nullptr);
}

void readGlidingRunsStereo(const float* ringL, const float* ringR, int length, long firstPosition,
                           const float* delays, int n, float* outL, float* outR) noexcept
{
    glidingReads(ringL, ringR, length, firstPosition, delays, n, outL, outR);
}
} // namespace vorl
