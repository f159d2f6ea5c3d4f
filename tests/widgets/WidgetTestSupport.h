#pragma once

#include "widgets/ComponentSearch.h"
#include "widgets/TdButton.h"
#include "widgets/TdSlider.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <stdexcept>

namespace vorl::test
{
// A synthetic mouse event on a component, in its local coordinates. No display is needed:
// the event only carries positions and modifiers.
inline juce::MouseEvent
mouseEvent(juce::Component& component, juce::Point<float> position,
           juce::ModifierKeys mods = juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier),
           juce::Point<float> downPosition = {}, int clicks = 1)
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), position, mods,
                            juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, &component,
                            &component, now, downPosition, now, clicks, position != downPosition);
}

inline const juce::ModifierKeys leftButton{juce::ModifierKeys::leftButtonModifier};
inline const juce::ModifierKeys leftButtonWithCtrl{juce::ModifierKeys::leftButtonModifier |
                                                   juce::ModifierKeys::ctrlModifier};
inline const juce::ModifierKeys rightButton{juce::ModifierKeys::rightButtonModifier};

// Runs the message loop briefly so that posted messages (button clicks) are delivered.
inline void deliverMessages()
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil(30);
}

// The part of a window a test acts on, found as a user finds it: by its kind and what it shows.
// A missing part fails the test that looked for it.
template <typename T, typename Predicate> T& findPart(juce::Component& root, Predicate&& matches)
{
    if (auto* found = findDescendant<T>(root, matches))
        return *found;
    throw std::runtime_error(std::string("no such part: ") + typeid(T).name());
}

template <typename T> T& findPart(juce::Component& root)
{
    return findPart<T>(root, [](const T&) { return true; });
}

// The slider that moves a parameter.
inline TdSlider& sliderFor(juce::Component& root, const juce::String& paramId)
{
    return findPart<TdSlider>(root, [&paramId](const TdSlider& s) { return s.paramId == paramId; });
}

// A control by its title, what a screen reader says of it ("Dry/Wet", "History Back").
template <typename T = juce::Component> T& titled(juce::Component& root, const juce::String& title)
{
    return findPart<T>(root, [&title](const T& c) { return c.getTitle() == title; });
}

// A button by the caption it shows ("RAND", "Options").
inline TdButton& buttonShowing(juce::Component& root, const juce::String& caption)
{
    return findPart<TdButton>(root, [&caption](const TdButton& b) { return b.text == caption; });
}

// A label by the text it shows.
template <typename T = juce::Label> T& labelShowing(juce::Component& root, const juce::String& text)
{
    return findPart<T>(root, [&text](const T& l) { return l.getText() == text; });
}
} // namespace vorl::test
