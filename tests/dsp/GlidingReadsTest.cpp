#include "GlidingReads.h"
#include "CubicReader.h"
#include "KernelVariants.h"
#include "SeamlessRing.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace vorl
{
namespace
{
// Delays that move from sample to sample, in the ways a gliding tap moves them.
struct GlidingCase
{
    const char* what;
    int length;
    long first;    // the first sample's read position before its delay
    float delay;   // the first sample's delay
    float perStep; // how the delay moves each sample
    int n;
    float jump = 0.0f; // added to the delay after every 13th sample
};

const GlidingCase kGlidingCases[] = {
    {"a delay growing slowly", 5000, 4000, 1234.567f, 0.003f, 256},
    {"a delay shrinking slowly", 5000, 4000, 1234.567f, -0.02f, 256},
    {"a delay jumping by two samples now and then", 5000, 4000, 800.4f, 0.001f, 256, 2.0f},
    {"a delay jumping back by three samples now and then", 5000, 4000, 800.4f, -0.001f, 256, -3.0f},
    {"a delay shrinking fast", 5000, 4000, 2000.25f, -0.9f, 256},
    {"a delay still on whole samples", 5000, 4000, 300.0f, 0.0f, 256},
    {"a delay moving by whole samples", 5000, 4000, 300.0f, 1.0f, 256},
    {"reads before frame 0 wrap to the ring's end", 3000, 100, 700.3f, 0.01f, 256},
    {"reads crossing the ring's end inside a vector", 3000, 100, 150.5f, 0.0f, 256},
    {"reads crossing the ring's end inside a vector, gliding", 3000, 100, 150.5f, 0.0001f, 256},
    {"reads across the seam", 300, 290, 1.7f, 0.0001f, 256},
    {"delays below one sample", 1000, 500, 0.75f, -0.004f, 256},
    {"delays that jump by a few samples", 5000, 4000, 900.1f, 3.3f, 256},
    {"a read position more than a ring away", 200, 10, 650.2f, 0.2f, 256},
    {"a run that is no multiple of the vector width", 5000, 4000, 1500.9f, 0.02f, 203},
};

// What the engine calls, on the variant this CPU runs.
void readDispatched(const float* ringL, const float* ringR, int length, long first, const float* delays,
                    int n, float* outL, float* outR) noexcept
{
    if (ringR != nullptr)
        readGlidingRunsStereo(ringL, ringR, length, first, delays, n, outL, outR);
    else
        readGlidingRuns(ringL, length, first, delays, n, outL);
}

SeamlessRing noiseRing(int length, uint32_t seed)
{
    SeamlessRing ring;
    ring.prepare(length);
    for (int i = 0; i < length; ++i)
    {
        seed = seed * 1664525u + 1013904223u;
        ring.write(i, static_cast<float>(seed >> 8) / 8388608.0f - 1.0f);
    }
    return ring;
}

// The vector reads only put samples side by side: every read must be the scalar one, bit for bit.
TEST(GlidingReads, GiveTheScalarReadsBitForBit)
{
    const auto check = [](auto read)
    {
        for (const GlidingCase& c : kGlidingCases)
        {
            SCOPED_TRACE(c.what);
            const SeamlessRing rings[2] = {noiseRing(c.length, 12345u), noiseRing(c.length, 777u)};

            const auto n = static_cast<size_t>(c.n);
            std::vector<float> delays(n);
            float delay = c.delay;
            for (size_t k = 0; k < n; ++k)
            {
                delays[k] = delay;
                delay += c.perStep + (k % 13 == 12 ? c.jump : 0.0f);
            }

            std::vector<float> expected[2], actual[2], alone(n);
            for (int r = 0; r < 2; ++r)
            {
                expected[r].resize(n);
                actual[r].resize(n);
                for (size_t j = 0; j < n; ++j)
                    expected[r][j] = readSeamlessCubic(rings[r].frames(), c.length,
                                                       static_cast<double>(c.first + static_cast<long>(j)) -
                                                           static_cast<double>(delays[j]));
            }

            // Both channels at once, and one alone.
            read(rings[0].frames(), rings[1].frames(), c.length, c.first, delays.data(), c.n,
                 actual[0].data(), actual[1].data());
            read(rings[1].frames(), nullptr, c.length, c.first, delays.data(), c.n, alone.data(), nullptr);
            EXPECT_TRUE(test::sameBits(expected[0].data(), actual[0].data(), n));
            EXPECT_TRUE(test::sameBits(expected[1].data(), actual[1].data(), n));
            EXPECT_TRUE(test::sameBits(expected[1].data(), alone.data(), n));
        }
    };
    test::forEachVariant<GlidingReadKernel>(check);
    check(readDispatched);
}

} // namespace
} // namespace vorl
