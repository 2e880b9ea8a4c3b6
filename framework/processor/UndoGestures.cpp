#include "OrvekProcessor.h"
#include "Snapshot.h"

#include <thread>

namespace orvek
{
namespace
{
bool onMessageThread()
{
    // Not JUCE's existsAndIsCurrentThread: it locks a mutex, and host
    // automation asks this on the audio thread. The message thread's id is
    // set before any processor exists.
    const auto* messageManager = juce::MessageManager::getInstanceWithoutCreating();
    return messageManager != nullptr && messageManager->getCurrentMessageThread() == juce::Thread::getCurrentThreadId();
}

// One recorded change of a parameter's stored value. It writes the tree under
// the processor's state lock, so that undo and redo never write it while the
// host saves or restores the state on its own thread.
class RecordedValueChange : public juce::UndoableAction
{
public:
    RecordedValueChange (juce::CriticalSection& lockToUse, juce::ValueTree targetTree, juce::var valueBefore, juce::var valueAfter)
        : lock (lockToUse), target (std::move (targetTree)), before (std::move (valueBefore)), after (std::move (valueAfter))
    {
    }

    bool perform() override { return write (after); }
    bool undo() override { return write (before); }
    int getSizeInUnits() override { return static_cast<int> (sizeof (*this)); }

    // Successive changes of one parameter within a step keep only the first
    // value before and the last value after.
    juce::UndoableAction* createCoalescedAction (juce::UndoableAction* next) override
    {
        if (auto* change = dynamic_cast<RecordedValueChange*> (next))
            if (change->target == target)
                return new RecordedValueChange (lock, target, before, change->after);
        return nullptr;
    }

private:
    bool write (const juce::var& v)
    {
        const juce::ScopedLock sl (lock);
        target.setProperty (ids::value, v, nullptr);
        return true;
    }

    juce::CriticalSection& lock;
    juce::ValueTree target;
    juce::var before, after;
};

// Leaves a lock that was entered by hand.
struct HeldLock
{
    juce::CriticalSection& lock;
    ~HeldLock() { lock.exit(); }
};
} // namespace

void OrvekProcessor::audioProcessorParameterChanged (juce::AudioProcessor*, int parameterIndex, float)
{
    // Host automation on the audio thread, and anything else off the message
    // thread, never reaches the undo history.
    if (! onMessageThread())
        return;

    reportLatencyIfChanged();

    if (openGestures.count (parameterIndex) == 0)
        return;
    if (auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (getParameters()[parameterIndex]))
        recordGestureChange (*parameter);
}

void OrvekProcessor::audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int parameterIndex)
{
    if (! onMessageThread())
        return;

    // A gesture on another parameter while one is open joins the current step;
    // a restarted gesture on the same parameter starts a fresh one.
    if (openGestures.empty() || openGestures.count (parameterIndex) > 0)
    {
        openGestures.clear();
        if (! isApplyingSnapshot())
            undoManager.beginNewTransaction();
    }
    openGestures.insert (parameterIndex);

    // The step must restore the value as it was when the gesture began, even if
    // automation moved it since JUCE last copied it into the tree.
    if (auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (getParameters()[parameterIndex]))
        syncTreeValue (*parameter);
}

void OrvekProcessor::audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int parameterIndex)
{
    if (onMessageThread())
        openGestures.erase (parameterIndex);
}

void OrvekProcessor::recordChangeForUndo (juce::RangedAudioParameter& parameter)
{
    if (onMessageThread())
        recordGestureChange (parameter);
}

void OrvekProcessor::reportLatencyIfChanged()
{
    if (! prepared.load() || preparing.load())
        return;
    const int latency = computeLatencySamples();
    if (latency >= 0 && latency != getLatencySamples())
        setLatencySamples (latency);
}

void OrvekProcessor::recordGestureChange (juce::RangedAudioParameter& parameter)
{
    // An undo that moves a parameter under an open gesture is not a new change.
    if (undoManager.isPerformingUndoRedo())
        return;

    // The stored plain value, exactly as JUCE would flush it into the tree, so
    // the flush finds nothing to set again.
    const auto* raw = apvts.getRawParameterValue (parameter.paramID);
    if (raw == nullptr)
        return;
    const float after = raw->load();

    if (! enterStateLockForGesture())
        return;
    const HeldLock held { stateLock };
    auto child = apvts.state.getChildWithProperty (ids::id, parameter.paramID);
    if (! child.isValid())
        return;
    auto before = child.getProperty (ids::value);
    if (! before.isVoid() && static_cast<float> (before) == after)
        return;

    undoManager.perform (new RecordedValueChange (stateLock, child, std::move (before), after));
}

bool OrvekProcessor::enterStateLockForGesture()
{
    // JUCE calls the gesture listeners under a parameter's listener lock, and a
    // state load holds the state lock while JUCE takes those listener locks. So
    // these writers never wait for the lock while a load is pending: the load
    // replaces the tree and clears the history anyway. A save needs no listener
    // lock, so waiting for it to finish is safe.
    for (;;)
    {
        if (stateLoadsPending.load() > 0)
            return false;
        if (stateLock.tryEnter())
            return true;
        std::this_thread::yield();
    }
}

void OrvekProcessor::syncTreeValue (juce::RangedAudioParameter& parameter)
{
    const auto* raw = apvts.getRawParameterValue (parameter.paramID);
    if (raw == nullptr)
        return;
    const float current = raw->load();

    if (! enterStateLockForGesture())
        return;
    const HeldLock held { stateLock };
    auto child = apvts.state.getChildWithProperty (ids::id, parameter.paramID);
    if (child.isValid() && static_cast<float> (child.getProperty (ids::value)) != current)
        child.setProperty (ids::value, current, nullptr);
}
} // namespace orvek
