/*
 * Holds the lists of categories and the lookups from stored text or point size back to a category.
 * Both lookups scan in list order and give nothing when no entry matches exactly.
 */
#include "Pages/FontsSettings/FontSizeCategory.h"

#include <QHash>

// DEFAULT sits between S and M although operator< puts it below XXXS, so sorting this list would
// shift its indexes.
const std::array<FontSizeCategory, 15>& FontSizeCategory::allSizes() {
    static constexpr std::array<FontSizeCategory, 15> sizes{XXXS, XXS, XS,  S,   DEFAULT, M,   L,  XL,
                                                            XXL,  XXXL, AX1, AX2, AX3,     AX4, AX5};
    return sizes;
}

const std::vector<FontSizeCategory>& FontSizeCategory::allCategories() {
    static const std::vector<FontSizeCategory> categories = [] {
        std::vector<FontSizeCategory> all(allSizes().begin(), allSizes().end());
        all.push_back(Custom);
        all.push_back(UseGlobal);
        return all;
    }();
    return categories;
}

std::optional<FontSizeCategory> FontSizeCategory::fromRawValue(const QString& rawValue) {
    for (const FontSizeCategory& category : allCategories())
        if (category.storeAs() == rawValue) return category;
    return std::nullopt;
}

// There is no rounding: 13 gives M, but 18 lies between XXXL (17) and AX1 (20) and gives nothing.
std::optional<FontSizeCategory> FontSizeCategory::fromPointSizeForBody(qint64 pointSize) {
    for (const FontSizeCategory& size : allSizes())
        if (size.pointSizeForBody() == pointSize) return size;
    return std::nullopt;
}

QString FontSizeCategory::description() const { return QStringLiteral("FontSizeCategory.") + storeAs(); }

size_t qHash(const FontSizeCategory& category, size_t seed) { return qHash(category.rawValue(), seed); }
