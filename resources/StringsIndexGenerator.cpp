// Build tool: writes the index of the bundled strings tables, which tables
// hold each (context, key), so the pane loads a table only when a key of it
// is first looked up (Platform/StringsIndex.h).
//
//   brivel-strings-index OUTPUT.cpp FILE.ts...
//
// A table is a strings file without its language: audio_headphones_en.ts is
// the table "audio_headphones". Every message of a file is listed, whatever
// its state, so the index holds at least what the compiled table holds; a
// listed key the table does not translate reads as before, the key itself.
#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <QXmlStreamReader>
#include <cstdint>
#include <cstdio>
#include <map>
#include <set>
#include <utility>

namespace {

// "audio_headphones_en.ts" → "audio_headphones".
QString tableOfFile(const QString& path) {
    const QString base = QFileInfo(path).completeBaseName();
    const qsizetype languageAt = base.lastIndexOf(u'_');
    return languageAt > 0 ? base.left(languageAt) : base;
}

// A C++ string literal of text; bytes outside plain ASCII as octal escapes.
QByteArray literal(const QByteArray& text) {
    QByteArray out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == '"' || byte == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte >= 0x7f || byte == '?') {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\%03o", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + '"';
}

bool readFile(const QString& path, int table, std::map<std::pair<QByteArray, QByteArray>, std::uint64_t>& index) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "brivel-strings-index: cannot read %s\n", qPrintable(path));
        return false;
    }
    QXmlStreamReader xml(&file);
    QByteArray context;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        if (xml.name() == u"context") {
            context.clear();
        } else if (xml.name() == u"name") {
            context = xml.readElementText().toUtf8();
        } else if (xml.name() == u"source") {
            index[{context, xml.readElementText().toUtf8()}] |= std::uint64_t(1) << table;
        }
    }
    if (xml.hasError()) {
        std::fprintf(stderr, "brivel-strings-index: %s:%lld: %s\n", qPrintable(path),
                     static_cast<long long>(xml.lineNumber()), qPrintable(xml.errorString()));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: brivel-strings-index OUTPUT.cpp FILE.ts...\n");
        return 2;
    }
    // Tables in name order; several languages of one table share its number.
    std::set<QString> tableNames;
    QStringList files;
    for (int i = 2; i < argc; ++i) {
        files << QString::fromLocal8Bit(argv[i]);
        tableNames.insert(tableOfFile(files.back()));
    }
    if (tableNames.size() > 64) {
        std::fprintf(stderr, "brivel-strings-index: %zu tables; the index holds at most 64\n", tableNames.size());
        return 1;
    }
    const QStringList tables(tableNames.begin(), tableNames.end());
    std::map<std::pair<QByteArray, QByteArray>, std::uint64_t> index;  // sorted by context, then key, bytewise
    for (const QString& path : files)
        if (!readFile(path, int(tables.indexOf(tableOfFile(path))), index)) return 1;

    QSaveFile output(QString::fromLocal8Bit(argv[1]));
    if (!output.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "brivel-strings-index: cannot write %s\n", argv[1]);
        return 1;
    }
    QTextStream out(&output);
    out << "// Made by brivel-strings-index from the strings files; not edited by hand.\n"
           "#include \"Platform/StringsIndex.h\"\n\n#include <iterator>\n\n"
           "namespace Platform {\nnamespace {\n"
           "constexpr const char* kTables[] = {\n";
    for (const QString& table : tables) out << "    " << literal(table.toUtf8()) << ",\n";
    out << "};\nconstexpr StringsIndexEntry kEntries[] = {\n";
    for (const auto& [message, tableBits] : index)
        out << "    {" << literal(message.first) << ", " << literal(message.second) << ", 0x" << Qt::hex
            << static_cast<qulonglong>(tableBits) << Qt::dec << "u},\n";
    out << "};\n} // namespace\n\n"
           "const StringsIndex& bundledStringsIndex() {\n"
           "    static constexpr StringsIndex index{kTables, std::size(kTables), kEntries, std::size(kEntries)};\n"
           "    return index;\n}\n\n} // namespace Platform\n";
    out.flush();
    return output.commit() ? 0 : 1;
}
