/*
 * Lays out the hover-typing sheet as a settings section and a colour section over the model's
 * hover-typing fields. Its font and colours are stored apart from those of hover text, so a change
 * here leaves the other two sheets as they are. The rows write through their bound fields, and the
 * sheet itself holds only the model reference.
 */
#include "Pages/HoverText/HoverTypingOptionsSheet.h"

#include "Controls/BVPSectionHeader.h"
#include "Controls/BVPSettingRows.h"
#include "Pages/HoverText/HoverTextNavKeys.h"
#include "Pages/HoverText/BVPHoverSheetRows.h"
#include "Vistra/Picker.h"
#include "Vistra/Section.h"

using namespace Vistra;
using namespace BVPHoverSheetRows;
using TypingKey = HoverTypingNavKeys;

namespace {
// Where the typing window sits.
View entryLocationPicker(BVPHoverTextViewModel& m) {
    // The numbers are the values the picker gives hoverTextEntryLocation: choosing the top right
    // entry selects 2. They are tied to BVHoverTextTypingWindowPosition, so lines may change
    // places freely, but a changed number would make its entry select another position.
    return BVPSettingPicker("hoverText.textEntryLocation", m.hoverTextEntryLocation,
                            {Option("hoverText.textEntryLocation.nearLine", 0),
                             Option("hoverText.textEntryLocation.topLeft", 1),
                             Option("hoverText.textEntryLocation.topRight", 2),
                             Option("hoverText.textEntryLocation.bottomLeft", 3),
                             Option("hoverText.textEntryLocation.bottomRight", 4),
                             Option("hoverText.textEntryLocation.custom", 5)},
                            TypingKey::AX_HOVER_TYPING_ENTRY_LOCATION);
}
} // namespace

View HoverTypingOptionsSheet::body() const {
    BVPHoverTextViewModel& m = model;
    // As in the other sheets, the closure reaches the model through m and not through this sheet
    // value.
    return sheet(TypingKey::hoverTypingOptions, [&m] {
        return std::vector<View>{
            Section{fontSizeInput(TypingKey::AX_HOVER_TYPING_FONT_SIZE, m.hoverTypingFontSize),
                    fontFamilyPicker(TypingKey::AX_HOVER_TYPING_FONT_FAMILY, m.hoverTypingFontFamily),
                    entryLocationPicker(m)}
                .header(BVPSectionHeader("hoverTyping.settings", TypingKey::hoverTypingSettings)),
            Section{colorPicker(m, "hoverText.colors.text", m.hoverTypingForegroundColor, TypingKey::AX_HOVER_TYPING_FG_COLOR),
                    colorPicker(m, "hoverText.colors.insertionPoint", m.hoverTextInsertionPointColor,
                                TypingKey::AX_HOVER_TYPING_INSERTION_COLOR),
                    colorPicker(m, "hoverText.colors.background", m.hoverTypingBackgroundColor,
                                TypingKey::AX_HOVER_TYPING_BG_COLOR),
                    colorPicker(m, "hoverText.colors.border", m.hoverTypingBorderColor, TypingKey::AX_HOVER_TYPING_BORDER_COLOR),
                    colorPicker(m, "hoverText.colors.elementHighlight", m.hoverTypingElementHighlightColor,
                                TypingKey::AX_HOVER_TYPING_ELEMENT_COLOR)}
                .header(BVPSectionHeader("hoverText.colors", TypingKey::hoverTypingColors)),
        };
    });
}
