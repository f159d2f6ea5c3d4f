#include "simd/CpuFeatures.h"

namespace vorl::simd
{
#if defined(VORL_SIMD_X86_64)
// xsimd 8.1 asks the CPU whether it has AVX2 or AVX-512 but not whether the operating system saves
// the wide registers on a context switch; without that, their code faults. GCC's check asks both.
// __builtin_cpu_init comes first because this may run in a static initialiser, before libgcc's
// own.
bool runsHere(xsimd::avx2) noexcept
{
    static const bool usable = (__builtin_cpu_init(), __builtin_cpu_supports("avx2") != 0);
    return usable;
}

// AVX-512 by its foundation instructions, the only ones the kernels use.
bool runsHere(xsimd::avx512f) noexcept
{
    static const bool usable = (__builtin_cpu_init(), __builtin_cpu_supports("avx512f") != 0);
    return usable;
}
#endif
} // namespace vorl::simd
