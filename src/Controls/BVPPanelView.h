#pragma once

#include "Framework/BVPPanel.h"
#include "Framework/NavKeys/NavKey.h"
#include "Platform/Subscription.h"
#include "Vistra/HostingWidget.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Vistra {
class ScrollProxy;
}

// The help button every page ends with, the root page's included: the same
// round button, named "global.button.help", opening the page's anchor.
Vistra::View BVPPanelHelpButton(const QString& helpAnchor);

// What a page gives its wrapper.
struct BVPPageContent {
    QString typeName;                                      // names the page view in log lines
    std::function<Vistra::View()> body;                    // the page's sections
    std::vector<Platform::ObservableObject*> observed;     // models whose changes refresh it
    std::function<std::optional<Vistra::View>()> footer;   // none: the help button
    // Pages that keep settings in sheets: the row that opens the sheet holding
    // an anchor, and opening that sheet.
    std::function<std::optional<AnyNavKey>(const QString& anchor)> deepLinkTarget;
    std::function<void(const QString& anchor)> openDeepLink;
};

// The wrapper of every page: a scrollable form that scrolls to the revealed
// row, opens the sheet holding it, shows the notice for a rerouted request,
// and ends with the page's footer or its help button. Its widget is named by
// the page's title for assistive technology. What the page's body does as it
// appears or goes runs before the wrapper's own steps.
class BVPPanelView : public std::enable_shared_from_this<BVPPanelView> {
public:
    // The wrapped page, hosted in its own widget (the caller owns it).
    static Vistra::HostingWidget* make(BVPPanel panel, BVPPageContent content);

    BVPPanelView(BVPPanel panel, BVPPageContent content) : _panel(panel), _content(std::move(content)) {}
    BVPPanel panel() const { return _panel; }
    Vistra::View body(const Vistra::ScrollProxy& proxy);
    void scrollAndOpenSheetIfNeeded(const QString& key, const Vistra::ScrollProxy& proxy, const QString& trigger);
    // The store refused a write of a control of the page or its sheets, or
    // announced a change another window or program made: the page's models
    // (BVFieldOwner::showStoredAfterRefusal) show what is stored.
    void showStoredAfterRefusal();

private:
    // Every change of stored values announced from elsewhere (another
    // process's notice, or the store's for a file changed under the pane,
    // each listing its changed keys) has the page show what is stored, once
    // per main-queue turn.
    void followOutsideChanges();

    BVPPanel _panel;
    BVPPageContent _content;
    Platform::Subscription _outsideChanges;
    bool _showStoredPending = false;
};
