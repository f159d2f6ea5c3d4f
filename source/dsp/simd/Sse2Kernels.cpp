// The kernels on SSE2, which every x86-64 CPU runs.
#include "simd/KernelFamilies.h"

VORL_KERNELS_OF_ANY_WIDTH(xsimd::sse2)
VORL_KERNELS_UP_TO_256_BITS(xsimd::sse2)
