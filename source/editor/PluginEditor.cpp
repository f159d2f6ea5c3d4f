/*
 * Builds and runs the plug-in's window. The constructor creates every widget, binds each one to a
 * parameter of the processor's value tree through attachments, routes clicks and drags through
 * callbacks set in wireCallbacks, and then sizes the window. Drag and hover callbacks from many
 * widgets write one shared pair of strings, activeParamId and hoverParamId, which name the
 * parameter being touched. The four effect sections sit in a scrolling column whose height
 * resized() measures; fittedHeight() then shrinks the window to fit, and accordionHeightChanged
 * repeats this whenever a section opens or closes. The drawn scale is the host's factor times the
 * chosen zoom percent, and the destructor releases attachments before the widgets they watch.
 */
#include "PluginEditor.h"

#include "EditorIcons.h"
#include "EditorZoom.h"
#include "Randomizer.h"
#include "presets/UserSettings.h"
#include "processor/ParameterIds.h"
#include "processor/PluginProcessor.h"
#include "widgets/AboutDialog.h"
#include "widgets/MessageDialog.h"
#include "widgets/Palette.h"
#include "widgets/TitledAttachment.h"
#include "widgets/Typefaces.h"
#include "widgets/ValueEntryBox.h"

namespace vorl
{
namespace
{
using Tree = juce::AudioProcessorValueTreeState;

// Labels made by the editor: upper-case text in the default sans-serif, lightly spaced.
void styleLabel(juce::Label& label, const juce::String& text, juce::Colour colour, float height)
{
    // The text is upper-cased here, so callers may pass any case; the colour and font height come
    // from the caller, and the left-centred justification can be overridden afterwards, as MIX and
    // OUT do.
    label.setText(text.toUpperCase(), juce::dontSendNotification);
    auto font = Typefaces::defaultSans(height);
    font.setExtraKerningFactor(0.12f);
    label.setFont(font);
    label.setColour(juce::Label::textColourId, colour);
    label.setJustificationType(juce::Justification::centredLeft);
}

// One effect section's look. The title is shown in the header and is also the key that
// buildSections matches to find the section's power parameter. bodyHeight goes to setBodyHeight,
// and powerId names the parameter bound to the section's power button.
struct SectionLook
{
    const char* title;
    TdButton::Accent accent;
    AccordionColors colours;
    int bodyHeight;
    const char* powerId;
};

// The order here matters: buildSections uses the index to choose the body type in its switch and
// the slider colour, so index 0 must stay WAVE, 1 TREMOLO, 2 TAPE and 3 PITCH / CHORUS. The
// display order is set separately.
const SectionLook kSections[] = {
    {"WAVE",
     TdButton::purple,
     {juce::Colour(0xff5a4f72), juce::Colour(0xff1c192d), juce::Colour(0xffbeb2d3), juce::Colour(0xff72658c)},
     80,
     vorl::ParamId::wave},
    {"TREMOLO",
     TdButton::green,
     {juce::Colour(0xff2a7850), juce::Colour(0xff0d2e1a), juce::Colour(0xff8fc3ae), juce::Colour(0xff3a865e)},
     84,
     vorl::ParamId::tremolo},
    {"TAPE",
     TdButton::orange,
     {juce::Colour(0xff865f3f), juce::Colour(0xff251b1d), juce::Colour(0xffd3af8f), juce::Colour(0xff855e3e)},
     120,
     vorl::ParamId::tape},
    {"PITCH / CHORUS",
     TdButton::blue,
     {juce::Colour(0xff3880dd), juce::Colour(0xff081630), juce::Colour(0xff80c8ff), juce::Colour(0xff5aa0ee)},
     80,
     vorl::ParamId::pitchChorus},
};
} // namespace

TarnelDelayAudioProcessorEditor::TarnelDelayAudioProcessorEditor(TarnelDelayAudioProcessor& owner)
    : juce::AudioProcessorEditor(owner), FrameSyncedTimer(this), processor(owner),
      presetPanel(owner.currentPreset, owner.presetLibrary), vorlControl(owner.apvts),
      mainControls(owner.apvts), optionsPanel(owner.apvts)
{
    auto& tree = processor.apvts;
    setLookAndFeel(&lookAndFeel);
    setResizable(false, false);

    // Title.
    titleLabel.setText(juce::String("Vorl Delay").toUpperCase(), juce::dontSendNotification);
    auto titleFont = Typefaces::consolas(13.0f);
    titleFont.setExtraKerningFactor(0.35f);
    titleLabel.setFont(titleFont);
    titleLabel.setColour(juce::Label::textColourId, juce::Colour(0xfff2c64b));
    addAndMakeVisible(titleLabel);

    optionsButton.setClickingTogglesState(true);
    addAndMakeVisible(optionsButton);

    addAndMakeVisible(presetPanel);

    addAndMakeVisible(tapCountBox);
    tapCountBox.minCount = 1;
    tapCountBox.maxCount = 64;
    // The stored value is clamped to the box's own 1 to 64 range, so a raw value of 0 shows as 1
    // and 100 shows as 64.
    tapCountBox.count = juce::jlimit(1, 64, static_cast<int>(raw(vorl::ParamId::tapCount)));

    addAndMakeVisible(visualizer);
    visualizer.attachDecay(tree);
    visualizer.setPredelayParameter(tree.getParameter(vorl::ParamId::predelay));
    auto& strip = visualizer.getStrip();
    strip.startSlider.paramId = vorl::ParamId::start;
    strip.endSlider.paramId = vorl::ParamId::end;
    startAttachment = attachSlider(tree, vorl::ParamId::start, strip.startSlider);
    endAttachment = attachSlider(tree, vorl::ParamId::end, strip.endSlider);
    lockAttachment = attachButton(tree, vorl::ParamId::startEndLock, strip.lockButton);
    fourXAttachment = attachButton(tree, vorl::ParamId::inOut4x, strip.fourXButton);

    mixSlider.setSliderStyle(juce::Slider::LinearVertical);
    mixSlider.setRange(0.0, 100.0, 1.0);
    mixSlider.resetValue = 80.0;
    mixSlider.paramId = vorl::ParamId::dryWet;
    mixSlider.readoutText = [](double value)
    { return vorl::parameterText(vorl::ParamId::dryWet, static_cast<float>(value), {}); };
    addAndMakeVisible(mixSlider);

    // One reader of the processor's atomic output peak, shared by the master fader and the vorl
    // control (see the levelSource assignment below); a relaxed load is enough because only the
    // latest level is shown.
    const auto outputLevel = [this] { return processor.outputPeak.load(std::memory_order_relaxed); };
    masterFader = std::make_unique<MasterOutFader>(tree, outputLevel);
    addAndMakeVisible(*masterFader);

    styleLabel(mixLabel, "MIX", Palette::text, 10.0f);
    mixLabel.setJustificationType(juce::Justification::centred);
    mixLabel.setBorderSize({});
    mixLabel.setMinimumHorizontalScale(0.8f);
    // Only MIX is underlined; clicking it toggles the mix bypass parameter (see wireCallbacks).
    mixLabel.setFont(mixLabel.getFont().withStyle(juce::Font::underlined));
    addAndMakeVisible(mixLabel);
    styleLabel(outLabel, "OUT", Palette::text, 10.0f);
    outLabel.setJustificationType(juce::Justification::centred);
    outLabel.setBorderSize({});
    outLabel.setMinimumHorizontalScale(0.8f);
    addAndMakeVisible(outLabel);

    addAndMakeVisible(vorlControl);
    vorlControl.levelSource = outputLevel;
    vorlControl.startAnimation();

    addAndMakeVisible(filterSlider);
    filterSlider.paramIdHp = vorl::ParamId::highPass;
    filterSlider.paramIdLp = vorl::ParamId::lowPass;

    addAndMakeVisible(buttonGrid);
    buttonGrid.setItems(
        {ButtonGridItem{
             "TAP SYNC", {}, EditorIcons::drawSyncIcon, TdButton::yellow, vorl::ParamId::tapSync, {}},
         ButtonGridItem{
             "TAP-FLIP", {}, EditorIcons::drawFlipIcon, TdButton::yellow, vorl::ParamId::tapFlip, {}},
         ButtonGridItem{
             "VORL-REV", {}, EditorIcons::drawReverseIcon, TdButton::yellow, vorl::ParamId::reverse, {}},
         ButtonGridItem{
             "RAND", {}, EditorIcons::drawDiceIcon, TdButton::yellow, {}, [this] { randomize(); }}});
    const auto gridButtons = buttonGrid.getButtons();
    // This loop relies on the button order passed to setItems: index 0 (TAP SYNC) gets the bold
    // plate, and index 3 (RAND) draws its icon on the left.
    for (size_t i = 0; i < gridButtons.size(); ++i)
    {
        gridButtons[i]->plateStyle = true;
        gridButtons[i]->plateBold = i == 0;
        gridButtons[i]->iconAtLeft = i == 3;
        gridButtons[i]->repaint();
    }

    historyBackButton.iconPainter = [](juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour)
    { return EditorIcons::drawChevronIcon(g, area, colour, true); };
    historyForwardButton.iconPainter = [](juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour)
    { return EditorIcons::drawChevronIcon(g, area, colour, false); };
    addAndMakeVisible(historyBackButton);
    addAndMakeVisible(historyForwardButton);
    refreshHistoryButtons();

    // Only the first three grid buttons are bound to parameters. RAND has no parameter id and acts
    // through its callback, so getButtons must return at least three buttons in setItems order.
    const char* gridIds[] = {vorl::ParamId::tapSync, vorl::ParamId::tapFlip, vorl::ParamId::reverse};
    for (size_t i = 0; i < 3; ++i)
        gridAttachments.push_back(attachButton(tree, gridIds[i], *gridButtons[i]));

    addAndMakeVisible(mainControls);
    buildSections();

    mixAttachment = attachSlider(tree, vorl::ParamId::dryWet, mixSlider);

    // addChildComponent leaves these hidden, and each child added later is drawn above the earlier
    // ones: the click catcher lies under the options panel, and the dialog overlay lies over both.
    addChildComponent(clickCatcher);
    addChildComponent(optionsPanel);
    // The panel reads the matrix through this pointer, so it must be set before the panel is first
    // shown.
    optionsPanel.matrix = &processor.randomMatrix;
    addChildComponent(dialogOverlay);
    wireCallbacks();
    wireUserGestures();

    startTimerHz(kRefreshHz);
    // Setting the full height first triggers resized(), which fills in accordionTop and
    // accordionContentHeight; fittedHeight() needs both. For example, a top of 300 and content of
    // 400 give 721, capped at kMaxEditorHeight.
    setSize(kEditorWidth, kMaxEditorHeight);
    const int h = fittedHeight();
    if (h != getHeight())
        setSize(getWidth(), h);
    // The keyboard targets are built after layout, so placeKeyTargets has real bounds to work
    // from.
    buildKeyboardAccess();
    settings = presets::settingsFile();
    // The saved zoom is applied without being written back, because applyZoomPercent, unlike
    // chooseZoomPercent, does not persist.
    applyZoomPercent(presets::readEditorZoomPercent(settings));
}

void TarnelDelayAudioProcessorEditor::setScaleFactor(float newScale)
{
    // A zero, negative, NaN or infinite factor from the host falls back to 1, so the product in
    // applyScale always stays positive and finite.
    hostScale = newScale > 0.0f && std::isfinite(newScale) ? newScale : 1.0f;
    applyScale();
}

void TarnelDelayAudioProcessorEditor::chooseZoomPercent(int percent)
{
    applyZoomPercent(percent);
    // The snapped percent is stored, not the raw request, so the settings file only ever holds an
    // offered size.
    presets::writeEditorZoomPercent(zoomPercent, settings);
}

void TarnelDelayAudioProcessorEditor::applyZoomPercent(int percent)
{
    // Snapping happens before the zoom box is updated, so the box always shows an entry it offers.
    zoomPercent = EditorZoom::nearestOffered(percent);
    optionsPanel.setZoomPercent(zoomPercent);
    applyScale();
}

void TarnelDelayAudioProcessorEditor::applyScale()
{
    // The whole window scales as one through the editor's transform, which every plug-in wrapper
    // reads to size the host's window.
    juce::AudioProcessorEditor::setScaleFactor(hostScale * static_cast<float>(zoomPercent) / 100.0f);
    // JUCE's LV2 wrapper asks the host for a new size only when the editor is resized, not when
    // its transform changes: resize it through a different size and back.
    if (processor.wrapperType == juce::AudioProcessor::wrapperType_LV2)
    {
        const int h = getHeight();
        setSize(getWidth(), h + 1);
        setSize(getWidth(), h);
    }
}

TarnelDelayAudioProcessorEditor::~TarnelDelayAudioProcessorEditor()
{
    // The timer and focus listener are stopped first, so no callback reaches this editor while its
    // members are being torn down.
    stopTimer();
    juce::Desktop::getInstance().removeFocusChangeListener(this);
    keyTargets.clear();
    // A typed-value call-out still open lives inside this window: it closes with it, unapplied.
    for (auto* child : getChildren())
        if (auto* callOut = dynamic_cast<juce::CallOutBox*>(child))
        {
            // A call-out's first child is checked for a value entry box; marking it cancelled
            // before dismissing keeps its typed value from being applied.
            if (auto* entry = dynamic_cast<ValueEntryBox*>(callOut->getChildComponent(0)))
                entry->cancelled = true;
            callOut->dismiss();
        }
    // The look-and-feel member is destroyed with the editor, so it is detached here while every
    // child still exists.
    setLookAndFeel(nullptr);
    // Attachments go before the widgets they watch, the section content before the sections.
    tapeModeAttachment.reset();
    switchAttachments.clear();
    powerAttachments.clear();
    gridAttachments.clear();
    fourXAttachment.reset();
    lockAttachment.reset();
    endAttachment.reset();
    startAttachment.reset();
    mixAttachment.reset();
    // Clearing the listener keeps a section that is being destroyed from calling
    // accordionHeightChanged on this half-destroyed editor.
    for (auto& section : accordions)
        section->setHeightListener(nullptr);
}

void TarnelDelayAudioProcessorEditor::buildSections()
{
    auto& tree = processor.apvts;
    const juce::Colour sliderColours[] = {Palette::accentPurple, Palette::accentGreen, Palette::accentOrange,
                                          Palette::accentBlue};
    // This vector is indexed in kSections order, so created[0] is WAVE through created[3] PITCH /
    // CHORUS, until the sections are moved into display order below.
    std::vector<std::unique_ptr<AccordionComponent>> created;
    for (size_t i = 0; i < 4; ++i)
    {
        const auto& look = kSections[i];
        auto section = std::make_unique<AccordionComponent>(look.title, look.colours, look.accent);
        std::unique_ptr<juce::Component> body;
        // Tape and pitch report slider drags into activeParamId; all bodies except tape also get a
        // random-shape callback that reseeds their LFO in the processor.
        switch (i)
        {
        case 0:
        {
            auto wave = std::make_unique<WaveBody>(tree);
            wave->onRandomShape = [this] { processor.reseedWaveLfo(); };
            wave->setSliderColour(sliderColours[i]);
            // A raw pointer is kept for later access, while ownership passes to the section
            // through setContent.
            waveBody = wave.get();
            body = std::move(wave);
            break;
        }
        case 1:
        {
            auto tremolo = std::make_unique<TremoloBody>(tree);
            tremolo->onRandomShape = [this] { processor.reseedTremoloLfo(); };
            tremolo->setSliderColour(sliderColours[i]);
            tremoloBody = tremolo.get();
            body = std::move(tremolo);
            break;
        }
        case 2:
        {
            auto tape = std::make_unique<TapeDegradationBody>(tree);
            tape->onSliderDragStart = [this](const juce::String& id) { activeParamId = id; };
            tape->onSliderDragEnd = [this](const juce::String&) { activeParamId.clear(); };
            tape->setSliderColour(sliderColours[i]);
            tapeBody = tape.get();
            body = std::move(tape);
            break;
        }
        default:
        {
            auto pitch = std::make_unique<PitchBody>(tree);
            pitch->onRandomShape = [this] { processor.reseedPitchLfo(); };
            pitch->onSliderDragStart = [this](const juce::String& id) { activeParamId = id; };
            pitch->onSliderDragEnd = [this](const juce::String&) { activeParamId.clear(); };
            pitch->setSliderColour(sliderColours[i]);
            pitchBody = pitch.get();
            body = std::move(pitch);
            break;
        }
        }
        section->setContent(std::move(body));
        section->setBodyHeight(look.bodyHeight);
        created.push_back(std::move(section));
    }

    // These references remain valid only until the unique pointers are moved out of created below;
    // all of their uses come before that move.
    auto& wave = *created[0];
    auto& tremolo = *created[1];
    auto& tape = *created[2];
    auto& pitch = *created[3];
    wave.showSyncButton();
    tremolo.showSyncButton();
    pitch.showSyncButton();
    wave.syncButton.onUserToggle = [this] { userToggledRateSync(vorl::ParamId::waveSync); };
    tremolo.syncButton.onUserToggle = [this] { userToggledRateSync(vorl::ParamId::tremoloSync); };
    pitch.syncButton.onUserToggle = [this] { userToggledRateSync(vorl::ParamId::pitchSync); };
    switchAttachments.push_back(attachButton(tree, vorl::ParamId::waveSync, wave.syncButton));
    switchAttachments.push_back(attachButton(tree, vorl::ParamId::tremoloSync, tremolo.syncButton));
    switchAttachments.push_back(attachButton(tree, vorl::ParamId::pitchSync, pitch.syncButton));
    tape.showModeSwitch("TAPE", "OD", Palette::accentOrange);
    tapeModeAttachment = attachButton(tree, vorl::ParamId::tapeOdMode, tape.modeSwitch);
    pitch.showWideButton("WIDE");
    pitch.show2xButton("2X");
    switchAttachments.push_back(attachButton(tree, vorl::ParamId::pitchWide, pitch.wideButton));
    switchAttachments.push_back(attachButton(tree, vorl::ParamId::pitch2x, pitch.twoXButton));

    // Shown top to bottom as TAPE, PITCH / CHORUS, WAVE, TREMOLO.
    for (const size_t index : {size_t{2}, size_t{3}, size_t{0}, size_t{1}})
        accordions.push_back(std::move(created[index]));
    accordionContent = std::make_unique<juce::Component>();
    for (auto& section : accordions)
    {
        // Set before the section has a parent, so it opens at its stored height at once: a window
        // that keeps resizing while the host embeds it can crash hosts when they close it.
        section->setExpanded(processor.accordionLayout.isExpanded(section->getTitle()));
        accordionContent->addAndMakeVisible(*section);
    }
    addAndMakeVisible(accordionViewport);
    // Passing false means the viewport does not own the content; accordionContent's unique pointer
    // does.
    accordionViewport.setViewedComponent(accordionContent.get(), false);
    accordionViewport.setScrollBarsShown(true, false);
    for (auto& section : accordions)
    {
        // The listener is attached only after setExpanded has restored each stored state, so that
        // restoring the layout does not itself trigger accordionHeightChanged.
        section->setHeightListener(this);
        // Since accordions is now in display order, each section finds its power parameter by
        // matching its title against kSections; the titles are distinct, so each section gets
        // exactly one attachment.
        for (const auto& look : kSections)
            if (section->getTitle() == look.title)
                powerAttachments.push_back(attachButton(tree, look.powerId, section->powerButton));
    }
}

void TarnelDelayAudioProcessorEditor::wireCallbacks()
{
    // Shared handlers: drags set and clear activeParamId, and hovers set and clear hoverParamId.
    // The clearing forms ignore the id they are given.
    const auto setActive = [this](const juce::String& id) { activeParamId = id; };
    const auto clearActive = [this](const juce::String&) { activeParamId.clear(); };
    const auto setHover = [this](const juce::String& id) { hoverParamId = id; };
    const auto clearHover = [this](const juce::String&) { hoverParamId.clear(); };

    titleLabel.onClick = [this] { dialogOverlay.show(std::make_unique<AboutDialog>()); };
    presetPanel.onShowMessage =
        [this](const juce::String& title, const juce::String& text, const juce::String& detail)
    { dialogOverlay.show(std::make_unique<MessageDialog>(title, text, detail)); };
    // The button flips its own state on each click, so its new state decides between showing and
    // hiding the panel.
    optionsButton.onClick = [this]
    {
        if (optionsButton.getToggleState())
            optionsPanel.show();
        else
            optionsPanel.hide();
    };
    presetPanel.onPatchSelected = [this](const presets::Patch& patch) { processor.applyPatch(patch); };
    presetPanel.getCurrentParams = [this] { return processor.captureParams(); };
    presetPanel.isPredelayNoteValued = [this] { return processor.isPredelayNoteValued(); };
    tapCountBox.onChange = [this](int n) { set(vorl::ParamId::tapCount, static_cast<float>(n)); };
    tapCountBox.onDragStart = [this] { activeParamId = vorl::ParamId::tapCount; };
    tapCountBox.onDragEnd = [this] { activeParamId.clear(); };
    for (auto* slider : {&visualizer.getStrip().startSlider, &visualizer.getStrip().endSlider})
    {
        slider->onDragStart = setActive;
        slider->onDragEnd = clearActive;
    }
    visualizer.onDragStart = setActive;
    visualizer.onDragEnd = clearActive;
    visualizer.onHoverStart = setHover;
    visualizer.onHoverEnd = clearHover;
    mixSlider.onDragStart = setActive;
    mixSlider.onDragEnd = clearActive;
    mixSlider.onHoverStart = setHover;
    mixSlider.onHoverEnd = clearHover;
    masterFader->onDragStart = setActive;
    masterFader->onDragEnd = clearActive;
    masterFader->onHoverStart = setHover;
    masterFader->onHoverEnd = clearHover;
    // This toggles the bypass: if the parameter is on it is set to 0, otherwise to 1.
    mixLabel.onClick = [this] { set(vorl::ParamId::mixBypass, on(vorl::ParamId::mixBypass) ? 0.0f : 1.0f); };
    vorlControl.onDragStart = [this](const juce::String& id)
    {
        activeParamId = id;
        // The visualizer's vorl overlay is wanted only while this control is being dragged.
        visualizer.setVorlOverlayWanted(true);
    };
    vorlControl.onDragEnd = [this](const juce::String&)
    {
        activeParamId.clear();
        visualizer.setVorlOverlayWanted(false);
    };
    // Both filter edges are written on every change, even if only one of them moved.
    filterSlider.onChange = [this](float hp, float lp)
    {
        set(vorl::ParamId::highPass, hp);
        set(vorl::ParamId::lowPass, lp);
    };
    filterSlider.onDragStart = setActive;
    filterSlider.onDragEnd = clearActive;
    historyBackButton.onClick = [this] { stepHistory(-1); };
    historyForwardButton.onClick = [this] { stepHistory(+1); };
    mainControls.onDragStart = setActive;
    mainControls.onDragEnd = clearActive;
    // The catcher covers the whole window beneath the panel, so a click anywhere outside the panel
    // closes it.
    clickCatcher.onClick = [this] { optionsPanel.hide(); };
    optionsPanel.onZoomChosen = [this](int percent) { chooseZoomPercent(percent); };
    optionsPanel.onVisibilityChanged = [this](bool shown)
    {
        clickCatcher.setActive(shown);
        // dontSendNotification keeps this state sync from calling optionsButton.onClick again and
        // toggling the panel a second time.
        optionsButton.setToggleState(shown, juce::dontSendNotification);
    };
}

float TarnelDelayAudioProcessorEditor::raw(const char* id) const
{
    // The value is in the parameter's own units rather than 0 to 1, as the tap count clamp in the
    // constructor depends on.
    return processor.parameterValues.raw(id);
}

void TarnelDelayAudioProcessorEditor::set(const char* id, float value)
{
    // An unknown id does nothing; a known value is mapped to 0 to 1 before being sent, so callers
    // pass plain units.
    if (auto* parameter = processor.apvts.getParameter(id))
        parameter->setValueNotifyingHost(parameter->convertTo0to1(value));
}

void TarnelDelayAudioProcessorEditor::refreshHistoryButtons()
{
    const bool back = processor.canStepHistoryBack();
    const bool forward = processor.canStepHistoryForward();
    historyBackButton.setEnabled(back);
    // A disabled history button is dimmed to 35 percent opacity as well as being made unclickable.
    historyBackButton.setAlpha(back ? 1.0f : 0.35f);
    historyForwardButton.setEnabled(forward);
    historyForwardButton.setAlpha(forward ? 1.0f : 0.35f);
}

void TarnelDelayAudioProcessorEditor::randomize()
{
    auto gridButtons = buttonGrid.getButtons();
    if (gridButtons.size() == 4)
    {
        // The RAND button lights for 360 ms. The SafePointer makes the delayed reset do nothing if
        // the button is deleted first, for example when the window closes.
        juce::Component::SafePointer<TdButton> rand(gridButtons[3]);
        rand->setToggleState(true, juce::dontSendNotification);
        juce::Timer::callAfterDelay(360,
                                    [rand]
                                    {
                                        if (rand != nullptr)
                                            rand->setToggleState(false, juce::dontSendNotification);
                                    });
    }
    // A step back after RAND must bring back exactly what was there, so the sound before it is
    // recorded first when an edit or a preset load happened since the last snapshot.
    processor.recordSoundBeforeChange(processor.currentPreset.identity());
    // Order matters: the parameters are randomized, the LFOs reseeded, and only then is the new
    // sound pushed as a history entry, so that the buttons reflect the new position.
    randomizeEnabledParameters(processor.apvts, processor.randomMatrix, juce::Random::getSystemRandom());
    processor.reseedAllLfos();
    processor.pushHistory();
    refreshHistoryButtons();
}

void TarnelDelayAudioProcessorEditor::stepHistory(int direction)
{
    // A negative direction steps back; zero or a positive direction steps forward.
    const bool canStep = direction < 0 ? processor.canStepHistoryBack() : processor.canStepHistoryForward();
    if (canStep)
    {
        if (direction < 0)
            processor.stepHistoryBack();
        else
            processor.stepHistoryForward();
    }
    // The buttons are refreshed even when no step happened, so they always match what the
    // processor reports.
    refreshHistoryButtons();
}

int TarnelDelayAudioProcessorEditor::fittedHeight() const
{
    // The window is 21 px taller than the bottom of the accordion content, and never taller than
    // kMaxEditorHeight.
    return std::min(kMaxEditorHeight, accordionTop + accordionContentHeight + 21);
}

void TarnelDelayAudioProcessorEditor::accordionHeightChanged(AccordionComponent& section)
{
    // The open state is stored in the processor's layout, which buildSections reads back when the
    // editor is built again.
    processor.accordionLayout.setExpanded(section.getTitle(), section.isExpanded());
    // resized() must run first: it recomputes accordionContentHeight, which fittedHeight() depends
    // on.
    resized();
    const int h = fittedHeight();
    if (h != getHeight())
        setSize(getWidth(), h);
}

void TarnelDelayAudioProcessorEditor::resized()
{
    // The column is 460 wide by design: a host that sizes the window on its own (an LV2 host that
    // keeps its larger window after a zoom-out, say) gets the column at its width, not stretched.
    if (getWidth() != kEditorWidth || getHeight() > kMaxEditorHeight)
    {
        // This setSize calls resized() again with the corrected size, and that call does the
        // layout; returning here avoids laying out at the wrong size.
        setSize(kEditorWidth, std::min(getHeight(), kMaxEditorHeight));
        return;
    }
    const int w = getWidth();
    const int h = getHeight();
    auto r = getLocalBounds();
    // Margins are 11 px at the top, 9 px at the bottom and 12 px on each side.
    r.removeFromTop(11);
    r.removeFromBottom(9);
    r.removeFromLeft(12);
    r.removeFromRight(12);

    auto header = r.removeFromTop(24);
    titleLabel.setBounds(header.removeFromLeft(220));
    optionsButton.setBounds(header.removeFromRight(72));

    r.removeFromTop(4);
    auto row = r.removeFromTop(26);
    // When the tap count box is hidden, the preset panel takes the whole row.
    if (tapCountBox.isVisible())
    {
        tapCountBox.setBounds(row.removeFromRight(90));
        row.removeFromRight(4);
    }
    presetPanel.setBounds(row);

    r.removeFromTop(4);
    const auto v = r.removeFromTop(160);
    visualizer.setBounds(v);
    // The MIX and OUT strip is 56 px wide at the visualizer's right edge. With a visualizer height
    // of 160: e0 is 152, e is 112 and f is 11, so the sliders run 101 px from y+4 and the labels
    // sit 11 px high at y+105.
    const int d = v.getX() + v.getWidth() - 56;
    const int e0 = std::max(0, v.getHeight() - 8);
    const int e = e0 - std::min(e0, 40);
    const int f = std::min(e, 11);
    const int gy = v.getY() + e - f + 4;
    mixLabel.setBounds(d + 4, gy, 24, f);
    outLabel.setBounds(d + 28, gy, 24, f);
    mixSlider.setBounds(d + 5, v.getY() + 4, 22, std::max(0, e - f));
    masterFader->setBounds(d + 29, v.getY() + 4, 22, std::max(0, e - f));
    // The scale area leaves out one thumb radius at each end, so the ticks drawn in
    // paintOverChildren line up with the thumb centre at 0, 50 and 100.
    const int t = lookAndFeel.getSliderThumbRadius(mixSlider);
    mixScaleArea = {mixSlider.getX(), mixSlider.getY() + t, mixSlider.getWidth(),
                    std::max(0, mixSlider.getHeight() - 2 * t)};

    r.removeFromTop(4);
    vorlControl.setBounds(r.removeFromTop(64));
    r.removeFromTop(4);
    filterSlider.setBounds(r.removeFromTop(16));
    r.removeFromTop(4);
    mainControls.setBounds(r.removeFromTop(24));
    r.removeFromTop(4);
    buttonGrid.setBounds(r.getX(), r.getY(), r.getWidth(), 19);
    // The width is rounded down to a multiple of 4, so 437 becomes 436. The history buttons are
    // placed from that edge, inside the grid's row.
    const int right = r.getX() + (r.getWidth() / 4) * 4;
    historyForwardButton.setBounds(right - 25, r.getY() + 3, 20, 13);
    historyBackButton.setBounds(right - 48, r.getY() + 3, 20, 13);
    r.removeFromTop(26);

    accordionViewport.setBounds(r);
    const int scrollBar = accordionViewport.getScrollBarThickness();
    int total = 0;
    for (auto& section : accordions)
    {
        // Each section is as wide as the viewport minus its scroll bar, and as tall as its shown
        // body plus the header; the next section starts 28 px below the end of the shown body. For
        // example, bodies of 80 and 0 give a total of 136, and a content height of 132.
        const int b = section->getShownHeight();
        section->setBounds(0, total, r.getWidth() - scrollBar, b + AccordionComponent::kHeaderHeight);
        total += b + 28;
    }
    accordionContentHeight = total - 4;
    accordionTop = r.getY();
    if (accordionContent != nullptr)
        accordionContent->setSize(r.getWidth(), std::max(total - 4, r.getHeight()) + 12);

    // An open panel is placed inside the right edge; a closed one sits just past it, out of view,
    // at the same height.
    optionsPanel.setBounds(optionsPanel.isOpen() ? w - OptionsPanelComponent::kWidth : w, 233,
                           OptionsPanelComponent::kWidth, std::max(0, h - 242));
    clickCatcher.setBounds(getLocalBounds());
    dialogOverlay.setBounds(getLocalBounds());
    placeKeyTargets();
}

void TarnelDelayAudioProcessorEditor::paint(juce::Graphics& g)
{
    // The window background and outline come first, then the black column behind the viewport,
    // with a 4 px fading shadow, a 2 px dark band and a 1 px faint highlight along its top edge.
    const auto bounds = getLocalBounds().toFloat();
    g.setColour(Palette::windowBg);
    g.fillRoundedRectangle(bounds, 9.0f);
    g.setColour(Palette::outline);
    g.drawRoundedRectangle(bounds, 9.0f, 0.5f);

    const auto column = accordionViewport.getBounds().toFloat();
    g.setColour(Palette::black);
    g.fillRoundedRectangle(column, 6.0f);
    g.setGradientFill(juce::ColourGradient(juce::Colours::black.withAlpha(0.6f), column.getX(),
                                           column.getY() - 4.0f, juce::Colours::transparentBlack,
                                           column.getX(), column.getY(), false));
    g.fillRect(column.getX(), column.getY() - 4.0f, column.getWidth(), 4.0f);
    g.setColour(juce::Colours::black.withAlpha(0.8f));
    g.fillRect(column.getX(), column.getY() - 2.0f, column.getWidth(), 2.0f);
    g.setColour(juce::Colours::white.withAlpha(0.06f));
    g.fillRect(column.getX(), column.getY(), column.getWidth(), 1.0f);

    // Outlining the title's glyphs is costly; it is done only when the title itself is repainted.
    if (titleGlow > 0.0f && g.clipRegionIntersects(titleLabel.getBounds().expanded(6)))
    {
        // The glyphs are laid out in the label's text area (its bounds minus its border) so the
        // outline sits on the drawn title. Glow scales both alpha and stroke width: at 1 the
        // stroke is 2 px at 55 percent alpha.
        const auto area =
            lookAndFeel.getLabelBorderSize(titleLabel).subtractedFrom(titleLabel.getBounds()).toFloat();
        juce::GlyphArrangement glyphs;
        glyphs.addFittedText(titleLabel.getFont(), titleLabel.getText(), area.getX(), area.getY(),
                             area.getWidth(), area.getHeight(), titleLabel.getJustificationType(), 1,
                             titleLabel.getMinimumHorizontalScale());
        juce::Path outline;
        glyphs.createPath(outline);
        g.setColour(juce::Colour(0xffebe004).withAlpha(titleGlow * 0.55f));
        g.strokePath(outline, juce::PathStrokeType(titleGlow * 1.5f + 0.5f));
    }
}

void TarnelDelayAudioProcessorEditor::paintOverChildren(juce::Graphics& g)
{
    // The focus ring is drawn here, over the children, so no widget can cover it.
    paintFocusRing(g);
    if (mixScaleArea.getWidth() > 0 && mixScaleArea.getHeight() > 0)
    {
        const auto area = mixScaleArea.toFloat();
        g.setColour(Palette::text.withAlpha(0.5f));
        // The ticks are 4 px wide and start 3 px left of the mix slider, at the bottom, middle and
        // top of the scale area.
        for (const float fraction : {0.0f, 0.5f, 1.0f})
            g.fillRect(area.getX() - 3.0f, area.getBottom() - area.getHeight() * fraction - 0.5f, 4.0f, 1.0f);
    }
    const juce::Rectangle<int> versionArea(getWidth() - 40, getHeight() - 14, 35, 12);
    // The corner text is drawn only when the area being repainted covers it.
    if (g.clipRegionIntersects(versionArea))
    {
        g.setFont(Typefaces::consolas(8.0f));
        g.setColour(Palette::textDim.withAlpha(0.5f));
        g.drawText("1.649", versionArea, juce::Justification::centredRight, false);
    }
}
} // namespace vorl
