#pragma once

namespace vorl
{
// Lengths (ms) that a nearby Length snaps onto: a pattern of 2004 ms is heard as the 2-second
// pattern the musician was reaching for, whether the value came from the mouse, from automation
// or from a stored session.
constexpr float kMagneticLengthsMs[] = {250.0f,  500.0f,   1000.0f,  2000.0f,  3000.0f,
                                        4000.0f, 5000.0f,  6000.0f,  7000.0f,  8000.0f,
                                        9000.0f, 10000.0f, 11000.0f, 12000.0f, 13000.0f};

// The Length slider value a Length within 8 ms of a magnetic value sounds as (the whole slider
// step nearest to it, so 2000 ms sounds as 1994 ms); any other value unchanged. Idempotent.
float magneticLengthSlider(float sliderValue) noexcept;

// The Length in whole ms the engine plays for a Length slider value, magnets applied.
float soundingLengthMs(float sliderValue) noexcept;
} // namespace vorl
