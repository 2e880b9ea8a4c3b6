#pragma once

#include "Finish.h"

namespace orvek
{
class OrvekProcessor;
}

namespace orvek::onyx
{
// The editor's side of the saved finish. It reads and writes the processor's
// atomic copy, which the processor writes into the state when the host saves,
// so the message thread never writes the live state tree while a host thread
// copies it. A restored state shows at the next paint.
class FinishSetting
{
public:
    explicit FinishSetting (OrvekProcessor& processorToUse) : processor (processorToUse) {}

    Finish get() const;

    // A finish function for the widgets and plates.
    std::function<Finish()> getter() const;

    // The "Colour" submenu over the processor's finish; the callback runs
    // after a choice was stored.
    void addMenu (juce::PopupMenu& menu, std::function<void()> callback) const;

private:
    OrvekProcessor& processor;
};
} // namespace orvek::onyx
