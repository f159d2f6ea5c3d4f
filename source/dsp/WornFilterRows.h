#pragma once

#include "simd/SimdTargets.h"

namespace vorl
{
// Scratch rows of a group of worn voices: their reads for one chunk and their filters.
struct WornRows
{
    static constexpr int kChunk = 256;
    static constexpr int kMax = 8;
    float readL[kMax][kChunk];
    float readR[kMax][kChunk];
    float stateL[kMax], stateR[kMax], scaleL[kMax], scaleR[kMax], gain[kMax], coef[kMax];
};

// The rows of up to kWornSets x WornRows::kMax voices: voice g is row g % kMax of set g / kMax.
constexpr int kWornSets = 2;

// Runs m samples of the one-pole wear filters of the first `count` voices of the sets over their
// reads (state += (gain x read - state) x coef) and adds state x scale to the bus, each sample
// taking the voices in their order. Runs on the widest vector unit the CPU has, up to eight voices
// per vector (two sets side by side then); with four voices per vector a set at a time.
void filterWornRows(WornRows* sets, int count, int m, float* outL, float* outR) noexcept;

// filterWornRows for whole vectors of samples on one target (WornFilterKernel.h), with every row of
// the last set past count zeroed; returns how many samples it ran, the rest are left to the scalar
// loop.
struct WornFilterKernel
{
    using Targets = simd::TargetsUpTo<32>;
    template <class Arch>
    int operator()(Arch, WornRows* sets, int count, int m, float* outL, float* outR) const noexcept;
};

namespace worn_filter
{
// filterWornRows with the given blocks: a target's WornFilterKernel, for tests.
using Blocks = int (*)(WornRows* sets, int count, int m, float* outL, float* outR) noexcept;
void filterRowsWith(Blocks blocks, WornRows* sets, int count, int m, float* outL, float* outR) noexcept;
} // namespace worn_filter
} // namespace vorl

#define VORL_WORN_FILTER_KERNELS(prefix, Arch)                                                               \
    prefix template int vorl::WornFilterKernel::operator()<Arch>(Arch, vorl::WornRows*, int, int, float*,    \
                                                                 float*) const noexcept;
VORL_SIMD_TARGETS(VORL_WORN_FILTER_KERNELS, extern)
