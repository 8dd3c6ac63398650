/*
 * Lays out the hover-colour sheet as two sections whose rows are bound straight to model fields.
 * The activation key has its own field, while the font and colour rows use the hoverText fields,
 * so both sheets edit the same stored values.
 */
#include "Pages/HoverText/HoverColorOptionsSheet.h"

#include "Controls/BVPSectionHeader.h"
#include "Pages/HoverText/HoverTextNavKeys.h"
#include "Pages/HoverText/BVPHoverSheetRows.h"
#include "Vistra/Section.h"

using namespace Vistra;
using namespace BVPHoverSheetRows;
using ColorKey = HoverColorNavKeys;

View HoverColorOptionsSheet::body() const {
    BVPHoverTextViewModel& m = model;
    // m refers to the model itself, so the closure does not depend on this sheet value staying
    // alive.
    return sheet(ColorKey::hoverColorOptions, [&m] {
        // The shared fields appear under HoverColorNavKeys, which keeps these rows' identifiers
        // apart from those of the hover-text sheet.
        return std::vector<View>{
            Section{activationKeyPicker(ColorKey::AX_HOVER_COLOR_MODIFIER, m.hoverColorModifier)}.header(
                BVPSectionHeader("hoverColor.settings", ColorKey::hoverColorSettings)),
            Section{fontSizeInput(ColorKey::AX_HOVER_COLOR_FONT_SIZE, m.hoverTextFontSize),
                    fontFamilyPicker(ColorKey::AX_HOVER_COLOR_FONT_FAMILY, m.hoverTextFontFamily),
                    colorPicker(m, "hoverText.colors.text", m.hoverTextForegroundColor, ColorKey::AX_HOVER_COLOR_FG_COLOR),
                    colorPicker(m, "hoverText.colors.background", m.hoverTextBackgroundColor,
                                ColorKey::AX_HOVER_COLOR_BG_COLOR),
                    colorPicker(m, "hoverText.colors.border", m.hoverTextBorderColor, ColorKey::AX_HOVER_COLOR_BORDER_COLOR)}
                .header(BVPSectionHeader("hoverColor.appearance", ColorKey::hoverColorAppearance, BVPSectionHeaderStyle::plain,
                                         LocalizedString("hoverColor.shareAppearance"))),
        };
    });
}
