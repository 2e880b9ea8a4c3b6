/*
 * Keeps a segment switch and an on/off parameter in step both ways. Parameter changes move the lit
 * index without calling onChange, and the switch's onChange writes 1 or 0 as one complete gesture.
 */
#include "SwitchAttachment.h"

namespace orvek::onyx
{
int SwitchAttachment::indexForValue (float value, int segmentCount)
{
    const int lowest = segmentCount == 1 ? -1 : 0;
    // With one segment, 0.7 gives 1 - 1 = 0 (on) and 0.2 gives -1 (off). With two or more segments
    // the result is 0 or 1.
    return juce::jmin ((value >= 0.5f ? 1 : 0) + lowest, segmentCount - 1);
}

SwitchAttachment::SwitchAttachment (SegmentSwitch& switchToUse, juce::RangedAudioParameter& parameter, juce::UndoManager*)
    : segmentSwitch (switchToUse),
      attachment (parameter, [this] (float value)
      {
          if (segmentSwitch.segments.isEmpty())
              return;
          const int target = indexForValue (value, segmentSwitch.segments.size());
          if (target != segmentSwitch.selectedIndex)
          {
              // The index is set directly rather than through select, so onChange does not echo
              // the value back to the parameter.
              segmentSwitch.selectedIndex = target;
              segmentSwitch.repaint();
          }
      }, nullptr)
{
    segmentSwitch.onChange = [this] (int index)
    {
        // On is index 0 for a single segment and 1 otherwise; any other index, such as 2 of three,
        // writes 0.
        const bool on = segmentSwitch.segments.size() == 1 ? index == 0 : index == 1;
        attachment.setValueAsCompleteGesture (on ? 1.0f : 0.0f);
    };
    // The switch shows the parameter's current value at once.
    attachment.sendInitialUpdate();
}
} // namespace orvek::onyx
