#pragma once

#include "Pages/FontsSettings/BVPFontDefaultsHandler.h"

#include <memory>

// Menu items ("OrvelleMenuFontSize", a body point size) and, apart from the
// categories, the menu bar's largest size ("OrvelleMenuBarFontSize"), both
// in the global domain. The display page keeps a text under the menu-bar key
// ("large"): here that reads as no size, as an integer reads as none there.
class BVPMenuFontHandler : public BVPFontDefaultsHandler {
    Q_OBJECT
public:
    // None while menus do not follow the text size (includeMenusEnabled()).
    static std::unique_ptr<BVPMenuFontHandler> make();

    static constexpr char menuFontSizeKey[] = "OrvelleMenuFontSize";
    static constexpr char menuBarFontSizeKey[] = "OrvelleMenuBarFontSize";
    static constexpr char menuFontSizeDidChangeNotification[] = "BVPMenuFontSizeDidChangeNotification";

    // Stores size (9 to 42; others are dropped) and posts the menu notification.
    void setMenuBarFontSize(qint64 size);

    FontSizeCategory fontSizeCategoryFromDefaults() override;
    bool writeToDefaults(const FontSizeCategory& category) override;

private:
    BVPMenuFontHandler() = default;
    static void postMenuFontSizeDidChange();
};
