/*
 * Writes custom commands to a property list and reads them back for import. encode() builds the
 * root dictionary; readFile() checks the file and its extension and passes the bytes to
 * readContent(), which checks the form and gives the value under the commands key. plan() compares
 * such a table with the stored one without changing either, so applying the result is left to the
 * caller.
 */
#include "Platform/Dictation/DictationCommandFile.h"

#include "Platform/Dictation/DictationCommandKeys.h"
#include "Platform/ImportFile.h"
#include "Platform/PropertyList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimeZone>

namespace Platform::Dictation {

namespace {
const QString kCommandFileCannotRead = QStringLiteral("CommandImportExport.cannotReadFile");

// Seconds since 2001-01-01 00:00:00 UTC.
double commandFileReferenceSeconds(const QDateTime& moment) {
    // Milliseconds divided as double keep fractions: one and a half seconds past the reference
    // gives 1500 / 1000.0 = 1.5, and earlier moments come out negative.
    static const QDateTime reference(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC);
    return double(reference.msecsTo(moment)) / 1000.0;
}

// Sniffs XML: after an optional byte-order mark and white space, "<".
bool commandFileLooksLikeXml(const QByteArray& content) {
    qsizetype i = content.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (i < content.size() && (content[i] == ' ' || content[i] == '\t' || content[i] == '\n' || content[i] == '\r'))
        ++i;
    return i < content.size() && content[i] == '<';
}
} // namespace

std::optional<QByteArray> DictationCommandFile::encode(const QVariantMap& table, const QDateTime& exportedAt,
                                                       const std::optional<QVariantMap>& system, QString* error) {
    QVariantMap root{{QString::fromLatin1(kCommandsFileCommandsKey), table},
                     {QString::fromLatin1(kCommandsFileDateKey), commandFileReferenceSeconds(exportedAt)}};
    if (system) root.insert(QString::fromLatin1(kCommandsFileVersionKey), *system);
    return PropertyList::write(root, error);
}

DictationCommandFile::Read DictationCommandFile::readFile(const QString& path) {
    const ImportFile file = ImportFile::read(path, kMaximumFileSize);
    switch (file.problem) {
    case ImportFile::Problem::None: break;
    case ImportFile::Problem::NotAPlainFile: return {std::nullopt, QStringLiteral("CommandImportExport.notAPlainFile"), {}};
    case ImportFile::Problem::TooLarge: return {std::nullopt, QStringLiteral("CommandImportExport.fileTooLarge"), {}};
    default: return {std::nullopt, kCommandFileCannotRead, {}};
    }
    // Compared after the read, so a link or an oversized file gets its own error key whatever its
    // extension. The match is case-sensitive.
    if (QFileInfo(path).suffix() != QLatin1String(kCommandsFileExtension)) return {std::nullopt, kCommandFileCannotRead, {}};
    return readContent(file.content);
}

DictationCommandFile::Read DictationCommandFile::readContent(const QByteArray& content) {
    const bool binary = PropertyList::isBinary(content);
    // Refused here, content in neither form gets the general error key instead of a parser message
    // with a line and column.
    if (!binary && !commandFileLooksLikeXml(content)) return {std::nullopt, kCommandFileCannotRead, {}};
    const PlistResult result = binary ? PropertyList::readBinary(content) : PropertyList::read(content);
    if (!result.ok()) {
        const PlistError& e = *result.error;
        return {std::nullopt, {}, QStringLiteral("%1 (line %2, column %3)").arg(e.message).arg(e.line).arg(e.column)};
    }
    // A root that is no dictionary, or has no commands key, is not an error here: both error
    // fields stay empty and ok() is true, so callers must also test table.
    if (result.value.typeId() != QMetaType::QVariantMap) return {std::nullopt, {}, {}};
    const QVariantMap root = result.value.toMap();
    const auto found = root.constFind(QString::fromLatin1(kCommandsFileCommandsKey));
    if (found == root.constEnd()) return {std::nullopt, {}, {}};
    return {*found, {}, {}};
}

DictationCommandFile::Plan DictationCommandFile::plan(const QVariantMap& fileTable, const QVariantMap& stored) {
    const QString typeKey = QString::fromLatin1(kCommandCustomTypeKey);
    const QString dateKey = QString::fromLatin1(kCommandCustomModifyDateKey);
    Plan plan;
    for (auto it = fileTable.begin(); it != fileTable.end(); ++it) {
        if (it.value().typeId() != QMetaType::QVariantMap) continue;
        const QVariantMap entry = it.value().toMap();
        const QVariant type = entry.value(typeKey);
        if (type.typeId() != QMetaType::QString || !isSupportedActionType(type.toString())) continue;
        const auto existing = stored.constFind(it.key());
        // An unknown identifier needs no modification date; the date matters only when there is a
        // stored entry to replace.
        if (existing == stored.constEnd()) {
            plan.newCommands.insert(it.key(), entry);
            continue;
        }
        const QVariant storedDate = existing->toMap().value(dateKey);
        const QVariant fileDate = entry.value(dateKey);
        // Strictly earlier, so equal dates leave the stored entry alone: stored 10:00 against file
        // 10:05 is an update, 10:00 against 10:00 is not. A known command without a valid date on
        // either side is skipped.
        if (storedDate.typeId() == QMetaType::QDateTime && fileDate.typeId() == QMetaType::QDateTime &&
            storedDate.toDateTime().isValid() && fileDate.toDateTime().isValid() &&
            storedDate.toDateTime() < fileDate.toDateTime())
            plan.updatedCommands.insert(it.key(), entry);
    }
    return plan;
}

std::optional<QVariantMap> DictationCommandFile::systemDictionary(const QString& systemRoot) {
    QFile file(QDir(systemRoot).filePath(QStringLiteral("etc/os-release")));
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    QVariantMap system;
    const QList<QByteArray> lines = file.read(64 * 1024).split('\n');
    for (const QByteArray& raw : lines) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith(u'#')) continue;
        const qsizetype equals = line.indexOf(u'=');
        // Zero is refused along with -1, since a line such as "=x" has no key.
        if (equals <= 0) continue;
        QString value = line.mid(equals + 1);
        // The size test keeps a lone quote from counting as both ends. NAME="Example" gives
        // Example; escapes inside the quotes stay as written.
        if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
            value = value.mid(1, value.size() - 2);
        system.insert(line.left(equals), value);
    }
    return system;
}

QString DictationCommandFile::exportPath(const QString& path) {
    const QFileInfo info(path);
    const QString name = info.fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    // Only a dot after the first character starts an extension: "a.b.txt" keeps the stem "a.b",
    // while ".hidden" is kept whole and gets ours appended.
    const QString stem = dot > 0 ? name.left(dot) : name;
    return QDir(info.path()).filePath(stem + u'.' + QString::fromLatin1(kCommandsFileExtension));
}

} // namespace Platform::Dictation
