// Renders every reference case with the current engine and compares it with the committed
// reference renders (reference/engine-renders.gz). Speed work on the engine may reorder floating-
// point sums but must not change the sound: the largest difference stays below 1e-6 (-120 dBFS).
// scripts/make-reference-renders.sh rewrites the file from the current engine; run it only from an
// engine whose sound is known to be right. A deliberate change of some cases' sound (a factory
// preset's values) rewrites just those: VORL_REFERENCE_CASES="Bank/Preset;Bank/Other" before the
// script keeps every other case's stored render, so the rest of the engine stays held to them.
#include "ReferenceRenderCases.h"
#include "RenderReference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <set>

namespace vorl
{
namespace
{
using renderreference::kLargestAllowedDifference;

juce::File referenceFile()
{
    return juce::File(VORL_REFERENCE_RENDERS);
}

const renderreference::Excerpts& references()
{
    static const auto excerpts = renderreference::load(referenceFile());
    return excerpts;
}

class EngineRenderReference : public testing::TestWithParam<std::string>
{
};

TEST_P(EngineRenderReference, MatchesTheReferenceRender)
{
    const auto found = references().find(GetParam());
    ASSERT_NE(found, references().end())
        << "no reference for " << GetParam() << " in " << referenceFile().getFullPathName();
    for (const auto& c : renderreference::referenceCases())
        if (c.name == GetParam())
        {
            const auto excerpt = renderreference::excerptOf(c.render());
            const float difference = renderreference::largestDifference(excerpt, found->second);
            std::cout << "largest difference " << difference << " for " << GetParam() << "\n";
            EXPECT_LT(difference, kLargestAllowedDifference);
        }
}

INSTANTIATE_TEST_SUITE_P(AllCases, EngineRenderReference,
                         testing::ValuesIn(renderreference::referenceCaseNames()), presetrender::testNameOf);

// The cases named in VORL_REFERENCE_CASES (separated by ';'); empty when it is not set.
std::set<std::string> casesToRewrite()
{
    std::set<std::string> names;
    if (const char* list = std::getenv("VORL_REFERENCE_CASES"))
        for (const auto& name : juce::StringArray::fromTokens(list, ";", ""))
            if (name.trim().isNotEmpty())
                names.insert(name.trim().toStdString());
    return names;
}

// Run on purpose only (scripts/make-reference-renders.sh): writes the reference file, every case
// or only those named in VORL_REFERENCE_CASES.
TEST(EngineRenderReferenceFile, DISABLED_Write)
{
    const auto only = casesToRewrite();
    const auto names = renderreference::referenceCaseNames();
    for (const auto& name : only)
        ASSERT_NE(std::find(names.begin(), names.end(), name), names.end()) << "no reference case " << name;
    // Rewriting a few cases starts from the stored renders, which must then be there to keep.
    ASSERT_TRUE(only.empty() || !references().empty())
        << "no stored renders in " << referenceFile().getFullPathName();

    renderreference::Excerpts excerpts = only.empty() ? renderreference::Excerpts{} : references();
    for (const auto& c : renderreference::referenceCases())
        if (only.empty() || only.count(c.name) > 0)
            excerpts[c.name] = renderreference::excerptOf(c.render());
    ASSERT_TRUE(renderreference::save(excerpts, referenceFile()));
    EXPECT_EQ(renderreference::load(referenceFile()), excerpts);
}
} // namespace
} // namespace vorl
