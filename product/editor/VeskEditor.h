// The delay's editor. For now the framework's shell with an empty product
// area; the repeat display, the plates and the output strip come with it later.
#pragma once

#include "framework/ui/OrvekEditor.h"
#include "product/engine/VeskProcessor.h"

namespace vesk
{
class VeskEditor : public orvek::OrvekEditor
{
public:
    explicit VeskEditor (VeskProcessor& processor);
    ~VeskEditor() override;

    void layoutProduct (juce::Rectangle<int> area) override;

    static constexpr int baseWidth = 820;
    static constexpr int baseHeight = 620;
    static orvek::Accent productAccent();

    VeskProcessor& processor;
};
} // namespace vesk
