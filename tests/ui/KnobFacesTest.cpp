/*
 * Checks how knobs are drawn: Onyx geometry snapping to device pixels, the split of value texts
 * into number and unit, and rendered images whose pixels are counted by brightness, saturation or
 * change. paintOf paints at twice the component size. Areas read from the knob are therefore
 * doubled before being compared with image pixels.
 */
#include "framework/ui/KnobRules.h"
#include "framework/ui/onyx/OnyxKnob.h"
#include "support/KnobTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using testing_support::KnobRig;
using testing_support::ScopedSkin;

TEST (KnobFaces, OnyxKnobSnapsToDevicePixels)
{
    struct Case
    {
        juce::Point<float> centre;
        float radius, scale;
        juce::Point<float> snappedCentre;
        float snappedRadius;
    };
    // At scale 2 the centre 10.3, 20.2 becomes 20.6, 40.4 device pixels, rounds to 21, 40 and
    // comes back as 10.5, 20; the radius 30.4 rounds to 30, giving 15. At scale 0.25, treated as
    // 0.5, the one-device-pixel floor makes the radius 1 / 0.5 = 2.
    const Case cases[] {
        { { 10.3f, 20.2f }, 15.2f, 2.0f, { 10.5f, 20.0f }, 15.0f },
        { { 10.3f, 20.2f }, 15.2f, 1.0f, { 10.0f, 20.0f }, 15.0f },
        { { 10.3f, 20.2f }, 15.2f, 3.0f, { 31.0f / 3.0f, 61.0f / 3.0f }, 46.0f / 3.0f },
        // Scales below 0.5 count as 0.5; the radius never below one device pixel.
        { { 10.3f, 20.2f }, 0.1f, 0.25f, { 10.0f, 20.0f }, 2.0f },
        { { 1.0f, 1.0f }, 0.1f, 2.0f, { 1.0f, 1.0f }, 0.5f },
    };
    for (const auto& c : cases)
    {
        const auto g = orvek::onyx::snapKnobGeometry (c.centre, c.radius, c.scale);
        EXPECT_NEAR (g.centre.x, c.snappedCentre.x, 1.0e-5f) << c.scale;
        EXPECT_NEAR (g.centre.y, c.snappedCentre.y, 1.0e-5f) << c.scale;
        EXPECT_NEAR (g.radius, c.snappedRadius, 1.0e-5f) << c.scale;
    }
}

TEST (KnobFaces, OnyxValueTextsSplitIntoNumberAndUnit)
{
    struct Case
    {
        const char* text;
        const char* number;
        const char* unit;
    };
    // Whitespace is trimmed, and a unit is split off only after a space that follows the number.
    // Texts like 40%, 2 of 3 or a lone dB stay whole in the number part.
    const Case cases[] {
        { "250 ms", "250", "ms" }, { "-3.0 dB", "-3.0", "dB" }, { "1.25 kHz", "1.25", "kHz" }, { "40%", "40%", "" },
        { "1/8D", "1/8D", "" },    { " 12 dB ", "12", "dB" },   { "2 of 3", "2 of 3", "" },  { " dB", "dB", "" },
        { "1 2", "1 2", "" },
    };
    for (const auto& c : cases)
    {
        const auto parts = orvek::knob::splitValueText (c.text);
        EXPECT_EQ (parts.number, c.number) << c.text;
        EXPECT_EQ (parts.unit, c.unit) << c.text;
    }
}

// Paints into a transparent ARGB image scaled by 2, standing in for a high-density display.
juce::Image paintOf (orvek::Knob& knob)
{
    juce::Image image (juce::Image::ARGB, knob.getWidth() * 2, knob.getHeight() * 2, true);
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (2.0f));
    knob.paint (g);
    return image;
}

// Counts pixels in the area that are brighter than 0.6 and more than half opaque; this is how the
// value text is detected.
int brightPixels (const juce::Image& image, juce::Rectangle<int> area)
{
    int n = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (image.getPixelAt (x, y).getBrightness() > 0.6f && image.getPixelAt (x, y).getAlpha() > 128)
                ++n;
    return n;
}

TEST (KnobFaces, TheOnyxValueBoxShowsNoValueWhileTheEntryIsOpen)
{
    KnobRig rig ([] (vesk::VeskProcessor& p) -> juce::RangedAudioParameter& { return *p.feedback; });
    const auto box = rig.knob.getValueArea() * 2;
    EXPECT_GT (brightPixels (paintOf (rig.knob), box), 20);
    // Return opens the text entry; the value box must then paint no bright text at all.
    ASSERT_TRUE (rig.knob.keyPressed (juce::KeyPress (juce::KeyPress::returnKey)));
    EXPECT_EQ (brightPixels (paintOf (rig.knob), box), 0);
}

TEST (KnobFaces, TheOnyxKnobChangesWithTheValueOnlyInItsAngle)
{
    KnobRig rig ([] (vesk::VeskProcessor& p) -> juce::RangedAudioParameter& { return *p.feedback; });
    rig.knob.showValue = false;
    juce::Image images[3];
    for (int i = 0; i < 3; ++i)
    {
        // Values 0, 0.5 and 1. The 99 frames 0.1 s apart let the eased face reach each value
        // before painting.
        rig.processor.feedback->setValueNotifyingHost ((float) i * 0.5f);
        for (int f = 1; f < 100; ++f)
            rig.knob.advanceFrame (10.0 + f * 0.1);
        images[i] = paintOf (rig.knob);
    }
    // The caption and the ticks stay; the face differs.
    const auto label = rig.knob.getLabelArea() * 2;
    const auto face = rig.knob.getFaceArea().toNearestInt() * 2;
    for (int i = 1; i < 3; ++i)
    {
        int labelDiff = 0, faceDiff = 0;
        for (int y = 0; y < images[0].getHeight(); ++y)
            for (int x = 0; x < images[0].getWidth(); ++x)
                if (images[0].getPixelAt (x, y) != images[i].getPixelAt (x, y))
                    ++(label.contains (x, y) ? labelDiff : face.contains (x, y) ? faceDiff : labelDiff);
        EXPECT_EQ (labelDiff, 0) << i;
        EXPECT_GT (faceDiff, 100) << i;
    }
}

TEST (KnobFaces, AStudioKnobFromTheCentreAtTheMiddleDrawsNoValueArc)
{
    ScopedSkin skin (orvek::Skin::studio);
    vesk::VeskProcessor processor;
    orvek::Knob knob (*processor.output, nullptr, "Output", orvek::Knob::Style::fromCentre);
    knob.setBounds (0, 0, 110, 130);
    // Counts opaque, strongly saturated, moderately bright pixels, which is what the accent arc
    // draws.
    auto accentPixels = [&] {
        const auto image = paintOf (knob);
        int n = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
            {
                const auto c = image.getPixelAt (x, y);
                if (c.getAlpha() > 200 && c.getSaturation() > 0.5f && c.getBrightness() > 0.4f)
                    ++n;
            }
        return n;
    };
    const int atCentre = accentPixels();
    // Moving to 0.8 and letting the face settle must add more than 200 accent pixels, while the
    // centre value draws fewer than 100.
    processor.output->setValueNotifyingHost (0.8f);
    for (int f = 1; f < 100; ++f)
        knob.advanceFrame (10.0 + f * 0.1);
    EXPECT_GT (accentPixels(), atCentre + 200);
    EXPECT_LT (atCentre, 100); // the value dot's halo only
}
} // namespace
