// Knobs and the output strip: the onyx knob at three values, hovered and
// disabled, the instrument and studio faces, and the strip after a -12 dB
// tone and after a clip.
#include "Sheet.h"

#include "framework/ui/ApplySkin.h"
#include "framework/ui/Fonts.h"
#include "framework/ui/Knob.h"
#include "framework/ui/Theme.h"
#include "framework/ui/onyx/OutputStrip.h"
#include "product/engine/VeskProcessor.h"

namespace
{
// Layout below is in points, and the image is twice that size in pixels.
constexpr float sheetScale = 2.0f;

void useSkin (orvek::Skin skin)
{
    // The delay product's accents; the onyx skin brings its own.
    orvek::Accent accent { juce::Colour (0xff4dffb0), juce::Colour (0xff1fb8a6), juce::Colour (0xff19a974), juce::Colour (0xff85aeb1) };
    orvek::applySkin ((int) skin, accent);
}

// This builds a mouse event from the main mouse source at position zero, with c as both event and
// origin component, so mouseEnter can be called without a real pointer.
juce::MouseEvent pointerOver (juce::Component& c)
{
    const auto now = juce::Time::getCurrentTime();
    return { juce::Desktop::getInstance().getMainMouseSource(), {}, {}, juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f,
             &c, &c, now, {}, now, 0, false };
}

// Lets every animation of the knob settle.
void settle (orvek::Knob& knob)
{
    // Two hundred frames with timestamps 10.1 to 30.0, 0.1 apart (i = 1 gives 10.1, i = 200 gives
    // 30.0).
    for (int i = 1; i <= 200; ++i)
        knob.advanceFrame (10.0 + 0.1 * i);
}

void paintAt (juce::Graphics& g, juce::Component& c, float x, float y)
{
    // The saved state keeps the translation from leaking into later captions and knobs.
    juce::Graphics::ScopedSaveState state (g);
    g.addTransform (juce::AffineTransform::translation (x, y));
    // The true argument paints at full opacity, whatever the component's alpha.
    c.paintEntireComponent (g, true);
}

void caption (juce::Graphics& g, const juce::String& text, float x, float y)
{
    g.setColour (juce::Colour (0xff8a8796));
    g.setFont (orvek::primaryFont (11.0f));
    // The caption box is 160 x 14 and left-centred, and the false argument turns off ellipsis for
    // long text.
    g.drawText (text, juce::Rectangle<float> (x, y, 160.0f, 14.0f), juce::Justification::centredLeft, false);
}

// One knob state: its caption, the normalised value it is set to, and whether it is drawn hovered
// and enabled.
struct KnobCase
{
    const char* name;
    float value;
    bool hovered, enabled;
};

void paintKnob (juce::Graphics& g, juce::RangedAudioParameter& parameter, const juce::String& label, orvek::Knob::Style style,
                const KnobCase& c, juce::Rectangle<int> size, int sizeVariant, float x, float y)
{
    // The shared parameter is set before the knob is built, so the knob starts at the case's
    // value. Each call overwrites the value left by the one before.
    parameter.setValueNotifyingHost (c.value);
    orvek::Knob knob (parameter, nullptr, label, style);
    knob.sizeVariant = sizeVariant;
    knob.setBounds (size);
    knob.setVisible (true);
    knob.setEnabled (c.enabled);
    if (c.hovered)
        knob.mouseEnter (pointerOver (knob));
    settle (knob);
    paintAt (g, knob, x, y);
    caption (g, c.name, x, y + (float) size.getHeight() + 4.0f);
}

void paintStrip (juce::Graphics& g, vesk::VeskProcessor& processor, float peak, const char* name, float x, float y)
{
    // The knob shares the processor's output parameter, so the strip shows whatever value the last
    // knob case left there.
    orvek::Knob output (*processor.output, nullptr, "Output", orvek::Knob::Style::fromCentre);
    orvek::LevelMeterSource source;
    orvek::onyx::OutputStrip strip (source, { &output }, "Peak");
    strip.setBounds (0, 0, 76, 516);
    strip.setVisible (true);
    settle (output);
    // Thirty meter frames 1/60 s apart: t goes from 1 + 1/60 to 1.5.
    double t = 1.0;
    for (int i = 0; i < 30; ++i)
    {
        for (int ch = 0; ch < 2; ++ch)
        {
            source.numSamples[ch] = 256;
            // The right channel reads 70% of the left: after -12 dB (gain about 0.251) it is about
            // 0.176.
            source.peak[ch] = ch == 0 ? peak : peak * 0.7f;
        }
        strip.advanceMeters (t += 1.0 / 60.0);
    }
    paintAt (g, strip, x, y);
    caption (g, name, x, y + 520.0f);
    // The knob is detached so the strip no longer holds it as a child when the locals are
    // destroyed.
    strip.removeChildComponent (&output);
}

juce::Image paintKnobSheet()
{
    // The skin in force on entry, restored at the end so sheets painted later in the same run
    // start from it.
    const auto previous = orvek::Theme::current().skin;
    vesk::VeskProcessor processor;
    // 980 x 900 points gives a 1960 x 1800 pixel image, cleared to transparent.
    juce::Image sheet (juce::Image::ARGB, (int) (980 * sheetScale), (int) (900 * sheetScale), true);
    juce::Graphics g (sheet);
    g.addTransform (juce::AffineTransform::scale (sheetScale));

    // Onyx, on the product's background, at the plates' size and the strip's.
    useSkin (orvek::Skin::onyx);
    g.setColour (juce::Colour (0xff050506));
    g.fillRect (0, 0, 980, 560);
    const KnobCase onyxCases[] {
        { "0", 0.0f, false, true },     { "0.5", 0.5f, false, true },       { "1", 1.0f, false, true },
        { "0.5 hovered", 0.5f, true, true }, { "0.5 disabled", 0.5f, false, false },
    };
    float x = 20.0f;
    for (const auto& c : onyxCases)
    {
        paintKnob (g, *processor.feedback, "Feedback", orvek::Knob::Style::fromStart, c, { 80, 118 }, 1, x, 20.0f);
        // The 60-wide mix knob is shifted 10 points so it is centred under the 80-wide feedback
        // knob: (80 - 60) / 2 = 10.
        paintKnob (g, *processor.mix, "Mix", orvek::Knob::Style::fromStart, c, { 60, 86 }, 1, x + 10.0f, 170.0f);
        // Five cases, 100 apart: columns at x = 20, 120, 220, 320 and 420, left of the strips at
        // 540 and 660.
        x += 100.0f;
    }
    // decibelsToGain(-12) is about 0.251, a peak below clipping, while the next strip gets a
    // full-scale 1.0.
    paintStrip (g, processor, juce::Decibels::decibelsToGain (-12.0f), "strip after -12 dB", 540.0f, 20.0f);
    paintStrip (g, processor, 1.0f, "strip after a clip", 660.0f, 20.0f);

    // The framework's other looks.
    const KnobCase otherCases[] { { "0.3", 0.3f, false, true }, { "0.8 hovered", 0.8f, true, true }, { "0.5 disabled", 0.5f, false, false } };
    for (const auto skin : { orvek::Skin::instrument, orvek::Skin::studio })
    {
        useSkin (skin);
        // Instrument sits at y = 570 and studio at 740. Each band is 170 high, starting 10 points
        // above its row.
        const float top = skin == orvek::Skin::instrument ? 570.0f : 740.0f;
        g.setColour (orvek::Theme::current().colour (skin == orvek::Skin::instrument ? 3 : 1));
        g.fillRect (0.0f, top - 10.0f, 980.0f, 170.0f);
        // x runs on through both loops: feedback at 20, 140, 260, then output at 380, 500, 620,
        // then the instrument's mix knob at 740 (ending at 870 within 980).
        x = 20.0f;
        for (const auto& c : otherCases)
        {
            paintKnob (g, *processor.feedback, "Feedback", orvek::Knob::Style::fromStart, c, { 110, 130 }, 1, x, top);
            x += 120.0f;
        }
        for (const auto& c : otherCases)
        {
            paintKnob (g, *processor.output, "Output", orvek::Knob::Style::fromCentre, c, { 110, 130 },
                       skin == orvek::Skin::instrument ? 2 : 1, x, top);
            x += 120.0f;
        }
        if (skin == orvek::Skin::instrument)
            paintKnob (g, *processor.mix, "Mix", orvek::Knob::Style::fromStart, { "large", 0.6f, false, true }, { 130, 150 }, 0, x, top - 5.0f);
    }

    useSkin (previous);
    return sheet;
}

const orvek::sheet::Registration reg ("knobs", [] { return paintKnobSheet(); });
} // namespace
