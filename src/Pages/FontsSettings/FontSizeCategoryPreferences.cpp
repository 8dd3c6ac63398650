/*
 * Keeps one dictionary in the preferences that maps application identifiers, and a key for the
 * global size, to category names. shared() sets the instance up when its binding calls for it: the
 * table is migrated first and the global size is read afterwards. Reads go back to the store and
 * turn unusable content into an empty table or UseGlobal, logging a wrong type once. Writes change
 * a single entry inside a locked update.
 */
#include "Pages/FontsSettings/FontSizeCategoryPreferences.h"

#include "Platform/Log.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Services.h"
#include "Platform/ServicesBound.h"
#include "Platform/Support/BVPreferences.h"

#include <QMetaType>
#include <QRegularExpression>
#include <QSet>
#include <mutex>

namespace {

// Problems with the stored dictionary already logged under the installed
// services: each is logged once, not on every read.
struct FontSizeCategoryReports {
    std::mutex mutex;
    QSet<QString> logged;

    bool first(const QString& problem) {
        // Test and insert share one lock, so two threads meeting the same problem cannot both be
        // told they are first.
        std::lock_guard lock(mutex);
        if (logged.contains(problem)) return false;
        logged.insert(problem);
        return true;
    }
};

// The full text is what counts as the same problem, so a different type or entry key is logged
// separately.
void logCategoryProblemOnce(const QString& problem) {
    if (Platform::perServices<FontSizeCategoryReports>().first(problem)) BVLOG_ERROR() << "FontSizeCategory: " << problem;
}

// The dictionary in value; empty (and logged) when it holds anything else.
QVariantMap categoryTableOf(const QVariant& value) {
    // Nothing stored is a normal state and is not logged.
    if (!value.isValid()) return {};
    if (value.typeId() == QMetaType::QVariantMap) return value.toMap();
    logCategoryProblemOnce(QStringLiteral("the stored table holds a value of type %1, not a dictionary; read as empty")
                               .arg(QString::fromLatin1(value.typeName())));
    return {};
}

// A plain decimal number: digits with an optional sign and fraction, nothing around them.
std::optional<double> decimalVersion(const QString& text) {
    static const QRegularExpression number(QStringLiteral("^[+-]?([0-9]+(\\.[0-9]*)?|\\.[0-9]+)$"));
    if (!number.match(text).hasMatch()) return std::nullopt;
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

// Migration gives these a UseGlobal entry when they have none.
const char* const followingByDefault[] = {"com.orvelle.TalvoChat", "com.orvelle.Notes", "com.orvelle.trovel",
                                          "com.orvelle.Dovra", "com.orvelle.mail"};

} // namespace

FontSizeCategoryPreferences& FontSizeCategoryPreferences::shared() {
    static auto* const instance = new FontSizeCategoryPreferences;  // never destroyed: pages keep it
    // setUp() runs on the same instance whenever follow() returns true, so it has to reset every
    // field it fills.
    if (instance->_binding.follow()) instance->setUp();
    return *instance;
}

Platform::PreferenceStore& FontSizeCategoryPreferences::userDefaults() const {
    return Platform::Services::current().preferences();
}

void FontSizeCategoryPreferences::setUp() {
    _domain = QString::fromLatin1(BVPreferencesDomain);
    _globalFontSizeCategory = FontSizeCategory::DEFAULT;
    // A stored value that is no table at all reads as empty, so it is
    // migrated as an empty table and replaced by it. Not the user's change:
    // a refusal is logged, not told (the store's write-back).
    if (const auto migrated = migratedFontSizeCategories(storedCategories())) {
        // Takes effect through its lifetime, so it must be alive while setValue() runs.
        const Platform::PreferenceStore::WriteBack migrating;
        userDefaults().setValue(_domain, QString::fromLatin1(categoriesKey), *migrated);
    }
    // Read after the migration, which adds a missing global entry. A marker here, also the result
    // of a missing or unreadable entry, leaves the DEFAULT set above.
    const FontSizeCategory global = fontSizeCategory(QString::fromLatin1(globalKey));
    if (global != FontSizeCategory::UseGlobal && global != FontSizeCategory::Custom) _globalFontSizeCategory = global;
}

QVariantMap FontSizeCategoryPreferences::storedCategories() const {
    return categoryTableOf(userDefaults().value(_domain, QString::fromLatin1(categoriesKey)));
}

// Works on a copy and returns the table to store, or nothing when the version is already 3 or
// more. A missing, non-text or non-numeric version leads to migration: "2.1" is migrated, "3" is
// not.
std::optional<QVariantMap> FontSizeCategoryPreferences::migratedFontSizeCategories(QVariantMap categories) {
    QString versionText = QStringLiteral("0");
    const QVariant version = categories.value(QString::fromLatin1(versionKey));
    if (version.typeId() == QMetaType::QString) versionText = version.toString();
    else if (version.isValid())
        logCategoryProblemOnce(QStringLiteral("\"version\" holds a value of type %1, not text; read as \"0\"")
                                   .arg(QString::fromLatin1(version.typeName())));
    if (const auto number = decimalVersion(versionText); number && *number >= 3) return std::nullopt;

    const QString global = QString::fromLatin1(globalKey);
    if (!categories.contains(global)) categories.insert(global, FontSizeCategory::DEFAULT.rawValue());

    const QString oldMessages = QStringLiteral("com.orvelle.talvoChat");
    const QVariant old = categories.value(oldMessages);
    // The old key differs from the new one only in the case of one letter. Its text replaces
    // whatever the new key holds; an old value that is not text is neither moved nor removed.
    if (old.typeId() == QMetaType::QString) {
        categories.insert(QStringLiteral("com.orvelle.TalvoChat"), old.toString());
        categories.remove(oldMessages);
    }
    for (const char* key : followingByDefault)
        if (!categories.contains(QString::fromLatin1(key)))
            categories.insert(QString::fromLatin1(key), FontSizeCategory::UseGlobal.rawValue());

    categories.insert(QString::fromLatin1(versionKey), QString::fromLatin1(currentVersion));
    return categories;
}

// A missing entry, one of another type and an unknown name all read as UseGlobal, so callers
// cannot tell them apart from a stored "UseGlobal".
FontSizeCategory FontSizeCategoryPreferences::fontSizeCategory(const QString& key) const {
    const QVariant entry = storedCategories().value(key);
    if (!entry.isValid()) return FontSizeCategory::UseGlobal;
    if (entry.typeId() != QMetaType::QString) {
        logCategoryProblemOnce(QStringLiteral("the entry for %1 holds a value of type %2, not text; read as UseGlobal")
                                   .arg(key, QString::fromLatin1(entry.typeName())));
        return FontSizeCategory::UseGlobal;
    }
    return FontSizeCategory::fromRawValue(entry.toString()).value_or(FontSizeCategory::UseGlobal);
}

bool FontSizeCategoryPreferences::isForced() const {
    return userDefaults().isForced(_domain, QString::fromLatin1(categoriesKey));
}

void FontSizeCategoryPreferences::setFontSizeCategory(const QString& rawValue, const QString& key) {
    // A forced table is left alone, and the caller gets no sign of it.
    if (isForced()) return;
    // The table with rawValue under key, or none when it holds that text already.
    const auto recorded = [&](const QVariant& current) -> std::optional<QVariantMap> {
        QVariantMap categories = categoryTableOf(current);
        const QVariant existing = categories.value(key);
        if (existing.typeId() == QMetaType::QString && existing.toString() == rawValue) return std::nullopt;
        // The version goes in with the entry, since a table begun here from nothing would
        // otherwise be read as version "0" by the next migration.
        categories.insert(QString::fromLatin1(versionKey), QString::fromLatin1(currentVersion));
        categories.insert(key, rawValue);
        return categories;
    };
    // Nothing to record: the store is not asked to write at all.
    if (!recorded(userDefaults().value(_domain, QString::fromLatin1(categoriesKey)))) return;
    // One read-modify-write under the domain's lock, so another writer's
    // entries made meanwhile are kept. Handing back the stored value writes nothing.
    userDefaults().update(_domain, QString::fromLatin1(categoriesKey), [&](const QVariant& current) -> QVariant {
        // The comparison is repeated on the value handed to the update, which may differ from the
        // one checked before it.
        if (auto categories = recorded(current)) return *categories;
        return current;
    });
}

void FontSizeCategoryPreferences::recordFontSizeCategory(const QString& rawValue, const QString& key) {
    // Must outlive the call below, so that the write happens while it is in effect.
    const Platform::PreferenceStore::WriteBack recording;
    setFontSizeCategory(rawValue, key);
}

// Weighs a size read from an application against the records. With global L, an application
// reading M gives M; one reading L gives nothing if its record is UseGlobal, since it merely shows
// the size it follows, and L if a size of its own is recorded. The markers come back unchanged.
std::optional<FontSizeCategory> FontSizeCategoryPreferences::reconcile(const FontSizeCategory& category,
                                                                       const QString& bundleId) const {
    if (category == FontSizeCategory::UseGlobal || category == FontSizeCategory::Custom) return category;
    const FontSizeCategory global = fontSizeCategory(QString::fromLatin1(globalKey));
    // With no usable global entry, a DEFAULT reading counts as following the global size.
    if (global == FontSizeCategory::UseGlobal && category == FontSizeCategory::DEFAULT)
        return FontSizeCategory::UseGlobal;
    if (category != global) return category;
    if (fontSizeCategory(bundleId) == FontSizeCategory::UseGlobal) return std::nullopt;
    return category;
}
