#pragma once

#include "Platform/PdfRenderer.h"

namespace Platform {

// Draws PDF documents with Qt PDF (the PDF module's code).
class QtPdfRenderer final : public PdfRenderer {
public:
    PdfPageImage firstPage(const QByteArray& document, const QSize& maximumSize) override;
};

} // namespace Platform
