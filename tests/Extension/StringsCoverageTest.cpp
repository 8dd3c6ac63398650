#include "Framework/BVPPanel.h"
#include "Framework/BVPSymbolIcons.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QXmlStreamReader>
#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

// Every localisation key the code asks for has an English entry in a
// strings file: a missing one would show the raw key. The keys are found in
// the sources (a literal key passed to a lookup, and a literal naming a key
// family of the strings files) and in the page titles of every page.

namespace {

// table → keys with a non-empty English text, from every *_en.ts file.
struct StringsTables {
    QHash<QString, QSet<QString>> keysByTable;
    QSet<QString> allKeys;
    QSet<QString> families;  // the part before the first dot of dotted keys
    QStringList errors;

    bool has(const QString& key, const QString& table) const {
        return table.isEmpty() ? allKeys.contains(key) : keysByTable.value(table).contains(key);
    }
};

StringsTables loadEnglishStrings() {
    StringsTables tables;
    const QDir folder(QStringLiteral(BRIVEL_TRANSLATIONS_DIR));
    for (const QString& name : folder.entryList({QStringLiteral("*_en.ts")}, QDir::Files, QDir::Name)) {
        QFile file(folder.filePath(name));
        if (!file.open(QIODevice::ReadOnly)) {
            tables.errors << name + QStringLiteral(": cannot be read");
            continue;
        }
        QXmlStreamReader xml(&file);
        QString context, source;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement) continue;
            if (xml.name() == u"name") {
                context = xml.readElementText();
            } else if (xml.name() == u"source") {
                source = xml.readElementText();
            } else if (xml.name() == u"translation") {
                const QString type = xml.attributes().value(QStringLiteral("type")).toString();
                const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
                if (text.isEmpty() || type == u"vanished" || type == u"obsolete") continue;
                tables.keysByTable[context].insert(source);
                tables.allKeys.insert(source);
                if (source.contains(u'.')) tables.families.insert(source.section(u'.', 0, 0));
            }
        }
        if (xml.hasError())
            tables.errors << QStringLiteral("%1: %2 at line %3").arg(name, xml.errorString()).arg(xml.lineNumber());
    }
    return tables;
}

// One key the code asks for; an empty table means any.
struct AskedKey {
    QString key;
    QString table;
    QString where;  // file:line
};

// The source with comments blanked out (string literals and line breaks kept).
QString withoutComments(const QString& code) {
    QString out = code;
    enum { Code, Line, Block, String, Char } state = Code;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const QChar c = out[i];
        const QChar next = i + 1 < out.size() ? out[i + 1] : QChar();
        switch (state) {
        case Code:
            if (c == u'/' && next == u'/') state = Line, out[i] = u' ';
            else if (c == u'/' && next == u'*') state = Block, out[i] = u' ';
            else if (c == u'"') state = String;
            else if (c == u'\'') state = Char;
            break;
        case Line:
            if (c == u'\n') state = Code;
            else out[i] = u' ';
            break;
        case Block:
            if (c == u'*' && next == u'/') state = Code, out[i] = out[i + 1] = u' ', ++i;
            else if (c != u'\n') out[i] = u' ';
            break;
        case String:
        case Char:
            if (c == u'\\') ++i;
            else if ((state == String && c == u'"') || (state == Char && c == u'\'')) state = Code;
            break;
        }
    }
    return out;
}

// The text of a call's arguments after the opening parenthesis at open,
// split at top-level commas.
QStringList callArguments(const QString& code, qsizetype open) {
    QStringList args;
    QString current;
    int depth = 0;
    bool inString = false;
    for (qsizetype i = open + 1; i < code.size(); ++i) {
        const QChar c = code[i];
        if (inString) {
            current += c;
            if (c == u'\\' && i + 1 < code.size()) current += code[++i];
            else if (c == u'"') inString = false;
            continue;
        }
        if (c == u'"') inString = true;
        if (c == u'(' || c == u'{' || c == u'[') ++depth;
        if (c == u')' || c == u'}' || c == u']') {
            if (depth == 0) {
                args << current.trimmed();
                return args;
            }
            --depth;
        }
        if (c == u',' && depth == 0) {
            args << current.trimmed();
            current.clear();
            continue;
        }
        current += c;
    }
    return {};
}

// The text of an argument that is one string literal, plain or in
// QStringLiteral/QLatin1String; null otherwise (a computed key).
QString literalOf(const QString& argument) {
    static const QRegularExpression literal(
        QStringLiteral(R"re(^(?:(?:QStringLiteral|QLatin1String|QString::fromUtf8|QString::fromLatin1)\s*\(\s*)?"((?:[^"\\]|\\.)*)"\s*\)?$)re"));
    const auto match = literal.match(argument);
    return match.hasMatch() ? match.captured(1) : QString();
}

// The lookups that take a literal key: the argument of the key, that of the
// table (-1: none) and the table they use without one.
struct StringsLookup {
    const char* name;
    int keyArgument;
    int tableArgument;
    const char* defaultTable;
};
constexpr StringsLookup kStringsLookups[] = {
    {"localized", 0, 1, "Localizable"},
    {"localizedCount", 0, 2, "Localizable"},
    {"BVPLOCSTR", 0, -1, "Localizable"},
    {"LocalizedString", 0, -1, "Localizable"},
    {"inTable", 0, 1, nullptr},
    {"localizedStringForKey", 0, -1, "Accessibility"},
    {"hearingLocalizedString", 0, -1, "HearingLibrary"},
    {"personalAudioLocalizedString", 0, -1, "PersonalAudio"},
    {"personalAudioText", 0, -1, "PersonalAudio"},
    {"hearingLibraryText", 0, -1, "HearingLibrary"},
    {"hearingSupportLocalizedString", 0, 2, nullptr},
};

std::vector<AskedKey> keysAskedForInSources(const StringsTables& tables) {
    std::vector<AskedKey> asked;
    static const QRegularExpression call(QStringLiteral(R"re(\b([A-Za-z_]\w*)\s*\()re"));
    static const QRegularExpression dottedLiteral(QStringLiteral(R"re("([a-z][A-Za-z0-9]*(?:\.[A-Za-z0-9_]+)+)")re"));
    const QDir root(QStringLiteral(BRIVEL_SOURCE_DIR));
    QDirIterator files(root.path(), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) continue;
        const QString code = withoutComments(QString::fromUtf8(file.readAll()));
        const QString name = root.relativeFilePath(path);
        const auto where = [&](qsizetype at) {
            return QStringLiteral("src/%1:%2").arg(name).arg(code.left(at).count(u'\n') + 1);
        };
        QSet<qsizetype> covered;  // literal positions already taken as lookup keys
        for (auto it = call.globalMatch(code); it.hasNext();) {
            const auto match = it.next();
            for (const StringsLookup& lookup : kStringsLookups) {
                if (match.captured(1) != QLatin1String(lookup.name)) continue;
                const QStringList args = callArguments(code, match.capturedEnd() - 1);
                if (args.size() <= lookup.keyArgument) continue;
                const QString key = literalOf(args[lookup.keyArgument]);
                if (key.isEmpty()) continue;  // computed: its pieces are checked where they are written
                QString table = QString::fromLatin1(lookup.defaultTable);
                if (lookup.tableArgument >= 0 && args.size() > lookup.tableArgument)
                    table = literalOf(args[lookup.tableArgument]);  // empty (any) when computed
                asked.push_back({key, table, where(match.capturedStart())});
                covered.insert(code.indexOf(u'"', match.capturedEnd()));
            }
        }
        for (auto it = dottedLiteral.globalMatch(code); it.hasNext();) {
            const auto match = it.next();
            const QString key = match.captured(1);
            if (covered.contains(match.capturedStart()) || !tables.families.contains(key.section(u'.', 0, 0))) continue;
            if (BVPSymbolIcons::isKnown(key)) continue;  // a symbol's name, not a text's key
            asked.push_back({key, QString(), where(match.capturedStart())});
        }
    }
    return asked;
}

} // namespace

TEST(StringsCoverage, EveryKeyTheCodeAsksForHasAnEnglishText) {
    const StringsTables tables = loadEnglishStrings();
    ASSERT_TRUE(tables.errors.isEmpty()) << tables.errors.join(u'\n').toStdString();
    ASSERT_FALSE(tables.allKeys.isEmpty());

    std::vector<AskedKey> asked = keysAskedForInSources(tables);
    // The scan must see the lookups it exists for.
    const auto found = [&](const char* key) {
        return std::any_of(asked.begin(), asked.end(), [&](const AskedKey& k) { return k.key == QLatin1String(key); });
    };
    EXPECT_TRUE(found("host.window.title"));
    EXPECT_TRUE(found("global.pageNotAvailable"));
    for (BVPPanel page : BVPPanel::allCases())
        asked.push_back({QStringLiteral("feature.") + page.rawValue() + QStringLiteral(".title"),
                         QStringLiteral("Localizable"), QStringLiteral("title of page ") + page.rawValue()});

    QStringList missing;
    for (const AskedKey& k : asked) {
        if (tables.has(k.key, k.table)) continue;
        missing << QStringLiteral("%1 (table %2), asked for at %3")
                       .arg(k.key, k.table.isEmpty() ? QStringLiteral("any") : k.table, k.where);
    }
    missing.removeDuplicates();
    EXPECT_TRUE(missing.isEmpty()) << "Keys without an English text:\n" << missing.join(u'\n').toStdString();
}
