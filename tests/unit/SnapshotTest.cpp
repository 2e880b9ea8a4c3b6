/*
 * Tests the free functions that capture, apply and reset a processor's parameters as SNAPSHOT
 * trees, together with the capture and restore of sticky parameters and the scoped flag that marks
 * a snapshot being applied. A captured snapshot holds one PARAM child per parameter except bypass,
 * each carrying an id and a plain value. Applying looks parameters up by id and clamps each value
 * into range, reading non-finite or unreadable values as zero. It skips bypass, unknown ids and
 * unchanged values, and wraps each change in its own gesture. ParameterActivity listens to every
 * parameter, so tests can count gestures and value changes.
 */
#include "framework/processor/Snapshot.h"
#include "support/StateTestProcessor.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

using testing_support::StateTestProcessor;

namespace
{
// Counts change gestures and value changes on every parameter of a processor.
struct ParameterActivity : juce::AudioProcessorParameter::Listener
{
    // Registers on every parameter for as long as the object lives; the destructor removes it
    // again.
    explicit ParameterActivity (juce::AudioProcessor& p) : processor (p)
    {
        for (auto* param : processor.getParameters())
            param->addListener (this);
    }
    ~ParameterActivity() override
    {
        for (auto* param : processor.getParameters())
            param->removeListener (this);
    }
    void parameterValueChanged (int, float) override { ++changes; }
    // Begins and ends are counted separately, so tests can check that every gesture is closed.
    void parameterGestureChanged (int, bool starting) override { starting ? ++begins : ++ends; }

    juce::AudioProcessor& processor;
    int changes = 0, begins = 0, ends = 0;
};

// The root and child types can be changed, to show that applySnapshot does not look at them.
juce::ValueTree snapshotOf (std::initializer_list<std::pair<const char*, juce::var>> values,
                            const juce::Identifier& rootType = orvek::ids::snapshot,
                            const juce::Identifier& childType = orvek::ids::param)
{
    juce::ValueTree tree (rootType);
    for (const auto& [id, value] : values)
    {
        juce::ValueTree child (childType);
        child.setProperty (orvek::ids::id, juce::String (id), nullptr);
        // The value is stored as the var given, so strings, doubles and a void var all reach
        // applySnapshot as they are.
        child.setProperty (orvek::ids::value, value, nullptr);
        tree.appendChild (child, nullptr);
    }
    return tree;
}
} // namespace

TEST (Snapshot, CaptureHoldsEveryParameterButBypassInOrderAsPlainValues)
{
    StateTestProcessor p;
    p.setPlain ("mix", 25.0f);
    p.setPlain ("cutoff", 20000.0f);
    p.setPlain ("mode", 2.0f);
    p.param ("bypass").setValueNotifyingHost (1.0f);

    const auto snapshot = orvek::captureSnapshot (p.apvts);
    EXPECT_EQ (snapshot.getType(), orvek::ids::snapshot);
    EXPECT_EQ (snapshot.getNumProperties(), 0);
    const auto& ids = testing_support::smallStateIds();
    ASSERT_EQ (snapshot.getNumChildren(), ids.size());
    for (int i = 0; i < ids.size(); ++i)
    {
        const auto child = snapshot.getChild (i);
        EXPECT_EQ (child.getType(), orvek::ids::param);
        EXPECT_EQ (child[orvek::ids::id].toString(), ids[i]);
        // Values are held as doubles in plain units, not as normalised values.
        EXPECT_TRUE (child[orvek::ids::value].isDouble());
        EXPECT_EQ (static_cast<float> (child[orvek::ids::value]), p.plain (ids[i])) << ids[i];
    }
    // Child 0 is mix and child 3 is mode, following the order of smallStateIds.
    EXPECT_EQ (static_cast<double> (snapshot.getChild (0)[orvek::ids::value]), 25.0);
    EXPECT_EQ (static_cast<double> (snapshot.getChild (3)[orvek::ids::value]), 2.0);
}

TEST (Snapshot, ApplyClampsValuesOutsideTheRangeToItsEdges)
{
    struct Case
    {
        const char* id;
        juce::var stored;
        float expected;
    };
    // Numeric strings such as "-40" and "75" are read as numbers; "-40" for time clamps to its
    // floor of 1.
    const Case cases[] = {
        { "mix", 150.0, 100.0f },  { "mix", -5.0, 0.0f },        { "cutoff", 1.0e6, 20000.0f },
        { "cutoff", 1.0, 20.0f },  { "mode", 9.0, 2.0f },        { "time", "-40", 1.0f },
        { "mix", "75", 75.0f },    { "freeze", 3.0, 1.0f },
    };
    for (const auto& c : cases)
    {
        StateTestProcessor p;
        orvek::applySnapshot (p.apvts, snapshotOf ({ { c.id, c.stored } }));
        EXPECT_FLOAT_EQ (p.plain (c.id), c.expected) << c.id << " " << c.stored.toString();
    }
}

TEST (Snapshot, ValuesThatAreNotFiniteNumbersReadAsZeroThenClamp)
{
    const auto inf = std::numeric_limits<double>::infinity();
    struct Case
    {
        const char* id;
        juce::var stored;
        float expected;
    };
    const Case cases[] = {
        { "mix", "nan", 0.0f },    { "mix", "inf", 0.0f },     { "mix", "-inf", 0.0f },  { "mix", "abc", 0.0f },
        { "mix", inf, 0.0f },      { "cutoff", "nan", 20.0f }, { "cutoff", -inf, 20.0f }, { "time", "NaN", 1.0f },
        { "mix", "1e300", 0.0f },  { "mix", juce::var(), 0.0f },
    };
    for (const auto& c : cases)
    {
        StateTestProcessor p;
        // Setting 60 first shows that the stored value was read as zero and applied, not skipped.
        p.setPlain (c.id, 60.0f);
        orvek::applySnapshot (p.apvts, snapshotOf ({ { c.id, c.stored } }));
        EXPECT_EQ (p.plain (c.id), c.expected) << c.id << " " << c.stored.toString();
        EXPECT_TRUE (std::isfinite (p.param (c.id).getValue()));
    }
}

TEST (Snapshot, ApplyingTheSameSnapshotTwiceChangesNothingTheSecondTime)
{
    StateTestProcessor p;
    const auto snapshot = snapshotOf ({ { "mix", 33.3 }, { "cutoff", 1234.5 }, { "time", 777.7 }, { "mode", 1.0 }, { "freeze", 1.0 } });
    orvek::applySnapshot (p.apvts, snapshot);
    const auto first = orvek::captureSnapshot (p.apvts);

    ParameterActivity activity (p);
    // The second apply finds every value already in place, so it sends no change and opens no
    // gesture.
    orvek::applySnapshot (p.apvts, snapshot);
    EXPECT_TRUE (orvek::captureSnapshot (p.apvts).isEquivalentTo (first));
    EXPECT_EQ (activity.changes, 0);
    EXPECT_EQ (activity.begins, 0);
}

TEST (Snapshot, EachValueIsSetInsideAGestureOfItsOwnAndUnchangedOnesAreSkipped)
{
    StateTestProcessor p;
    ParameterActivity activity (p);
    orvek::applySnapshot (p.apvts, snapshotOf ({ { "mix", 50.0 }, { "cutoff", 20.0 }, { "time", 5.0 } }));
    EXPECT_EQ (activity.begins, 2); // "mix" is already at 50
    EXPECT_EQ (activity.ends, 2);
    EXPECT_EQ (activity.changes, 2);
}

TEST (Snapshot, RootAndChildTypesPlayNoPartAndBypassAndUnknownIdsAreSkipped)
{
    StateTestProcessor p;
    const auto tree = snapshotOf ({ { "mix", 10.0 }, { "bypass", 1.0 }, { "nosuch", 3.0 }, { "mode", 2.0 } },
                                  juce::Identifier ("SOMETHING_ELSE"), juce::Identifier ("ITEM"));
    // mix and mode apply while bypass and "nosuch" are skipped, even though neither the root nor
    // the children have the usual types.
    orvek::applySnapshot (p.apvts, tree);
    EXPECT_EQ (p.plain ("mix"), 10.0f);
    EXPECT_EQ (p.plain ("mode"), 2.0f);
    EXPECT_EQ (p.param ("bypass").getValue(), 0.0f);
}

TEST (Snapshot, ParametersTheSnapshotDoesNotMentionKeepTheirValues)
{
    StateTestProcessor p;
    p.setPlain ("time", 900.0f);
    const float before = p.plain ("time");
    orvek::applySnapshot (p.apvts, snapshotOf ({ { "mix", 10.0 } }));
    EXPECT_EQ (p.plain ("time"), before);
}

TEST (Snapshot, ResetSetsEveryParameterButBypassToItsDefaultInsideGestures)
{
    StateTestProcessor p;
    // smallStateIds lists the five parameters other than bypass, so all five move away from their
    // defaults.
    for (const auto& id : testing_support::smallStateIds())
        p.param (id).setValueNotifyingHost (0.9f);
    p.param ("bypass").setValueNotifyingHost (1.0f);

    ParameterActivity activity (p);
    orvek::resetParametersToDefaults (p.apvts);

    EXPECT_EQ (p.plain ("mix"), 50.0f);
    EXPECT_NEAR (p.plain ("cutoff"), 1000.0f, 0.01f);
    EXPECT_NEAR (p.plain ("time"), 400.0f, 0.001f);
    EXPECT_EQ (p.plain ("mode"), 0.0f);
    EXPECT_EQ (p.plain ("freeze"), 0.0f);
    EXPECT_EQ (p.param ("bypass").getValue(), 1.0f);
    // One gesture per reset parameter; bypass gets none and keeps its value of 1.
    EXPECT_EQ (activity.begins, 5);
    EXPECT_EQ (activity.ends, 5);
}

TEST (Snapshot, StickyMixIsKeptOnlyForTheDelayProductAndOnlyWhenAskedFor)
{
    StateTestProcessor p;
    p.setPlain ("mix", 20.0f);

    // These two calls show that both the matching product name and the flag are needed.
    EXPECT_TRUE (orvek::captureStickyParameters (p.apvts, "Vesk", false).empty());
    EXPECT_TRUE (orvek::captureStickyParameters (p.apvts, "Other", true).empty());

    const auto sticky = orvek::captureStickyParameters (p.apvts, "Vesk", true);
    ASSERT_EQ (sticky.size(), 1u);
    // Each entry pairs a parameter with the value to restore; here the only entry is mix.
    EXPECT_EQ (sticky[0].first, &p.param ("mix"));

    orvek::applySnapshot (p.apvts, snapshotOf ({ { "mix", 90.0 }, { "time", 30.0 } }));
    ParameterActivity activity (p);
    // The restore puts mix back to 20 while time keeps the snapshot's 30.
    orvek::restoreStickyParameters (sticky);
    EXPECT_EQ (p.plain ("mix"), 20.0f);
    EXPECT_NEAR (p.plain ("time"), 30.0f, 1.0e-3f);
    EXPECT_EQ (activity.begins, 0); // restored without a gesture
    EXPECT_EQ (activity.changes, 1);

    // mix already holds 20, so a second restore sends no change.
    orvek::restoreStickyParameters (sticky);
    EXPECT_EQ (activity.changes, 1); // nothing to restore the second time
}

TEST (Snapshot, StickyListIsEmptyWithoutAMixParameter)
{
    testing_support::PassThroughProcessor p;
    EXPECT_TRUE (orvek::captureStickyParameters (p.apvts, "Vesk", true).empty());
}

TEST (Snapshot, ScopedApplicationCoversItsWholeScopeEvenWhenItEndsEarly)
{
    StateTestProcessor p;
    EXPECT_FALSE (orvek::isApplyingSnapshot (p.apvts));
    {
        // Scopes nest: the flag stays set until the outer scope ends, not when the inner one does.
        const orvek::ScopedSnapshotApplication outer (p.apvts);
        EXPECT_TRUE (orvek::isApplyingSnapshot (p.apvts));
        {
            const orvek::ScopedSnapshotApplication inner (p.apvts);
            // The processor's own isApplyingSnapshot reports the same flag as the free function.
            EXPECT_TRUE (p.isApplyingSnapshot());
        }
        EXPECT_TRUE (orvek::isApplyingSnapshot (p.apvts));
    }
    EXPECT_FALSE (orvek::isApplyingSnapshot (p.apvts));

    try
    {
        // Leaving through an exception still clears the flag, because the scope's destructor runs
        // during unwinding.
        const orvek::ScopedSnapshotApplication applying (p.apvts);
        throw std::runtime_error ("stopped early");
    }
    catch (const std::runtime_error&)
    {
    }
    EXPECT_FALSE (orvek::isApplyingSnapshot (p.apvts));
}
