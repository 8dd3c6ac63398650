#pragma once

#include "Pages/FontsSettings/BVPFontDefaultsHandler.h"

#include <QString>
#include <array>
#include <memory>

// The sidebar's one key: its size mode in the global domain.
enum class SidebarFonts { OrvelleSidebarSizeMode };
QString rawValue(SidebarFonts key);
inline constexpr std::array<SidebarFonts, 1> allSidebarFonts{SidebarFonts::OrvelleSidebarSizeMode};

// The size of every sidebar's icons and rows: a mode, 1 small, 2 medium, 3
// large, in the global domain. It only follows the global size.
class BVPSidebarFontHandler : public BVPFontDefaultsHandler {
    Q_OBJECT
public:
    static std::unique_ptr<BVPSidebarFontHandler> make();

    static constexpr char appearanceChangedNotification[] = "com.orvelle.OrvelleAppearancePreferencesChanged";
    static constexpr char iconSizeChangedNotification[] = "OrvelleSideBarDefaultIconSizeChanged";

    FontSizeCategory fontSizeCategoryFromDefaults() override;
    bool writeToDefaults(const FontSizeCategory& category) override;

private:
    BVPSidebarFontHandler() = default;
    static void postSidebarNotifications();
};
