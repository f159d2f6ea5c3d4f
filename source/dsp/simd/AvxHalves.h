#pragma once

// SquareTranspose.h's eight-lane helpers on AVX's 256-bit registers: each half move is one
// instruction. Included by SquareTranspose.h on x86-64, and instantiated only in the files built
// for a target with eight float lanes.
#include "SquareTranspose.h"

#include <immintrin.h> // declared in the baseline's files too, where no eight-lane kernel uses them

namespace vorl::square_transpose
{
// Inlined, like the squares' shuffles: a call would spill every row to memory and back.
template <class Floats>
[[gnu::always_inline]] inline Floats loadHalves(const float* lower, const float* upper) noexcept
{
    return _mm256_insertf128_ps(_mm256_castps128_ps256(_mm_loadu_ps(lower)), _mm_loadu_ps(upper), 1);
}
template <class Floats> [[gnu::always_inline]] inline Floats broadcastHalf(const float* four) noexcept
{
    return _mm256_broadcast_ps(reinterpret_cast<const __m128*>(four));
}
template <class Floats> [[gnu::always_inline]] inline Floats lowerHalfToBoth(const Floats& x) noexcept
{
    return _mm256_permute2f128_ps(x, x, 0x00);
}
template <class Floats> [[gnu::always_inline]] inline Floats upperHalfToBoth(const Floats& x) noexcept
{
    return _mm256_permute2f128_ps(x, x, 0x11);
}
template <class Floats>
[[gnu::always_inline]] inline void storeLowerHalf(const Floats& x, float* four) noexcept
{
    _mm_storeu_ps(four, _mm256_castps256_ps128(x));
}
} // namespace vorl::square_transpose
