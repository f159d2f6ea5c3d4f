#pragma once

#include <array>

namespace vorl
{
// The sizes the editor window offers, in percent of its design size. The whole window scales as
// one (every rectangle, font, stroke and hit area), drawn as vectors at the real scale.
namespace EditorZoom
{
inline constexpr std::array<int, 6> kPercents{75, 100, 125, 150, 175, 200};
inline constexpr int kDefaultPercent = 100;

// The offered size nearest to percent; the default for anything that is no size (0, negative).
int nearestOffered(int percent);
} // namespace EditorZoom
} // namespace vorl
