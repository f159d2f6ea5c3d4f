/*
 * Draws the tap display and turns mouse work on its handles into parameter changes. The component
 * keeps the latest DisplayState, tap layout and shown span, and derives handle positions whenever
 * they are needed from a VisualizerCurves built over those members. A press picks a handle by
 * distance and starts a HandleDrag. Predelay and steps then open a host gesture on their parameter
 * directly, while decay, wear and falloff open drag notifications on hidden sliders whose
 * attachments write the parameters. mouseUp closes all of these. Until attachDecay has run,
 * parameter lookups return null and reads use their fallbacks.
 */
#include "VisualizerComponent.h"

#include "ValueCurves.h"
#include "processor/ParameterIds.h"
#include "processor/ParameterText.h"
#include "widgets/Palette.h"
#include "widgets/TitledAttachment.h"
#include "widgets/Typefaces.h"
#include "widgets/ValueEntryBox.h"

#include <cmath>
#include <limits>

namespace vorl
{
namespace
{
// Pick radii in pixels: a circle round the predelay mark, a circle round the decay and wear
// handles, and a half-width either side of the vertical falloff line.
constexpr float kPredelayRadius = 10.0f;
constexpr float kHandleRadius = 12.0f;
constexpr float kFalloffRadius = 7.0f;
// Upper bound of the stored predelay, used both for clamping and for the longest sounding time.
constexpr float kMaxPredelayMs = 2000.0f;

// Compares the count and, for each tap up to it, only time, gain and stereo offset; any other tap
// field is ignored. Exact float comparison means a NaN field always counts as a change.
bool sameTaps(const vorl::TapLayoutResult& a, const vorl::TapLayoutResult& b)
{
    if (a.count != b.count)
        return false;
    // The count is clamped so a bad count can never index past the taps array.
    const int n = std::clamp(static_cast<int>(a.count), 0, vorl::kMaxTaps);
    for (int i = 0; i < n; ++i)
    {
        const auto& x = a.taps[static_cast<size_t>(i)];
        const auto& y = b.taps[static_cast<size_t>(i)];
        if (x.timeMs != y.timeMs || x.gain != y.gain || x.stereoOffset != y.stereoOffset)
            return false;
    }
    return true;
}

// Clamps out-of-range modes to the nearest caption, e.g. 5 gives "Wavey" and -1 gives "Smooth".
juce::String decayModeCaption(int mode)
{
    static const char* const captions[] = {"Smooth", "Step", "Wavey"};
    return captions[std::clamp(mode, 0, 2)];
}
} // namespace

VisualizerComponent::VisualizerComponent()
{
    for (auto* slider : {&decaySlider, &wearSlider, &falloffSlider})
    {
        // Driven by the handles only; they exist for their parameter binding and callbacks.
        slider->setVisible(false);
        // Added without being shown; only the handles on the plot are drawn.
        addChildComponent(slider);
        // A handle's drag is the display's own gesture to whoever listens to it.
        slider->onDragStart = [this](const juce::String& id)
        {
            if (onDragStart)
                onDragStart(id);
        };
        slider->onDragEnd = [this](const juce::String& id)
        {
            if (onDragEnd)
                onDragEnd(id);
        };
    }
    // Ranges in the parameters' own units; attachDecay puts the decay range back after the
    // attachment replaces it.
    decaySlider.setRange(-100.0, 300.0, 1.0);
    wearSlider.setRange(0.0, 100.0, 1.0);
    falloffSlider.setRange(0.0, 40.0, 0.1);
    lengthSlider.setRange(0.0, 1000.0, 1.0);
    // axisLookAndFeel is declared after lengthSlider and so is destroyed first, which is why the
    // destructor detaches it.
    lengthSlider.setLookAndFeel(&axisLookAndFeel);
    addAndMakeVisible(lengthSlider);

    addAndMakeVisible(decayModeButton);
    stepsLabel.setFont(Typefaces::consolas(9.0f));
    stepsLabel.setColour(juce::Label::textColourId, Palette::accentGreen);
    stepsLabel.setJustificationType(juce::Justification::centredLeft);
    // Pointing cursor because the label is dragged and double-clicked; its mouse listener is added
    // in attachDecay.
    stepsLabel.setMouseCursor(juce::MouseCursor::PointingHandCursor);
    addChildComponent(stepsLabel);
    lengthLabel.setFont(Typefaces::helvetica(11.0f, juce::Font::bold));
    lengthLabel.setColour(juce::Label::textColourId, Palette::textBright);
    lengthLabel.setJustificationType(juce::Justification::centredRight);
    // Clicks on the length text fall through to the plot underneath.
    lengthLabel.setInterceptsMouseClicks(false, false);
    addAndMakeVisible(lengthLabel);

    addAndMakeVisible(strip);
    // Overlays start hidden; select shows at most one of them.
    for (auto* overlay : overlays.all())
        addChildComponent(overlay);
}

VisualizerComponent::~VisualizerComponent()
{
    // Closes any drag notification and host gesture still open, so the host never sees a begin
    // without its end.
    endSliderDrags();
    endGesture(gestureParameter);
    stepsLabel.removeMouseListener(this);
    // Attachments go before the sliders they watch.
    attachments.clear();
    lengthSlider.setLookAndFeel(nullptr);
}

void VisualizerComponent::attachDecay(juce::AudioProcessorValueTreeState& parameterTree)
{
    // Kept for later lookups by id. Clearing the attachments first lets this be called again
    // without leaving old bindings.
    tree = &parameterTree;
    attachments.clear();
    const std::pair<TdSlider*, const char*> bindings[] = {{&decaySlider, vorl::ParamId::decayCurve},
                                                          {&wearSlider, vorl::ParamId::tapeWear},
                                                          {&falloffSlider, vorl::ParamId::decayFalloff},
                                                          {&lengthSlider, vorl::ParamId::length}};
    for (const auto& [slider, id] : bindings)
    {
        // Typed values open with the heads-up read-out's text and read it back.
        slider->paramId = id;
        slider->readoutText = [parameterId = id](double value)
        { return vorl::parameterText(parameterId, static_cast<float>(value), {}); };
        // An id missing from the tree leaves that slider unbound rather than failing.
        if (tree->getParameter(id) != nullptr)
            attachments.push_back(attachSlider(*tree, id, *slider));
    }
    // The attachment takes the parameter's range; the decay control keeps its own.
    decaySlider.setRange(-100.0, 300.0, 1.0);

    decayModeButton.onClick = [this]
    {
        // Cycles 0→1→2→0, e.g. mode 2 becomes 0. An absent parameter reads as 0, so the first
        // click sets 1.
        const int mode = static_cast<int>(parameterValue(vorl::ParamId::decayMode, 0.0f));
        setParameterAsGesture(vorl::ParamId::decayMode, static_cast<float>((mode + 1) % 3));
    };

    // Hidden until setDisplayState decides. The listener routes the label's presses to this
    // component with eventComponent set to the label.
    stepsLabel.setVisible(false);
    stepsLabel.addMouseListener(this, false);
}

// Null before attachDecay or for an id the tree lacks.
juce::RangedAudioParameter* VisualizerComponent::parameter(const char* id) const
{
    return tree != nullptr ? tree->getParameter(id) : nullptr;
}

float VisualizerComponent::parameterValue(const char* id, float fallback) const
{
    // Reads the parameter's raw atomic value; infinite or NaN values also give the fallback.
    const auto* raw = tree != nullptr ? tree->getRawParameterValue(id) : nullptr;
    const float value = raw != nullptr ? raw->load() : fallback;
    return std::isfinite(value) ? value : fallback;
}

void VisualizerComponent::setParameter(juce::RangedAudioParameter* p, float value)
{
    // Snaps in real units to the range and interval, then converts to 0..1 for the host. A null
    // parameter is ignored.
    if (p != nullptr)
        p->setValueNotifyingHost(p->convertTo0to1(p->getNormalisableRange().snapToLegalValue(value)));
}

void VisualizerComponent::beginGesture(juce::RangedAudioParameter* p)
{
    // Closes any gesture already open first, so at most one is ever pending. A null p still clears
    // the slot.
    endGesture(gestureParameter);
    if (p != nullptr)
        p->beginChangeGesture();
    gestureParameter = p;
}

// Takes the pointer by reference and nulls it, so a second call does nothing.
void VisualizerComponent::endGesture(juce::RangedAudioParameter*& p)
{
    if (p != nullptr)
        p->endChangeGesture();
    p = nullptr;
}

// For single clicks: begin, set and end one gesture, so the host records one step.
void VisualizerComponent::setParameterAsGesture(const char* id, float value)
{
    if (auto* p = parameter(id))
    {
        p->beginChangeGesture();
        setParameter(p, value);
        p->endChangeGesture();
    }
}

void VisualizerComponent::setLayout(const vorl::TapLayoutResult& newLayout)
{
    if (sameTaps(layout, newLayout))
        return;
    // The clamped count is stored so later loops over the layout stay within kMaxTaps.
    layout = newLayout;
    layout.count = std::clamp(static_cast<int>(newLayout.count), 0, vorl::kMaxTaps);
    repaint();
}

void VisualizerComponent::setTotalLength(float ms)
{
    // The span divides every time on the axis: keep it finite and at least 1 ms.
    const float span = std::isfinite(ms) ? std::max(ms, 1.0f) : totalMs;
    // Exact comparison: e.g. 0.2 ms becomes 1 ms and repaints once, then repeats are skipped. NaN
    // keeps the current span.
    if (span == totalMs)
        return;
    totalMs = span;
    repaint();
}

PlotGeometry VisualizerComponent::plot() const noexcept
{
    return PlotGeometry::forSize(static_cast<float>(getWidth()), static_cast<float>(getHeight()));
}

VisualizerCurves VisualizerComponent::curves() const noexcept
{
    // The result holds a reference to this component's state, so it must not outlive the
    // component.
    return {state, static_cast<int>(layout.count), totalMs, plot()};
}

juce::String VisualizerComponent::lengthText(float ms, const juce::String& msUnit,
                                             const juce::String& secondsUnit)
{
    // NaN or infinity shows as "0 ms".
    if (!std::isfinite(ms))
        ms = 0.0f;
    // Truncates below a second, e.g. 999.9 gives "999 ms" and 1234 gives "1.23 s".
    if (ms < 1000.0f)
        return juce::String(static_cast<int>(ms)) + msUnit;
    return juce::String(ms / 1000.0f, 2) + secondsUnit;
}

void VisualizerComponent::updateHandleHeights()
{
    // Writes each handle's height into state as a fraction 0..1 of the plot bottom, e.g. y 150
    // over a bottom of 300 gives 0.5.
    const auto geometry = plot();
    const auto c = curves();
    // At least 1 so a zero-height plot never divides by zero.
    const float bottom = std::max(geometry.plotBottom, 1.0f);
    const auto height = [&](float q0, juce::Point<float> handle, bool needsSpan)
    {
        // Without a usable plot width the height is reported as the middle. The wear handle also
        // needs a nonzero span.
        if (!(geometry.plotWidth > 0.0f) || (needsSpan && totalMs == 0.0f))
            return 0.5f;
        // A handle starting within the first 2% of the span reports 0.
        if (q0 <= 0.02f)
            return 0.0f;
        return std::clamp(handle.y / bottom, 0.0f, 1.0f);
    };
    state.decayHandleY = height(c.decayHandleStart(), c.decayHandle(), false);
    state.wearHandleY = height(c.wearHandleStart(), c.wearHandle(), true);
}

void VisualizerComponent::setVorlOverlayWanted(bool wanted)
{
    // Kept so each later setDisplayState selects with the same wish.
    vorlOverlayWanted = wanted;
    overlays.select(state, vorlOverlayWanted);
}

void VisualizerComponent::setDisplayState(const DisplayState& newState)
{
    // The display repaints only when what it draws changed; the overlays below follow the
    // animation phases themselves.
    const bool plotChanged = !drawsTheSame(state, newState);
    // The labels' texts are made only when their numbers change: this runs thirty times a second.
    const bool labelsChanged =
        !labelsShown || state.decaySteps != newState.decaySteps || state.lengthMs != newState.lengthMs;
    // Assigned only after both comparisons, which need the old state.
    state = newState;
    // Handle heights live in state, so they are recomputed from the new record before the overlays
    // receive it.
    updateHandleHeights();
    overlays.setState(state);
    // Selection follows setState so the shown overlay already holds the new record.
    overlays.select(state, vorlOverlayWanted);

    const auto caption = decayModeCaption(state.decayMode);
    // Comparing the stored text avoids a button repaint on every tick.
    if (decayModeButton.text != caption)
    {
        decayModeButton.text = caption;
        decayModeButton.setButtonText(caption);
        decayModeButton.repaint();
    }
    // Steps apply only to Step and Wavey, and only once the tree is bound.
    stepsLabel.setVisible(tree != nullptr && state.decayMode != 0);
    if (labelsChanged)
    {
        stepsLabel.setText(juce::String(state.decaySteps) + " steps", juce::dontSendNotification);
        lengthLabel.setText(lengthText(state.lengthMs, " ms", " s"), juce::dontSendNotification);
        labelsShown = true;
    }
    if (plotChanged)
        repaint();
}

void VisualizerComponent::setStartEndTexts(const juce::String& startText, const juce::String& endText)
{
    strip.setReadoutTexts(startText, endText);
}

void VisualizerComponent::resized()
{
    // The std::min guards keep bounds non-negative on tiny sizes; e.g. at h = 30 the strip fills
    // the whole height and the overlays get none.
    const int w = getWidth();
    const int h = getHeight();
    const auto geometry = plot();
    const auto right = static_cast<int>(geometry.right);
    for (auto* overlay : overlays.all())
        overlay->setBounds(0, 0, w, h - std::min(h, 54));
    strip.setBounds(0, h - std::min(h, 40), w, std::min(h, 40));
    // A 14 px axis slider sits directly above the strip and spans out to the plot's right edge.
    lengthSlider.setBounds(0, strip.getY() - 14, right, 14);

    // Not placed by the plot: the decay mode and steps in the top right corner of the plot,
    // the length beside them.
    decayModeButton.setBounds(right - 54, 3, 50, 14);
    stepsLabel.setBounds(right - 54, 19, 50, 12);
    lengthLabel.setBounds(right - 150, 3, 92, 14);
}

// ---- Mouse -------------------------------------------------------------------------------

VisualizerComponent::Handle VisualizerComponent::handleAt(juce::Point<float> position) const
{
    // Predelay wins outright. Wear counts only while tape is on. When both decay and wear are in
    // range the nearer wins, and a tie goes to decay. Falloff is a vertical band at any height.
    const auto c = curves();
    if (position.getDistanceFrom(c.predelayHandle()) <= kPredelayRadius)
        return Handle::predelay;
    const float toDecay = position.getDistanceFrom(c.decayHandle());
    const float toWear = state.tapeOn ? position.getDistanceFrom(c.wearHandle()) : 1.0e9f;
    if (toDecay <= kHandleRadius || toWear <= kHandleRadius)
        return toWear < toDecay ? Handle::wear : Handle::decay;
    if (std::abs(position.x - c.falloffX()) <= kFalloffRadius)
        return Handle::falloff;
    return Handle::none;
}

void VisualizerComponent::setCursorFor(Handle handle)
{
    setMouseCursor(handle == Handle::none ? juce::MouseCursor::NormalCursor
                                          : juce::MouseCursor::PointingHandCursor);
}

void VisualizerComponent::setHovered(Handle handle)
{
    // The hover callbacks fire only when the pointer crosses into or out of the predelay mark, not
    // on every move.
    const bool overPredelay = handle == Handle::predelay;
    if (overPredelay != predelayHovered)
    {
        predelayHovered = overPredelay;
        if (overPredelay ? static_cast<bool>(onHoverStart) : static_cast<bool>(onHoverEnd))
            (overPredelay ? onHoverStart : onHoverEnd)(vorl::ParamId::predelay);
    }
    setCursorFor(handle);
    // Repaints only when the hovered handle changes.
    if (handle != hovered)
    {
        hovered = handle;
        repaint();
    }
}

void VisualizerComponent::mouseMove(const juce::MouseEvent& e)
{
    // Events forwarded from the steps label arrive here too and are ignored.
    if (e.eventComponent != this)
        return;
    setHovered(handleAt(e.position));
}

void VisualizerComponent::mouseExit(const juce::MouseEvent& e)
{
    if (e.eventComponent != this)
        return;
    setHovered(Handle::none);
    setMouseCursor(juce::MouseCursor::NormalCursor);
}

void VisualizerComponent::startSliderDrag(TdSlider& slider)
{
    // Any slider other than decay or wear uses the falloff slot. emplace on a slot that is already
    // engaged destroys the old notification, which ends that drag, before opening a new one.
    auto& drag = &slider == &decaySlider ? decayDrag : &slider == &wearSlider ? wearDrag : falloffDrag;
    // The notification opens the host gesture through the slider's attachment.
    drag.emplace(slider);
    if (slider.onDragStart)
        slider.onDragStart(slider.paramId);
}

void VisualizerComponent::endSliderDrags()
{
    // Each slot is paired with its slider so the right end callback follows each notification.
    const std::pair<std::optional<juce::Slider::ScopedDragNotification>*, TdSlider*> drags[] = {
        {&decayDrag, &decaySlider}, {&wearDrag, &wearSlider}, {&falloffDrag, &falloffSlider}};
    for (auto [drag, slider] : drags)
    {
        if (!drag->has_value())
            continue;
        // Destroying the notification ends the slider drag before listeners hear of it.
        drag->reset();
        if (slider->onDragEnd)
            slider->onDragEnd(slider->paramId);
    }
}

void VisualizerComponent::mouseDown(const juce::MouseEvent& e)
{
    // Dragging the steps label changes the step count. The press position is converted to this
    // component's coordinates so it matches what mouseDrag measures.
    if (e.eventComponent == &stepsLabel)
    {
        if (state.decayMode == 0)
            return;
        drag.begin(Handle::steps, e.getEventRelativeTo(this).position,
                   parameterValue(vorl::ParamId::decaySteps, 4.0f));
        // Steps have no hidden slider, so the host gesture is opened here directly.
        beginGesture(parameter(vorl::ParamId::decaySteps));
        // Lets a vertical drag continue past the screen edge; mouseUp turns it off.
        e.source.enableUnboundedMouseMovement(true);
        return;
    }
    if (e.eventComponent != this)
        return;

    const auto c = curves();
    const auto position = e.position;
    switch (handleAt(position))
    {
    case Handle::predelay:
        // Ctrl-click or right-click types a value instead of dragging.
        if (e.mods.isCtrlDown() || e.mods.isRightButtonDown())
        {
            openPredelayEntry();
            return;
        }
        // The drag starts from the time that is heard, not the stored value, which may be a note.
        drag.begin(Handle::predelay, position, soundingPredelayMs());
        setMouseCursor(juce::MouseCursor::DraggingHandCursor);
        beginGesture(predelay);
        if (onDragStart)
            onDragStart(vorl::ParamId::predelay);
        return;
    // A decay drag also carries the falloff line. The press's offset from that line is recorded so
    // the line does not jump to the pointer.
    case Handle::decay:
        drag.begin(Handle::decay, position, static_cast<float>(decaySlider.getValue()),
                   position.x - c.falloffX());
        startSliderDrag(falloffSlider);
        startSliderDrag(decaySlider);
        return;
    case Handle::wear:
        drag.begin(Handle::wear, position, static_cast<float>(wearSlider.getValue()));
        startSliderDrag(wearSlider);
        return;
    case Handle::falloff:
        drag.begin(Handle::falloff, position, 0.0f, position.x - c.falloffX());
        startSliderDrag(falloffSlider);
        return;
    // handleAt never returns steps; the steps label is handled above.
    case Handle::steps:
    case Handle::none:
        return;
    }
}

void VisualizerComponent::mouseDrag(const juce::MouseEvent& e)
{
    // Relative to this component because steps drags are pressed on the label.
    const auto position = e.getEventRelativeTo(this).position;
    const auto geometry = plot();
    // The falloff value at the pointer, computed from the current span, predelay and length.
    const auto falloffHere = [&]
    { return drag.falloffAt(position.x, geometry, totalMs, state.predelayMs, state.lengthMs); };
    switch (drag.handle())
    {
    case Handle::steps:
        setParameter(parameter(vorl::ParamId::decaySteps), static_cast<float>(drag.stepsAt(position.y)));
        break;
    case Handle::predelay:
    {
        // E.g. a 2400 ms span over 480 px gives 5 ms per pixel; the width floor of 1 avoids
        // dividing by zero.
        const float msPerPixel = totalMs / std::max(geometry.plotWidth, 1.0f);
        setPredelayFromMs(
            drag.predelayMsAt(position.x, e.mods.isCtrlDown(), soundingPredelayMs(), msPerPixel));
        break;
    }
    case Handle::decay:
        // Synchronous notification makes the attachment write the parameter at once, inside the
        // gesture opened by startSliderDrag.
        decaySlider.setValue(drag.decayCurveAt(position.y, geometry), juce::sendNotificationSync);
        falloffSlider.setValue(falloffHere(), juce::sendNotificationSync);
        break;
    case Handle::wear:
        wearSlider.setValue(drag.wearAt(position.x, geometry), juce::sendNotificationSync);
        break;
    case Handle::falloff:
        falloffSlider.setValue(falloffHere(), juce::sendNotificationSync);
        break;
    // A drag that started on no handle changes nothing.
    case Handle::none:
        break;
    }
}

void VisualizerComponent::mouseUp(const juce::MouseEvent& e)
{
    // The handle is read before drag.end(), which clears it; the slider callbacks that follow
    // already see no drag.
    const Handle ended = drag.handle();
    drag.end();
    // Ends every open drag and gesture regardless of where the press began.
    endSliderDrags();
    endGesture(gestureParameter);
    if (ended == Handle::predelay && onDragEnd)
        onDragEnd(vorl::ParamId::predelay);
    setMouseCursor(juce::MouseCursor::NormalCursor);
    e.source.enableUnboundedMouseMovement(false);
    if (ended != Handle::none)
        repaint();
}

void VisualizerComponent::mouseDoubleClick(const juce::MouseEvent& e)
{
    if (e.eventComponent == &stepsLabel)
    {
        // Double-clicking the steps label restores 4 steps in one gesture.
        setParameterAsGesture(vorl::ParamId::decaySteps, 4.0f);
        return;
    }
    if (e.eventComponent != this)
        return;
    // Double-clicking the predelay mark sets it to 0 ms.
    if (e.position.getDistanceFrom(curves().predelayHandle()) <= kPredelayRadius && predelay != nullptr)
    {
        predelay->beginChangeGesture();
        setParameter(predelay, 0.0f);
        predelay->endChangeGesture();
    }
}

float VisualizerComponent::soundingPredelayMs() const
{
    // Converts the normalised value back to stored units, then to heard milliseconds. Without a
    // parameter it uses the display record.
    return predelay != nullptr ? predelayTiming.soundingMs(predelay->convertFrom0to1(predelay->getValue()))
                               : state.predelayMs;
}

// The user works in the milliseconds they hear; a note-valued predelay keeps the nearest note.
void VisualizerComponent::setPredelayFromMs(float ms)
{
    // Clamps the request to between 0 and the heard time of the longest stored value, converts it
    // back to a stored value, then keeps that within 0..2000.
    const float longest = predelayTiming.soundingMs(kMaxPredelayMs);
    setParameter(predelay,
                 std::clamp(predelayTiming.storedFor(std::clamp(ms, 0.0f, longest)), 0.0f, kMaxPredelayMs));
}

float VisualizerComponent::parsePredelayText(const juce::String& typed)
{
    // Milliseconds as the read-out shows them ("326 ms", "1.20 s", "326"); NaN for text that is
    // no time, which leaves the predelay as it was.
    const auto ms = vorl::parameterValueFromText(vorl::ParamId::predelay, typed, {});
    // NaN here makes the entry callback return without changing anything.
    return ms ? *ms : std::numeric_limits<float>::quiet_NaN();
}

void VisualizerComponent::openPredelayEntry()
{
    if (predelay == nullptr)
        return;
    // Truncated to whole milliseconds for the box's starting text.
    const int current = static_cast<int>(soundingPredelayMs());
    // The box may answer after this component is gone; the SafePointer is then null and the
    // callback returns.
    juce::Component::SafePointer<VisualizerComponent> safeThis(this);
    auto entry = std::make_unique<ValueEntryBox>(juce::String(current) + " ms",
                                                 [safeThis](const juce::String& text)
                                                 {
                                                     auto* self = safeThis.getComponent();
                                                     if (self == nullptr || self->predelay == nullptr)
                                                         return;
                                                     const float ms = parsePredelayText(text);
                                                     if (!std::isfinite(ms))
                                                         return;
                                                     self->predelay->beginChangeGesture();
                                                     self->setPredelayFromMs(ms);
                                                     self->predelay->endChangeGesture();
                                                 });
    // A 20×20 box centred on the predelay mark, used to place the entry.
    const auto handle = curves().predelayHandle().roundToInt();
    ValueEntryBox::launch(std::move(entry), *this, juce::Rectangle<int>(20, 20).withCentre(handle));
}
} // namespace vorl
