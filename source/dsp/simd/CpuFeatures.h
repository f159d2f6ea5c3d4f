#pragma once

// Whether this CPU and its operating system run code built for one of the targets
// (SimdTargets.h). Each answer is asked for once and kept; the first question may come from a
// static initialiser, before main.
#include "simd/SimdTargets.h"

namespace vorl::simd
{
// The baseline is part of the processor family.
constexpr bool runsHere(Baseline) noexcept
{
    return true;
}

#if defined(VORL_SIMD_X86_64)
bool runsHere(xsimd::avx2) noexcept;
bool runsHere(xsimd::avx512f) noexcept;
#endif
} // namespace vorl::simd
