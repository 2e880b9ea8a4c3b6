// Shared by the product editor's headless tests: a real processor, its
// editor made through createEditor as a host makes it, and a gesture counter.
#pragma once

#include "framework/ui/ForcedSkin.h"
#include "framework/ui/HelpText.h"
#include "product/editor/VeskEditor.h"
#include "product/engine/ParameterIds.h"
#include "support/MessagePump.h"
#include "support/ParameterAccess.h"
#include "support/ProcessorGestureCounter.h"

#include <gtest/gtest.h>

#include <memory>

namespace product_editor_test
{
using EditorProcessor = testing_support::ParameterAccess<vesk::VeskProcessor>;

// Opens the product editor on a processor and closes it again as a host does.
class OpenEditor
{
public:
    explicit OpenEditor (vesk::VeskProcessor& p) : processor (p)
    {
        processor.setUiScale (1.0f);
        editor.reset (dynamic_cast<vesk::VeskEditor*> (processor.createEditorIfNeeded()));
    }
    ~OpenEditor()
    {
        if (editor != nullptr)
            processor.editorBeingDeleted (editor.get());
    }

    vesk::VeskEditor* operator->() const { return editor.get(); }
    vesk::VeskEditor& operator*() const { return *editor; }

    vesk::VeskProcessor& processor;
    std::unique_ptr<vesk::VeskEditor> editor;
};

class ProductEditorTest : public ::testing::Test
{
protected:
    ~ProductEditorTest() override { orvek::forcedSkin() = skinBefore; }

    vesk::VeskPlates& plates() { return editor->plates; }
    int indexOf (const juce::String& id) { return processor.param (id).getParameterIndex(); }

    const std::optional<orvek::Skin> skinBefore = orvek::forcedSkin();
    EditorProcessor processor;
    testing_support::ProcessorGestureCounter gestures { processor };
    OpenEditor editor { processor };
};
} // namespace product_editor_test
