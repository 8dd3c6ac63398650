/*
 * Writes a category to three Messages keys and reads it back from the first alone. A read cannot
 * notice when the other two disagree, so writeToDefaults has to remove or set all three together.
 * Each store is tried even after a refusal, and the result is true only when all of them
 * succeeded.
 */
#include "Pages/FontsSettings/BVPMessagesFontHandler.h"

#include <algorithm>

namespace {
const QString kMessagesTextFontSize = QStringLiteral("TextFontSize");
const QString kMessagesCustomFontSize = QStringLiteral("CustomFontSize");
const QString kMessagesTextSize = QStringLiteral("TextSize");
} // namespace

std::unique_ptr<BVPMessagesFontHandler> BVPMessagesFontHandler::make() {
    std::unique_ptr<BVPMessagesFontHandler> handler(new BVPMessagesFontHandler);
    const QString suite = QStringLiteral("com.orvelle.TalvoChat");
    if (!handler->init(suite, false, {kMessagesTextFontSize, kMessagesCustomFontSize, kMessagesTextSize}, suite,
                       BVPAllFontSizes(), true))
        return nullptr;
    return handler;
}

FontSizeCategory BVPMessagesFontHandler::fontSizeCategoryFromDefaults() {
    return BVPPointSizeCategory(defaults(), kMessagesTextFontSize);
}

bool BVPMessagesFontHandler::writeToDefaults(const FontSizeCategory& category) {
    if (category == FontSizeCategory::DEFAULT) {
        bool stored = defaults().remove(kMessagesTextFontSize);
        stored = defaults().remove(kMessagesCustomFontSize) && stored;
        return defaults().remove(kMessagesTextSize) && stored;
    }
    const qint64 points = category.pointSizeForBody();
    // The step is the point size less nine, held to 1 to 7: 13 points gives 4, 9 gives 0 and is
    // raised to 1, 20 gives 11 and is cut to 7.
    const qint64 step = std::clamp<qint64>(points - 9, 1, 7);
    bool stored = defaults().setValue(kMessagesTextFontSize, points);
    stored = defaults().setValue(kMessagesCustomFontSize, points) && stored;
    return defaults().setValue(kMessagesTextSize, step) && stored;
}

#include "moc_BVPMessagesFontHandler.cpp"
