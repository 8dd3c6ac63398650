/*
 * Draws the first page of an in-memory PDF with Poppler, shrunk to fit the caller's maximum but
 * never enlarged. Each check returns a failure text before a later step could depend on what it
 * tests, so an image comes back only when all of them pass.
 */
#include "Platform/PopplerPdfRenderer.h"

#include "Platform/Log.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <poppler-qt6.h>

namespace Platform {

namespace {

// Poppler's own complaints about a document go to the debug log, not to
// the terminal; the caller hears the failure that matters.
void popplerLogMessage(const QString& message, const QVariant&) { BVLOG_DEBUG() << "PDF: " << message; }

PdfPageImage pdfFailure(const QString& why) { return {{}, why}; }

} // namespace

PopplerPdfRenderer::PopplerPdfRenderer() {
    static std::once_flag once;
    // Poppler has one error function for the whole process, so it is set once however many
    // renderers are made.
    std::call_once(once, [] { Poppler::setDebugErrorFunction(popplerLogMessage, QVariant()); });
}

PdfPageImage PopplerPdfRenderer::firstPage(const QByteArray& document, const QSize& maximumSize) {
    if (document.isEmpty()) return pdfFailure(QStringLiteral("the document is empty"));
    if (maximumSize.isEmpty()) return pdfFailure(QStringLiteral("no room to draw in"));
    const std::unique_ptr<Poppler::Document> pdf = Poppler::Document::loadFromData(document);
    if (!pdf) return pdfFailure(QStringLiteral("the document cannot be read"));
    if (pdf->isLocked()) return pdfFailure(QStringLiteral("the document is locked with a password"));
    if (pdf->numPages() < 1) return pdfFailure(QStringLiteral("the document has no page"));
    const std::unique_ptr<Poppler::Page> page = pdf->page(0);
    // A page that does not load leaves an invalid size, so the check below refuses it before page
    // is used or divided by.
    const QSizeF points = page ? page->pageSizeF() : QSizeF();
    if (!points.isValid() || points.isEmpty() || !std::isfinite(points.width()) || !std::isfinite(points.height()))
        return pdfFailure(QStringLiteral("the first page has no size"));

    // One pixel to the point, smaller when the page does not fit.
    const double scale = std::min({1.0, maximumSize.width() / points.width(), maximumSize.height() / points.height()});
    // A 612 x 792 point page with 306 x 792 pixels of room has scale 0.5 and becomes 306 x 396. A
    // side that rounds to 0 is raised to 1, so the image is never empty.
    const QSize pixels(std::max(1, int(std::lround(points.width() * scale))),
                       std::max(1, int(std::lround(points.height() * scale))));
    pdf->setRenderHint(Poppler::Document::Antialiasing);
    pdf->setRenderHint(Poppler::Document::TextAntialiasing);
    const double dpi = 72.0 * scale;
    QImage image = page->renderToImage(dpi, dpi, 0, 0, pixels.width(), pixels.height());
    if (image.isNull()) return pdfFailure(QStringLiteral("the first page cannot be drawn"));
    return {std::move(image), {}};
}

} // namespace Platform
