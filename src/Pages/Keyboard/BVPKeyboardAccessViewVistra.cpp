#include "Pages/Keyboard/BVPKeyboardAccessViewVistra.h"

#include "Controls/BVPColorPicker.h"
#include "Controls/BVPID.h"
#include "Controls/BVPRowControls.h"
#include "Controls/BVPSheetForm.h"
#include "Controls/BVPSheetToolbar.h"
#include "Controls/BVPStepperWithUnit.h"
#include "Framework/NavKeys/KeyboardNavKeys.h"
#include "Pages/Keyboard/BVPKeyboardAccessViewController.h"
#include "Platform/Localization.h"
#include "Vistra/Button.h"
#include "Vistra/Layout.h"
#include "Vistra/Modifiers.h"
#include "Vistra/Section.h"
#include "Vistra/Text.h"

using namespace Vistra;
using FKAModel = BVPKeyboardAccessViewModel;

namespace {
View keyboardAccessToggle(const char* titleKey, Platform::Published<bool>& field, const AnyNavKey& key) {
    const QString title = QString::fromLatin1(titleKey);
    return BVPToggle(title, bind(field), key, title);
}
} // namespace

View BVPKeyboardAccessViewVistra::body() const {
    FKAModel& m = model;
    std::vector<View> details{
        Text(LocalizedString("keyboard.access.desc")).foregroundStyle(Foreground::Secondary).font(Font::Subheadline)};
    if (const auto& instruction = m.detailedInstruction.get())
        details.push_back(Text(verbatim(*instruction)).foregroundStyle(Foreground::Secondary).font(Font::Subheadline));
    const QString title = QStringLiteral("keyboard.access.toggle");
    const QString optionsTitle = Platform::localized("keyboard.physical.optionsButton").arg(Platform::localized(title));
    const View toggleRow =
        HStack{BVPToggle(title, bind(m.fullKeyboardAccessToggle), KeyboardNavKeys::AX_FKA_ENABLE_CHECKBOX, title,
                         std::move(details))
                   .disabled(!m.fullKeyboardAccessToggleAllowed.get())
                   .frame({.infiniteMaxWidth = true}),
               Button::info(verbatim(optionsTitle), [&m] { m.showingFullKeyboardAccessSheet = true; })}
            .alignment(Alignment::Center);
    const View preferences = BVPButton(
        KeyboardNavKeys::AX_KB_PREFS, "global.keyboardPrefs",
        [&m] {
            if (auto* controller = m.controller()) controller->pressOpenKeyboardPreferences(nullptr);
        },
        QStringLiteral("global.keyboardPrefs.shortcuts.description"));
    return BVPID(Section{Group{toggleRow}.sheet(bind(m.showingFullKeyboardAccessSheet),
                                                [&m] { return View(FullKeyboardAccessSheet{m}); },
                                                SheetOptions{.allowsQuit = true}),
                         preferences},
                 KeyboardNavKeys::navigation);
}

View FullKeyboardAccessSheet::body() const {
    FKAModel& m = model;
    View form = BVPSheetForm([&m] {
        std::vector<NamedColor> colors(m.curatedColors.begin(), m.curatedColors.end());
        return View(Section{
            keyboardAccessToggle("keyboard.access.autoHide", m.autoHideEnabled, KeyboardAccessNavKeys::AX_FKA_AUTO_HIDE_CHECKBOX),
            BVPStepperWithUnit("keyboard.access.autoHideDelay", KeyboardAccessNavKeys::AX_FKA_AUTO_HIDE_STEPPER,
                               bind(m.autoHideDelay), BVPClosedRange{0, 300}, 1, "global.unit.seconds", 2)
                .body()
                .disabled(!m.autoHideEnabled.get()),
            keyboardAccessToggle("keyboard.access.increaseSize", m.increaseSize,
                                 KeyboardAccessNavKeys::AX_FKA_INCREASE_SIZE_CHECKBOX),
            keyboardAccessToggle("keyboard.access.highContrast", m.highContrast,
                                 KeyboardAccessNavKeys::AX_FKA_HIGH_CONTRAST_CHECKBOX),
            BVPID(BVPColorPicker(Platform::localized("keyboard.access.color"), std::move(colors), Vistra::bind(m.colorVistra)),
                  KeyboardAccessNavKeys::AX_FKA_COLOR_POP_UP),
        }
                        .header(Text(LocalizedString("keyboard.access.appearance"))));
    });
    return BVPID(BVPSheetToolbar(form, [] {}, true), KeyboardAccessNavKeys::fullKeyboardAccessOptions);
}
