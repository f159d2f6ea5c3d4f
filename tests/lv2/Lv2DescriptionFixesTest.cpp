// The corrections applied to the description JUCE writes, on small descriptions in JUCE's
// layout: what is rewritten, and what must stay exactly as written.
#include "Lv2DescriptionFixes.h"

#include <gtest/gtest.h>

#include <string>

namespace vorl
{
namespace
{
// A parameter statement as JUCE 7.0.5 writes it, with the given range and scale points.
std::string parameter(const std::string& range, const std::string& points)
{
    return "plug:count\n"
           "\ta lv2:Parameter ;\n"
           "\trdfs:label \"Count\" ;\n" +
           range + "\tlv2:portProperty lv2:enumeration ;\n\tlv2:scalePoint " + points + " .\n";
}

std::string point(const std::string& label, const std::string& value)
{
    return "[\n\t\trdfs:label \"" + label + "\" ;\n\t\trdf:value " + value + " ;\n\t]";
}

TEST(Lv2DescriptionFixes, NormalisedStepsBecomePlainStepValues)
{
    const auto range = "\tlv2:default 4 ;\n\tlv2:minimum 1 ;\n\tlv2:maximum 4\t ;\n";
    const auto juce = parameter(range, point("1", "0") + ", " + point("2", "0.333333") + ", " +
                                           point("3", "0.666667") + ", " + point("4", "1"));
    const auto plain = parameter(range, point("1", "1") + ", " + point("2", "2") + ", " + point("3", "3") +
                                            ", " + point("4", "4"));
    EXPECT_EQ(vorl::lv2::fixJuceDescription(juce), plain);
    EXPECT_EQ(vorl::lv2::fixJuceDescription(plain), plain);
}

// Scale points that are not JUCE's normalised steps of a wider range are left alone.
TEST(Lv2DescriptionFixes, OtherScalePointsStayAsWritten)
{
    const std::string cases[] = {
        // a switch: 0 to 1 is normalised and plain at once
        parameter("\tlv2:minimum 0 ;\n\tlv2:maximum 1 ;\n", point("Off", "0") + ", " + point("On", "1")),
        // steps already in plain units
        parameter("\tlv2:minimum 0 ;\n\tlv2:maximum 2 ;\n",
                  point("a", "0") + ", " + point("b", "1") + ", " + point("c", "2")),
        // uneven points
        parameter("\tlv2:minimum 0 ;\n\tlv2:maximum 10 ;\n",
                  point("a", "0") + ", " + point("b", "0.2") + ", " + point("c", "1")),
        // no range given
        parameter("", point("a", "0") + ", " + point("b", "0.5") + ", " + point("c", "1")),
    };
    for (const auto& description : cases)
        EXPECT_EQ(vorl::lv2::fixJuceDescription(description), description);
}

TEST(Lv2DescriptionFixes, EmptyLinksAreLeftOutAndRealOnesKept)
{
    const std::string maintainer = "<https://example.org/plugin>\n"
                                   "\tdoap:maintainer [\n"
                                   "\t\ta foaf:Person ;\n"
                                   "\t\tfoaf:name \"Maker\" ;\n";
    const std::string end = "\t] .";
    EXPECT_EQ(
        vorl::lv2::fixJuceDescription(maintainer + "\t\tfoaf:homepage <> ;\n\t\tfoaf:mbox <> ;\n" + end),
        maintainer + end);
    const auto linked = maintainer + "\t\tfoaf:homepage <https://example.org> ;\n" + end;
    EXPECT_EQ(vorl::lv2::fixJuceDescription(linked), linked);
}

// A parameter stored in a physical unit gets that unit once; one on an internal scale gets none.
TEST(Lv2DescriptionFixes, ParametersInPhysicalUnitsGetTheirUnit)
{
    const auto statement = [](const std::string& id, const std::string& extra)
    {
        // JUCE leaves a blank line between statements.
        return "\nplug:" + id + "\n\ta lv2:Parameter ;\n\trdfs:label \"" + id + "\" ;\n" + extra +
               "\trdfs:range atom:Float ;\n\tlv2:default 0 ;\n\tlv2:minimum 0 ;\n\tlv2:maximum 2000 .\n";
    };
    const struct
    {
        const char* id;
        const char* unit;
    } cases[] = {{"pd", "ms"}, {"mix", "pc"}, {"mout", "db"}, {"pitchCt", "cent"}, {"tremPh", "degree"}};
    for (const auto& c : cases)
    {
        const auto withUnit = statement(c.id, std::string("\tunits:unit units:") + c.unit + " ;\n");
        EXPECT_EQ(vorl::lv2::fixJuceDescription(statement(c.id, "")), withUnit) << c.id;
        EXPECT_EQ(vorl::lv2::fixJuceDescription(withUnit), withUnit) << c.id;
    }
    for (const char* internalScale : {"fb", "s", "hp", "lrs", "td"})
        EXPECT_EQ(vorl::lv2::fixJuceDescription(statement(internalScale, "")), statement(internalScale, ""));
}
} // namespace
} // namespace vorl
