#pragma once

#include "Pages/FontsSettings/BVPFontDefaultsHandler.h"

#include <QString>
#include <array>
#include <memory>

// The calendar's one text-size key.
enum class CalendarFonts { CalUICanvasOccurrenceFontSize };
QString rawValue(CalendarFonts key);
inline constexpr std::array<CalendarFonts, 1> allCalendarFonts{CalendarFonts::CalUICanvasOccurrenceFontSize};

// The calendar keeps the body point size of its events.
class BVPCalendarFontHandler : public BVPFontDefaultsHandler {
    Q_OBJECT
public:
    static std::unique_ptr<BVPCalendarFontHandler> make();

    FontSizeCategory fontSizeCategoryFromDefaults() override;
    bool writeToDefaults(const FontSizeCategory& category) override;

private:
    BVPCalendarFontHandler() = default;
};
