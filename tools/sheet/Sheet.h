// Contact sheets: pictures of the editor's parts, written as PNG so that a
// person can look at them. Each sheet registers itself under a name.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <map>

namespace orvek::sheet
{
using Painter = std::function<juce::Image()>;

std::map<juce::String, Painter>& registry();

struct Registration
{
    Registration (const juce::String& name, Painter painter) { registry()[name] = std::move (painter); }
};
} // namespace orvek::sheet
