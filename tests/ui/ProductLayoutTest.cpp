// The product area's division, as a rule and through the editor at its base size.
#include "ProductEditorFixture.h"
#include "product/editor/ProductLayout.h"

using namespace product_editor_test;

TEST (ProductLayout, TheBaseAreaGivesTheStripScreenAndPlates)
{
    const auto l = vesk::productLayout ({ 0, 52, 820, 536 });
    EXPECT_EQ (l.strip, juce::Rectangle<int> (738, 62, 76, 516));
    EXPECT_EQ (l.screenAndPlates, juce::Rectangle<int> (0, 52, 732, 536));
    EXPECT_EQ (l.upperPlate, juce::Rectangle<int> (22, 212, 696, 150));
    EXPECT_EQ (l.lowerPlate, juce::Rectangle<int> (22, 376, 696, 150));
    EXPECT_EQ (l.screenArea, juce::Rectangle<int> (22, 10, 696, 188));
    // The lower plate ends level with the strip, 14 px below the upper one.
    EXPECT_EQ (l.lowerPlate.getBottom() + l.screenAndPlates.getY(), l.strip.getBottom());
    EXPECT_EQ (l.lowerPlate.getY() - l.upperPlate.getBottom(), 14);
}

TEST (ProductLayout, TheStripKeepsItsColumnAndThePlatesRiseFromItsBottom)
{
    struct Case
    {
        juce::Rectangle<int> area;
        juce::Rectangle<int> strip, screenAndPlates, upperPlate, lowerPlate, screenArea;
    };
    const Case cases[] = {
        // A wider area moved off the origin: the plates widen, the strip keeps 88 px.
        { { 5, 7, 900, 536 }, { 823, 17, 76, 516 }, { 5, 7, 812, 536 }, { 22, 212, 776, 150 }, { 22, 376, 776, 150 },
          { 22, 10, 776, 188 } },
        // A shorter one: the screen area gives up height first.
        { { 0, 0, 820, 400 }, { 738, 10, 76, 380 }, { 0, 0, 732, 400 }, { 22, 76, 696, 150 }, { 22, 240, 696, 150 },
          { 22, 10, 696, 52 } },
    };
    for (const auto& c : cases)
    {
        const auto l = vesk::productLayout (c.area);
        EXPECT_EQ (l.strip, c.strip) << c.area.toString();
        EXPECT_EQ (l.screenAndPlates, c.screenAndPlates) << c.area.toString();
        EXPECT_EQ (l.upperPlate, c.upperPlate) << c.area.toString();
        EXPECT_EQ (l.lowerPlate, c.lowerPlate) << c.area.toString();
        EXPECT_EQ (l.screenArea, c.screenArea) << c.area.toString();
    }
}

TEST_F (ProductEditorTest, CreateEditorGivesTheProductEditorAtItsBaseSize)
{
    ASSERT_NE (editor.editor, nullptr);
    EXPECT_EQ (editor->getWidth(), 820);
    EXPECT_EQ (editor->getHeight(), 620);
    EXPECT_EQ (orvek::forcedSkin(), orvek::Skin::onyx);
}

TEST_F (ProductEditorTest, TheEditorPlacesItsPartsAsTheLayoutSays)
{
    EXPECT_EQ (editor->strip.getBounds(), juce::Rectangle<int> (738, 62, 76, 516));
    EXPECT_EQ (editor->screen.getBounds(), juce::Rectangle<int> (0, 52, 732, 536));
    EXPECT_EQ (plates().getBounds(), juce::Rectangle<int> (0, 52, 732, 536));
    EXPECT_EQ (plates().plateRects[0], juce::Rectangle<int> (22, 212, 696, 150));
    EXPECT_EQ (plates().plateRects[1], juce::Rectangle<int> (22, 376, 696, 150));
    EXPECT_EQ (editor->screen.getScreenArea(), juce::Rectangle<int> (22, 10, 696, 188));
    // The Output knob sits in the strip, which hosts it.
    EXPECT_EQ (editor->outputKnob.getParentComponent(), &editor->strip);

    // Plates above the screen, the strip above both.
    auto& content = editor->content;
    const int screen = content.getIndexOfChildComponent (&editor->screen);
    const int platesIndex = content.getIndexOfChildComponent (&plates());
    const int strip = content.getIndexOfChildComponent (&editor->strip);
    EXPECT_LT (screen, platesIndex);
    EXPECT_LT (platesIndex, strip);
}

TEST_F (ProductEditorTest, ALargerEditorScalesTheSameLayout)
{
    editor->setSize (1640, 1240);
    EXPECT_EQ (plates().getBounds(), juce::Rectangle<int> (0, 52, 732, 536));
    EXPECT_EQ (plates().plateRects[0], juce::Rectangle<int> (22, 212, 696, 150));
    EXPECT_FLOAT_EQ (editor->content.getTransform().mat00, 2.0f);
}
