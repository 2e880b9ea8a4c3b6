/*
 * Checks the knob geometry. KnobLayout::compute is compared with fixed face, label and value
 * rectangles for each skin, size variant and value-only flag. A knob built by the test rig must
 * lay itself out the same way when its bounds change. entryBounds must place a text-entry box over
 * a value area.
 */
#include "framework/ui/KnobLayout.h"
#include "support/KnobTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using orvek::KnobLayout;
using orvek::Skin;
using RF = juce::Rectangle<float>;
using RI = juce::Rectangle<int>;

// One row of expectations: the component size and options passed to compute, and the three areas
// it must return. The face is a float rectangle; label and value are integer rectangles.
struct Case
{
    const char* name;
    Skin skin;
    int w, h, sizeVariant;
    bool valueOnly;
    RF face;
    RI label, value;
};

TEST (KnobLayout, AreasBySkinAndSize)
{
    // Several rows pin edge cases. Variant 3 gives the same areas as variant 1. A box too short
    // for a dial gives a zero-size face centred on the width, at x 30 of 60. valueOnly leaves face
    // and label empty while value takes the whole box.
    const Case cases[] {
        // The two onyx sizes the editor uses: the output strip's and the plates'.
        { "onyx strip 60x86", Skin::onyx, 60, 86, 1, false, { 6.5f, 16.0f, 47.0f, 47.0f }, { 0, 0, 60, 16 }, { 2, 67, 56, 19 } },
        { "onyx plate 80x118", Skin::onyx, 80, 118, 1, false, { 8.0f, 23.5f, 64.0f, 64.0f }, { 0, 0, 80, 16 }, { 11, 99, 58, 19 } },
        { "onyx short", Skin::onyx, 60, 30, 1, false, { 30.0f, 16.0f, 0.0f, 0.0f }, { 0, 0, 60, 16 }, { 2, 14, 56, 19 } },
        { "onyx value only", Skin::onyx, 70, 24, 1, true, {}, {}, { 0, 0, 70, 24 } },
        { "instrument medium", Skin::instrument, 90, 130, 1, false, { 10.0f, 10.0f, 70.0f, 70.0f }, { 0, 84, 90, 17 }, { 0, 101, 90, 17 } },
        { "instrument large", Skin::instrument, 120, 160, 0, false, { 10.0f, 10.0f, 100.0f, 100.0f }, { 0, 114, 120, 17 }, { 0, 131, 120, 17 } },
        { "instrument small", Skin::instrument, 60, 100, 2, false, { 4.0f, 4.0f, 52.0f, 52.0f }, { 0, 60, 60, 17 }, { 0, 77, 60, 17 } },
        { "instrument variant 3 is medium", Skin::instrument, 90, 130, 3, false, { 10.0f, 10.0f, 70.0f, 70.0f }, { 0, 84, 90, 17 }, { 0, 101, 90, 17 } },
        { "instrument narrow", Skin::instrument, 50, 130, 1, false, { 0.0f, 20.0f, 50.0f, 50.0f }, { 0, 74, 50, 17 }, { 0, 91, 50, 17 } },
        { "studio", Skin::studio, 80, 118, 1, false, { 0.0f, 1.0f, 80.0f, 80.0f }, { 0, 82, 80, 17 }, { 0, 99, 80, 17 } },
        { "studio wide", Skin::studio, 120, 100, 1, false, { 28.0f, 0.0f, 64.0f, 64.0f }, { 0, 64, 120, 17 }, { 0, 81, 120, 17 } },
        { "studio tiny", Skin::studio, 40, 20, 1, false, { 20.0f, 0.0f, 0.0f, 0.0f }, { 0, 0, 40, 17 }, { 0, 17, 40, 17 } },
    };
    for (const auto& c : cases)
    {
        const auto layout = KnobLayout::compute (c.skin, c.w, c.h, c.sizeVariant, c.valueOnly);
        EXPECT_EQ (layout.face, c.face) << c.name;
        EXPECT_EQ (layout.label, c.label) << c.name;
        EXPECT_EQ (layout.value, c.value) << c.name;
    }
}

TEST (KnobLayout, TheKnobLaysItselfOutForTheCurrentSkin)
{
    testing_support::KnobRig rig ([] (vesk::VeskProcessor& p) -> juce::RangedAudioParameter& { return *p.mix; });
    // Before any setBounds call, the knob already reports the areas of the onyx 80x118 row.
    EXPECT_EQ (rig.knob.getFaceArea(), RF (8.0f, 23.5f, 64.0f, 64.0f));
    EXPECT_EQ (rig.knob.getValueArea(), RI (11, 99, 58, 19));
    // Resizing to the strip size gives the strip row's areas, so this bounds change recomputes the
    // layout.
    rig.knob.setBounds (0, 0, 60, 86);
    EXPECT_EQ (rig.knob.getFaceArea(), RF (6.5f, 16.0f, 47.0f, 47.0f));
    EXPECT_EQ (rig.knob.getLabelArea(), RI (0, 0, 60, 16));
}

TEST (KnobLayout, TheEntryIsCentredOnTheValueArea)
{
    // The entry is 20 px high, at most 84 px wide, and no wider than the width passed. With 80 it
    // spans x 0 to 80. With 120 it is 84 wide, centred on the value area's centre at x 40, so x is
    // 40 - 42 = -2.
    EXPECT_EQ (KnobLayout::entryBounds ({ 11, 99, 58, 19 }, 80), RI (0, 99, 80, 20));
    EXPECT_EQ (KnobLayout::entryBounds ({ 11, 99, 58, 19 }, 120), RI (-2, 99, 84, 20));
    EXPECT_EQ (KnobLayout::entryBounds ({ 0, 81, 120, 17 }, 120), RI (18, 80, 84, 20));
}
} // namespace
