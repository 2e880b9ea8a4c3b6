// The undo steps the product's controls make: a step taken on one control
// while another control's gesture is open joins that gesture's step, and a
// control on its own makes one step per edit.
#include "ProductEditorFixture.h"
#include "framework/ui/WheelRules.h"
#include "support/KnobTestSupport.h"

using namespace product_editor_test;
namespace ids = vesk::ids;

namespace
{
// Returns the first knob with that label. When none matches it records a failure and returns the
// first knob, so the test goes on and fails instead of crashing.
orvek::Knob& knobLabelled (vesk::VeskPlates& plates, const juce::String& label)
{
    for (auto& knob : plates.knobs)
        if (knob.label == label)
            return knob;
    ADD_FAILURE() << "no knob " << label;
    return plates.knobs[0];
}
} // namespace

class ControlUndoSteps : public ProductEditorTest
{
protected:
    // The history is cleared so that only steps made inside each test are counted.
    ControlUndoSteps() { processor.undoManager.clearUndoHistory(); }

    // Feedback held open as a repeat drag or a held knob holds it, with the
    // step on the other control taken between two of its changes.
    void withFeedbackGestureOpen (const std::function<void()>& otherStep)
    {
        // The gesture is opened on the parameter itself, while setPlain writes without a gesture
        // of its own, the way a drag updates between begin and end.
        auto& feedback = processor.param (ids::feedback);
        feedback.beginChangeGesture();
        processor.setPlain (ids::feedback, 70.0f);
        otherStep();
        processor.setPlain (ids::feedback, 80.0f);
        feedback.endChangeGesture();
    }

    // Undoes until nothing is left and returns the number of steps. The cap of 100 ends the loop
    // if undo keeps reporting more.
    int undoSteps()
    {
        int n = 0;
        while (processor.undoManager.canUndo() && n < 100)
        {
            processor.undoManager.undo();
            ++n;
        }
        return n;
    }
};

TEST_F (ControlUndoSteps, AKnobKeyStepDuringAnotherGestureJoinsItsStep)
{
    auto& mix = knobLabelled (plates(), "Mix");
    const float feedbackBefore = processor.plain (ids::feedback), mixBefore = processor.plain (ids::mix);

    // The Up key on Mix fires while the feedback gesture is still open, between the writes of 70
    // and 80.
    withFeedbackGestureOpen ([&] { EXPECT_TRUE (mix.keyPressed (juce::KeyPress (juce::KeyPress::upKey))); });
    ASSERT_NE (processor.plain (ids::mix), mixBefore);
    ASSERT_FLOAT_EQ (processor.plain (ids::feedback), 80.0f);

    // A single undo puts back both feedback and mix, and then nothing is left, so the key step
    // joined the feedback step.
    processor.undoManager.undo();
    EXPECT_FLOAT_EQ (processor.plain (ids::feedback), feedbackBefore);
    EXPECT_FLOAT_EQ (processor.plain (ids::mix), mixBefore);
    EXPECT_FALSE (processor.undoManager.canUndo());
}

TEST_F (ControlUndoSteps, AChipToggledDuringAnotherGestureJoinsItsStep)
{
    const float feedbackBefore = processor.plain (ids::feedback);
    // Return toggles the external sidechain chip on during the open feedback gesture.
    withFeedbackGestureOpen ([&] { EXPECT_TRUE (editor->extScChip.keyPressed (juce::KeyPress (juce::KeyPress::returnKey))); });
    ASSERT_EQ (processor.plain (ids::externalSc), 1.0f);

    processor.undoManager.undo();
    EXPECT_FLOAT_EQ (processor.plain (ids::feedback), feedbackBefore);
    EXPECT_EQ (processor.plain (ids::externalSc), 0.0f);
    EXPECT_FALSE (processor.undoManager.canUndo());
}

TEST_F (ControlUndoSteps, AKnobOnItsOwnMakesOneStepPerDragAndPerWheelClick)
{
    auto& mix = knobLabelled (plates(), "Mix");
    testing_support::MouseSynth mouse (mix);
    // Moves the pointer up by dy in two moves between one press and one release, so a drag has
    // several changes inside one gesture.
    const auto drag = [&] (float dy) {
        mouse.press (mix, { 40.0f, 50.0f });
        mouse.dragTo (mix, { 40.0f, 50.0f - dy / 2.0f });
        mouse.dragTo (mix, { 40.0f, 50.0f - dy });
        mouse.release (mix, { 40.0f, 50.0f - dy });
    };

    drag (30.0f);
    // undoSteps undoes that drag as well, so the next part starts from the original Mix value.
    EXPECT_EQ (undoSteps(), 1);

    const float start = processor.plain (ids::mix);
    drag (30.0f);
    const float afterFirst = processor.plain (ids::mix);
    drag (30.0f);
    ASSERT_GT (processor.plain (ids::mix), afterFirst);
    // Each undo takes back exactly one of the two drags, from the later value to afterFirst and
    // then to start.
    processor.undoManager.undo();
    EXPECT_FLOAT_EQ (processor.plain (ids::mix), afterFirst);
    processor.undoManager.undo();
    EXPECT_FLOAT_EQ (processor.plain (ids::mix), start);
    EXPECT_FALSE (processor.undoManager.canUndo());

    // One wheel notch makes one step, and undoing it returns Mix to start.
    mouse.wheel (mix, orvek::wheel::notch);
    ASSERT_NE (processor.plain (ids::mix), start);
    EXPECT_EQ (undoSteps(), 1);
    EXPECT_FLOAT_EQ (processor.plain (ids::mix), start);
}
