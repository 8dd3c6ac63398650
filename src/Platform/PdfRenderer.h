#pragma once

#include "Platform/PlatformModules.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <functional>
#include <memory>

namespace Platform {

// The first page of a PDF document drawn as a picture, or why it cannot be.
struct PdfPageImage {
    QImage image;     // null when the page cannot be drawn
    QString failure;  // set exactly when the image is null
};

// Draws PDF documents (the PDF module's renderer, loaded on first use).
// Main thread only.
class PdfRenderer {
public:
    virtual ~PdfRenderer() = default;
    // The document's first page at one pixel to the point, scaled down to fit
    // within maximumSize when it is larger, so a page of any declared size
    // makes a picture of bounded size.
    virtual PdfPageImage firstPage(const QByteArray& document, const QSize& maximumSize) = 0;
};

// The services' PDF renderer: forwards to a renderer made at the first page
// asked for (the PDF module's). Without one (the module cannot be loaded)
// every page answers that PDF documents cannot be drawn here.
class LazyPdfRenderer final : public PdfRenderer {
public:
    using Factory = std::function<std::unique_ptr<PdfRenderer>()>;
    // Without a factory, the PDF module's renderer.
    explicit LazyPdfRenderer(Factory factory = {});

    PdfPageImage firstPage(const QByteArray& document, const QSize& maximumSize) override;

private:
    Factory _factory;
    MadeOnFirstUse<PdfRenderer> _renderer;
};

} // namespace Platform
