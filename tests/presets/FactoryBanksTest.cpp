/*
 * Checks the factory preset set against its embedded JSON document and its sources. It checks that
 * the 111 presets come in the expected bank and name order, that INIT PATCH holds fixed values
 * exactly, and that every preset carries the expected keys with values in 0..1. It also checks the
 * document's text format (UTF-8 without a BOM, CRLF line ends, even indentation), that it equals
 * what the bank compiler makes of the source folder, and that preset names agree with the switches
 * and settings they use. Each test reads presets through a fresh PresetLibrary owned by the
 * fixture.
 */
#include "FactoryBankCompiler.h"
#include "FactoryPresetData.h"
#include "presets/PresetLibrary.h"
#include "processor/ParameterLayout.h"

#include <gtest/gtest.h>

#include <map>

namespace vorl
{
namespace
{
// Decodes the embedded bytes with their explicit size, so the format and up-to-date tests see
// exactly the text the plug-in carries.
juce::String embeddedDocument()
{
    return juce::String::fromUTF8(FactoryPresetData::FactoryBanks_json,
                                  FactoryPresetData::FactoryBanks_jsonSize);
}

// One bank path, whose parts after a '/' are categories, with its preset names in document order.
struct BankContent
{
    const char* bank;
    std::vector<const char*> names;
};

// Every factory preset by bank (and category), in document order.
const std::vector<BankContent> kExpectedBanks{
    {"Character",
     {"Analog Synth Bounce",
      "Chicken Pickin' Slap",
      "Delay Pedal Emulation",
      "Delicate Echoes",
      "Desert Canyon Wash",
      "Empty Oil Drum",
      "Intimate Vocal Slap",
      "Lead Vocal Doubler",
      "Long Flutter",
      "Long Tail Sat",
      "Long Wash",
      "Mellow Echo",
      "Modular Drift",
      "Muted Trumpet Echo",
      "Paper Undulations",
      "Percussion Bounce",
      "Pizz-Like",
      "Rimshot Echo",
      "Sequenced Pulse",
      "Surf Guitar Slap",
      "Thick Synthy Delay",
      "Whispering Repeat"}},
    {"Sound Design/Buzzy & Distorted",
     {"Blown Speaker Trail", "Distorted Feedback Loop", "Fried Circuit", "Overloaded Preamp", "Rusty Gears"}},
    {"Sound Design/Cosmic & Tarnel",
     {"Black Hole Bloom", "Collapsing Star", "Cosmic Undertow", "Dark Matter Trail", "Floaty Ripples",
      "Tarnel Well", "Interstellar Echo", "Neutron Star Ping", "Orbital Decay", "Spacetime Ripple"}},
    {"Sound Design/Glitch & Chaos",
     {"Broken Sequencer", "Flipped Reality", "Jittery Pulse Field", "Malfunction Loop", "Reverse Fragments",
      "Scrambled Signal"}},
    {"Sound Design/Long & Cosmic",
     {"Deep Space Sustain", "Endless Horizon", "Eternal Return", "Fading into Void", "Frozen in Time",
      "Glacial Drift", "Vanishing Point"}},
    {"Sound Design/Metallic & Resonant",
     {"Anti-Phase Bloom", "Out of Phase Drift", "Phase Cancellation Drift", "Resonant Comb",
      "Sheet Metal Echo", "Wobble Phase Loop"}},
    {"Sound Design/Pitch Chorus Extremes",
     {"Alien Chorus", "Deep Pitch Wash", "Detuned Cosmos", "Fast Flutter Chorus", "Vorled Chorus"}},
    {"Sound Design/Short to Long", {"Backwards Bloom", "Inverted Spread", "Long Fuse Short Snap"}},
    {"Traditional",
     {"8th w stretch",
      "8th-triplets",
      "Cathedral Wash",
      "Dance Vocal",
      "Dark Concert Hall",
      "Eighth Note Pulse",
      "Eighth Triplet Bounce",
      "Gentle Cascade",
      "Half Note Wash",
      "INIT PATCH",
      "Long Hall Tail",
      "Medium Hall Pretty",
      "Nostalgic Repeats",
      "Old Reel Repeats",
      "Phasey Ambience",
      "Ping Pong Eighths",
      "Reel to Reel",
      "Rockabilly Slap",
      "Room Bloom",
      "Sixteenth Flutter",
      "Soft Room Bloom",
      "Standard Delay",
      "Steady 8ths",
      "Tape Saturation Echo",
      "Vocal Thickener",
      "Warm Room Reflections",
      "Wobbly Tape Echo",
      "Worn Tape Loop"}},
    {"Weird",
     {"Bats!", "Bouncy Ball", "Buzzy Mouth Sounds", "Catch and Release", "Embarrassed Robot",
      "Galactic Waves", "Glitchy Cloud", "Horror Voices", "Icy Cloud", "Long Rubber Band", "Magic Reverses",
      "Midrangey Chorus", "Moaning Aliens", "Reverse String Bounce", "Ring the Bell", "Robot Pan Drum",
      "Seasick Bobbleheads", "Skids", "Slippery Cello"}},
};

// INIT PATCH's stored values by parameter id. They are compared with exact equality, so any
// rounding change in the document fails. at() throws for a parameter id missing from this map.
const std::map<juce::String, double> kInitPatch{{"g", 0.5},
                                                {"s", 0.416669994592667},
                                                {"e", 0.416669994592667},
                                                {"fb", 0.651539981365204},
                                                // An eighth note, the Start note: the default
                                                // preset is on the beat at every tempo.
                                                {"pd", 0.125},
                                                {"fbk", 0.0},
                                                {"io2x", 0.0},
                                                {"lk", 1.0},
                                                {"mu", 1.0},
                                                {"rev", 0.0},
                                                {"flipped", 0.0},
                                                {"tapCnt", 1.0},
                                                {"dcv", 0.433349996805191},
                                                {"dc", 1.0},
                                                {"dcMode", 0.0},
                                                {"dcSteps", 0.200000002980232},
                                                {"dcFall", 0.797749996185303},
                                                {"hp", 0.434569984674454},
                                                {"lp", 0.732999980449677},
                                                {"mix", 1.0},
                                                {"mixByp", 0.0},
                                                {"mout", 0.812651991844177},
                                                {"spread", 0.500666677951813},
                                                {"sideOnly", 0.0},
                                                {"ppOn", 0.0},
                                                {"ppW", 0.0},
                                                {"tp", 0.0},
                                                {"tOd", 0.0},
                                                {"tBoost", 0.495299994945526},
                                                {"td", 0.416699975728989},
                                                {"sat", 0.773399949073792},
                                                {"flutter", 0.0},
                                                {"flutSpd", 0.449999988079071},
                                                {"tpWet", 1.0},
                                                {"tDarken", 0.310000002384186},
                                                {"headBump", 0.0},
                                                {"pitchOn", 0.0},
                                                {"pitchSync", 0.0},
                                                {"pitchWide", 0.0},
                                                {"pitch2x", 0.0},
                                                {"pitchCt", 0.5},
                                                {"pitchRt", 0.230769991874695},
                                                {"pitchDp", 0.63245552778244},
                                                {"pitchSh", 0.0},
                                                {"pitchMix", 0.503999948501587},
                                                {"pitchFbk", 0.158199995756149},
                                                {"pitchGLink", 0.0},
                                                {"pitchWLAmt", 0.025000000372529},
                                                {"pitchLB", 0.5},
                                                {"wo", 0.0},
                                                {"waveSync", 0.0},
                                                {"lrs", 0.523000001907349},
                                                {"lfoDp", 0.699999988079071},
                                                {"lsh", 0.0},
                                                {"woPh", 0.5},
                                                {"woOff", 0.5},
                                                {"trem", 0.0},
                                                {"tremSync", 1.0},
                                                {"tremR", 0.583000004291534},
                                                {"tremD", 0.751299977302551},
                                                {"tremPh", 0.5},
                                                {"tremOff", 0.5},
                                                {"tremSh", 0.0}};

// Keys every preset carries beyond kParameterIds, expected after them in this order.
const char* const kExtraKeys[] = {"chaos", "cwT", "cwW", "cwTr", "cwG"};

class FactoryBanksTest : public testing::Test
{
protected:
    // Gives property names in stored order. If params is not an object the list is empty, which
    // then fails the comparison with the expected keys.
    juce::StringArray keysOf(const presets::Patch& patch) const
    {
        juce::StringArray keys;
        if (auto* object = patch.params.getDynamicObject())
            for (const auto& property : object->getProperties())
                keys.add(property.name.toString());
        return keys;
    }

    // Each test gets its own library through the fixture, so no test sees another's state.
    presets::PresetLibrary library;
};

// Flattens kExpectedBanks and walks getPatches() in step, so the factory presets must come first
// and in exactly this order.
TEST_F(FactoryBanksTest, BanksCategoriesAndNamesComeInDocumentOrder)
{
    // Together with the final index check, this ties the library's count and the expected list's
    // total both to 111.
    ASSERT_EQ(library.getFactoryCount(), 111);
    size_t index = 0;
    for (const auto& bank : kExpectedBanks)
        for (const auto* name : bank.names)
        {
            // Stops before indexing past the end if the library holds fewer patches than the list
            // names.
            ASSERT_LT(index, library.getPatches().size());
            const auto& patch = library.getPatches()[index++];
            EXPECT_EQ(patch.bank, bank.bank) << name;
            EXPECT_EQ(patch.name, name);
        }
    EXPECT_EQ(index, 111u);
    // Ids join the whole bank path, categories included, to the name with '/'.
    ASSERT_NE(library.findPatchById("Sound Design/Cosmic & Tarnel/Orbital Decay"), nullptr);
    ASSERT_NE(library.findPatchById("Weird/Skids"), nullptr);
}

TEST_F(FactoryBanksTest, InitPatchHoldsExactlyItsFixedValues)
{
    const auto* init = library.findPatchById("Traditional/INIT PATCH");
    ASSERT_NE(init, nullptr);
    // Every engine parameter must be present as a double, not just the ones the map lists.
    for (const auto* id : vorl::kParameterIds)
    {
        const auto& value = init->params[id];
        ASSERT_TRUE(value.isDouble()) << id;
        EXPECT_EQ((double)value, kInitPatch.at(id)) << id;
    }
}

// Builds each preset's expected key list in order and compares whole lists, since StringArray
// equality is order-sensitive.
TEST_F(FactoryBanksTest, EveryPresetCarriesTheRightKeysWithNormalisedNumbers)
{
    // The six parameter ids the Skids preset does not store.
    const juce::StringArray skidsMissing{"io2x", "tapCnt", "dcFall", "mixByp", "sideOnly", "tOd"};
    for (int i = 0; i < library.getFactoryCount(); ++i)
    {
        const auto& patch = library.getPatches()[(size_t)i];
        juce::StringArray expected;
        for (const auto* id : vorl::kParameterIds)
        {
            const juce::String parameterId(id);
            // INIT PATCH stores every id, Skids all but its six, and every other preset all but
            // dcFall. For "Standard Delay" and "dcFall", the name is neither INIT PATCH nor Skids
            // and the id equals "dcFall", so the key is left out.
            if (patch.name == "INIT PATCH" ||
                (patch.name == "Skids" ? !skidsMissing.contains(parameterId) : parameterId != "dcFall"))
                expected.add(parameterId);
        }
        for (const auto* key : kExtraKeys)
            expected.add(key);
        // Skids alone ends with two keys of its own after the shared extras.
        if (patch.name == "Skids")
            expected.addArray(juce::StringArray{"falloff", "endFreq"});

        EXPECT_EQ(keysOf(patch), expected) << patch.getId();
        for (const auto& key : keysOf(patch))
        {
            const auto& value = patch.params[juce::Identifier(key)];
            EXPECT_TRUE(value.isDouble()) << patch.getId() << " " << key;
            // Every stored value, extras included, must be normalised to 0..1.
            EXPECT_GE((double)value, 0.0) << patch.getId() << " " << key;
            EXPECT_LE((double)value, 1.0) << patch.getId() << " " << key;
        }
    }
}

TEST_F(FactoryBanksTest, DocumentIsUtf8CrlfWithTwoSpaceIndentation)
{
    const auto text = embeddedDocument();
    // A leading U+FEFF would be a byte order mark.
    EXPECT_FALSE(text.startsWithChar((juce::juce_wchar)0xfeff));
    EXPECT_TRUE(juce::CharPointer_UTF8::isValidString(FactoryPresetData::FactoryBanks_json,
                                                      FactoryPresetData::FactoryBanks_jsonSize));
    // Removing every CRLF pair must leave no lone CR or LF, so every line break is CRLF.
    EXPECT_FALSE(text.replace("\r\n", "").containsAnyOf("\r\n"));
    juce::StringArray lines;
    // Splitting on LF alone leaves each line's CR at its end, which is why the expected second
    // line ends in "\r".
    lines.addTokens(text, "\n", "");
    ASSERT_GT(lines.size(), 3);
    // The top-level "banks" array opens on the second line, indented two spaces under the opening
    // brace.
    EXPECT_EQ(lines[1], "  \"banks\": [\r");
    for (const auto& line : lines)
    {
        // Counts leading whitespace only. A trailing CR is not counted because trimStart strips
        // only the front.
        const int indent = line.length() - line.trimStart().length();
        EXPECT_EQ(indent % 2, 0) << line;
    }
}

// The committed document must be what the generator makes of the readable sources.
TEST_F(FactoryBanksTest, DocumentIsUpToDateWithItsSources)
{
    // The source folder path comes from a build-time definition; the readable sources are in its
    // "factory" child.
    const juce::File presetsFolder(VORL_PRESET_SOURCE_DIR);
    const auto compiled = vorl::presetgen::compileFactoryBankFolder(presetsFolder.getChildFile("factory"));
    // Compile errors are joined into the failure message so each broken source is named.
    ASSERT_TRUE(compiled.errors.isEmpty()) << compiled.errors.joinIntoString("\n");
    EXPECT_EQ(compiled.presetCount, 111);
    // The committed file and the embedded copy are compared separately, so a stale file on disk
    // and a stale embedded document are reported apart.
    EXPECT_TRUE(compiled.document == presetsFolder.getChildFile("FactoryBanks.json").loadFileAsString())
        << "source/presets/FactoryBanks.json is stale: run the factory-presets build target";
    EXPECT_TRUE(compiled.document == embeddedDocument()) << "the plug-in embeds an older document";
}

// The names promise a sound; check each uses the sections that make it.
TEST_F(FactoryBanksTest, PresetsUseWhatTheirNamesPromise)
{
    // A switch counts as on when its normalised value is over 0.5.
    auto on = [](const presets::Patch& p, const char* id) { return (double)p.params[id] > 0.5; };
    for (int i = 0; i < library.getFactoryCount(); ++i)
    {
        const auto& p = library.getPatches()[(size_t)i];
        const auto& name = p.name;
        const auto id = p.getId();
        // "Reverse" is matched ignoring case, so "Reverse Fragments" and "Reverse String Bounce"
        // both need rev on.
        if (name.containsIgnoreCase("Reverse"))
        {
            EXPECT_TRUE(on(p, "rev")) << id;
        }
        if (p.bank == "Sound Design/Cosmic & Tarnel")
        {
            // Requires g below 0.25 or above 0.75, at least a quarter of the range from its 0.5
            // centre.
            EXPECT_GE(std::abs((double)p.params["g"] - 0.5), 0.25) << id << ": Vorl bends hard";
        }
        // Bank membership or a name containing "Chorus" (any case) or "Pitch" (exact case)
        // requires the pitch section.
        if (p.bank == "Sound Design/Pitch Chorus Extremes" || name.containsIgnoreCase("Chorus") ||
            name.contains("Pitch"))
        {
            EXPECT_TRUE(on(p, "pitchOn")) << id;
        }
        // "Tape" ignores case, while "Reel" and "Flutter" must match exactly. "Fast Flutter
        // Chorus" is excluded through its Chorus, so only "Long Flutter" and "Sixteenth Flutter"
        // fall under Flutter.
        if (name.containsIgnoreCase("Tape") || name.contains("Reel") ||
            (name.contains("Flutter") && !name.contains("Chorus")))
        {
            EXPECT_TRUE(on(p, "tp")) << id;
        }
        if (name.contains("Ping Pong"))
        {
            // Ping pong must be both on and set past half width.
            EXPECT_TRUE(on(p, "ppOn") && (double)p.params["ppW"] > 0.5) << id;
        }
        // Catches "Eighth Note Pulse" and "Eighth Triplet Bounce" (any case), "8th w stretch" and
        // "8th-triplets" by prefix, and "Steady 8ths".
        if (name.containsIgnoreCase("Eighth") || name.startsWith("8th") || name.contains("8ths"))
        {
            EXPECT_TRUE(on(p, "mu")) << id << ": tempo-synced";
            // Note index 6 (1/8T) or 7 (1/8): slider value (12 - index) / 12.
            const double start = (double)p.params["s"];
            // The 1e-4 tolerance absorbs single-precision storage. 5/12 is 0.4166667, while INIT
            // PATCH, for one, stores 0.416669994592667 for s.
            EXPECT_TRUE(std::abs(start - 5.0 / 12.0) < 1.0e-4 || std::abs(start - 6.0 / 12.0) < 1.0e-4) << id;
        }
        if (name.contains("Slap"))
        {
            // tapCnt maps 0..1 to 1..64 taps as round(v*63)+1. For v = 0.0476, 0.0476*63 = 2.9988
            // rounds to 3, giving 4 taps, the most a slap may have.
            EXPECT_LE((int)std::lround((double)p.params["tapCnt"] * 63.0) + 1, 4)
                << id << ": one to a few taps";
            // pd scaled by 2000 must reach 60, so pd must be at least 0.03.
            EXPECT_GE((double)p.params["pd"] * 2000.0, 60.0) << id << ": a slap, not a doubling";
        }
    }
}
} // namespace
} // namespace vorl
