/*
 * Builds one switch row bound to the stored hotkey setting, with a description made afresh from
 * the reader's shortcut list each time body runs. The options button calls the model's openSheet,
 * and the row watches the flag which that call raises to present the sheet.
 */
#include "Pages/SpokenContent/BVPAccessibilityReaderSection.h"

#include "Controls/BVPSwitchWithOptions.h"
#include "Controls/HotKeys/BVPDefaultHotkeysModel.h"
#include "Framework/AccessibilityRuntimeFeatureFlag.h"
#include "Framework/BVPUtilities.h"
#include "Pages/SpokenContent/SpokenContentNavKeys.h"
#include "Pages/SpokenContent/BVPAccessibilityReaderSheet.h"
#include "Pages/SpokenContent/BVPAccessibilityReaderViewModel.h"
#include "Platform/Support/BVAccessibilityReaderSettings.h"
#include "Platform/Support/BVPreferences.h"
#include "Vistra/Section.h"

using namespace Vistra;

bool BVPAccessibilityReaderSection::isShown() {
    return isFeatureEnabled(AccessibilityRuntimeFeatureFlag::AccessibilityReader) || BVShowAllPrefPaneUIForDebugging();
}

// Falls back to the plain text twice: when the list has no such hotkey, and when the hotkey has no
// display string. With a shortcut shown as "Alt+Esc", the result is the plain text, a space, and
// the activation text with "Alt+Esc" put in its place marker.
QString BVPAccessibilityReaderSection::descriptionText() const {
    const QString plain = BVPLOCSTR("accessibilityReader.description");
    const BVPHotkeyModel* viewInReader = model.shortcutModel->hotkeyWithIdentifier(
        rawValue(AccessibilityReaderNavKeys::AX_READER_HOTKEY_VIEW_IN_READER));
    if (!viewInReader) return plain;
    const std::optional<QString> shortcut = viewInReader->hotkeyDisplayString();
    if (!shortcut) return plain;
    return plain + u' ' + BVPLOCSTR("accessibilityReader.description.activate").arg(*shortcut);
}

View BVPAccessibilityReaderSection::body() const {
    // Tested first, so a hidden section reads neither the settings nor the shortcut list.
    if (!isShown()) return View();
    // The closures below capture this pointer and not the section, so the model must outlive the
    // view built here.
    BVPAccessibilityReaderViewModel* m = &model;
    BVField<bool>& enabled = m->settings.accessibilityReaderHotkeyEnabled;
    return Section{BVPSwitchWithOptions({.title = LocalizedString("accessibilityReader.title"),
                                         .details = {verbatim(descriptionText())},
                                         .isOn = bind(enabled),
                                         .navKey = AccessibilityReaderNavKeys::AX_READER_HOTKEY_ENABLED,
                                         .optionsLabel = BVPLOCSTR("accessibilityReader.options"),
                                         .openOptions = [m] { m->openSheet(); },
                                         .forced = enabled.canSet,
                                         .undoActionTitle = QStringLiteral("accessibilityReader.title"),
                                         .sheetShown = &m->accessibilityReaderSheetVisible,
                                         .sheet = [m] { return View(BVPAccessibilityReaderSheet{m}); }})};
}
