#pragma once

#include "simd/SimdTargets.h"

namespace vorl
{
// out[j] = the cubic read at position (firstPosition + j) - delays[j] from a ring with seam
// copies (SeamlessRing), for a reader whose delay moves from sample to sample: readSeamlessCubic's
// exact result, a vector of samples at a time, on the widest vector unit the CPU has.
void readGlidingRuns(const float* ring, int length, long firstPosition, const float* delays, int n,
                     float* out) noexcept;

// The same reads from both channels' rings of a line, at the same delays: the positions are
// worked out once for the two.
void readGlidingRunsStereo(const float* ringL, const float* ringR, int length, long firstPosition,
                           const float* delays, int n, float* outL, float* outR) noexcept;

// One such read, for the samples the vector path leaves to the scalar one. Compiled for the
// baseline instruction set only.
float readGlidingOne(const float* ring, int length, long frame, float delay) noexcept;

// The reads on one target (GlidingReadKernel.h): both channels when ringR is given, else the left
// one alone.
struct GlidingReadKernel
{
    using Targets = simd::Targets;
    template <class Arch>
    void operator()(Arch, const float* ringL, const float* ringR, int length, long firstPosition,
                    const float* delays, int n, float* outL, float* outR) const noexcept;
};
} // namespace vorl

#define VORL_GLIDING_READ_KERNELS(prefix, Arch)                                                              \
    prefix template void vorl::GlidingReadKernel::operator()<Arch>(                                          \
        Arch, const float*, const float*, int, long, const float*, int, float*, float*) const noexcept;
VORL_SIMD_TARGETS(VORL_GLIDING_READ_KERNELS, extern)
