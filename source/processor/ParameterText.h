#pragma once

#include <juce_core/juce_core.h>

#include <optional>

namespace vorl
{
// What a parameter's text depends on besides its own value: the switches that change how the
// editor shows it and the host tempo that note values are read at.
struct ParameterTextContext
{
    float hostTempo = 120.0f; // not above 0: 120, as before any host tempo arrives
    bool tapSync = false;     // Start and End are note values
    bool inOut4x = false;     // Start and End span four times the time
    bool predelayNoteValued = false;
    bool pitchSync = false;
    bool pitch2x = false; // the pitch rate, depth and shift doubled
    bool waveSync = false;
    bool tremoloSync = false;
};

// The text of a parameter's stored (plain) value with its unit, as the editor shows it: "326 ms",
// "1/8", "HP 200 Hz" as "200 Hz", "-1.0 dB", "45%", shape and mode names, "On"/"Off".
juce::String parameterText(const juce::String& id, float value, const ParameterTextContext& context);

// The stored value for typed text: any text parameterText gives, with or without its unit, and the
// units a musician types ("250 ms", "1.2 s", "8k", "8 kHz", "-3 dB", "1/8", "on"). Empty when the
// text is not a value of this parameter. Not clamped: the parameter's range does that.
std::optional<float> parameterValueFromText(const juce::String& id, const juce::String& text,
                                            const ParameterTextContext& context);

// Whoever owns the parameters tells them the context at the moment a host asks for a text.
class ParameterTextSource
{
public:
    virtual ~ParameterTextSource() = default;
    virtual ParameterTextContext parameterTextContext() const noexcept = 0;
};
} // namespace vorl
