// The kernels on AArch64's Advanced SIMD (NEON), which every AArch64 CPU runs. GCC contracts
// multiplies and adds into fused ones there by default; -ffp-contract=off, as for the whole
// engine, keeps each lane on the scalar code's roundings.
#include "simd/KernelFamilies.h"

VORL_KERNELS_OF_ANY_WIDTH(xsimd::neon64)
VORL_KERNELS_UP_TO_256_BITS(xsimd::neon64)
