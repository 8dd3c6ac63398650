/*
 * Puts off loading the PDF module until the first page is asked for.
 */
#include "Platform/PdfRenderer.h"

namespace Platform {

LazyPdfRenderer::LazyPdfRenderer(Factory factory) : _factory(std::move(factory)) {
    if (!_factory) {
        _factory = []() -> std::unique_ptr<PdfRenderer> {
            // Runs inside the first firstPage call, not at construction. A null result is kept by
            // _renderer, so later pages fail without another try.
            const auto* module = PlatformModules::pdf();
            return module ? module->makePdfRenderer() : nullptr;
        };
    }
}

PdfPageImage LazyPdfRenderer::firstPage(const QByteArray& document, const QSize& maximumSize) {
    if (PdfRenderer* renderer = _renderer.get(_factory)) return renderer->firstPage(document, maximumSize);
    return {{}, QStringLiteral("PDF documents cannot be drawn here")};
}

} // namespace Platform
