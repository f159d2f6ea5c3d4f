#pragma once

#include <limits>

namespace vorl::test
{
// Values a broken input can hand a display: each must show as something sane.
inline constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
inline constexpr float kInf = std::numeric_limits<float>::infinity();
} // namespace vorl::test
