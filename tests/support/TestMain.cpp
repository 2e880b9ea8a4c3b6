// Every test runs with HOME and the XDG folders inside a fresh temporary
// folder, so that no test reads or writes the real user's files.
#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

int main (int argc, char** argv)
{
    char pattern[] = "/tmp/morvel-tests-XXXXXX";
    const char* home = mkdtemp (pattern);
    if (home == nullptr)
        return 1;
    const std::string root (home);
    setenv ("HOME", root.c_str(), 1);
    setenv ("XDG_CONFIG_HOME", (root + "/.config").c_str(), 1);
    setenv ("XDG_DATA_HOME", (root + "/.local/share").c_str(), 1);
    unsetenv ("XDG_DOCUMENTS_DIR");

    ::testing::InitGoogleTest (&argc, argv);
    int result = 0;
    {
        juce::ScopedJuceInitialiser_GUI juce;
        result = RUN_ALL_TESTS();
    }
    juce::File (root).deleteRecursively();
    return result;
}
