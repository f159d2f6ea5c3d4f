// The kernels on AVX-512, compiled with -mavx512f (and, like the rest of the engine, without
// contraction into fused multiply-adds): only ever called on a CPU and system that have AVX-512.
#include "simd/KernelFamilies.h"

VORL_KERNELS_OF_ANY_WIDTH(xsimd::avx512f)
