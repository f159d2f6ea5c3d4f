#pragma once

#include "DensityStrip.h"
#include "DisplayState.h"
#include "HandleDrag.h"
#include "NotePredelay.h"
#include "TapRecord.h"
#include "VisualizerCurves.h"
#include "VisualizerOverlays.h"
#include "widgets/AxisSliderLookAndFeel.h"
#include "widgets/TdButton.h"
#include "widgets/TdSlider.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace vorl
{
// The tap display: every tap of the layout the engine published, as a bar on a time axis, with
// the decay, falloff and tape-wear curves and the predelay ("START") mark, each shaped by
// dragging its handle. Owns the heads-up overlays, the Length axis slider and the start/end strip.
class VisualizerComponent : public juce::Component
{
public:
    using Handle = DisplayHandle;

    VisualizerComponent();
    ~VisualizerComponent() override;

    // Binds the handles' hidden sliders, the Length slider and the decay-mode button to the tree.
    void attachDecay(juce::AudioProcessorValueTreeState& tree);
    void setPredelayParameter(juce::RangedAudioParameter* parameter) { predelay = parameter; }
    // How the stored Predelay maps to what plays (a note of the tempo under Tap Sync, or ms).
    void setPredelayTiming(vorl::PredelayTiming timing) noexcept { predelayTiming = timing; }

    // Repaints only when the taps differ from the ones shown.
    void setLayout(const vorl::TapLayoutResult& newLayout);
    void setTotalLength(float ms);
    void setDisplayState(const DisplayState& newState);
    void setStartEndTexts(const juce::String& startText, const juce::String& endText);
    // The vorl overlay has no mode of its own; the editor shows it while Vorl is being dragged.
    void setVorlOverlayWanted(bool wanted);

    // A drag on a handle or its hidden slider starting and ending, with the parameter's id; the
    // pointer entering and leaving the predelay mark.
    std::function<void(const juce::String&)> onDragStart;
    std::function<void(const juce::String&)> onDragEnd;
    std::function<void(const juce::String&)> onHoverStart;
    std::function<void(const juce::String&)> onHoverEnd;

    const vorl::TapLayoutResult& getLayout() const noexcept { return layout; }
    float getTotalLength() const noexcept { return totalMs; }
    const DisplayState& getDisplayState() const noexcept { return state; }
    Handle getHoveredHandle() const noexcept { return hovered; }
    Handle getDraggedHandle() const noexcept { return drag.handle(); }
    PlotGeometry plot() const noexcept;
    VisualizerCurves curves() const noexcept;
    // The overlay belonging to a heads-up mode, or null when the mode shows none.
    HudOverlay* overlayForMode(HudMode hudMode) noexcept { return overlays.forMode(hudMode); }
    std::array<HudOverlay*, VisualizerOverlays::kCount> allOverlays() noexcept { return overlays.all(); }
    // The start/end strip under the display, which the editor binds to its parameters.
    DensityStrip& getStrip() noexcept { return strip; }

    void paint(juce::Graphics& g) override;
    void resized() override;
    void mouseMove(const juce::MouseEvent& e) override;
    void mouseExit(const juce::MouseEvent& e) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void mouseDoubleClick(const juce::MouseEvent& e) override;

    // The length label's text: whole milliseconds below a second, else seconds with two decimals.
    static juce::String lengthText(float ms, const juce::String& msUnit, const juce::String& secondsUnit);
    // What a typed predelay means in milliseconds ("250", "250 ms", "1.5 s").
    static float parsePredelayText(const juce::String& text);

private:
    void updateHandleHeights();

    Handle handleAt(juce::Point<float> position) const;
    void setHovered(Handle handle);
    float parameterValue(const char* id, float fallback) const;
    juce::RangedAudioParameter* parameter(const char* id) const;
    void beginGesture(juce::RangedAudioParameter* p);
    void endGesture(juce::RangedAudioParameter*& p);
    static void setParameter(juce::RangedAudioParameter* p, float value);
    void setParameterAsGesture(const char* id, float value);
    void openPredelayEntry();
    float soundingPredelayMs() const;
    void setPredelayFromMs(float ms);
    void startSliderDrag(TdSlider& slider);
    void endSliderDrags();
    void setCursorFor(Handle handle);

    TdSlider decaySlider{ValueKind::Bipolar};
    TdSlider wearSlider{ValueKind::Percent};
    TdSlider falloffSlider{ValueKind::Percent};
    TdSlider lengthSlider{ValueKind::TimeWide};
    TdButton decayModeButton{"Smooth", TdButton::blue};
    juce::Label stepsLabel;
    juce::Label lengthLabel;
    DensityStrip strip;
    vorl::TapLayoutResult layout;
    float totalMs = 2400.0f;
    DisplayState state;
    VisualizerOverlays overlays;
    bool vorlOverlayWanted = false;
    bool labelsShown = false;

    juce::AudioProcessorValueTreeState* tree = nullptr;
    juce::RangedAudioParameter* predelay = nullptr;
    vorl::PredelayTiming predelayTiming;
    std::vector<std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment>> attachments;
    AxisSliderLookAndFeel axisLookAndFeel;

    Handle hovered = Handle::none;
    bool predelayHovered = false;
    HandleDrag drag;
    juce::RangedAudioParameter* gestureParameter = nullptr;
    std::optional<juce::Slider::ScopedDragNotification> decayDrag, wearDrag, falloffDrag;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VisualizerComponent)
};
} // namespace vorl
