#pragma once

// Every kernel family's loops, for the files that build them for one target (simd/*Kernels.cpp).
#include "CubicRunKernels.h"
#include "GlideRowsKernel.h"
#include "GlidingReadKernel.h"
#include "RowSineKernel.h"
#include "WornFilterKernel.h"

// The families that run on vectors of any width, and those whose Targets stop at 256 bits
// (simd::TargetsUpTo<32>: their rows of eight voices fill no wider vector).
#define VORL_KERNELS_OF_ANY_WIDTH(Arch)                                                                      \
    VORL_CUBIC_RUN_KERNELS(, Arch)                                                                           \
    VORL_GLIDING_READ_KERNELS(, Arch)
#define VORL_KERNELS_UP_TO_256_BITS(Arch)                                                                    \
    VORL_ROW_SINE_KERNELS(, Arch)                                                                            \
    VORL_WORN_FILTER_KERNELS(, Arch)                                                                         \
    VORL_GLIDE_ROWS_KERNELS(, Arch)
