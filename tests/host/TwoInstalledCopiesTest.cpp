// Two installed copies of the plug-in (a user's own beside a system-wide one) loaded by one host:
// each copy is a separate module with its own JUCE threads. Each copy's window is opened, used and
// closed, the first copy is released and unloaded while the second still runs, then the second;
// the host keeps its message loop turning in between, as a host does. Unloading a copy must not
// take code from under a thread that is still finishing.
#include "BuiltPlugin.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace vorl
{
namespace
{
using vorl::test::Format;

// A copy of a bundle in a folder of its own, removed again with the test.
class InstalledCopy
{
public:
    InstalledCopy(const juce::File& bundle, const juce::String& folderName)
        : folder(juce::File::getSpecialLocation(juce::File::tempDirectory)
                     .getChildFile("vorl-two-copies-" + juce::String(juce::Time::getMillisecondCounter()))
                     .getChildFile(folderName))
    {
        copied = folder.getChildFile(bundle.getFileName());
        folder.createDirectory();
        ok = bundle.copyDirectoryTo(copied);
    }
    ~InstalledCopy() { folder.getParentDirectory().deleteRecursively(); }

    juce::File folder, copied;
    bool ok = false;
};

juce::File builtBundle(Format format)
{
#ifdef VORL_LV2_URI
    if (format == Format::lv2)
        for (const auto& child :
             juce::File(VORL_LV2_FOLDER).findChildFiles(juce::File::findDirectories, false, "*.lv2"))
            return child;
#endif
    juce::ignoreUnused(format);
    return juce::File(VORL_VST3_BUNDLE);
}

vorl::host::HostedPlugin loadCopy(Format format, const InstalledCopy& copy)
{
    juce::String error;
    vorl::host::HostedPlugin plugin;
#ifdef VORL_LV2_URI
    if (format == Format::lv2)
        plugin = vorl::host::loadLv2(VORL_LV2_URI, juce::FileSearchPath(copy.folder.getFullPathName()),
                                     vorl::test::kSampleRate, vorl::test::kBlockSize, error);
#endif
    if (format == Format::vst3)
        plugin = vorl::host::loadVst3(copy.copied.getFullPathName(), vorl::test::kSampleRate,
                                      vorl::test::kBlockSize, error);
    EXPECT_NE(plugin.instance, nullptr) << error;
    return plugin;
}

// Opens the copy's window, moves a parameter through the host while the window refreshes, and
// closes the window again.
void useWindow(juce::AudioPluginInstance& instance)
{
    std::unique_ptr<juce::AudioProcessorEditor> editor(instance.createEditorIfNeeded());
    ASSERT_NE(editor, nullptr);
    editor->setTopLeftPosition(40, 40);
    editor->addToDesktop(juce::ComponentPeer::windowHasTitleBar);
    editor->setVisible(true);
    if (auto* length = vorl::test::findParameter(instance, "Length"))
        length->setValueNotifyingHost(0.3f);
    vorl::test::settle(instance, 300);
    vorl::test::closeEditor(editor);
}

class TwoInstalledCopiesTest : public testing::TestWithParam<Format>
{
protected:
    void SetUp() override
    {
        if (std::getenv("DISPLAY") == nullptr)
            GTEST_SKIP() << "no X display (the test command provides one)";
    }
};

TEST_P(TwoInstalledCopiesTest, EachCopyUnloadsWhileTheOtherRuns)
{
    const auto bundle = builtBundle(GetParam());
    const InstalledCopy user(bundle, "user"), system(bundle, "system");
    ASSERT_TRUE(user.ok && system.ok) << "cannot copy " << bundle.getFullPathName();

    auto first = loadCopy(GetParam(), user);
    auto second = loadCopy(GetParam(), system);
    ASSERT_NE(first.instance, nullptr);
    ASSERT_NE(second.instance, nullptr);

    useWindow(*first.instance);
    useWindow(*second.instance);

    // The second copy keeps its window open and its timers running while the first goes.
    std::unique_ptr<juce::AudioProcessorEditor> editor(second.instance->createEditorIfNeeded());
    ASSERT_NE(editor, nullptr);
    editor->addToDesktop(0);
    editor->setVisible(true);
    first.instance->releaseResources();
    first.instance.reset();
    vorl::test::settle(*second.instance, 500);
    vorl::test::closeEditor(editor);

    second.instance->releaseResources();
    second.instance.reset();
    // Both copies unloaded (LV2) or released (VST3 modules stay with JUCE's host until it ends):
    // the message loop and any thread a copy left behind get time to run.
    juce::MessageManager::getInstance()->runDispatchLoopUntil(500);
}

#ifdef VORL_LV2_URI
// One LV2 host world that finds both copies under the same URI (lilv keeps one and ignores the
// other): the window opens and closes three times while the plug-in plays on.
class OneLv2WorldWithTwoCopiesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (std::getenv("DISPLAY") == nullptr)
            GTEST_SKIP() << "no X display (the test command provides one)";
    }
};

TEST_F(OneLv2WorldWithTwoCopiesTest, WindowClosesAndReopensWhileThePluginRuns)
{
    const auto bundle = builtBundle(Format::lv2);
    const InstalledCopy user(bundle, "user"), system(bundle, "system");
    ASSERT_TRUE(user.ok && system.ok) << "cannot copy " << bundle.getFullPathName();

    juce::FileSearchPath both;
    both.add(user.folder);
    both.add(system.folder);
    juce::String error;
    auto plugin =
        vorl::host::loadLv2(VORL_LV2_URI, both, vorl::test::kSampleRate, vorl::test::kBlockSize, error);
    ASSERT_NE(plugin.instance, nullptr) << error;
    for (int round = 0; round < 3; ++round)
    {
        useWindow(*plugin.instance);
        vorl::test::settle(*plugin.instance, 300);
    }
    plugin.instance->releaseResources();
    plugin.instance.reset();
    juce::MessageManager::getInstance()->runDispatchLoopUntil(500);
}
#endif

INSTANTIATE_TEST_SUITE_P(Formats, TwoInstalledCopiesTest, testing::ValuesIn(vorl::test::builtFormats()),
                         [](const auto& info) { return vorl::test::formatName(info.param); });
} // namespace
} // namespace vorl
