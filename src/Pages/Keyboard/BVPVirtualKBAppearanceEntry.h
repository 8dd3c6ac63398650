#pragma once

#include <QList>
#include <QString>

// One panel appearance offered to the user: its shown name and the value the
// support library stores for it.
struct BVPVirtualKBAppearanceEntry {
    QString localizedName;
    QString stringValue;

    bool operator==(const BVPVirtualKBAppearanceEntry&) const = default;
};

using BVPVirtualKBAppearanceEntries = QList<BVPVirtualKBAppearanceEntry>;
