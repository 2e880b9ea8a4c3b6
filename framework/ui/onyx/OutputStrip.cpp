/*
 * Drives the output meter's state once per display frame. A vblank callback calls advanceMeters,
 * which drains the peak accumulators of the LevelMeterSource and lets each channel's bar fall,
 * hold and clip through stepChannel. It then compares the Shown snapshot from before and after the
 * step, so only changedArea is repainted. The static rules levelToY, meterAreaFor, knobBounds and
 * tickValues place the meter and the knobs from the component size alone, and resized applies
 * them. A click clears the holds, lamps and readout and calls onReset.
 */
#include "OutputStrip.h"

#include "framework/ui/HelpText.h"
#include "framework/ui/Knob.h"
#include "framework/ui/UnicodeMinus.h"

#include <cmath>

namespace orvek::onyx
{
OutputStrip::OutputStrip (LevelMeterSource& s, std::vector<Knob*> k, const juce::String& caption)
    : source (&s), knobs (std::move (k)), label (caption)
{
    // Each frame passes the millisecond counter in seconds, so dt in advanceMeters is real elapsed
    // time.
    vblank = std::make_unique<juce::VBlankAttachment> (this, [this] { advanceMeters (juce::Time::getMillisecondCounterHiRes() / 1000.0); });
    for (auto* knob : knobs)
        addAndMakeVisible (knob);
    setHelp (*this, "Output: peak meter. Click it to reset the peak and the clip lamps");
}

OutputStrip::~OutputStrip()
{
    // No frame step may run while the strip is taken apart.
    vblank.reset();
}

float OutputStrip::levelToY (float dB, juce::Rectangle<float> meter)
{
    // The top 62% of the inner meter covers 0 to -24 dB and the rest covers -24 to -60 dB. For
    // example, -12 dB gives 0.31 and -60 dB gives exactly 1; anything lower, or above 0 dB, is
    // clamped to the bottom or top edge.
    float f = dB > -24.0f ? -dB / 24.0f * 0.62f : 0.62f + (-dB - 24.0f) / 36.0f * 0.38f;
    f = juce::jlimit (0.0f, 1.0f, f);
    return meter.getY() + meterInset + (meter.getHeight() - 2.0f * meterInset) * f;
}

std::vector<int> OutputStrip::tickValues (float meterHeight)
{
    // The thresholds apply to the meter height divided by 0.8. A 250 px meter gives 312.5 and all
    // ten ticks, and a 220 px meter gives 275 and eight.
    const float hh = meterHeight / 0.8f;
    if (hh > 300.0f)
        return { 0, 3, 6, 9, 12, 18, 24, 36, 48, 60 };
    if (hh > 260.0f)
        return { 0, 3, 6, 12, 18, 24, 36, 60 };
    return { 0, 6, 12, 24, 60 };
}

juce::Rectangle<float> OutputStrip::meterAreaFor (int width, int height, int numKnobs)
{
    juce::ignoreUnused (width);
    // This is the space kept for the knobs below the meter: 171 for the first and 127 for each
    // other, scaled by 0.8. Two knobs reserve 238.4, so a strip 600 high gets a meter 600 - 83.2 -
    // 238.4 = 278.4 tall.
    const float d = numKnobs == 0 ? 40.0f : (float) (numKnobs - 1) * 127.0f + 171.0f;
    // A strip too short for its knobs gets an empty meter, never a negative one.
    return { meterX, meterTop, meterWidth, std::max (0.0f, (float) height - meterTop - 0.8f * d) };
}

juce::Rectangle<int> OutputStrip::knobBounds (int width, int height, int numKnobs, int index)
{
    const float cx = (float) width / 2.0f;
    // a is the knob's bottom: the last knob sits 14.4 above the strip's bottom and each earlier
    // one 101.6 higher. With height 600, two knobs and index 0, a = 484 and the top is 398,
    // centred 60 wide on the strip.
    const float a = (float) height - 14.4f - 101.6f * (float) (numKnobs - 1 - index);
    return { (int) std::round (cx - 30.0f), (int) std::round (a - 85.6f), knobWidth, knobHeight };
}

void OutputStrip::resized()
{
    const float cx = (float) getWidth() / 2.0f;
    readoutArea = { cx - readoutWidth / 2.0f, readoutTop, readoutWidth, readoutHeight };
    meterArea = meterAreaFor (getWidth(), getHeight(), (int) knobs.size());
    for (size_t i = 0; i < knobs.size(); ++i)
        knobs[i]->setBounds (knobBounds (getWidth(), getHeight(), (int) knobs.size(), (int) i));
}

void OutputStrip::parentHierarchyChanged()
{
    // Opacity depends on the parent's, so it is decided again when the strip moves to another
    // parent.
    updateOpacity();
}

void OutputStrip::lookAndFeelChanged()
{
    // The skin shapes the scale's font and what the parent paints under the strip.
    body.invalidate();
}

void OutputStrip::setBodyCached (bool shouldCache)
{
    bodyCached = shouldCache;
    updateOpacity();
    repaint();
}

void OutputStrip::updateOpacity()
{
    // Only an opaque parent's paint covers what the cached picture holds under the body.
    const auto* parent = getParentComponent();
    setOpaque (bodyCached && parent != nullptr && parent->isOpaque());
}

void OutputStrip::stepChannel (Channel& c, float peak, bool hasData, double dt)
{
    // Silence or a non-positive peak reads as the -120 dB floor, and no level goes below it.
    const float d = peak > 0.0f ? std::max (20.0f * std::log10 (peak), floorDb) : floorDb;
    // The bar falls at 15 dB per second and jumps up to any louder level. A bar at -10 dB falls to
    // -10.25 dB after a 1/60 s frame unless the new level is higher. A channel without data only
    // falls.
    c.bar = std::max ({ c.bar - fallDbPerSecond * (float) dt, hasData ? d : floorDb, floorDb });
    // The hold mark follows the bar when a level reaches it, or once it has stood for more than
    // holdSeconds.
    if (d >= c.hold || elapsed - c.holdTime > holdSeconds)
    {
        c.hold = c.bar;
        c.holdTime = elapsed;
    }
    // The clip flag latches until mouseDown clears it.
    if (hasData && d >= clipDb)
        c.clip = true;
    // With readoutOverride set, advanceMeters takes the readout's maximum from it instead.
    if (hasData && ! readoutOverride)
        readoutMax = std::max (readoutMax, d);
}

bool OutputStrip::Shown::operator== (const Shown& o) const
{
    for (int ch = 0; ch < 2; ++ch)
        if (bar[ch] != o.bar[ch] || hold[ch] != o.hold[ch] || clip[ch] != o.clip[ch])
            return false;
    return readout == o.readout;
}

OutputStrip::Shown OutputStrip::shown() const
{
    // Changes among levels at or below visibleDb leave the snapshot unchanged, so they repaint
    // nothing.
    const auto visible = [] (float dB) { return dB > visibleDb ? dB : floorDb; };
    Shown s;
    for (int ch = 0; ch < 2; ++ch)
    {
        s.bar[ch] = visible (channels[ch].bar);
        s.hold[ch] = visible (channels[ch].hold);
        s.clip[ch] = channels[ch].clip;
    }
    // The readout string carries a clip marker, so a clip alone also counts as a change.
    s.readout = readoutText() + (readoutMax >= clipDb ? "!" : "");
    return s;
}

bool OutputStrip::advanceMeters (double t)
{
    const auto before = shown();

    // A stall counts as a tenth of a second, a clock going back as nothing.
    const double dt = lastFrameTime <= 0.0 ? 1.0 / 60.0 : t < lastFrameTime ? 0.0 : std::min (t - lastFrameTime, 0.1);
    lastFrameTime = t;
    elapsed += dt;

    // Each exchange reads and zeroes an accumulator, so every frame sees only what arrived since
    // the previous one.
    const int leftCount = source->numSamples[0].exchange (0);
    const float leftPeak = source->peak[0].exchange (0.0f);
    source->sumSquares[0].exchange (0.0f);
    const bool leftData = leftCount >= 1;

    // A mono source drives both channels with the left values.
    bool rightData = leftData;
    float rightPeak = leftPeak;
    if (source->numChannels.load() >= 2)
    {
        const int rightCount = source->numSamples[1].exchange (0);
        rightPeak = source->peak[1].exchange (0.0f);
        source->sumSquares[1].exchange (0.0f);
        rightData = rightCount > 0;
    }

    stepChannel (channels[0], leftPeak, leftData, dt);
    stepChannel (channels[1], rightPeak, rightData, dt);
    // The override is applied after both channels are stepped, so the readout shows its value for
    // this frame.
    if (readoutOverride)
        readoutMax = readoutOverride();

    // An idle strip (silence, or levels below what it draws) repaints nothing.
    const auto now = shown();
    if (now == before)
        return false;
    repaint (changedArea (before, now));
    return true;
}

juce::Rectangle<int> OutputStrip::liveArea() const
{
    juce::Rectangle<float> area;
    // When one area is empty, the other is used alone.
    if (meterArea.isEmpty())
        area = readoutArea;
    else if (readoutArea.isEmpty())
        area = meterArea;
    else
        area = meterArea.getUnion (readoutArea);
    area = area.expanded (4.0f);
    // The area is stretched up to the component's top edge; changedArea clips every frame's
    // repaint to it.
    area = area.withTop (0.0f);
    return { (int) std::round (area.getX()), (int) std::round (area.getY()), (int) std::round (area.getWidth()),
             (int) std::round (area.getHeight()) };
}

juce::Rectangle<int> OutputStrip::changedArea (const Shown& a, const Shown& b) const
{
    // The margin covers the snapping to device pixels and the bar's top line
    // (up to 1.5 px each at the smallest scale) and the edges' antialiasing.
    constexpr float margin = 4.0f;
    const float bottom = meterArea.getY() + meterArea.getHeight() - meterInset;
    // A level too low to draw puts the bar's top at the meter's bottom, so a bar appearing or
    // vanishing repaints its whole span from the bottom.
    const auto barTop = [&] (float dB) { return dB > visibleDb ? levelToY (dB, meterArea) : bottom; };
    juce::Rectangle<int> area;
    const auto add = [&area] (juce::Rectangle<int> r) { area = area.isEmpty() ? r : area.getUnion (r); };
    const auto addPart = [&add] (juce::Rectangle<float> r) { add (r.expanded (margin).getSmallestIntegerContainer()); };

    for (int ch = 0; ch < 2; ++ch)
    {
        const float x = ch == 0 ? leftBarX : rightBarX;
        const auto span = [&] (float y0, float y1) {
            return juce::Rectangle<float>::leftTopRightBottom (x, std::min (y0, y1), x + barWidth, std::max (y0, y1));
        };
        if (a.bar[ch] != b.bar[ch])
            addPart (span (barTop (a.bar[ch]), barTop (b.bar[ch])));
        // Both the old and the new hold mark are repainted, each as the 1.5 px line paintLive
        // draws around it.
        if (a.hold[ch] != b.hold[ch])
            for (const float hold : { a.hold[ch], b.hold[ch] })
                if (hold > visibleDb)
                    addPart (span (levelToY (hold, meterArea) - 0.75f, levelToY (hold, meterArea) + 0.75f));
        if (a.clip[ch] != b.clip[ch])
        {
            // The lit lamp's glow and its shadow below.
            const float glow = 3.5f * lampSize + 1.0f;
            addPart (juce::Rectangle<float> (2.0f * glow, 2.0f * glow).withCentre ({ ch == 0 ? leftLampX : rightLampX, lampY }));
        }
    }

    const auto live = liveArea();
    if (a.readout != b.readout)
        add (live.withBottom (juce::roundToInt (readoutArea.getBottom() + 4.0f)));
    // Clipping to the live area keeps every repaint within the meter and readout column.
    return area.getIntersection (live);
}

void OutputStrip::mouseDown (const juce::MouseEvent&)
{
    for (auto& c : channels)
    {
        // Holds restart from the current bar rather than the floor, and their hold time starts
        // now.
        c.hold = c.bar;
        c.clip = false;
        c.holdTime = elapsed;
    }
    // With readoutOverride set, the next frame replaces this value again.
    readoutMax = floorDb;
    if (onReset)
        onReset();
    repaint();
}

juce::String OutputStrip::readoutText() const
{
    // A maximum of -3.04 dB shows as 3.0 behind a Unicode minus; the -120 dB floor, and anything
    // at or below -100 dB, shows as a dash.
    if (readoutMax > -100.0f)
        return withUnicodeMinus (juce::String (readoutMax, 1));
    return "-";
}
} // namespace orvek::onyx
