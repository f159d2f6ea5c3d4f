/*
 * Gives each parameter enabled in the random matrix a random normalised value chosen by its kind
 * and sends each value to the host as its own gesture.
 */
#include "Randomizer.h"

#include "processor/SteppedParameter.h"

namespace vorl
{
namespace
{
float randomNormalisedValue(juce::RangedAudioParameter& parameter, juce::Random& random)
{
    if (parameter.isBoolean())
        return random.nextFloat() > 0.5f ? 1.0f : 0.0f;
    // Stepped and integer parameters draw a whole number from their range: start 0 and end 12 give
    // nextInt(13), so one of 0 .. 12, which is then converted to a normalised value.
    if (dynamic_cast<vorl::SteppedParameter*>(&parameter) != nullptr ||
        dynamic_cast<juce::AudioParameterInt*>(&parameter) != nullptr)
    {
        const auto& range = parameter.getNormalisableRange();
        const int a = juce::roundToInt(range.start);
        // b is kept at least a, so nextInt is never given a bound below 1.
        const int b = std::max(juce::roundToInt(range.end), a);
        return parameter.convertTo0to1(static_cast<float>(a + random.nextInt(b - a + 1)));
    }
    return random.nextFloat();
}
} // namespace

void randomizeEnabledParameters(juce::AudioProcessorValueTreeState& tree, const vorl::RandomMatrix& matrix,
                                juce::Random& random)
{
    for (const auto& row : matrix.getRows())
    {
        if (!matrix.isEnabled(row.id))
            continue;
        auto* parameter = tree.getParameter(row.id);
        if (parameter == nullptr)
            continue;
        const float value = randomNormalisedValue(*parameter, random);
        // Begin, set and end wrap each value in one gesture.
        parameter->beginChangeGesture();
        parameter->setValueNotifyingHost(value);
        parameter->endChangeGesture();
    }
}
} // namespace vorl
