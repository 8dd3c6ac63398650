/*
 * Changes the navigation path and the reveal fields, and words the log line for a path change.
 */
#include "Framework/NavigationModel.h"

#include "Platform/Log.h"

NavigationModel& NavigationModel::shared() {
    static auto* model = new NavigationModel;  // never released
    return *model;
}

void NavigationModel::setPanelNavigationPath(std::vector<BVPPanel> path) {
    // Cleared before the path is set, so an observer of the path does not meet the new path
    // together with the old reroute origin.
    panelRerouteOriginalPanel = std::nullopt;
    _panelNavigationPath = std::move(path);
}

QString NavigationModel::pathLogLine(const std::vector<BVPPanel>& path) {
    QStringList names;
    for (BVPPanel panel : path) names << panel.rawValue();
    return QStringLiteral("BrivelPrefs: set panelNavigationPath to [%1]").arg(names.join(QStringLiteral(", ")));
}

void NavigationModel::endReveal() {
    elementKeyToReveal = QString();
    elementKeyToRevealMain = QString();
    panelRerouteOriginalPanel = std::nullopt;
}

void NavigationModel::clearNavigationPath() {
    // An empty path is left untouched, so neither the log line nor the clearing of
    // panelRerouteOriginalPanel happens then.
    if (panelNavigationPath().empty()) return;
    BVLOG_INFO() << pathLogLine({});
    setPanelNavigationPath({});
}

#include "moc_NavigationModel.cpp"
