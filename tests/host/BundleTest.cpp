#include "HostFixture.h"
#include "ModuleFactoryReader.h"

TEST_F (HostTest, IdentityBusesAndBypass)
{
    const auto& d = session->description();
    EXPECT_EQ (d.name, "Morvel Delay");
    EXPECT_EQ (d.manufacturerName, "Kavrick Engineering");

    auto& p = session->plugin();
    ASSERT_EQ (p.getBusCount (true), 2);
    ASSERT_EQ (p.getBusCount (false), 1);
    EXPECT_EQ (p.getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (p.getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (p.getBus (true, 1)->getName(), "Sidechain");
    EXPECT_TRUE (p.getBus (true, 0)->isEnabled());
    EXPECT_FALSE (p.getBus (true, 1)->isEnabled());

    auto& params = p.getParameters();
    ASSERT_FALSE (params.isEmpty());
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
    ASSERT_EQ (info.classes.size(), 2u);
}

TEST_F (HostTest, StateSurvivesASaveAndRestoreThroughTheHost)
{
    auto* bypass = session->parameterNamed ("Bypass");
    ASSERT_NE (bypass, nullptr);
    bypass->setValueNotifyingHost (1.0f);
    const auto saved = session->saveState();
    EXPECT_GT (saved.getSize(), 0u);

    juce::String error;
    auto fresh = hostkit::HostSession::open (builtBundlePath(), 48000.0, 512, error);
    ASSERT_NE (fresh, nullptr) << error;
    fresh->restoreState (saved);
    EXPECT_EQ (fresh->parameterNamed ("Bypass")->getValue(), 1.0f);
    EXPECT_EQ (fresh->saveState(), saved);
}
