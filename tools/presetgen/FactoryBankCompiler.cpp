/*
 * Turns plain-text preset sources into one JSON document of factory banks, storing each parameter
 * as the normalised 0 to 1 value of the plug-in's real parameter. `compileFactoryBanks` feeds
 * every source to one `Compiler`, whose `parse` collects `PresetSource` records line by line, then
 * `finish` writes the banks. Parsing must come before `finish`, because `finish` also converts the
 * values and reports value errors. Each problem is collected with its "file:line" location instead
 * of stopping the run. The document is returned only when no error was collected at all.
 */
#include "FactoryBankCompiler.h"

#include "NoteValues.h"
#include "ValueCurves.h"
#include "processor/ParameterIds.h"
#include "processor/ParameterLayout.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <cmath>
#include <map>
#include <optional>

namespace vorl::presetgen
{
namespace
{
// Holds the plug-in's real parameters so that every conversion uses their actual ranges.
class ParameterHost : public juce::AudioProcessor
{
public:
    // The layout comes from the plug-in itself, so ranges, defaults and `convertTo0to1` behave
    // exactly as in the product; there is no undo manager because nothing is edited interactively.
    ParameterHost() : apvts(*this, nullptr, "Parameters", vorl::createParameterLayout()) {}

    // The remaining overrides exist only to make the class concrete; the host never processes
    // audio, stores state or shows an editor.
    const juce::String getName() const override { return "presetgen"; }
    void prepareToPlay(double, int) override {}
    void releaseResources() override {}
    void processBlock(juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    bool hasEditor() const override { return false; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram(int) override {}
    const juce::String getProgramName(int) override { return {}; }
    void changeProgramName(int, const juce::String&) override {}
    void getStateInformation(juce::MemoryBlock&) override {}
    void setStateInformation(const void*, int) override {}

    // Declared after the base class is built, and the constructor's initialiser passes `*this`, so
    // the parameters are owned by this host and appear in `getParameters()`.
    juce::AudioProcessorValueTreeState apvts;
};

// How a parameter's value is written in the sources.
enum class Unit
{
    // Each unit picks a branch of `plainValue`; the comments list the suffixes a source line may
    // use.
    Plain,       // a bare number in the parameter's own range
    Switch,      // on / off
    Spacing,     // Start, End: ms, or a note value under Tap Sync
    LengthMs,    // Length: ms on the length curve
    Ms,          // Predelay
    Percent,     // %
    Decibels,    // dB
    Cents,       // ct
    Degrees,     // deg
    HighPassHz,  // Hz or kHz on the high-pass curve
    LowPassHz,   // Hz or kHz on the low-pass curve
    RateHz,      // Wave and Trem Rate: Hz, or a note value when synced
    PitchRateHz, // Pitch Rate: Hz, or a note value when synced
    DecayMode,   // smooth / step / wavey
    WaveShape,   // the wave modulator's shape names
    LfoShape,    // the tremolo's and pitch vibrato's shape names
};

// Built once on first call. `plainValue` looks ids up with `at`, so every parameter that a preset
// can set must have an entry here or the lookup throws.
const std::map<juce::String, Unit>& unitTable()
{
    static const std::map<juce::String, Unit> table{
        {vorl::ParamId::vorl, Unit::Plain},
        {vorl::ParamId::start, Unit::Spacing},
        {vorl::ParamId::end, Unit::Spacing},
        {vorl::ParamId::length, Unit::LengthMs},
        {vorl::ParamId::predelay, Unit::Ms},
        {vorl::ParamId::feedback, Unit::Percent},
        {vorl::ParamId::inOut4x, Unit::Switch},
        {vorl::ParamId::startEndLock, Unit::Switch},
        {vorl::ParamId::tapSync, Unit::Switch},
        {vorl::ParamId::reverse, Unit::Switch},
        {vorl::ParamId::tapFlip, Unit::Switch},
        {vorl::ParamId::tapCount, Unit::Plain},
        {vorl::ParamId::decayCurve, Unit::Plain},
        {vorl::ParamId::dynamicSmoothing, Unit::Switch},
        {vorl::ParamId::decayMode, Unit::DecayMode},
        {vorl::ParamId::decaySteps, Unit::Plain},
        {vorl::ParamId::decayFalloff, Unit::Percent},
        {vorl::ParamId::highPass, Unit::HighPassHz},
        {vorl::ParamId::lowPass, Unit::LowPassHz},
        {vorl::ParamId::dryWet, Unit::Percent},
        {vorl::ParamId::mixBypass, Unit::Switch},
        {vorl::ParamId::master, Unit::Decibels},
        {vorl::ParamId::widen, Unit::Plain},
        {vorl::ParamId::noMid, Unit::Switch},
        {vorl::ParamId::pingPong, Unit::Switch},
        {vorl::ParamId::pingPongAmount, Unit::Percent},
        {vorl::ParamId::tape, Unit::Switch},
        {vorl::ParamId::tapeOdMode, Unit::Switch},
        {vorl::ParamId::tapeIn, Unit::Percent},
        {vorl::ParamId::tapeOut, Unit::Percent},
        {vorl::ParamId::tapeLpf, Unit::Percent},
        {vorl::ParamId::tapeFlutter, Unit::Percent},
        {vorl::ParamId::tapeFlutterSpeed, Unit::Percent},
        {vorl::ParamId::tapeMix, Unit::Percent},
        {vorl::ParamId::tapeWear, Unit::Percent},
        {vorl::ParamId::tapeHeadBump, Unit::Percent},
        {vorl::ParamId::pitchChorus, Unit::Switch},
        {vorl::ParamId::pitchSync, Unit::Switch},
        {vorl::ParamId::pitchWide, Unit::Switch},
        {vorl::ParamId::pitch2x, Unit::Switch},
        {vorl::ParamId::pitch, Unit::Cents},
        {vorl::ParamId::pitchRate, Unit::PitchRateHz},
        {vorl::ParamId::pitchDepth, Unit::Percent},
        {vorl::ParamId::pitchShape, Unit::LfoShape},
        {vorl::ParamId::pitchMix, Unit::Percent},
        {vorl::ParamId::pitchRegen, Unit::Percent},
        {vorl::ParamId::pitchVorlLink, Unit::Switch},
        {vorl::ParamId::pitchVorlCents, Unit::Cents},
        {vorl::ParamId::lengthBend, Unit::Cents},
        {vorl::ParamId::wave, Unit::Switch},
        {vorl::ParamId::waveSync, Unit::Switch},
        {vorl::ParamId::waveRate, Unit::RateHz},
        {vorl::ParamId::waveDensity, Unit::Percent},
        {vorl::ParamId::waveShape, Unit::WaveShape},
        {vorl::ParamId::wavePhase, Unit::Degrees},
        {vorl::ParamId::waveOffset, Unit::Degrees},
        {vorl::ParamId::tremolo, Unit::Switch},
        {vorl::ParamId::tremoloSync, Unit::Switch},
        {vorl::ParamId::tremoloRate, Unit::RateHz},
        {vorl::ParamId::tremoloDepth, Unit::Percent},
        {vorl::ParamId::tremoloPhase, Unit::Degrees},
        {vorl::ParamId::tremoloOffset, Unit::Degrees},
        {vorl::ParamId::tremoloShape, Unit::LfoShape},
    };
    return table;
}

// The switch that makes a parameter take note values instead of a free value.
const char* syncSwitchOf(const juce::String& id)
{
    // `plainValue` consults the switch returned here before reading units, so these four
    // parameters accept note values. A null result means the parameter has no sync mode.
    if (id == vorl::ParamId::start || id == vorl::ParamId::end)
        return vorl::ParamId::tapSync;
    if (id == vorl::ParamId::waveRate)
        return vorl::ParamId::waveSync;
    if (id == vorl::ParamId::tremoloRate)
        return vorl::ParamId::tremoloSync;
    if (id == vorl::ParamId::pitchRate)
        return vorl::ParamId::pitchSync;
    return nullptr;
}

// Every preset of the factory banks carries these keys; none of them is a parameter.
const char* const kStandardExtraKeys[] = {"chaos", "cwT", "cwW", "cwTr", "cwG"};

// Exact, case-sensitive match against the note labels; the position in that list is what
// `noteSlider` turns into a slider value.
std::optional<int> noteIndexOf(const juce::String& label)
{
    for (int i = 0; i < vorl::kNumNoteValues; ++i)
        if (label == vorl::kNoteLabels[(size_t)i])
            return i;
    return std::nullopt;
}

// Case-insensitive, so "Sine" and "sine" both give index 0; the order of `names` must match the
// parameter's choice order.
std::optional<int> indexOfName(const juce::String& name, std::initializer_list<const char*> names)
{
    int index = 0;
    for (const auto* candidate : names)
    {
        if (name.equalsIgnoreCase(candidate))
            return index;
        ++index;
    }
    return std::nullopt;
}

// "0.416669994592667": up to 15 decimals, trailing zeros dropped, whole numbers as "1.0".
juce::String formatNumber(double value)
{
    // Whole numbers take one decimal, so 1 gives "1.0" and 0 gives "0.0". That keeps the
    // trailing-zero loop below from ever reaching the decimal point.
    if (value == std::floor(value) && std::abs(value) < 1.0e15)
        return juce::String(value, 1);
    // For example 0.25 prints as "0.250000000000000" and the loop trims it to "0.25".
    auto text = juce::String(value, 15);
    while (text.endsWithChar('0'))
        text = text.dropLastCharacters(1);
    return text;
}

juce::String quoted(const juce::String& text)
{
    // Backslashes are doubled before quotes are escaped; in the other order the backslash added
    // for a quote would itself be doubled.
    return "\"" + text.replace("\\", "\\\\").replace("\"", "\\\"") + "\"";
}

struct SourceValue
{
    // The value exactly as written after "=", with comments stripped and trimmed.
    juce::String text;
    // "file:line" of the source line, used to place any later error.
    juce::String location;
};

struct PresetSource
{
    juce::String name;
    juce::String bank;
    juce::String category;
    juce::String location;
    // At most one entry per parameter, because `parse` rejects a second assignment.
    std::map<juce::String, SourceValue> values; // by parameter identifier
    // Parameter ids that the written patch leaves out entirely.
    juce::StringArray omitted;
    // Extra keys in the order they first appear, without repeats, so the output order is stable.
    juce::StringArray extraKeys;
    std::map<juce::String, double> extraValues;
};

class Compiler
{
public:
    // Only ranged parameters are indexed; both maps point into `host`, so they are valid for the
    // compiler's whole lifetime.
    Compiler()
    {
        for (auto* parameter : host.getParameters())
            if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*>(parameter))
            {
                byId[ranged->getParameterID()] = ranged;
                // Names are read with a 100-character limit; a source line must spell the name as
                // that call returns it.
                byName[ranged->getName(100)] = ranged;
            }
    }

    void parse(const juce::String& sourceName, const juce::String& text)
    {
        // Line numbers in locations count from 1 and include blank and comment lines, so they
        // match an editor.
        juce::StringArray lines;
        lines.addLines(text);
        juce::String bank, category;
        PresetSource* current = nullptr;

        for (int i = 0; i < lines.size(); ++i)
        {
            const auto location = sourceName + ":" + juce::String(i + 1);
            // Everything after "#" is a comment, so a value can never contain "#".
            const auto line = lines[i].upToFirstOccurrenceOf("#", false, false).trim();
            if (line.isEmpty())
                continue;

            // The first word picks the line's kind. Any other line holding "=" is a parameter
            // assignment, for example "feedback = 40 %" or "Dry/Wet = 30 %".
            const auto keyword = line.upToFirstOccurrenceOf(" ", false, false);
            const auto rest = line.fromFirstOccurrenceOf(" ", false, false).trim();
            if (keyword == "bank")
            {
                bank = rest;
                // A new bank starts with no category, and both headers end the current preset so
                // stray lines after them are reported.
                category = {};
                current = nullptr;
            }
            else if (keyword == "category")
            {
                category = rest;
                current = nullptr;
            }
            else if (keyword == "preset")
            {
                if (bank.isEmpty())
                    error(location, "preset before any bank");
                // The preset is recorded even after the bank error, so its following lines still
                // attach to it. The bank, category and location are captured now, from the headers
                // above.
                presets.push_back({rest, bank, category, location, {}, {}, {}, {}});
                // Safe as long as `presets` is only appended to during parsing; the pointer is
                // replaced at each new "preset" line.
                current = &presets.back();
            }
            else if (current == nullptr)
            {
                error(location, "\"" + line + "\" outside a preset");
            }
            else if (keyword == "omit")
            {
                // Items are comma-separated, and each may be an id or a display name; the id is
                // stored, so both spellings compare equal in `writePatch`.
                for (auto item : juce::StringArray::fromTokens(rest, ",", ""))
                    if (auto* parameter = find(item.trim()))
                        current->omitted.add(parameter->getParameterID());
                    else
                        error(location, "unknown parameter \"" + item.trim() + "\"");
            }
            else if (keyword == "extra")
            {
                const auto key = rest.upToFirstOccurrenceOf("=", false, false).trim();
                const auto value = rest.fromFirstOccurrenceOf("=", false, false).trim();
                // Only digits, "." and "-" are allowed, so "extra chaos = 0.5" passes while "1e3"
                // or "+1" are rejected.
                if (key.isEmpty() || !value.containsOnly("0123456789.-"))
                    error(location, "expected: extra <key> = <number>");
                else if (find(key) != nullptr)
                    error(location, "\"" + key + "\" is a parameter, not an extra key");
                else
                {
                    // Repeating an extra key is not an error: the last value wins and the key
                    // keeps its first position.
                    current->extraKeys.addIfNotAlreadyThere(key);
                    current->extraValues[key] = value.getDoubleValue();
                }
            }
            else if (line.contains("="))
            {
                const auto key = line.upToFirstOccurrenceOf("=", false, false).trim();
                const auto value = line.fromFirstOccurrenceOf("=", false, false).trim();
                auto* parameter = find(key);
                if (parameter == nullptr)
                    error(location, "unknown parameter \"" + key + "\"");
                else if (!current->values.emplace(parameter->getParameterID(), SourceValue{value, location})
                              .second)
                    error(location, "\"" + key + "\" is set twice");
            }
            else
            {
                error(location, "cannot read \"" + line + "\"");
            }
        }
    }

    CompileResult finish()
    {
        // Runs first so name errors come before value errors in the report.
        checkNamesAreUnique();
        juce::String out;
        // The document uses CRLF line endings and fixed indents, so output is byte-for-byte
        // reproducible.
        const juce::String nl = "\r\n";
        out << "{" << nl << "  \"banks\": [" << nl;

        // Banks appear in order of first appearance across all sources; presets keep their source
        // order within a bank, even when a bank is split across files.
        juce::StringArray bankOrder;
        for (const auto& preset : presets)
            bankOrder.addIfNotAlreadyThere(preset.bank);

        for (int b = 0; b < bankOrder.size(); ++b)
        {
            out << "    {" << nl << "      \"bank\": " << quoted(bankOrder[b]) << "," << nl
                << "      \"patches\": [" << nl;
            bool firstPatch = true;
            for (const auto& preset : presets)
            {
                if (preset.bank != bankOrder[b])
                    continue;
                if (!firstPatch)
                    out << "," << nl;
                firstPatch = false;
                writePatch(out, preset);
            }
            // A comma follows every bank but the last, keeping the JSON valid.
            out << nl << "      ]" << nl << "    }" << (b + 1 < bankOrder.size() ? "," : "") << nl;
        }
        out << "  ]" << nl << "}" << nl;

        // `errors` is copied only now, after `writePatch` has run for every preset, so value
        // errors found while writing are included.
        CompileResult result;
        result.errors = errors;
        result.presetCount = (int)presets.size();
        // With any error the document stays empty, so a caller cannot write a partial bank.
        if (errors.isEmpty())
            result.document = out;
        return result;
    }

private:
    // Ids are tried before display names, so a key that is both an id and another parameter's name
    // resolves to the id.
    juce::RangedAudioParameter* find(const juce::String& key) const
    {
        if (auto it = byId.find(key); it != byId.end())
            return it->second;
        if (auto it = byName.find(key); it != byName.end())
            return it->second;
        return nullptr;
    }

    void error(const juce::String& location, const juce::String& message)
    {
        errors.add(location + ": " + message);
    }

    void checkNamesAreUnique()
    {
        juce::StringArray ids;
        for (const auto& preset : presets)
        {
            // Uniqueness is checked on bank, category and name together. A preset with an empty
            // name is still added to `ids`, so a second nameless preset in the same category is
            // reported only as unnamed.
            const auto id = preset.bank + "/" + preset.category + "/" + preset.name;
            if (preset.name.isEmpty())
                error(preset.location, "preset without a name");
            else if (ids.contains(id))
                error(preset.location, "preset \"" + preset.name + "\" exists twice in its bank");
            ids.add(id);
        }
    }

    // Reads a switch as the preset leaves it. An unset switch follows the parameter's normalised
    // default. A set one counts as on for "on" or for "norm x" with x above 0.5, so "norm 0.7" is
    // on and "norm 0.5" is off.
    bool switchIsOn(const PresetSource& preset, const char* id) const
    {
        const auto it = preset.values.find(id);
        if (it == preset.values.end())
            return byId.at(id)->getDefaultValue() > 0.5f;
        return it->second.text == "on" ||
               (it->second.text.startsWith("norm ") &&
                it->second.text.fromFirstOccurrenceOf(" ", false, false).getFloatValue() > 0.5f);
    }

    // Reads "<number> <unit>" and checks the unit.
    std::optional<float> number(const SourceValue& value, std::initializer_list<const char*> units,
                                float scaleForSecondUnit = 1.0f)
    {
        // Empty tokens are removed, so repeated spaces are accepted. `tokens[0]` of an empty array
        // is an empty string, which fails the check below.
        auto tokens = juce::StringArray::fromTokens(value.text, " ", "");
        tokens.removeEmptyStrings();
        const auto numberText = tokens[0];
        if (numberText.isEmpty() || !numberText.containsOnly("0123456789.-+"))
        {
            error(value.location, "expected a number in \"" + value.text + "\"");
            return std::nullopt;
        }
        // A missing unit is the empty string, which matches only when `units` lists "".
        const auto unit = tokens.size() > 1 ? tokens[1] : juce::String();
        int unitIndex = 0;
        bool unitOk = false;
        for (const auto* allowed : units)
        {
            if (unit == allowed)
            {
                unitOk = true;
                break;
            }
            ++unitIndex;
        }
        // A third token is rejected too, so "120 ms extra" fails.
        if (!unitOk || tokens.size() > 2)
        {
            juce::StringArray allowed;
            for (const auto* u : units)
                allowed.add(juce::String(u).isEmpty() ? "no unit" : "\"" + juce::String(u) + "\"");
            error(value.location, "\"" + value.text + "\": expected " + allowed.joinIntoString(" or "));
            return std::nullopt;
        }
        const float parsed = numberText.getFloatValue();
        // Only the second unit is scaled: "1.5 s" with scale 1000 gives 1500, while "120 ms" stays
        // 120.
        return unitIndex == 1 ? parsed * scaleForSecondUnit : parsed;
    }

    // Returns nothing without an error when the text is not a note label, so the caller can fall
    // back to number parsing.
    std::optional<float> noteSlider(const juce::String& id, const SourceValue& value)
    {
        const auto index = noteIndexOf(value.text);
        if (!index)
            return std::nullopt;
        // Start and End count note values from the longest at the top of the control; the
        // modulation rates count them the other way round.
        const float i = (float)*index;
        // Index 3 gives (12 - 3) / 12 * 1000 = 750 for Start or End, and 3 / 12 * 1000 = 250 for a
        // rate.
        return (id == vorl::ParamId::start || id == vorl::ParamId::end) ? (12.0f - i) / 12.0f * 1000.0f
                                                                        : i / 12.0f * 1000.0f;
    }

    // The parameter's plain value for a source value, or nothing after reporting an error.
    std::optional<float> plainValue(const PresetSource& preset, const juce::String& id,
                                    const SourceValue& value)
    {
        // The sync check runs before the unit switch, so a synced parameter never reaches its Hz
        // or ms branch.
        const auto unit = unitTable().at(id);
        const auto* syncSwitch = syncSwitchOf(id);
        if (syncSwitch != nullptr)
        {
            const bool synced = switchIsOn(preset, syncSwitch);
            if (const auto note = noteSlider(id, value))
            {
                // The note's value is still returned after the error, which only matters for the
                // error list because the document is withheld anyway.
                if (!synced)
                    error(value.location, "a note value needs " + byId.at(syncSwitch)->getName(100) + " on");
                return note;
            }
            if (synced)
            {
                error(value.location, "with " + byId.at(syncSwitch)->getName(100) +
                                          " on, give a note value (" +
                                          juce::StringArray(vorl::kNoteLabels.data(), vorl::kNumNoteValues)
                                              .joinIntoString(" ") +
                                          ")");
                return std::nullopt;
            }
        }

        // Each curve branch maps its unit onto the parameter's slider scale; the range check in
        // `normalisedValue` rejects anything off that scale.
        switch (unit)
        {
        case Unit::Plain:
            return number(value, {""});
        case Unit::Switch:
            if (value.text == "on" || value.text == "off")
                return value.text == "on" ? 1.0f : 0.0f;
            error(value.location, "expected on or off");
            return std::nullopt;
        case Unit::Spacing:
            // The units are "ms" and "s", so "0.25 s" reaches `msToTimeSlider` as 250.
            if (auto ms = number(value, {"ms", "s"}, 1000.0f))
                return vorl::msToTimeSlider(*ms);
            return std::nullopt;
        case Unit::LengthMs:
            if (auto ms = number(value, {"ms", "s"}, 1000.0f))
            {
                if (*ms < 10.0f || *ms > 14000.0f)
                {
                    error(value.location, "Length is 10 ms to 14 s");
                    return std::nullopt;
                }
                // 10 ms gives log(1) = 0, and 14000 ms gives log(1400) / log(1400) * 1000 = 1000;
                // values in between follow a log curve.
                return 1000.0f * std::log(*ms / 10.0f) / std::log(1400.0f);
            }
            return std::nullopt;
        case Unit::Ms:
            return number(value, {"ms", "s"}, 1000.0f);
        case Unit::Percent:
            return number(value, {"%"});
        case Unit::Decibels:
            return number(value, {"dB"});
        case Unit::Cents:
            return number(value, {"ct"});
        case Unit::Degrees:
            return number(value, {"deg"});
        case Unit::HighPassHz:
            if (auto hz = number(value, {"Hz", "kHz"}, 1000.0f))
                return 1000.0f * std::log(*hz / 20.0f) / std::log(200.0f);
            return std::nullopt;
        case Unit::LowPassHz:
            if (auto hz = number(value, {"Hz", "kHz"}, 1000.0f))
                return 1000.0f * std::log(*hz / 500.0f) / std::log(44.0f);
            return std::nullopt;
        case Unit::RateHz:
            if (auto hz = number(value, {"Hz"}))
                return std::log(*hz / 0.15f) / std::log(53.333f) * 1000.0f;
            return std::nullopt;
        case Unit::PitchRateHz:
            if (auto hz = number(value, {"Hz"}))
                return *hz <= 0.0f ? 0.0f : vorl::pitchRateHzToSlider(*hz);
            return std::nullopt;
        case Unit::DecayMode:
            if (auto index = indexOfName(value.text, {"smooth", "step", "wavey"}))
                return (float)*index;
            error(value.location, "expected smooth, step or wavey");
            return std::nullopt;
        case Unit::WaveShape:
            if (auto index = indexOfName(value.text, {"sine", "triangle", "square", "saw down", "saw up",
                                                      "random steps", "smooth random", "off"}))
                return (float)*index;
            error(value.location, "expected sine, triangle, square, saw down, saw up, random steps, "
                                  "smooth random or off");
            return std::nullopt;
        case Unit::LfoShape:
            if (auto index = indexOfName(value.text, {"sine", "triangle", "square", "rising saw",
                                                      "falling saw", "random steps", "smooth random"}))
                return (float)*index;
            error(value.location, "expected sine, triangle, square, rising saw, falling saw, random steps or "
                                  "smooth random");
            return std::nullopt;
        }
        // Only reached if `unit` holds a value outside the enum.
        return std::nullopt;
    }

    // Turns a source value into what the patch stores. "norm x" is taken as already normalised and
    // skips unit and sync checks.
    std::optional<float> normalisedValue(const PresetSource& preset, const juce::String& id,
                                         const SourceValue& value)
    {
        auto* parameter = byId.at(id);
        if (value.text.startsWith("norm "))
        {
            const float normalised =
                value.text.fromFirstOccurrenceOf(" ", false, false).trim().getFloatValue();
            if (normalised < 0.0f || normalised > 1.0f)
            {
                error(value.location, "a normalised value is 0 to 1");
                return std::nullopt;
            }
            return normalised;
        }
        const auto plain = plainValue(preset, id, value);
        if (!plain)
            return std::nullopt;
        const auto& range = parameter->getNormalisableRange();
        // Curves may land a hair outside the range at their ends; anything more is a typing error.
        const float tolerance = (range.end - range.start) * 1.0e-4f;
        if (*plain < range.start - tolerance || *plain > range.end + tolerance)
        {
            error(value.location, parameter->getName(100) + " is " + juce::String(range.start) + " to " +
                                      juce::String(range.end) + " in its own units; \"" + value.text +
                                      "\" gives " + juce::String(*plain));
            return std::nullopt;
        }
        // The value is clamped, then snapped to the range's interval, then converted, so stepped
        // parameters store exact choice positions.
        return parameter->convertTo0to1(range.snapToLegalValue(juce::jlimit(range.start, range.end, *plain)));
    }

    void writePatch(juce::String& out, const PresetSource& preset)
    {
        const juce::String nl = "\r\n";
        const juce::String indent(juce::String::repeatedString(" ", 10));
        out << "        {" << nl;
        out << indent << "\"name\": " << quoted(preset.name) << "," << nl;
        out << indent << "\"bank\": " << quoted(preset.bank) << "," << nl;
        out << indent << "\"category\": " << quoted(preset.category) << "," << nl;
        out << indent << "\"params\": {" << nl;

        juce::StringArray entries;
        // Entries follow `kParameterIds` order, not source order, so patches list parameters the
        // same way.
        for (const auto* id : vorl::kParameterIds)
        {
            const juce::String parameterId(id);
            // Omitted parameters produce no entry; setting one as well is an error.
            if (preset.omitted.contains(parameterId))
            {
                if (preset.values.count(parameterId) != 0)
                    error(preset.values.at(parameterId).location, parameterId + " is set and omitted");
                continue;
            }
            const auto it = preset.values.find(parameterId);
            // Decay Falloff stays at its default unless a preset sets it.
            if (it == preset.values.end() && parameterId == vorl::ParamId::decayFalloff)
                continue;
            // Used when the preset leaves the parameter unset. A value that fails to convert also
            // falls back to it, after its error is recorded.
            float normalised = byId.at(parameterId)->getDefaultValue();
            if (it != preset.values.end())
                if (const auto value = normalisedValue(preset, parameterId, it->second))
                    normalised = *value;
            entries.add(quoted(parameterId) + ": " + formatNumber((double)normalised));
        }

        // The five standard keys always come first and default to 0; the preset's own keys follow,
        // and duplicates are dropped case-sensitively.
        juce::StringArray extraKeys;
        for (const auto* key : kStandardExtraKeys)
            extraKeys.add(key);
        extraKeys.addArray(preset.extraKeys);
        extraKeys.removeDuplicates(false);
        for (const auto& key : extraKeys)
        {
            const auto it = preset.extraValues.find(key);
            entries.add(quoted(key) + ": " + formatNumber(it != preset.extraValues.end() ? it->second : 0.0));
        }

        const juce::String paramIndent(juce::String::repeatedString(" ", 12));
        // Entries are joined with commas and newlines, so there is no trailing comma after the
        // last.
        out << paramIndent << entries.joinIntoString("," + nl + paramIndent) << nl;
        out << indent << "}" << nl << "        }";
    }

    ParameterHost host;
    std::map<juce::String, juce::RangedAudioParameter*> byId, byName;
    std::vector<PresetSource> presets;
    juce::StringArray errors;
};
} // namespace

// Names and texts are matched by index, and the loop runs over the texts, so `sourceNames` needs
// at least as many entries.
CompileResult compileFactoryBanks(const juce::StringArray& sourceNames, const juce::StringArray& sourceTexts)
{
    Compiler compiler;
    for (int i = 0; i < sourceTexts.size(); ++i)
        compiler.parse(sourceNames[i], sourceTexts[i]);
    return compiler.finish();
}

CompileResult compileFactoryBankFolder(const juce::File& folder)
{
    // Only the folder's own "*.txt" files are read; subfolders are not searched.
    auto files = folder.findChildFiles(juce::File::findFiles, false, "*.txt");
    // Sorting by file name makes bank and preset order the same on every system.
    std::sort(files.begin(), files.end(),
              [](const juce::File& a, const juce::File& b) { return a.getFileName() < b.getFileName(); });
    juce::StringArray names, texts;
    for (const auto& file : files)
    {
        names.add(file.getFileName());
        texts.add(file.loadFileAsString());
    }
    // Returns an error when the folder holds no sources instead of an empty document.
    if (files.isEmpty())
        return {{}, {"no *.txt preset sources in " + folder.getFullPathName()}, 0};
    return compileFactoryBanks(names, texts);
}
} // namespace vorl::presetgen
