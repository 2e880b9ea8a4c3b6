/*
 * The base editor for the products. It draws a fixed-size content canvas that a transform scales
 * to any window size, and it owns the header, the footer and the bypass, delta and match chips.
 * The constructor applies the skin and the shared look-and-feel, but the size limits and the
 * starting size are set only when finishSetup runs afterwards. Each resize rescales at once and
 * restarts a settle timer; once the mouse is up, the timer snaps the size and restores the
 * renderer. A parent size change starts a separate timer that re-announces the editor's size to
 * the host.
 */
#include "OrvekEditor.h"

#include "ApplySkin.h"
#include "EditorRules.h"
#include "ForcedSkin.h"
#include "GrainTexture.h"
#include "HelpText.h"
#include "Icons.h"
#include "Theme.h"
#include "UiSettings.h"
#include "onyx/OnyxColours.h"

namespace orvek
{
namespace
{
// Returning no default component means that opening the editor gives no child the keyboard focus
// on its own.
class NoDefaultFocusTraverser : public juce::KeyboardFocusTraverser
{
public:
    juce::Component* getDefaultComponent (juce::Component*) override { return nullptr; }
};

constexpr int grainSize = 128;
const juce::String softwareRenderer = "Software Renderer";

juce::RangedAudioParameter* bypassParameterOf (OrvekProcessor& p)
{
    // The result is null when the host's bypass parameter is not a RangedAudioParameter, and the
    // bypass chip is then built with null.
    return dynamic_cast<juce::RangedAudioParameter*> (p.getBypassParameter());
}
} // namespace

OrvekEditor::OrvekEditor (OrvekProcessor& p, juce::String productName, Accent productAccent, int width, int height)
    : juce::AudioProcessorEditor (p),
      processor (p),
      baseWidth (width),
      baseHeight (height),
      accent (productAccent),
      lookAndFeel (LookAndFeel::getShared()),
      header (p, std::move (productName)),
      footer (content),
      bypassChip ("Bypass", bypassParameterOf (p), &p.undoManager),
      deltaChip ("Delta", nullptr, nullptr),
      matchChip ("Match", nullptr, nullptr),
      matchTimer ([this] { updateMatchChip(); }),
      settleTimer ([this] { settleResize(); }),
      hostSizeTimer ([this] { syncHostSize(); })
{
    setFocusContainerType (juce::Component::FocusContainerType::keyboardFocusContainer);

    // applySkin receives a copy, so whatever it does to the accent leaves the member as it was for
    // later skin changes.
    Accent copy = accent;
    applySkin ((int) effectiveSkin (uiSettings()), copy);
    lookAndFeel->applyTheme();
    setLookAndFeel (lookAndFeel.get());
    // Making it the default look-and-feel also themes windows that are not children of the editor,
    // such as popup menus and alert windows. openEditorCount decides when to clear it again.
    juce::LookAndFeel::setDefaultLookAndFeel (lookAndFeel.get());
    ++openEditorCount;

    addAndMakeVisible (content);
    content.addAndMakeVisible (header);
    content.addAndMakeVisible (footer);

    bypassChip.icon = powerIcon();
    bypassChip.hasIcon = true;
    bypassChip.repaint();
    bypassChip.warning = true;
    bypassChip.repaint();
    setHelp (bypassChip, "Bypass: effect off, no clicks. Alt-click = A/B at equal loudness (Match)");
    bypassChip.onAltClick = [this] { bypassAltClicked(); };
    footer.addChip (&bypassChip, 96);

    setHelp (deltaChip, "Delta: listen to what the effect adds or removes (wet minus dry)");
    deltaChip.setLit (processor.deltaOn.load());
    deltaChip.onToggle = [this] (bool on) { deltaToggled (on); };
    footer.addChip (&deltaChip, 84);

    setHelp (matchChip, "Match: level the effect to the input's loudness for a fair bypass A/B");
    matchChip.setLit (processor.matchOn.load());
    matchChip.onToggle = [this] (bool on) { matchToggled (on); };
    footer.addChip (&matchChip, 104);

    // The timer polls the processor so that the match chip can show the current gain.
    matchTimer.startTimerHz (matchUpdateHz);

    header.onScalePicked = [this] (float s) { setInterfaceScale (s); };
    header.onSkinPicked = [this] (Skin s) { changeSkin (s); };
    // Content::resized calls this hook, so the layout reruns whenever the canvas is resized.
    content.layout = [this] (juce::Rectangle<int> area) { layoutContent (area); };
}

OrvekEditor::~OrvekEditor()
{
    // An open menu would outlive the look-and-feel it is drawn with (JUCE
    // asserts on that), and its items may call into this editor.
    juce::PopupMenu::dismissAllActiveMenus();
    setLookAndFeel (nullptr);
    // The look-and-feel is shared, so only the last editor to close clears the default.
    if (--openEditorCount == 0)
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
}

void OrvekEditor::finishSetup()
{
    setOpaque (true);
    constrainer.setFixedAspectRatio ((double) baseWidth / (double) baseHeight);
    // The limits are the base size multiplied by the minimum and maximum editor scales.
    constrainer.setSizeLimits (juce::roundToInt (minimumEditorScale * (float) baseWidth), juce::roundToInt (minimumEditorScale * (float) baseHeight),
                               (int) maximumEditorScale * baseWidth, (int) maximumEditorScale * baseHeight);
    // The aspect ratio is held only while the resize corner is being dragged. Other resizes, such
    // as a host dragging an edge, pass through the limits alone.
    constrainer.aspectLock = [this] { return isCornerDragged(); };
    setConstrainer (&constrainer);
    setResizable (true, true);

    // The canvas always keeps the base size. The transform set in resized does all the scaling.
    content.setSize (baseWidth, baseHeight);
    const auto size = editorSizeForScale (baseWidth, baseHeight, processor.getUiScale());
    setSize (size.getWidth(), size.getHeight());
    // The settled size is the reference that settleCorrection compares against.
    settledWidth = getWidth();
    settledHeight = getHeight();
}

void OrvekEditor::layoutContent (juce::Rectangle<int> area)
{
    const auto layout = layoutCanvas (Theme::current().skin, area);
    content.panel = layout.panel;
    header.setBounds (layout.header);
    footer.setBounds (layout.footer);
    layoutProduct (layout.product);
}

void OrvekEditor::resized()
{
    // Hosts send a zero size while they build their window: keep the last scale.
    const auto transform = canvasTransform (getWidth(), getHeight(), baseWidth, baseHeight);
    // canvasTransform returns nothing when no transform can be made, and the last transform and
    // scale then stay in place.
    if (! transform)
        return;
    content.setTransform (*transform);
    // Storing the scale in the processor lets finishSetup reopen the editor at that scale.
    processor.setUiScale (canvasScale (getWidth(), getHeight(), baseWidth, baseHeight));

    // Nothing below runs while renderScale is not positive.
    if (renderScale <= 0.0f)
        return;
    // Only the first resize of a burst switches to the software renderer, and only if that engine
    // exists and is not already in use. The previous engine is kept in savedRenderer.
    if (! liveResizing)
    {
        liveResizing = true;
        if (auto* peer = getPeer())
        {
            const int software = peer->getAvailableRenderingEngines().indexOf (softwareRenderer);
            const int current = peer->getCurrentRenderingEngine();
            if (software >= 0 && software != current)
            {
                savedRenderer = current;
                peer->setCurrentRenderingEngine (software);
            }
        }
    }
    // Every resize restarts the timer, so settleResize runs settleDelayMs after the last one.
    settleTimer.startTimer (settleDelayMs);
}

bool OrvekEditor::mouseButtonIsDown() const
{
    // Without a window there is no pointer to ask the system about.
    if (getPeer() == nullptr)
        return juce::ModifierKeys::currentModifiers.isAnyMouseButtonDown();
    return juce::ModifierKeys::getCurrentModifiersRealtime().isAnyMouseButtonDown();
}

void OrvekEditor::settleResize()
{
    settleTimer.stopTimer();
    // While a button is held the resize is still going on, so the check is postponed rather than
    // dropped.
    if (mouseButtonIsDown())
    {
        settleTimer.startTimer (settleDelayMs);
        return;
    }

    // fitPending is set by a correction below. On the next settle the editor fills its parent if
    // the two disagree.
    if (fitPending)
    {
        fitPending = false;
        if (auto* parent = getParentComponent(); parent != nullptr && parent->getLocalBounds() != getBounds())
            setBounds (parent->getLocalBounds());
    }

    // When a correction comes back, the editor takes it and returns early. With renderScale
    // positive, the setSize call goes through resized, which starts the timer again, so settling
    // repeats until no correction is returned.
    if (const auto corrected = settleCorrection (getLocalBounds(), baseWidth, baseHeight, { settledWidth, settledHeight },
                                                 { lastSnapWidth, lastSnapHeight }))
    {
        lastSnapWidth = getWidth();
        lastSnapHeight = getHeight();
        setSize (corrected->getWidth(), corrected->getHeight());
        fitPending = true;
        return;
    }

    // Settled: the size becomes the new reference, and the saved renderer, if one was swapped out,
    // comes back.
    settledWidth = getWidth();
    settledHeight = getHeight();
    liveResizing = false;
    if (auto* peer = getPeer(); peer != nullptr && savedRenderer >= 0)
        peer->setCurrentRenderingEngine (savedRenderer);
    savedRenderer = -1;
    content.repaint();
}

void OrvekEditor::parentSizeChanged()
{
    // Parent changes arrive in bursts, so only the last one within hostSizeDelayMs leads to a
    // sync.
    hostSizeTimer.startTimer (hostSizeDelayMs);
}

void OrvekEditor::syncHostSize()
{
    hostSizeTimer.stopTimer();
    auto* parent = getParentComponent();
    // During a live resize the editor drives the size itself, so nothing is announced.
    if (parent == nullptr || liveResizing)
        return;
    if (! hostSizeNeedsAnnounce (parent->getLocalBounds(), getLocalBounds(), { lastParentWidth, lastParentHeight }))
        return;
    lastParentWidth = parent->getWidth();
    lastParentHeight = parent->getHeight();
    // The wrapper forwards the editor's size changes to the host: a step and
    // back announces the editor's own size again.
    const int w = getWidth(), h = getHeight();
    setSize (w, h + 1);
    setSize (w, h);
}

void OrvekEditor::Constrainer::checkBounds (juce::Rectangle<int>& bounds, const juce::Rectangle<int>& previousBounds,
                                            const juce::Rectangle<int>& limits, bool isStretchingTop, bool isStretchingLeft,
                                            bool isStretchingBottom, bool isStretchingRight)
{
    if (aspectLock && aspectLock())
    {
        juce::ComponentBoundsConstrainer::checkBounds (bounds, previousBounds, limits, isStretchingTop, isStretchingLeft,
                                                       isStretchingBottom, isStretchingRight);
        return;
    }
    const double ratio = getFixedAspectRatio();
    // The ratio is zeroed and every stretch flag passed as false, so the base class only clamps to
    // the limits. The ratio is restored afterwards so that getFixedAspectRatio still reports it.
    setFixedAspectRatio (0.0);
    juce::ComponentBoundsConstrainer::checkBounds (bounds, previousBounds, limits, false, false, false, false);
    setFixedAspectRatio (ratio);
}

bool OrvekEditor::isCornerDragged() const
{
    // resizableCorner is the grip that setResizable created in finishSetup.
    return resizableCorner != nullptr && resizableCorner->isMouseButtonDown (false);
}

void OrvekEditor::setInterfaceScale (float scale)
{
    const auto size = editorSizeForScale (baseWidth, baseHeight, scale);
    setSize (size.getWidth(), size.getHeight());
}

void OrvekEditor::changeSkin (Skin skin)
{
    auto& settings = uiSettings();
    settings.setValue (skinSettingKey, settingsValueFor (skin));
    settings.saveIfNeeded();

    Accent copy = accent;
    // The chosen skin is saved even when a forced skin overrides it for display.
    applySkin ((int) forcedSkin().value_or (skin), copy);
    lookAndFeel->applyTheme();

    // The canvas layout depends on the skin, so it is redone before the children are told about
    // the look-and-feel change.
    content.resized();
    sendLookAndFeelChange();
    content.repaint();
}

void OrvekEditor::bypassAltClicked()
{
    processor.toggleMatchedBypass();
    updateMatchChip();
}

void OrvekEditor::deltaToggled (bool on)
{
    processor.deltaOn.store (on);
}

void OrvekEditor::matchToggled (bool on)
{
    // Toggling match by hand ends any matched bypass that an alt-click started.
    processor.matchedBypass = false;
    processor.matchOn.store (on);
    updateMatchChip();
}

void OrvekEditor::updateMatchChip()
{
    const bool on = processor.matchOn.load();
    // The match timer calls this many times a second, so the chip is updated and repainted only
    // when its state or its text changes.
    if (on != matchChip.lit)
        matchChip.setLit (on);
    const auto text = matchChipText (on, processor.loudnessMatch.gainDb.load());
    if (text != matchChip.text)
    {
        matchChip.text = text;
        matchChip.repaint();
    }
}

std::unique_ptr<juce::ComponentTraverser> OrvekEditor::createKeyboardFocusTraverser()
{
    return std::make_unique<NoDefaultFocusTraverser>();
}

void OrvekEditor::paint (juce::Graphics& g)
{
    const auto& theme = Theme::current();
    // Onyx fills with its ink colour, and the other skins with theme colour 18.
    g.fillAll (theme.skin == Skin::onyx ? onyx::ink : theme.colour (18));
}

OrvekEditor::Content::Content()
{
    // The grain is built once for each canvas and tiled across it when the studio skin paints.
    makeGrainTexture (grain, grainSize);
    setOpaque (true);
}

void OrvekEditor::Content::resized()
{
    // The layout hook stays empty until the editor's constructor sets it, so resizes before then
    // lay nothing out.
    if (layout)
        layout (getLocalBounds());
}

void OrvekEditor::Content::paint (juce::Graphics& g)
{
    const auto& theme = Theme::current();
    const auto bounds = getLocalBounds().toFloat();
    const float w = bounds.getWidth(), h = bounds.getHeight();
    switch (theme.skin)
    {
        case Skin::onyx:
            g.fillAll (onyx::ink);
            return;
        case Skin::studio:
            // Studio layers, in order: a vertical gradient, two faint radial accent glows (one
            // near the top left, one from the bottom right), then the tiled grain.
            g.setGradientFill (juce::ColourGradient (theme.colour (1), 0.0f, 0.0f, theme.colour (0), 0.0f, h, false));
            g.fillRect (bounds);
            g.setGradientFill (juce::ColourGradient (theme.accent[0].withAlpha (0.1f), 0.18f * w, 0.05f * h,
                                                     juce::Colours::transparentBlack, 0.18f * w, 0.75f * h, true));
            g.fillRect (bounds);
            g.setGradientFill (juce::ColourGradient (theme.accent[1].withAlpha (0.06f), 0.9f * w, h,
                                                     juce::Colours::transparentBlack, 0.9f * w, 0.35f * h, true));
            g.fillRect (bounds);
            g.setTiledImageFill (grain, 0, 0, 1.0f);
            g.fillRect (bounds);
            return;
        case Skin::instrument:
            paintInstrument (g);
            return;
    }
}

void OrvekEditor::Content::paintInstrument (juce::Graphics& g)
{
    const auto& theme = Theme::current();
    g.fillAll (theme.colour (18));
    // The panel is empty until the layout assigns it.
    if (panel.getWidth() <= 0.0f || panel.getHeight() <= 0.0f)
        return;
    constexpr float radius = 14.0f;
    g.setColour (juce::Colours::black.withAlpha (0.1f));
    // The layers go from back to front: a soft shadow 10 px lower and 2 px wider at each side, a
    // colour-0 lip 6 px lower, then the face, then a 1 px highlight along the top, inset 14 px.
    g.fillRoundedRectangle ({ panel.getX() - 2.0f, panel.getY() + 10.0f, panel.getWidth() + 4.0f, panel.getHeight() }, radius);
    g.setColour (theme.colour (0));
    g.fillRoundedRectangle (panel.translated (0.0f, 6.0f), radius);
    g.setColour (theme.colour (3));
    g.fillRoundedRectangle (panel, radius);
    g.setColour (juce::Colours::white.withAlpha (0.5f));
    g.fillRect (juce::Rectangle<float> (panel.getX() + 14.0f, panel.getY() + 1.0f, std::max (0.0f, panel.getWidth() - 28.0f), 1.0f));
    g.setColour (theme.colour (13));
    // A three-dot grip, centred 9 px in from the panel's bottom-right corner, with dots 5 px to
    // the left and 5 px above.
    for (auto [dx, dy] : { std::pair { 0.0f, 0.0f }, std::pair { -5.0f, 0.0f }, std::pair { 0.0f, -5.0f } })
        g.fillEllipse (juce::Rectangle<float> (2.4f, 2.4f).withCentre ({ panel.getRight() - 9.0f + dx, panel.getBottom() - 9.0f + dy }));
}
} // namespace orvek
