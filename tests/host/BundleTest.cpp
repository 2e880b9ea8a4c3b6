/*
 * Tests the built bundle through the host session that the HostTest fixture opens at 48 kHz and
 * 512 samples. It covers the reported identity, buses and bypass, the module's factory classes
 * read from the bundle path, the full parameter list with its default texts, typed-value parsing,
 * and state that survives a save and a restore into a second session.
 */
#include "HostFixture.h"
#include "ModuleFactoryReader.h"

#include <tuple>

TEST_F (HostTest, IdentityBusesAndBypass)
{
    const auto& d = session->description();
    EXPECT_EQ (d.name, "Morvel Delay");
    EXPECT_EQ (d.manufacturerName, "Kavrick Engineering");

    auto& p = session->plugin();
    // Two input buses, main and sidechain, and one output; the sidechain starts disabled.
    ASSERT_EQ (p.getBusCount (true), 2);
    ASSERT_EQ (p.getBusCount (false), 1);
    EXPECT_EQ (p.getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (p.getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (p.getBus (true, 1)->getName(), "Sidechain");
    EXPECT_TRUE (p.getBus (true, 0)->isEnabled());
    EXPECT_FALSE (p.getBus (true, 1)->isEnabled());

    auto& params = p.getParameters();
    ASSERT_FALSE (params.isEmpty());
    // Bypass is expected to be the last parameter and off by default.
    auto* bypass = params.getLast();
    EXPECT_EQ (bypass->getName (100), "Bypass");
    EXPECT_EQ (bypass->getValue(), 0.0f);
}

TEST_F (HostTest, ModuleExportsItsEntryPoints)
{
    const auto info = hostkit::readModuleFactory (builtBundlePath().toStdString());
    ASSERT_TRUE (info.loaded) << info.error;
    EXPECT_TRUE (info.hasEntryPoints);
    EXPECT_EQ (info.vendor, "Kavrick Engineering");
    // Two classes, the audio module and its controller, checked in detail in the identity test.
    ASSERT_EQ (info.classes.size(), 2u);
}

TEST_F (HostTest, StateSurvivesASaveAndRestoreThroughTheHost)
{
    auto* bypass = session->parameterNamed ("Bypass");
    ASSERT_NE (bypass, nullptr);
    // Bypass is moved off its default so that the restored session shows a value a fresh one would
    // not have.
    bypass->setValueNotifyingHost (1.0f);
    const auto saved = session->saveState();
    EXPECT_GT (saved.getSize(), 0u);

    juce::String error;
    // A second session from the same bundle, separate from the fixture's.
    auto fresh = hostkit::HostSession::open (builtBundlePath(), 48000.0, 512, error);
    ASSERT_NE (fresh, nullptr) << error;
    fresh->restoreState (saved);
    EXPECT_EQ (fresh->parameterNamed ("Bypass")->getValue(), 1.0f);
    // The restored state must save back as the same bytes.
    EXPECT_EQ (fresh->saveState(), saved);
}

// Hosts find the plug-in, and saved projects find it again, by these; the
// class IDs come from the manufacturer code "Orvk" and the plug-in code "Ovsk".
TEST_F (HostTest, ModuleIdentityAndPinnedClassIds)
{
    const auto info = hostkit::readModuleFactory (builtBundlePath().toStdString());
    ASSERT_TRUE (info.loaded) << info.error;
    ASSERT_EQ (info.classes.size(), 2u);

    struct Expected
    {
        const char* category;
        const char* classId;
    };
    // Indexed by position, so the factory must list the audio module before the controller.
    const Expected expected[] = {
        { "Audio Module Class", "ABCDEF019182FAEB4F72766B4F76736B" },
        { "Component Controller Class", "ABCDEF011234ABCD4F72766B4F76736B" },
    };
    for (size_t i = 0; i < info.classes.size(); ++i)
    {
        const auto& c = info.classes[i];
        SCOPED_TRACE (c.category);
        EXPECT_EQ (c.category, expected[i].category);
        EXPECT_EQ (c.classId, expected[i].classId);
        EXPECT_EQ (c.name, "Morvel Delay");
        EXPECT_EQ (c.vendor, "Kavrick Engineering");
        EXPECT_EQ (c.version, "1.0.12");
        EXPECT_EQ (c.subCategories, "Fx|Fx|Delay");
        // The SDK bundled with JUCE 7.0.5.
        EXPECT_EQ (c.sdkVersion, "VST 3.7.2");
    }

    const auto& d = session->description();
    EXPECT_EQ (d.name, "Morvel Delay");
    EXPECT_EQ (d.manufacturerName, "Kavrick Engineering");
    EXPECT_EQ (d.version, "1.0.12");
    EXPECT_EQ (d.category, "Fx|Fx|Delay");
}

TEST_F (HostTest, TwentyOneParametersInHostOrderWithDefaultTexts)
{
    const std::pair<const char*, const char*> expected[] = {
        { "Time L", "375 ms" },   { "Time R", "500 ms" },     { "Note L", "1/8D" },      { "Note R", "1/4" },
        { "Sync", "On" },         { "Link L/R", "Off" },      { "Feedback", "40%" },     { "Mode", "Stereo" },
        { "Low Cut", "80.0 Hz" }, { "High Cut", "8.00 kHz" }, { "Drive", "10%" },        { "Diffusion", "0%" },
        { "Mod Rate", "0.60 Hz" }, { "Mod Depth", "10%" },    { "Ducking", "0%" },       { "Width", "100%" },
        { "Mix", "30%" },         { "Freeze", "Off" },        { "Output", "0.0 dB" },    { "External Sidechain", "Off" },
        { "Bypass", "Off" },
    };

    const auto& params = session->plugin().getParameters();
    // The count is checked first so the loop can index expected by parameter index.
    ASSERT_EQ (params.size(), (int) std::size (expected));
    for (int i = 0; i < params.size(); ++i)
    {
        auto* p = params[i];
        SCOPED_TRACE (expected[i].first);
        EXPECT_EQ (p->getName (1024), expected[i].first);
        // Both the text for the default value and the current text are checked, so a parameter
        // that does not start at its default fails.
        EXPECT_EQ (p->getText (p->getDefaultValue(), 1024), expected[i].second);
        EXPECT_EQ (p->getCurrentValueAsText(), expected[i].second);
    }
}

TEST_F (HostTest, TypedValuesReachTheParametersThroughTheHost)
{
    const std::tuple<const char*, const char*, const char*> cases[] = {
        { "Time L", "1.5 s", "1.50 s" },
        { "Low Cut", "1,2 kHz", "1.20 kHz" },
        { "Output", "-6 dB", "-6.0 dB" },
        { "Feedback", "150", "120%" },
        { "Note R", "1/4D", "1/4D" },
    };
    for (const auto& [name, typed, shown] : cases)
    {
        SCOPED_TRACE (name);
        // ASSERT, so a failed parse stops before the text is read back.
        ASSERT_TRUE (session->setParameterText (name, typed));
        EXPECT_EQ (session->parameterNamed (name)->getCurrentValueAsText(), shown);
    }
}
