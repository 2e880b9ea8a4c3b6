/*
 * Maps a product name to its header icon and to its title category. Only "Vesk" has entries of its
 * own; other names get the shared header icon and their own name back.
 */
#include "ProductMark.h"

#include "Icons.h"

#include <map>

namespace orvek
{
namespace
{
// A point with three waves running to the right.
juce::Path veskMark()
{
    juce::Path path;
    path.addEllipse (3.4f, 10.2f, 3.6f, 3.6f);
    // Three arcs of growing radius, centred on the dot's centre (5.2, 12.0) and each spanning the
    // same angles.
    for (float radius : { 5.5f, 10.0f, 14.5f })
        path.addPath (makeArcPath ({ 5.2f, 12.0f }, radius, 0.7207963f, 2.4207964f));
    return path;
}
} // namespace

juce::Path productIcon (const juce::String& productName)
{
    if (productName.toLowerCase() == "vesk")
        return veskMark();
    return makeHeaderIcon();
}

juce::String categoryFor (const juce::String& productName)
{
    static const std::map<juce::String, juce::String> categories { { "Vesk", "Delay" } };
    const auto found = categories.find (productName);
    return found != categories.end() ? found->second : productName;
}
} // namespace orvek
