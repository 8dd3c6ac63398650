/*
 * Reads desktop entry files into DesktopEntry values and finds icons for them. find() turns an id
 * into a file name, tries it in each application folder in order and hands what it finds to
 * read(), which checks the file, bounds its size and passes the bytes to parse(). parse() first
 * collects raw values by key and decodes only those it uses. Icons are resolved separately, from
 * the icon value alone, and fall back to one shared generic icon whose image is loaded on first
 * use and cached for the current style.
 */
#include "Platform/DesktopEntry.h"

#include "Platform/Log.h"
#include "Platform/Services.h"

#include <QApplication>
#include <QByteArrayView>
#include <QFile>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QHash>
#include <QIconEngine>
#include <QLocale>
#include <QPointer>
#include <QStringDecoder>
#include <QStyle>

namespace Platform {

namespace {

const QString kEntryFileSuffix = QStringLiteral(".desktop");

void logSkippedEntry(const QString& path, const QString& why) {
    BVLOG_ERROR() << "Desktop entry skipped (" << why << "): " << path;
}

// A value's text with the general escapes decoded; nothing when it is not UTF-8.
std::optional<QString> entryText(QByteArrayView raw) {
    // Stateless makes a UTF-8 sequence cut off at the end an error instead of something held back
    // for more input. The decoder converts lazily, so the result must be stored in a QString
    // before hasError() is asked.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder(raw);
    if (decoder.hasError()) return std::nullopt;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A backslash at the very end has nothing to escape and is kept as it is.
        if (c != u'\\' || i + 1 == text.size()) {
            out += c;
            continue;
        }
        switch (text.at(i + 1).unicode()) {
        case 's': out += u' '; break;
        case 'n': out += u'\n'; break;
        case 't': out += u'\t'; break;
        case 'r': out += u'\r'; break;
        case '\\': out += u'\\'; break;
        default: out += c; continue;  // not an escape: keep the backslash and read on
        }
        // Steps over the letter the escape used up. The continue in the default case bypasses
        // this, so after an unknown escape the letter is read as ordinary text on the next round.
        ++i;
    }
    return out;
}

// "true" or "false" exactly; anything else reads as absent.
bool entryFlag(const QHash<QByteArray, QByteArray>& keys, const char* key) {
    return keys.value(key) == "true";
}

// Compares ASCII ranges directly, so the answer does not depend on the C locale. Brackets are
// refused, which is why parse() takes off a locale suffix before asking.
bool isKeyName(QByteArrayView key) {
    if (key.isEmpty()) return false;
    for (const char c : key)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')) return false;
    return true;
}

// Name[...] suffixes to try for a locale, best first.
QList<QByteArray> localeCandidates(const QString& locale) {
    // Cut from the back: modifier, then encoding, then country. "sr_RS.UTF-8@latin" leaves lang
    // "sr", country "RS" and modifier "latin", and gives sr_RS@latin, sr_RS, sr@latin, sr.
    QByteArray text = locale.toUtf8();
    QByteArray modifier;
    if (const qsizetype at = text.indexOf('@'); at >= 0) {
        modifier = text.mid(at + 1);
        text.truncate(at);
    }
    if (const qsizetype dot = text.indexOf('.'); dot >= 0) text.truncate(dot);
    QByteArray lang = text;
    QByteArray country;
    if (const qsizetype underscore = text.indexOf('_'); underscore >= 0) {
        lang = text.left(underscore);
        country = text.mid(underscore + 1);
    }
    QList<QByteArray> candidates;
    // Without a language no suffix can match; parse() then goes straight to the plain Name.
    if (lang.isEmpty()) return candidates;
    if (!country.isEmpty() && !modifier.isEmpty()) candidates << lang + '_' + country + '@' + modifier;
    if (!country.isEmpty()) candidates << lang + '_' + country;
    if (!modifier.isEmpty()) candidates << lang + '@' + modifier;
    candidates << lang;
    return candidates;
}

} // namespace

DesktopEntry DesktopEntry::parse(const QByteArray& bytes, const QString& locale) {
    // The raw values of the first [Desktop Entry] group; the first of a repeated key wins.
    QHash<QByteArray, QByteArray> keys;
    bool inEntry = false;
    bool entrySeen = false;
    for (const QByteArray& rawLine : bytes.split('\n')) {
        const QByteArray line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith('#')) continue;
        if (line.startsWith('[')) {
            if (inEntry) break;  // the group ended
            inEntry = !entrySeen && line == "[Desktop Entry]";
            entrySeen = entrySeen || inEntry;
            continue;
        }
        if (!inEntry) continue;
        const qsizetype equals = line.indexOf('=');
        // -1 means there is no '=', 0 means nothing stands before it; either way the line has no
        // key.
        if (equals <= 0) continue;
        const QByteArray key = line.left(equals).trimmed();
        QByteArrayView base = key;
        // Only the part before the bracket is checked as a key name. The map keeps the full key,
        // such as "Name[de]", for the localised lookup below.
        if (const qsizetype bracket = key.indexOf('['); bracket > 0 && key.endsWith(']')) base = base.first(bracket);
        if (!isKeyName(base)) continue;
        if (!keys.contains(key)) keys.insert(key, line.mid(equals + 1).trimmed());
    }

    DesktopEntry entry;
    auto text = [&](const QByteArray& key) -> std::optional<QString> {
        const auto found = keys.constFind(key);
        if (found == keys.constEnd()) return std::nullopt;
        return entryText(*found);
    };
    entry.type = text("Type").value_or(QString());
    entry.icon = text("Icon").value_or(QString());
    entry.exec = text("Exec").value_or(QString());
    std::optional<QString> name;
    for (const QByteArray& suffix : localeCandidates(locale)) {
        // A value that is not UTF-8 reads as absent, so the search moves on to the next suffix. A
        // present but empty Name[de] counts as found and ends it with an empty name.
        if ((name = text("Name[" + suffix + ']'))) break;
    }
    if (!name) name = text("Name");
    entry.name = name.value_or(QString());
    entry.noDisplay = entryFlag(keys, "NoDisplay");
    entry.hidden = entryFlag(keys, "Hidden");
    entry.dynamicType = entryFlag(keys, "X-Brivel-DynamicType");
    entry.containerized = entryFlag(keys, "X-Brivel-Containerized");
    return entry;
}

std::optional<DesktopEntry> DesktopEntry::read(const QString& path, const QString& locale) {
    // Checked before opening: opening a pipe would wait for a writer.
    const QFileInfo info(path);
    // exists() follows links and is false when the target is missing; isSymLink() looks at the
    // link itself, which tells the two reasons apart.
    if (!info.exists()) {
        logSkippedEntry(path, info.isSymLink() ? QStringLiteral("a dangling or looping link") : QStringLiteral("missing"));
        return std::nullopt;
    }
    if (!info.isFile()) {
        logSkippedEntry(path, QStringLiteral("not a regular file"));
        return std::nullopt;
    }
    if (info.size() > maxFileSize) {
        logSkippedEntry(path, QStringLiteral("larger than %1 bytes").arg(maxFileSize));
        return std::nullopt;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        logSkippedEntry(path, QStringLiteral("unreadable: ") + file.errorString());
        return std::nullopt;
    }
    // Asks for one byte more than allowed, so a file exactly at the limit (65536 bytes) passes
    // while one that has grown to 65537 or beyond is noticed without reading all of it.
    const QByteArray bytes = file.read(maxFileSize + 1);
    if (bytes.size() > maxFileSize) {  // it grew since it was checked
        logSkippedEntry(path, QStringLiteral("larger than %1 bytes").arg(maxFileSize));
        return std::nullopt;
    }
    DesktopEntry entry = parse(bytes, locale);
    entry.path = path;
    return entry;
}

QString DesktopEntry::currentLocale() { return QLocale().name(); }

QIcon DesktopEntry::iconImage(const QString& icon) {
    QIcon image;
    if (QFileInfo(icon).isAbsolute()) {
        // Existence is tested first because a QIcon made from a file name is not null even when
        // the file is absent, and the generic icon would then not be chosen.
        if (QFileInfo::exists(icon)) image = QIcon(icon);
    } else if (!icon.isEmpty()) {
        image = QIcon::fromTheme(icon);
    }
    return image.isNull() ? genericFileIcon() : image;
}

namespace {

// The style's file image, made once per style: the style reads every size
// of it from disk each time it is asked.
QIcon styleFileIcon() {
    static QPointer<QStyle> madeFor;
    static QIcon* icon = nullptr;
    // Tests the pointer, not the icon, so the cleanup is registered once. The cleanup empties the
    // icon but leaves the heap object alive, so no static destructor has pixmaps to release after
    // the application is gone.
    if (!icon) {
        icon = new QIcon;
        qAddPostRoutine([] { *icon = QIcon(); });  // its pixmaps go before the application
    }
    QStyle* style = QApplication::style();
    // madeFor turns null when its style is destroyed, so a new style at the same address is not
    // taken for the old one.
    if (icon->isNull() || madeFor != style) {
        *icon = QFileIconProvider().icon(QAbstractFileIconProvider::File);
        madeFor = style;
    }
    return *icon;
}

// Stands for the style's file image and reads it the first time it is
// drawn or measured: a list of a thousand entries mostly shows none of them.
class GenericFileIconEngine final : public QIconEngine {
public:
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        styleFileIcon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return styleFileIcon().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return styleFileIcon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
        return styleFileIcon().pixmap(size, scale, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return styleFileIcon().availableSizes(mode, state);
    }
    // Answers without loading the image, so a null check does not set off the disk read.
    bool isNull() override { return false; }
    QString key() const override { return QStringLiteral("BrivelGenericFileIcon"); }
    // The engine has no state of its own; a fresh one is a full copy.
    QIconEngine* clone() const override { return new GenericFileIconEngine; }
};

} // namespace

QIcon DesktopEntry::genericFileIcon() {
    // The QIcon owns the engine and its copies share it; making it reads nothing from disk.
    static const QIcon icon(new GenericFileIconEngine);
    return icon;
}

QString DesktopEntry::fileName(const QString& id) {
    if (id.isEmpty() || id.contains(u'/') || id.contains(QChar(0))) return {};
    return id + kEntryFileSuffix;
}

QString DesktopEntry::idOf(const QString& fileName) {
    // The <= also refuses a bare ".desktop", whose id would be empty; "a.desktop" gives "a".
    if (fileName.size() <= kEntryFileSuffix.size() || !fileName.endsWith(kEntryFileSuffix, Qt::CaseSensitive)) return {};
    return fileName.chopped(kEntryFileSuffix.size());
}

QStringList DesktopEntry::applicationFolders(const ServicePaths& paths) {
    QStringList folders;
    if (!paths.dataHome.isEmpty()) folders << paths.dataHome + QStringLiteral("/applications");
    for (const QString& dir : paths.dataDirs) folders << dir + QStringLiteral("/applications");
    return folders;
}

std::optional<DesktopEntry> DesktopEntry::find(const QString& id, const ServicePaths& paths, const QString& locale) {
    const QString name = fileName(id);
    if (name.isEmpty()) return std::nullopt;
    for (const QString& folder : applicationFolders(paths)) {
        const QString candidate = folder + u'/' + name;
        const QFileInfo info(candidate);
        // A folder without the file is passed over silently. A dangling link does not "exist"
        // either, but is let through so that read() logs it.
        if (!info.exists() && !info.isSymLink()) continue;
        // Being readable is enough: an entry marked hidden, or one whose type is not an
        // application, is still returned and ends the search.
        if (auto entry = read(candidate, locale)) return entry;
    }
    return std::nullopt;
}

} // namespace Platform
