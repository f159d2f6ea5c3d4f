// The held sources are what lets the mix check hear echoes pile up: a held source that faded,
// broke up or came out quieter than the others would let presets pass that get loud under real
// playing. Each must reach the musical peak and stay near one level from its onset to its release.
#include "TestSignals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace vorl
{
namespace
{
struct HeldSource
{
    const char* name;
    std::vector<float> (*make)(int samples);
    double seconds;
    double onsetSeconds;   // swell in before the note is held
    double releaseSeconds; // fade out after it
};

double windowRmsDb(const std::vector<float>& signal, size_t first, size_t count)
{
    double sum = 0.0;
    for (size_t i = first; i < first + count; ++i)
        sum += (double)signal[i] * signal[i];
    return 10.0 * std::log10(sum / (double)count);
}

TEST(TestSignals, HeldSourcesReachThePeakAndHoldTheirLevel)
{
    constexpr double kWindowSeconds = 0.25;
    constexpr double kMaxSwingDb = 3.0; // louder or quieter windows would mean the note is not held
    const HeldSource sources[] = {{"held vowel", testsignals::heldVowel, 4.5, 0.06, 0.15},
                                  {"synth pad", testsignals::synthPad, 5.5, 0.4, 1.0}};
    for (const auto& source : sources)
    {
        SCOPED_TRACE(source.name);
        const auto samples = (size_t)(source.seconds * testsignals::kSampleRate);
        const auto signal = source.make((int)samples);
        ASSERT_EQ(signal.size(), samples);
        float peak = 0.0f;
        for (const float x : signal)
            peak = std::max(peak, std::abs(x));
        EXPECT_NEAR(peak, testsignals::kMusicalPeak, 1.0e-6f);

        const auto window = (size_t)(kWindowSeconds * testsignals::kSampleRate);
        const auto first = (size_t)(source.onsetSeconds * testsignals::kSampleRate);
        const auto last = samples - (size_t)(source.releaseSeconds * testsignals::kSampleRate);
        double quietest = 0.0, loudest = -200.0;
        for (size_t start = first; start + window <= last; start += window)
        {
            const double level = windowRmsDb(signal, start, window);
            quietest = std::min(quietest, level);
            loudest = std::max(loudest, level);
        }
        EXPECT_LT(loudest - quietest, kMaxSwingDb) << "level " << quietest << " to " << loudest << " dBFS";
    }
}
} // namespace
} // namespace vorl
