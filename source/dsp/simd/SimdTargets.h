#pragma once

// The vector units the engine's kernels are built for, by processor family: the one place that
// names them. Each kernel family is written once over xsimd's batches; source/dsp/CMakeLists.txt
// builds a file of kernels per target listed here, with that target's instruction set, and
// Dispatched (Dispatched.h) takes the widest one that the CPU runs when the program starts.
#include <xsimd/xsimd.hpp>

#include <cstddef>
#include <type_traits>

namespace vorl::simd
{
#if defined(__x86_64__) || defined(_M_X64)
#define VORL_SIMD_X86_64 1
// SSE2 is part of x86-64, so every CPU runs it; AVX2 and AVX-512 only where the CPU has them and
// the operating system saves their registers (CpuFeatures.h).
using Baseline = xsimd::sse2;
using Targets = xsimd::arch_list<xsimd::avx512f, xsimd::avx2, xsimd::sse2>;
// apply(prefix, Arch) for each target: the kernel families declare their variants extern with it.
#define VORL_SIMD_TARGETS(apply, prefix)                                                                     \
    apply(prefix, xsimd::avx512f) apply(prefix, xsimd::avx2) apply(prefix, xsimd::sse2)
// SSE's minimum and maximum return their second operand unless the first wins the comparison, as
// std::min and std::max do with the operands swapped: one instruction each.
inline constexpr bool kMinMaxLikeStdSwapped = true;
#elif defined(__aarch64__)
#define VORL_SIMD_AARCH64 1
// Advanced SIMD (NEON) is part of AArch64: every CPU runs it, and it is the only target.
using Baseline = xsimd::neon64;
using Targets = xsimd::arch_list<xsimd::neon64>;
#define VORL_SIMD_TARGETS(apply, prefix) apply(prefix, xsimd::neon64)
// NEON's minimum and maximum give NaN for a NaN operand and order -0 below +0: std's answers
// take a comparison and a select.
inline constexpr bool kMinMaxLikeStdSwapped = false;
#else
#error "The engine's kernels know x86-64 and AArch64 only: add the processor's targets here."
#endif

// The baseline's vectors of doubles and floats: 128 bits, two doubles or four floats.
using BaselineDoubles = xsimd::batch<double, Baseline>;
using BaselineFloats = xsimd::batch<float, Baseline>;

namespace detail
{
template <std::size_t Bytes, class Kept, class Rest> struct NoWiderThan;
template <std::size_t Bytes, class... Kept>
struct NoWiderThan<Bytes, xsimd::arch_list<Kept...>, xsimd::arch_list<>>
{
    using type = xsimd::arch_list<Kept...>;
};
template <std::size_t Bytes, class... Kept, class Arch, class... Rest>
struct NoWiderThan<Bytes, xsimd::arch_list<Kept...>, xsimd::arch_list<Arch, Rest...>>
{
    using type =
        typename NoWiderThan<Bytes,
                             std::conditional_t<(Arch::alignment() <= Bytes), xsimd::arch_list<Kept..., Arch>,
                                                xsimd::arch_list<Kept...>>,
                             xsimd::arch_list<Rest...>>::type;
};
} // namespace detail

// The targets whose vectors hold at most Bytes bytes, widest first: for kernels whose rows of
// eight voices fill no wider vector.
template <std::size_t Bytes>
using TargetsUpTo = typename detail::NoWiderThan<Bytes, xsimd::arch_list<>, Targets>::type;
} // namespace vorl::simd
