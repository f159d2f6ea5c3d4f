#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// Gallery pages of the widgets one by one: each kind in its states, on the editor's background.
namespace vorl::snapshot
{
std::unique_ptr<juce::Component> createSliderKinds();
std::unique_ptr<juce::Component> createFilterSlider();
std::unique_ptr<juce::Component> createButtons();
std::unique_ptr<juce::Component> createModeSwitch();
std::unique_ptr<juce::Component> createButtonGrid();
std::unique_ptr<juce::Component> createValueEntry();
std::unique_ptr<juce::Component> createLookAndFeel();
std::unique_ptr<juce::Component> createAbout();
std::unique_ptr<juce::Component> createFolderMessage();
std::unique_ptr<juce::Component> createNotices();
} // namespace vorl::snapshot
