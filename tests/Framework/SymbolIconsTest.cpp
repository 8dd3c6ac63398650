/*
 * Checks that symbol names turn into real pictures: known names draw, unknown ones get a
 * placeholder and one log entry, and the bundled drawings match what Qt's SVG code renders. Icons
 * are rendered to images and compared by pixels, since QIcon has no equality of its own; equal
 * cache keys show that two lookups gave the same icon. A LogCapture opened before the lookups lets
 * a test assert that nothing was logged. The tests that walk the resource folder count what they
 * compared, so an empty listing fails instead of passing.
 */
#include "Framework/BVPPanel.h"
#include "Framework/BVPSymbolIcons.h"
#include "Framework/PreparedDrawing.h"

#include "Platform/Log.h"
#include "Support/TestServices.h"

#include <QDirIterator>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QPixmapCache>

namespace {

// QImage treats images of different formats as unequal, so everything is brought to one format
// before comparing.
QImage renderedSymbol(const QIcon& icon) {
    return icon.pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
}

// One pixel that is not fully transparent is enough. A null image has no rows to visit and so
// counts as blank.
bool drawsSomething(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0) return true;
    return false;
}

} // namespace

TEST(SymbolIconsTest, SymbolsAreFoundByNameAndDrawnRatherThanPlaceheld) {
    const QImage placeholder = renderedSymbol(BVPSymbolIcons::placeholder());
    // If the placeholder were blank, differing from it would prove nothing more than that an icon
    // draws something.
    ASSERT_TRUE(drawsSomething(placeholder));
    Platform::LogCapture log;
    for (const char* name : {"plus", "minus", "ellipsis", "ellipsis.circle", "battery.0", "battery.50", "battery.100",
                             "speaker.wave.3.fill", "exclamationmark.triangle"}) {
        EXPECT_TRUE(BVPSymbolIcons::isKnown(name)) << name;
        const QIcon icon = BVPSymbolIcons::icon(name);
        ASSERT_FALSE(icon.isNull()) << name;
        const QImage image = renderedSymbol(icon);
        EXPECT_TRUE(drawsSomething(image)) << name;
        EXPECT_NE(image, placeholder) << name;
        EXPECT_EQ(BVPSymbolIcons::icon(name).cacheKey(), icon.cacheKey()) << name << ": looked up once";
    }
    EXPECT_TRUE(log.entries().empty());
    // Each charge level needs its own drawing; one battery picture shared by both names would fail
    // here.
    EXPECT_NE(renderedSymbol(BVPSymbolIcons::icon("battery.25")), renderedSymbol(BVPSymbolIcons::icon("battery.75")));
    EXPECT_EQ(BVPSymbolIcons::themeName("plus"), "list-add");
    EXPECT_EQ(BVPSymbolIcons::themeName("ellipsis.circle"), "");  // no theme icon fits: ours
}

TEST(SymbolIconsTest, AMissingSymbolShowsThePlaceholderAndIsLoggedOnce) {
    Platform::LogCapture log;
    const QString name = QStringLiteral("no.such.symbol.anywhere");
    EXPECT_FALSE(BVPSymbolIcons::isKnown(name));
    // The two lookups differ on a miss: find() hands back a null icon for the caller to test,
    // while icon() below substitutes the placeholder.
    EXPECT_TRUE(BVPSymbolIcons::find(name).isNull());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(renderedSymbol(BVPSymbolIcons::icon(name)), renderedSymbol(BVPSymbolIcons::placeholder()));
    const QString line = QStringLiteral("No icon for the symbol \"no.such.symbol.anywhere\"; showing a placeholder");
    EXPECT_EQ(log.count(line), 1);
    BVPSymbolIcons::icon(QStringLiteral("another.missing.symbol"));
    EXPECT_EQ(log.entries().size(), 2u);  // once per name
    EXPECT_TRUE(BVPSymbolIcons::icon(QString()).cacheKey() == BVPSymbolIcons::placeholder().cacheKey());
}

TEST(SymbolIconsTest, EveryPageHasAnIconOfItsOwn) {
    Platform::LogCapture log;
    std::vector<std::pair<QString, QImage>> seen;
    for (BVPPanel panel : BVPPanel::allCases()) {
        // The voice assistant's page shows its application's icon; ours stands in for it.
        const QString name = panel.iconName() ? *panel.iconName() : *panel.appIcon();
        const QIcon icon = BVPSymbolIcons::find(name);
        ASSERT_FALSE(icon.isNull()) << name.toStdString();
        const QImage image = renderedSymbol(icon);
        EXPECT_TRUE(drawsSomething(image)) << name.toStdString();
        // Comparing with the pages already seen covers each pair once: 23 pages make 23 × 22 / 2 =
        // 253 comparisons.
        for (const auto& [other, otherImage] : seen)
            EXPECT_NE(image, otherImage) << name.toStdString() << " looks like " << other.toStdString();
        seen.emplace_back(name, image);
    }
    // A fixed count, so adding or removing a page means changing this number too.
    EXPECT_EQ(seen.size(), 23u);
    // The history icon is a second icon of that page, which the loop above does not look up.
    EXPECT_FALSE(BVPSymbolIcons::find(BVPPanel(BVPPanel::ovik).historyIconName()).isNull());
    EXPECT_TRUE(log.entries().empty());
}

// Our drawings are drawn as Qt's SVG icon engine draws a file: the same
// pixels at each size (square or not) and in each mode.
TEST(SymbolIconsTest, DrawingsLookAsTheSvgIconEngineDrawsThem) {
    int compared = 0;
    QDirIterator files(QStringLiteral(":/Icons"), {QStringLiteral("*.svg")}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        // Strips the folder and the four characters of ".svg": ":/Icons/page.x.svg" becomes
        // "page.x". A subfolder stays part of the name.
        const QString name = path.mid(QStringLiteral(":/Icons/").size()).chopped(4);
        // A name the table maps to a theme icon would show the machine's theme.
        if (BVPSymbolIcons::isKnown(name) && !BVPSymbolIcons::themeName(name).isEmpty()) continue;
        const QIcon ours = BVPSymbolIcons::find(name);
        // Built straight from the file, this icon is drawn by Qt's SVG engine and serves as the
        // reference.
        const QIcon engines(path);
        ASSERT_FALSE(ours.isNull()) << name.toStdString();
        for (const QSize size : {QSize(16, 16), QSize(20, 20), QSize(64, 64), QSize(40, 24)}) {
            for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected}) {
                const QImage expected = engines.pixmap(size, mode).toImage().convertToFormat(QImage::Format_ARGB32);
                EXPECT_EQ(ours.pixmap(size, mode).toImage().convertToFormat(QImage::Format_ARGB32), expected)
                    << name.toStdString() << " at " << size.width() << "x" << size.height() << " in mode " << int(mode);
                // An icon may take less room than it is offered, so both must also agree on the
                // size they will fill.
                EXPECT_EQ(ours.actualSize(size, mode), engines.actualSize(size, mode)) << name.toStdString();
            }
        }
        ++compared;
    }
    EXPECT_GT(compared, 0);
}

// Each page drawing comes drawn by the build at the main page's row size,
// bit for bit the picture the SVG reader draws there.
TEST(SymbolIconsTest, PageDrawingsComeDrawnAtTheRowSizeAsTheReaderDrawsThem) {
    // Drops pixmaps that earlier tests left in the process-wide cache, so the picture is fetched
    // afresh.
    QPixmapCache::clear();
    const QSize rowSize(20, 20);
    int compared = 0;
    QDirIterator files(QStringLiteral(":/Icons"), {QStringLiteral("page.*.svg")}, QDir::Files);
    while (files.hasNext()) {
        const QString path = files.next();
        const QString file = path.mid(QStringLiteral(":/Icons/").size());
        // Checked apart from the pixels, because matching pixels alone would not show that the
        // picture had been prepared.
        EXPECT_TRUE(QFile::exists(QStringLiteral(":/PreparedIcons/") + BrivelPreparedDrawing::fileName(file, rowSize)))
            << file.toStdString();
        QImageReader reader(path, "svg");
        // Fits the drawing inside the row size without distorting it: one of 40x20 would be read
        // at 20x10.
        reader.setScaledSize(reader.size().scaled(rowSize, Qt::KeepAspectRatio));
        // The trip through QPixmap gives this image the same conversion as the shown one. Formats
        // are compared below too, so neither side is converted to a common one.
        const QImage read = QPixmap::fromImage(reader.read()).toImage();
        const QImage shown = BVPSymbolIcons::find(file.chopped(4)).pixmap(rowSize).toImage();
        EXPECT_EQ(shown.format(), read.format()) << file.toStdString();
        EXPECT_EQ(shown, read) << file.toStdString();
        ++compared;
    }
    EXPECT_GT(compared, 0);
}
