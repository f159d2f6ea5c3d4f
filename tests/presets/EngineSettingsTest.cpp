// The factory presets as an engine without JUCE plays them (tests/arm64): the plug-in's settings
// for a preset written out and read back, and the engine alone rendering from them what the
// plug-in renders.
#include "EngineRenderCases.h"
#include "FactoryPresetRendering.h"
#include "PluginEngineSettings.h"
#include "RenderExcerpts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <sstream>
#include <stdexcept>

namespace vorl::renderreference
{
namespace
{
bool sameBits(float a, float b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

bool sameRender(const presetrender::StereoBuffer& a, const presetrender::StereoBuffer& b)
{
    const auto same = [](const std::vector<float>& x, const std::vector<float>& y)
    { return x.size() == y.size() && std::memcmp(x.data(), y.data(), x.size() * sizeof(float)) == 0; };
    return same(a.left, b.left) && same(a.right, b.right);
}
} // namespace

// The engine alone gives the plug-in's render to the bit, on the first, a middle and the last
// factory preset (their effects, seeds and tap counts differ).
TEST(PresetEngineSettings, TheEngineAlonePlaysAPresetAsThePlugInDoes)
{
    const presets::PresetLibrary library;
    const int count = library.getFactoryCount();
    for (const int index : {0, count / 2, count - 1})
    {
        const auto& patch = library.getPatches()[(size_t)index];
        SCOPED_TRACE(patch.getId().toStdString());
        TarnelDelayAudioProcessor processor;
        const auto byPlugIn = presetrender::render(processor, patch, presetInput(), kPresetTailSamples);
        EXPECT_TRUE(sameRender(renderAsThePlugInDoes(settingsOf(patch)), byPlugIn));
    }
}

TEST(PresetEngineSettings, ReadBackExactlyWhatWasWritten)
{
    const auto ids = parameterIds();
    PresetEngineSettings preset;
    preset.name = "Bank/A name with spaces & signs!";
    // Values that only an exact text keeps: thirds, signed zero, the smallest subnormal.
    const float awkward[] = {1.0f / 3.0f, -0.0f, std::numeric_limits<float>::denorm_min(), -1234.5678f};
    int k = 0;
    for (const auto& id : ids)
        if (float* field = vorl::engineFieldFor(preset.values, id.c_str()))
            *field = awkward[k++ % 4];
    preset.inputs = {7, 3u, 0xc0defadeu, 0x5eed0001u, 0xffffffffu, true};

    std::stringstream text;
    writeSettings(text, {preset, preset}, ids);
    const auto read = readSettings(text);

    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[1].name, preset.name);
    EXPECT_EQ(read[1].inputs.tapCount, 7);
    EXPECT_EQ(read[1].inputs.stateVersion, 3u);
    EXPECT_EQ(read[1].inputs.tremoloSeed, 0xc0defadeu);
    EXPECT_EQ(read[1].inputs.waveSeed, 0x5eed0001u);
    EXPECT_EQ(read[1].inputs.pitchSeed, 0xffffffffu);
    EXPECT_TRUE(read[1].inputs.notePredelay);
    auto copy = read[1];
    for (const auto& id : ids)
    {
        if (const float* field = vorl::engineFieldFor(preset.values, id.c_str()))
        {
            EXPECT_TRUE(sameBits(*vorl::engineFieldFor(copy.values, id.c_str()), *field)) << id;
        }
    }
}

TEST(PresetEngineSettings, ALineItDoesNotUnderstandIsNamed)
{
    const char* damaged[] = {
        "preset A\nvalue mix 0x1p+0\nvalue nonsense 1\n", // no such engine value
        "value mix 0x1p+0\n",                             // a value before any preset
        "preset A\ninputs 1 2 3\n",                       // inputs cut short
    };
    for (const char* text : damaged)
    {
        std::istringstream in(text);
        EXPECT_THROW(readSettings(in), std::runtime_error) << text;
    }
}

TEST(RenderExcerpts, ReadBackWhatWasWrittenAndNothingFromACutStream)
{
    const Excerpts excerpts = {{"Bank/One", {0.5f, -0.0f, 1e-30f}}, {"Stress/empty", {}}, {"Two", {3.0f}}};
    std::stringstream stream;
    writeExcerpts(stream, excerpts);
    const std::string written = stream.str();
    EXPECT_EQ(readExcerpts(stream), excerpts);

    std::istringstream cut(written.substr(0, written.size() - 2));
    EXPECT_TRUE(readExcerpts(cut).empty());
}
} // namespace vorl::renderreference
