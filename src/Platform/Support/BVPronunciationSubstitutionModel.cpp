/*
 * Converts a pronunciation record between its stored dictionary and its typed form. One enum ties
 * the parts together: a field's number is its place in the key table, its slot among the values
 * found and its bit in the problem mask. Reading does not fail; a bad field takes a default and
 * sets its bit, and a record without a usable uuid gets one from identity. Writing puts out all
 * the known fields, so a record that was read with gaps is stored complete.
 */
#include "Platform/Support/BVPronunciationSubstitutionModel.h"

#include "Platform/PropertyList.h"

#include <QStringList>
#include <array>

namespace {

// The fields of a stored pronunciation, in the order problems name them.
enum PronunciationField { kUuid, kActive, kOriginal, kReplacement, kIpa, kIpaNotation, kIgnoreCase, kAllApps,
                          // These numbers are also bit positions and table indexes: kBundles is 8,
                          // so its problem bit is 256. Keep the count last, and a new field in the
                          // same place here and in pronunciationKeys.
                          kBundles, kLanguage, kPronunciationFieldCount };

// The dictionary keys of those fields, made once: a long list is read on
// every showing of its sheet.
const std::array<QString, kPronunciationFieldCount>& pronunciationKeys() {
    static const std::array<QString, kPronunciationFieldCount> keys{
        QStringLiteral("uuid"),          QStringLiteral("active"),           QStringLiteral("originalString"),
        QStringLiteral("replacementString"), QStringLiteral("ipa"),        QStringLiteral("ipaIsNotation"),
        QStringLiteral("ignoreCase"),    QStringLiteral("appliesToAllApps"), QStringLiteral("bundleIdentifiers"),
        QStringLiteral("language")};
    return keys;
}

// What a stored dictionary holds for each field (null where it holds
// nothing), found in one pass over it.
using PronunciationValues = std::array<const QVariant*, kPronunciationFieldCount>;
// The pointers lead into dictionary itself, so they hold only while it lives unchanged. Keys that
// match no field are passed over, and so are missing from what toDictionary later writes.
PronunciationValues pronunciationValues(const QVariantMap& dictionary) {
    PronunciationValues values{};
    const auto& keys = pronunciationKeys();
    for (auto it = dictionary.cbegin(); it != dictionary.cend(); ++it)
        for (std::size_t f = 0; f < keys.size(); ++f)
            if (it.key() == keys[f]) {
                values[f] = &it.value();
                break;
            }
    return values;
}

// A missing uuid, one that is not a string and text that does not parse all come back null, so
// callers need a single test.
QUuid pronunciationOwnUuid(const QVariant* uuid) {
    return uuid && uuid->typeId() == QMetaType::QString ? QUuid::fromString(uuid->toString()) : QUuid();
}

// Reads one field; absent or of another type it keeps fallback and the
// field's bit is set in problems.
template <class T>
T pronunciationField(const PronunciationValues& values, PronunciationField field, T fallback, quint32* problems) {
    // The stored type must match exactly, with no conversion: ignoreCase stored as the number 1 is
    // refused, keeps its fallback and sets bit 6, which is 64.
    const QVariant* value = values[field];
    bool ok = false;
    T out = fallback;
    if constexpr (std::is_same_v<T, bool>) {
        ok = value && value->typeId() == QMetaType::Bool;
        if (ok) out = value->toBool();
    } else {
        ok = value && value->typeId() == QMetaType::QString;
        if (ok) out = value->toString();
    }
    if (!ok && problems) *problems |= 1u << field;
    return out;
}

} // namespace

std::optional<BVPronunciationSubstitutionModel> BVPronunciationSubstitutionModel::initWithUUID(
    const QUuid& uuid, bool active, const QString& originalString, const QString& replacementString,
    const BVPronunciationIPA& ipa, bool ignoreCase, bool appliesToAllApps, const QSet<QString>& bundleIdentifiers,
    const QString& language) {
    // This is the only check made; empty strings and an empty bundle set are taken as given.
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

// Bits are added to problems and it is never cleared, so the caller must start it at 0. It may be
// null when the caller does not want the report.
BVPronunciationSubstitutionModel BVPronunciationSubstitutionModel::fromDictionary(const QVariantMap& dictionary,
                                                                                  quint32* problems) {
    const PronunciationValues values = pronunciationValues(dictionary);
    BVPronunciationSubstitutionModel record;
    const QUuid own = pronunciationOwnUuid(values[kUuid]);
    if (own.isNull() && problems) *problems |= 1u << kUuid;
    // The uuid bit is set even though the record gets a replacement here, so the caller still
    // learns that the stored one was unusable.
    record._uuid = own.isNull() ? identity(dictionary) : own;
    record._active = pronunciationField(values, kActive, true, problems);
    record._originalString = pronunciationField(values, kOriginal, QString(), problems);
    record._replacementString = pronunciationField(values, kReplacement, QString(), problems);
    record._ipa.text = pronunciationField(values, kIpa, QString(), problems);
    record._ipa.notation = pronunciationField(values, kIpaNotation, false, problems);
    record._ignoreCase = pronunciationField(values, kIgnoreCase, true, problems);
    record._appliesToAllApps = pronunciationField(values, kAllApps, true, problems);
    const QVariant* bundles = values[kBundles];
    bool bundlesOk =
        bundles && (bundles->typeId() == QMetaType::QVariantList || bundles->typeId() == QMetaType::QStringList);
    if (bundlesOk) {
        // Usable items are kept when others are not: a list of "a", 7, "b" gives the set a and b,
        // and the field's bit is set as well. Duplicates fall together in the set, and an empty
        // list is no problem.
        for (const QVariant& item : bundles->toList()) {
            if (item.typeId() != QMetaType::QString) {
                bundlesOk = false;
                continue;
            }
            record._bundleIdentifiers.insert(item.toString());
        }
    }
    if (!bundlesOk && problems) *problems |= 1u << kBundles;
    record._language = pronunciationField(values, kLanguage, QString(), problems);
    return record;
}

QStringList BVPronunciationSubstitutionModel::fieldNames(quint32 fields) {
    QStringList names;
    // For example, fields 257 is 1 plus 256, bits 0 and 8, and gives uuid and bundleIdentifiers.
    for (std::size_t f = 0; f < kPronunciationFieldCount; ++f)
        if (fields & (1u << f)) names.push_back(pronunciationKeys()[f]);
    return names;
}

QUuid BVPronunciationSubstitutionModel::identity(const QVariantMap& dictionary) {
    const QUuid own = pronunciationOwnUuid(pronunciationValues(dictionary)[kUuid]);
    if (!own.isNull()) return own;
    // The fixed namespace for the derived uuids. Changing it would give a different identity to
    // each dictionary that has no usable uuid.
    static const QUuid space = QUuid::fromString(QStringLiteral("6d1f7c36-52a4-4c4e-9a51-5f0b7a3c2e19"));
    const std::optional<QByteArray> stored = Platform::PropertyList::write(dictionary);
    // The uuid is a hash of the whole content, so two entries with equal content share one, and
    // changing any field gives another. A dictionary that cannot be written as a property list
    // gets a random uuid, different on each call.
    return stored ? QUuid::createUuidV5(space, *stored) : QUuid::createUuid();
}

QVariantMap BVPronunciationSubstitutionModel::toDictionary() const {
    QStringList sorted(_bundleIdentifiers.begin(), _bundleIdentifiers.end());
    sorted.sort();  // a stable file for the same set
    QVariantList bundles;
    for (const QString& identifier : sorted) bundles.push_back(identifier);
    const auto& key = pronunciationKeys();
    // The uuid is written here even if it was derived on reading, so once saved the record keeps
    // it through later edits.
    return {{key[kUuid], _uuid.toString(QUuid::WithoutBraces)},
            {key[kActive], _active},
            {key[kOriginal], _originalString},
            {key[kReplacement], _replacementString},
            {key[kIpa], _ipa.text},
            {key[kIpaNotation], _ipa.notation},
            {key[kIgnoreCase], _ignoreCase},
            {key[kAllApps], _appliesToAllApps},
            {key[kBundles], bundles},
            {key[kLanguage], _language}};
}
