#pragma once

#include "Pages/FontsSettings/FontSizeCategory.h"
#include "Pages/FontsSettings/FontSizeCategoryPreferences.h"
#include "Platform/NotificationCenter.h"
#include "Platform/PreferenceStore.h"
#include "Platform/PreferenceSuite.h"
#include "Platform/FeatureFlagService.h"
#include "Platform/PropertyList.h"
#include "Platform/Services.h"
#include "Support/PreferenceWriters.h"
#include "Support/TestServices.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QVariantMap>
#include <gtest/gtest.h>

inline std::ostream& operator<<(std::ostream& os, const FontSizeCategory& c) {
    return os << c.description().toStdString();
}

// Names posted on one centre while it lives.
struct FontsPostLog {
    explicit FontsPostLog(Platform::NotificationCenter& center) : _center(center) {
        center.addObserver(this, QString(), [this](const Platform::Notification& n) {
            names << n.name;
            userInfos << n.userInfo;
        });
    }
    ~FontsPostLog() { _center.removeObserver(this); }
    int count(const QString& name) const { return int(names.count(name)); }
    QStringList names;
    QList<QVariantMap> userInfos;

private:
    Platform::NotificationCenter& _center;
};

// Text-size tests: the preference domains of the applications, the category
// store and writes by another process.
class FontsTest : public ServicesTest {
protected:
    static QString globalDomain() { return QString::fromLatin1(Platform::PreferenceStore::globalDomain); }
    // The installed services: a test may install fresh ones for each case of a table.
    static Platform::Services& current() { return Platform::Services::current(); }
    Platform::PreferenceStore& store() { return current().preferences(); }
    FontSizeCategoryPreferences& categories() { return FontSizeCategoryPreferences::shared(); }

    QVariant stored(const QString& domain, const QString& key,
                    Platform::PreferenceScope scope = Platform::PreferenceScope::User) {
        return store().value(domain, key, scope);
    }
    void put(const QString& domain, const QString& key, const QVariant& value,
             Platform::PreferenceScope scope = Platform::PreferenceScope::User) {
        ASSERT_TRUE(store().setValue(domain, key, value, scope)) << key.toStdString();
    }
    // The raw text recorded for key in the category store (invalid when none).
    QVariant entry(const QString& key) {
        return stored("com.orvelle.brivel", "FontSizeCategory").toMap().value(key);
    }
    void record(const QString& key, const FontSizeCategory& category) {
        categories().setFontSizeCategory(category.rawValue(), key);
    }

    // Writes as another process would (no post reaches this one), then runs
    // the check the folder watcher runs.
    void writeAsOtherProcess(const QString& domain, const QString& key, const QVariant& value,
                             Platform::PreferenceScope scope = Platform::PreferenceScope::User) {
        writeValuesAsAnotherProcess(current(), domain, {{key, value}}, scope);
        store().checkForOutsideChanges();
    }

    // Management forces these values of domain.
    void force(const QString& domain, const QVariantMap& values) {
        forceValues(current(), domain, values);
        store().synchronize();
    }

    // Writes a desktop entry "<id>.desktop" into folder (default: the user's applications/).
    QString installApplication(const QString& id, const QString& name, bool dynamicType = true,
                               bool containerized = false, QString folder = {}) {
        if (folder.isEmpty()) folder = current().paths().dataHome + "/applications";
        QDir().mkpath(folder);
        QFile f(folder + "/" + id + ".desktop");
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QByteArray text = "[Desktop Entry]\nType=Application\nName=" + name.toUtf8() + "\nExec=" + id.toUtf8() + "\n";
        if (dynamicType) text += "X-Brivel-DynamicType=true\n";
        if (containerized) text += "X-Brivel-Containerized=true\n";
        f.write(text);
        return f.fileName();
    }
    void setFlag(const char* feature, bool on) {
        current().featureFlags().simulateEnabled("Accessibility", QString::fromLatin1(feature), on);
    }

    // The preferences folder of an application's sandbox container.
    QString makeContainer(const QString& suite) {
        const QString folder =
            current().paths().home + "/Library/Containers/" + suite + "/Data/Library/Preferences/";
        QDir().mkpath(folder);
        return folder;
    }
};
