#include "Pages/SpokenContent/BVPAccessibilityReaderSection.h"

#include "Controls/BVPSettingRows.h"
#include "Controls/HotKeys/BVPDefaultHotkeysModel.h"
#include "Framework/AccessibilityRuntimeFeatureFlag.h"
#include "Framework/BVPUtilities.h"
#include "Framework/NavKeys/SpokenContentNavKeys.h"
#include "Pages/SpokenContent/BVPAccessibilityReaderSheet.h"
#include "Pages/SpokenContent/BVPAccessibilityReaderViewModel.h"
#include "Platform/Support/BVAccessibilityReaderSettings.h"
#include "Platform/Support/BVPreferences.h"
#include "Vistra/Button.h"
#include "Vistra/Layout.h"
#include "Vistra/Modifiers.h"
#include "Vistra/Section.h"
#include "Vistra/Text.h"

using namespace Vistra;

bool BVPAccessibilityReaderSection::isShown() {
    return isFeatureEnabled(AccessibilityRuntimeFeatureFlag::AccessibilityReader) || BVShowAllPrefPaneUIForDebugging();
}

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
    if (!isShown()) return View();
    BVPAccessibilityReaderViewModel* m = &model;
    const View toggle = BVPSettingToggle(
        "accessibilityReader.title", m->settings.accessibilityReaderHotkeyEnabled,
        AccessibilityReaderNavKeys::AX_READER_HOTKEY_ENABLED,
        {Text(verbatim(descriptionText())).foregroundStyle(Foreground::Secondary).font(Font::Subheadline)});
    const View row = HStack{toggle.frame({.infiniteMaxWidth = true}),
                            Button::info(LocalizedString("accessibilityReader.options"), [m] { m->openSheet(); })}
                         .alignment(Alignment::Center);
    return Section{Group{row}.sheet(bind(m->accessibilityReaderSheetVisible),
                                    [m] { return View(BVPAccessibilityReaderSheet{m}); },
                                    SheetOptions{.allowsQuit = true})};
}
