/*
 * Defines each parameter once, as a row of a table in host order, and builds the host's parameters
 * from that table. createParameterLayout walks kGroups and takes each group's count of consecutive
 * rows. makeParameter turns each row into a parameter by its kind: switches and whole numbers
 * become SteppedParameter, and continuous values become TextedFloatParameter, which asks
 * ParameterText for its read-outs and for what typed text means. kParameterIds holds the same
 * rows' identifiers in the same order. The row order, the group counts and kNumParameters must
 * agree with one another.
 */
#include "ParameterLayout.h"

#include "ParameterIds.h"
#include "ParameterText.h"
#include "SteppedParameter.h"
#include "ValueCurves.h"

#include <cmath>

namespace vorl
{
namespace
{
// Chooses the parameter class in makeParameter: Bool and Int rows become SteppedParameter, and
// Float rows become TextedFloatParameter.
enum class Kind
{
    Float,
    Bool,
    Int
};

// One row of kDefinitions. Minimum, maximum and defaultValue are in the stored units the engine
// and the text functions read, not normalised 0..1 values.
struct ParameterDefinition
{
    const char* id;
    const char* name;
    Kind kind;
    float minimum;
    float maximum;
    float defaultValue;
    // Passed to juce::ParameterID as its version hint; rows added together share a number.
    int versionHint;
    // Zero leaves the range continuous; a non-zero interval snaps values to that step, such as 0.1
    // dB for Master.
    float interval = 0.0f;
    // JUCE's skew factor, where 1 is linear. Below 1 gives more slider travel near the minimum, or
    // near the centre when symmetricSkew is set; Pitch uses 0.4 symmetric, so its finest steps sit
    // around 0 cents.
    float skew = 1.0f;
    bool symmetricSkew = false;
};

// Defaults that follow from the value curves, evaluated in single precision.
const float kDefaultStart = msToTimeSlider(30.0f); // 320
const float kDefaultEnd = msToTimeSlider(300.0f);  // 537, which reads back as 301 ms
// Under the curve that ParameterText's lengthSliderFor inverts, 240 times its 10 ms floor is 2400
// ms. The position is rounded to 757, a whole step, which reads back slightly longer.
const float kDefaultLength = std::round(1000.0f * std::log(240.0f) / std::log(1400.0f)); // 2408 ms
const float kDefaultDecayCurve = std::acos(0.7f) * 63.661976f;      // derived curve value -70
// JUCE puts the slider's midpoint at a value proportion of 0.5 raised to 1/skew, which this skew
// makes 48/66. Across the 66 dB range that is -60 + 48 = -12 dB.
const float kMasterSkew = std::log(0.5f) / std::log(48.0f / 66.0f); // -12 dB at the centre
// Under rateSliderFor's curve, 8 times its 0.15 Hz floor is 1.2 Hz, and 20 times the floor is 3 Hz
// for the tremolo below.
const float kDefaultWaveRate = std::round(1000.0f * std::log(8.0f) / std::log(53.333f));     // 1.2 Hz
const float kDefaultTremoloRate = std::round(1000.0f * std::log(20.0f) / std::log(53.333f)); // 3 Hz

// Bool rows store these as floats; makeParameter reads any default above 0.5 as on.
constexpr float kOff = 0.0f;
constexpr float kOn = 1.0f;

// The row order is the host order that sessions and automation rely on, and kParameterIds copies
// it index for index. kNumParameters fixes the size, so a row added beyond it fails to compile. If
// there are fewer rows than that, the trailing entries are zero-filled, with null ids.
const ParameterDefinition kDefinitions[kNumParameters] = {
    {ParamId::vorl, "Vorl", Kind::Float, -100.0f, 100.0f, 0.0f, 1},
    {ParamId::start, "Start", Kind::Float, 0.0f, 1000.0f, kDefaultStart, 1},
    {ParamId::end, "End", Kind::Float, 0.0f, 1000.0f, kDefaultEnd, 1},
    {ParamId::length, "Length", Kind::Float, 0.0f, 1000.0f, kDefaultLength, 1},
    {ParamId::predelay, "Predelay", Kind::Float, 0.0f, 2000.0f, 0.0f, 1},
    {ParamId::feedback, "Feedback", Kind::Float, 0.0f, 100.0f, 0.0f, 1},
    {ParamId::inOut4x, "In/Out 4x", Kind::Bool, 0.0f, 1.0f, kOff, 1},
    {ParamId::startEndLock, "Start/End Lock", Kind::Bool, 0.0f, 1.0f, kOff, 1},
    {ParamId::tapSync, "Tap Sync", Kind::Bool, 0.0f, 1.0f, kOff, 1},
    {ParamId::reverse, "Reverse", Kind::Bool, 0.0f, 1.0f, kOff, 1},
    {ParamId::tapFlip, "Tap Flip", Kind::Bool, 0.0f, 1.0f, kOff, 1},
    {ParamId::tapCount, "Tap Count", Kind::Int, 1.0f, 64.0f, 64.0f, 1},
    {ParamId::decayCurve, "Decay Curve", Kind::Float, -100.0f, 300.0f, kDefaultDecayCurve, 2},
    {ParamId::dynamicSmoothing, "Dynamic Smoothing", Kind::Bool, 0.0f, 1.0f, kOn, 2},
    {ParamId::decayMode, "Decay Mode", Kind::Int, 0.0f, 2.0f, 0.0f, 2},
    {ParamId::decaySteps, "Decay Steps", Kind::Int, 1.0f, 16.0f, 4.0f, 2},
    {ParamId::decayFalloff, "Decay Falloff", Kind::Float, 0.0f, 40.0f, 25.0f, 2},
    {ParamId::highPass, "HP", Kind::Float, 0.0f, 1000.0f, 434.59f, 4},
    {ParamId::lowPass, "LP", Kind::Float, 0.0f, 1000.0f, 656.65f, 4},
    {ParamId::dryWet, "Dry/Wet", Kind::Float, 0.0f, 100.0f, 80.0f, 5},
    {ParamId::mixBypass, "Mix Bypass", Kind::Bool, 0.0f, 1.0f, kOff, 5},
    {ParamId::master, "Master", Kind::Float, -60.0f, 6.0f, 0.0f, 5, 0.1f, kMasterSkew},
    {ParamId::widen, "Widen", Kind::Float, 0.0f, 15.0f, 7.5f, 5},
    {ParamId::noMid, "No Mid", Kind::Bool, 0.0f, 1.0f, kOff, 5},
    {ParamId::pingPong, "Ping Pong", Kind::Bool, 0.0f, 1.0f, kOff, 5},
    {ParamId::pingPongAmount, "Ping Pong Amount", Kind::Float, 0.0f, 100.0f, 0.0f, 5},
    {ParamId::tape, "Tape", Kind::Bool, 0.0f, 1.0f, kOff, 6},
    {ParamId::tapeOdMode, "Tape OD Mode", Kind::Bool, 0.0f, 1.0f, kOff, 6},
    {ParamId::tapeIn, "Tape In", Kind::Float, 0.0f, 100.0f, 0.0f, 6},
    {ParamId::tapeOut, "Tape Out", Kind::Float, 0.0f, 100.0f, 50.0f, 6},
    {ParamId::tapeLpf, "Tape LPF", Kind::Float, 0.0f, 100.0f, 100.0f, 6},
    {ParamId::tapeFlutter, "Tape Flutter", Kind::Float, 0.0f, 100.0f, 0.0f, 6},
    {ParamId::tapeFlutterSpeed, "Tape Flutter Speed", Kind::Float, 0.0f, 100.0f, 50.0f, 6},
    {ParamId::tapeMix, "Tape Mix", Kind::Float, 0.0f, 100.0f, 100.0f, 6},
    {ParamId::tapeWear, "Tape Wear", Kind::Float, 0.0f, 100.0f, 25.0f, 6, 1.0f},
    {ParamId::tapeHeadBump, "Tape Head Bump", Kind::Float, 0.0f, 100.0f, 20.0f, 6},
    {ParamId::pitchChorus, "Pitch/Chorus", Kind::Bool, 0.0f, 1.0f, kOff, 7},
    {ParamId::pitchSync, "Pitch Sync", Kind::Bool, 0.0f, 1.0f, kOff, 7},
    {ParamId::pitchWide, "Pitch Wide", Kind::Bool, 0.0f, 1.0f, kOn, 7},
    {ParamId::pitch2x, "Pitch 2x", Kind::Bool, 0.0f, 1.0f, kOff, 7},
    {ParamId::pitch, "Pitch", Kind::Float, -50.0f, 50.0f, 0.0f, 7, 0.1f, 0.4f, true},
    {ParamId::pitchRate, "Pitch Rate", Kind::Float, 0.0f, 1000.0f, 0.0f, 7},
    {ParamId::pitchDepth, "Pitch Depth", Kind::Float, 0.0f, 100.0f, 0.0f, 7, 1.0f, 0.5f},
    {ParamId::pitchShape, "Pitch Shape", Kind::Int, 0.0f, 6.0f, 1.0f, 7},
    {ParamId::pitchMix, "Pitch Mix", Kind::Float, 0.0f, 100.0f, 100.0f, 7},
    {ParamId::pitchRegen, "Pitch Regen", Kind::Float, 0.0f, 100.0f, 0.0f, 7},
    {ParamId::pitchVorlLink, "Pitch Vorl Link", Kind::Bool, 0.0f, 1.0f, kOff, 7},
    {ParamId::pitchVorlCents, "Pitch Vorl Cents", Kind::Float, 0.0f, 1200.0f, 30.0f, 7},
    {ParamId::lengthBend, "Length Bend", Kind::Float, -1200.0f, 1200.0f, 0.0f, 7, 100.0f, 0.35f, true},
    {ParamId::wave, "Wave", Kind::Bool, 0.0f, 1.0f, kOff, 8},
    {ParamId::waveSync, "Wave Sync", Kind::Bool, 0.0f, 1.0f, kOff, 8},
    {ParamId::waveRate, "Wave Rate", Kind::Float, 0.0f, 1000.0f, kDefaultWaveRate, 8},
    {ParamId::waveDensity, "Wave Density", Kind::Float, 0.0f, 100.0f, 70.0f, 8},
    {ParamId::waveShape, "Wave Shape", Kind::Int, 0.0f, 7.0f, 0.0f, 8},
    {ParamId::wavePhase, "Wave Phase", Kind::Float, -180.0f, 180.0f, 0.0f, 8},
    {ParamId::waveOffset, "Wave Offset", Kind::Float, -180.0f, 180.0f, 0.0f, 8},
    {ParamId::tremolo, "Tremolo", Kind::Bool, 0.0f, 1.0f, kOff, 9},
    {ParamId::tremoloSync, "Trem Sync", Kind::Bool, 0.0f, 1.0f, kOff, 9},
    {ParamId::tremoloRate, "Trem Rate", Kind::Float, 0.0f, 1000.0f, kDefaultTremoloRate, 9},
    {ParamId::tremoloDepth, "Trem Depth", Kind::Float, 0.0f, 100.0f, 80.0f, 9},
    {ParamId::tremoloPhase, "Trem Phase", Kind::Float, -180.0f, 180.0f, 0.0f, 9},
    {ParamId::tremoloOffset, "Trem Offset", Kind::Float, -180.0f, 180.0f, 0.0f, 9},
    {ParamId::tremoloShape, "Trem Shape", Kind::Int, 0.0f, 7.0f, 0.0f, 9},
};

// Hosts show these as folders (VST3 units, LV2 port groups). Each group is a run of consecutive
// parameters, so the flat order that hosts and stored automation rely on stays as it was.
struct ParameterGroup
{
    // A group's identifier and the folder name hosts show.
    const char* id;
    const char* name;
    // How many consecutive rows of kDefinitions, counted from where the previous group stopped,
    // belong to this group.
    int count;
};

// Counts, in order: 12 from Vorl to Tap Count, then 5 decay, 2 filter, 3 mix, 4 stereo, 10 tape,
// 13 pitch, 7 wave and 7 tremolo. Moving a row between groups means changing two counts.
constexpr ParameterGroup kGroups[] = {
    {"pattern", "Pattern", 12},    {"decay", "Decay", 5},   {"tone", "Tone", 2},
    {"mix", "Mix and Output", 3},  {"stereo", "Stereo", 4}, {"tape", "Tape", 10},
    {"pitch", "Pitch/Chorus", 13}, {"wave", "Wave", 7},     {"tremolo", "Tremolo", 7},
};

constexpr int countGrouped()
{
    int total = 0;
    for (const auto& group : kGroups)
        total += group.count;
    return total;
}
// Checks only the total: two counts that are each off by one in opposite directions would still
// pass, and would shift a parameter into the neighbouring folder.
static_assert(countGrouped() == kNumParameters, "every parameter belongs to exactly one group");

// A continuous parameter that speaks in the editor's texts and units to hosts.
class TextedFloatParameter final : public juce::AudioParameterFloat
{
public:
    // The source pointer may be null, in which case every text uses a default
    // ParameterTextContext.
    TextedFloatParameter(const juce::ParameterID& parameterId, const juce::String& name,
                         const juce::NormalisableRange<float>& range, float defaultValue,
                         const ParameterTextSource* source)
        : juce::AudioParameterFloat(parameterId, name, range, defaultValue), textSource(source)
    {
    }

private:
    // Asked on every conversion, so a read-out follows the current state of other parameters, such
    // as Tap Sync or Pitch 2x, without the parameter being rebuilt.
    ParameterTextContext textContext() const noexcept
    {
        return textSource != nullptr ? textSource->parameterTextContext() : ParameterTextContext{};
    }

    // Converts the normalised host value to stored units before formatting, and cuts the result to
    // the host's maximum length when one is given.
    juce::String getText(float normalisedValue, int maximumLength) const override
    {
        const auto text = parameterText(paramID, convertFrom0to1(normalisedValue), textContext());
        return maximumLength > 0 ? text.substring(0, maximumLength) : text;
    }

    float getValueForText(const juce::String& text) const override
    {
        // Text that is not a value leaves the parameter where it is.
        const auto value = parameterValueFromText(paramID, text, textContext());
        // Returning the current value means a host that applies unreadable text leaves the
        // parameter unchanged.
        return convertTo0to1(value ? *value : get());
    }

    // Not owned; createParameterLayout's caller keeps the source alive for as long as the
    // parameters exist.
    const ParameterTextSource* const textSource;
};

std::unique_ptr<juce::RangedAudioParameter> makeParameter(const ParameterDefinition& definition,
                                                          const ParameterTextSource* textSource)
{
    // The row's id string is what sessions store, and versionHint travels with it.
    const juce::ParameterID parameterId{definition.id, definition.versionHint};
    switch (definition.kind)
    {
    case Kind::Bool:
        // A switch is a stepped 0..1 parameter; the float default becomes 0 or 1 by the 0.5
        // threshold.
        return std::make_unique<SteppedParameter>(parameterId, definition.name,
                                                  SteppedParameter::Kind::Switch, 0, 1,
                                                  definition.defaultValue > 0.5f ? 1 : 0, textSource);
    case Kind::Int:
        // The float bounds and default are cast to int, so Int rows must hold whole numbers.
        return std::make_unique<SteppedParameter>(
            parameterId, definition.name, SteppedParameter::Kind::WholeNumber, (int)definition.minimum,
            (int)definition.maximum, (int)definition.defaultValue, textSource);
    case Kind::Float:
        break;
    }
    // Float rows are the only ones that use interval, skew and symmetricSkew.
    const juce::NormalisableRange<float> range(definition.minimum, definition.maximum, definition.interval,
                                               definition.skew, definition.symmetricSkew);
    return std::make_unique<TextedFloatParameter>(parameterId, definition.name, range,
                                                  definition.defaultValue, textSource);
}

// Copies the ids in row order, so kParameterIds[i] and kDefinitions[i] always name the same
// parameter.
std::array<const char*, kNumParameters> collectIds()
{
    std::array<const char*, kNumParameters> ids{};
    for (int i = 0; i < kNumParameters; ++i)
        ids[(size_t)i] = kDefinitions[i].id;
    return ids;
}
} // namespace

// Dynamically initialised after kDefinitions because it comes later in this file. Code elsewhere
// that reads it during its own static initialisation has no such ordering guarantee.
const std::array<const char*, kNumParameters> kParameterIds = collectIds();

juce::AudioProcessorValueTreeState::ParameterLayout
createParameterLayout(const ParameterTextSource* textSource)
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;
    // One running index shared across all groups: each group continues where the previous one
    // stopped, and together the groups cover rows 0 to 62 exactly once.
    int next = 0;
    for (const auto& group : kGroups)
    {
        // The third argument is JUCE's separator between group and parameter names in host
        // displays.
        auto members = std::make_unique<juce::AudioProcessorParameterGroup>(group.id, group.name, "|");
        for (const int end = next + group.count; next < end; ++next)
            members->addChild(makeParameter(kDefinitions[next], textSource));
        // Groups are added in kGroups order, which keeps the flat parameter order the same as the
        // row order.
        layout.add(std::move(members));
    }
    return layout;
}
} // namespace vorl
