#pragma once

#include "Pages/FontsSettings/FontSizeCategory.h"
#include "Platform/ServicesBound.h"

#include <QString>
#include <QVariantMap>
#include <optional>

namespace Platform {
class PreferenceStore;
}

// The text-size category of each application (by bundle identifier, or a
// handler's own identifier for an area) and the "global" one, kept in the
// "FontSizeCategory" dictionary of the accessibility domain. One per process;
// it follows newly installed services. It posts nothing: its writers do.
class FontSizeCategoryPreferences {
public:
    static FontSizeCategoryPreferences& shared();

    // The stored category of key; UseGlobal when absent, not text or unknown.
    FontSizeCategory fontSizeCategory(const QString& key) const;
    // Stores rawValue under key (with "version" 3.0), keeping every other
    // entry as stored, unless it is there already or management forces the
    // dictionary. An entry that holds anything else is replaced, and a
    // stored value that is no dictionary by one.
    void setFontSizeCategory(const QString& rawValue, const QString& key);
    // As setFontSizeCategory, for what a read found (an application's own
    // size as its preferences read): a write-back of the store, so a refusal
    // is logged, never told as the user's change.
    void recordFontSizeCategory(const QString& rawValue, const QString& key);
    // Management forces the dictionary: no category can be recorded.
    bool isForced() const;
    // What to record for an application whose own preferences read as
    // category; none when its entry is to stay as it is.
    std::optional<FontSizeCategory> reconcile(const FontSizeCategory& category, const QString& bundleId) const;
    // The global category as read when the store was set up (DEFAULT when
    // there was no usable size); not updated afterwards.
    FontSizeCategory globalFontSizeCategory() const { return _globalFontSizeCategory; }

    // The dictionary brought to version 3.0, or none when it is current.
    static std::optional<QVariantMap> migratedFontSizeCategories(QVariantMap categories);

    static constexpr char categoriesKey[] = "FontSizeCategory";
    static constexpr char globalKey[] = "global";
    static constexpr char versionKey[] = "version";
    static constexpr char currentVersion[] = "3.0";

private:
    FontSizeCategoryPreferences() = default;
    // Creation under the installed services: migrate (a stored value that is
    // no dictionary is replaced by the migrated empty one), then read the
    // global category.
    void setUp();
    QVariantMap storedCategories() const;
    Platform::PreferenceStore& userDefaults() const;

    QString _domain;
    FontSizeCategory _globalFontSizeCategory = FontSizeCategory::DEFAULT;
    Platform::ServicesBinding _binding;
};
