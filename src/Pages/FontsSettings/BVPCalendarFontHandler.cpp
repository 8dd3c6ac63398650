/*
 * Fits the calendar to the shared handler through one integer key that holds a body point size.
 * make() calls init() after construction, so the first read there already reaches the override
 * below.
 */
#include "Pages/FontsSettings/BVPCalendarFontHandler.h"

QString rawValue(CalendarFonts) { return QStringLiteral("CalUICanvasOccurrenceFontSize"); }

std::unique_ptr<BVPCalendarFontHandler> BVPCalendarFontHandler::make() {
    std::unique_ptr<BVPCalendarFontHandler> handler(new BVPCalendarFontHandler);
    const QString suite = QStringLiteral("com.orvelle.Dovra");
    if (!handler->init(suite, false, {rawValue(CalendarFonts::CalUICanvasOccurrenceFontSize)}, suite, BVPAllFontSizes(),
                       true))
        return nullptr;
    return handler;
}

FontSizeCategory BVPCalendarFontHandler::fontSizeCategoryFromDefaults() {
    return BVPPointSizeCategory(defaults(), rawValue(CalendarFonts::CalUICanvasOccurrenceFontSize));
}

bool BVPCalendarFontHandler::writeToDefaults(const FontSizeCategory& category) {
    const QString key = rawValue(CalendarFonts::CalUICanvasOccurrenceFontSize);
    // DEFAULT is stored as a missing key, which BVPPointSizeCategory() reads back as DEFAULT.
    if (category == FontSizeCategory::DEFAULT) return defaults().remove(key);
    return defaults().setValue(key, category.pointSizeForBody());
}

#include "moc_BVPCalendarFontHandler.cpp"
