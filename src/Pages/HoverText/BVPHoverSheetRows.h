#pragma once

#include "Framework/NavKeys/NavKey.h"
#include "Pages/HoverText/BVPHoverTextViewModel.h"
#include "Vistra/LocalizedString.h"
#include "Vistra/View.h"

#include <functional>
#include <vector>

// The rows and the frame the three hover option sheets share. Every control
// is bound straight to a field of the hover-text model, whose write rule
// stores the change at once.
namespace BVPHoverSheetRows {

using Model = BVPHoverTextViewModel;

// A font size from 12 to 400 points, in whole points.
Vistra::View fontSizeInput(const AnyNavKey& navKey, Model::Setting<double>& field);
// The machine's font families after Default. A stored family this machine
// does not have shows as itself.
Vistra::View fontFamilyPicker(const AnyNavKey& navKey, Model::Setting<QString>& field);
// Default, the model's curated colours, and a custom colour.
Vistra::View colorPicker(const Model& model, const char* labelKey, Model::ColorSetting& field,
                         const AnyNavKey& navKey);
// Control, Option or Command.
Vistra::View activationKeyPicker(const AnyNavKey& navKey, Model::Setting<BVHoverTextModifier>& field);
// The sheet: a form of the given sections tagged with its key, and a Done
// button that only closes it (every change is written as it is made).
Vistra::View sheet(const AnyNavKey& formKey, std::function<std::vector<Vistra::View>()> sections);

} // namespace BVPHoverSheetRows
