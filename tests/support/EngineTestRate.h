#pragma once

namespace vorl::test
{
// The sample rate the engine's tests run at unless a test needs another.
inline constexpr double kRate = 48000.0;
} // namespace vorl::test
