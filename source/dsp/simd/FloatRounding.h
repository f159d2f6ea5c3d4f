#pragma once

// The two doubles of a baseline vector rounded to float and back, one packed conversion each way:
// the same rounding as two scalar ones, in less time. xsimd 8.1 converts only between types of one
// size, so these take the processor's own instructions.
#include "simd/SimdTargets.h"

namespace vorl::simd
{
// Both lanes rounded to float, in the low two lanes of a float vector (the others zero).
inline BaselineFloats narrowToFloats(const BaselineDoubles& x) noexcept
{
#if defined(VORL_SIMD_X86_64)
    return _mm_cvtpd_ps(x);
#else
    return vcombine_f32(vcvt_f32_f64(x), vdup_n_f32(0.0f));
#endif
}

// The low two lanes widened to double.
inline BaselineDoubles widenLowFloats(const BaselineFloats& x) noexcept
{
#if defined(VORL_SIMD_X86_64)
    return _mm_cvtps_pd(x);
#else
    return vcvt_f64_f32(vget_low_f32(x));
#endif
}
} // namespace vorl::simd
