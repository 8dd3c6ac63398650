/*
 * Builds a colour pop-up from a model that holds its state between renders. Each render first lets
 * the model catch up with the bound colour, then lists the entries from the model's indices. A
 * choice goes back through the binding to selectedIndex, where the model reacts to it.
 */
#include "Controls/BVPColorPicker.h"

#include "Controls/BVPColorLabel.h"
#include "Controls/BVPColorPickerModel.h"
#include "Framework/BVPUtilities.h"
#include "Vistra/Picker.h"
#include "Vistra/StateObject.h"

#include <QPointer>

using namespace Vistra;

BVPColorPicker::BVPColorPicker(QString label, std::vector<NamedColor> colors,
                               Binding<std::optional<QColor>> selectedColor)
    : label(std::move(label)), colors(std::move(colors)), selectedColor(std::move(selectedColor)) {}

namespace {
// The pop-up for the model's current state.
View picker(const QString& label, BVPColorPickerModel& model) {
    std::vector<PickerItem> items{Option("global.default", model.indexDefault.get())};
    for (const ColorOption& option : model.namedColorOptions.get())
        items.push_back(BVPColorLabel(verbatim(option.name), option.color, QStringLiteral("AX_COLOR_%1").arg(option.index))
                            .option(option.index));
    const QString customID = QStringLiteral("AX_CUSTOM_COLOR");
    // Until there is a custom colour the entry is disabled and has no swatch, but it keeps its
    // identifier and its place.
    if (const auto custom = model.customColor.get())
        items.push_back(BVPColorLabel("global.custom", *custom, customID).option(model.indexCustom.get()));
    else
        items.push_back(Option("global.custom", model.indexCustom.get(), /*disabled*/ true).withIdentifier(customID));
    items.push_back(PickerSeparator());
    items.push_back(Option("global.color.changeCustom", model.indexChangeCustom.get())
                        .withIdentifier(QStringLiteral("AX_CHOOSE_CUSTOM_COLOR")));
    // The picker's disappear action runs after its node went; when the model
    // went with it, its destructor has closed the panel already.
    return Picker(label, bind(model.selectedIndex), std::move(items))
        .onDisappear([m = QPointer<BVPColorPickerModel>(&model)] {
            if (m) m->closeColorPanel();
        });
}
} // namespace

View BVPColorPicker::body() const {
    // Copied into locals so that the closures own their data and do not depend on this short-lived
    // struct.
    const QString key = label;
    const auto named = colors;
    const auto binding = selectedColor;
    return StateObject<BVPColorPickerModel>(
        [key, named, binding] {
            return std::make_unique<BVPColorPickerModel>(*BVPLOCSTR(std::optional<QString>(key)), named, binding);
        },
        [key](BVPColorPickerModel& model) {
            // Must come before the pop-up is built, or it would show the entry of an outdated
            // colour.
            model.followBoundColorChangedElsewhere();
            return picker(key, model);
        });
}
