// The header with its preset browser open, browsing and searching, over the
// product's processor and its factory presets, on a home of its own. (The
// save prompt needs a display: the window tests take its picture.)
#include "Sheet.h"

#include "framework/ui/ApplySkin.h"
#include "framework/ui/HeaderBar.h"
#include "framework/ui/LookAndFeel.h"
#include "framework/ui/onyx/OnyxColours.h"
#include "product/engine/VeskProcessor.h"

#include <cstdlib>
#include <optional>
#include <string>

namespace
{
// HOME and the XDG folders inside a fresh folder while a sheet is drawn.
class ScopedHome
{
public:
    // The constructor records each variable's value, or that it was absent, before overwriting any
    // of them, so the destructor can put back exactly what was there.
    ScopedHome()
    {
        for (const char* name : { "HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_DOCUMENTS_DIR" })
            if (const char* value = std::getenv (name))
                saved.emplace_back (name, std::string (value));
            else
                saved.emplace_back (name, std::nullopt);
        // getNonexistentChildFile picks a name not already used in the temp folder, so a folder
        // left over from an earlier run is never reused.
        folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("morvel-sheet-home", "");
        folder.createDirectory();
        setenv ("HOME", folder.getFullPathName().toRawUTF8(), 1);
        setenv ("XDG_DATA_HOME", folder.getChildFile (".local/share").getFullPathName().toRawUTF8(), 1);
        setenv ("XDG_CONFIG_HOME", folder.getChildFile (".config").getFullPathName().toRawUTF8(), 1);
        // XDG_DOCUMENTS_DIR is unset rather than pointed into the fresh folder.
        unsetenv ("XDG_DOCUMENTS_DIR");
    }
    ~ScopedHome()
    {
        // A variable that was absent before is unset again rather than set to an empty string.
        for (const auto& [name, value] : saved)
            value ? setenv (name.c_str(), value->c_str(), 1) : unsetenv (name.c_str());
        // Deleting the folder also removes the user preset that drawHeader saves.
        folder.deleteRecursively();
    }

private:
    juce::File folder;
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};

struct Canvas : juce::Component
{
    void paint (juce::Graphics& g) override { g.fillAll (orvek::onyx::ink); }
};

template <typename Arrange>
juce::Image drawHeader (Arrange&& arrange)
{
    // The home is built before the processor, so the preset manager only sees the fresh folder. It
    // is destroyed last, after the processor and the components.
    ScopedHome home;
    vesk::VeskProcessor processor;
    // Saving a user preset with a long name, loading entry 1 and marking entry 3 as a favourite
    // gives the browser a user entry, a loaded entry and a favourite to draw.
    processor.presetManager.saveUserPreset ("My Long Tape Echo With Wobble And Dirt", {});
    processor.presetManager.load (1);
    processor.presetManager.setFavourite (3, true);

    orvek::Accent accent;
    orvek::applySkin (2, accent);
    auto lookAndFeel = orvek::LookAndFeel::getShared();
    Canvas canvas;
    canvas.setLookAndFeel (lookAndFeel.get());
    canvas.setSize (820, 620);
    orvek::HeaderBar header (processor, "Vesk");
    canvas.addAndMakeVisible (header);
    header.setBounds (0, 0, 820, 52);
    arrange (processor, header);
    // The 820 x 620 canvas is snapshotted at scale 2, giving a 1640 x 1240 image clipped to the
    // canvas bounds.
    auto image = canvas.createComponentSnapshot (canvas.getLocalBounds(), true, 2.0f);
    // The look and feel is detached before the canvas and the shared pointer go out of scope.
    canvas.setLookAndFeel (nullptr);
    return image;
}

const orvek::sheet::Registration browserSheet ("header-browser", [] {
    return drawHeader ([] (vesk::VeskProcessor& processor, orvek::HeaderBar& header) {
        // Feedback is set to 0.9 (normalised) and then refresh is called, so the header shows the
        // changed state before the browser opens with empty search text.
        processor.apvts.getParameter ("feedback")->setValueNotifyingHost (0.9f);
        header.refresh();
        header.showPresetBrowser ("");
    });
});

const orvek::sheet::Registration searchSheet ("header-browser-search", [] {
    // The same header with the browser filtered by the search text "e".
    return drawHeader ([] (vesk::VeskProcessor&, orvek::HeaderBar& header) { header.showPresetBrowser ("e"); });
});

} // namespace
