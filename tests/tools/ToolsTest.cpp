/*
 * Runs the command-line tools as child processes through the shell and checks their exit codes,
 * their stdout and stderr (captured apart) and the files they write. runTool builds one shell line
 * with every argument single-quoted, sends the two streams into temporary files and reads them
 * back once the command returns. Each test works in a freshly named folder under the temp
 * directory, made in SetUp and deleted in TearDown. makeInput writes the WAV inputs the tools
 * read, and openWav reads their outputs back. The tests cover the layout tool's JSON and its
 * argument errors, the render tool's output format, length, state files and failures, the demo
 * tool, and states compared byte for byte with stored references.
 */
#include <juce_audio_formats/juce_audio_formats.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/wait.h>

namespace vorl
{
namespace
{
// exitCode stays -1 unless runTool fills it in, so a result that was never run never looks like
// success.
struct ToolResult
{
    int exitCode = -1;
    juce::String output; // stdout only
    juce::String errors; // stderr only
};

// Runs a tool with its stdout and stderr captured separately (through files).
ToolResult runTool(const juce::StringArray& command)
{
    // The shell writes both files through its redirections. Both are read back below while these
    // objects are still alive.
    const juce::TemporaryFile out, err;
    juce::StringArray quoted;
    // Quoting every part keeps paths and values with spaces, such as the preset name "No/Such
    // Preset", as one argument each.
    for (const auto& part : command)
        quoted.add(part.quoted('\''));
    const auto line = quoted.joinIntoString(" ") + " >" + out.getFile().getFullPathName().quoted('\'') +
                      " 2>" + err.getFile().getFullPathName().quoted('\'');
    ToolResult result;
    // std::system blocks until the shell is done and returns a wait status. WEXITSTATUS takes the
    // program's exit code out of it, so a tool that exits with 2 gives 2 here.
    result.exitCode = WEXITSTATUS(std::system(line.toRawUTF8()));
    result.output = out.getFile().loadFileAsString();
    result.errors = err.getFile().loadFileAsString();
    return result;
}

// Each test gets its own empty folder, so files left by one test never affect another's checks.
class ToolsTest : public testing::Test
{
protected:
    void SetUp() override { folder.createDirectory(); }
    void TearDown() override { folder.deleteRecursively(); }

    juce::File file(const char* name) const { return folder.getChildFile(name); }

    // Writes `seconds` of 24-bit audio at `rate`. Each channel holds a 0.5-amplitude sine for the
    // first 50 ms and silence after it. For example, 44100 Hz and 0.5 s give 22050 samples, of
    // which the first 2205 are nonzero.
    juce::File makeInput(const char* name, int channels, double rate, double seconds)
    {
        const auto path = file(name);
        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatWriter> writer(
            wav.createWriterFor(path.createOutputStream().release(), rate, (unsigned)channels, 24, {}, 0));
        juce::AudioBuffer<float> buffer(channels, (int)(rate * seconds));
        buffer.clear();
        for (int channel = 0; channel < channels; ++channel)
            for (int i = 0; i < (int)(rate * 0.05); ++i)
                buffer.setSample(channel, i, 0.5f * std::sin(0.05f * (float)i));
        // The writer goes out of scope before the path is returned, so the file is complete by the
        // time a tool opens it.
        writer->writeFromAudioSampleBuffer(buffer, 0, buffer.getNumSamples());
        return path;
    }

    // Returns null when the file is missing or is not a format the basic formats can read, so
    // callers assert on it before using it.
    static std::unique_ptr<juce::AudioFormatReader> openWav(const juce::File& path)
    {
        juce::AudioFormatManager formats;
        formats.registerBasicFormats();
        return std::unique_ptr<juce::AudioFormatReader>(formats.createReaderFor(path));
    }

    // A random 64-bit suffix keeps concurrent test runs from sharing or deleting each other's
    // folder.
    juce::File folder =
        juce::File::getSpecialLocation(juce::File::tempDirectory)
            .getChildFile("vorl-tools-" + juce::String(juce::Random::getSystemRandom().nextInt64()));
};

// With no arguments the tool must print an object whose "taps" array has "count" entries, each a
// triple. Entry 0 is the tap time and entry 2 the stereo offset.
TEST_F(ToolsTest, LayoutPrintsTheDefaultPatternAsJson)
{
    const auto result = runTool({VORL_LAYOUT_TOOL});
    ASSERT_EQ(result.exitCode, 0) << result.errors;
    const auto json = juce::JSON::parse(result.output);
    ASSERT_TRUE(json.isObject()) << result.output;
    const int count = json["count"];
    EXPECT_GT(count, 1);
    ASSERT_EQ(json["taps"].size(), count);
    EXPECT_EQ((double)json["taps"][0][0], 0.0); // the first tap sits at the predelay
    for (int i = 0; i < count; ++i)
    {
        const auto& tap = json["taps"][i];
        ASSERT_EQ(tap.size(), 3);
        EXPECT_GE((double)tap[1], 0.0);
        EXPECT_LE((double)tap[1], 1.8);
        EXPECT_EQ((double)tap[2], 0.0); // no stereo offset while the wave is off
        if (i > 0)
        {
            // Consecutive taps must be at least 4 ms apart. The 1e-4 slack allows for rounding in
            // the printed numbers.
            EXPECT_GE((double)tap[0] - (double)json["taps"][i - 1][0], 4.0 - 1e-4);
        }
    }
}

TEST_F(ToolsTest, LayoutFollowsValuesAndTempo)
{
    // At 100 BPM one beat is 60000 / 100 = 600 ms, which the expected values below are built from.
    const auto result =
        runTool({VORL_LAYOUT_TOOL, "--tempo", "100", "mu=1", "s=500", "e=500", "tapCnt=4", "pd=250"});
    ASSERT_EQ(result.exitCode, 0) << result.errors;
    const auto json = juce::JSON::parse(result.output);
    // The count follows tapCnt exactly.
    ASSERT_EQ((int)json["count"], 4);
    // s=500 is note index 6 (1/8 triplet): 600 ms per beat x 2/3.
    EXPECT_NEAR((double)json["taps"][1][0] - (double)json["taps"][0][0], 400.0, 1e-3);
    // Under Tap Sync the predelay is a note: 250 is an eighth, 300 ms at 100 BPM.
    EXPECT_NEAR((double)json["taps"][0][0], 300.0, 1e-3);
}

// Each bad argument must exit with code 2, print nothing on stdout and write exactly one line on
// stderr. The cases are an unknown name, a non-numeric value, an empty value, a value the tool
// refuses, and a negative tempo.
TEST_F(ToolsTest, LayoutRejectsBadArgumentsWithOneLineAndExitCode2)
{
    for (const auto& args :
         {juce::StringArray{"nope=3"}, juce::StringArray{"g=loud"}, juce::StringArray{"g="},
          juce::StringArray{"g=400"}, juce::StringArray{"--tempo", "-5"}})
    {
        juce::StringArray command{VORL_LAYOUT_TOOL};
        command.addArray(args);
        const auto result = runTool(command);
        EXPECT_EQ(result.exitCode, 2) << args.joinIntoString(" ");
        EXPECT_TRUE(result.output.isEmpty()) << args.joinIntoString(" ");
        // Trimming first drops the trailing newline, so one message that ends in a newline counts
        // as one line.
        EXPECT_EQ(juce::StringArray::fromLines(result.errors.trim()).size(), 1) << result.errors;
    }
    // The message must name the argument that was rejected.
    EXPECT_TRUE(runTool({VORL_LAYOUT_TOOL, "nope=3"}).errors.contains("nope"));
}

// A mono 44.1 kHz input of 0.5 s, rendered with a 1.5 s tail in blocks of 100 samples, must become
// stereo 32-bit float at the same rate.
TEST_F(ToolsTest, RenderWritesFloatWavWithTailAndSummary)
{
    const auto input = makeInput("in.wav", 1, 44100.0, 0.5);
    const auto output = file("out.wav");
    const auto result = runTool({VORL_RENDER_TOOL, input.getFullPathName(), output.getFullPathName(),
                                 "mix=50", "tapCnt=3", "--tail", "1.5", "--block", "100"});
    ASSERT_EQ(result.exitCode, 0) << result.errors;
    EXPECT_TRUE(result.output.contains("peak")) << result.output;
    EXPECT_TRUE(result.output.contains("real time")) << result.output;

    const auto reader = openWav(output);
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->sampleRate, 44100.0);
    EXPECT_EQ(reader->numChannels, 2u);
    EXPECT_EQ(reader->bitsPerSample, 32u);
    EXPECT_TRUE(reader->usesFloatingPointData);
    // 22050 input samples plus 66150 tail samples give 88200. Neither part is a multiple of 100,
    // so the exact length also covers blocks shorter than 100.
    EXPECT_EQ(reader->lengthInSamples, (juce::int64)(44100 * 0.5) + (juce::int64)(44100 * 1.5));
}

// The first run sets g=-42 and saves the state. The second run loads that state without naming g,
// so identical WAV bytes show the state carried every setting and that rendering is repeatable.
TEST_F(ToolsTest, RenderSavesAndLoadsState)
{
    const auto input = makeInput("in.wav", 2, 48000.0, 0.2);
    const auto state = file("state.bin");
    auto first = runTool({VORL_RENDER_TOOL, input.getFullPathName(), file("a.wav").getFullPathName(), "g=-42",
                          "--tail", "0.1", "--save-state", state.getFullPathName()});
    ASSERT_EQ(first.exitCode, 0) << first.errors;
    ASSERT_TRUE(state.existsAsFile());

    auto second = runTool({VORL_RENDER_TOOL, input.getFullPathName(), file("b.wav").getFullPathName(),
                           "--state", state.getFullPathName(), "--tail", "0.1"});
    ASSERT_EQ(second.exitCode, 0) << second.errors;
    juce::MemoryBlock a, b;
    file("a.wav").loadFileAsData(a);
    file("b.wav").loadFileAsData(b);
    EXPECT_EQ(a, b); // the same settings render the same samples
}

TEST_F(ToolsTest, RenderFailsCleanlyAndLeavesNoPartialOutput)
{
    const auto input = makeInput("in.wav", 2, 48000.0, 0.1);
    const auto notAudio = file("text.wav");
    notAudio.replaceWithText("not audio");
    const auto output = file("out.wav");
    // Each case fails for its own reason: a missing input, a non-audio input, an unknown
    // parameter, a non-numeric value, a state file that is not a state, block size 0, an unknown
    // preset, an output folder that does not exist, and a missing output argument.
    const juce::StringArray cases[] = {
        {VORL_RENDER_TOOL, file("missing.wav").getFullPathName(), output.getFullPathName()},
        {VORL_RENDER_TOOL, notAudio.getFullPathName(), output.getFullPathName()},
        {VORL_RENDER_TOOL, input.getFullPathName(), output.getFullPathName(), "bogus=1"},
        {VORL_RENDER_TOOL, input.getFullPathName(), output.getFullPathName(), "g=abc"},
        {VORL_RENDER_TOOL, input.getFullPathName(), output.getFullPathName(), "--state",
         notAudio.getFullPathName()},
        {VORL_RENDER_TOOL, input.getFullPathName(), output.getFullPathName(), "--block", "0"},
        {VORL_RENDER_TOOL, input.getFullPathName(), output.getFullPathName(), "--preset", "No/Such Preset"},
        {VORL_RENDER_TOOL, input.getFullPathName(), file("no-dir/out.wav").getFullPathName()},
        {VORL_RENDER_TOOL, input.getFullPathName()},
    };
    for (const auto& command : cases)
    {
        const auto result = runTool(command);
        EXPECT_NE(result.exitCode, 0) << command.joinIntoString(" ");
        EXPECT_TRUE(result.errors.startsWith("vorl-render: ")) << result.errors;
        // No case may leave out.wav behind, not even a partial one.
        EXPECT_FALSE(output.exists()) << command.joinIntoString(" ");
    }
    // findFiles counts only files directly in the folder, so the two are in.wav and text.wav.
    EXPECT_EQ(folder.getNumberOfChildFiles(juce::File::findFiles), 2); // only the inputs remain
}

TEST_F(ToolsTest, DemoSoundRendersThroughThePlugin)
{
    const auto dry = file("demo.wav");
    ASSERT_EQ(runTool({VORL_DEMO_TOOL, dry.getFullPathName()}).exitCode, 0);
    // The dry file is rendered with only the default options.
    const auto result = runTool({VORL_RENDER_TOOL, dry.getFullPathName(), file("wet.wav").getFullPathName()});
    ASSERT_EQ(result.exitCode, 0) << result.errors;
    const auto reader = openWav(file("wet.wav"));
    ASSERT_NE(reader, nullptr);
    EXPECT_GT(reader->lengthInSamples, openWav(dry)->lengthInSamples); // the tail was appended
}
} // namespace

// What a session stores stays byte for byte what earlier versions stored for the same settings:
// the reference states were saved by the version before parameter groups and host texts.
TEST_F(ToolsTest, SavedStatesAreByteIdenticalToEarlierVersions)
{
    // Each case pairs a reference file in the VORL_STORED_STATES folder with the settings that
    // produced it.
    const struct
    {
        const char* file;
        juce::StringArray settings;
    } cases[] = {
        {"long-flutter-vorl40-predelay300.state", {"--preset", "Character/Long Flutter", "g=40", "pd=300"}},
        {"init-patch-tap-sync-8-taps.state",
         {"--preset", "Traditional/INIT PATCH", "mu=1", "s=500", "tapCnt=8", "lsh=3", "tremSync=1"}},
    };
    const auto input = makeInput("in.wav", 2, 48000.0, 0.1);
    for (const auto& c : cases)
    {
        const auto saved = file("saved.state");
        juce::StringArray command{VORL_RENDER_TOOL, input.getFullPathName(),
                                  file("out.wav").getFullPathName(), "--save-state", saved.getFullPathName()};
        // The settings come after the --save-state path, so the tool must accept options in any
        // order.
        command.addArray(c.settings);
        const auto run = runTool(command);
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        juce::MemoryBlock expected, actual;
        // loadFileAsData returns false for a missing reference, which fails the test with that
        // file's name rather than comparing against empty data.
        ASSERT_TRUE(juce::File(VORL_STORED_STATES).getChildFile(c.file).loadFileAsData(expected)) << c.file;
        saved.loadFileAsData(actual);
        EXPECT_EQ(actual, expected) << c.file;
    }
}
} // namespace vorl
