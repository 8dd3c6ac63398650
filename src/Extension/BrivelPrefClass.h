#pragma once

#include "Framework/BVPPanel.h"
#include "Framework/BVPPaneSwitcher.h"

class BVPZoomViewController;
class BVPAdaptiveVoiceShortcutsViewModel;
class BVPOvikViewController;
class BVPDisplayViewController;
class BVPNarraLineViewController;
class BVPDescriptionsViewController;
class BVPAudioViewController;
class BVPKeyboardAccessViewController;
class BVPPhysicalKeyboardViewController;
class BVPVirtualKeyboardViewController;
class BVPLiveSpeechViewModel;
class BVPSpokenContentViewController;
class BVPHearingAidsViewController;
class BVPPointerControlViewController;
class QWidget;

#include <QString>
#include <utility>
#include <vector>

// The process-wide page registry: the legacy-anchor table used by search and
// the requests to open other settings panes.
class BrivelPrefClass : public BVPPaneSwitcher {
public:
    static BrivelPrefClass& shared();

    // Lower-cased legacy anchor → current key, in the order entered.
    const std::vector<std::pair<QString, QString>>& urlParameterMapping() const { return _urlParameterMapping; }
    // The replacement for a lower-cased anchor, or the anchor itself.
    QString mappedKey(const QString& lowerCasedKey) const;

    // Maps the three legacy pane identifiers and asks the host, if one is set.
    void switchTo(const QString& paneIdentifier, const QVariant& arguments) override;
    static QString extensionIdentifier(const QString& paneIdentifier);

    // The wrapped page view, built by the page's factory on first ask and
    // kept while the installed services are (for the running program: for
    // the life of the process). Newly installed services get fresh pages.
    static QWidget* getView(BVPPanel panel);
    // A new page from the page's factory (one line per page in the table of
    // BrivelPrefClassFactories.cpp); pages not built yet get a page that says
    // so. The caller owns the widget.
    static QWidget* makePage(BVPPanel panel);

    // The zoom page controller of the installed services, made on first use
    // and never released while they stay installed (the running program has
    // one: one controller per process). It serves the zoom and hover-text
    // pages.
    static BVPZoomViewController& zoomController();
    // The same for the vocal-shortcuts model and the voice-assistant controller.
    static BVPAdaptiveVoiceShortcutsViewModel& adaptiveVoiceShortcutsModel();
    static BVPOvikViewController& ovikController();
    // The display page controller of the installed services, kept like the zoom one.
    static BVPDisplayViewController& displayController();
    // The screen-reader page controller of the installed services, likewise.
    static BVPNarraLineViewController& narraLineController();
    // The descriptions page controller of the installed services, likewise.
    static BVPDescriptionsViewController& descriptionsController();
    // The audio page controller of the installed services: made by the
    // registry's initialiser for the services then installed, and on first
    // use under newly installed ones; it builds the audio page.
    static BVPAudioViewController& audioController();
    // The keyboard page's three controllers, made and kept the same way.
    static BVPKeyboardAccessViewController& keyboardAccessController();
    static BVPPhysicalKeyboardViewController& physicalKeyboardController();
    static BVPVirtualKeyboardViewController& virtualKeyboardController();
    // The spoken-content page controller of the installed services, likewise.
    static BVPSpokenContentViewController& spokenContentController();
    // The live-speech page's model (the page has no controller), likewise.
    static BVPLiveSpeechViewModel& liveSpeechModel();
    // The hearing-devices page controller of the installed services, likewise.
    static BVPHearingAidsViewController& hearingAidsController();
    // The pointer-control page controller of the installed services, likewise.
    static BVPPointerControlViewController& pointerControlController();

private:
    BrivelPrefClass();
    void add(const char* anchor, const char* replacement);
    std::vector<std::pair<QString, QString>> _urlParameterMapping;
};
