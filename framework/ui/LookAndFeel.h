// Themes everything JUCE draws for the framework: popup menus, alert
// windows, tooltips, text buttons, text editors and the resize corner. One
// object is shared by all open editors; its drawing reads the current theme
// at paint time, its JUCE colour ids are refreshed by applyTheme.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace orvek
{
class LookAndFeel : public juce::LookAndFeel_V4
{
public:
    // The one object of the process while anyone holds it; a new one, themed,
    // after the last holder let go.
    static std::shared_ptr<LookAndFeel> getShared();

    // Copies the current theme into JUCE's colour ids.
    void applyTheme();

    // The default sans-serif goes to the skin's embedded face.
    juce::Typeface::Ptr getTypefaceForFont (const juce::Font& font) override;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool highlighted, bool down) override;
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;

    void fillTextEditorBackground (juce::Graphics&, int width, int height, juce::TextEditor&) override;
    void drawTextEditorOutline (juce::Graphics&, int width, int height, juce::TextEditor&) override;

    void drawAlertBox (juce::Graphics&, juce::AlertWindow&, const juce::Rectangle<int>& textArea, juce::TextLayout&) override;
    juce::Font getAlertWindowTitleFont() override;
    juce::Font getAlertWindowMessageFont() override;
    juce::Font getAlertWindowFont() override;

    void drawPopupMenuBackground (juce::Graphics&, int width, int height) override;
    void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                            bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                            const juce::String& shortcutKeyText, const juce::Drawable* icon,
                            const juce::Colour* textColour) override;
    void drawPopupMenuSectionHeader (juce::Graphics&, const juce::Rectangle<int>& area, const juce::String& sectionName) override;
    juce::Font getPopupMenuFont() override;
    void getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator, int standardMenuItemHeight,
                                    int& idealWidth, int& idealHeight) override;
    int getPopupMenuBorderSize() override;

    void drawCornerResizer (juce::Graphics&, int w, int h, bool isMouseOver, bool isMouseDragging) override;

    juce::Rectangle<int> getTooltipBounds (const juce::String& tipText, juce::Point<int> screenPos,
                                           juce::Rectangle<int> parentArea) override;
    void drawTooltip (juce::Graphics&, const juce::String& text, int width, int height) override;

    // The text editor's outline: the active colour while it has the focus.
    static juce::Colour textEditorOutlineColour (bool focused);

    // The alert box's rounded panel and outline over the given bounds.
    static void drawAlertPanel (juce::Graphics&, juce::Rectangle<float> bounds);

    // The SemiBold menu font (ticked items, ideal widths) and the tooltip font.
    static juce::Font menuSemiBoldFont();
    static juce::Font tooltipFont();
};
} // namespace orvek
