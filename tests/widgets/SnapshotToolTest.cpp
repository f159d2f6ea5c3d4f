// Runs vorl-snapshot for every gallery page and checks the PNGs it writes.
#include "snapshot/WidgetGallery.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

namespace vorl
{
namespace
{
struct ToolResult
{
    int exitCode = -1;
    juce::String output;
};

class SnapshotToolTest : public testing::TestWithParam<juce::String>
{
protected:
    // The tool runs with the test process's own HOME (see the test main), never the user's.
    static ToolResult run(const juce::StringArray& arguments)
    {
        // The command starts with the program named by the VORL_SNAPSHOT_TOOL macro, followed by
        // the test's arguments.
        juce::StringArray command{VORL_SNAPSHOT_TOOL};
        command.addArray(arguments);
        juce::ChildProcess process;
        ToolResult result;
        // If the process cannot start, exitCode stays at -1. Every test compares it with 0 or 2,
        // so a missing tool fails those tests.
        if (!process.start(command))
            return result;
        // The output is read before the wait, and the wait gives up after 60 seconds. getExitCode
        // returns an unsigned value, so it is cast to int.
        result.output = process.readAllProcessOutput();
        process.waitForProcessToFinish(60000);
        result.exitCode = static_cast<int>(process.getExitCode());
        return result;
    }
};

// The gallery names drive both the parameterised suite and the check on the list printed for an
// unknown widget.
std::vector<juce::String> galleryNames()
{
    std::vector<juce::String> names;
    for (const auto& entry : vorl::snapshot::galleryEntries())
        names.push_back(entry.name);
    return names;
}

// Not blank: some pixels differ from the background, in several colours (the placeholder
// editor paints little more than its name).
void expectPainted(const juce::Image& image)
{
    // The top-left pixel stands for the background colour.
    const auto background = image.getPixelAt(0, 0);
    int differing = 0;
    std::set<juce::uint32> colours;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const auto pixel = image.getPixelAt(x, y);
            if (pixel != background)
                ++differing;
            // The set stops growing at 64 colours, which keeps inserts cheap on large images, and
            // the test needs only 8.
            if (colours.size() < 64)
                colours.insert(pixel.getARGB());
        }
    // More than one pixel in a thousand must differ from the background, so a 400 × 300 image
    // needs over 120.
    EXPECT_GT(differing, image.getWidth() * image.getHeight() / 1000);
    EXPECT_GE(colours.size(), 8u);
}

TEST_P(SnapshotToolTest, RendersThePageAtBothScales)
{
    const auto* entry = vorl::snapshot::findGalleryEntry(GetParam());
    ASSERT_NE(entry, nullptr);
    // The page is also built in this process, so its size gives the expected PNG dimensions at
    // each scale.
    const auto page = entry->create();
    ASSERT_GT(page->getWidth(), 0);
    ASSERT_GT(page->getHeight(), 0);

    for (int scale : {1, 2})
    {
        juce::TemporaryFile png(".png");
        const auto result =
            run({png.getFile().getFullPathName(), "--widget", GetParam(), "--scale", juce::String(scale)});
        // The tool's output is attached to the failure so that its message shows.
        ASSERT_EQ(result.exitCode, 0) << result.output;
        const auto image = juce::ImageFileFormat::loadFrom(png.getFile());
        ASSERT_TRUE(image.isValid()) << "no PNG for " << GetParam() << " at scale " << scale;
        EXPECT_EQ(image.getWidth(), page->getWidth() * scale);
        EXPECT_EQ(image.getHeight(), page->getHeight() * scale);
        expectPainted(image);
    }
}

// The gallery name is used as the test name with '-' turned into '_', since googletest only
// accepts letters, digits and underscores in parameter names.
INSTANTIATE_TEST_SUITE_P(Gallery, SnapshotToolTest, testing::ValuesIn(galleryNames()),
                         [](const testing::TestParamInfo<juce::String>& info)
                         { return info.param.replaceCharacter('-', '_').toStdString(); });

// A plain fixture that reuses run() without a gallery parameter.
class SnapshotToolErrors : public SnapshotToolTest
{
};

TEST_F(SnapshotToolErrors, UnknownNameListsTheValidNamesOnOneLineAndExitsWithTwo)
{
    juce::TemporaryFile png(".png");
    const auto result = run({png.getFile().getFullPathName(), "--widget", "no-such-widget"});
    EXPECT_EQ(result.exitCode, 2);
    const auto line = result.output.trimEnd();
    EXPECT_FALSE(line.containsChar('\n')) << line;
    EXPECT_TRUE(line.contains("no-such-widget"));
    for (const auto& name : galleryNames())
        EXPECT_TRUE(line.contains(name)) << name;
    // The output path must be absent or empty, so an unknown widget writes no PNG.
    EXPECT_FALSE(png.getFile().existsAsFile() && png.getFile().getSize() > 0);
}

TEST_F(SnapshotToolErrors, BadScaleAndMissingArgumentsAreUsageErrors)
{
    juce::TemporaryFile png(".png");
    // The three usage errors are a scale of 3, a missing --widget option and a missing output
    // path. Each one exits with 2.
    EXPECT_EQ(run({png.getFile().getFullPathName(), "--widget", "buttons", "--scale", "3"}).exitCode, 2);
    EXPECT_EQ(run({png.getFile().getFullPathName()}).exitCode, 2);
    EXPECT_EQ(run({"--widget", "buttons"}).exitCode, 2);
}
} // namespace
} // namespace vorl
