/*
 * Checks the vector cubic-read kernels bit for bit. Each variant is run through
 * test::forEachVariant over a ring of fixed noise. Single-tap and run kernels are compared with
 * the scalar CubicReader's values, and the pair kernel with two calls of the single-tap kernel.
 * The shared cases cover blocks inside the ring and across its seam, runs shorter than one vector,
 * and rings shorter than the block.
 */
#include "CubicRunKernels.h"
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
// One read: the ring length, the first frame, the sample count, the fractional offset t past
// start, and the gain and scale used when adding to the bus.
struct ReadCase
{
    const char* what;
    int length;
    int start;
    int n;
    float t;
    float gain;
    float scale;
};

// With length 37 and n 256 the read wraps the ring about seven times. Start 999 of 1000 with n 131
// begins on the last frame, and 131 is odd, so it leaves a remainder for every vector width.
const ReadCase kCases[] = {
    {"a block inside the ring", 1000, 17, 256, 0.3f, 0.7f, 1.0f},
    {"a block across the seam", 300, 250, 256, 0.8f, 0.5f, 1.0f},
    {"a ping-pong scale", 1000, 3, 256, 0.55f, 0.9f, 0.35f},
    {"fewer frames than one vector", 64, 0, 5, 0.1f, 1.0f, 1.0f},
    {"a ring shorter than the block", 37, 30, 256, 0.25f, 0.6f, 0.8f},
    {"runs that are no multiple of the vector width", 1000, 999, 131, 0.9f, 1.3f, -0.4f},
    {"a read that ends on the seam", 300, 44, 256, 0.5f, 1.0f, 1.0f},
};

// A case's ring of noise, and the scalar reader at its start that gives the expected values.
struct CaseRing
{
    SeamlessRing ring;
    CubicReader reader;

    explicit CaseRing(const ReadCase& c)
    {
        ring.prepare(c.length);
        // A fixed seed gives every variant and the reader the same noise. The top 24 bits of the
        // state, divided by 2^23 and shifted down by 1, land in [-1, 1).
        uint32_t state = 12345u;
        for (int i = 0; i < c.length; ++i)
        {
            state = state * 1664525u + 1013904223u;
            ring.write(i, static_cast<float>(state >> 8) / 8388608.0f - 1.0f);
        }
        // The reader begins at start + t. The kernels receive its getWeights(), a single set of
        // weights for the whole run.
        reader.start(ring.frames(), c.length, 1, 0, c.start + static_cast<double>(c.t));
    }
};

std::vector<float> busBefore(int n)
{
    std::vector<float> bus(static_cast<size_t>(n));
    for (int j = 0; j < n; ++j)
        bus[static_cast<size_t>(j)] = 0.01f * static_cast<float>(j % 7) - 0.02f;
    return bus;
}

bool sameBits(const std::vector<float>& a, const std::vector<float>& b)
{
    return a.size() == b.size() && test::sameBits(a.data(), b.data(), a.size());
}

// Every variant must give the scalar reader's numbers to the last bit: vectors only put frames
// side by side, they never change the sums.
TEST(CubicRunKernels, AddTheScalarReadersValuesBitForBit)
{
    test::forEachVariant<SettledReadKernel>(
        [](auto settledReads)
        {
            for (const ReadCase& c : kCases)
            {
                SCOPED_TRACE(c.what);
                CaseRing r(c);

                std::vector<float> expected = busBefore(c.n);
                // Bit equality requires the kernel to form gain times read times scale in this
                // same order before adding it to the bus value.
                for (float& sample : expected)
                    sample += c.gain * r.reader.next() * c.scale;

                std::vector<float> actual = busBefore(c.n);
                settledReads(r.ring.frames(), c.length, c.start, c.n, r.reader.getWeights(), c.gain, c.scale,
                             actual.data());
                EXPECT_TRUE(sameBits(expected, actual));
            }
        });
}

// Two taps in one pass over the bus must add exactly what the two would add one after the other.
TEST(CubicRunKernels, APairAddsWhatItsTwoTapsAddInTurn)
{
    struct PairCase
    {
        const char* what;
        int index[2];
        float t[2];
        float gain[2];
        float scale[2];
        int n;
    };
    // For the last case, 744 + 256 = 1000, so the first tap's reads reach exactly the final frame,
    // 999. Every case keeps index + n at most 1000, because the pair kernel is given no ring
    // length to wrap with.
    const PairCase cases[] = {
        {"two taps, no ping-pong", {17, 600}, {0.3f, 0.85f}, {0.7f, 0.4f}, {1.0f, 1.0f}, 256},
        {"ping-pong scales on one side", {3, 250}, {0.0f, 0.5f}, {0.9f, 1.1f}, {1.0f, 0.35f}, 256},
        {"a run that is no multiple of the vector width",
         {1, 700},
         {0.99f, 0.01f},
         {0.5f, 0.5f},
         {0.2f, 1.0f},
         131},
        {"a run that ends on the ring's end", {744, 10}, {0.6f, 0.4f}, {1.0f, 0.8f}, {1.0f, 1.0f}, 256},
    };
    test::forEachVariant<SettledPairKernel>(
        [&cases](auto pairReads)
        {
            for (const PairCase& c : cases)
            {
                SCOPED_TRACE(c.what);
                // Every pair case uses a 1000-frame ring. Only the ring is used here, not the
                // reader.
                CaseRing r(ReadCase{c.what, 1000, 0, c.n, 0.0f, 1.0f, 1.0f});
                const CatmullRomWeights w[2] = {CatmullRomWeights::at(c.t[0]), CatmullRomWeights::at(c.t[1])};

                std::vector<float> expected = busBefore(c.n);
                for (int v = 0; v < 2; ++v)
                    accumulateSettledReads(r.ring.frames(), 1000, c.index[v], c.n, w[v], c.gain[v],
                                           c.scale[v], expected.data());
                std::vector<float> actual = busBefore(c.n);
                pairReads(r.ring.frames(), c.index, c.n, w, c.gain, c.scale, actual.data());
                EXPECT_TRUE(sameBits(expected, actual));
            }
        });
}

TEST(CubicRunKernels, StoreTheScalarReadersValuesBitForBitAndWhereTheyEnd)
{
    test::forEachVariant<RunReadKernel>(
        [](auto runReads)
        {
            for (const ReadCase& c : kCases)
            {
                SCOPED_TRACE(c.what);
                CaseRing r(c);

                std::vector<float> expected(static_cast<size_t>(c.n));
                for (float& sample : expected)
                    sample = r.reader.next();

                std::vector<float> actual(static_cast<size_t>(c.n));
                const int next =
                    runReads(r.ring.frames(), c.length, c.start, c.n, r.reader.getWeights(), actual.data());
                EXPECT_TRUE(sameBits(expected, actual));
                // The run kernel returns the frame after its last read, wrapped. For example,
                // start 250, n 256 and length 300 give 506 % 300 = 206.
                EXPECT_EQ(next, (c.start + c.n) % c.length);
            }
        });
}

} // namespace
} // namespace vorl
