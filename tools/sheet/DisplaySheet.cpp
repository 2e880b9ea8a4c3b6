// The repeat display at scale 2 in Stereo (one repeat hovered, with its
// readout), Ping-Pong and Freeze, one above the other.
#include "Sheet.h"

#include "framework/ui/ApplySkin.h"
#include "framework/ui/Skin.h"
#include "product/editor/VeskScreen.h"

namespace
{
constexpr float scale = 2.0f;
const juce::Rectangle<int> screenBounds { 0, 0, 740, 208 };
const juce::Rectangle<int> screenArea { 22, 10, 696, 188 };

void set (vesk::VeskProcessor& p, const juce::String& id, float value)
{
    auto* parameter = p.apvts.getParameter (id);
    // Values are given in plain units and converted to the parameter's 0 to 1 range.
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}

// Each panel gets a fresh processor with Sync off and fixed times, feedback and diffusion, so the
// three panels differ only by what setUp changes afterwards.
juce::Image renderDisplay (const std::function<void (vesk::VeskProcessor&)>& setUp, bool hoverSecondRepeat)
{
    vesk::VeskProcessor processor;
    set (processor, vesk::ids::sync, 0.0f);
    set (processor, vesk::ids::timeL, 375.0f);
    set (processor, vesk::ids::timeR, 500.0f);
    set (processor, vesk::ids::feedback, 40.0f);
    set (processor, vesk::ids::diffusion, 30.0f);
    setUp (processor);

    vesk::VeskScreen screen (processor);
    screen.setBounds (screenBounds);
    screen.setScreenArea (screenArea);

    // Repeat positions come from buildRepeats relative to the screen area. Adding its origin (22,
    // 10) gives component coordinates, and the synthetic mouseMove makes the screen draw that
    // repeat hovered, with its readout.
    if (hoverSecondRepeat)
        for (const auto& r : screen.buildRepeats())
            if (r.number == 2 && r.side == 0)
            {
                const auto at = juce::Point<float> (r.x, r.y) + screenArea.getPosition().toFloat();
                const auto now = juce::Time::getCurrentTime();
                screen.mouseMove (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), at, {},
                                                    juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f,
                                                    &screen, &screen, now, at, now, 0, false));
            }

    // 740 × 208 at scale 2 gives a 1480 × 416 image.
    juce::Image image (juce::Image::RGB, (int) (screenBounds.getWidth() * scale),
                       (int) (screenBounds.getHeight() * scale), true);
    juce::Graphics g (image);
    // The transform lets paint draw in base-size coordinates while filling the doubled image.
    g.addTransform (juce::AffineTransform::scale (scale));
    screen.paint (g);
    return image;
}

const orvek::sheet::Registration reg ("display", [] {
    orvek::Accent accent;
    orvek::applySkin ((int) orvek::Skin::onyx, accent);
    const juce::Image panels[] = {
        renderDisplay ([] (vesk::VeskProcessor&) {}, true),
        renderDisplay ([] (vesk::VeskProcessor& p) { set (p, vesk::ids::mode, 1.0f); }, false),
        renderDisplay ([] (vesk::VeskProcessor& p) { set (p, vesk::ids::freeze, 1.0f); }, false),
    };
    const int gap = 16;
    // The sheet's height is 3 × 416 + 2 × 16 = 1280. The fill shows in the two gaps between
    // panels.
    juce::Image sheet (juce::Image::RGB, panels[0].getWidth(), 3 * panels[0].getHeight() + 2 * gap, true);
    juce::Graphics g (sheet);
    g.fillAll (juce::Colour (0xff808088));
    for (int i = 0; i < 3; ++i)
        g.drawImageAt (panels[i], 0, i * (panels[0].getHeight() + gap));
    return sheet;
});
} // namespace
