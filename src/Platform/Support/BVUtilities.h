#pragma once

#include <QString>

// Texts of the support library itself (modifier-key names, feature
// descriptions), kept in its own strings table "Accessibility" rather than
// the pane's.
class BVUtilities {
public:
    static QString localizedStringForKey(const QString& key);
};
