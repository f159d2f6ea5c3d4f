/*
 * Maps the decay-curve control to a curve value and back, and turns a curve value and a tap's
 * relative position into a gain. decayModeGain builds plateaus from decayCurveGain, and
 * falloffEnvelope is a separate tail taper.
 */
#include "DecayCurve.h"

#include <algorithm>
#include <cmath>

namespace vorl
{
float decayCurveValue(float dial) noexcept
{
    constexpr float pi = 3.14159265358979323846f;
    // Examples: dial 0 gives -100, dial 100 gives 0 (cos of pi/2), and dial 200 gives +100.
    if (dial >= 0.0f && dial <= 200.0f)
        return -100.0f * std::cos(dial / 200.0f * pi);

    // Outside 0..200, the distance past the nearer end, capped at 100, adds up to 40 more. For
    // example, dial 250 gives m 50 and extra 40*(1-cos(pi/4)) ≈ 11.7, so 111.7.
    const float m = std::clamp(dial > 200.0f ? std::fabs(dial - 200.0f) : std::fabs(dial), 0.0f, 100.0f);
    const float extra = 40.0f * (1.0f - std::cos(m / 100.0f * (pi / 2.0f)));
    return dial > 200.0f ? 100.0f + extra : -100.0f - extra;
}

double decayCurveDial(double curve) noexcept
{
    constexpr double pi = 3.14159265358979323846;
    constexpr double dialPerRadian = 200.0 / pi;
    const double e = std::clamp(curve, -140.0, 140.0);
    if (e >= -100.0 && e <= 100.0)
        return std::acos(-e / 100.0) * dialPerRadian;
    // Inverts the outer arm: curve 120 gives acos(1-0.5) = pi/3, which is about 66.7 dial, so
    // 266.7.
    const double m = std::acos(1.0 - std::clamp((std::abs(e) - 100.0) / 40.0, 0.0, 1.0)) * dialPerRadian;
    return e > 100.0 ? m + 200.0 : -m;
}

float decayCurveGain(float x, float curve) noexcept
{
    if (x <= 0.0f)
        return 1.0f;
    const float s = curve / 140.0f;
    const float k = s < 0.0f ? 25.0f : 14.0f;
    // Curve 70 at x 0.5 gives s 0.5 and -(20-7)*0.5 = -6.5 dB, a gain of about 0.473. Positions
    // past 1 are held at 1.
    const float db = -(20.0f - s * k) * std::min(x, 1.0f);
    return std::pow(10.0f, db / 20.0f);
}

float decayModeGain(float x, float curve, int mode, int steps) noexcept
{
    if (mode <= 0)
        return decayCurveGain(x, curve);

    steps = std::max(steps, 1);
    const auto stepsF = static_cast<float>(steps);
    // The 0.9999 cap keeps x = 1 on the top plateau. With steps 4 and x 0.6, q is 2, and the gain
    // is sampled at 2.5/4 = 0.625.
    int q = static_cast<int>(std::min(x, 0.9999f) * stepsF);
    q = std::max(std::min(q, steps - 1), 0);
    float f = decayCurveGain((static_cast<float>(q) + 0.5f) / stepsF, curve);
    if (mode >= 2)
    {
        const float r = stepsF * x - static_cast<float>(q);
        if (r > 0.56f)
        {
            const float s = (r - 0.56f) / 0.44f;
            const int q2 = std::min(q + 1, steps - 1);
            const float f2 = decayCurveGain((static_cast<float>(q2) + 0.5f) / stepsF, curve);
            // A smoothstep from this plateau's gain to the next one's. On the top plateau q2
            // equals q, so nothing changes.
            f = f + (f2 - f) * s * s * (3.0f - 2.0f * s);
        }
    }
    return f;
}

float falloffEnvelope(float pos, float falloffPercent) noexcept
{
    const float start = falloffPercent > 0.0f ? 1.0f - std::min(falloffPercent, 100.0f) / 100.0f : 1.0f;
    if (start >= 1.0f || start >= pos)
        return 1.0f;
    // Falloff 25 starts at 0.75. Pos 0.875 gives g 0.5 and (1-0.25)^2 = 0.5625.
    const float g = std::min((pos - start) / (1.0f - start), 1.0f);
    const float oneMinusG2 = 1.0f - g * g;
    return oneMinusG2 * oneMinusG2;
}
} // namespace vorl
