#include "editor/PluginEditor.h"
#include "processor/PluginProcessor.h"

#include <gtest/gtest.h>

namespace vorl
{
namespace
{
// Where the section frame's stroke ends inside a section (2.5 px wide, centred on the edge).
constexpr float kFrameInset = 1.5f;

// The value read-out of a slider row: the right-justified label just right of the slider.
juce::Label* readoutOf(const juce::Component& body, const TdSlider& slider)
{
    juce::Label* best = nullptr;
    for (auto* child : body.getChildren())
        if (auto* label = dynamic_cast<juce::Label*>(child))
            if (label->getY() == slider.getY() && label->getX() >= slider.getRight() - 1 &&
                label->getJustificationType() == juce::Justification::centredRight &&
                (best == nullptr || label->getX() < best->getX()))
                best = label;
    return best;
}

// Every effect section's read-outs hold their longest text inside the section frame: each value
// of the slider's range, under every sync and 2x switch, measured in the label's font and allowed
// the label's own squeeze.
TEST(ReadoutFit, EveryEffectReadoutFitsInsideItsSection)
{
    TarnelDelayAudioProcessor processor;
    for (const char* title : {"TAPE", "PITCH / CHORUS", "WAVE", "TREMOLO"})
        processor.accordionLayout.setExpanded(title, true);
    TarnelDelayAudioProcessorEditor editor(processor);
    const char* switches[] = {"tremSync", "waveSync", "pitchSync", "pitch2x"};

    int checked = 0;
    for (int index = 0; index < editor.getSectionCount(); ++index)
    {
        auto& section = editor.getSection(index);
        auto* body = section.getContent();
        ASSERT_NE(body, nullptr);
        for (auto* child : body->getChildren())
        {
            auto* slider = dynamic_cast<TdSlider*>(child);
            if (slider == nullptr || !slider->isVisible())
                continue;
            auto* readout = readoutOf(*body, *slider);
            if (readout == nullptr)
                continue;
            SCOPED_TRACE(section.getTitle() + " " + slider->paramId);
            ++checked;

            juce::String longest;
            float longestWidth = 0.0f;
            for (int context = 0; context < 16; ++context)
            {
                for (int i = 0; i < 4; ++i)
                    processor.apvts.getParameter(switches[i])
                        ->setValueNotifyingHost((context >> i) & 1 ? 1.0f : 0.0f);
                const double step =
                    juce::jmax(slider->getInterval(), (slider->getMaximum() - slider->getMinimum()) / 2000.0);
                for (double v = slider->getMinimum(); v <= slider->getMaximum() + step / 2; v += step)
                {
                    const auto text = slider->getTextFromValue(juce::jmin(v, slider->getMaximum()));
                    const float width = readout->getFont().getStringWidthFloat(text);
                    if (width > longestWidth)
                    {
                        longestWidth = width;
                        longest = text;
                    }
                }
            }
            const auto border = readout->getBorderSize();
            const float textArea = static_cast<float>(readout->getWidth() - border.getLeftAndRight());
            EXPECT_LE(longestWidth * readout->getMinimumHorizontalScale(), textArea) << longest;
            EXPECT_LE(static_cast<float>(readout->getRight() - border.getRight()),
                      body->getWidth() - kFrameInset - 1.0f)
                << "text ends under the frame";
        }
    }
    EXPECT_GE(checked, 20);
}
} // namespace
} // namespace vorl
