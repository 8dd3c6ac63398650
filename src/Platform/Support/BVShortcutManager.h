#pragma once

#include <QString>
#include <vector>

// The accessibility features that shortcuts of the system can start: the
// accessibility shortcut panel (a subset of them) and vocal shortcuts. Each
// feature has an identifier, and its title is the support library's text for
// "<identifier>.title" (BVUtilities).
struct BVShortcutFeature {
    QString identifier;
    QString localizedName;
};

struct BVShortcutCategory {
    QString identifier;
    QString localizedName;
    std::vector<BVShortcutFeature> features;
};

class BVShortcutManager {
public:
    BVShortcutManager();

    // The categories in display order (vision, hearing, motor, speech), each
    // with its features in order.
    const std::vector<BVShortcutCategory>& categories() const { return _categories; }
    // The features the accessibility shortcut panel may offer, in order.
    std::vector<BVShortcutFeature> featuresAllowedInAccessibilityShortcut() const;

    // The title of a feature: the support library's "<identifier>.title".
    static QString localizedTitle(const QString& identifier);

private:
    std::vector<BVShortcutCategory> _categories;
};
