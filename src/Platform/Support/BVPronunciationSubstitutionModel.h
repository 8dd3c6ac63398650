#pragma once

#include <QSet>
#include <QString>
#include <QUuid>
#include <QVariant>
#include <optional>

// A transcription of how a text is said: the text itself and whether it is
// written in IPA notation (so a synthesiser speaks it as phonemes) or is
// plain text.
struct BVPronunciationIPA {
    QString text;
    bool notation = false;

    static BVPronunciationIPA phonetic(const QString& ipa) { return {ipa, true}; }
    bool isEmpty() const { return text.isEmpty(); }
    bool operator==(const BVPronunciationIPA&) const = default;
};

// One stored pronunciation: the text said differently, what is said
// instead (plain text or a transcription), whether the match ignores case,
// the applications it applies in and its language. Stored in the speech
// settings as a dictionary of nine fields.
class BVPronunciationSubstitutionModel {
public:
    // None when the uuid is null: a record is known by it.
    static std::optional<BVPronunciationSubstitutionModel> initWithUUID(
        const QUuid& uuid, bool active, const QString& originalString, const QString& replacementString,
        const BVPronunciationIPA& ipa, bool ignoreCase, bool appliesToAllApps, const QSet<QString>& bundleIdentifiers,
        const QString& language);

    // Reads a stored dictionary: a missing or ill-typed field takes the
    // default of a new record, and its bit is set in problems (fieldNames
    // names them). A record stored without a uuid is known by
    // identity(dictionary).
    static BVPronunciationSubstitutionModel fromDictionary(const QVariantMap& dictionary, quint32* problems);
    // The stored keys of the fields whose bits are set, in the order of the fields.
    static QStringList fieldNames(quint32 fields);
    // The uuid a stored dictionary is known by: its own, or for one without
    // a usable uuid, one made from what it holds (the same each time it is
    // read, so an edit or a delete finds it in the store again).
    static QUuid identity(const QVariantMap& dictionary);
    QVariantMap toDictionary() const;

    QUuid uuid() const { return _uuid; }
    bool active() const { return _active; }
    QString originalString() const { return _originalString; }
    QString replacementString() const { return _replacementString; }
    BVPronunciationIPA ipa() const { return _ipa; }
    bool ignoreCase() const { return _ignoreCase; }
    bool appliesToAllApps() const { return _appliesToAllApps; }
    QSet<QString> bundleIdentifiers() const { return _bundleIdentifiers; }
    QString language() const { return _language; }

    bool operator==(const BVPronunciationSubstitutionModel&) const = default;

private:
    BVPronunciationSubstitutionModel() = default;

    QUuid _uuid;
    bool _active = true;
    QString _originalString;
    QString _replacementString;
    BVPronunciationIPA _ipa;
    bool _ignoreCase = true;
    bool _appliesToAllApps = true;
    QSet<QString> _bundleIdentifiers;
    QString _language;
};
