#pragma once

#include <cstdint>
#include <vector>

namespace vorl::test
{
// The pixels of a rectangle of the X display's screen as 0xRRGGBB, row by row: what a user sees
// there, whichever process drew it. Empty when there is no display.
std::vector<uint32_t> captureScreen(int x, int y, int width, int height);
} // namespace vorl::test
