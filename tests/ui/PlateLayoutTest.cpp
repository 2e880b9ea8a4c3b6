// Every control's place on the plates at the base size, the rounding of the
// positions that fall between pixels, the dividers, and where the plates take clicks.
#include "ProductEditorFixture.h"
#include "product/editor/FreezeIcon.h"
#include "product/editor/PlateLayout.h"

using namespace product_editor_test;
namespace layout = vesk::plateLayout;

TEST_F (ProductEditorTest, EveryControlSitsWhereThePlatesPutIt)
{
    auto& p = plates();
    struct Case
    {
        juce::Component* control;
        juce::Rectangle<int> bounds;
    };
    const Case cases[] = {
        { &p.modeBox, { 36, 250, 116, 30 } },
        { &p.syncSwitch, { 34, 316, 56, 28 } },
        { &p.linkSwitch, { 98, 316, 56, 28 } },
        { p.timeLKnob.get(), { 176, 230, 80, 118 } },
        { p.timeRKnob.get(), { 272, 230, 80, 118 } },
        { &p.knobs[0], { 368, 230, 80, 118 } }, // Feedback
        { &p.knobs[1], { 464, 230, 80, 118 } }, // Low Cut
        { &p.knobs[2], { 560, 230, 80, 118 } }, // High Cut
        { &p.freezeKey, { 668, 278, 31, 31 } },  // 668.5 and 278.5, halves to even
        { &p.knobs[3], { 37, 394, 80, 118 } },  // Drive, 36.857
        { &p.knobs[4], { 135, 394, 80, 118 } }, // Diffusion, 134.571
        { &p.knobs[5], { 232, 394, 80, 118 } }, // Mod Rate, 232.286
        { &p.knobs[6], { 330, 394, 80, 118 } }, // Mod Depth
        { &p.knobs[7], { 428, 394, 80, 118 } }, // Ducking, 427.714
        { &p.knobs[8], { 525, 394, 80, 118 } }, // Width, 525.429
        { &p.knobs[9], { 623, 394, 80, 118 } }, // Mix, 623.143
    };
    for (const auto& c : cases)
    {
        ASSERT_NE (c.control, nullptr);
        EXPECT_EQ (c.control->getBounds(), c.bounds) << c.control->getTitle() << orvek::findHelp (c.control);
        EXPECT_TRUE (c.control->isVisible());
        EXPECT_EQ (c.control->getParentComponent(), &p);
    }
}

TEST (PlateLayout, PositionsRoundHalvesToEvenAndDividersAwayFromZero)
{
    struct Case
    {
        double value;
        int rounded;
    };
    for (const auto c : { Case { 668.5, 668 }, { 669.5, 670 }, { 278.5, 278 }, { 36.857, 37 }, { 427.714, 428 }, { -0.5, 0 },
                          { -1.5, -2 }, { 2.49, 2 } })
        EXPECT_EQ (layout::roundHalfEven (c.value), c.rounded) << c.value;

    // The Freeze key's corner on a plate of odd width lands on a half the other way.
    EXPECT_EQ (layout::freezeKey ({ 22, 212, 697, 150 }).getX(), 670);

    const juce::Rectangle<int> upper (22, 212, 696, 150), lower (22, 376, 696, 150);
    EXPECT_EQ (layout::dividerX (upper, layout::upperDividerOffsets (upper)[0]), 166);
    EXPECT_EQ (layout::dividerX (upper, layout::upperDividerOffsets (upper)[1]), 650);
    // 4 m + 6 and 6 m + 6 with m = 684 / 7: 396.857 and 592.286.
    EXPECT_EQ (layout::dividerX (lower, layout::lowerDividerOffsets (lower)[0]), 419);
    EXPECT_EQ (layout::dividerX (lower, layout::lowerDividerOffsets (lower)[1]), 614);
    EXPECT_EQ (layout::dividerX ({ 0, 0, 100, 10 }, 2.5), 3);
}

TEST_F (ProductEditorTest, ThePlatesTakeClicksOnlyInsideTheirRectangles)
{
    auto& p = plates();
    struct Case
    {
        int x, y;
        bool hit;
    };
    const Case cases[] = {
        { 22, 212, true },   // upper plate, top-left corner
        { 717, 361, true },  // its last pixel
        { 718, 300, false }, // right edge is outside
        { 300, 362, false }, // bottom edge: the gap between the plates starts
        { 300, 370, false }, // in the gap
        { 300, 375, false },
        { 300, 376, true }, // lower plate
        { 400, 525, true },
        { 400, 526, false },
        { 21, 300, false }, // beside the plates
        { 300, 100, false }, // on the display
    };
    for (const auto& c : cases)
        EXPECT_EQ (p.hitTest (c.x, c.y), c.hit) << c.x << ", " << c.y;

    // A click between the plates reaches the display underneath.
    const auto inGap = editor->content.getLocalPoint (&p, juce::Point<int> (300, 369));
    EXPECT_EQ (editor->content.getComponentAt (inGap), &editor->screen);
    const auto onDisplay = editor->content.getLocalPoint (&p, juce::Point<int> (300, 100));
    EXPECT_EQ (editor->content.getComponentAt (onDisplay), &editor->screen);
    const auto onFeedback = editor->content.getLocalPoint (&p, juce::Point<int> (400, 280));
    EXPECT_EQ (editor->content.getComponentAt (onFeedback), &p.knobs[0]);
    const auto onPlate = editor->content.getLocalPoint (&p, juce::Point<int> (160, 240));
    EXPECT_EQ (editor->content.getComponentAt (onPlate), &p);
}

TEST (PlateLayout, TheFreezeIconIsThreeStrokesThroughTheCentre)
{
    const auto icon = vesk::freezeIcon();
    const auto bounds = icon.getBounds();
    EXPECT_NEAR (bounds.getCentreX(), 12.0f, 1e-4f);
    EXPECT_NEAR (bounds.getCentreY(), 12.0f, 1e-4f);
    EXPECT_NEAR (bounds.getHeight(), 14.0f, 1e-4f);                   // the vertical stroke
    EXPECT_NEAR (bounds.getWidth(), 14.0f * std::sqrt (3.0f) / 2.0f, 1e-4f); // the slanted ones
    int subPaths = 0;
    for (juce::Path::Iterator it (icon); it.next();)
        if (it.elementType == juce::Path::Iterator::startNewSubPath)
            ++subPaths;
    EXPECT_EQ (subPaths, 3);
}

TEST_F (ProductEditorTest, NothingIsPlacedOrPaintedWhileTheUpperPlateIsEmpty)
{
    vesk::VeskPlates fresh (processor);
    fresh.setBounds (0, 0, 732, 536);
    EXPECT_TRUE (fresh.modeBox.getBounds().isEmpty());
    EXPECT_FALSE (fresh.hitTest (10, 10));

    juce::Image image (juce::Image::ARGB, 732, 536, true);
    juce::Graphics g (image);
    fresh.paint (g);
    for (int y = 0; y < image.getHeight(); y += 7)
        for (int x = 0; x < image.getWidth(); x += 7)
            ASSERT_EQ (image.getPixelAt (x, y).getARGB(), 0u);
}
