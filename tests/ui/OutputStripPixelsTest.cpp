// The output strip's cached static body changes no pixel: the editor and the
// strip painted from the picture match, pixel for pixel, the same painted the
// uncached way (the body drawn over the parent with every paint), at display
// and interface scales from 60 % to 300 %, and so do frames that repaint only
// what changed.
#include "product/editor/VeskEditor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace
{
struct Difference
{
    int pixels = 0, largest = 0;
    juce::Point<int> first;
};

std::ostream& operator<< (std::ostream& out, const Difference& d)
{
    return out << d.pixels << " pixels differ, the first at " << d.first.toString() << ", by up to " << d.largest;
}

Difference compare (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area)
{
    Difference d;
    const juce::Image::BitmapData da (a, juce::Image::BitmapData::readOnly), db (b, juce::Image::BitmapData::readOnly);
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto pa = da.getPixelColour (x, y), pb = db.getPixelColour (x, y);
            if (pa == pb)
                continue;
            if (d.pixels++ == 0)
                d.first = { x, y };
            for (const int delta : { pa.getRed() - pb.getRed(), pa.getGreen() - pb.getGreen(), pa.getBlue() - pb.getBlue(),
                                     pa.getAlpha() - pb.getAlpha() })
                d.largest = std::max (d.largest, std::abs (delta));
        }
    return d;
}

void save (const juce::Image& image, const juce::String& name)
{
    const auto folder = juce::File::getSpecialLocation (juce::File::currentExecutableFile).getSiblingFile ("strip-pixels");
    folder.createDirectory();
    const auto file = folder.getChildFile (name);
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat().writeImageToStream (image, out);
}

// A display of the given scale: the editor's device pixels.
juce::Rectangle<int> deviceArea (juce::Rectangle<int> area, float displayScale)
{
    return (area.toFloat() * displayScale).getSmallestIntegerContainer();
}

// Paints the editor into an image of a display of the given scale, all of it
// or only an area (as a repaint of that area does on a screen).
void paintInto (juce::Image& image, juce::Component& editor, float displayScale, const juce::RectangleList<int>* area = nullptr)
{
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (displayScale));
    if (area != nullptr)
        g.reduceClipRegion (*area);
    editor.paintEntireComponent (g, true);
}

juce::Image paintAll (juce::Component& editor, float displayScale)
{
    juce::Image image (juce::Image::ARGB, juce::roundToInt (editor.getWidth() * displayScale),
                       juce::roundToInt (editor.getHeight() * displayScale), true);
    paintInto (image, editor, displayScale);
    return image;
}

struct StripRig
{
    explicit StripRig (float interfaceScale)
    {
        processor.setUiScale (interfaceScale);
        editor.reset (dynamic_cast<vesk::VeskEditor*> (processor.createEditorIfNeeded()));
    }
    ~StripRig() { processor.editorBeingDeleted (editor.get()); }

    orvek::onyx::OutputStrip& strip() { return editor->strip; }

    // The strip's bounds in the editor's coordinates.
    juce::Rectangle<int> stripArea() const
    {
        return editor->getLocalArea (&editor->strip, editor->strip.getLocalBounds().toFloat()).getSmallestIntegerContainer();
    }

    // One display frame with these peaks in the meter feed.
    juce::RectangleList<int> frame (float left, float right)
    {
        auto& source = processor.outputMeter;
        source.numChannels = 2;
        for (int ch = 0; ch < 2; ++ch)
        {
            source.numSamples[ch] += 256;
            source.peak[ch] = ch == 0 ? left : right;
        }
        t += 1.0 / 60.0;
        const auto before = strip().shown();
        strip().advanceMeters (t);
        const auto changed = strip().changedArea (before, strip().shown());
        if (changed.isEmpty())
            return {};
        return juce::RectangleList<int> (editor->getLocalArea (&editor->strip, changed.toFloat()).getSmallestIntegerContainer());
    }

    // The editor painted the uncached way, then from the picture.
    std::pair<juce::Image, juce::Image> paintBothWays (float displayScale)
    {
        strip().setBodyCached (false);
        auto reference = paintAll (*editor, displayScale);
        strip().setBodyCached (true);
        return { std::move (reference), paintAll (*editor, displayScale) };
    }

    vesk::VeskProcessor processor;
    std::unique_ptr<vesk::VeskEditor> editor;
    double t = 1.0;
};

struct Scales
{
    float display, interface;
};

// Integer scales, the interface sizes of the settings menu and fractional ones
// that put the strip between device pixels.
const Scales scales[] { { 1.0f, 1.0f }, { 2.0f, 1.0f }, { 1.0f, 2.0f }, { 1.0f, 1.5f }, { 1.0f, 0.75f }, { 1.0f, 1.25f },
                        { 1.0f, 0.6f }, { 1.0f, 3.0f }, { 1.5f, 1.0f }, { 1.25f, 1.37f }, { 2.0f, 1.5f } };

juce::String nameOf (Scales s)
{
    return juce::String (s.display, 2) + "x" + juce::String (s.interface, 2);
}
} // namespace

// One case per scale, so that the cases run side by side.
class OutputStripPixelsAtScale : public ::testing::TestWithParam<Scales>
{
};

TEST_P (OutputStripPixelsAtScale, TheCachedBodyPaintsTheEditorAsTheUncachedStripDoes)
{
    const auto s = GetParam();
    StripRig rig (s.interface);
    ASSERT_TRUE (rig.strip().isOpaque());
    // Lit bars and holds in both channels, a clip lamp and the red readout.
    rig.frame (0.5f, 0.1f);
    rig.frame (1.0f, 0.2f);
    rig.frame (0.3f, 0.05f);
    for (const int finish : { 1, 0 })
    {
        rig.processor.setOnyxFinish (finish);
        const auto [reference, cached] = rig.paintBothWays (s.display);
        const auto whole = compare (reference, cached, reference.getBounds());
        const auto strip = compare (reference, cached, deviceArea (rig.stripArea(), s.display).getIntersection (reference.getBounds()));
        EXPECT_EQ (whole.pixels, 0) << nameOf (s) << " finish " << finish << ": " << whole;
        EXPECT_EQ (strip.pixels, 0) << nameOf (s) << " finish " << finish;
        if (s.display * s.interface == 1.0f || s.display * s.interface == 2.0f)
            save (cached, "editor-" + nameOf (s) + "-finish" + juce::String (finish) + ".png");
    }
}

INSTANTIATE_TEST_SUITE_P (DisplayAndInterfaceScales, OutputStripPixelsAtScale, ::testing::ValuesIn (scales),
                          [] (const ::testing::TestParamInfo<Scales>& scale)
                          { return nameOf (scale.param).replaceCharacter ('.', '_').toStdString(); });

TEST (OutputStripPixels, FramesThatRepaintOnlyWhatChangedEndAsAFullPaint)
{
    for (const auto s : { Scales { 1.0f, 1.0f }, Scales { 2.0f, 1.0f }, Scales { 1.0f, 2.0f }, Scales { 1.0f, 1.37f },
                          Scales { 1.5f, 0.75f } })
    {
        StripRig rig (s.interface);
        auto screen = paintAll (*rig.editor, s.display);
        juce::Random random (3);
        int repainted = 0;
        for (int i = 0; i < 240; ++i)
        {
            // Music: a steady level with peaks, silences and a clip.
            const float level = i % 60 < 40 ? 0.2f + 0.3f * random.nextFloat() : 0.0f;
            const auto area = rig.frame (i == 100 ? 1.0f : level, level * 0.5f);
            if (area.isEmpty())
                continue;

            ++repainted;
            paintInto (screen, *rig.editor, s.display, &area);
            if (i % 40 == 39)
            {
                rig.strip().setBodyCached (false);
                const auto reference = paintAll (*rig.editor, s.display);
                rig.strip().setBodyCached (true);
                const auto d = compare (reference, screen, screen.getBounds());
                EXPECT_EQ (d.pixels, 0) << nameOf (s) << " frame " << i << ": " << d;
            }
        }
        EXPECT_GT (repainted, 100) << nameOf (s);
        // The picture was rendered once: frames only copy it.
        EXPECT_EQ (rig.strip().bodyImage().renders(), 1) << nameOf (s);
    }
}

TEST (OutputStripPixels, AKnobRepaintAndAFinishChangeLookAsBefore)
{
    StripRig rig (1.0f);
    auto screen = paintAll (*rig.editor, 2.0f);
    const auto firstFrame = rig.frame (0.5f, 0.4f);
    paintInto (screen, *rig.editor, 2.0f, &firstFrame);

    // The Output knob animates on its own frames and repaints only itself.
    rig.editor->outputKnob.setNormalisedValue (0.8f, false);
    for (double t = 1.0; t < 3.0; t += 1.0 / 60.0)
        rig.editor->outputKnob.advanceFrame (t);
    juce::RectangleList<int> knob (rig.editor->getLocalArea (&rig.editor->outputKnob, rig.editor->outputKnob.getLocalBounds()));
    paintInto (screen, *rig.editor, 2.0f, &knob);
    const auto frameArea = rig.frame (0.5f, 0.4f);
    paintInto (screen, *rig.editor, 2.0f, &frameArea);
    rig.strip().setBodyCached (false);
    auto reference = paintAll (*rig.editor, 2.0f);
    rig.strip().setBodyCached (true);
    EXPECT_EQ (compare (reference, screen, deviceArea (rig.stripArea(), 2.0f)).pixels, 0);

    // A finish change renders the picture again.
    const int before = rig.strip().bodyImage().renders();
    rig.processor.setOnyxFinish (0);
    const auto [black, cachedBlack] = rig.paintBothWays (2.0f);
    EXPECT_EQ (rig.strip().bodyImage().renders(), before + 1);
    EXPECT_EQ (compare (black, cachedBlack, black.getBounds()).pixels, 0);
    EXPECT_GT (compare (reference, cachedBlack, deviceArea (rig.stripArea(), 2.0f)).pixels, 1000);
}

TEST (OutputStripPixels, AfterAResizeSettlesThePictureFollowsThePlatesNewScale)
{
    // From 100 % to 300 %: while the resize is dragged the plate keeps its
    // picture of scale 2, once it settles it renders at 3.
    StripRig rig (1.0f);
    (void) paintAll (*rig.editor, 1.0f);
    rig.editor->setInterfaceScale (3.0f);
    ASSERT_TRUE (rig.editor->liveResizing);
    (void) paintAll (*rig.editor, 1.0f);
    rig.editor->settleResize();
    ASSERT_FALSE (rig.editor->liveResizing);
    const auto [reference, cached] = rig.paintBothWays (1.0f);
    EXPECT_EQ (compare (reference, cached, reference.getBounds()).pixels, 0);
}

TEST (OutputStripPixels, WhatTheParentPaintsUnderTheStripIsInThePicture)
{
    // A parent whose paint varies across the strip, at fractional positions.
    struct Parent : juce::Component
    {
        Parent() { setOpaque (true); }
        void paint (juce::Graphics& g) override
        {
            g.setGradientFill (juce::ColourGradient (juce::Colour (0xff203040), 0.0f, 0.0f, juce::Colour (0xffa08060), 90.0f,
                                                     600.0f, false));
            g.fillAll();
            g.setColour (juce::Colours::white.withAlpha (0.3f));
            g.fillEllipse (10.3f, 5.7f, 40.0f, 30.0f);
        }
    };
    orvek::LevelMeterSource source;
    for (const float scale : { 1.0f, 2.0f, 1.5f, 0.75f })
    {
        Parent parent;
        parent.setSize (100, 600);
        orvek::onyx::OutputStrip strip (source, {}, "Peak");
        parent.addAndMakeVisible (strip);
        strip.setBounds (7, 9, 76, 516);
        ASSERT_TRUE (strip.isOpaque());
        const auto cached = paintAll (parent, scale);
        strip.setBodyCached (false);
        const auto reference = paintAll (parent, scale);
        EXPECT_EQ (compare (reference, cached, reference.getBounds()).pixels, 0) << scale;
        EXPECT_FALSE (strip.isOpaque());
        parent.removeChildComponent (&strip);
    }
}
