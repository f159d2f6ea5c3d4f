#pragma once

#include "SteppedParameter.h"

#include <vector>

namespace vorl
{
// Tells the host the step a stepped parameter holds after it rounded a value sent between
// steps. The parameter cannot do it itself: the host's value arrives inside the plug-in
// wrapper's own change callback, which swallows notifications sent from there, and often on
// the audio thread, where nothing may lock. So the parameters only raise a flag, and this
// timer on the message thread sends each flagged step to the host as one short gesture. It looks
// every 20 ms after a report and backs off to every 100 ms while there is none, so an idle plug-in
// wakes the message thread ten times a second for it instead of fifty.
class SteppedValueReporter : private juce::Timer
{
public:
    static constexpr int kIntervalMs = 20;
    static constexpr int kIdleIntervalMs = 100;

    explicit SteppedValueReporter(const juce::Array<juce::AudioProcessorParameter*>& parameters);
    ~SteppedValueReporter() override;

    // Sends every pending step now (message thread); true if there was one.
    bool reportPendingSteps();

    // The interval after a look that did or did not report: back to the shortest after a report,
    // otherwise one step longer, up to the idle interval.
    static int nextIntervalMs(bool reported, int currentMs) noexcept;

private:
    void timerCallback() override;

    std::vector<SteppedParameter*> stepped;
};
} // namespace vorl
