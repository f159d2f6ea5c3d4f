/*
 * Assembles the longer About texts from the constants in AboutTexts.h: the format list the
 * description quotes and the body of the notices window.
 */
#include "AboutTexts.h"

namespace vorl::AboutTexts
{
juce::String builtFormats()
{
    // JUCE defines these for the plug-in's shared code, one per format the build makes.
    juce::StringArray plugins;
#if JucePlugin_Build_VST3
    plugins.add("VST3");
#endif
#if JucePlugin_Build_LV2
    plugins.add("LV2");
#endif
#if JucePlugin_Build_AU
    plugins.add("AU");
#endif
    // The formats are joined with a slash, so a build of VST3 and AU gives "VST3/AU plugin".
    auto text = plugins.joinIntoString("/") + " plugin";
#if JucePlugin_Build_Standalone
    text += " and standalone app";
#endif
    return text;
}

juce::String thirdPartyNotices()
{
    // The 72-dash rule frames the licence, whose text ends in a newline, so the closing rule
    // starts on its own line.
    const juce::String rule = juce::String::repeatedString("-", 72);
    return productName + juce::String(juce::CharPointer_UTF8(" \xe2\x80\x94 Third-Party Notices")) + "\n\n" +
           rightsNotice + "\n\n" +
           "This product includes a Tape Saturation algorithm adapted from Airwindows\n"
           "ToTape6, used under the following license:\n\n" +
           rule + "\n" + toTape6License + rule + "\n";
}
} // namespace vorl::AboutTexts
