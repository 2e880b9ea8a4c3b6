#include "VeskEditor.h"

namespace vesk
{
orvek::Accent VeskEditor::productAccent()
{
    return { juce::Colour (0xff4dffb0), juce::Colour (0xff1fb8a6), juce::Colour (0xff19a974), juce::Colour (0xff85aeb1) };
}

VeskEditor::VeskEditor (VeskProcessor& p)
    : orvek::OrvekEditor (p, "Vesk", productAccent(), baseWidth, baseHeight), processor (p)
{
    finishSetup();
}

VeskEditor::~VeskEditor() = default;

void VeskEditor::layoutProduct (juce::Rectangle<int>) {}
} // namespace vesk
