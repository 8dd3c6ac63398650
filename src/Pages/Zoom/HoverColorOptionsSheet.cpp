/*
 * Describes the hover colour sheet as two sections, activation key and appearance, built from the
 * shared hover row helpers. Only the modifier is a field of its own: font and colours bind to the
 * same hoverText fields as the hover text sheet, so a change made in one sheet is a change in the
 * other.
 */
#include "Pages/Zoom/HoverColorOptionsSheet.h"

#include "Framework/NavKeys/HoverTextNavKeys.h"
#include "Pages/Zoom/BVPHoverSheetRows.h"
#include "Vistra/Section.h"

using namespace Vistra;
using namespace BVPHoverSheetRows;
using K = HoverColorNavKeys;

View HoverColorOptionsSheet::body() const {
    // m names the model itself, so the closure may outlive body() but not the model.
    BVPHoverTextViewModel& m = model;
    return sheet(K::hoverColorOptions, [&m] {
        return std::vector<View>{
            Section{activationKeyPicker(K::AX_HOVER_COLOR_MODIFIER, m.hoverColorModifier)}.header(
                header("hoverColor.settings", K::hoverColorSettings)),
            Section{fontSizeInput(K::AX_HOVER_COLOR_FONT_SIZE, m.hoverTextFontSize),
                    fontFamilyPicker(K::AX_HOVER_COLOR_FONT_FAMILY, m.hoverTextFontFamily),
                    colorPicker(m, "hoverText.colors.text", m.hoverTextForegroundColor, K::AX_HOVER_COLOR_FG_COLOR),
                    colorPicker(m, "hoverText.colors.background", m.hoverTextBackgroundColor,
                                K::AX_HOVER_COLOR_BG_COLOR),
                    colorPicker(m, "hoverText.colors.border", m.hoverTextBorderColor, K::AX_HOVER_COLOR_BORDER_COLOR)}
                .header(header("hoverColor.appearance", K::hoverColorAppearance, "hoverColor.shareAppearance")),
        };
    });
}
