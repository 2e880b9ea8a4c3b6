// The bar at the top of the canvas. For now only its background and the
// hooks the editor wires; the full bar replaces this.
#pragma once

#include "Skin.h"
#include "framework/processor/OrvekProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace orvek
{
class HeaderBar : public juce::Component
{
public:
    HeaderBar (OrvekProcessor& processor, juce::String productName);

    void paint (juce::Graphics& g) override;

    std::function<void (float)> onScalePicked;
    std::function<void (Skin)> onSkinPicked;

private:
    [[maybe_unused]] OrvekProcessor& processor; // for the full bar
    const juce::String productName;
};
} // namespace orvek
