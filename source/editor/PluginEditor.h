#pragma once

#include "AccordionComponent.h"
#include "MainControlsComponent.h"
#include "OptionsPanelComponent.h"
#include "RefreshRules.h"
#include "TarnelControl.h"
#include "VisualizerComponent.h"
#include "editor/PresetPanelComponent.h"
#include "processor/StateHistory.h"
#include "widgets/ButtonGrid.h"
#include "widgets/ClickCatcher.h"
#include "widgets/DialogOverlay.h"
#include "widgets/FilterSlider.h"
#include "widgets/FocusRingVisibility.h"
#include "widgets/FrameSyncedTimer.h"
#include "widgets/MasterOutFader.h"
#include "widgets/ModulatorBody.h"
#include "widgets/PitchBody.h"
#include "widgets/TapCountBox.h"
#include "widgets/TapeDegradationBody.h"
#include "widgets/TdButton.h"
#include "widgets/TdLookAndFeel.h"
#include "widgets/TdSlider.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <vector>

namespace vorl
{
class TarnelDelayAudioProcessor;

// The plug-in's window: a fixed-width column whose height follows the effect sections. It keeps
// no parameter listeners; a 30 Hz refresh pulls what it shows from the processor.
class TarnelDelayAudioProcessorEditor : public juce::AudioProcessorEditor,
                                        private FrameSyncedTimer,
                                        private juce::FocusChangeListener,
                                        public AccordionComponent::HeightListener
{
public:
    static constexpr int kEditorWidth = 460;
    static constexpr int kMaxEditorHeight = 788;
    static constexpr int kRefreshHz = 30;

    // A label that runs an action when clicked.
    class ClickableLabel : public juce::Label
    {
    public:
        ClickableLabel() { setMouseCursor(juce::MouseCursor::PointingHandCursor); }
        void mouseUp(const juce::MouseEvent& e) override
        {
            juce::Label::mouseUp(e);
            if (onClick)
                onClick();
        }
        std::function<void()> onClick;
    };

    explicit TarnelDelayAudioProcessorEditor(TarnelDelayAudioProcessor& processor);
    ~TarnelDelayAudioProcessorEditor() override;

    void paint(juce::Graphics& g) override;
    void paintOverChildren(juce::Graphics& g) override;
    void resized() override;
    void accordionHeightChanged(AccordionComponent& section) override;

    // One refresh tick (what the 30 Hz timer does); public so tests can drive it.
    void timerCallback() override;

    // The host's display scale (JUCE passes it on); the window's zoom multiplies it.
    void setScaleFactor(float newScale) override;
    // The zoom the user chose in the options: applied at once and remembered for new windows.
    void chooseZoomPercent(int percent);
    // Applies a zoom without remembering it (the settings' value at opening, still pictures).
    void applyZoomPercent(int percent);
    int getZoomPercent() const noexcept { return zoomPercent; }
    // Where the chosen zoom is remembered (the user settings file).
    void setSettingsFile(const juce::File& file) { settings = file; }

    void refreshHistoryButtons();
    void randomize();
    // Steps the state history back (-1) or forward (+1), with the preset name it was taken under.
    void stepHistory(int direction);

    // The window's parts that tools and tests act on as a user would; its other controls are
    // found in the component tree by their kind, title or caption.
    VisualizerComponent& getVisualizer() noexcept { return visualizer; }
    PresetPanelComponent& getPresetPanel() noexcept { return presetPanel; }
    OptionsPanelComponent& getOptionsPanel() noexcept { return optionsPanel; }
    DialogOverlay& getDialogOverlay() noexcept { return dialogOverlay; }
    // The effect sections of the column, top to bottom.
    int getSectionCount() const noexcept { return static_cast<int>(accordions.size()); }
    AccordionComponent& getSection(int index) const { return *accordions[static_cast<size_t>(index)]; }

private:
    TarnelDelayAudioProcessor& processor;
    TdLookAndFeel lookAndFeel;
    ClickableLabel titleLabel;
    TdButton optionsButton{"Options", TdButton::yellow};
    PresetPanelComponent presetPanel;
    TapCountBox tapCountBox;
    VisualizerComponent visualizer;
    TarnelControl vorlControl;
    FilterSlider filterSlider;
    ButtonGrid buttonGrid;
    TdButton historyBackButton{{}, TdButton::yellow};
    TdButton historyForwardButton{{}, TdButton::yellow};
    TremoloBody* tremoloBody = nullptr;
    WaveBody* waveBody = nullptr;
    TapeDegradationBody* tapeBody = nullptr;
    PitchBody* pitchBody = nullptr;
    TdSlider mixSlider{ValueKind::Plain};
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> mixAttachment;
    std::unique_ptr<MasterOutFader> masterFader;
    ClickableLabel mixLabel;
    juce::Label outLabel;
    RefreshRules::BypassBlink bypassBlink;
    juce::Rectangle<int> mixScaleArea;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> startAttachment, endAttachment;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> lockAttachment, fourXAttachment;
    MainControlsComponent mainControls;
    std::vector<std::unique_ptr<AccordionComponent>> accordions;
    juce::Viewport accordionViewport;
    std::unique_ptr<juce::Component> accordionContent;
    int accordionTop = 0;
    int accordionContentHeight = 0;
    ClickCatcher clickCatcher;
    OptionsPanelComponent optionsPanel;
    DialogOverlay dialogOverlay;
    std::vector<std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment>> gridAttachments;
    std::vector<std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment>> powerAttachments;
    std::vector<std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment>> switchAttachments;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> tapeModeAttachment;
    juce::String activeParamId, hoverParamId;
    float titleGlow = 0.0f;
    float flutterPhase = 0.0f, slowPhase = 0.0f;

    float raw(const char* id) const;
    bool on(const char* id) const { return raw(id) > 0.5f; }
    void set(const char* id, float value);
    int fittedHeight() const;
    void buildSections();
    void wireCallbacks();

    // Refresh steps.
    void refreshMixBypass();
    void refreshTempoSync();
    void refreshStartEndPanel(float k);

    // What follows the user's own gestures (never host automation, presets or state loads).
    void wireUserGestures();
    void userToggledTapSync();
    void convertTapSync(bool nowOn);
    void userToggledRateSync(const char* switchId);
    void predelayFollowsStart();
    void refreshTitle();

    void applyScale();

    // Keyboard and screen-reader access (the stand-ins of hand-drawn controls, the focus ring).
    void buildKeyboardAccess();
    void addKeyTarget(juce::Component& over, std::unique_ptr<juce::Component> target,
                      std::function<juce::Rectangle<int>()> place);
    void placeKeyTargets();
    void globalFocusChanged(juce::Component* focused) override;
    void paintFocusRing(juce::Graphics& g);
    juce::File settings;
    float hostScale = 1.0f;
    int zoomPercent = 100;

    // Last, so they go before the controls they sit on.
    struct KeyTarget
    {
        std::unique_ptr<juce::Component> component;
        std::function<juce::Rectangle<int>()> place;
    };
    std::vector<KeyTarget> keyTargets;
    FocusRingVisibility focusRing{*this, [this] { repaint(); }};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(TarnelDelayAudioProcessorEditor)
};
} // namespace vorl
