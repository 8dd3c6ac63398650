// Build tool: draws the page drawings at the size the main page's rows show
// them, as the pane's icon engine would draw them when first shown
// (Framework/BVPSymbolIcons.cpp), and writes each picture as it is kept in
// memory, so the pane starts without reading and drawing them.
//
//   brivel-drawing-prerender SIZE OUTPUT-DIR FILE.svg...
//
// Each FILE.svg gives OUTPUT-DIR/FILE.svg@SIZExSIZE: a small header (see
// Framework/PreparedDrawing.h) and the pixels in premultiplied ARGB32, row by row.
#include "Framework/PreparedDrawing.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <cstdio>

namespace {

bool write(const QString& svg, int size, const QString& outputDir) {
    QImage image = BrivelPreparedDrawing::drawnToFit(svg, QSize(size, size));
    if (image.isNull()) return false;
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QSaveFile out(QDir(outputDir).filePath(BrivelPreparedDrawing::fileName(QFileInfo(svg).fileName(), QSize(size, size))));
    if (!out.open(QIODevice::WriteOnly)) return false;
    const BrivelPreparedDrawing::Header header{BrivelPreparedDrawing::kMagic, image.width(), image.height()};
    out.write(reinterpret_cast<const char*>(&header), sizeof header);
    for (int y = 0; y < image.height(); ++y)
        out.write(reinterpret_cast<const char*>(image.constScanLine(y)), qsizetype(image.width()) * 4);
    return out.commit();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: brivel-drawing-prerender SIZE OUTPUT-DIR FILE.svg...\n");
        return 2;
    }
    const int size = QString::fromLocal8Bit(argv[1]).toInt();
    const QString outputDir = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(outputDir);
    for (int i = 3; i < argc; ++i) {
        const QString svg = QString::fromLocal8Bit(argv[i]);
        if (!write(svg, size, outputDir)) {
            std::fprintf(stderr, "brivel-drawing-prerender: could not draw %s\n", argv[i]);
            return 1;
        }
    }
    return 0;
}
