// The kernels on AVX2, compiled with -mavx2 (and, like the rest of the engine, without contraction
// into fused multiply-adds): only ever called on a CPU and system that have AVX2.
#include "simd/KernelFamilies.h"

VORL_KERNELS_OF_ANY_WIDTH(xsimd::avx2)
VORL_KERNELS_UP_TO_256_BITS(xsimd::avx2)
