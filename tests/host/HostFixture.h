#pragma once

#include "HostSession.h"

#include <gtest/gtest.h>

inline juce::String builtBundlePath()
{
    return juce::File (MORVEL_BUNDLE_LIBRARY_DIR).getParentDirectory().getParentDirectory().getFullPathName();
}

// Loads the bundle that was just built, through JUCE's VST3 hosting.
class HostTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        juce::String error;
        session = hostkit::HostSession::open (builtBundlePath(), 48000.0, 512, error);
        ASSERT_NE (session, nullptr) << error;
    }

    std::unique_ptr<hostkit::HostSession> session;
};
