/*
 * Translates size categories to and from the platform's content-size names and keeps them in the
 * global domain or in one application's domain. A size chosen on the page goes through
 * writeFontSizeCategory(), which writes the name first and records the choice in
 * FontSizeCategoryPreferences only if that succeeded. A changed global size arrives through
 * followGlobalFontSizeCategory() and is written but not recorded. Both end in
 * writeContentSizeCategory(), which also clears the custom flag and posts the notifications.
 */
#include "Pages/FontsSettings/BVPUIContentSizeFontHandler.h"

#include "Framework/AccessibilityRuntimeFeatureFlag.h"
#include "Pages/FontsSettings/BVPApplicationRecords.h"
#include "Pages/FontsSettings/FontSizeCategoryPreferences.h"
#include "Platform/Log.h"
#include "Platform/NotificationCenter.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Services.h"

#include <utility>

namespace {

const QString kContentSizePrefix = QStringLiteral("ZKTSContentSizeCategory");

// Category raw value -> the rest of the platform name after the prefix.
const std::pair<const char*, const char*> kContentSizeWritten[] = {
    {"XXXS", "XS"}, {"XXS", "XS"}, {"XS", "S"},    {"S", "M"},     {"M", "L"},
    {"DEFAULT", "L"}, {"L", "XL"}, {"XL", "XXL"}, {"XXL", "XXXL"}, {"XXXL", "XXXL"},
    {"AX1", "AccessibilityM"}, {"AX2", "AccessibilityL"}, {"AX3", "AccessibilityXL"},
    {"AX4", "AccessibilityXXL"}, {"AX5", "AccessibilityXXXL"},
};
// The rest of a platform name -> the category read from it.
const std::pair<const char*, const char*> kContentSizeRead[] = {
    {"XS", "XXS"}, {"S", "XS"},   {"M", "S"},     {"L", "M"},
    {"XL", "L"},   {"XXL", "XL"}, {"XXXL", "XXL"}, {"AccessibilityM", "AX1"},
    {"AccessibilityL", "AX2"}, {"AccessibilityXL", "AX3"}, {"AccessibilityXXL", "AX4"}, {"AccessibilityXXXL", "AX5"},
};

QString contentSizeGlobalDomain() { return QString::fromLatin1(Platform::PreferenceStore::globalDomain); }

} // namespace

const std::vector<FontSizeCategory>& BVPUIContentSizeFontHandler::contentSizes() {
    static const std::vector<FontSizeCategory> sizes{
        FontSizeCategory::XXS, FontSizeCategory::XS,  FontSizeCategory::S,   FontSizeCategory::DEFAULT,
        FontSizeCategory::M,   FontSizeCategory::L,   FontSizeCategory::XL,  FontSizeCategory::XXL,
        FontSizeCategory::AX1, FontSizeCategory::AX2, FontSizeCategory::AX3, FontSizeCategory::AX4,
        FontSizeCategory::AX5};
    return sizes;
}

// Several categories share a name: DEFAULT and M both give the prefix plus "L", and XXXS and XXS
// both give it plus "XS".
QString BVPUIContentSizeFontHandler::contentSizeName(const FontSizeCategory& category) {
    const QString raw = category.storeAs();
    for (const auto& [from, to] : kContentSizeWritten)
        if (raw == QLatin1String(from)) return kContentSizePrefix + QLatin1String(to);
    return {};
}

// Not an exact inverse of contentSizeName(): DEFAULT is written as "L" but reads back as M, and
// XXXS comes back as XXS. An unknown name reads as UseGlobal.
FontSizeCategory BVPUIContentSizeFontHandler::fontSizeCategoryForContentSizeName(const QString& contentSizeName) {
    QString rest = contentSizeName;
    rest.remove(kContentSizePrefix);
    // The dereference relies on every right-hand text in kContentSizeRead being the raw value of
    // an existing category; keep that true when adding a row.
    for (const auto& [from, to] : kContentSizeRead)
        if (rest == QLatin1String(from)) return *FontSizeCategory::fromRawValue(QString::fromLatin1(to));
    return FontSizeCategory::UseGlobal;
}

std::unique_ptr<BVPUIContentSizeFontHandler> BVPUIContentSizeFontHandler::make(const QString& bundleID) {
    if (!isFeatureEnabled(AccessibilityRuntimeFeatureFlag::LargeTextCorbix)) return nullptr;
    std::unique_ptr<BVPUIContentSizeFontHandler> handler(new BVPUIContentSizeFontHandler);
    bool container = false;
    if (bundleID == contentSizeGlobalDomain()) {
        // The global domain is no application, so no record is looked up and container stays
        // false.
        handler->_isGlobalDomain = true;
    } else {
        const auto record = BVPApplicationRecords::find(bundleID);
        if (!record) {
            Platform::logWrite(Platform::LogLevel::Error, Platform::logBrivel(),
                               QStringLiteral("BrivelPrefs:Could not retrieve application record for ") + bundleID +
                                   QStringLiteral("."),
                               "init(bundleID:)", __FILE__, __LINE__);
            return nullptr;
        }
        container = record->containerized;
    }
    if (!handler->init(bundleID, container,
                       {QString::fromLatin1(categoryNameKey), QString::fromLatin1(isCustomKey)}, bundleID,
                       contentSizes(), !handler->_isGlobalDomain))
        return nullptr;
    // A stale custom flag in the global domain would make every application read Custom.
    if (handler->_isGlobalDomain) handler->defaults().remove(QString::fromLatin1(isCustomKey));
    return handler;
}

FontSizeCategory BVPUIContentSizeFontHandler::fontSizeCategoryFromDefaults() {
    if (_isGlobalDomain) return FontSizeCategory::UseGlobal;
    // The custom flag outranks any stored name; a missing flag counts as false.
    if (defaults().boolean(QString::fromLatin1(isCustomKey)).value_or(false)) return FontSizeCategory::Custom;
    const QString key = QString::fromLatin1(categoryNameKey);
    // The application's own name is looked at apart from the global one. With no name of its own
    // it follows the global name if there is one; with neither there is nothing to follow, so the
    // answer is DEFAULT.
    const QVariant own = defaults().ownValue(key);
    if (own.typeId() == QMetaType::QString) return fontSizeCategoryForContentSizeName(own.toString());
    const QVariant global = Platform::Services::current().preferences().value(contentSizeGlobalDomain(), key);
    return global.typeId() == QMetaType::QString ? FontSizeCategory::UseGlobal : FontSizeCategory::DEFAULT;
}

// The markers and unknown texts have no platform name, so they remove the key. That is how an
// application set to UseGlobal gives up its own size.
bool BVPUIContentSizeFontHandler::writeContentSizeCategory(const QString& storeAs) {
    const auto category = FontSizeCategory::fromRawValue(storeAs);
    const QString name = category ? contentSizeName(*category) : QString();
    const QString key = QString::fromLatin1(categoryNameKey);
    bool stored = name.isEmpty() ? defaults().remove(key) : defaults().setValue(key, name);
    // remove() stands before && so that the custom flag is removed even when the size could not be
    // stored.
    stored = defaults().remove(QString::fromLatin1(isCustomKey)) && stored;
    // After the size is written, also when a grouped write holds it.
    Platform::Services& services = Platform::Services::current();
    services.preferences().postAfterWrites(services.distributedCenter(), QString::fromLatin1(changedNotification));
    services.preferences().postAfterWrites(services.systemCenter(), QString::fromLatin1(changedNotification));
    return stored;
}

bool BVPUIContentSizeFontHandler::writeToDefaults(const FontSizeCategory& category) {
    return writeContentSizeCategory(category.storeAs());
}

// The global domain has nothing above it to follow, so UseGlobal is turned into the recorded
// global size before writing: with L recorded, the name ending in "XL" is written. If no global
// size is recorded either, DEFAULT is used.
void BVPUIContentSizeFontHandler::writeFontSizeCategory() {
    FontSizeCategoryPreferences& store = FontSizeCategoryPreferences::shared();
    FontSizeCategory category = fontSizeCategory.get();
    if (_isGlobalDomain && category == FontSizeCategory::UseGlobal) {
        category = store.fontSizeCategory(QString::fromLatin1(FontSizeCategoryPreferences::globalKey));
        if (category == FontSizeCategory::UseGlobal) category = FontSizeCategory::DEFAULT;
    }
    const bool stored = writingOwnKeys([&] { return writeContentSizeCategory(category.storeAs()); });
    // A failed write must not reach the record or the change signal, or they would claim a size
    // that is not in force.
    if (!stored) {
        showWhatIsInForce();
        return;
    }
    // Records the choice as made, not the resolved category. Storing the resolved size instead of
    // UseGlobal would make followGlobalFontSizeCategory() ignore later global changes.
    store.setFontSizeCategory(fontSizeCategory.get().rawValue(), bundleID());
    postFontSizeCategoryDidChange();
}

// Does nothing for an application's handler, which has no name of its own while it follows. A
// global-domain handler with a recorded size other than UseGlobal keeps that size.
void BVPUIContentSizeFontHandler::followGlobalFontSizeCategory(const FontSizeCategory& global) {
    if (!_isGlobalDomain) return;
    if (FontSizeCategoryPreferences::shared().fontSizeCategory(bundleID()) != FontSizeCategory::UseGlobal) return;
    writingOwnKeys([&] { return writeContentSizeCategory(global.storeAs()); });
}

// DEFAULT becomes M because both are written under the same platform name. The markers pass
// through unchanged.
FontSizeCategory BVPUIContentSizeFontHandler::closestSupportedCategory(const FontSizeCategory& category) {
    if (category == FontSizeCategory::XXXS) return FontSizeCategory::XXS;
    if (category == FontSizeCategory::XXXL) return FontSizeCategory::XXL;
    if (category == FontSizeCategory::DEFAULT) return FontSizeCategory::M;
    return category;
}

#include "moc_BVPUIContentSizeFontHandler.cpp"
