#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

namespace orvek
{
// Two complete sets of settings, A and B, to switch between while listening.
// The slots hold snapshots, so they cover every parameter but "bypass".
class ABCompare : public juce::ChangeBroadcaster
{
public:
    explicit ABCompare (juce::AudioProcessorValueTreeState& tree);
    ~ABCompare() override;

    // Switches to slot 0 (A) or 1 (B); other numbers are clamped. One undo step.
    void select (int slot);
    // Copies the current settings into the slot that is not active.
    void copyToOther();
    // Takes the saved "AB_COMPARE" tree (or an invalid one): the store is
    // emptied, then the saved active index and inactive slot are taken.
    void restoreFromState (const juce::ValueTree& state);

    juce::AudioProcessorValueTreeState* const apvts;
    // 0 = A, 1 = B; a slot that was never filled holds an invalid tree.
    juce::ValueTree slots[2];
    // Written under the lock; read without it to light the header's chips.
    std::atomic<int> active { 0 };
    // Guards slots and active; the saved state reads them under it too.
    juce::CriticalSection lock;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ABCompare)
};
} // namespace orvek
