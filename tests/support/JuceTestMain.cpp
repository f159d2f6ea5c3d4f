// GoogleTest entry point for tests that need JUCE's message manager. Plug-in code reads and writes
// the user's settings (preset folder, default preset, window zoom): every process gets its own
// empty HOME, so the application-data folder never touches the real user's files.
#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);

#if !defined(_WIN32)
    const char* tmp = std::getenv("TMPDIR");
    std::string home = std::string(tmp != nullptr && *tmp != 0 ? tmp : "/tmp") + "/vorl-test-home-XXXXXX";
    if (mkdtemp(home.data()) == nullptr)
        return 1;
    setenv("HOME", home.c_str(), 1);
    // JUCE prefers the XDG folder for application data where one is set.
    setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
#endif

    int result = 0;
    {
        const juce::ScopedJuceInitialiser_GUI juceRuntime;
        result = RUN_ALL_TESTS();
    }
#if !defined(_WIN32)
    juce::File(home).deleteRecursively();
#endif
    return result;
}
