#pragma once

#include "Platform/PdfRenderer.h"

namespace Platform {

// Draws PDF documents with Poppler (the PDF module's code).
class PopplerPdfRenderer final : public PdfRenderer {
public:
    PopplerPdfRenderer();
    PdfPageImage firstPage(const QByteArray& document, const QSize& maximumSize) override;
};

} // namespace Platform
