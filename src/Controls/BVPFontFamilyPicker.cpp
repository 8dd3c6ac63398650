/*
 * Turns a list of font families into picker options whose tag is the family name itself, so the
 * selection holds that name.
 */
#include "Controls/BVPFontFamilyPicker.h"

#include "Controls/BVPID.h"
#include "Vistra/Picker.h"

using namespace Vistra;

View BVPFontFamilyPicker::body() const {
    std::vector<PickerItem> items;
    if (defaultOptionTag) items.push_back(Option("global.default", *defaultOptionTag));
    for (const QString& family : availableFontFamilies) items.push_back(Option(verbatim(family), family));
    return BVPID(Picker(titleKey, selection.undoable(titleKey.raw()), std::move(items)), navKey);
}
