#include "Pages/Zoom/AdvancedSheetRows.h"

#include "Controls/BVPID.h"
#include "Vistra/Text.h"

using namespace Vistra;

View advancedSectionTitle(const char* titleKey, const AnyNavKey& navKey) {
    return BVPID(Text(titleKey).font(Font::Headline), navKey);
}
