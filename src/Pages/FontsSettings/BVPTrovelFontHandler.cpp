/*
 * Reads and writes the file manager's size category. A usable stored name decides; failing that,
 * the sizes in the view-settings dictionaries are compared with the defaults, and a difference is
 * reported and stored as Custom. Writing touches the category name alone, not the views' own
 * sizes.
 */
#include "Pages/FontsSettings/BVPTrovelFontHandler.h"

#include <QMetaType>
#include <optional>

namespace {

const QString kTrovelCategoryKey = QStringLiteral("FontSizeCategory");
const QString kTrovelStandardViewOptions = QStringLiteral("StandardViewOptions");

// Other types, such as a double or text, give nothing, and the callers then treat that size as
// unchanged.
std::optional<qint64> trovelInteger(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
        return value.toLongLong();
    default:
        return std::nullopt;
    }
}

} // namespace

std::unique_ptr<BVPTrovelFontHandler> BVPTrovelFontHandler::make() {
    std::unique_ptr<BVPTrovelFontHandler> handler(new BVPTrovelFontHandler);
    const QString suite = QStringLiteral("com.orvelle.trovel");
    if (!handler->init(suite, false, {kTrovelCategoryKey, kTrovelStandardViewOptions}, suite, BVPAllFontSizes(), true))
        return nullptr;
    return handler;
}

FontSizeCategory BVPTrovelFontHandler::fontSizeCategoryFromDefaults() {
    // An unknown name or a stored "DEFAULT" falls through to the views, so "DEFAULT" does not hide
    // a view that was changed. Custom and UseGlobal are returned as stored.
    if (const auto text = defaults().text(kTrovelCategoryKey))
        if (const auto category = FontSizeCategory::fromRawValue(*text); category && *category != FontSizeCategory::DEFAULT)
            return *category;
    return categoryFromViewOptions();
}

FontSizeCategory BVPTrovelFontHandler::categoryFromViewOptions() {
    bool custom = false;
    // A missing or non-dictionary value becomes an empty map, so the column check below is passed
    // over.
    const QVariantMap standard = defaults().value(kTrovelStandardViewOptions).toMap();
    const QVariant column = standard.value(QStringLiteral("ColumnViewOptions"));
    if (column.typeId() == QMetaType::QVariantMap) {
        const auto size = trovelInteger(column.toMap().value(QStringLiteral("FontSize")));
        custom = size && *size != columnViewTextSizeDefault;
    }
    if (!custom) {
        const QVariantMap all = defaults().dictionaryRepresentation();
        for (auto it = all.begin(); it != all.end() && !custom; ++it) {
            // Comes before the name test, so an FK_ key is left out even when it contains
            // "ViewSetting".
            if (it.key().startsWith(QLatin1String("FK_"))) continue;
            if (it.key().contains(QLatin1String("ViewSetting")) && it.value().typeId() == QMetaType::QVariantMap)
                custom = !viewSettingsAreDefault(it.value().toMap(), ViewKind::topLevel);
        }
    }
    if (!custom) return FontSizeCategory::DEFAULT;
    // Once this is stored, later reads stop at the category name and no longer scan the views.
    // Custom is returned even if the write fails.
    writingOwnKeys([&] { return defaults().setValue(kTrovelCategoryKey, FontSizeCategory::Custom.storeAs()); });
    return FontSizeCategory::Custom;
}

// Walks nested dictionaries, letting each key name choose the kind for the level below;
// dictionaries with other names are not entered. For example, a "textSize" of 14 inside
// "IconViewSettings" is compared with 12 and gives false. Gallery sizes are not compared, and a
// missing size counts as default.
bool BVPTrovelFontHandler::viewSettingsAreDefault(const QVariantMap& settings, ViewKind viewKind) const {
    for (auto it = settings.begin(); it != settings.end(); ++it) {
        const QString& key = it.key();
        if (it.value().typeId() == QMetaType::QVariantMap) {
            std::optional<ViewKind> kind;
            if (key.contains(QLatin1String("IconViewSetting"))) kind = ViewKind::icon;
            else if (key.contains(QLatin1String("ListViewSetting"))) kind = ViewKind::list;
            else if (key.contains(QLatin1String("GalleryViewSetting"))) kind = ViewKind::gallery;
            if (kind && !viewSettingsAreDefault(it.value().toMap(), *kind)) return false;
            continue;
        }
        const auto number = trovelInteger(it.value());
        if (!number) continue;
        if (key == QLatin1String("textSize") && viewKind != ViewKind::topLevel) {
            if (viewKind == ViewKind::list && *number != listViewTextSizeDefault) return false;
            if (viewKind == ViewKind::icon && *number != iconViewTextSizeDefault) return false;
        } else if (key == QLatin1String("iconSize") && viewKind == ViewKind::icon) {
            if (*number != iconViewIconSizeDefault) return false;
        }
    }
    return true;
}

bool BVPTrovelFontHandler::writeToDefaults(const FontSizeCategory& category) {
    return defaults().setValue(kTrovelCategoryKey, category.storeAs());
}

#include "moc_BVPTrovelFontHandler.cpp"
