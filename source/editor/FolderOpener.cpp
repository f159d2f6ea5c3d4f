#include "FolderOpener.h"

namespace vorl
{
namespace
{
constexpr int kPollMs = 100;
constexpr int kSlowPollMs = 1000;
} // namespace

FolderOpener::~FolderOpener()
{
    stopTimer();
}

void FolderOpener::open(const juce::File& folder, std::function<void()> onFailure)
{
    stopTimer();
    opener.reset();
    failureHandler = std::move(onFailure);
#if JUCE_LINUX || JUCE_BSD
    // JUCE's own call tries a list of web browsers in a shell and reports success whenever the
    // shell starts, so a failure would go unnoticed; run the opener alone and read its exit code.
    opener = std::make_unique<juce::ChildProcess>();
    if (!opener->start(juce::StringArray{openerProgram, folder.getFullPathName()}, 0))
    {
        fail();
        return;
    }
    watchUntil = juce::Time::getMillisecondCounter() + static_cast<juce::uint32>(kWatchMs);
    startTimer(kPollMs);
#else
    if (!folder.startAsProcess())
        fail();
#endif
}

void FolderOpener::timerCallback()
{
    if (opener == nullptr)
    {
        stopTimer();
        return;
    }
    if (opener->isRunning())
    {
        // Still running: a file manager in the foreground. Stop watching for failure, but keep
        // polling slowly, so that the finished process is collected rather than left a zombie.
        if (juce::Time::getMillisecondCounter() >= watchUntil)
        {
            failureHandler = nullptr;
            startTimer(kSlowPollMs);
        }
        return;
    }
    stopTimer();
    const auto exitCode = opener->getExitCode();
    opener.reset();
    if (exitCode != 0)
        fail();
}

void FolderOpener::fail()
{
    if (auto handler = std::move(failureHandler))
        handler();
}
} // namespace vorl
