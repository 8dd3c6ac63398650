#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace Platform::Dictation {

class VoiceControlSettingsStore;

// Vocabulary files: our property list ("Vocabulary": locale -> [{"Text",
// "Pronunciations", "CreationDate"}], one locale or all) and plain text
// (one phrase per line, UTF-8, or UTF-16 with a byte-order mark; its
// phrases go to the active language).
struct VocabularyFile {
    static constexpr qint64 kMaximumFileSize = 16 * 1024 * 1024;
    static inline const QString extension = QStringLiteral("voicevocabulary");
    static inline const QString vocabularyKey = QStringLiteral("Vocabulary");

    // What an import did: the phrases added, or why nothing was. errorKey
    // is a strings key; detail, when set, says where the codec stopped.
    struct Outcome {
        qint64 added = 0;
        QString errorKey;
        QString detail;
        // Phrases left out for characters the store cannot carry.
        QStringList unsupported;
        bool ok() const { return errorKey.isEmpty(); }
    };

    // Reads the file and adds its new phrases in one write. A bad file
    // (unreadable, over 16 MB, invalid encoding, unparseable, wrong root)
    // adds nothing; so does one that would pass a language's maximum.
    // Blank lines and phrases already there are skipped, not counted;
    // phrases the store cannot carry are left out and listed.
    static Outcome importFile(const QString& path, VoiceControlSettingsStore& store);
    // The content of the file the user chose, opened as every import opens
    // its file (ImportFile: a regular file itself, no link, at most 16 MB),
    // and whether it reads as our property list (our extension, or XML);
    // none, with the strings key of why, when it cannot be read.
    struct Chosen {
        QByteArray content;
        bool propertyList = false;
    };
    static std::optional<Chosen> readChosenFile(const QString& path, QString* errorKey);
    static Outcome importContent(const QByteArray& content, bool propertyList, VoiceControlSettingsStore& store);

    // Writes the visible vocabulary of locale (all languages when none) to
    // path, whole or not at all. Answers how many phrases were written, or
    // the error's text.
    static qint64 exportFile(const QString& path, const std::optional<QString>& locale,
                             VoiceControlSettingsStore& store, QString* error);

    // The phrases of a text file, decoded; none (with an error key) for an invalid encoding.
    static std::optional<QStringList> textPhrases(const QByteArray& content, QString* errorKey);
};

} // namespace Platform::Dictation
