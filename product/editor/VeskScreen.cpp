#include "VeskScreen.h"

#include "RepeatEditingRules.h"
#include "RepeatTexts.h"
#include "framework/ui/HelpText.h"

namespace vesk
{
VeskScreen::VeskScreen (VeskProcessor& processorToShow)
    : processor (processorToShow),
      vblank (this, [this] { refresh(); })
{
    setOpaque (true);
    snapshot = readSnapshot();
    applySpanRule();
    setHelpText (helpTextFor (hover));
}

VeskScreen::~VeskScreen()
{
    // No frame may reach a half-destroyed display.
    vblank = juce::VBlankAttachment();
    // A host that closes the editor with the button held would leave the
    // drag's gestures open for ever.
    endDragGestures();
    background = {};
    content = {};
    backgroundKey.clear();
    contentKey.clear();
}

VeskScreen::Snapshot VeskScreen::readSnapshot() const
{
    Snapshot s;
    s.timeLMs = processor.getDelayTimeMs (0);
    s.timeRMs = processor.getDelayTimeMs (1);
    s.feedback = processor.feedback->get();
    s.diffusion = processor.diffusion->get();
    s.mode = processor.mode->getIndex();
    s.noteL = processor.noteL->getIndex();
    s.noteR = processor.noteR->getIndex();
    s.sync = processor.sync->get();
    s.link = processor.link->get();
    s.freeze = processor.freeze->get();
    s.hostBpm = processor.hostBpm.load();
    return s;
}

void VeskScreen::refresh()
{
    const auto s = readSnapshot();
    if (s == snapshot)
        return;

    snapshot = s;
    // The axis stays still under the mouse while a drag runs.
    if (! dragging)
        applySpanRule();
    repaint (screenArea);
}

void VeskScreen::applySpanRule()
{
    spanMs = spanFor (snapshot);
}

void VeskScreen::setScreenArea (juce::Rectangle<int> area)
{
    screenArea = area;
    // The whole component: a smaller or moved area leaves its old pixels behind.
    repaint();
}

void VeskScreen::setHelpText (const juce::String& text)
{
    orvek::setHelp (*this, text);
}

RepeatGeometry VeskScreen::geometry() const
{
    return { (float) screenArea.getWidth(), (float) screenArea.getHeight(), spanMs };
}

std::vector<VeskScreen::Repeat> VeskScreen::buildRepeats() const
{
    return vesk::buildRepeats (snapshot, geometry());
}

juce::Point<float> VeskScreen::handlePosition (int side) const
{
    return vesk::handlePosition (snapshot, geometry(), side);
}

juce::String VeskScreen::timeLabel (int side) const
{
    return vesk::timeLabel (snapshot, side);
}
} // namespace vesk
