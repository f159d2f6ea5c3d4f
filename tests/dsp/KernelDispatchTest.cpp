/*
 * Checks that each kernel family's dispatcher picks the widest target the running CPU supports.
 * The expected target is worked out from CPU feature queries rather than from the dispatch code.
 * Read kernels may use any width. The row kernels are capped at 256 bits, so they expect avx2 even
 * where avx512f is present.
 */
#include "CubicRunKernels.h"
#include "GlideRows.h"
#include "GlidingReads.h"
#include "RowSine.h"
#include "WornFilterRows.h"
#include "simd/Dispatched.h"

#include <gtest/gtest.h>

namespace vorl
{
namespace
{
// What the CPU and its operating system allow, asked here without the engine's code.
struct Widest
{
    const char* any;         // for kernels of any width
    const char* upTo256Bits; // for the rows of eight voices
};

Widest widestHere()
{
#if defined(VORL_SIMD_X86_64)
    // Compiler builtin that asks the CPU at run time whether it has the feature.
    const bool avx2 = __builtin_cpu_supports("avx2") != 0;
    const bool avx512 = __builtin_cpu_supports("avx512f") != 0;
    // Without avx2 both expect sse2. With avx512f and avx2, any expects avx512f and upTo256Bits
    // expects avx2.
    return {avx512 ? "avx512f" : avx2 ? "avx2" : "sse2", avx2 ? "avx2" : "sse2"};
#else
    // Builds that aren't x86-64 expect one target name for both fields.
    return {"arm64+neon", "arm64+neon"};
#endif
}
} // namespace

TEST(KernelDispatch, EachFamilyTakesTheWidestOfItsTargetsThatTheCpuRuns)
{
    const Widest widest = widestHere();
    const struct
    {
        const char* family;
        const char* chosen;
        const char* expected;
    } cases[] = {
        {"settled reads", simd::Dispatched<SettledReadKernel>{}.name(), widest.any},
        {"settled pairs", simd::Dispatched<SettledPairKernel>{}.name(), widest.any},
        {"run reads", simd::Dispatched<RunReadKernel>{}.name(), widest.any},
        {"gliding reads", simd::Dispatched<GlidingReadKernel>{}.name(), widest.any},
        {"row sine", simd::Dispatched<RowSineKernel>{}.name(), widest.upTo256Bits},
        {"worn filters", simd::Dispatched<WornFilterKernel>{}.name(), widest.upTo256Bits},
        {"glides", simd::Dispatched<GlideRowsKernel>{}.name(), widest.upTo256Bits},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(c.chosen, c.expected) << c.family;
}
} // namespace vorl
