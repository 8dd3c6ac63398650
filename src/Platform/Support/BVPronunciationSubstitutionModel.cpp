#include "Platform/Support/BVPronunciationSubstitutionModel.h"

#include "Platform/PropertyList.h"

#include <QStringList>

namespace {

// The dictionary keys of a stored pronunciation.
constexpr char kPronunciationUUID[] = "uuid";
constexpr char kPronunciationActive[] = "active";
constexpr char kPronunciationOriginal[] = "originalString";
constexpr char kPronunciationReplacement[] = "replacementString";
constexpr char kPronunciationIPA[] = "ipa";
constexpr char kPronunciationIPANotation[] = "ipaIsNotation";
constexpr char kPronunciationIgnoreCase[] = "ignoreCase";
constexpr char kPronunciationAllApps[] = "appliesToAllApps";
constexpr char kPronunciationBundles[] = "bundleIdentifiers";
constexpr char kPronunciationLanguage[] = "language";

// Reads one field of the dictionary; absent or of another type it keeps
// fallback and the key goes into problems.
template <class T>
T pronunciationField(const QVariantMap& dictionary, const char* key, T fallback, QStringList* problems) {
    const QVariant value = dictionary.value(QString::fromLatin1(key));
    bool ok = false;
    T out = fallback;
    if constexpr (std::is_same_v<T, bool>) {
        ok = value.typeId() == QMetaType::Bool;
        if (ok) out = value.toBool();
    } else {
        ok = value.typeId() == QMetaType::QString;
        if (ok) out = value.toString();
    }
    if (!ok && problems) problems->push_back(QString::fromLatin1(key));
    return out;
}

} // namespace

std::optional<BVPronunciationSubstitutionModel> BVPronunciationSubstitutionModel::initWithUUID(
    const QUuid& uuid, bool active, const QString& originalString, const QString& replacementString,
    const BVPronunciationIPA& ipa, bool ignoreCase, bool appliesToAllApps, const QSet<QString>& bundleIdentifiers,
    const QString& language) {
    if (uuid.isNull()) return std::nullopt;
    BVPronunciationSubstitutionModel record;
    record._uuid = uuid;
    record._active = active;
    record._originalString = originalString;
    record._replacementString = replacementString;
    record._ipa = ipa;
    record._ignoreCase = ignoreCase;
    record._appliesToAllApps = appliesToAllApps;
    record._bundleIdentifiers = bundleIdentifiers;
    record._language = language;
    return record;
}

BVPronunciationSubstitutionModel BVPronunciationSubstitutionModel::fromDictionary(const QVariantMap& dictionary,
                                                                                  QStringList* problems) {
    BVPronunciationSubstitutionModel record;
    const QVariant uuid = dictionary.value(QString::fromLatin1(kPronunciationUUID));
    if (uuid.typeId() != QMetaType::QString || QUuid::fromString(uuid.toString()).isNull())
        if (problems) problems->push_back(QString::fromLatin1(kPronunciationUUID));
    record._uuid = identity(dictionary);
    record._active = pronunciationField(dictionary, kPronunciationActive, true, problems);
    record._originalString = pronunciationField(dictionary, kPronunciationOriginal, QString(), problems);
    record._replacementString = pronunciationField(dictionary, kPronunciationReplacement, QString(), problems);
    record._ipa.text = pronunciationField(dictionary, kPronunciationIPA, QString(), problems);
    record._ipa.notation = pronunciationField(dictionary, kPronunciationIPANotation, false, problems);
    record._ignoreCase = pronunciationField(dictionary, kPronunciationIgnoreCase, true, problems);
    record._appliesToAllApps = pronunciationField(dictionary, kPronunciationAllApps, true, problems);
    const QVariant bundles = dictionary.value(QString::fromLatin1(kPronunciationBundles));
    bool bundlesOk = bundles.typeId() == QMetaType::QVariantList || bundles.typeId() == QMetaType::QStringList;
    if (bundlesOk) {
        for (const QVariant& item : bundles.toList()) {
            if (item.typeId() != QMetaType::QString) {
                bundlesOk = false;
                continue;
            }
            record._bundleIdentifiers.insert(item.toString());
        }
    }
    if (!bundlesOk && problems) problems->push_back(QString::fromLatin1(kPronunciationBundles));
    record._language = pronunciationField(dictionary, kPronunciationLanguage, QString(), problems);
    return record;
}

QUuid BVPronunciationSubstitutionModel::identity(const QVariantMap& dictionary) {
    const QVariant uuid = dictionary.value(QString::fromLatin1(kPronunciationUUID));
    const QUuid own = uuid.typeId() == QMetaType::QString ? QUuid::fromString(uuid.toString()) : QUuid();
    if (!own.isNull()) return own;
    static const QUuid space = QUuid::fromString(QStringLiteral("6d1f7c36-52a4-4c4e-9a51-5f0b7a3c2e19"));
    const std::optional<QByteArray> stored = Platform::PropertyList::write(dictionary);
    return stored ? QUuid::createUuidV5(space, *stored) : QUuid::createUuid();
}

QVariantMap BVPronunciationSubstitutionModel::toDictionary() const {
    QStringList sorted(_bundleIdentifiers.begin(), _bundleIdentifiers.end());
    sorted.sort();  // a stable file for the same set
    QVariantList bundles;
    for (const QString& identifier : sorted) bundles.push_back(identifier);
    return {{QString::fromLatin1(kPronunciationUUID), _uuid.toString(QUuid::WithoutBraces)},
            {QString::fromLatin1(kPronunciationActive), _active},
            {QString::fromLatin1(kPronunciationOriginal), _originalString},
            {QString::fromLatin1(kPronunciationReplacement), _replacementString},
            {QString::fromLatin1(kPronunciationIPA), _ipa.text},
            {QString::fromLatin1(kPronunciationIPANotation), _ipa.notation},
            {QString::fromLatin1(kPronunciationIgnoreCase), _ignoreCase},
            {QString::fromLatin1(kPronunciationAllApps), _appliesToAllApps},
            {QString::fromLatin1(kPronunciationBundles), bundles},
            {QString::fromLatin1(kPronunciationLanguage), _language}};
}
