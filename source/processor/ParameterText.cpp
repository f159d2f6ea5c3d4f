/*
 * Turns a parameter's stored value into the text the editor and hosts show, and turns typed text
 * back into a stored value. kindOf maps an identifier to a TextKind; parameterText and
 * parameterValueFromText each switch on that kind, and any identifier not in the map is treated as
 * an on/off switch. ParameterTextContext carries the states of other parameters that change a
 * text's meaning, such as tempo sync, In/Out 4x, Pitch 2x and the host tempo. Typed text is parsed
 * by readNumber into a number and a unit, then checked against the units that kind accepts.
 * Unreadable text or an unknown unit yields an empty optional rather than a guess.
 */
#include "ParameterText.h"

#include "DecayCurve.h"
#include "MagneticLength.h"
#include "NotePredelay.h"
#include "NoteValues.h"
#include "ParameterIds.h"
#include "ValueCurves.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <map>
#include <utility>

namespace vorl
{
namespace
{
// Each kind pairs one formatter with one parser, so identifiers that share a kind read and parse
// alike.
enum class TextKind
{
    Switch,
    SignedPercent,    // Vorl: "+45%"
    RoundedPercent,   // "80%"
    TruncatedPercent, // the effect bodies' "45%"
    BypassablePercent,
    Falloff,
    PatternTime, // Start, End
    Length,
    Predelay,
    TapCount,
    DecayCurve,
    DecayMode,
    DecaySteps,
    HighPass,
    LowPass,
    Master,
    Width,
    TapeMode,
    TapeOut,
    TapeLowPass,
    HeadBump,
    Cents,
    PitchRate,
    ModulationRate, // wave and tremolo rates
    Degrees,
    TremoloPhase,
    PitchShape,
    WaveShape,
    TremoloShape,
};

// A function-local static, built once on first use. Every identifier it leaves out is a Bool row
// in the parameter table and falls to Switch through kindOf.
const std::map<juce::String, TextKind>& kindsById()
{
    static const std::map<juce::String, TextKind> kinds{
        {ParamId::vorl, TextKind::SignedPercent},
        {ParamId::start, TextKind::PatternTime},
        {ParamId::end, TextKind::PatternTime},
        {ParamId::length, TextKind::Length},
        {ParamId::predelay, TextKind::Predelay},
        {ParamId::feedback, TextKind::RoundedPercent},
        {ParamId::tapCount, TextKind::TapCount},
        {ParamId::decayCurve, TextKind::DecayCurve},
        {ParamId::decayMode, TextKind::DecayMode},
        {ParamId::decaySteps, TextKind::DecaySteps},
        {ParamId::decayFalloff, TextKind::Falloff},
        {ParamId::highPass, TextKind::HighPass},
        {ParamId::lowPass, TextKind::LowPass},
        {ParamId::dryWet, TextKind::RoundedPercent},
        {ParamId::master, TextKind::Master},
        {ParamId::widen, TextKind::Width},
        {ParamId::pingPongAmount, TextKind::TruncatedPercent},
        {ParamId::tapeOdMode, TextKind::TapeMode},
        {ParamId::tapeIn, TextKind::BypassablePercent},
        {ParamId::tapeOut, TextKind::TapeOut},
        {ParamId::tapeLpf, TextKind::TapeLowPass},
        {ParamId::tapeFlutter, TextKind::TruncatedPercent},
        {ParamId::tapeFlutterSpeed, TextKind::TruncatedPercent},
        {ParamId::tapeMix, TextKind::TruncatedPercent},
        {ParamId::tapeWear, TextKind::BypassablePercent},
        {ParamId::tapeHeadBump, TextKind::HeadBump},
        {ParamId::pitch, TextKind::Cents},
        {ParamId::pitchRate, TextKind::PitchRate},
        {ParamId::pitchDepth, TextKind::TruncatedPercent},
        {ParamId::pitchShape, TextKind::PitchShape},
        {ParamId::pitchMix, TextKind::TruncatedPercent},
        {ParamId::pitchRegen, TextKind::TruncatedPercent},
        {ParamId::pitchVorlCents, TextKind::Cents},
        {ParamId::lengthBend, TextKind::Cents},
        {ParamId::waveRate, TextKind::ModulationRate},
        {ParamId::waveDensity, TextKind::TruncatedPercent},
        {ParamId::waveShape, TextKind::WaveShape},
        {ParamId::wavePhase, TextKind::Degrees},
        {ParamId::waveOffset, TextKind::Degrees},
        {ParamId::tremoloRate, TextKind::ModulationRate},
        {ParamId::tremoloDepth, TextKind::TruncatedPercent},
        {ParamId::tremoloPhase, TextKind::TremoloPhase},
        {ParamId::tremoloOffset, TextKind::Degrees},
        {ParamId::tremoloShape, TextKind::TremoloShape},
    };
    return kinds;
}

TextKind kindOf(const juce::String& id)
{
    const auto& kinds = kindsById();
    const auto found = kinds.find(id);
    // Any unknown identifier also gets the Switch text, "On" or "Off".
    return found == kinds.end() ? TextKind::Switch : found->second;
}

// Labels of the choices, by stored value. The tremolo and pitch LFOs rise on 3 and fall on 4; the
// wave runs the other way and is off at 7. A tremolo shape of 7 plays the smooth random shape.
const juce::StringArray kDecayModes{"Smooth", "Step", "Wavey"};
// A label's position is the stored value it names, and the sizes match the ranges in the parameter
// table: 7 pitch shapes for 0..6, and 8 wave and tremolo shapes for 0..7.
const juce::StringArray kPitchShapes{"Sine",     "Triangle",       "Square",       "Saw Up",
                                     "Saw Down", "Stepped Random", "Smooth Random"};
const juce::StringArray kWaveShapes{"Sine",   "Triangle",       "Square",        "Saw Down",
                                    "Saw Up", "Stepped Random", "Smooth Random", "Off"};
const juce::StringArray kTremoloShapes{"Sine",     "Triangle",       "Square",        "Saw Up",
                                       "Saw Down", "Stepped Random", "Smooth Random", "Smooth Random (7)"};
const juce::StringArray kTapeModes{"TAPE", "OD"};
// The labels sit at 45 degree steps: index 2 is 90 degrees.
const juce::StringArray kBeatPhases{"on beat", "1/8", "1/4", "3/8", "1/2 off"};

// Texts containing kMinus are read as an ASCII '-' by readNumber and masterFromText. kInfinity
// appears only in Master's floor text, and kDegree is appended to degree read-outs and accepted
// when typed.
const juce::String kMinus = juce::CharPointer_UTF8("\xe2\x88\x92");
const juce::String kInfinity = juce::CharPointer_UTF8("\xe2\x88\x9e");
const juce::String kDegree = juce::CharPointer_UTF8("\xc2\xb0");

float tempoOf(const ParameterTextContext& context)
{
    // A zero or negative tempo, as when the host reports none, is read as 120 BPM for note
    // conversions.
    return context.hostTempo > 0.0f ? context.hostTempo : 120.0f;
}

int wholeOf(float value)
{
    // Non-finite values count as 0, so a NaN reads as "0 taps" or as the first choice label.
    return std::isfinite(value) ? juce::roundToInt(value) : 0;
}

// A value to a number of decimals, without the "-0.0" of a small negative value.
juce::String fixed(float value, int decimals)
{
    // With one decimal, -0.04 scales to -0.4, which rounds to zero, so the text is "0.0" rather
    // than "-0.0".
    const float scale = std::pow(10.0f, static_cast<float>(decimals));
    return juce::String(std::round(value * scale) == 0.0f ? 0.0f : value, decimals);
}

juce::String signedWhole(int k)
{
    // Positive values get a '+', zero stays "0", and negative values keep their own sign: 45 gives
    // "+45" and -3 gives "-3".
    return k > 0 ? "+" + juce::String(k) : juce::String(k);
}

juce::String msText(float ms)
{
    // Negative and non-finite times show as 0 ms. Below a second the value is truncated, not
    // rounded, so 999.9 shows "999 ms", while 1500 shows "1.50 s".
    const float m = std::isfinite(ms) ? std::max(ms, 0.0f) : 0.0f;
    if (m < 1000.0f)
        return juce::String(static_cast<int>(m)) + " ms";
    return fixed(m / 1000.0f, 2) + " s";
}

juce::String frequencyText(float hz)
{
    // 200 shows "200 Hz" and 12500 shows "12.5 kHz".
    if (hz < 1000.0f)
        return juce::String(juce::roundToInt(hz)) + " Hz";
    return fixed(hz / 1000.0f, 1) + " kHz";
}

juce::String decibelText(float db, bool withPlus)
{
    const auto text = fixed(db, 1);
    // A plus sign is added only when asked and when the text is not already negative: 0 with
    // withPlus gives "+0.0 dB".
    return (withPlus && !text.startsWithChar('-') ? "+" : "") + text + " dB";
}

juce::String noteLabel(int index)
{
    // Indices outside the note table are clamped to its ends.
    return kNoteLabels[static_cast<size_t>(std::clamp(index, 0, kNumNoteValues - 1))];
}

// Start and End read their note from the top of the slider down; rates from the bottom up.
int patternNoteIndex(float value)
{
    // The slider's top is note 0 and its bottom is note 12: a value of 1000 gives 0, 0 gives 12,
    // and 500 gives round(12 - 6) = 6.
    return std::clamp(static_cast<int>(std::round(12.0f - value / 1000.0f * 12.0f)), 0, 12);
}
float patternNoteValue(int index)
{
    // The inverse of patternNoteIndex on whole notes: index 6 gives 500.
    return static_cast<float>(12 - index) / 12.0f * 1000.0f;
}
int rateNoteIndex(float value)
{
    // Counts from the bottom: 250 gives round(3.0) = 3, and 1000 gives 12.
    return std::clamp(static_cast<int>(std::round(std::clamp(value / 1000.0f, 0.0f, 1.0f) * 12.0f)), 0, 12);
}
float rateNoteValue(int index)
{
    return static_cast<float>(index) / 12.0f * 1000.0f;
}

// The high-pass and low-pass read-outs stay within the audible band.
float highPassHz(float value)
{
    return std::clamp(highPassSliderToHz(value), 20.0f, 22000.0f);
}
float lowPassHz(float value)
{
    return std::clamp(lowPassSliderToHz(value), 20.0f, 22000.0f);
}

float tapeLowPassHz(float value)
{
    // A value of 0 gives 2 kHz, 100 gives 12 kHz, and 50 gives 2000 times the square root of 6,
    // about 4.90 kHz.
    return 2000.0f * std::pow(6.0f, value / 100.0f);
}

// The level of the last tap for a decay-curve setting: 20 dB down at the centre, 6 dB at the
// gentlest curve and 45 dB at the steepest.
float decayTailDb(float value)
{
    const float o = decayCurveValue(std::isfinite(value) ? value : 0.0f) / 140.0f;
    // The negative side spans 25 dB and the positive side 14 dB, so o = -1, 0 and 1 give -45, -20
    // and -6 dB.
    return (o < 0.0f ? 25.0f * o : 14.0f * o) - 20.0f;
}

float decayDialForTailDb(double db)
{
    // Inverts decayTailDb, clamping the typed tail to -45..-6 dB first. For example, -30 dB gives
    // s = -10, which becomes -10 / 25 × 140 = -56 before decayCurveDial.
    const double s = std::clamp(db + 20.0, -25.0, 14.0);
    return static_cast<float>(decayCurveDial((s < 0.0 ? s / 25.0 : s / 14.0) * 140.0));
}

juce::String choiceText(const juce::StringArray& labels, float value)
{
    const int index = wholeOf(value);
    // A value with no label prints as its number: 9 gives "9".
    return juce::isPositiveAndBelow(index, labels.size()) ? labels[index] : juce::String(index);
}

juce::String countText(float value, const char* one, const char* many)
{
    const int n = wholeOf(value);
    // 1 gives "1 tap"; any other count, including 0, takes the plural.
    return juce::String(n) + (n == 1 ? one : many);
}

// A number at the start of typed text and what follows it, in lower case without spaces: "8 kHz"
// reads as 8 and "khz". Text that does not start with a number reads as nothing.
struct Reading
{
    double number = 0.0;
    juce::String unit;
};

std::optional<Reading> readNumber(const juce::String& typed)
{
    // One optional sign is allowed before the first digit, and a leading '.' counts only if a
    // digit follows it, so "-.5 s" reads but "." alone does not.
    const auto text = typed.trim().replace(kMinus, "-");
    auto p = text.getCharPointer();
    auto digits = p;
    if (*digits == '+' || *digits == '-')
        ++digits;
    if (!(juce::CharacterFunctions::isDigit(*digits) ||
          (*digits == '.' && juce::CharacterFunctions::isDigit(digits[1]))))
        return std::nullopt;
    // Reads from p, which still includes the sign, and advances p past the number, so the rest of
    // the text is the unit.
    const double number = juce::CharacterFunctions::readDoubleValue(p);
    if (!std::isfinite(number))
        return std::nullopt;
    return Reading{number, juce::String(p).toLowerCase().removeCharacters(" \t")};
}

// The factor a unit stands for, among those a kind accepts; empty for any other unit.
std::optional<double> unitScale(const juce::String& unit,
                                std::initializer_list<std::pair<const char*, double>> units)
{
    // Units must match exactly after readNumber has lowered their case and removed spaces. An
    // empty entry in the list lets a bare number through.
    for (const auto& [name, scale] : units)
        if (unit == name)
            return scale;
    return std::nullopt;
}

std::optional<double> numberIn(const juce::String& text,
                               std::initializer_list<std::pair<const char*, double>> units)
{
    const auto reading = readNumber(text);
    if (!reading)
        return std::nullopt;
    const auto scale = unitScale(reading->unit, units);
    if (!scale)
        return std::nullopt;
    // For example, msIn reads "2 s" as 2 × 1000 = 2000, and "2 min" as nothing because that unit
    // is not in its list.
    return reading->number * *scale;
}

std::optional<double> percentIn(const juce::String& text)
{
    return numberIn(text, {{"", 1.0}, {"%", 1.0}});
}
std::optional<double> msIn(const juce::String& text)
{
    return numberIn(text, {{"", 1.0}, {"ms", 1.0}, {"s", 1000.0}, {"sec", 1000.0}});
}
std::optional<double> hzIn(const juce::String& text)
{
    return numberIn(text, {{"", 1.0}, {"hz", 1.0}, {"k", 1000.0}, {"khz", 1000.0}});
}
std::optional<double> dbIn(const juce::String& text)
{
    return numberIn(text, {{"", 1.0}, {"db", 1.0}});
}
std::optional<double> centsIn(const juce::String& text)
{
    return numberIn(text, {{"", 1.0}, {"c", 1.0}, {"ct", 1.0}, {"cent", 1.0}, {"cents", 1.0}});
}
std::optional<double> degreesIn(const juce::String& text)
{
    // kDegree is rewritten to "deg" before parsing, so a value typed with the symbol matches a
    // listed unit. Every listed unit has a scale of 1, so only the match matters.
    const auto reading = readNumber(text.replace(kDegree, "deg"));
    if (!reading || !unitScale(reading->unit, {{"", 1.0}, {"deg", 1.0}, {"degrees", 1.0}}))
        return std::nullopt;
    return reading->number;
}

std::optional<int> labelIndex(const juce::StringArray& labels, const juce::String& text)
{
    // Compared after trimming and ignoring case, against the whole label only.
    const int index = labels.indexOf(text.trim(), true);
    return index >= 0 ? std::optional<int>(index) : std::nullopt;
}

std::optional<float> is(const juce::String& text, const char* word, float value)
{
    return text.trim().equalsIgnoreCase(word) ? std::optional<float>(value) : std::nullopt;
}

std::optional<float> asFloat(std::optional<double> value)
{
    return value ? std::optional<float>(static_cast<float>(*value)) : std::nullopt;
}

// A choice by its label, or by its number.
std::optional<float> choiceFromText(const juce::StringArray& labels, const juce::String& text)
{
    if (const auto index = labelIndex(labels, text))
        return static_cast<float>(*index);
    // "Step" gives 1 and "2" gives 2; a number is not checked against the label count here.
    return asFloat(numberIn(text, {{"", 1.0}}));
}

std::optional<float> switchFromText(const juce::String& text)
{
    // Only these exact words count, in any case and trimmed; "2" or "maybe" reads as nothing.
    const auto word = text.trim().toLowerCase();
    for (const char* on : {"on", "yes", "true", "1"})
        if (word == on)
            return 1.0f;
    for (const char* off : {"off", "no", "false", "0"})
        if (word == off)
            return 0.0f;
    return std::nullopt;
}

// The note of the tempo nearest to a duration, on the log scale the ear hears it on.
int nearestNoteForMs(double ms, float bpm)
{
    int best = 0;
    double bestDistance = INFINITY;
    for (int i = 0; i < kNumNoteValues; ++i)
    {
        const double noteMs = 60000.0 / bpm * kNoteBeats[static_cast<size_t>(i)];
        // Durations are floored at a thousandth of a millisecond, so zero or negative input still
        // has a logarithm.
        const double distance = std::abs(std::log(std::max(ms, 1.0e-3) / noteMs));
        if (distance < bestDistance)
        {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

// The inverses of the value curves without their rounding to whole slider steps: a typed value
// lands where the read-out shows exactly what was typed.
float timeSliderFor(double ms)
{
    const double a = std::max(ms, 1.0);
    // Up to a second, times run logarithmically from 1 ms over the first 65% of the slider; above
    // that, each doubling adds 35%. For example, 30 ms gives 0.65 × log(30) / log(1000) ≈ 0.32, so
    // a slider value of 320, and 2000 ms reaches the top at 1000.
    const double c =
        a <= 1000.0 ? 0.65 * std::log(a) / std::log(1000.0) : 0.65 + 0.35 * std::log2(a / 1000.0);
    return static_cast<float>(std::clamp(c * 1000.0, 0.0, 1000.0));
}

float lengthSliderFor(double ms)
{
    // The same curve as kDefaultLength in the parameter table, with a 10 ms floor: 2400 ms lands
    // at about 757.
    return static_cast<float>(std::log(std::max(ms, 10.0) / 10.0) / std::log(1400.0) * 1000.0);
}

float rateSliderFor(float hz) noexcept
{
    // Starts from a floor of 0.15 Hz and reaches 1000 at 0.15 × 53.333 ≈ 8 Hz; 1.2 Hz gives about
    // 523.
    return static_cast<float>(1000.0 * std::log(std::max(static_cast<double>(hz), 0.15) / 0.15) /
                              std::log(53.333));
}

float pitchRateSliderFor(float hz) noexcept
{
    if (hz <= 0.0f)
        return 0.0f;
    // Maps 0.01 Hz to 8 Hz logarithmically onto 0..1, then raises that to 1/0.61. Rates of 8 Hz or
    // more give 1000, and zero or negative rates give 0.
    const double b =
        std::clamp(std::log(std::max(static_cast<double>(hz), 0.01) / 0.01) / std::log(800.0), 0.0, 1.0);
    return static_cast<float>(std::pow(b, 1.0 / 0.61) * 1000.0);
}

float patternTimeScale(const ParameterTextContext& context)
{
    // In/Out 4x stretches every pattern time fourfold: times are multiplied for display and
    // divided when parsed.
    return context.inOut4x ? 4.0f : 1.0f;
}

juce::String patternTimeText(float value, const ParameterTextContext& context)
{
    if (context.tapSync)
        return noteLabel(patternNoteIndex(value));
    // Unsynced, 30 ms with 4x on shows "120 ms".
    return msText(std::round(timeSliderToMs(value) * patternTimeScale(context)));
}

std::optional<float> patternTimeFromText(const juce::String& text, const ParameterTextContext& context)
{
    // With Tap Sync on, a typed note label is taken first; a time is then snapped to the nearest
    // note at the tempo.
    if (context.tapSync)
        if (const auto index = labelIndex(juce::StringArray(kNoteLabels.data(), kNumNoteValues), text))
            return patternNoteValue(*index);
    const auto ms = msIn(text);
    if (!ms)
        return std::nullopt;
    if (context.tapSync)
        return patternNoteValue(nearestNoteForMs(*ms, tempoOf(context)));
    // Unsynced with 4x on, "120 ms" becomes timeSliderFor(30), which is 320.
    return timeSliderFor(*ms / patternTimeScale(context));
}

using RateCurve = float (*)(float) noexcept;

juce::String rateText(float value, bool synced, RateCurve toHz, float scale, int decimals)
{
    if (synced)
        return noteLabel(rateNoteIndex(value));
    // The scale doubles the shown pitch rate under Pitch 2x.
    return fixed(toHz(value) * scale, decimals) + " Hz";
}

std::optional<float> rateFromText(const juce::String& text, bool synced, RateCurve fromHz, float scale,
                                  float bpm)
{
    if (synced)
        if (const auto index = labelIndex(juce::StringArray(kNoteLabels.data(), kNumNoteValues), text))
            return rateNoteValue(*index);
    const auto hz = hzIn(text);
    if (!hz)
        return std::nullopt;
    // A synced rate is matched by its period: 2 Hz is 500 ms, which goes to the nearest note at
    // the tempo.
    if (synced)
        return rateNoteValue(nearestNoteForMs(1000.0 / std::max(*hz, 1.0e-6), bpm));
    // Divides the scale back out, so under Pitch 2x, typing "4 Hz" stores the slider position for
    // 2 Hz.
    return fromHz(static_cast<float>(*hz / scale));
}

juce::String widthText(float value)
{
    // 7.5 is the centre: 7.5 gives "0", 11.25 gives "+50", 0 gives "MONO" and 15 gives "WIDEST".
    const int k = static_cast<int>(std::round((value / 7.5f - 1.0f) * 100.0f));
    if (k <= -100)
        return "MONO";
    if (k >= 100)
        return "WIDEST";
    return signedWhole(k);
}

juce::String masterText(float db)
{
    // The bottom of Master's -60..6 dB range shows as minus infinity.
    if (db <= -60.0f)
        return "-" + kInfinity + " dB";
    // Zero prints without a sign as "0.0 dB"; -12 prints as "-12.0 dB" and 6 as "+6.0 dB".
    return juce::String::formatted("%+.1f dB", static_cast<double>(db)).replace("+0.0", "0.0");
}

std::optional<float> masterFromText(const juce::String& text)
{
    const auto word =
        text.trim().replace(kMinus, "-").replace(kInfinity, "inf").toLowerCase().removeCharacters(" ");
    // Both spellings of minus infinity store -60, the floor of Master's range. Any other text is
    // read as decibels from the original text.
    if (word == "-inf" || word == "-infdb")
        return -60.0f;
    return asFloat(dbIn(text));
}
} // namespace

juce::String parameterText(const juce::String& id, float value, const ParameterTextContext& context)
{
    // A non-finite value is shown as if it were 0.
    const float v = std::isfinite(value) ? value : 0.0f;
    // Pitch 2x affects only Pitch Depth, Pitch and Pitch Rate below; the other pitch texts ignore
    // it.
    const float pitchScale = context.pitch2x ? 2.0f : 1.0f;
    switch (kindOf(id))
    {
    case TextKind::Switch:
        return v >= 0.5f ? "On" : "Off";
    case TextKind::SignedPercent:
    {
        const int n = wholeOf(v);
        return signedWhole(n) + "%";
    }
    case TextKind::RoundedPercent:
        return juce::String(wholeOf(v)) + "%";
    case TextKind::TruncatedPercent:
        // Truncates rather than rounds, so 45.9 shows "45%". Under Pitch 2x, a pitch depth of 30
        // shows "60%".
        return juce::String(static_cast<int>((id == ParamId::pitchDepth ? pitchScale : 1.0f) * v)) + "%";
    case TextKind::BypassablePercent:
        // Zero shows "BYP"; other values are truncated like TruncatedPercent.
        return v <= 0.0f ? juce::String("BYP") : juce::String(static_cast<int>(v)) + "%";
    case TextKind::Falloff:
        return v <= 0.0f ? juce::String("OFF") : fixed(v, 1) + "%";
    case TextKind::PatternTime:
        return patternTimeText(v, context);
    case TextKind::Length:
        return msText(soundingLengthMs(v));
    case TextKind::Predelay:
        // The context decides whether the stored value is read as a note length at the tempo or as
        // a plain time.
        return msText(PredelayTiming{context.predelayNoteValued, tempoOf(context)}.soundingMs(v));
    case TextKind::TapCount:
        return countText(v, " tap", " taps");
    case TextKind::DecayCurve:
        return fixed(decayTailDb(v), 1) + " dB tail";
    case TextKind::DecayMode:
        return choiceText(kDecayModes, v);
    case TextKind::DecaySteps:
        return countText(v, " step", " steps");
    case TextKind::HighPass:
        return frequencyText(highPassHz(v));
    case TextKind::LowPass:
        return frequencyText(lowPassHz(v));
    case TextKind::Master:
        return masterText(v);
    case TextKind::Width:
        return widthText(v);
    case TextKind::TapeMode:
        // Any value of 0.5 or more is OD.
        return choiceText(kTapeModes, v >= 0.5f ? 1.0f : 0.0f);
    case TextKind::TapeOut:
        // The range 0..100 spans -6..+6 dB, so the default of 50 shows "+0.0 dB".
        return decibelText(v / 100.0f * 12.0f - 6.0f, true);
    case TextKind::TapeLowPass:
    {
        const float hz = tapeLowPassHz(v);
        if (hz < 1000.0f)
            return juce::String(static_cast<int>(hz)) + " Hz";
        // Decided on the rounded value, so 9.998 kHz reads "10.0 kHz" like its neighbours, not
        // "10.00 kHz", a digit wider than the read-out's column.
        return fixed(hz / 1000.0f, hz >= 9995.0f ? 1 : 2) + " kHz";
    }
    case TextKind::HeadBump:
        // Spans 0..6 dB with no plus sign: the default of 20 shows "1.2 dB".
        return decibelText(v / 100.0f * 6.0f, false);
    case TextKind::Cents:
        // Only Pitch doubles under Pitch 2x; Pitch Vorl Cents and Length Bend show their stored
        // cents.
        return fixed((id == ParamId::pitch ? pitchScale : 1.0f) * v, 1) + "c";
    case TextKind::PitchRate:
        return rateText(v, context.pitchSync, pitchRateSliderToHz, pitchScale, 2);
    case TextKind::ModulationRate:
        return rateText(v, id == ParamId::waveRate ? context.waveSync : context.tremoloSync, rateSliderToHz,
                        1.0f, 1);
    case TextKind::Degrees:
        return fixed(v, 2) + kDegree;
    case TextKind::TremoloPhase:
        if (context.tremoloSync)
            return kBeatPhases[std::min(std::abs(static_cast<int>(std::round(v / 45.0f))), 4)];
        return fixed(v, 2) + kDegree;
    case TextKind::PitchShape:
        return choiceText(kPitchShapes, v);
    case TextKind::WaveShape:
        return choiceText(kWaveShapes, v);
    case TextKind::TremoloShape:
        return choiceText(kTremoloShapes, v);
    }
    return juce::String(v);
}

// Returns a value in stored units, or nothing when the text cannot be read as that parameter.
std::optional<float> parameterValueFromText(const juce::String& id, const juce::String& text,
                                            const ParameterTextContext& context)
{
    const float pitchScale = context.pitch2x ? 2.0f : 1.0f;
    switch (kindOf(id))
    {
    case TextKind::Switch:
        return switchFromText(text);
    case TextKind::SignedPercent:
    case TextKind::RoundedPercent:
        // "80%" and "80" both store 80.
        return asFloat(percentIn(text));
    case TextKind::TruncatedPercent:
    {
        const auto percent = percentIn(text);
        // Under Pitch 2x, a typed pitch depth of "60%" stores 30, which reads back as the same
        // text.
        return percent ? std::optional<float>(static_cast<float>(*percent) /
                                              (id == ParamId::pitchDepth ? pitchScale : 1.0f))
                       : std::nullopt;
    }
    case TextKind::BypassablePercent:
        // "BYP" is matched ignoring case and stores 0.
        if (const auto bypass = is(text, "BYP", 0.0f))
            return bypass;
        return asFloat(percentIn(text));
    case TextKind::Falloff:
        if (const auto off = is(text, "OFF", 0.0f))
            return off;
        return asFloat(percentIn(text));
    case TextKind::PatternTime:
        return patternTimeFromText(text, context);
    case TextKind::Length:
    {
        const auto ms = msIn(text);
        if (!ms)
            return std::nullopt;
        // "2.4 s" reads as 2400 ms and stores about 757.
        return lengthSliderFor(*ms);
    }
    case TextKind::Predelay:
    {
        const auto ms = msIn(text);
        if (!ms)
            return std::nullopt;
        // A negative typed time is stored as 0 ms.
        return PredelayTiming{context.predelayNoteValued, tempoOf(context)}.storedFor(
            static_cast<float>(std::max(*ms, 0.0)));
    }
    case TextKind::TapCount:
        return asFloat(numberIn(text, {{"", 1.0}, {"tap", 1.0}, {"taps", 1.0}}));
    case TextKind::DecayCurve:
    {
        // Spaces are removed before the unit is compared, so "-30 dB tail" reads as -30 with the
        // unit "dbtail".
        const auto db = numberIn(text, {{"", 1.0}, {"db", 1.0}, {"dbtail", 1.0}});
        return db ? std::optional<float>(decayDialForTailDb(*db)) : std::nullopt;
    }
    case TextKind::DecayMode:
        return choiceFromText(kDecayModes, text);
    case TextKind::DecaySteps:
        return asFloat(numberIn(text, {{"", 1.0}, {"step", 1.0}, {"steps", 1.0}}));
    case TextKind::HighPass:
    case TextKind::LowPass:
    {
        // The editor names the filter before its frequency: "HP 200 Hz".
        const bool highPass = kindOf(id) == TextKind::HighPass;
        // The prefix is stripped ignoring case, so "hp 200" reads like "200".
        auto frequency = text.trim();
        if (frequency.startsWithIgnoreCase(highPass ? "HP" : "LP"))
            frequency = frequency.substring(2);
        const auto hz = hzIn(frequency);
        // Zero and negative frequencies are refused because the conversion takes their logarithm.
        if (!hz || *hz <= 0.0)
            return std::nullopt;
        // High-pass maps 20 Hz to 0 and 4 kHz to 1000; low-pass maps 500 Hz to 0 and 22 kHz to
        // 1000.
        return static_cast<float>(std::log(*hz / (highPass ? 20.0 : 500.0)) * 1000.0 /
                                  std::log(highPass ? 200.0 : 44.0));
    }
    case TextKind::Master:
        return masterFromText(text);
    case TextKind::Width:
        if (const auto mono = is(text, "MONO", 0.0f))
            return mono;
        if (const auto widest = is(text, "WIDEST", 15.0f))
            return widest;
        if (const auto percent = percentIn(text))
            return static_cast<float>((*percent / 100.0 + 1.0) * 7.5);
        return std::nullopt;
    case TextKind::TapeMode:
        // Either label, ignoring case, or a switch word: "on" stores 1, which is OD.
        if (const auto index = labelIndex(kTapeModes, text))
            return static_cast<float>(*index);
        return switchFromText(text);
    case TextKind::TapeOut:
    {
        const auto db = dbIn(text);
        // "-6 dB" stores 0 and "6" stores 100.
        return db ? std::optional<float>(static_cast<float>((*db + 6.0) / 12.0 * 100.0)) : std::nullopt;
    }
    case TextKind::TapeLowPass:
    {
        const auto hz = hzIn(text);
        if (!hz || *hz <= 0.0)
            return std::nullopt;
        // The inverse of tapeLowPassHz: "4 kHz" stores 100 × log(2) / log(6) ≈ 38.7.
        return static_cast<float>(100.0 * std::log(*hz / 2000.0) / std::log(6.0));
    }
    case TextKind::HeadBump:
    {
        const auto db = dbIn(text);
        // "3 dB" stores 50.
        return db ? std::optional<float>(static_cast<float>(*db / 6.0 * 100.0)) : std::nullopt;
    }
    case TextKind::Cents:
    {
        const auto cents = centsIn(text);
        // Divides out Pitch 2x for Pitch alone, mirroring the read-out.
        return cents ? std::optional<float>(static_cast<float>(*cents) /
                                            (id == ParamId::pitch ? pitchScale : 1.0f))
                     : std::nullopt;
    }
    case TextKind::PitchRate:
        return rateFromText(text, context.pitchSync, pitchRateSliderFor, pitchScale, tempoOf(context));
    case TextKind::ModulationRate:
        return rateFromText(text, id == ParamId::waveRate ? context.waveSync : context.tremoloSync,
                            rateSliderFor, 1.0f, tempoOf(context));
    case TextKind::Degrees:
        return asFloat(degreesIn(text));
    case TextKind::TremoloPhase:
        // Synced labels store 0 to 180 degrees in 45 degree steps; any other text is read as
        // degrees.
        if (context.tremoloSync)
            if (const auto index = labelIndex(kBeatPhases, text))
                return static_cast<float>(*index * 45);
        return asFloat(degreesIn(text));
    case TextKind::PitchShape:
        return choiceFromText(kPitchShapes, text);
    case TextKind::WaveShape:
        return choiceFromText(kWaveShapes, text);
    case TextKind::TremoloShape:
        return choiceFromText(kTremoloShapes, text);
    }
    return std::nullopt;
}
} // namespace vorl
