/*
 * Runs the worn voices' one-pole filters over a chunk and adds their output to the bus.
 * filterWornRows passes the dispatched vector kernel to filterRowsWith. That function zeroes the
 * unused rows of the last set, lets the kernel run whole vectors of samples, and then finishes the
 * remaining samples one at a time with filterOneSample. Both paths update each voice's state in
 * place and add to outL and outR voice by voice.
 */
#include "WornFilterRows.h"

#include "simd/Dispatched.h"

namespace vorl
{
namespace worn_filter
{
namespace
{
// Uses the same arithmetic as the kernel's step, so the scalar tail carries each voice's state on
// from where the vector loop stopped.
void filterOneSample(WornRows* sets, int count, int j, float* outL, float* outR) noexcept
{
    float sumL = outL[j];
    float sumR = outR[j];
    for (int g = 0; g < count; ++g)
    {
        WornRows& rows = sets[g / WornRows::kMax];
        const int r = g % WornRows::kMax;
        rows.stateL[r] += (rows.gain[r] * rows.readL[r][j] - rows.stateL[r]) * rows.coef[r];
        rows.stateR[r] += (rows.gain[r] * rows.readR[r][j] - rows.stateR[r]) * rows.coef[r];
        sumL += rows.stateL[r] * rows.scaleL[r];
        sumR += rows.stateR[r] * rows.scaleR[r];
    }
    outL[j] = sumL;
    outR[j] = sumR;
}

const simd::Dispatched<WornFilterKernel> wornFilter;

// Wraps the file-scope dispatcher as a plain function, so it fits Blocks beside a single target's
// kernel in tests.
int dispatchedBlocks(WornRows* sets, int count, int m, float* outL, float* outR) noexcept
{
    return wornFilter(sets, count, m, outL, outR);
}
} // namespace

void filterRowsWith(Blocks blocks, WornRows* sets, int count, int m, float* outL, float* outR) noexcept
{
    if (count == 0)
        return;
    // Rows past count in the last set take part with zero gain, coefficient and scale but are
    // never added.
    WornRows& last = sets[(count - 1) / WornRows::kMax];
    // Starts just past the last used row. With count 5, rows 5 to 7 of set 0 are zeroed; with
    // count 9, rows 1 to 7 of set 1; with count 8, none.
    for (int r = (count - 1) % WornRows::kMax + 1; r < WornRows::kMax; ++r)
    {
        last.stateL[r] = last.stateR[r] = last.gain[r] = last.coef[r] = last.scaleL[r] = last.scaleR[r] =
            0.0f;
        for (int j = 0; j < m; ++j)
            last.readL[r][j] = last.readR[r][j] = 0.0f;
    }
    // blocks returns how many samples it ran. With m 13 and four lanes it returns 12, and this
    // loop runs sample 12 alone.
    for (int j = blocks(sets, count, m, outL, outR); j < m; ++j)
        filterOneSample(sets, count, j, outL, outR);
}
} // namespace worn_filter

void filterWornRows(WornRows* sets, int count, int m, float* outL, float* outR) noexcept
{
    worn_filter::filterRowsWith(worn_filter::dispatchedBlocks, sets, count, m, outL, outR);
}
} // namespace vorl
