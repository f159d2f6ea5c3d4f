/*
 * Turns slider values into display text, and typed text back into slider units, for each ValueKind
 * under a ValueTextFormat. toText first tries the tempo-synced read-outs when tempoSync is set. It
 * falls back to the per-kind format only when syncedText reports the kind unhandled. fromText
 * strips any known unit suffix, reads the number and maps it through the kind's slider conversion
 * from the dsp headers. Kinds without a conversion keep the number as typed.
 */
#include "SliderValueText.h"

#include "dsp/DecayCurve.h"
#include "dsp/MagneticLength.h"
#include "dsp/NoteValues.h"
#include "dsp/ValueCurves.h"

#include <algorithm>
#include <cmath>

namespace vorl::SliderValueText
{
namespace
{
// Rounding with halves away from zero, in single precision.
float roundHalfAway(float x)
{
    return std::round(x);
}

juce::String withSign(int k)
{
    // Positive numbers get an explicit plus; zero and negatives keep the plain form, so 0 reads
    // "0" and -5 reads "-5".
    return k > 0 ? "+" + juce::String(k) : juce::String(k);
}

juce::String noteLabel(int index)
{
    // An index below 0 shows the first label and one past the end shows the last, so an
    // out-of-range position never reads outside the table.
    return vorl::kNoteLabels[static_cast<size_t>(std::clamp(index, 0, vorl::kNumNoteValues - 1))];
}

juce::String syncedText(double value, const ValueTextFormat& format, bool& handled)
{
    // handled starts true, so every early return below counts as handled and only the fall-through
    // at the end clears it. With the host tempo unknown this means an empty read-out, not the
    // plain per-kind text.
    handled = true;
    if (format.beatPhaseSnap)
    {
        // The value is read in 45-unit steps with the sign dropped: 100 gives 2.22, which rounds
        // to 2 and reads "1/4", and -100 reads the same. Steps of 4 or more all read "1/2 off".
        const int k = std::abs(static_cast<int>(roundHalfAway(static_cast<float>(value / 45.0))));
        switch (k)
        {
        case 0:
            return "on beat";
        case 1:
            return "1/8";
        case 2:
            return "1/4";
        case 3:
            return "3/8";
        default:
            return "1/2 off";
        }
    }
    if (format.hostTempo <= 0.0f)
        return {};

    const auto kind = static_cast<ValueKind>(format.kind);
    if (kind == ValueKind::DelayTime || kind == ValueKind::RateHz || kind == ValueKind::SlowRateHz)
    {
        // The 0..1000 slider becomes 0..1 and then one of 13 note indices. Delay time runs
        // reversed: 250 gives c 0.25 and index 12 - 3 = 9. The rate kinds run forward, so the same
        // value gives index 3.
        const float c = std::clamp(static_cast<float>(value / 1000.0), 0.0f, 1.0f);
        const int i = kind == ValueKind::DelayTime ? static_cast<int>(roundHalfAway(12.0f - 12.0f * c))
                                                   : static_cast<int>(roundHalfAway(12.0f * c));
        return noteLabel(i);
    }
    handled = false;
    return {};
}

bool endsWithAndStrip(juce::String& text, const juce::String& suffix)
{
    if (!text.endsWith(suffix))
        return false;
    // Dropping the suffix and then trimming turns "20 ms" into "20", so a later suffix check sees
    // the end of the number.
    text = text.dropLastCharacters(suffix.length()).trim();
    return true;
}
} // namespace

juce::String formatMs(float ms)
{
    // Negative times show as 0 ms. Below one second the milliseconds are truncated, so 999.9 reads
    // "999 ms". From 1000 on the value shows in seconds to two decimals.
    const float m = std::max(ms, 0.0f);
    if (m < 1000.0f)
        return juce::String(static_cast<int>(m)) + " ms";
    return juce::String(m / 1000.0f, 2) + " s";
}

double bipolarDisplay(double value)
{
    // Inside 0..200 the display follows a half cosine from -100 to +100: 0 gives -100, 100 gives 0
    // and 200 gives +100.
    if (value >= 0.0 && value <= 200.0)
        return -100.0 * std::cos(value / 200.0 * juce::MathConstants<double>::pi);

    // Outside that span the overshoot, capped at 100, adds up to 40 more through a quarter cosine.
    // 300 gives 100 + 40 = 140, and -50 gives about -111.7.
    const double f = std::min(value > 200.0 ? std::abs(value - 200.0) : std::abs(value), 100.0);
    const double g = 40.0 * (1.0 - std::cos(f / 100.0 * juce::MathConstants<double>::halfPi));
    return value > 200.0 ? 100.0 + g : -100.0 - g;
}

juce::String toText(double value, const ValueTextFormat& format)
{
    if (format.tempoSync)
    {
        bool handled = false;
        auto text = syncedText(value, format, handled);
        if (handled)
            return text;
    }

    const auto v = static_cast<float>(value);
    const auto s = static_cast<float>(format.displayScale);
    const float c = std::clamp(v / 1000.0f, 0.0f, 1.0f);

    switch (static_cast<ValueKind>(format.kind))
    {
    case ValueKind::TimeMs:
        return juce::String(static_cast<int>(v)) + " ms";
    case ValueKind::FrequencyHz:
        return juce::String(v, 2) + " Hz";
    case ValueKind::PercentPlain:
    case ValueKind::Percent:
        // Percent kinds scale by displayScale before truncating, so a scale of 0.1 shows 500 as
        // "50%".
        return juce::String(static_cast<int>(s * v)) + "%";
    case ValueKind::Integer:
        return juce::String(static_cast<int>(v));
    case ValueKind::Plain:
        return juce::String(v, 2);
    case ValueKind::TimeWide:
        return formatMs(vorl::soundingLengthMs(v)); // magnets applied: the Length that plays
    case ValueKind::DelayTime:
        // Scaling by displayScale comes before the switch to seconds, so a scaled delay can cross
        // into the "s" form.
        return formatMs(roundHalfAway(vorl::timeSliderToMs(v) * s));
    case ValueKind::RateHz:
        return juce::String(vorl::rateSliderToHz(v), 1) + " Hz";
    case ValueKind::Bipolar:
        return withSign(static_cast<int>(roundHalfAway(static_cast<float>(bipolarDisplay(value)))));
    case ValueKind::Cents:
        return juce::String(s * v, 1) + "c";
    case ValueKind::SlowRateHz:
        return juce::String(vorl::pitchRateSliderToHz(v) * s, 2) + " Hz";
    case ValueKind::Decibels:
        // The slider's 0..100 maps to 0..6 dB, so 50 reads "3.0 dB".
        return juce::String(v / 100.0f * 6.0f, 1) + " dB";
    case ValueKind::StereoWidth:
    {
        // Width stores 0..15 with 7.5 as neutral: 7.5 reads "0" and 11.25 reads "+50". Both ends
        // turn into words.
        const int k = static_cast<int>(roundHalfAway((v / 7.5f - 1.0f) * 100.0f));
        if (k <= -100)
            return "MONO";
        if (k >= 100)
            return "WIDEST";
        return withSign(k);
    }
    }
    juce::ignoreUnused(c);
    // A kind number outside the enum reaches this two-decimal text.
    return juce::String(v, 2);
}

double fromText(const juce::String& typed, const ValueTextFormat& format)
{
    auto text = typed.trim();

    // Suffixes are tried in this order, each at most once, and "ms" goes before the bare "s"
    // check. That way "20ms" is not read as seconds.
    for (const char* unit : {"ms", "Ms", "MS", "Hz", "ct", "Ct", "CT", "c", "C", "dB", "db", "DB"})
        endsWithAndStrip(text, unit);
    endsWithAndStrip(text, "%");
    // A bare "s" is the seconds unit that the time kinds show from one second upwards.
    const bool inSeconds = endsWithAndStrip(text, "s");

    const double d = text.getDoubleValue();
    const auto kind = static_cast<ValueKind>(format.kind);

    switch (kind)
    {
    case ValueKind::TimeWide:
    {
        const double ms = inSeconds ? d * 1000.0 : d;
        // Inverse of a log length curve spanning 10 ms to 14 s. 140 ms gives log 14 / log 1400 ≈
        // 0.364, so slider 364. Anything under 10 ms reads 0.
        return std::round(std::log(std::max(ms, 10.0) / 10.0) / std::log(1400.0) * 1000.0);
    }
    case ValueKind::DelayTime:
    {
        const double ms = inSeconds ? d * 1000.0 : d;
        // A display scale of zero or below counts as 1, so the division never divides by zero or
        // flips the sign.
        const double scale = format.displayScale > 0.0 ? format.displayScale : 1.0;
        return vorl::msToTimeSlider(static_cast<float>(ms / scale));
    }
    case ValueKind::RateHz:
        return vorl::hzToRateSlider(static_cast<float>(d));
    case ValueKind::Bipolar:
        return vorl::decayCurveDial(d);
    case ValueKind::SlowRateHz:
        return vorl::pitchRateHzToSlider(static_cast<float>(d));
    case ValueKind::Decibels:
        // Inverse of the dB read-out: "3 dB" gives 50, and entries beyond 0..6 dB clamp to the
        // ends.
        return std::clamp(d / 6.0 * 100.0, 0.0, 100.0);
    case ValueKind::StereoWidth:
    {
        // The words are matched case-insensitively. Any other entry inverts the width read-out:
        // "+50" gives 11.25 and "-100" gives 0.
        const auto word = typed.trim().toUpperCase();
        if (word == "MONO")
            return 0.0;
        if (word == "WIDEST")
            return 15.0;
        return std::clamp((d / 100.0 + 1.0) * 7.5, 0.0, 15.0);
    }
    default:
        // Other kinds take the typed number as slider units.
        return d;
    }
}
} // namespace vorl::SliderValueText
