/*
 * Turns the header's bounds into rectangles and turns text and scale values into what the header
 * shows, without drawing anything. headerBarLayout reserves the brand area on the left, stacks the
 * controls inward from the right edge, and centres the preset group on the full bounds. groupUnion
 * joins that group into one plate for the painters. shortenPresetName and presetNameRoom together
 * decide the text the preset field draws. The scale helpers label and tick the entries of the size
 * menu.
 */
#include "HeaderBarRules.h"

#include <algorithm>
#include <cmath>

namespace orvek
{
juce::Rectangle<int> HeaderBarLayout::groupUnion() const
{
    juce::Rectangle<int> area;
    // Empty rectangles are skipped. If all three are empty the result stays empty.
    for (const auto& r : { presetField, previous, save })
        if (! r.isEmpty())
            area = area.isEmpty() ? r : area.getUnion (r);
    return area;
}

HeaderBarLayout headerBarLayout (juce::Rectangle<int> bounds, int skin)
{
    HeaderBarLayout layout;
    // 12 px come off each side and 8 px off the top. 8 + 2 px come off the bottom.
    auto inner = bounds.reduced (12, 8).withTrimmedBottom (2);
    const int top = inner.getY();
    const int height = inner.getHeight();

    const int brandWidth = skin == 0 ? 330 : skin == 1 ? 200 : 300;
    layout.brandArea = inner.removeFromLeft (brandWidth);

    const int chipWidth = skin == 0 ? 40 : 30;
    const int chipHeight = std::min (height, 28);
    const int chipY = top + (height - chipHeight) / 2;
    // Each chip comes off the right end of what is left of inner. It is at most 28 px tall and
    // centred vertically in inner.
    auto chip = [&] { return inner.removeFromRight (chipWidth).withY (chipY).withHeight (chipHeight); };

    // Controls are cut from the right edge inward in this order, with fixed gaps between them:
    // settings, copy, chipB, chipA, redo, undo.
    layout.settings = inner.removeFromRight (30);
    inner.removeFromRight (12);
    layout.copy = inner.removeFromRight (28);
    inner.removeFromRight (4);
    layout.chipB = chip();
    inner.removeFromRight (4);
    layout.chipA = chip();
    inner.removeFromRight (16);
    layout.redo = inner.removeFromRight (28);
    inner.removeFromRight (2);
    layout.undo = inner.removeFromRight (28);

    // The group is 28 + 4 + 238 + 4 + 28 + 28 = 330 px wide, with next and save touching. It is
    // centred on the whole bounds and placed without reference to inner.
    const int x0 = bounds.getX() + (bounds.getWidth() - 330) / 2;
    layout.previous = { x0, top, 28, height };
    layout.presetField = { x0 + 32, top, 238, height };
    layout.next = { x0 + 274, top, 28, height };
    layout.save = { x0 + 302, top, 28, height };
    return layout;
}

juce::String shortenPresetName (const juce::String& name,
                                const std::function<float (const juce::String&)>& textWidth,
                                float availableWidth)
{
    auto tooWide = [&] (const juce::String& text) { return std::ceil (textWidth (text)) > availableWidth; };
    if (! tooWide (name))
        return name;

    auto shortened = name;
    // One character is dropped at a time until the text plus "..." fits. The loop stops at one
    // character even if that still does not fit.
    while (shortened.length() >= 2 && tooWide (shortened + "..."))
        shortened = shortened.dropLastCharacters (1);
    return shortened.trimEnd() + "...";
}

float presetNameRoom (int fieldWidth, float starWidth, bool edited)
{
    const float area = static_cast<float> (std::max (fieldWidth - 36, 0));
    const float reserve = edited ? std::ceil (starWidth) + 3.0f : 0.0f;
    // Example: a 238 px field gives an area of 202. With a 7.3 px star the reserve is ceil(7.3) +
    // 3 = 11, so the room is 202 - 22 = 180.
    return area - 2.0f * reserve;
}

juce::String interfaceScaleLabel (float scale)
{
    return juce::String (static_cast<int> (std::round (scale * 100.0f))) + "%";
}

bool isInterfaceScaleTicked (float storedScale, float scale)
{
    // The sizes are 0.25 apart, so the 0.02 tolerance ticks one item even when the stored float
    // has drifted a little.
    return std::abs (storedScale - scale) < 0.02f;
}
} // namespace orvek
