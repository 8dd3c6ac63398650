#pragma once

#include "Framework/BVPPanel.h"
#include "Framework/BVPPageEntry.h"
#include "Framework/BVPPaneSwitcher.h"

class QWidget;
class SettingsProtocol;

#include <QString>
#include <span>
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

    // Maps the three legacy pane identifiers and asks the host of the
    // settings object set below, if it has one.
    void switchTo(const QString& paneIdentifier, const QVariant& arguments) override;
    // The settings object whose host opens other panes (the shared one, which
    // sets itself when made); none, and requests are dropped.
    void setPaneSwitchSettings(const SettingsProtocol* settings) { _paneSwitchSettings = settings; }
    static QString extensionIdentifier(const QString& paneIdentifier);

    // The wrapped page view, built by the page's factory on first ask and
    // kept while the installed services are (for the running program: for
    // the life of the process). Newly installed services get fresh pages.
    static QWidget* getView(BVPPanel panel);
    // A new page from the page's entry (one line per page in the table of
    // BrivelPrefClassFactories.cpp); pages without one get a page that says
    // so. The caller owns the widget.
    static QWidget* makePage(BVPPanel panel);

    // The page entries, one per page (BVPPanel order), and the one of panel
    // (null for a page without one). The models and controllers pages show
    // are perServicesOwned<T>() (Framework/BVPPageEntry.h).
    static std::span<const BVPPageEntry> pageEntries();
    static const BVPPageEntry* pageEntry(BVPPanel panel);

private:
    BrivelPrefClass();
    void add(const char* anchor, const char* replacement);
    std::vector<std::pair<QString, QString>> _urlParameterMapping;
    const SettingsProtocol* _paneSwitchSettings = nullptr;
};
