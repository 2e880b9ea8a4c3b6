// The header's save and rename prompts, and closing the header with its
// overlays open. JUCE's alert windows need a display: these run under Xvfb.
#include "DisplayForTests.h"
#include "HeaderBarFixture.h"

using namespace presetui;
using orvek::test::pumpFor;
using orvek::test::pumpUntil;

namespace
{
// Finds a direct child button by its text, or returns null. The alert window's buttons are among
// its children.
juce::TextButton* buttonOf (juce::AlertWindow& window, const juce::String& text)
{
    for (auto* child : window.getChildren())
        if (auto* b = dynamic_cast<juce::TextButton*> (child); b != nullptr && b->getButtonText() == text)
            return b;
    return nullptr;
}

} // namespace

struct HeaderPromptWithDisplay : HeaderFixture
{
    // gtest runs SetUp after the fixture's constructor, so the header is already built when a test
    // is skipped for lack of a display.
    void SetUp() override
    {
        if (! orvek::test::haveDisplay())
            GTEST_SKIP() << "needs a display: run by UiDisplayTests under Xvfb";
    }

    juce::AlertWindow& openSavePrompt()
    {
        // Clicking Save opens a prompt that the header keeps and exposes through getPrompt.
        click (header->getSaveButton());
        EXPECT_NE (header->getPrompt(), nullptr);
        return *header->getPrompt();
    }

    // Answers the open prompt with a text and a button, as a user does.
    void answer (const juce::String& text, const juce::String& button)
    {
        auto* window = header->getPrompt();
        ASSERT_NE (window, nullptr);
        // The second argument to setText sends the change notification, as typing would.
        window->getTextEditor ("text")->setText (text, true);
        auto* b = buttonOf (*window, button);
        ASSERT_NE (b, nullptr);
        b->triggerClick();
        // The header drops its prompt only after the message loop has run, so this waits until
        // getPrompt is null.
        ASSERT_TRUE (pumpUntil ([&] { return header->getPrompt() == nullptr; }));
    }

    juce::StringArray userPresetFiles()
    {
        juce::StringArray names;
        // Only files directly inside the user preset folder with the preset extension count.
        // Sorting makes the comparisons independent of file order.
        for (const auto& f : home.presets().findChildFiles (juce::File::findFiles, false, "*.orvekpreset"))
            names.add (f.getFileName());
        names.sort (true);
        return names;
    }
};

TEST_F (HeaderPromptWithDisplay, SavePromptIsFilledWithTheCurrentNameAndTrimsWhatIsTyped)
{
    presets().load (p.indexOfEntry ("Wide"));
    auto& window = openSavePrompt();
    EXPECT_EQ (window.getName(), "Save preset");
    EXPECT_EQ (window.getTextEditorContents ("text"), "Wide");
    EXPECT_NE (buttonOf (window, "Save"), nullptr);
    EXPECT_NE (buttonOf (window, "Cancel"), nullptr);
    EXPECT_TRUE (window.isCurrentlyModal());

    // The typed name loses its leading and trailing spaces before saving, and the saved preset
    // becomes current.
    answer (" my preset ", "Save");
    EXPECT_TRUE (userPresetFiles().contains ("my preset.orvekpreset"));
    EXPECT_EQ (presets().getCurrentPresetName(), "my preset");
}

TEST_F (HeaderPromptWithDisplay, BlankNameOrCancelSavesNothing)
{
    const auto before = userPresetFiles();
    struct Case
    {
        const char* text;
        const char* button;
    };
    // Empty and whitespace-only names are refused just like Cancel: the folder's files stay as
    // they were.
    for (const auto& c : { Case { "", "Save" }, Case { "   \t ", "Save" }, Case { "Kept out", "Cancel" } })
    {
        openSavePrompt();
        answer (c.text, c.button);
        EXPECT_EQ (userPresetFiles(), before) << "'" << c.text << "' " << c.button;
    }
}

TEST_F (HeaderPromptWithDisplay, RenameKeepsAFavouriteAFavourite)
{
    const int echo = p.indexOfEntry ("My Echo");
    presets().setFavourite (echo, true);
    presets().load (echo);
    auto& b = openBrowser();

    // A rename from the browser hands the prompt to the header, filled in with the preset's
    // current name.
    b.handleAction (orvek::renameAction, echo);
    ASSERT_NE (header->getPrompt(), nullptr);
    EXPECT_EQ (header->getPrompt()->getName(), "Rename preset");
    EXPECT_EQ (header->getPrompt()->getTextEditorContents ("text"), "My Echo");
    // The browser handed over: it is gone once the posted close has run.
    answer ("Echo Two", "Rename");
    EXPECT_EQ (browser(), nullptr);

    const int renamed = p.indexOfEntry ("Echo Two");
    ASSERT_GE (renamed, 0);
    // The favourite flag follows the preset to its new name, and the old name no longer has an
    // entry.
    EXPECT_TRUE (presets().isFavourite (renamed));
    EXPECT_EQ (p.indexOfEntry ("My Echo"), -1);
    EXPECT_EQ (presets().getCurrentPresetName(), "Echo Two");
}

TEST_F (HeaderPromptWithDisplay, SaveKeyClosesTheBrowserAndOpensThePrompt)
{
    auto& b = openBrowser();
    // The browser's save key opens the header's prompt straight away, while the browser closes
    // later through the message loop.
    click (b.getSaveKey());
    EXPECT_NE (header->getPrompt(), nullptr);
    ASSERT_TRUE (pumpUntil ([&] { return browser() == nullptr; }));
    answer ("From the browser", "Save");
    EXPECT_TRUE (userPresetFiles().contains ("From the browser.orvekpreset"));
}

TEST_F (HeaderPromptWithDisplay, AnOlderPromptsDeletionNeverTakesANewerPrompt)
{
    openSavePrompt();
    header->getPrompt()->getTextEditor ("text")->setText ("First");
    // The modal result is delivered from a message posted now; a second
    // prompt opens from the next message, so before the first prompt's
    // posted deletion arrives.
    header->getPrompt()->exitModalState (1);
    juce::Component* second = nullptr;
    juce::MessageManager::callAsync ([&] {
        click (header->getSaveButton());
        second = header->getPrompt();
    });
    // 150 ms gives the first result, the second prompt's opening and the first prompt's posted
    // deletion all time to run.
    pumpFor (150.0);
    ASSERT_TRUE (userPresetFiles().contains ("First.orvekpreset"));
    ASSERT_NE (second, nullptr);
    // The header still holds the second prompt, and it is still modal, so the older deletion did
    // not clear it.
    EXPECT_EQ (header->getPrompt(), second);
    EXPECT_TRUE (second->isCurrentlyModal());
    answer ("Second", "Save");
    EXPECT_TRUE (userPresetFiles().contains ("Second.orvekpreset"));
}

TEST_F (HeaderPromptWithDisplay, ANewPromptReplacesAnOpenOneWhoseCancelThenDoesNothing)
{
    openSavePrompt();
    auto* first = header->getPrompt();
    // A second Save while a prompt is open replaces that prompt.
    click (header->getSaveButton());
    auto* second = header->getPrompt();
    ASSERT_NE (second, nullptr);
    // The replaced window's modal callback arrives, cancelled, and leaves the new one alone.
    pumpFor (100.0);
    EXPECT_EQ (header->getPrompt(), second);
    EXPECT_TRUE (second->isCurrentlyModal());
    (void) first;
    answer ("Kept", "Save");
    EXPECT_TRUE (userPresetFiles().contains ("Kept.orvekpreset"));
}

TEST_F (HeaderPromptWithDisplay, ClosingWithThePromptOrTheBrowserOpenIsSafe)
{
    openBrowser();
    openSavePrompt();
    ASSERT_NE (browser(), nullptr);
    // Messages posted for both are still to come.
    browser()->getSearchBox().keyPressed (key (juce::KeyPress::escapeKey));
    buttonOf (*header->getPrompt(), "Save")->triggerClick();
    header.reset();
    // Destroying the header removed the browser and the header from the parent.
    EXPECT_EQ (parent.getNumChildComponents(), 0);
    pumpFor (200.0);
    // The folder holds just these two files, so the Save clicked before the reset wrote nothing.
    EXPECT_EQ (userPresetFiles(), (juce::StringArray { "My Echo.orvekpreset", "Zeta Wash.orvekpreset" }));
}
