#pragma once

#include <juce_core/juce_core.h>

#include <stdlib.h>

namespace testing_support
{
// A new folder inside the parent, made atomically under a name no other
// process can take: CTest runs each test as a process of its own, side by
// side, and two of them picking the same free name would share (and delete)
// each other's files.
inline juce::File makeUniqueFolder (const juce::File& parent, const juce::String& prefix)
{
    parent.createDirectory();
    auto pattern = parent.getChildFile (prefix + "-XXXXXX").getFullPathName().toStdString();
    if (mkdtemp (pattern.data()) == nullptr)
        return {};
    return juce::File (juce::CharPointer_UTF8 (pattern.c_str()));
}
} // namespace testing_support
