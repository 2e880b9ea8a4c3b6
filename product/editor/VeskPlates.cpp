/*
 * Builds the plates' controls and ties each one to a processor parameter: ten fixed knobs from a
 * spec table, the Mode dropdown, the Sync and Link switches, the Freeze key and two time knobs.
 * The time knobs are recreated whenever Sync flips. Under Sync they point at the note parameters,
 * otherwise at the millisecond ones. A 10 Hz timer polls Sync for that, and polls Link and Mode
 * for Time R's enabled state. Freeze goes through a ParameterAttachment whose callback caches the
 * state in frozen; the key's drawing and the Feedback knob's enabled state both read it. Layout
 * places everything inside plateRects, which the owner sets before calling resized.
 */
#include "VeskPlates.h"

#include "FreezeIcon.h"
#include "PlateLayout.h"
#include "framework/ui/HelpText.h"
#include "product/engine/ParameterIds.h"

namespace vesk
{
namespace
{
// The assertion catches, in debug builds, an id that the parameter tree does not hold.
juce::RangedAudioParameter& parameterOf (VeskProcessor& p, const juce::String& id)
{
    auto* parameter = p.apvts.getParameter (id);
    jassert (parameter != nullptr);
    return *parameter;
}

juce::AudioParameterChoice& choiceOf (VeskProcessor& p, const juce::String& id)
{
    // The Mode attachment needs a choice parameter, and the cast asserts that the id names one.
    auto* choice = dynamic_cast<juce::AudioParameterChoice*> (&parameterOf (p, id));
    jassert (choice != nullptr);
    return *choice;
}

// The id is held by reference, so every id named in the table must live as long as the static
// table does.
struct KnobSpec
{
    const juce::String& id;
    const char* label;
    const char* help;
};

const std::array<KnobSpec, VeskPlates::knobCount>& knobSpecs()
{
    // The order here is the order of knobs. Entry 0 is Feedback, which feedbackKnob returns.
    // Entries 0 to 2 fill the upper plate after the time knobs, and entries from firstLowerKnob
    // (Drive) onward fill the lower plate.
    static const std::array<KnobSpec, VeskPlates::knobCount> specs { {
        { ids::feedback, "Feedback", "Feedback: how many repeats. Above 100% it grows, tamed by saturation" },
        { ids::lowCut, "Low Cut", "Low Cut: in the feedback loop, so each repeat gets thinner. At 20 Hz it is off" },
        { ids::highCut, "High Cut", "High Cut: in the feedback loop, so each repeat gets darker. At 20 kHz it is off" },
        { ids::drive, "Drive", "Drive: saturates the repeats. At 0% they stay clean" },
        { ids::diffusion, "Diffusion",
          "Diffusion: smears every repeat, the first one too, into a reverb-like wash; with Feedback it grows on each pass" },
        { ids::modRate, "Mod Rate", "Mod Rate: speed of the pitch wobble (wow, flutter, chorus)" },
        { ids::modDepth, "Mod Depth", "Mod Depth: amount of pitch wobble on the repeats" },
        { ids::ducking, "Ducking", "Ducking: echoes dip while the input plays and bloom in the gaps" },
        { ids::width, "Width", "Width: stereo width of the echoes" },
        { ids::mix, "Mix", "Mix: dry/wet balance. Dry stays at full level up to 50%" },
    } };
    return specs;
}

orvek::Knob plateKnob (VeskProcessor& p, int index)
{
    const auto& spec = knobSpecs()[(size_t) index];
    return orvek::Knob (parameterOf (p, spec.id), &p.undoManager, spec.label, orvek::Knob::Style::fromStart);
}

const juce::StringArray offOn { "OFF", "ON" };
} // namespace

VeskPlates::VeskPlates (VeskProcessor& p)
    : processor (p),
      modeBox(),
      syncSwitch (offOn, false, "Sync"),
      linkSwitch (offOn, false, "Link L/R"),
      freezeKey (freezeIcon(), "Freeze"),
      knobs { { plateKnob (p, 0), plateKnob (p, 1), plateKnob (p, 2), plateKnob (p, 3), plateKnob (p, 4), plateKnob (p, 5),
                plateKnob (p, 6), plateKnob (p, 7), plateKnob (p, 8), plateKnob (p, 9) } },
      modeAttachment (modeBox, choiceOf (p, ids::mode), &p.undoManager,
                      { "Mode Stereo: independent left and right delays",
                        "Mode Ping-Pong: repeats bounce from side to side (Time L sets the pace)",
                        "Mode Mono: one delay, centred" }),
      syncAttachment (syncSwitch, parameterOf (p, ids::sync), &p.undoManager),
      linkAttachment (linkSwitch, parameterOf (p, ids::link), &p.undoManager),
      // As with the onyx attachments, the processor's gesture listener makes
      // the undo steps, so JUCE's attachment is handed no undo manager.
      freezeAttachment (parameterOf (p, ids::freeze), [this] (float v) { freezeChanged (v); }, nullptr)
{
    // The finish is asked for on each use, so a finishGetter assigned after construction is still
    // picked up.
    modeBox.getFinish = [this] { return finish(); };
    syncSwitch.getFinish = [this] { return finish(); };
    linkSwitch.getFinish = [this] { return finish(); };
    // The key draws from the cached frozen flag, and a click goes through toggleFreeze as one
    // complete gesture.
    freezeKey.isOn = [this] { return isFrozen(); };
    freezeKey.onClick = [this] { toggleFreeze(); };

    // Runs freezeChanged with the parameter's current value, so frozen and the key start in step
    // with it. frozen is declared after the attachment, so this can only happen once construction
    // has given frozen its default.
    freezeAttachment.sendInitialUpdate();

    orvek::setHelp (modeBox, "Mode: Stereo independent L/R, Ping-Pong bounces side to side, Mono");
    orvek::setHelp (syncSwitch, "Sync: lock delay times to the host tempo");
    orvek::setHelp (linkSwitch, "Link L/R: the right delay time follows the left");
    orvek::setHelp (freezeKey, "Freeze: loops the current echoes forever and ignores new input");
    for (size_t i = 0; i < knobs.size(); ++i)
        orvek::setHelp (knobs[i], knobSpecs()[i].help);

    addAndMakeVisible (modeBox);
    addAndMakeVisible (syncSwitch);
    addAndMakeVisible (linkSwitch);
    addAndMakeVisible (freezeKey);
    for (auto& knob : knobs)
        addAndMakeVisible (knob);

    // The time knobs are built before the first enabled-state update, which skips Time R while it
    // is still null.
    rebuildTimeKnobs();
    startTimerHz (timerHz);
    updateEnabledStates();
}

VeskPlates::~VeskPlates()
{
    stopTimer();
}

float VeskPlates::plainValue (const juce::String& id) const
{
    // Reads the plain value straight from the atomic, with no normalising: Sync and Link read 0 or
    // 1, and Mode reads its index as a float.
    return processor.apvts.getRawParameterValue (id)->load();
}

bool VeskPlates::hitTest (int x, int y)
{
    // Before layout both rectangles are empty, so nothing on this component is hit.
    return plateRects[0].contains (x, y) || plateRects[1].contains (x, y);
}

void VeskPlates::rebuildTimeKnobs()
{
    // Records which pair the knobs now show, so the timer can spot a later flip.
    syncShown = plainValue (ids::sync) >= 0.5f;
    const auto& left = syncShown ? ids::noteL : ids::timeL;
    const auto& right = syncShown ? ids::noteR : ids::timeR;

    // A knob replaced mid-drag ends its gesture as it goes.
    auto newLeft = std::make_unique<orvek::Knob> (parameterOf (processor, left), &processor.undoManager, "Time L",
                                                  orvek::Knob::Style::fromStart);
    // The move assignment destroys the old knob, and a JUCE component's destructor takes it off
    // its parent.
    timeLKnob = std::move (newLeft);
    auto newRight = std::make_unique<orvek::Knob> (parameterOf (processor, right), &processor.undoManager, "Time R",
                                                   orvek::Knob::Style::fromStart);
    timeRKnob = std::move (newRight);

    orvek::setHelp (*timeLKnob, "Time L: left delay time (both sides in Ping-Pong, Mono or Link). Drag TIME L on the screen too");
    orvek::setHelp (*timeRKnob, "Time R: right delay time. Drag TIME R on the screen too");
    addAndMakeVisible (*timeLKnob);
    addAndMakeVisible (*timeRKnob);
    // Lays out the fresh knobs; without this they would stay at zero size until the next resize.
    resized();
}

void VeskPlates::timerCallback()
{
    // The knobs are rebuilt only on a flip, so a knob being dragged is not replaced on every tick.
    if ((plainValue (ids::sync) >= 0.5f) != syncShown)
        rebuildTimeKnobs();
    updateEnabledStates();
}

void VeskPlates::updateEnabledStates()
{
    if (timeRKnob != nullptr)
    {
        // Mode index 0 is Stereo. Time R is live only in Stereo with Link off, so Ping-Pong greys
        // it even when unlinked.
        const bool stereo = juce::roundToInt (plainValue (ids::mode)) == 0;
        timeRKnob->setEnabled (plainValue (ids::link) < 0.5f && stereo);
    }
    // Feedback greys out while Freeze is on; the value comes from the cached flag, not from the
    // parameter.
    feedbackKnob().setEnabled (! frozen);
}

orvek::onyx::Finish VeskPlates::finish() const
{
    return finishGetter ? finishGetter() : orvek::onyx::Finish::purple;
}

void VeskPlates::toggleFreeze()
{
    // Writes the opposite of the cached state as a complete begin, set and end gesture.
    freezeAttachment.setValueAsCompleteGesture (frozen ? 0.0f : 1.0f);
}

void VeskPlates::freezeChanged (float newValue)
{
    frozen = newValue > 0.5f;
    freezeKey.repaint();
}

void VeskPlates::resized()
{
    const auto upper = plateRects[0], lower = plateRects[1];
    // An empty upper rectangle means layout has not happened yet, so nothing is placed.
    if (upper.isEmpty())
        return;

    modeBox.setBounds (plateLayout::modeDropdown (upper));
    syncSwitch.setBounds (plateLayout::syncSwitch (upper));
    linkSwitch.setBounds (plateLayout::linkSwitch (upper));
    freezeKey.setBounds (plateLayout::freezeKey (upper));

    // The upper row holds Time L, Time R, Feedback, Low Cut and High Cut. Null slots, either a
    // missing time knob or slots beyond the five listed, are skipped.
    std::array<orvek::Knob*, plateLayout::upperColumns> upperKnobs { timeLKnob.get(), timeRKnob.get(), &knobs[0], &knobs[1], &knobs[2] };
    for (int i = 0; i < plateLayout::upperColumns; ++i)
        if (upperKnobs[(size_t) i] != nullptr)
            upperKnobs[(size_t) i]->setBounds (plateLayout::upperKnob (upper, i));

    // The lower row starts at Drive and walks on through the knobs array.
    for (int i = 0; i < plateLayout::lowerColumns; ++i)
        knobs[(size_t) (firstLowerKnob + i)].setBounds (plateLayout::lowerKnob (lower, i));
}
} // namespace vesk
