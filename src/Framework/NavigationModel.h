#pragma once

#include "Framework/BVPPanel.h"
#include "Platform/Observable.h"

#include <QString>
#include <optional>
#include <vector>

// The process-wide navigation state: the page stack under the root page, the
// element a search asked to reveal, and the page first asked for when the
// reveal went to a fallback page.
//
// The model itself announces changes of the path only. The reveal fields
// announce theirs through revealState(), so what shows the path alone (the
// root page, the window's title and back button) does not render again when
// a reveal starts or ends; a page's view observes both.
class NavigationModel : public Platform::ObservableObject {
    Q_OBJECT
public:
    static NavigationModel& shared();

    const std::vector<BVPPanel>& panelNavigationPath() const { return _panelNavigationPath.get(); }
    // Every change of the path, the user's own navigation included, clears
    // panelRerouteOriginalPanel first.
    void setPanelNavigationPath(std::vector<BVPPanel> path);

    // The owner of the three fields below: observe it to follow a reveal.
    Platform::ObservableObject& revealState() { return _revealState; }

private:
    Platform::ObservableObject _revealState;

public:
    Platform::Published<QString> elementKeyToReveal{&_revealState};
    Platform::Published<QString> elementKeyToRevealMain{&_revealState};
    Platform::Published<std::optional<BVPPanel>> panelRerouteOriginalPanel{&_revealState};

    // Empties the path; logs only when there was one.
    void clearNavigationPath();
    // Nothing to reveal any more: clears the three reveal fields.
    void endReveal();

    // The log text of a path change: "BrivelPrefs: set panelNavigationPath to [zoom]".
    static QString pathLogLine(const std::vector<BVPPanel>& path);

    // A fresh model, for tests; pages use shared().
    NavigationModel() = default;

private:
    Platform::Published<std::vector<BVPPanel>> _panelNavigationPath{this};
};
