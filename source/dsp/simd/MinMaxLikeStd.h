#pragma once

// std::min and std::max lane by lane on any target, with std's answers for NaN and signed zeros:
// std::min(a, b) is b < a ? b : a and std::max(a, b) is a < b ? b : a.
#include "simd/SimdTargets.h"

namespace vorl::simd
{
template <class Batch> Batch minLikeStd(const Batch& a, const Batch& b) noexcept
{
    if constexpr (kMinMaxLikeStdSwapped)
        return xsimd::min(b, a);
    else
        return xsimd::select(b < a, b, a);
}

template <class Batch> Batch maxLikeStd(const Batch& a, const Batch& b) noexcept
{
    if constexpr (kMinMaxLikeStdSwapped)
        return xsimd::max(b, a);
    else
        return xsimd::select(a < b, b, a);
}
} // namespace vorl::simd
