#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vorl
{
// The first component below root (depth first, in child order) that is a T and matches; null if
// none. Tools and tests find a window's controls this way, by their kind and what they show.
template <typename T, typename Predicate> T* findDescendant(juce::Component& root, Predicate&& matches)
{
    for (auto* child : root.getChildren())
    {
        if (auto* typed = dynamic_cast<T*>(child); typed != nullptr && matches(*typed))
            return typed;
        if (auto* found = findDescendant<T>(*child, matches))
            return found;
    }
    return nullptr;
}

template <typename T> T* findDescendant(juce::Component& root)
{
    return findDescendant<T>(root, [](const T&) { return true; });
}
} // namespace vorl
