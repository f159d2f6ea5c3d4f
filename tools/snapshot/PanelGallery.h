#pragma once

#include "WidgetGallery.h"

#include <vector>

namespace vorl::snapshot
{
// The gallery pages of the effect bodies, the main controls strip, the effect sections and the
// preset panel.
std::vector<GalleryEntry> panelGalleryEntries();
} // namespace vorl::snapshot
