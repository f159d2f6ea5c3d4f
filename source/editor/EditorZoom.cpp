/*
 * Maps a requested zoom percent to the closest offered size; anything zero or negative gets the
 * default, and anything above 200 gets 200.
 */
#include "EditorZoom.h"

#include <cstdlib>

namespace vorl::EditorZoom
{
int nearestOffered(int percent)
{
    if (percent <= 0)
        return kDefaultPercent;
    int best = kPercents.front();
    for (const int offered : kPercents)
        if (std::abs(offered - percent) < std::abs(best - percent))
            best = offered;
    return best;
}
} // namespace vorl::EditorZoom
