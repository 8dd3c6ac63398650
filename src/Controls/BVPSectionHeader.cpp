/*
 * Builds a section's title and stacks an optional detail line under it. The key tags the title
 * alone, so a reveal highlights the title without the detail.
 */
#include "Controls/BVPSectionHeader.h"

#include "Controls/BVPID.h"
#include "Vistra/Layout.h"
#include "Vistra/Text.h"

using namespace Vistra;

View BVPSectionHeader(const LocalizedString& title, const AnyNavKey& navKey, BVPSectionHeaderStyle style,
                      const std::optional<LocalizedString>& detail) {
    Text text(title);
    const View tagged = BVPID(style == BVPSectionHeaderStyle::headline ? text.font(Font::Headline) : View(text), navKey);
    if (!detail) return tagged;
    return VStack{tagged, Text(*detail).font(Font::Subheadline)};
}
