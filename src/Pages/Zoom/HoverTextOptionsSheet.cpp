/*
 * Describes the hover text sheet as two sections, activation and appearance, built from the shared
 * hover row helpers and bound straight to the model's fields. Beyond what the hover colour sheet
 * offers, it has the activation lock and the element highlight colour.
 */
#include "Pages/Zoom/HoverTextOptionsSheet.h"

#include "Controls/BVPRowControls.h"
#include "Framework/NavKeys/HoverTextNavKeys.h"
#include "Pages/Zoom/BVPHoverSheetRows.h"
#include "Vistra/Section.h"

using namespace Vistra;
using namespace BVPHoverSheetRows;
using K = HoverTextNavKeys;

View HoverTextOptionsSheet::body() const {
    // Capturing m by reference binds to the model, not to this local, so the closure needs only
    // the model to stay alive.
    BVPHoverTextViewModel& m = model;
    return sheet(K::hoverTextOptions, [&m] {
        // The appearance section takes its title from the hoverColor.appearance string, which the
        // hover colour sheet uses too; rewording it changes both sheets.
        return std::vector<View>{
            Section{activationKeyPicker(K::AX_HOVER_TEXT_MODIFIER, m.hoverTextModifier),
                    BVPToggle("hoverText.activationLock", bind(m.hoverTextActivationLock),
                              K::AX_HOVER_TEXT_ACTIVATION_LOCK_MODE, QStringLiteral("hoverText.activationLock"))}
                .header(header("hoverText.settings", K::hoverTextSettings)),
            Section{fontSizeInput(K::AX_HOVER_TEXT_FONT_SIZE, m.hoverTextFontSize),
                    fontFamilyPicker(K::AX_HOVER_TEXT_FONT_FAMILY, m.hoverTextFontFamily),
                    colorPicker(m, "hoverText.colors.text", m.hoverTextForegroundColor, K::AX_HOVER_TEXT_FG_COLOR),
                    colorPicker(m, "hoverText.colors.background", m.hoverTextBackgroundColor, K::AX_HOVER_TEXT_BG_COLOR),
                    colorPicker(m, "hoverText.colors.border", m.hoverTextBorderColor, K::AX_HOVER_TEXT_BORDER_COLOR),
                    colorPicker(m, "hoverText.colors.elementHighlight", m.hoverTextElementHighlightColor,
                                K::AX_HOVER_TEXT_ELEMENT_COLOR)}
                .header(header("hoverColor.appearance", K::hoverTextColors, "hoverText.shareAppearance")),
        };
    });
}
