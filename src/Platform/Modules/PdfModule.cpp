// The PDF module: PDF pages drawn with Qt PDF, loaded on first use
// (Platform/PlatformModules.h).
#include "Platform/PlatformModules.h"
#include "Platform/QtPdfRenderer.h"

namespace {

const Platform::PdfModule kPdfModule{
    []() -> std::unique_ptr<Platform::PdfRenderer> { return std::make_unique<Platform::QtPdfRenderer>(); },
};

} // namespace

BRIVEL_PLATFORM_MODULE(kPdfModule)
