// Text drawn with its glyph origins on the device pixel grid, which keeps
// small text sharp at any editor scale. All of these draw with the graphics
// context's current font and colour.
#pragma once

#include <juce_graphics/juce_graphics.h>

namespace orvek
{
// One line fitted into the area: positive tracking goes first, then the font
// is squeezed, never below 80 %, then the line is cut (with an ellipsis when asked).
void drawTextSnapped (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area,
                      juce::Justification justification, bool useEllipsis);

// JUCE's fitted text layout (0 as minimum scale: JUCE's default), snapped.
void drawFittedTextSnapped (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> area,
                            juce::Justification justification, int maximumLines, float minimumHorizontalScale = 0.0f);

// One line on a baseline from x, moved left by its width for right
// alignment, by half of it for horizontal centring.
void drawTextAt (juce::Graphics& g, const juce::String& text, int x, int baselineY, juce::Justification justification);

// Snaps an arrangement to the context's device pixels and draws it.
void snapGlyphsToPixels (juce::Graphics& g, juce::GlyphArrangement& glyphs);

// The rules behind the routines, for tests and for painters that measure.
// The font drawTextSnapped uses for a text in a width.
juce::Font fitFontToWidth (juce::Font font, const juce::String& text, float width);
// Moves every glyph origin onto the grid of a physical pixel scale (halves away from zero).
void snapGlyphPositions (juce::GlyphArrangement& glyphs, float physicalScale);
// The one-line arrangement drawTextSnapped draws.
juce::GlyphArrangement snappedLineLayout (const juce::Font& font, const juce::String& text, juce::Rectangle<float> area,
                                          juce::Justification justification, bool useEllipsis);
} // namespace orvek
