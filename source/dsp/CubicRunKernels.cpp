/*
 * Binds the three cubic read entry points to per-CPU kernel variants. Each function passes its
 * arguments unchanged to a simd::Dispatched object for the matching kernel, and that object calls
 * the variant it picked for this CPU.
 */
#include "CubicRunKernels.h"

#include "simd/Dispatched.h"

namespace vorl
{
namespace
{
const simd::Dispatched<SettledReadKernel> settledReads;
const simd::Dispatched<SettledPairKernel> settledPairReads;
const simd::Dispatched<RunReadKernel> runReads;
} // namespace

void accumulateSettledReads(const float* ring, int length, int index, int n, const CatmullRomWeights& w,
                            float gain, float scale, float* wet) noexcept
{
    settledReads(ring, length, index, n, w, gain, scale, wet);
}

void accumulateSettledPairReads(const float* ring, const int* index, int n, const CatmullRomWeights* w,
                                const float* gain, const float* scale, float* wet) noexcept
{
    settledPairReads(ring, index, n, w, gain, scale, wet);
}

// The result is processRuns' index after the last frame read, wrapped to 0 when a run ends exactly
// at the ring's end, so a caller can resume from it.
int readSeamlessRuns(const float* ring, int length, int index, int n, const CatmullRomWeights& w,
                     float* out) noexcept
{
    return runReads(ring, length, index, n, w, out);
}
} // namespace vorl
