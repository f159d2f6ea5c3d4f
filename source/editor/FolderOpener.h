#pragma once

#include <juce_events/juce_events.h>

#include <functional>
#include <memory>

namespace vorl
{
// Shows a folder in the system's file manager and reports, on the message thread, when no file
// manager could. On Linux the desktop's opener (xdg-open) runs as a child process whose exit code
// tells; a missing opener fails at once. Elsewhere the system's own "open" call answers directly.
class FolderOpener : private juce::Timer
{
public:
    ~FolderOpener() override;

    // A new request replaces one still being watched.
    void open(const juce::File& folder, std::function<void()> onFailure);

    // The program that opens folders (replaceable for tests); Linux only.
    juce::String openerProgram{"xdg-open"};

    // How long an opener that has not finished is watched; one still running by then is taken
    // to be showing the folder.
    static constexpr int kWatchMs = 10000;

private:
    void timerCallback() override;
    void fail();

    std::unique_ptr<juce::ChildProcess> opener;
    std::function<void()> failureHandler;
    juce::uint32 watchUntil = 0;
};
} // namespace vorl
