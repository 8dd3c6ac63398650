#pragma once

#include "Framework/BVPPanel.h"
#include "Framework/PageGates.h"

#include <QString>

// What search and reveal may lead to on this device: the pages the root page
// lists, through the same gates (the guest page, which the root never lists,
// is reached by search alone), and of their rows those the page shows here.
// A row's gate is the page's own test (a capability, a feature flag, a
// device, the debug switch), asked when search asks, so a gate that changes
// while the pane runs counts at once. Rows that show or hide with other
// settings (zoom style, a paired device's controls) are not gated: the user
// can change those settings on the page the search result opens.
class BrivelPrefSearchGates {
public:
    static bool isPageShown(BVPPanel page, const PageGateInputs& gates);
    static bool isPageShown(BVPPanel page);
    // Whether the row of a navigation key (its case name, any letter case)
    // shows on its page here; true for keys no gate holds.
    static bool isKeyShown(const QString& keyText);
};
