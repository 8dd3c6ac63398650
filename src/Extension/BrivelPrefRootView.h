#pragma once

#include "Framework/BVPPanel.h"
#include "Framework/PageGates.h"
#include "Vistra/View.h"

namespace Vistra {
class HostingWidget;
}

// The pane's root: a navigation stack bound to the navigation path, whose
// root form shows the placard and the category sections with their gated
// rows. The gates are read once, when the root is made. Each section lists
// its pages in the order of the page manifest (Framework/BVPPages.def), which
// names the section of each.
class BrivelPrefRootView {
public:
    explicit BrivelPrefRootView(const PageGateInputs& gates) : _gates(gates) {}

    // The root view on this device's current gates, hosted and observing the
    // navigation model; the caller owns it.
    static Vistra::HostingWidget* mainView();

    Vistra::View body() const;

    // Whether the root page has a row for the page (on this device or
    // another); a page without one is reached by search alone.
    static bool hasRow(BVPPanel panel);

private:
    Vistra::View rootForm() const;
    PageGateInputs _gates;
};
