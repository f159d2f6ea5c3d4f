/*
 * Snaps Length slider values sounding within 8 ms of a listed magnet onto that magnet's nearest
 * whole slider step; soundingLengthMs converts the snapped value to ms.
 */
#include "MagneticLength.h"

#include "ValueCurves.h"

#include <algorithm>
#include <cmath>

namespace vorl
{
float magneticLengthSlider(float sliderValue) noexcept
{
    const float length = lengthSliderToMs(sliderValue);
    for (const float magnet : kMagneticLengthsMs)
        if (std::abs(length - magnet) < 8.0f)
        {
            // The first magnet within reach wins, as the values are listed.
            const float target =
                std::round(std::log(std::max(magnet, 10.0f) / 10.0f) / std::log(1400.0f) * 1000.0f);
            return std::abs(sliderValue - target) > 0.5f ? target : sliderValue;
        }
    return sliderValue;
}

float soundingLengthMs(float sliderValue) noexcept
{
    return lengthSliderToMs(magneticLengthSlider(sliderValue));
}
} // namespace vorl
