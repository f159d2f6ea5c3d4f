#pragma once

#include "WidgetGallery.h"

#include <vector>

namespace vorl::snapshot
{
// The gallery pages of the master fader's meter and of every heads-up overlay, each fully faded
// in at its real size.
std::vector<GalleryEntry> meterAndHudGalleryEntries();
} // namespace vorl::snapshot
