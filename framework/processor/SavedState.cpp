#include "ExactNormalisedValue.h"
#include "OrvekProcessor.h"
#include "SafeXml.h"
#include "Snapshot.h"

#include <cmath>
#include <set>

namespace orvek
{
namespace
{
constexpr int currentStateVersion = 1;

// A stored value that is not a finite number reads as 0; anything outside the
// range is set to its edge, so the tree and the parameter agree from the start.
// A child without a value is left for the default.
void sanitiseStoredValues (juce::ValueTree& state, juce::AudioProcessorValueTreeState& parameters)
{
    for (auto child : state)
    {
        if (! child.hasType (ids::param) || ! child.hasProperty (ids::value))
            continue;
        auto* parameter = parameters.getParameter (child.getProperty (ids::id).toString());
        if (parameter == nullptr)
            continue;

        const auto stored = static_cast<float> (static_cast<double> (child.getProperty (ids::value)));
        const auto& range = parameter->getNormalisableRange();
        const auto sane = juce::jlimit (range.start, range.end, readStoredValue (stored));
        if (! std::isfinite (stored) || sane != stored)
            child.setProperty (ids::value, static_cast<double> (sane), nullptr);
    }
}

// JUCE's tree binds each parameter to the last child whose "id" names it,
// whatever the child's type, and takes its value from there. So a child of
// another type that names a parameter goes, and of a parameter stored twice
// only the last "PARAM" stays; anything left beside it would be saved again
// unchanged and disagree with the parameter.
void removeRepeatedParams (juce::ValueTree& state, juce::AudioProcessorValueTreeState& parameters)
{
    std::set<juce::String> seen;
    for (int i = state.getNumChildren(); --i >= 0;)
    {
        const auto child = state.getChild (i);
        const auto id = child.getProperty (ids::id).toString();
        if (child.hasType (ids::abCompare) || parameters.getParameter (id) == nullptr)
            continue;
        if (! child.hasType (ids::param) || ! seen.insert (id).second)
            state.removeChild (i, nullptr);
    }
}

// Each parameter takes the stored value exactly before the tree is replaced,
// where JUCE's own way there would land it a step or two away. The tree's
// copy of a value is what replacing the tree compares and saving writes; and
// since JUCE writes a value back only after the parameter changes, and only
// when the text reads as another number, each child then takes the value its
// parameter holds ("0.7" on a switch is 1, "abc" is 0), as a save writes it.
void setParametersToStoredValues (juce::ValueTree& state, juce::AudioProcessorValueTreeState& parameters)
{
    for (auto child : state)
    {
        if (! child.hasType (ids::param))
            continue;
        const auto id = child.getProperty (ids::id).toString();
        auto* parameter = parameters.getParameter (id);
        if (parameter == nullptr)
            continue;
        const float stored = child.hasProperty (ids::value)
                                 ? readStoredValue (child.getProperty (ids::value))
                                 : parameter->convertFrom0to1 (parameter->getDefaultValue());
        auto& held = *parameters.getRawParameterValue (id);
        if (held.load() != stored)
            parameter->setValueNotifyingHost (exactNormalisedValue (*parameter, stored));
        child.setProperty (ids::value, static_cast<double> (held.load()), nullptr);
    }
}

bool hasParamChildFor (const juce::ValueTree& state, const juce::String& parameterId)
{
    for (const auto& child : state)
        if (child.hasType (ids::param) && child.getProperty (ids::id).toString() == parameterId)
            return true;
    return false;
}

struct PendingLoad
{
    explicit PendingLoad (std::atomic<int>& c) : count (c) { ++count; }
    ~PendingLoad() { --count; }
    std::atomic<int>& count;
};

int propertyIndex (const juce::ValueTree& tree, const juce::Identifier& name)
{
    for (int i = 0; i < tree.getNumProperties(); ++i)
        if (tree.getPropertyName (i) == name)
            return i;
    return -1;
}
} // namespace

float OrvekProcessor::getUiScale() const
{
    return uiScaleSet.load() ? uiScaleValue.load() : 1.0f;
}

void OrvekProcessor::setUiScale (float newScale)
{
    uiScaleValue.store (newScale);
    if (! uiScaleSet.exchange (true))
        onyxFinishSetFirst.store (onyxFinishSet.load());
}

int OrvekProcessor::getOnyxFinish() const
{
    return onyxFinishSet.load() ? onyxFinishValue.load() : 1;
}

void OrvekProcessor::setOnyxFinish (int newFinish)
{
    onyxFinishValue.store (newFinish);
    if (! onyxFinishSet.exchange (true))
        onyxFinishSetFirst.store (! uiScaleSet.load());
}

void OrvekProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    juce::ValueTree saved;
    {
        const juce::ScopedLock sl (stateLock);
        saved = apvts.copyState();
    }

    juce::ValueTree ab (ids::abCompare);
    {
        const juce::ScopedLock sl (abCompare.lock);
        const int activeSlot = abCompare.active.load();
        ab.setProperty (ids::active, activeSlot, nullptr);
        const auto& inactive = abCompare.slots[1 - activeSlot];
        if (inactive.isValid())
            ab.appendChild (inactive.createCopy(), nullptr);
    }
    saved.appendChild (ab, nullptr);

    // Settings the tree already holds keep their place; new ones follow in the
    // order they were first set.
    const auto writeScale = [&]
    {
        if (uiScaleSet.load())
            saved.setProperty (ids::uiScale, static_cast<double> (uiScaleValue.load()), nullptr);
    };
    const auto writeFinish = [&]
    {
        if (onyxFinishSet.load())
            saved.setProperty (ids::onyxFinish, onyxFinishValue.load(), nullptr);
    };
    if (onyxFinishSetFirst.load())
    {
        writeFinish();
        writeScale();
    }
    else
    {
        writeScale();
        writeFinish();
    }

    saved.setProperty (ids::stateVersion, currentStateVersion, nullptr);
    saved.setProperty (ids::savedBy, productVersion, nullptr);
    dropCharactersXmlCannotHold (saved);

    if (const auto xml = saved.createXml())
        copyXmlToBinary (*xml, destData);
}

void OrvekProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    const auto xml = parseBinaryXmlSafely (data, sizeInBytes);
    if (xml == nullptr)
        return;

    juce::Identifier stateType;
    {
        const juce::ScopedLock sl (stateLock);
        stateType = apvts.state.getType();
    }
    if (! xml->hasTagName (stateType.toString()))
        return;

    auto state = juce::ValueTree::fromXml (*xml);
    if (! state.isValid())
        return;

    // A negative version counts as 0, so a crafted one cannot loop for long.
    const int storedVersion = juce::jmax (0, static_cast<int> (state.getProperty (ids::stateVersion, 0)));
    for (int version = storedVersion; version < currentStateVersion; ++version)
        upgradeState (state, version);

    removeRepeatedParams (state, apvts);
    for (auto* p : getParameters())
        if (auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (p))
            if (! hasParamChildFor (state, parameter->paramID))
            {
                juce::ValueTree child (ids::param);
                child.setProperty (ids::id, parameter->paramID, nullptr);
                child.setProperty (ids::value, static_cast<double> (parameter->convertFrom0to1 (parameter->getDefaultValue())), nullptr);
                state.appendChild (child, nullptr);
            }

    sanitiseStoredValues (state, apvts);

    state.removeProperty (ids::stateVersion, nullptr);
    state.removeProperty (ids::savedBy, nullptr);

    const auto abState = state.getChildWithName (ids::abCompare);
    for (int i = state.getNumChildren(); --i >= 0;)
        if (state.getChild (i).hasType (ids::abCompare))
            state.removeChild (i, nullptr);

    const bool hasScale = state.hasProperty (ids::uiScale);
    const bool hasFinish = state.hasProperty (ids::onyxFinish);
    const auto restoredScale = readStoredValue (state.getProperty (ids::uiScale));
    const int restoredFinish = static_cast<int> (state.getProperty (ids::onyxFinish, 1));

    {
        // Announced before the lock is taken: see enterStateLockForGesture.
        const PendingLoad pending { stateLoadsPending };
        const juce::ScopedLock sl (stateLock);
        setParametersToStoredValues (state, apvts);
        apvts.replaceState (state);

        uiScaleValue.store (hasScale && restoredScale > 0.0f ? restoredScale : 1.0f);
        uiScaleSet.store (hasScale);
        onyxFinishValue.store (hasFinish ? restoredFinish : 1);
        onyxFinishSet.store (hasFinish);
        onyxFinishSetFirst.store (hasFinish && (! hasScale || propertyIndex (state, ids::onyxFinish) < propertyIndex (state, ids::uiScale)));
    }

    clearUndoHistoryAfterStateLoad();
    abCompare.restoreFromState (abState);
}

void OrvekProcessor::clearUndoHistoryAfterStateLoad()
{
    // The history belongs to the message thread; a load on the host's thread
    // has it cleared there.
    if (juce::MessageManager::existsAndIsCurrentThread())
    {
        undoHistoryClearer.cancelPendingUpdate();
        undoManager.clearUndoHistory();
    }
    else
    {
        undoHistoryClearer.triggerAsyncUpdate();
    }
}
} // namespace orvek
