#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariantMap>
#include <optional>

namespace Platform::Dictation {

// A commands file: custom commands moved to and from a property list whose
// root holds the command table, the export date and what system wrote it.
struct DictationCommandFile {
    static constexpr qint64 kMaximumFileSize = 16 * 1024 * 1024;

    // The file's content for a table exported at a moment, with the system
    // entry when there is one. Nothing (with error) for a table a property
    // list cannot hold.
    static std::optional<QByteArray> encode(const QVariantMap& table, const QDateTime& exportedAt,
                                            const std::optional<QVariantMap>& system, QString* error = nullptr);

    // What a file gives: its command table, or why it cannot be read.
    struct Read {
        std::optional<QVariant> table;  // the value under the commands key (any type; none when absent)
        QString errorKey;               // a strings key, or empty
        QString errorDetail;            // the codec's message with line and column, when it refused
        bool ok() const { return errorKey.isEmpty() && errorDetail.isEmpty(); }
    };
    // A regular file itself (opened as every import opens its file:
    // ImportFile, so no link is followed) with our extension, at most
    // kMaximumFileSize, whose content is a property list in either form (XML,
    // or binary from "bplist00") that our codec reads as a dictionary. A link
    // or what is not a file, and a file too large, have their own error keys.
    static Read readFile(const QString& path);
    static Read readContent(const QByteArray& content);

    // Entries of a file's table sorted against the stored table: entries
    // that are no dictionaries or lack a supported "CustomType" are
    // skipped; new identifiers are new; known ones are updates only when
    // both modification dates are dates and the stored one is earlier.
    struct Plan {
        QVariantMap newCommands;
        QVariantMap updatedCommands;
        qsizetype count() const { return newCommands.size() + updatedCommands.size(); }
    };
    static Plan plan(const QVariantMap& fileTable, const QVariantMap& stored);

    // The system entry: <system root>/etc/os-release as a dictionary, when readable.
    static std::optional<QVariantMap> systemDictionary(const QString& systemRoot);

    // path with its last extension replaced by ours (appended when it has none).
    static QString exportPath(const QString& path);
};

} // namespace Platform::Dictation
