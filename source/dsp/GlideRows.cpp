/*
 * Steps a group's one-pole delay glides for m samples and writes each voice's left and right
 * channel delay per sample into the rows. glideWith runs a vector kernel over whole vectors of
 * samples, then finishes the remaining samples with a scalar loop that continues the same chains,
 * and finally writes the advanced values back into now.
 */
#include "GlideRows.h"

#include "ChannelDelays.h"
#include "simd/Dispatched.h"

#include <algorithm>
#include <cmath>

namespace vorl
{
float glideTowards(float now, float target, float coef) noexcept
{
    const float next = now + (target - now) * coef;
    if (next == now && now != target)
        return std::nextafter(now, target);
    return next;
}

namespace glide_rows
{
void glideWith(Blocks blocks, GlideRows& rows, float* now, const float* target, const float* shift, int count,
               float coef, int m) noexcept
{
    // Lanes beyond count glide copies of nothing: a still value at its target.
    constexpr int kMax = GlideRows::kMaxVoices;
    // The kernel always loads kMaxVoices lanes. The zero-filled lanes past count have now equal to
    // target, so they never move and their rows are never read.
    float paddedNow[kMax] = {}, paddedTarget[kMax] = {}, paddedShift[kMax] = {};
    std::copy_n(now, count, paddedNow);
    std::copy_n(target, count, paddedTarget);
    std::copy_n(shift, count, paddedShift);
    // The scalar loop starts at the first sample the kernel did not write. Each voice's chain
    // therefore goes on from its value after the kernel's steps.
    for (int j = blocks(rows, paddedNow, paddedTarget, paddedShift, count, coef, m); j < m; ++j)
        for (int g = 0; g < count; ++g)
        {
            paddedNow[g] = glideTowards(paddedNow[g], target[g], coef);
            rows.left[g][j] = leftChannelDelay(paddedNow[g]);
            rows.right[g][j] = rightChannelDelay(paddedNow[g], shift[g]);
        }
    std::copy_n(paddedNow, count, now);
}

namespace
{
const simd::Dispatched<GlideRowsKernel> glideRows;

int dispatchedBlocks(GlideRows& rows, float* now, const float* target, const float* shift, int count,
                     float coef, int m) noexcept
{
    return glideRows(rows, now, target, shift, count, coef, m);
}
} // namespace
} // namespace glide_rows

void GlideRows::glide(float* now, const float* target, const float* shift, int count, float coef,
                      int m) noexcept
{
    glide_rows::glideWith(glide_rows::dispatchedBlocks, *this, now, target, shift, count, coef, m);
}
} // namespace vorl
