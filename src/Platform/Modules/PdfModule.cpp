// The PDF module: PDF pages drawn with Poppler, loaded on first use
// (Platform/PlatformModules.h).
#include "Platform/PlatformModules.h"
#include "Platform/PopplerPdfRenderer.h"

namespace {

const Platform::PdfModule kPdfModule{
    []() -> std::unique_ptr<Platform::PdfRenderer> { return std::make_unique<Platform::PopplerPdfRenderer>(); },
};

} // namespace

BRIVEL_PLATFORM_MODULE(kPdfModule)
