#pragma once

#include <QString>
#include <QVariant>

// Opens another settings pane through the host. The page registry installs
// the implementation at start-up; until then requests do nothing.
class BVPPaneSwitcher {
public:
    virtual ~BVPPaneSwitcher() = default;
    virtual void switchTo(const QString& paneIdentifier, const QVariant& arguments) = 0;

    static void install(BVPPaneSwitcher* switcher);
    static BVPPaneSwitcher* installed();
};
