#include "Framework/BVPSymbolIcons.h"

#include "Framework/BVPPanel.h"
#include "Framework/PreparedDrawing.h"
#include "Platform/Log.h"

#include <QApplication>
#include <QFile>
#include <QHash>
#include <QIcon>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPixmapCache>
#include <QResource>
#include <QSet>
#include <QStyle>
#include <QStyleOption>
#include <cstring>
#include <utility>

namespace {

struct SymbolIconEntry {
    const char* themeName;  // desktop icon-theme name, or null where none fits
    QString drawing;        // our drawing under ":/Icons/", without extension
};

// Each icon type of the page (its own, an application's, its navigation
// history's) maps to its drawing, page.<raw value in lower case>.
void addPageIcons(QHash<QString, SymbolIconEntry>& table, BVPPanel panel, const char* themeName) {
    const SymbolIconEntry entry{themeName, QStringLiteral("page.") + panel.rawValue().toLower()};
    for (const std::optional<QString>& name : {panel.iconName(), panel.appIcon(), std::optional(panel.historyIconName())})
        if (name) table.insert(*name, entry);
}

// The legacy pane's sidebar image of the page's row (image_asset:<image>),
// the page's drawing. An image two rows name (hearing devices shows audio's)
// is the drawing of the later page.
void addLegacyImage(QHash<QString, SymbolIconEntry>& table, BVPPanel panel, const char* image) {
    if (image)
        table.insert(QStringLiteral("image_asset:") + QString::fromLatin1(image),
                     {nullptr, QStringLiteral("page.") + panel.rawValue().toLower()});
}

#define BVP_PAGE_ICON(page) "com.orvelle.accessibility-settings.icon." page

// Page icons map to theme names no other page uses, so the root page's rows
// stay distinct under any icon theme.
const QHash<QString, SymbolIconEntry>& symbolIconTable() {
    static const QHash<QString, SymbolIconEntry> table = [] {
        QHash<QString, SymbolIconEntry> out{
            // The pane itself.
            {QStringLiteral("com.orvelle.graphic-icon.accessibility"),
             {"preferences-desktop-accessibility", "accessibility"}},
            // Shown inline in the notice of a page that stands in for another.
            {QStringLiteral("accessibility.fill"), {"preferences-desktop-accessibility", "accessibility"}},

            // Symbols of rows and controls.
            {QStringLiteral("plus"), {"list-add", "plus"}},
            {QStringLiteral("minus"), {"list-remove", "minus"}},
            {QStringLiteral("ellipsis.circle"), {nullptr, "ellipsis.circle"}},
            {QStringLiteral("ellipsis"), {nullptr, "ellipsis"}},
            {QStringLiteral("battery.0"), {nullptr, "battery.0"}},
            {QStringLiteral("battery.25"), {nullptr, "battery.25"}},
            {QStringLiteral("battery.50"), {nullptr, "battery.50"}},
            {QStringLiteral("battery.75"), {nullptr, "battery.75"}},
            {QStringLiteral("battery.100"), {nullptr, "battery.100"}},
            {QStringLiteral("speaker.fill"), {"audio-volume-low", "speaker.fill"}},
            {QStringLiteral("speaker.wave.3.fill"), {"audio-volume-high", "speaker.wave.3.fill"}},
            {QStringLiteral("xmark.circle"), {"edit-clear", "xmark.circle"}},
            {QStringLiteral("exclamationmark.triangle"), {"dialog-warning", "exclamationmark.triangle"}},
            {QStringLiteral("info.circle"), {"dialog-information", "info.circle"}},
            {QStringLiteral("mic.fill"), {"audio-input-microphone", "mic.fill"}},
            {QStringLiteral("play.circle"), {"media-playback-start", "play.circle"}},
            {QStringLiteral("exclamationmark.triangle.fill"), {"dialog-warning", "exclamationmark.triangle"}},
            {QStringLiteral("waveform"), {nullptr, "waveform"}},
            {QStringLiteral("chart.bar.xaxis"), {nullptr, "chart.bar.xaxis"}},
            // Live speech: its key, the move menu, the built-in categories and the
            // symbols a phrase category may take.
            {QStringLiteral("keyboard.badge.waveform"), {nullptr, "keyboard.badge.waveform"}},
            {QStringLiteral("chevron.up.chevron.down"), {nullptr, "chevron.up.chevron.down"}},
            {QStringLiteral("clock"), {nullptr, "clock"}},
            {QStringLiteral("star"), {nullptr, "star"}},
            {QStringLiteral("house.fill"), {nullptr, "house.fill"}},
            {QStringLiteral("graduationcap.fill"), {nullptr, "graduationcap.fill"}},
            {QStringLiteral("studentdesk"), {nullptr, "studentdesk"}},
            {QStringLiteral("person.lanyardcard.fill"), {nullptr, "person.lanyardcard.fill"}},
            {QStringLiteral("building.2.fill"), {nullptr, "building.2.fill"}},
            {QStringLiteral("dumbbell.fill"), {nullptr, "dumbbell.fill"}},
            {QStringLiteral("creditcard.fill"), {nullptr, "creditcard.fill"}},
            {QStringLiteral("books.vertical.fill"), {nullptr, "books.vertical.fill"}},
            {QStringLiteral("fork.knife"), {nullptr, "fork.knife"}},
            {QStringLiteral("wineglass.fill"), {nullptr, "wineglass.fill"}},
            {QStringLiteral("stethoscope"), {nullptr, "stethoscope"}},
            {QStringLiteral("pills.fill"), {nullptr, "pills.fill"}},
            {QStringLiteral("pawprint.fill"), {nullptr, "pawprint.fill"}},
            {QStringLiteral("gamecontroller.fill"), {nullptr, "gamecontroller.fill"}},
            {QStringLiteral("car.fill"), {nullptr, "car.fill"}},
            {QStringLiteral("video.fill"), {nullptr, "video.fill"}},
            {QStringLiteral("phone.fill"), {nullptr, "phone.fill"}},
            {QStringLiteral("party.popper.fill"), {nullptr, "party.popper.fill"}},
            {QStringLiteral("bed.double.fill"), {nullptr, "bed.double.fill"}},
            {QStringLiteral("book.fill"), {nullptr, "book.fill"}},
            {QStringLiteral("heart.fill"), {nullptr, "heart.fill"}},
            {QStringLiteral("exclamationmark.bubble.fill"), {nullptr, "exclamationmark.bubble.fill"}},
            {QStringLiteral("questionmark.bubble.fill"), {nullptr, "questionmark.bubble.fill"}},
            {QStringLiteral("airplane"), {nullptr, "airplane"}},
            {QStringLiteral("train.side.front.car"), {nullptr, "train.side.front.car"}},
            {QStringLiteral("moon.fill"), {nullptr, "moon.fill"}},
            {QStringLiteral("sun.max.fill"), {nullptr, "sun.max.fill"}},
            {QStringLiteral("figure.2.and.child.holdinghands"), {nullptr, "figure.2.and.child.holdinghands"}},
            {QStringLiteral("figure.2.left.holdinghands"), {nullptr, "figure.2.left.holdinghands"}},
            {QStringLiteral("com.orvelle.graphic-icon.bluetooth"), {"bluetooth", "bluetooth"}},
            {QStringLiteral("hearingdevice.ear"), {nullptr, "page.hearingaids"}},
            // Text size: the menus' row, and the five system applications, which
            // keep an icon of their own where no desktop entry gives one.
            {QStringLiteral(BVP_PAGE_ICON("fonts.menu")), {nullptr, "fonts.menu"}},
            {QStringLiteral("com.orvelle.Dovra"), {"x-office-calendar", "app.calendar"}},
            {QStringLiteral("com.orvelle.trovel"), {"system-file-manager", "app.filemanager"}},
            {QStringLiteral("com.orvelle.mail"), {"internet-mail", "app.mail"}},
            {QStringLiteral("com.orvelle.TalvoChat"), {"internet-group-chat", "app.messages"}},
            {QStringLiteral("com.orvelle.Notes"), {"accessories-text-editor", "app.notes"}},
            {QStringLiteral("ear.and.waveform"), {nullptr, "ear.and.waveform"}},
            // Headphone accommodations: the set-up's pages and the transparency
            // sliders' ends.
            {QStringLiteral("play.rectangle"), {nullptr, "play.rectangle"}},
            {QStringLiteral("person.open.fill"), {nullptr, "person.open.fill"}},
            {QStringLiteral("person.closed.fill"), {nullptr, "person.closed.fill"}},
            {QStringLiteral("rectangle.3.group.bubble"), {nullptr, "rectangle.3.group.bubble"}},
            {QStringLiteral("clock.time.1009"), {nullptr, "clock.time.1009"}},
            {QStringLiteral("pause.fill"), {"media-playback-pause", "pause.fill"}},
            {QStringLiteral("circlebadge.fill"), {nullptr, "circlebadge.fill"}},
            {QStringLiteral("l.circle"), {nullptr, "l.circle"}},
            {QStringLiteral("r.circle"), {nullptr, "r.circle"}},
            // The legacy pane's own sidebar images; its pages' come from the manifest.
            {QStringLiteral("image_asset:Overview"), {nullptr, "page.overview"}},
            {QStringLiteral("image_asset:BrivelPref"), {nullptr, "accessibility"}},
        };
        // The pages, as the page manifest gives them. The voice assistant's page
        // shows the assistant's icon; ours stands in where the assistant is not
        // installed. A legacy row's sidebar image is its page's drawing.
#define BVP_NO_LEGACY nullptr
#define BVP_LEGACY(featureID, identifier, image, ...) image
#define BVP_PAGE(page, navKeys, anchor, anchorText, icon, theme, section, legacy, ...) \
    addPageIcons(out, BVPPanel::page, theme);                                        \
    addLegacyImage(out, BVPPanel::page, legacy);
#include "Framework/BVPPages.def"
#undef BVP_PAGE
#undef BVP_LEGACY
#undef BVP_NO_LEGACY
        return out;
    }();
    return table;
}

#undef BVP_PAGE_ICON

// The drawing at path as the build drew it at size (a page drawing at the
// main page's row size), else a null image.
QImage preparedDrawing(const QString& path, QSize size) {
    const QString bundled = QStringLiteral(":/Icons/");
    if (!path.startsWith(bundled)) return {};
    const QResource resource(QStringLiteral(":/PreparedIcons/") +
                             BrivelPreparedDrawing::fileName(path.mid(bundled.size()), size));
    if (!resource.isValid()) return {};
    const QByteArray data = resource.uncompressedData();
    BrivelPreparedDrawing::Header header{};
    if (data.size() < qsizetype(sizeof header)) return {};
    std::memcpy(&header, data.constData(), sizeof header);
    if (header.magic != BrivelPreparedDrawing::kMagic || header.width <= 0 || header.height <= 0 ||
        header.width > size.width() || header.height > size.height() ||
        data.size() != qsizetype(sizeof header) + qsizetype(header.width) * header.height * 4)
        return {};
    QImage image(header.width, header.height, QImage::Format_ARGB32_Premultiplied);
    const char* pixels = data.constData() + sizeof header;
    for (int y = 0; y < header.height; ++y)
        std::memcpy(image.scanLine(y), pixels + qsizetype(y) * header.width * 4, std::size_t(header.width) * 4);
    return image;
}

// One of our SVG drawings, read when it is first drawn at a size, and drawn
// as the SVG icon engine draws: scaled to fit the size, keeping its aspect,
// then given the style's look for the mode. Qt's engine would read the file
// twice as the icon is made (to check it) and again to draw it; our drawings
// are bundled, so there is nothing to check, and the root page's icons are
// each read once, or not at all: the build drew them at the rows' size.
class DrawingIconEngine final : public QIconEngine {
public:
    explicit DrawingIconEngine(QString path) : _path(std::move(path)) {}

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        const QString cacheKey = QStringLiteral("brivel-drawing %1 %2x%3 %4 %5")
                                     .arg(_path)
                                     .arg(size.width())
                                     .arg(size.height())
                                     .arg(int(mode))
                                     .arg(int(state));
        QPixmap drawn;
        if (QPixmapCache::find(cacheKey, &drawn)) return drawn;
        QImage image = preparedDrawing(_path, size);
        if (image.isNull()) image = BrivelPreparedDrawing::drawnToFit(_path, size);
        if (image.isNull()) return drawn;
        drawn = QPixmap::fromImage(std::move(image));
        if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
            QStyleOption option(0);
            option.palette = QGuiApplication::palette();
            const QPixmap styled = QApplication::style()->generatedIconPixmap(mode, drawn, &option);
            if (!styled.isNull()) drawn = styled;
        }
        QPixmapCache::insert(cacheKey, drawn);
        return drawn;
    }

    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return pixmap(size, mode, state).size();
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        QSize size = rect.size();
        if (painter->device()) size *= painter->device()->devicePixelRatio();
        painter->drawPixmap(rect, pixmap(size, mode, state));
    }

    QIconEngine* clone() const override { return new DrawingIconEngine(_path); }
    QString key() const override { return QStringLiteral("svg"); }
    bool isNull() override { return false; }

private:
    QString _path;
};

QIcon drawingNamed(const QString& name) {
    const QString prefix = QStringLiteral(":/Icons/") + name;
    if (QString svg = prefix + QStringLiteral(".svg"); QFile::exists(svg))
        return QIcon(new DrawingIconEngine(std::move(svg)));
    if (QString png = prefix + QStringLiteral(".png"); QFile::exists(png)) {
        // Read as the PNG it is: a reader left to find the format asks every
        // image-format plugin on the machine first, loading each one.
        QImageReader reader(png, "png");
        reader.setAutoDetectImageFormat(false);
        const QImage image = reader.read();
        if (!image.isNull()) return QIcon(QPixmap::fromImage(image));
    }
    return {};
}

QIcon lookUpSymbol(const QString& name) {
    const auto& table = symbolIconTable();
    const auto entry = table.constFind(name);
    if (entry == table.constEnd()) {
        // Not in the table: a drawing of that name, or a theme icon of that name.
        if (QIcon drawn = drawingNamed(name); !drawn.isNull()) return drawn;
        return QIcon::fromTheme(name);
    }
    if (entry->themeName) {
        const QIcon themed = QIcon::fromTheme(QString::fromLatin1(entry->themeName));
        if (!themed.isNull()) return themed;
    }
    return drawingNamed(entry->drawing);
}

} // namespace

namespace BVPSymbolIcons {

QIcon find(const QString& name) {
    if (name.isEmpty()) return {};
    // Kept, so every row showing a symbol shares one icon and its renderings;
    // looked up again under another icon theme.
    static QHash<QString, QIcon> found;
    const QString key = QIcon::themeName() + u'\n' + QIcon::themeSearchPaths().join(u'\n') + u'\n' + name;
    if (const auto cached = found.constFind(key); cached != found.constEnd()) return *cached;
    const QIcon icon = lookUpSymbol(name);
    if (!icon.isNull()) found.insert(key, icon);
    return icon;
}

QIcon icon(const QString& name) {
    const QIcon result = find(name);
    if (!result.isNull()) return result;
    static QSet<QString> reported;
    if (!reported.contains(name)) {
        reported.insert(name);
        BVLOG_ERROR() << "No icon for the symbol \"" << name << "\"; showing a placeholder";
    }
    return placeholder();
}

bool isKnown(const QString& name) { return symbolIconTable().contains(name); }

QString themeName(const QString& name) {
    const auto& table = symbolIconTable();
    const auto entry = table.constFind(name);
    return entry == table.constEnd() || !entry->themeName ? QString() : QString::fromLatin1(entry->themeName);
}

QIcon placeholder() {
    static const QIcon drawn = drawingNamed(QStringLiteral("symbol.placeholder"));
    return drawn;
}

} // namespace BVPSymbolIcons
