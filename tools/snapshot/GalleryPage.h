/*
 * Provides a gallery page that owns its look and feel, its child components and a list of text
 * captions it paints itself. `make` creates a component, shows it and keeps it for the page's
 * lifetime. `adopt` only keeps a component alive. Captions are drawn over the window background in
 * the order they were added.
 */
#pragma once

#include "widgets/Palette.h"
#include "widgets/TdLookAndFeel.h"
#include "widgets/Typefaces.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

namespace vorl::snapshot
{
// 460 is the 436-pixel content width plus a 12-pixel margin on each side.
inline constexpr int kPageWidth = 460;
inline constexpr int kMargin = 12;

// A page with the editor's look and feel and background; captions are painted by the page.
class Page : public juce::Component
{
public:
    Page() { setLookAndFeel(&lookAndFeel); }
    // The look and feel is detached before the member itself is destroyed.
    ~Page() override { setLookAndFeel(nullptr); }

    void paint(juce::Graphics& g) override
    {
        g.fillAll(Palette::windowBg);
        g.setFont(Typefaces::consolas(10.0f));
        for (const auto& caption : captions)
        {
            g.setColour(caption.colour);
            // The final `true` shortens text that does not fit its area with an ellipsis instead
            // of overflowing.
            g.drawText(caption.text, caption.area, caption.justification, true);
        }
    }

    void caption(const juce::String& text, juce::Rectangle<int> area,
                 juce::Justification justification = juce::Justification::centredLeft,
                 juce::Colour colour = Palette::textDim)
    {
        captions.push_back({text, area, justification, colour});
    }

    // The returned reference stays valid as long as the page, since the page keeps the only owner.
    template <typename T, typename... Args> T& make(Args&&... args)
    {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        auto& ref = *owned;
        addAndMakeVisible(ref);
        owned_.push_back(std::move(owned));
        return ref;
    }

    // Keeps a component alive that is shown by another one (a call-out's content).
    void adopt(std::unique_ptr<juce::Component> component) { adopted.push_back(std::move(component)); }

    TdLookAndFeel lookAndFeel;

private:
    struct Caption
    {
        juce::String text;
        juce::Rectangle<int> area;
        juce::Justification justification;
        juce::Colour colour;
    };
    std::vector<Caption> captions;
    // Destroyed after the components that show them.
    std::vector<std::unique_ptr<juce::Component>> adopted;
    // Declared last, so it is destroyed first, before the adopted components and the look and
    // feel.
    std::vector<std::unique_ptr<juce::Component>> owned_;
};

inline void addHeading(Page& page, const juce::String& text, int y)
{
    // A 16-pixel-high yellow heading spanning the page between the margins, 436 pixels wide.
    page.caption(text, {kMargin, y, kPageWidth - 2 * kMargin, 16}, juce::Justification::centredLeft,
                 Palette::accentYellow);
}
} // namespace vorl::snapshot
