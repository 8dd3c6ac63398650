/*
 * Fits the size categories onto the five steps that Notes stores as an index. One table serves
 * reading, writing and the list of sizes given to init(). A write first narrows the category to a
 * table entry, so the category read back can differ from the one written.
 */
#include "Pages/FontsSettings/BVPNotesFontHandler.h"

#include <QMetaType>

QString rawValue(NotesFonts) { return QStringLiteral("JTKGlobalZoomFactorIndexKey"); }

const std::vector<FontSizeCategory>& BVPNotesFontHandler::fontSizeCategoryForNotesSizeIndex() {
    // The position in this list is the number stored, so reordering it would change the meaning of
    // indexes already saved.
    static const std::vector<FontSizeCategory> sizes{FontSizeCategory::XXS, FontSizeCategory::S, FontSizeCategory::L,
                                                     FontSizeCategory::XXXL, FontSizeCategory::AX2};
    return sizes;
}

std::unique_ptr<BVPNotesFontHandler> BVPNotesFontHandler::make() {
    std::unique_ptr<BVPNotesFontHandler> handler(new BVPNotesFontHandler);
    const QString suite = QStringLiteral("com.orvelle.Notes");
    if (!handler->init(suite, true, {rawValue(NotesFonts::JTKGlobalZoomFactorIndexKey)}, suite,
                       fontSizeCategoryForNotesSizeIndex(), true))
        return nullptr;
    return handler;
}

FontSizeCategory BVPNotesFontHandler::fontSizeCategoryFromDefaults() {
    const auto index = defaults().integer(rawValue(NotesFonts::JTKGlobalZoomFactorIndexKey));
    const auto& sizes = fontSizeCategoryForNotesSizeIndex();
    // The valid indexes are 0 to 4; a missing, negative or larger one reads as DEFAULT.
    if (!index || *index < 0 || *index >= qint64(sizes.size())) return FontSizeCategory::DEFAULT;
    return sizes[size_t(*index)];
}

// Each bound belongs to the smaller size: 13 points gives S, 14 gives L. Return only entries of
// the index table here, as writeToDefaults looks the result up in it.
FontSizeCategory BVPNotesFontHandler::closestSupportedCategory(const FontSizeCategory& category) {
    const qint64 p = category.pointSizeForBody();
    if (p <= 11) return FontSizeCategory::XXS;
    if (p <= 13) return FontSizeCategory::S;
    if (p <= 16) return FontSizeCategory::L;
    if (p <= 20) return FontSizeCategory::XXXL;
    return FontSizeCategory::AX2;
}

bool BVPNotesFontHandler::writeToDefaults(const FontSizeCategory& category) {
    const QString key = rawValue(NotesFonts::JTKGlobalZoomFactorIndexKey);
    // Removing the key is what reads back as DEFAULT, which has no index of its own.
    if (category == FontSizeCategory::DEFAULT) return defaults().remove(key);
    // The same bands as closestSupportedCategory, from the point size.
    const FontSizeCategory size = closestSupportedCategory(category);
    const auto& sizes = fontSizeCategoryForNotesSizeIndex();
    // A category of 14 points becomes L, the third entry, and is stored as 2. A size not in the
    // table would keep this 0 and be stored as XXS.
    qint64 index = 0;
    for (size_t i = 0; i < sizes.size(); ++i)
        if (sizes[i] == size) {
            index = qint64(i);
            break;
        }
    return defaults().setValue(key, index);
}

#include "moc_BVPNotesFontHandler.cpp"
