/*
 * A rotary control bound to one parameter through a juce::ParameterAttachment. Drags, the wheel,
 * keys, the context menu, the text entry and accessibility all set the value through
 * setNormalisedValue, which wraps each change in a host gesture. The attachment reports every
 * parameter change back through valueChanged, which stores the normalised value and retargets the
 * animated display value. A VBlankAttachment calls advanceFrame once per display frame to move the
 * display, hover and drag animations. The text entry is a child TextEditor that is only ever
 * closed asynchronously, with entrySerial tying each close request to the entry that made it.
 */
#include "Knob.h"

#include "Fonts.h"
#include "KnobLayout.h"
#include "KnobRules.h"

namespace orvek
{
// Exposes the normalised 0..1 value to accessibility clients in steps of 0.01; each write goes
// through setNormalisedValue in a gesture of its own.
class Knob::ValueInterface final : public juce::AccessibilityValueInterface
{
public:
    explicit ValueInterface (Knob& k) : knob (k) {}

    bool isReadOnly() const override { return false; }
    double getCurrentValue() const override { return knob.value; }
    juce::String getCurrentValueAsString() const override { return knob.getValueText(); }
    void setValue (double v) override { knob.setNormalisedValue ((float) v, false); }
    void setValueAsString (const juce::String& text) override
    {
        // Text from accessibility is parsed by the parameter directly, without applyText's checks.
        knob.setNormalisedValue (knob.parameter.getValueForText (text), false);
    }
    AccessibleValueRange getRange() const override { return { { 0.0, 1.0 }, 0.01 }; }

private:
    Knob& knob;
};

// Removes the watcher from the desktop if it is still registered, so the desktop keeps no listener
// that has been destroyed.
Knob::OutsideClickWatcher::~OutsideClickWatcher()
{
    if (registered)
        juce::Desktop::getInstance().removeGlobalMouseListener (this);
}

void Knob::OutsideClickWatcher::mouseDown (const juce::MouseEvent& e)
{
    if (onClick)
        onClick (e);
}

// The attachment calls valueChanged with plain values; the frame callback passes the millisecond
// counter divided by 1000, in seconds.
Knob::Knob (juce::RangedAudioParameter& p, juce::UndoManager*, const juce::String& labelText, Style s)
    : parameter (p),
      attachment (p, [this] (float v) { valueChanged (v); }, nullptr),
      label (labelText),
      style (s),
      frameCallback (this, [this] { advanceFrame (juce::Time::getMillisecondCounterHiRes() / 1000.0); })
{
    // Repaints come from the animated hover value in advanceFrame rather than from every mouse
    // event.
    setRepaintsOnMouseActivity (false);
    setWantsKeyboardFocus (true);
    // A click does not take keyboard focus; focus arrives through keyboard navigation.
    setMouseClickGrabsKeyboardFocus (false);
    setTitle (label);
    wheelStep = wheel::defaultFor (parameter);
    // This calls valueChanged with the parameter's current value, so value is set before the
    // display is snapped to it.
    attachment.sendInitialUpdate();
    // Snapping both current and target stops the first frames from animating up from 0.
    displayValue.current = displayValue.target = value;
}

Knob::~Knob()
{
    // A knob rebuilt or closed mid-drag must not leave the host a begin
    // without an end, nor let later edits join the drag's undo step.
    if (dragging)
        endDrag();
    // The global listener is removed before the entry and the watcher go away.
    if (outsideClickWatcher.registered)
    {
        juce::Desktop::getInstance().removeGlobalMouseListener (&outsideClickWatcher);
        outsideClickWatcher.registered = false;
    }
    textEntry.reset();
}

void Knob::valueChanged (float plainValue)
{
    // The attachment hands over plain values; the knob keeps everything normalised to 0..1.
    value = parameter.convertTo0to1 (plainValue);
    displayValue.target = value;
    // The face follows the pointer without lag.
    if (dragging)
        displayValue.current = value;
    repaint();
}

void Knob::setNormalisedValue (float v, bool withinGesture)
{
    // The value is clamped both before and after the filter, which sees the proposed value and the
    // parameter's current normalised value.
    v = juce::jlimit (0.0f, 1.0f, v);
    if (valueFilter)
        v = juce::jlimit (0.0f, 1.0f, valueFilter (v, parameter.getValue()));
    const float plain = parameter.convertFrom0to1 (v);

    // While a drag holds its gesture open, any other change joins it: a second
    // begin on the same parameter would split the drag's undo step.
    if (withinGesture || dragging)
    {
        attachment.setValueAsPartOfGesture (plain);
        if (onChange)
            onChange();
        return;
    }

    // A single step such as a key press or a reset gets its own begin and end, so the host records
    // it as one gesture.
    attachment.beginGesture();
    attachment.setValueAsPartOfGesture (plain);
    if (onChange)
        onChange();
    attachment.endGesture();
}

void Knob::resetToDefault()
{
    // defaultValue returns a plain value that must be converted; the parameter's own default is
    // already normalised.
    const float v = defaultValue ? parameter.convertTo0to1 (defaultValue()) : parameter.getDefaultValue();
    setNormalisedValue (v, false);
}

juce::String Knob::parameterText() const
{
    // The text comes from the stored normalised value and is capped at 32 characters.
    return parameter.getText (value, 32).substring (0, 32);
}

juce::String Knob::getValueText() const
{
    // The valueText override is used only when it returns non-empty text.
    if (valueText)
        if (auto text = valueText(); text.isNotEmpty())
            return text;
    return parameterText();
}

bool Knob::applyText (const juce::String& text)
{
    const auto t = text.trim();
    if (t.isEmpty() || ! isEnabled())
        return false;

    // JUCE reads an unknown choice as the first one and compares case-sensitively.
    if (auto* choice = dynamic_cast<juce::AudioParameterChoice*> (&parameter))
    {
        // A negative index means no choice matched, and the text is rejected rather than read as
        // the first choice.
        const int index = knob::findChoice (choice->choices, t);
        if (index < 0)
            return false;
        setNormalisedValue (choice->convertTo0to1 ((float) index), false);
        return true;
    }

    // For a float parameter, text with no digit and no infinity marker is rejected before it
    // reaches the parser.
    if (dynamic_cast<juce::AudioParameterFloat*> (&parameter) != nullptr && ! t.containsAnyOf ("0123456789")
        && ! t.containsIgnoreCase ("inf") && ! t.contains (juce::CharPointer_UTF8 ("\xe2\x88\x9e")))
        return false;

    setNormalisedValue (parameter.getValueForText (t), false);
    return true;
}

Skin Knob::currentSkin() const
{
    return Theme::current().skin;
}

bool Knob::advanceFrame (double timestamp)
{
    // frameStep gives the step between the previous frame's time and this one.
    const double dt = frameStep (lastFrameTime, timestamp);
    lastFrameTime = timestamp;
    // Each animation is advanced in its own statement, so all three move every frame even when an
    // earlier one already needs a repaint.
    const bool a = displayValue.advance (dt);
    const bool b = hover.advance (dt);
    const bool c = drag.advance (dt);
    if (a || b || c)
    {
        repaint();
        return true;
    }
    return false;
}

void Knob::resized()
{
    // Areas depend on the current skin, so they are computed again on every resize; an open entry
    // follows the value area.
    const auto layout = KnobLayout::compute (currentSkin(), getWidth(), getHeight(), sizeVariant, valueOnly);
    faceArea = layout.face;
    labelArea = layout.label;
    valueArea = layout.value;
    if (textEntry != nullptr)
        textEntry->setBounds (KnobLayout::entryBounds (valueArea, getWidth()));
}

//==============================================================================
void Knob::mouseEnter (const juce::MouseEvent&)
{
    // Only an enabled knob lights up on hover; leaving always clears it.
    if (isEnabled())
        hover.target = 1.0f;
}

void Knob::mouseExit (const juce::MouseEvent&)
{
    hover.target = 0.0f;
}

void Knob::mouseDown (const juce::MouseEvent& e)
{
    // Every press first disarms the drag. Only an enabled plain single click arms one; right
    // clicks open the menu and Alt or Ctrl clicks reset.
    dragArmed = false;
    if (! isEnabled())
        return;

    if (e.mods.isRightButtonDown())
        showMenu();
    else if (e.mods.isAltDown() || e.mods.isCtrlDown())
        resetToDefault();
    else
        dragArmed = e.getNumberOfClicks() == 1;
}

void Knob::mouseDrag (const juce::MouseEvent& e)
{
    if (! isEnabled())
        return;

    const auto pointer = e.getPosition();
    if (! dragging)
    {
        // Until the pointer passes the threshold from the press position, a drag does nothing, so
        // a plain click leaves the value alone.
        if (! dragArmed || ! knob::passesDragThreshold (e.mouseDownPosition, e.position))
            return;

        // The anchor is where the pointer is now, so the travel up to the
        // threshold causes no jump.
        dragging = true;
        dragAnchor = pointer;
        dragAnchorValue = value;
        fineDrag = e.mods.isShiftDown();
        drag.target = 1.0f;
        // This gesture stays open until endDrag; every setNormalisedValue call in between joins
        // it.
        attachment.beginGesture();

        // A knob that is not on screen has no pointer to capture.
        if (e.source.canDoUnboundedMovement() && getPeer() != nullptr)
        {
            e.source.enableUnboundedMouseMovement (true);
            unboundedDrag = true;
        }
    }

    const bool fine = e.mods.isShiftDown();
    // Toggling Shift mid-drag rebases the anchor so the value does not jump. With value 0.5 and a
    // fine delta of 0.02 the anchor becomes 0.48, and 0.48 + 0.02 gives 0.5 again.
    const float delta = knob::dragDelta (dragAnchor, pointer, fine);
    if (fine != fineDrag)
    {
        fineDrag = fine;
        dragAnchorValue = value - delta;
    }
    // The sum may leave 0..1; setNormalisedValue clamps it.
    setNormalisedValue (dragAnchorValue + delta, true);
}

// Shared by mouseUp, the destructor and disabling, so each of them closes the drag's gesture.
void Knob::endDrag()
{
    dragging = false;
    drag.target = 0.0f;
    attachment.endGesture();
    if (unboundedDrag)
    {
        juce::Desktop::getInstance().getMainMouseSource().enableUnboundedMouseMovement (false);
        unboundedDrag = false;
    }
}

void Knob::mouseUp (const juce::MouseEvent&)
{
    dragArmed = false;
    if (! dragging)
        return;

    // Read before endDrag clears the flag.
    const bool warp = unboundedDrag;
    endDrag();
    // The hidden pointer comes back at the centre of the face.
    if (warp)
        juce::Desktop::getInstance().getMainMouseSource().setScreenPosition (
            localPointToGlobal (faceArea.getCentre()));
}

void Knob::mouseDoubleClick (const juce::MouseEvent& e)
{
    // The same modifiers that reset or open the menu on mouseDown keep a double click from opening
    // the entry.
    if (isEnabled() && ! e.mods.isRightButtonDown() && ! e.mods.isAltDown() && ! e.mods.isCtrlDown())
        showTextEntry();
}

void Knob::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheelDetails)
{
    // An enclosing view may scroll instead.
    if (! isEnabled())
    {
        Component::mouseWheelMove (e, wheelDetails);
        return;
    }

    // Vertical scrolling wins and horizontal scrolling is the fallback; reversed wheels are
    // flipped so "up" still raises the value.
    float d = wheelDetails.deltaY != 0.0f ? wheelDetails.deltaY : wheelDetails.deltaX;
    if (wheelDetails.isReversed)
        d = -d;
    if (d == 0.0f)
        return;

    // Fractional deltas build up in wheelRemainder until they make a whole notch.
    const auto notches = knob::wheelNotches (d, wheelRemainder);
    wheelRemainder = notches.remainder;
    if (notches.count == 0)
        return;

    const int direction = notches.count > 0 ? 1 : -1;
    const bool fine = e.mods.isShiftDown();
    float v = value;
    // Each notch is applied and clamped in turn. With the fixed 0.04 step, three notches up from
    // 0.9 give 0.94, 0.98 and then 1.0.
    for (int i = 0; i < std::abs (notches.count); ++i)
    {
        const float g = wheelStep ? knob::applyWheelRule (wheelStep, parameter, v, direction, fine)
                                  : v + (float) direction * wheelStepSize * (fine ? knob::fineWheelFactor : 1.0f);
        v = juce::jlimit (0.0f, 1.0f, g);
    }

    // At the end of the range the value does not change, so no empty gesture is sent.
    if (v != value)
        setNormalisedValue (v, false);
}

void Knob::enablementChanged()
{
    // Disabling mid-drag ends the gesture, clears hover and drag, and closes the entry.
    if (! isEnabled())
    {
        if (dragging)
            endDrag();
        dragArmed = false;
        hover.target = 0.0f;
        drag.target = 0.0f;
        closeTextEntry();
    }
    repaint();
}

bool Knob::keyPressed (const juce::KeyPress& key)
{
    if (! isEnabled())
        return false;

    const int code = key.getKeyCode();
    // Shift selects the fine step for arrow keys only; Page, Home and End ignore it.
    const float step = key.getModifiers().isShiftDown() ? knob::fineKeyStep : knob::keyStep;

    if (code == juce::KeyPress::backspaceKey || code == juce::KeyPress::deleteKey)
        resetToDefault();
    else if (code == juce::KeyPress::returnKey)
        showTextEntry();
    else if (code == juce::KeyPress::pageUpKey)
        setNormalisedValue (value + knob::pageStep, false);
    else if (code == juce::KeyPress::pageDownKey)
        setNormalisedValue (value - knob::pageStep, false);
    else if (code == juce::KeyPress::endKey)
        setNormalisedValue (1.0f, false);
    else if (code == juce::KeyPress::homeKey)
        setNormalisedValue (0.0f, false);
    else if (code == juce::KeyPress::upKey || code == juce::KeyPress::rightKey)
        setNormalisedValue (value + step, false);
    else if (code == juce::KeyPress::downKey || code == juce::KeyPress::leftKey)
        setNormalisedValue (value - step, false);
    else
        return false;
    // Returning true consumes the key; unhandled keys return false and pass on to the parent.
    return true;
}

//==============================================================================
juce::PopupMenu Knob::createMenu() const
{
    juce::PopupMenu menu;
    menu.addSectionHeader (parameter.getName (64));
    // Item ids 1 to 4 must match the branches in menuItemChosen.
    menu.addItem (1, defaultValue ? "Reset" : "Reset to default");
    menu.addItem (2, "Enter value...");
    menu.addSeparator();
    menu.addItem (3, "Copy value");
    // Paste is enabled only when the clipboard text passes clipboardHoldsValue.
    menu.addItem (4, "Paste value", clipboardHoldsValue (clipboard->text()));
    return menu;
}

void Knob::menuItemChosen (int itemId)
{
    if (itemId == 1)
        resetToDefault();
    else if (itemId == 2)
        showTextEntry();
    else if (itemId == 3)
        clipboard->copy (parameterText());
    else if (itemId == 4)
    {
        // The clipboard may have changed while the menu was open.
        const auto text = clipboard->text();
        if (clipboardHoldsValue (text))
            applyText (text);
    }
}

void Knob::showMenu()
{
    // The menu returns asynchronously; the SafePointer drops the result if the knob was deleted
    // while the menu was open.
    createMenu().showMenuAsync (juce::PopupMenu::Options().withTargetComponent (this),
                                [safe = juce::Component::SafePointer<Knob> (this)] (int result)
                                {
                                    if (safe != nullptr)
                                        safe->menuItemChosen (result);
                                });
}

//==============================================================================
void Knob::showTextEntry()
{
    // At most one entry is open at a time.
    if (! isEnabled() || textEntry != nullptr)
        return;

    // The new serial names this entry for close requests and for the outside-click check.
    ++entrySerial;
    textEntry = std::make_unique<juce::TextEditor> (juce::String(), 0);
    auto& entry = *textEntry;
    entry.setFont (valueFont (13.0f, weight::semiBold));
    entry.setJustification (juce::Justification::centred);
    // The current text starts fully selected, so typing replaces it.
    entry.setText (parameterText(), false);
    entry.selectAll();
    entry.setTitle (label);
    entry.setBounds (KnobLayout::entryBounds (valueArea, getWidth()));

    // Each callback defers its close, because the editor is deleted in closeTextEntry and these
    // callbacks run inside it.
    entry.onReturnKey = [this]
    {
        applyText (textEntry->getText());
        closeTextEntryLater();
    };
    entry.onEscapeKey = [this] { closeTextEntryLater(); };
    entry.onFocusLost = [this] { closeTextEntryLater(); };

    // The global listener sees every mouse press on the desktop. Presses inside the entry or its
    // children are ignored, and a callback captured for an earlier entry does nothing.
    outsideClickWatcher.onClick = [safe = juce::Component::SafePointer<Knob> (this), serial = entrySerial] (const juce::MouseEvent& e)
    {
        if (safe == nullptr || safe->textEntry == nullptr || safe->entrySerial != serial)
            return;
        auto* entryComponent = safe->textEntry.get();
        if (e.originalComponent != entryComponent && ! entryComponent->isParentOf (e.originalComponent))
            safe->closeTextEntryLater();
    };
    juce::Desktop::getInstance().addGlobalMouseListener (&outsideClickWatcher);
    outsideClickWatcher.registered = true;

    addAndMakeVisible (entry);
    entry.grabKeyboardFocus();
    repaint();
}

void Knob::closeTextEntryLater()
{
    // Never deleted inside its own callbacks; a stale request finds a newer
    // serial and leaves that entry open.
    juce::MessageManager::callAsync ([safe = juce::Component::SafePointer<Knob> (this), serial = entrySerial]
                                     {
                                         if (safe != nullptr && safe->textEntry != nullptr && safe->entrySerial == serial)
                                             safe->closeTextEntry();
                                     });
}

void Knob::closeTextEntry()
{
    if (outsideClickWatcher.registered)
    {
        juce::Desktop::getInstance().removeGlobalMouseListener (&outsideClickWatcher);
        outsideClickWatcher.registered = false;
    }
    // textEntry is null before the editor is destroyed, and its focus callback is cleared, so the
    // editor's own destruction cannot post another close.
    if (auto entry = std::move (textEntry))
    {
        // Its own focus loss must not post another close.
        entry->onFocusLost = nullptr;
        entry.reset();
    }
    // Focus also leaves the knob itself, so the editor's focus does not land on the knob.
    giveAwayKeyboardFocus();
    repaint();
}

//==============================================================================
std::unique_ptr<juce::AccessibilityHandler> Knob::createAccessibilityHandler()
{
    // Presents the knob as a slider with a show-menu action and the value interface above.
    return std::make_unique<juce::AccessibilityHandler> (
        *this,
        juce::AccessibilityRole::slider,
        juce::AccessibilityActions().addAction (juce::AccessibilityActionType::showMenu, [this] { showMenu(); }),
        juce::AccessibilityHandler::Interfaces { std::make_unique<ValueInterface> (*this) });
}
} // namespace orvek
