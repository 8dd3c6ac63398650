#pragma once

#include "Framework/BVPPanel.h"
#include "Framework/NavKeys/NavKey.h"
#include "Framework/PageGates.h"

#include <QString>
#include <optional>

// What search and reveal may lead to on this device: the pages the root page
// lists, through the same gates (the guest page, which the root never lists,
// is reached by search alone), and of their rows those the page shows now.
// A row's gate is the page's own test, asked when search asks, so a gate that
// changes while the pane runs counts at once. Two kinds:
// - what this device offers (a capability, a feature flag, a device, the
//   debug switch): a row it does not offer is not available here;
// - another setting of the page (the zoom style, the colour filter's type):
//   such a row shows only for some values of that setting, whose row decides
//   it. Revealing it while it does not show shows the deciding row instead.
// Rows that come with devices or data (a paired device's controls, enrolled
// names) are not gated: their page shows what to connect or add.
class BrivelPrefSearchGates {
public:
    static bool isPageShown(BVPPanel page, const PageGateInputs& gates);
    static bool isPageShown(BVPPanel page);
    // Whether the row of a navigation key (its case name, any letter case)
    // shows on its page now: offered here, and shown with the settings as
    // they are. True for keys no gate holds.
    static bool isKeyShown(const QString& keyText);
    // Whether this device offers the key's row (its settings aside).
    static bool isKeyOffered(const QString& keyText);
    // The row whose setting hides the key's row now; none while it shows.
    static std::optional<AnyNavKey> keyDecidingRow(const QString& keyText);
};
