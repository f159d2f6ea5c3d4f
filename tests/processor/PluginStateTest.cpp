/*
 * Exercises how the processor saves and restores its whole state: parameters, LFO seeds, the
 * random matrix, the accordion layout and the predelay flag. Each test builds a binary block,
 * either with saveState or by hand through blockFromXml, feeds it to restoreState and checks what
 * the target then holds, its stateVersion count and its history. The fixture's two processors let
 * a block travel from source to target. The later tests feed empty, foreign, truncated and
 * bit-flipped blocks to show that a restore either changes nothing or leaves a whole state. The
 * last test checks the text filter that decides which XML markup a state may contain.
 */
#include "PlainValues.h"
#include "processor/PluginProcessor.h"
#include "processor/StateXml.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

namespace vorl
{
namespace
{
// Fills a fresh block through the host-facing save call, so each test sees exactly the bytes a
// host would store.
juce::MemoryBlock saveState(TarnelDelayAudioProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation(block);
    return block;
}

// Passes the size as int, as the host call takes it; the blocks here stay far below int's range.
void restoreState(TarnelDelayAudioProcessor& processor, const juce::MemoryBlock& block)
{
    processor.setStateInformation(block.getData(), (int)block.getSize());
}

using vorl::test::setValue;

// Reads a parameter's plain, unnormalised value by id, so expectations are written in the
// parameter's own units.
float value(TarnelDelayAudioProcessor& processor, const char* id)
{
    return vorl::test::plainValue(processor.apvts, id);
}

// Wraps XML text in JUCE's binary state format; text that fails to parse yields an empty block,
// which a restore refuses.
juce::MemoryBlock blockFromXml(const juce::String& xmlText)
{
    juce::MemoryBlock block;
    if (auto xml = juce::parseXML(xmlText))
        juce::AudioProcessor::copyXmlToBinary(*xml, block);
    return block;
}

// Two fresh processors per test: source is set up and saved, target receives the block, so only
// the bytes pass between them.
class PluginStateTest : public testing::Test
{
protected:
    TarnelDelayAudioProcessor source;
    TarnelDelayAudioProcessor target;
};

TEST_F(PluginStateTest, RoundTripReproducesParametersSeedsMatrixAndAccordion)
{
    setValue(source, "g", -37.5f);
    setValue(source, "tapCnt", 17.0f);
    setValue(source, "mout", -12.3f);
    setValue(source, "ppOn", 1.0f);
    setValue(source, "ppW", 40.0f);
    setValue(source, "lsh", 6.0f);
    source.reseedAllLfos();
    source.randomMatrix.setEnabled("g", false);
    source.randomMatrix.setEnabled("hp", true);
    source.accordionLayout.setExpanded("PITCH / CHORUS", false);

    // Read before the restore, because a successful restore adds exactly one to stateVersion.
    const auto versionBefore = target.stateVersion.load();
    // The preset name is set beforehand to show that a restore leaves it alone.
    target.currentPreset.set("Kept Name", "");
    restoreState(target, saveState(source));

    // Every parameter is compared by its id, so any parameter the state fails to carry is named in
    // the failure.
    for (auto* parameter : source.getParameters())
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*>(parameter);
        EXPECT_FLOAT_EQ(value(target, ranged->getParameterID().toRawUTF8()),
                        value(source, ranged->getParameterID().toRawUTF8()))
            << ranged->getParameterID();
    }
    EXPECT_EQ(target.tapCount.load(), 17);
    EXPECT_EQ(target.seeds.tremolo.load(), source.seeds.tremolo.load());
    EXPECT_EQ(target.seeds.wave.load(), source.seeds.wave.load());
    EXPECT_EQ(target.seeds.pitch.load(), source.seeds.pitch.load());
    EXPECT_FALSE(target.randomMatrix.isEnabled("g"));
    EXPECT_TRUE(target.randomMatrix.isEnabled("hp"));
    // "lp" was never touched on the source, so it must come back at its default, which is off.
    EXPECT_FALSE(target.randomMatrix.isEnabled("lp"));
    EXPECT_FALSE(target.accordionLayout.isExpanded("PITCH / CHORUS"));
    // Only the collapsed section changes; WAVE was left open and stays open.
    EXPECT_TRUE(target.accordionLayout.isExpanded("WAVE"));
    EXPECT_EQ(target.stateVersion.load(), versionBefore + 1);
    // The restore adds no history step: the history still holds a single entry.
    EXPECT_EQ(target.getHistory().size(), 1);
    EXPECT_EQ(target.currentPreset.getName(), "Kept Name");
}

TEST_F(PluginStateTest, StateIsParametersXmlWithItsThreeChildren)
{
    const auto block = saveState(source);
    const auto xml = juce::AudioProcessor::getXmlFromBinary(block.getData(), (int)block.getSize());
    ASSERT_NE(xml, nullptr);
    EXPECT_TRUE(xml->hasTagName("Parameters"));
    // Counts the PARAM children; the test expects 63, each carrying an id and a value.
    int params = 0;
    for (auto* child : xml->getChildWithTagNameIterator("PARAM"))
    {
        EXPECT_TRUE(child->hasAttribute("id"));
        EXPECT_TRUE(child->hasAttribute("value"));
        ++params;
    }
    EXPECT_EQ(params, 63);
    ASSERT_NE(xml->getChildByName("RandomMatrix"), nullptr);
    EXPECT_EQ(xml->getChildByName("RandomMatrix")->getNumAttributes(), 49);
    ASSERT_NE(xml->getChildByName("SeedState"), nullptr);
    // A fresh source has not been reseeded, so these are its fixed starting seeds, written as
    // signed decimal text.
    EXPECT_EQ(xml->getChildByName("SeedState")->getStringAttribute("tremLfoSeed"), "-1059128610");
    EXPECT_EQ(xml->getChildByName("SeedState")->getStringAttribute("waveLfoSeed"), "1592590337");
    EXPECT_EQ(xml->getChildByName("SeedState")->getStringAttribute("pitchLfoSeed"), "668265263");
}

TEST_F(PluginStateTest, PingPongAmountIsDroppedWhenTheSwitchIsOff)
{
    // With the switch off, a nonzero width in the saved state must still come back as zero.
    setValue(source, "ppOn", 0.0f);
    setValue(source, "ppW", 40.0f);
    restoreState(target, saveState(source));
    EXPECT_FLOAT_EQ(value(target, "ppW"), 0.0f);
}

TEST_F(PluginStateTest, SeedOfAllBitsSetComesBackAsMinusOne)
{
    // -1 has every bit set; the restore must read it back as the same signed value rather than as
    // an unsigned or clamped one.
    source.seeds.pitch.store(-1);
    restoreState(target, saveState(source));
    EXPECT_EQ(target.seeds.pitch.load(), -1);
}

TEST_F(PluginStateTest, OlderStateLeavesMissingPartsAsTheyAre)
{
    // Values set on the target that the partial block does not name must survive the restore.
    setValue(target, "g", 42.0f);
    target.seeds.wave.store(99);
    // The block carries one parameter, one seed and one matrix property, and no AccordionLayout
    // child at all.
    const auto block = blockFromXml("<Parameters><PARAM id=\"mix\" value=\"33\"/>"
                                    "<SeedState tremLfoSeed=\"5\"/>"
                                    "<RandomMatrix enabled_g=\"0\"/></Parameters>");
    restoreState(target, block);

    EXPECT_FLOAT_EQ(value(target, "mix"), 33.0f);
    EXPECT_FLOAT_EQ(value(target, "g"), 42.0f); // no PARAM child: keeps its value
    EXPECT_EQ(target.seeds.tremolo.load(), 5);
    EXPECT_EQ(target.seeds.wave.load(), 99); // property missing: kept
    EXPECT_FALSE(target.randomMatrix.isEnabled("g"));
    EXPECT_FALSE(target.randomMatrix.isEnabled("hp")); // missing property gets its default
    // tDarken is absent from the block and comes back enabled, its default.
    EXPECT_TRUE(target.randomMatrix.isEnabled("tDarken"));
    // With no AccordionLayout in the block, the sections keep their fresh, expanded state.
    EXPECT_TRUE(target.accordionLayout.isExpanded("TAPE"));
}

// Whether the predelay is a note value under Tap Sync travels with the state; a state saved before
// it existed keeps its predelay in milliseconds, so an old session sounds as it did.
TEST_F(PluginStateTest, NotePredelayTravelsWithTheStateAndOldStatesKeepMilliseconds)
{
    EXPECT_TRUE(source.isPredelayNoteValued()); // a fresh instance
    setValue(source, "mu", 1.0f);
    setValue(source, "s", 417.0f);
    setValue(source, "pd", 250.0f);
    // Decodes a saved block back into XML so a single attribute can be read or removed.
    const auto xml = [](const juce::MemoryBlock& block)
    { return juce::AudioProcessor::getXmlFromBinary(block.getData(), (int)block.getSize()); };
    EXPECT_EQ(xml(saveState(source))->getStringAttribute("notePredelay"), "1");

    // Cleared first so that the restore visibly sets the flag back to true.
    target.setPredelayNoteValued(false);
    restoreState(target, saveState(source));
    EXPECT_TRUE(target.isPredelayNoteValued());

    // The same values saved by an earlier build: no property, milliseconds, nothing rewritten.
    auto old = xml(saveState(source));
    // Removing the attribute reproduces a state saved before the flag existed.
    old->removeAttribute("notePredelay");
    juce::MemoryBlock oldBlock;
    juce::AudioProcessor::copyXmlToBinary(*old, oldBlock);
    restoreState(target, oldBlock);
    EXPECT_FALSE(target.isPredelayNoteValued());
    EXPECT_FLOAT_EQ(value(target, "pd"), 250.0f);
    // With the flag off, the sounding predelay is the stored 250 ms itself rather than a note
    // length.
    EXPECT_FLOAT_EQ(target.getSoundingPredelayMs(), 250.0f);

    // A history step brings back the flag of its snapshot.
    target.setPredelayNoteValued(true);
    // The entry left by the restore holds the flag as false and this push records true, so
    // stepping back and forth switches between them.
    target.pushHistory();
    target.stepHistoryBack();
    EXPECT_FALSE(target.isPredelayNoteValued());
    target.stepHistoryForward();
    EXPECT_TRUE(target.isPredelayNoteValued());
}

TEST_F(PluginStateTest, StateWithoutMatrixEnablesEveryRow)
{
    // The block holds a single parameter and neither a RandomMatrix nor an AccordionLayout child.
    restoreState(target, blockFromXml("<Parameters><PARAM id=\"mix\" value=\"50\"/></Parameters>"));
    for (const auto& row : target.randomMatrix.getRows())
        EXPECT_TRUE(target.randomMatrix.isEnabled(row.id)) << row.id;
    // The restore creates both children in the tree when the block lacks them, so later saves
    // carry them.
    EXPECT_TRUE(target.apvts.state.getChildWithName("RandomMatrix").isValid());
    EXPECT_TRUE(target.apvts.state.getChildWithName("AccordionLayout").isValid());
    for (const char* title : {"WAVE", "TREMOLO", "TAPE", "PITCH / CHORUS"})
        EXPECT_TRUE(target.accordionLayout.isExpanded(title));

    // Saving and loading again keeps every row on, not the rows' defaults.
    TarnelDelayAudioProcessor reloaded;
    restoreState(reloaded, saveState(target));
    for (const auto& row : reloaded.randomMatrix.getRows())
        EXPECT_TRUE(reloaded.randomMatrix.isEnabled(row.id)) << row.id;
}

TEST(AccordionLayoutKeys, ReplaceEveryCharacterThatIsNotALetterOrDigit)
{
    // The space, slash and space each become an underscore, giving three underscores between the
    // words after the "expanded_" prefix.
    EXPECT_EQ(vorl::AccordionLayout::propertyFor("PITCH / CHORUS").toString(), "expanded_PITCH___CHORUS");
    EXPECT_EQ(vorl::AccordionLayout::propertyFor("WAVE").toString(), "expanded_WAVE");
}

// A block the restore must refuse, with a description so a failure names its case.
struct RejectedBlock
{
    const char* description;
    juce::MemoryBlock block;
};

TEST_F(PluginStateTest, ForeignOrBrokenBlocksChangeNothing)
{
    // Target is moved off its defaults, so an accidental reset to defaults would show in the
    // comparison.
    setValue(target, "g", 12.0f);
    const auto before = saveState(target);
    const auto versionBefore = target.stateVersion.load();

    const auto valid = saveState(source);
    std::vector<RejectedBlock> cases;
    cases.push_back({"empty", juce::MemoryBlock()});
    // Only the first 8 bytes of a valid block: the header copyXmlToBinary writes before the text,
    // with nothing behind it.
    cases.push_back({"header only", juce::MemoryBlock(valid.getData(), 8)});
    // Well-formed XML in the binary format, but its root is not Parameters.
    cases.push_back({"other root", blockFromXml("<Other><PARAM id=\"g\" value=\"50\"/></Other>")});
    // The right root as bare text without the binary header; 13 is the string's length without its
    // terminator.
    cases.push_back({"plain text", juce::MemoryBlock("<Parameters/>", 13)});
    juce::MemoryBlock noise(4096);
    // A fixed seed keeps the 4096 bytes of noise identical on every run.
    juce::Random random(1234);
    random.fillBitsRandomly(noise.getData(), noise.getSize());
    cases.push_back({"noise", noise});

    for (const auto& c : cases)
    {
        restoreState(target, c.block);
        EXPECT_EQ(target.stateVersion.load(), versionBefore) << c.description;
        // Comparing the saved bytes checks every part of the state at once, not only the
        // parameters.
        EXPECT_EQ(saveState(target), before) << c.description;
    }
    // A null pointer with a positive size and a valid pointer with a negative size must both be
    // refused before anything is read.
    target.setStateInformation(nullptr, 100);
    target.setStateInformation(valid.getData(), -5);
    EXPECT_EQ(saveState(target), before);
}

// Random, truncated and bit-flipped variants of a valid state: each leaves the
// processor either exactly as it was or in a whole, usable state.
TEST_F(PluginStateTest, CorruptedVariantsAreIgnoredOrRestoredWhole)
{
    // Source is moved off its defaults, so an accepted variant differs from the baseline.
    setValue(source, "g", -80.0f);
    setValue(source, "ppOn", 1.0f);
    setValue(source, "ppW", 70.0f);
    source.randomMatrix.setEnabled("mix", true);
    const auto valid = saveState(source);
    const auto baseline = saveState(target);

    // A fixed seed makes the 400 variants the same on every run, so a failing variant number can
    // be reproduced.
    std::mt19937 rng(20261210);
    constexpr int kVariants = 400;
    for (int variant = 0; variant < kVariants; ++variant)
    {
        // Each variant starts from the same baseline; the version is read after this restore
        // because the restore itself counts one change.
        restoreState(target, baseline);
        const auto versionBefore = target.stateVersion.load();
        const auto before = saveState(target);

        juce::MemoryBlock corrupted(valid);
        auto* bytes = static_cast<uint8_t*>(corrupted.getData());
        // variant % 3 cycles the three kinds of damage: 134 truncations and 133 of each other kind
        // over 400 variants.
        switch (variant % 3)
        {
        case 0: // truncated
            // The new size is in [0, size - 1], so at least the last byte is lost; a size of 0
            // gives an empty block.
            corrupted.setSize(rng() % valid.getSize());
            break;
        case 1: // a few flipped bits
            // One to six flips, each toggling one random bit of one random byte; the same bit can
            // be hit twice and flip back.
            for (int flips = 1 + (int)(rng() % 6); flips > 0; --flips)
                bytes[rng() % corrupted.getSize()] ^= (uint8_t)(1u << (rng() % 8));
            break;
        default: // random bytes behind a valid header
            // Overwrites from a random start of at least 8 to the end, so the 8-byte header stays
            // intact while the text behind it becomes noise.
            for (size_t i = 8 + rng() % (corrupted.getSize() - 8); i < corrupted.getSize(); ++i)
                bytes[i] = (uint8_t)rng();
            break;
        }

        restoreState(target, corrupted);

        // An unchanged version means the restore refused the block, and then the saved bytes must
        // match exactly.
        if (target.stateVersion.load() == versionBefore)
        {
            EXPECT_EQ(saveState(target), before) << "variant " << variant;
            continue;
        }
        // Otherwise the block was accepted and must count as exactly one whole-state change.
        EXPECT_EQ(target.stateVersion.load(), versionBefore + 1);
        EXPECT_EQ(target.getHistory().size(), 1);
        for (auto* parameter : target.getParameters())
        {
            const float normalised = parameter->getValue();
            // Every normalised value must be finite and in [0, 1], whatever numbers the damaged
            // text held.
            EXPECT_TRUE(std::isfinite(normalised) && normalised >= 0.0f && normalised <= 1.0f)
                << "variant " << variant << " " << parameter->getName(64);
        }
        EXPECT_TRUE(target.apvts.state.getChildWithName("SeedState").isValid());
        EXPECT_TRUE(target.apvts.state.getChildWithName("AccordionLayout").isValid());
        EXPECT_TRUE(target.apvts.state.getChildWithName("RandomMatrix").isValid());
        // The ping-pong rule that holds for valid states must hold for accepted damaged ones too.
        if (value(target, "ppOn") < 0.5f)
        {
            EXPECT_FLOAT_EQ(value(target, "ppW"), 0.0f);
        }

        // Whatever came back must itself survive a save and restore unchanged.
        const auto resaved = saveState(target);
        TarnelDelayAudioProcessor copy;
        restoreState(copy, resaved);
        EXPECT_EQ(saveState(copy), resaved) << "variant " << variant;
    }
}
} // namespace

namespace
{
// One text and whether isPlainStateXmlText must accept it.
struct XmlTextCase
{
    const char* text;
    bool accepted;
};

TEST(StateXmlText, AcceptsOnlyTheMarkupASavedStateContains)
{
    // Accepted: a saved-state shape, and an XML declaration with the five predefined entities and
    // decimal and hex character references. Rejected: a bare ampersand, an unknown entity, empty
    // or oversized character references, an unterminated entity, a DOCTYPE declaring its own
    // entity, and bytes that are not well-formed UTF-8.
    const XmlTextCase cases[] = {
        {"<Parameters><PARAM id=\"g\" value=\"1\"/></Parameters>", true},
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?><P a=\"&amp;&lt;&gt;&quot;&apos;&#65;&#x41;\"/>", true},
        {"<P a=\"&\"/>", false},
        {"<P a=\"&unknown;\"/>", false},
        {"<P a=\"&#;\"/>", false},
        {"<P a=\"&#x;\"/>", false},
        {"<P a=\"&#x12345678901;\"/>", false},
        {"<P a=\"&amp\"/>", false},
        {"<!DOCTYPE P [<!ENTITY e \"x\">]><P a=\"&e;\"/>", false},
        {"<P a=\"\xff\xfe\"/>", false},
    };
    // The length is passed separately, because the checker takes raw bytes and a size rather than
    // a terminated string.
    for (const auto& c : cases)
        EXPECT_EQ(vorl::isPlainStateXmlText(c.text, std::strlen(c.text)), c.accepted) << c.text;
}
} // namespace
} // namespace vorl
