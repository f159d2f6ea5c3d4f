/*
 * Forwards rows to the per-target sine kernel; the padded form zero-fills past n first.
 */
#include "RowSine.h"

#include "simd/Dispatched.h"

#include <algorithm>

namespace vorl
{
namespace
{
const simd::Dispatched<RowSineKernel> rowSine;
} // namespace

void sineOfRow(double* values, int n) noexcept
{
    rowSine(values, n);
}

void sineOfPaddedRow(double* values, int n) noexcept
{
    // Rounds up to four: n = 5 gives 8.
    const int rounded = (n + 3) & ~3;
    std::fill(values + n, values + rounded, 0.0);
    rowSine(values, rounded);
}
} // namespace vorl
