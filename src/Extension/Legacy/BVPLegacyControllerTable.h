#pragma once

#include "Framework/BVPOptionsViewController.h"

#include <QString>
#include <functional>
#include <map>
#include <memory>

class BrivelPref;

// The legacy pane's page controllers by class name: each factory makes its
// controller linked to the pane (initWithBVPref). The pane makes its own
// controllers beside the ones the page registry keeps; each shows the page
// its page entry builds around it (the host's page), whatever factory made it.
class BVPLegacyControllerTable {
public:
    using Factory = std::function<std::unique_ptr<BVPOptionsViewController>(BrivelPref* pane)>;

    // Every controller class the legacy pane's rows name.
    static BVPLegacyControllerTable standard();

    // Adds or replaces the factory of a class name (its page stays).
    void set(const QString& className, Factory factory);
    bool knows(const QString& className) const { return _factories.count(className) != 0; }
    // A new controller for the class, linked to pane; none for a name the
    // table does not know.
    std::unique_ptr<BVPOptionsViewController> make(const QString& className, BrivelPref* pane) const;

private:
    std::map<QString, Factory> _factories;
    std::map<QString, BVPOptionsViewController::PageMaker> _pages;
};
