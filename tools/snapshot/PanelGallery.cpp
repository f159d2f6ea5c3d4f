/*
 * Builds gallery pages for single editor panels: the effect bodies, the main controls strip, a
 * tremolo section in four states, the preset row and the preset menu. Each page is a `PanelPage`
 * that owns its own processor and look and feel. Parameters are set through `setPlain`, and `show`
 * hands over one panel, positions it and sizes the page around it. The preset menu is painted by
 * `MenuPreview` through the look and feel, since no popup window can open here.
 */
#include "PanelGallery.h"

#include "editor/AccordionComponent.h"
#include "editor/MainControlsComponent.h"
#include "editor/PresetMenu.h"
#include "editor/PresetPanelComponent.h"
#include "processor/ParameterIds.h"
#include "processor/PluginProcessor.h"
#include "widgets/ModulatorBody.h"
#include "widgets/Palette.h"
#include "widgets/PitchBody.h"
#include "widgets/TapeDegradationBody.h"
#include "widgets/TdLookAndFeel.h"

namespace vorl::snapshot
{
namespace
{
// `open` and `unpowered` both end fully expanded, `opening` stops half-way through the unfolding,
// and `closed` is never expanded.
enum class SectionState
{
    open,
    closed,
    opening,
    unpowered,
};

constexpr int kMargin = 12;
constexpr int kContentWidth = 436;

// A page around one panel at the editor's content width, with its own processor and look and
// feel; the panel is built last and released first.
class PanelPage : public juce::Component
{
public:
    PanelPage() { setLookAndFeel(&lookAndFeel); }
    // Releasing the panel before the look and feel is detached lets it be destroyed while the
    // processor and look and feel it uses still exist.
    ~PanelPage() override
    {
        panel.reset();
        setLookAndFeel(nullptr);
    }

    // Takes ownership, replacing any earlier panel. With the 12-pixel margin, the page is 460 wide
    // and the given height plus 24 high.
    template <typename T> T& show(std::unique_ptr<T> owned, int height)
    {
        auto& ref = *owned;
        panel = std::move(owned);
        addAndMakeVisible(ref);
        ref.setBounds(kMargin, kMargin, kContentWidth, height);
        setSize(kContentWidth + 2 * kMargin, height + 2 * kMargin);
        return ref;
    }

    // Takes a value in parameter units, such as 35 for 35 %, converts it with the parameter's
    // range, and notifies as a host would. An unknown ID is skipped.
    void setPlain(const char* id, float plainValue)
    {
        if (auto* parameter = processor.apvts.getParameter(id))
            parameter->setValueNotifyingHost(parameter->convertTo0to1(plainValue));
    }

    void paint(juce::Graphics& g) override { g.fillAll(Palette::windowBg); }

    TdLookAndFeel lookAndFeel;
    TarnelDelayAudioProcessor processor;
    std::unique_ptr<juce::Component> panel;
};

// Gives a body the inset it has inside its section.
class PaddedBody : public juce::Component
{
public:
    static constexpr int kPadding = 6;

    explicit PaddedBody(std::unique_ptr<juce::Component> bodyIn) : body(std::move(bodyIn))
    {
        addAndMakeVisible(*body);
    }
    // The body is inset 6 pixels on every side within whatever bounds the section gives this
    // wrapper.
    void resized() override { body->setBounds(getLocalBounds().reduced(kPadding, kPadding)); }

private:
    std::unique_ptr<juce::Component> body;
};

template <typename Body> std::unique_ptr<juce::Component> bodyPage(juce::Colour colour, int height)
{
    auto page = std::make_unique<PanelPage>();
    // The body is bound to the page's own processor, so the page must outlive it, which
    // `PanelPage`'s destructor order ensures.
    auto body = std::make_unique<Body>(page->processor.apvts);
    body->setSliderColour(colour);
    body->refresh();
    page->show(std::move(body), height);
    return page;
}
std::unique_ptr<juce::Component> createTremoloBodyPage()
{
    return bodyPage<TremoloBody>(Palette::accentGreen, 76);
}

std::unique_ptr<juce::Component> createWaveBodyPage()
{
    return bodyPage<WaveBody>(Palette::accentPurple, 76);
}

std::unique_ptr<juce::Component> createPitchBodyPage()
{
    auto page = std::make_unique<PanelPage>();
    // The parameters are set before the body is constructed, so the body's first `refresh` already
    // shows them.
    page->setPlain(vorl::ParamId::pitch, 12.0f);
    page->setPlain(vorl::ParamId::pitchDepth, 40.0f);
    page->setPlain(vorl::ParamId::pitchRate, 350.0f);
    page->setPlain(vorl::ParamId::pitchShape, 6.0f);
    auto body = std::make_unique<PitchBody>(page->processor.apvts);
    body->setSliderColour(Palette::accentBlue);
    body->refresh();
    page->show(std::move(body), 76);
    return page;
}

std::unique_ptr<juce::Component> createTapeBodyPage()
{
    auto page = std::make_unique<PanelPage>();
    page->setPlain(vorl::ParamId::tape, 1.0f); // tape on, flutter at 0: the motion rows dim
    auto body = std::make_unique<TapeDegradationBody>(page->processor.apvts);
    body->setSliderColour(Palette::accentOrange);
    body->refresh();
    page->show(std::move(body), 118);
    return page;
}

std::unique_ptr<juce::Component> createMainControlsPage(bool muted)
{
    auto page = std::make_unique<PanelPage>();
    page->setPlain(vorl::ParamId::pingPongAmount, 35.0f);
    page->setPlain(vorl::ParamId::widen, muted ? 0.0f : 10.5f);
    page->setPlain(vorl::ParamId::noMid, muted ? 1.0f : 0.0f);
    auto strip = std::make_unique<MainControlsComponent>(page->processor.apvts);
    // Into the bright phase of the blink.
    for (int tick = 0; tick < MainControlsComponent::kBlinkTicks; ++tick)
        strip->tick();
    page->show(std::move(strip), 24);
    return page;
}

std::unique_ptr<juce::Component> createSectionPage(SectionState state)
{
    // 76 for the body plus 6 pixels of padding above and below gives 88.
    constexpr int bodyHeight = 76 + 2 * PaddedBody::kPadding;
    auto page = std::make_unique<PanelPage>();
    page->setPlain(vorl::ParamId::tremoloShape, 1.0f);
    auto section = std::make_unique<AccordionComponent>(
        "TREMOLO",
        AccordionColors{Palette::greenEdge, Palette::greenFill, Palette::accentGreen, Palette::textDim},
        TdButton::green);
    auto body = std::make_unique<TremoloBody>(page->processor.apvts);
    body->setSliderColour(Palette::accentGreen);
    body->refresh();
    section->setContent(std::make_unique<PaddedBody>(std::move(body)));
    section->setBodyHeight(bodyHeight);
    section->showSyncButton();
    // Only `unpowered` switches the section off; it is still expanded below.
    section->setPowered(state != SectionState::unpowered);

    // The page is sized for the fully open section, so the closed and opening states leave empty
    // space beneath the header.
    auto& shown = page->show(std::move(section), AccordionComponent::kHeaderHeight + bodyHeight);
    if (state != SectionState::closed)
    {
        shown.setExpanded(true);
        // Half-way through the 200 ms unfolding, or at its end.
        const auto elapsed = state == SectionState::opening ? AccordionComponent::kAnimationMs / 2
                                                            : AccordionComponent::kAnimationMs;
        // The step time is measured from the section's own animation start, so the result does not
        // depend on the wall clock.
        shown.stepAnimation(shown.getAnimationStartMs() + elapsed);
    }
    return page;
}

std::unique_ptr<juce::Component> createPresetPanelPage(bool changed)
{
    auto page = std::make_unique<PanelPage>();
    auto panel =
        std::make_unique<PresetPanelComponent>(page->processor.currentPreset, page->processor.presetLibrary);
    auto& processor = page->processor;
    // The captured processor reference stays valid because the page owns the processor and
    // releases the panel first.
    panel->onPatchSelected = [&processor](const presets::Patch& patch) { processor.applyPatch(patch); };
    if (const auto* patch = processor.presetLibrary.findPatchById(presets::kInitPatchId))
        panel->loadPatch(*patch);
    page->show(std::move(panel), 26);
    // The parameter is moved after the panel has loaded the patch, so the panel sees it as a
    // change from the loaded preset.
    if (changed)
        page->setPlain(vorl::ParamId::dryWet, 42.0f);
    return page;
}

// Paints a menu the way the framework's popup window does, through the look and feel: the
// top level with its first sub-menu unfolded beside it (the popup window itself needs a
// desktop window, which a headless render does not have).
class MenuPreview : public juce::Component
{
public:
    // Only the first item that has a sub-menu is unfolded; a menu without one draws a single
    // column.
    explicit MenuPreview(juce::PopupMenu menuIn) : menu(std::move(menuIn))
    {
        for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
            if (it.getItem().subMenu != nullptr)
            {
                unfolded = it.getItem().subMenu.get();
                unfoldedTitle = it.getItem().text;
                break;
            }
    }

    static constexpr int kColumnWidth = 200;

    // The taller of the top column and the sub-menu column, where the sub-menu starts at its
    // parent item's row.
    int idealHeight()
    {
        const int top = columnHeight(menu);
        // Measurements go through `getLookAndFeel`, so the caller must set the look and feel
        // before asking for the height.
        return juce::jmax(top, unfolded != nullptr ? columnHeight(*unfolded) + rowOf(unfoldedTitle) : 0);
    }

    void paint(juce::Graphics& g) override
    {
        // The parent item of the unfolded sub-menu is drawn highlighted.
        paintColumn(g, menu, {0, 0, kColumnWidth, columnHeight(menu)}, unfoldedTitle);
        if (unfolded != nullptr)
            paintColumn(g, *unfolded,
                        {kColumnWidth - 4, rowOf(unfoldedTitle), kColumnWidth, columnHeight(*unfolded)}, {});
    }

private:
    int itemHeight(const juce::PopupMenu::Item& item)
    {
        int width = 0, height = 0;
        // `-1` asks for the look and feel's standard item height; only the height is used.
        getLookAndFeel().getIdealPopupMenuItemSize(item.text, item.isSeparator, -1, width, height);
        return height;
    }

    // Items start at y = 4, and the 8 extra pixels leave 4 above and 4 below them.
    int columnHeight(const juce::PopupMenu& column)
    {
        int height = 8;
        for (juce::PopupMenu::MenuItemIterator it(column); it.next();)
            height += itemHeight(it.getItem());
        return height;
    }

    // Returns the top offset of the named sub-menu item in the top-level menu, or 0 if there is
    // none.
    int rowOf(const juce::String& text)
    {
        int y = 4;
        for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
        {
            if (it.getItem().text == text && it.getItem().subMenu != nullptr)
                return y;
            y += itemHeight(it.getItem());
        }
        return 0;
    }

    void paintColumn(juce::Graphics& g, const juce::PopupMenu& column, juce::Rectangle<int> area,
                     const juce::String& highlighted)
    {
        auto& lf = getLookAndFeel();
        // The saved state restores the origin after the column, so the second column is placed
        // from the component's own origin.
        juce::Graphics::ScopedSaveState state(g);
        g.setOrigin(area.getPosition());
        lf.drawPopupMenuBackground(g, area.getWidth(), area.getHeight());
        int y = 4;
        for (juce::PopupMenu::MenuItemIterator it(column); it.next();)
        {
            const auto& item = it.getItem();
            const int h = itemHeight(item);
            const bool isHighlighted = item.subMenu != nullptr && item.text == highlighted;
            lf.drawPopupMenuItem(g, {0, y, area.getWidth(), h}, item.isSeparator, item.isEnabled,
                                 isHighlighted, item.isTicked, item.subMenu != nullptr, item.text,
                                 item.shortcutKeyDescription, nullptr, nullptr);
            y += h;
        }
    }

    juce::PopupMenu menu;
    const juce::PopupMenu* unfolded = nullptr;
    juce::String unfoldedTitle;
};

std::unique_ptr<juce::Component> createPresetMenuPage()
{
    auto page = std::make_unique<PanelPage>();
    auto& library = page->processor.presetLibrary;
    const auto* current = library.findPatchById(presets::kInitPatchId);
    const auto built =
        buildPresetMenu(library, {current != nullptr ? current->name : juce::String("INIT"),
                                  current != nullptr ? current->getId() : juce::String("INIT"), true});
    auto preview = std::make_unique<MenuPreview>(built.menu);
    // Set here because the preview is not yet a child of the page, and `idealHeight` must measure
    // with the page's look and feel.
    preview->setLookAndFeel(&page->lookAndFeel);
    const int height = preview->idealHeight();
    page->show(std::move(preview), height);
    return page;
}

} // namespace

// Each factory builds a new page on every call, so each page has its own processor and state.
std::vector<GalleryEntry> panelGalleryEntries()
{
    return {
        {"body-tremolo", "tremolo body: rate, depth, shape picker, phase and offset", createTremoloBodyPage},
        {"body-wave", "wave body: rate, density, shape picker, phase and offset", createWaveBodyPage},
        {"body-pitch", "pitch/chorus body with the smooth random shape picked", createPitchBodyPage},
        {"body-tape", "tape body, tape on with no flutter: the motion rows dimmed", createTapeBodyPage},
        {"main-controls", "width and ping-pong strip", [] { return createMainControlsPage(false); }},
        {"main-controls-muted", "No Mid with width at 0: MUTED", [] { return createMainControlsPage(true); }},
        {"section-open", "tremolo section open and powered",
         [] { return createSectionPage(SectionState::open); }},
        {"section-closed", "tremolo section closed", [] { return createSectionPage(SectionState::closed); }},
        {"section-opening", "tremolo section half-way through opening",
         [] { return createSectionPage(SectionState::opening); }},
        {"section-unpowered", "tremolo section open and switched off",
         [] { return createSectionPage(SectionState::unpowered); }},
        {"preset-panel", "preset row on the default preset", [] { return createPresetPanelPage(false); }},
        {"preset-panel-changed", "preset row after a watched parameter moved",
         [] { return createPresetPanelPage(true); }},
        {"preset-menu", "preset menu with its first sub-menu unfolded", createPresetMenuPage},
    };
}
} // namespace vorl::snapshot
