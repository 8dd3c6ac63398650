/*
 * Finds out which preference keys a page and its sheets read, then builds a function that stores
 * test values under those keys. Discovery makes each subject under a recorder of store accesses
 * and keeps the reads; seeding groups the keys by file and defers the writing until the returned
 * function is called.
 */
#include "Support/StoredValueSeeds.h"

#include "Platform/Services.h"
#include "Support/ForcedSweep.h"
#include "Support/ForcedSweepSubjects.h"

#include <QVariantMap>
#include <map>

namespace {

// A caption style as another program stores it: a family this machine
// lacks, a size no choice holds, colours to more digits than a choice, no
// override flags.
QVariantMap foreignCaptionStyle() {
    return {{"Name", "Foreign"},
            {"Font0", "No Such Family Sans"},
            {"RelativeCharacterSize", 37},
            {"TextOpacity", 0.37},
            {"TextColor", QVariantMap{{"red", 0.123456789}, {"green", 0.5}, {"blue", 0.987654321}, {"alpha", 1.0}}}};
}

// Keys whose value is a structure: stored as such whatever the kind.
QVariant structuredSeed(const QString& domain, const QString& key) {
    // The style is filed under "foreign", the same identifier the active profile gets below, so
    // the seeded style is the chosen one.
    if (domain == QLatin1String("com.orvelle.mediaaccessibility") && key == QLatin1String("Profiles"))
        return QVariantMap{{"foreign", foreignCaptionStyle()}};
    if (domain == QLatin1String("com.orvelle.mediaaccessibility") && key == QLatin1String("ActiveProfileID"))
        return QStringLiteral("foreign");
    return {};
}

} // namespace

std::set<SeededKey> keysReadBy(BVPPanel panel, const QStringList& sheetKeys) {
    using Access = Platform::PreferenceStore::Access;
    std::set<SeededKey> keys;
    AccessibilityAuditDetail::StoreAccessRecorder recorder;
    const auto take = [&] {
        for (const Access& a : recorder.take())
            if (a.kind == Access::Kind::Read && !a.key.isEmpty()) keys.insert({a.domain, a.key, a.scope});
    };
    { const AuditSubject page = sweptRegistryPage(panel)({}); }
    // The page is already destroyed here, so reads made during its teardown are collected too.
    take();
    for (const QString& key : sheetKeys) {
        { const AuditSubject sheet = sweptRevealedSheet(panel, key)({}); }
        take();
    }
    // Seeding this key would change what the pages show, so it is dropped even though they read
    // it.
    keys.erase({QStringLiteral("com.orvelle.brivel"), QStringLiteral("ShowAllPrefPaneUIForDebugging"),
                Platform::PreferenceScope::User});
    return keys;
}

std::function<void()> seeding(const std::set<SeededKey>& keys, const QVariant& value) {
    // Each file written once, with all its keys.
    std::map<std::pair<QString, Platform::PreferenceScope>, QVariantMap> files;
    for (const SeededKey& k : keys) {
        // An invalid value leaves files empty, structured keys included, and the returned function
        // then writes nothing.
        if (!value.isValid()) break;
        if (k.domain == QLatin1String("FeatureFlags")) continue;
        const QVariant structured = structuredSeed(k.domain, k.key);
        files[{k.domain, k.scope}].insert(k.key, structured.isValid() ? structured : value);
    }
    // The function owns its values, so keys may be gone when it runs. The store is looked up at
    // the call, not now, and each update merges into the file: other stored keys stay, equal ones
    // are overwritten.
    return [files = std::move(files)] {
        Platform::PreferenceStore& store = Platform::Services::current().preferences();
        for (const auto& [file, values] : files)
            store.update(file.first, [&values](QVariantMap& stored) { stored.insert(values); }, file.second);
    };
}
