#pragma once

#include "simd/SimdTargets.h"

namespace vorl
{
// values[i] = sin(values[i]) for n values, n a multiple of 4, a vector at a time on the widest
// vector unit the CPU has (up to AVX2's four doubles). Every lane gives xsimd's sine for the
// baseline instruction set to the bit; arguments beyond 1e4 take the library's sine instead, since xsimd's
// reduction of huge arguments is undefined in C++.
void sineOfRow(double* values, int n) noexcept;

// The same for any n: the row has room up to n rounded up to a multiple of 4, and the slots past n
// are set to 0 (and so hold its sine, 0, afterwards).
void sineOfPaddedRow(double* values, int n) noexcept;

// The row sine on one target (RowSineKernel.h).
struct RowSineKernel
{
    using Targets = simd::TargetsUpTo<32>;
    template <class Arch> void operator()(Arch, double* values, int n) const noexcept;
};
} // namespace vorl

#define VORL_ROW_SINE_KERNELS(prefix, Arch)                                                                  \
    prefix template void vorl::RowSineKernel::operator()<Arch>(Arch, double*, int) const noexcept;
VORL_SIMD_TARGETS(VORL_ROW_SINE_KERNELS, extern)
