#include "Platform/QtPdfRenderer.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfDocument>
#include <algorithm>
#include <cmath>

namespace Platform {

namespace {

PdfPageImage pdfFailure(const QString& why) { return {{}, why}; }

QString loadFailure(QPdfDocument::Error error) {
    switch (error) {
    case QPdfDocument::Error::IncorrectPassword:
        return QStringLiteral("the document is locked with a password");
    case QPdfDocument::Error::UnsupportedSecurityScheme:
        return QStringLiteral("the document is locked in a way that cannot be opened");
    default:
        return QStringLiteral("the document cannot be read");
    }
}

} // namespace

PdfPageImage QtPdfRenderer::firstPage(const QByteArray& document, const QSize& maximumSize) {
    if (document.isEmpty()) return pdfFailure(QStringLiteral("the document is empty"));
    if (maximumSize.isEmpty()) return pdfFailure(QStringLiteral("no room to draw in"));

    // The document reads from the buffer for as long as it is open, so the
    // buffer is made first and goes last.
    QBuffer source;
    source.setData(document);
    if (!source.open(QIODevice::ReadOnly)) return pdfFailure(QStringLiteral("the document cannot be read"));
    QPdfDocument pdf;
    pdf.load(&source);
    // All the bytes are at hand, so loading ends here: a document still
    // loading is one that will never be whole.
    if (pdf.status() != QPdfDocument::Status::Ready) return pdfFailure(loadFailure(pdf.error()));
    if (pdf.pageCount() < 1) return pdfFailure(QStringLiteral("the document has no page"));
    const QSizeF points = pdf.pagePointSize(0);
    if (!points.isValid() || points.isEmpty() || !std::isfinite(points.width()) || !std::isfinite(points.height()))
        return pdfFailure(QStringLiteral("the first page has no size"));

    // One pixel to the point, smaller when the page does not fit.
    const double scale = std::min({1.0, maximumSize.width() / points.width(), maximumSize.height() / points.height()});
    const QSize pixels(std::max(1, int(std::lround(points.width() * scale))),
                       std::max(1, int(std::lround(points.height() * scale))));
    const QImage drawn = pdf.render(0, pixels);
    if (drawn.isNull()) return pdfFailure(QStringLiteral("the first page cannot be drawn"));

    // The page is drawn on white paper: what it leaves clear is paper, not
    // whatever the preview happens to stand on.
    QImage page(pixels, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter(&page).drawImage(QPoint(0, 0), drawn);
    return {std::move(page), {}};
}

} // namespace Platform
