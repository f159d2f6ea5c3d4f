#include "SteppedValueReporter.h"

#include <algorithm>

namespace vorl
{
SteppedValueReporter::SteppedValueReporter(const juce::Array<juce::AudioProcessorParameter*>& parameters)
{
    for (auto* parameter : parameters)
        if (auto* steppedParameter = dynamic_cast<SteppedParameter*>(parameter))
            stepped.push_back(steppedParameter);
    startTimer(kIntervalMs);
}

SteppedValueReporter::~SteppedValueReporter()
{
    // A host may destroy the plug-in on another thread than the one JUCE's message loop runs on
    // (JUCE's LV2 wrapper runs a loop of its own), where the timer's callback may be running at
    // that moment. Holding the message manager's lock means no callback is halfway through while
    // the timer stops; on the message thread itself the lock is already held.
    auto* messageManager = juce::MessageManager::getInstanceWithoutCreating();
    if (messageManager != nullptr && !messageManager->isThisTheMessageThread())
    {
        const juce::MessageManagerLock lock;
        stopTimer();
        return;
    }
    stopTimer();
}

int SteppedValueReporter::nextIntervalMs(bool reported, int currentMs) noexcept
{
    return reported ? kIntervalMs : std::clamp(currentMs + kIntervalMs, kIntervalMs, kIdleIntervalMs);
}

void SteppedValueReporter::timerCallback()
{
    const int interval = nextIntervalMs(reportPendingSteps(), getTimerInterval());
    if (interval != getTimerInterval())
        startTimer(interval);
}

bool SteppedValueReporter::reportPendingSteps()
{
    bool reported = false;
    for (auto* parameter : stepped)
    {
        if (!parameter->takeStepReportRequest())
            continue;
        reported = true;
        // The value is only announced, not set again, so a newer value a host sends meanwhile
        // is never overwritten.
        parameter->beginChangeGesture();
        parameter->sendValueChangedMessageToListeners(parameter->getValue());
        parameter->endChangeGesture();
    }
    return reported;
}
} // namespace vorl
