/*
 * Wires a GlassDropdown's callbacks to a choice parameter through a ParameterAttachment. The
 * dropdown reads its text, index and count straight from the parameter, and each selection, from
 * setIndex or a menu item, goes through choose as one complete gesture. Parameter changes come
 * back through parameterChanged, which repaints and updates the help text.
 */
#include "ChoiceAttachment.h"

#include "framework/ui/HelpText.h"

namespace orvek::onyx
{
ChoiceAttachment::ChoiceAttachment (GlassDropdown& dropdownToUse, juce::AudioParameterChoice& parameterToUse,
                                    juce::UndoManager*, juce::StringArray itemHelpTexts)
    : dropdown (dropdownToUse),
      parameter (parameterToUse),
      itemHelp (std::move (itemHelpTexts)),
      attachment (parameterToUse, [this] (float) { parameterChanged(); }, nullptr)
{
    dropdown.getText = [this] { return parameter.choices[parameter.getIndex()]; };
    dropdown.getIndex = [this] { return parameter.getIndex(); };
    dropdown.getCount = [this] { return parameter.choices.size(); };
    dropdown.setIndex = [this] (int index) { choose (index); };

    dropdown.buildMenu = [this] (juce::PopupMenu& menu)
    {
        // A menu item can fire after the dropdown or this attachment is gone, so its callback
        // checks that both still exist before choosing.
        const juce::Component::SafePointer<GlassDropdown> target (&dropdown);
        const juce::WeakReference<ChoiceAttachment> self (this);
        for (int i = 0; i < parameter.choices.size(); ++i)
        {
            menu.addItem (parameter.choices[i], true, i == parameter.getIndex(), [target, self, i]
            {
                if (target != nullptr && self != nullptr)
                    self->choose (i);
            });
        }
    };

    dropdown.setTitle (parameter.getName (32));
    // Runs parameterChanged once, so the help text matches the starting value.
    attachment.sendInitialUpdate();
}

void ChoiceAttachment::parameterChanged()
{
    dropdown.repaint();
    const int i = parameter.getIndex();
    // itemHelp may be shorter than the choice list; an item without a text leaves the help as it
    // was.
    if (i >= 0 && i < itemHelp.size())
        setHelp (dropdown, itemHelp[i]);
}

void ChoiceAttachment::choose (int index)
{
    // An index the parameter does not have selects nothing.
    if (index < 0 || index >= parameter.choices.size())
        return;
    // The plain index goes in, and the attachment turns it into the normalised value.
    attachment.setValueAsCompleteGesture (static_cast<float> (index));
}
} // namespace orvek::onyx
