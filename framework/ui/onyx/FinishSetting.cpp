#include "FinishSetting.h"

#include "framework/processor/OrvekProcessor.h"

namespace orvek::onyx
{
Finish FinishSetting::get() const
{
    return finishFromValue (processor.getOnyxFinish());
}

std::function<Finish()> FinishSetting::getter() const
{
    auto* p = &processor;
    return [p] { return finishFromValue (p->getOnyxFinish()); };
}

void FinishSetting::addMenu (juce::PopupMenu& menu, std::function<void()> callback) const
{
    // The menu is dismissed with its editor, which the processor outlives.
    auto* p = &processor;
    addFinishMenu (menu, processor.getOnyxFinish(), [p] (int value) { p->setOnyxFinish (value); }, std::move (callback));
}
} // namespace orvek::onyx
