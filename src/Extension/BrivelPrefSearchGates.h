#pragma once

#include "Framework/BVPPanel.h"
#include "Framework/PageGates.h"

#include <QString>

// What search offers on this device: the pages the root page lists, through
// the same gates (the guest page, which the root never lists, is reached by
// search alone), and of their rows those the page shows now. A row's gate is
// the page's own test, asked when search asks, so a gate that changes while
// the pane runs counts at once: what this device offers (a capability, a
// feature flag, a device, the debug switch), or another setting of the page
// (the zoom style, the colour filter's type) for rows shown only with some of
// its values. Rows that come with devices or data (a paired device's
// controls, enrolled names) are not gated: their page shows what to connect
// or add.
class BrivelPrefSearchGates {
public:
    static bool isPageShown(BVPPanel page, const PageGateInputs& gates);
    static bool isPageShown(BVPPanel page);
    // Whether the row of a navigation key (its case name, any letter case)
    // shows on its page now. True for keys no gate holds.
    static bool isKeyShown(const QString& keyText);
};
