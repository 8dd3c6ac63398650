#pragma once

#include "Framework/BVPPanel.h"
#include "Platform/Observable.h"

#include <QString>
#include <optional>
#include <vector>

// The process-wide navigation state: the page stack under the root page, the
// element a search asked to reveal, and the page first asked for when the
// reveal went to a fallback page.
class NavigationModel : public Platform::ObservableObject {
    Q_OBJECT
public:
    static NavigationModel& shared();

    const std::vector<BVPPanel>& panelNavigationPath() const { return _panelNavigationPath.get(); }
    // Every change of the path, the user's own navigation included, clears
    // panelRerouteOriginalPanel first.
    void setPanelNavigationPath(std::vector<BVPPanel> path);

    Platform::Published<QString> elementKeyToReveal{this};
    Platform::Published<QString> elementKeyToRevealMain{this};
    Platform::Published<std::optional<BVPPanel>> panelRerouteOriginalPanel{this};

    // Empties the path; logs only when there was one.
    void clearNavigationPath();

    // The log text of a path change: "BrivelPrefs: set panelNavigationPath to [zoom]".
    static QString pathLogLine(const std::vector<BVPPanel>& path);

    // A fresh model, for tests; pages use shared().
    NavigationModel() = default;

private:
    Platform::Published<std::vector<BVPPanel>> _panelNavigationPath{this};
};
