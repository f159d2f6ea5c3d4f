/*
 * Builds fonts by passing the requested family through resolveFamily. On Linux and BSD builds,
 * that function swaps the two design names for installed substitutes. Elsewhere, and for any other
 * name, the requested family is used unchanged.
 */
#include "Typefaces.h"

namespace vorl::Typefaces
{
juce::String resolveFamily(const juce::String& requestedFamily)
{
#if JUCE_LINUX || JUCE_BSD
    if (requestedFamily == consolasName)
        return "DejaVu Sans Mono";
    if (requestedFamily == helveticaName)
        return "Liberation Sans";
#endif
    return requestedFamily;
}

juce::Font font(const juce::String& requestedFamily, float height, int styleFlags)
{
    return juce::Font(resolveFamily(requestedFamily), height, styleFlags);
}

juce::Font consolas(float height, int styleFlags)
{
    return font(consolasName, height, styleFlags);
}

juce::Font helvetica(float height, int styleFlags)
{
    return font(helveticaName, height, styleFlags);
}

juce::Font defaultSans(float height, int styleFlags)
{
    // Skips resolveFamily and uses whatever family the framework names as its default sans-serif.
    return juce::Font(juce::Font::getDefaultSansSerifFontName(), height, styleFlags);
}
} // namespace vorl::Typefaces
