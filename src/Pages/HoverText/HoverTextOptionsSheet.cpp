/*
 * Lays out the hover-text sheet as an activation section and an appearance section, each row bound
 * to a model field and tagged with its navigation key. Edits go through those fields, so the sheet
 * keeps no values of its own and needs no save step.
 */
#include "Pages/HoverText/HoverTextOptionsSheet.h"

#include "Controls/BVPSectionHeader.h"
#include "Controls/BVPSettingRows.h"
#include "Pages/HoverText/HoverTextNavKeys.h"
#include "Pages/HoverText/BVPHoverSheetRows.h"
#include "Vistra/Section.h"

using namespace Vistra;
using namespace BVPHoverSheetRows;
using TextKey = HoverTextNavKeys;

View HoverTextOptionsSheet::body() const {
    BVPHoverTextViewModel& m = model;
    // The closure captures the model through m and can outlive this sheet value, but not the
    // model.
    return sheet(TextKey::hoverTextOptions, [&m] {
        // Font size, font family and the first three colours are the fields the hover-colour sheet
        // also edits; the element highlight colour has a row only here.
        return std::vector<View>{
            Section{activationKeyPicker(TextKey::AX_HOVER_TEXT_MODIFIER, m.hoverTextModifier),
                    BVPSettingToggle("hoverText.activationLock", m.hoverTextActivationLock,
                                     TextKey::AX_HOVER_TEXT_ACTIVATION_LOCK_MODE)}
                .header(BVPSectionHeader("hoverText.settings", TextKey::hoverTextSettings)),
            Section{fontSizeInput(TextKey::AX_HOVER_TEXT_FONT_SIZE, m.hoverTextFontSize),
                    fontFamilyPicker(TextKey::AX_HOVER_TEXT_FONT_FAMILY, m.hoverTextFontFamily),
                    colorPicker(m, "hoverText.colors.text", m.hoverTextForegroundColor, TextKey::AX_HOVER_TEXT_FG_COLOR),
                    colorPicker(m, "hoverText.colors.background", m.hoverTextBackgroundColor, TextKey::AX_HOVER_TEXT_BG_COLOR),
                    colorPicker(m, "hoverText.colors.border", m.hoverTextBorderColor, TextKey::AX_HOVER_TEXT_BORDER_COLOR),
                    colorPicker(m, "hoverText.colors.elementHighlight", m.hoverTextElementHighlightColor,
                                TextKey::AX_HOVER_TEXT_ELEMENT_COLOR)}
                .header(BVPSectionHeader("hoverColor.appearance", TextKey::hoverTextColors, BVPSectionHeaderStyle::plain,
                                         LocalizedString("hoverText.shareAppearance"))),
        };
    });
}
