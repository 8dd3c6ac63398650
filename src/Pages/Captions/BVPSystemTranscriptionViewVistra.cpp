/*
 * Describes the live-captions page as a tree of views over a model it does not own. The controls
 * are bound to the model's fields, so an edit goes into a field and from there through that
 * field's handler to the settings. The page lists the model as observed and hands over a function
 * that builds the body anew from the model's current values. The language row also drives the
 * model, by asking for the languages when it appears.
 */
#include "Pages/Captions/BVPSystemTranscriptionViewVistra.h"

#include "Controls/BVPColorPicker.h"
#include "Controls/BVPFontFamilyPicker.h"
#include "Controls/BVPID.h"
#include "Controls/BVPNumberInputs.h"
#include "Controls/BVPRowControls.h"
#include "Controls/BVPSettingRows.h"
#include "Framework/Host/SettingsHostFramework.h"
#include "Platform/Support/BVSystemTranscription.h"
#include "Vistra/Layout.h"
#include "Pages/Captions/SystemTranscriptionNavKeys.h"
#include "Pages/Captions/BVPSystemTranscriptionStoredForms.h"
#include "Vistra/Binding.h"
#include "Vistra/HostingWidget.h"
#include "Vistra/Picker.h"
#include "Vistra/Section.h"
#include "Vistra/Text.h"

#include <algorithm>

using namespace Vistra;
using LiveKeys = SystemTranscriptionNavKeys;

// Reads the model each time it is called, so the bounds, colour lists and languages are as fresh
// as the last build. The size range shows this: a stored 32 gives 14 to 128, a stored 160 gives 14
// to 160, and once that size is lowered to 150 the next build allows at most 150.
View BVPSystemTranscriptionViewVistra::body() const {
    BVPSystemTranscriptionViewModel& m = model;
    // 14 to 128; a larger stored size is shown as it is, not clamped.
    const BVPClosedRange sizeBounds{14, std::max(128.0, m.systemTranscriptionTranscriptionViewFontSize.get())};
    // The model keeps its colours in a QList, while the pickers are given a std::vector, hence the
    // copy.
    const auto colors = [](const QList<NamedColor>& list) { return std::vector<NamedColor>(list.begin(), list.end()); };
    // Each row is locked while management forces the setting the controller
    // writes; the lock sits on the control itself, beside any icon. The two
    // switches' undo steps have no name.
    std::vector<View> first{
        HStack{SettingsHostFramework::iconView(QStringLiteral("com.orvelle.accessibility-settings.icon.systemtranscription"),
                                               SettingsIconStyle::formLarge),
               BVPSettingToggle("systemTranscription.toggle", bind(m.systemTranscriptionToggle),
                                BVSystemTranscriptionEnabledSetting(), LiveKeys::AX_SYSTEM_TRANSCRIPTION_ENABLED,
                                {Text("systemTranscription.toggle.footer")}, BVPToggleLook{.undoActionTitle = QString()})
                   .controlSize(ControlSize::Small),
               Spacer()}
            .alignment(Alignment::Top),
        BVPLockedWhenForced(BVPFontFamilyPicker{m.systemTranscriptionFonts,
                                                bind(m.systemTranscriptionTranscriptionViewFontFamily),
                                                LiveKeys::AX_SYSTEM_TRANSCRIPTION_TEXT_FONT_FAMILY_MAIN,
                                                "systemTranscription.transcription.fontFamily",
                                                QString::fromLatin1(kSystemTranscriptionDefaultKey)},
                            BVSystemTranscriptionTranscriptionViewCopyFontSetting()),
        BVPSettingStepper(BVPStepperWithUnit("systemTranscription.transcription.fontSize",
                                             LiveKeys::AX_SYSTEM_TRANSCRIPTION_TEXT_FONT_SIZE_MAIN,
                                             bind(m.systemTranscriptionTranscriptionViewFontSize), sizeBounds, 1,
                                             "global.unit.fontSize.point", 0),
                          BVSystemTranscriptionTranscriptionViewFontSizeSetting()),
        BVPLockedWhenForced(
            BVPID(BVPColorPicker(QStringLiteral("systemTranscription.transcription.fontColor"),
                                 colors(m.systemTranscriptionTextColors),
                                 Vistra::bind<std::optional<QColor>>(m.systemTranscriptionTranscriptionViewFontColor)),
                  LiveKeys::AX_SYSTEM_TRANSCRIPTION_TEXT_COLOR_MAIN),
            BVSystemTranscriptionTranscriptionViewCopyCustomFontColorSetting()),
        BVPLockedWhenForced(
            BVPID(BVPColorPicker(QStringLiteral("systemTranscription.transcription.backgroundColor"),
                                 colors(m.systemTranscriptionBackgroundColors),
                                 Vistra::bind<std::optional<QColor>>(
                                     m.systemTranscriptionTranscriptionViewBackgroundColor)),
                  LiveKeys::AX_SYSTEM_TRANSCRIPTION_BACKGROUND_COLOR_MAIN),
            BVSystemTranscriptionTranscriptionViewCopyCustomBackgroundColorSetting()),
    };
    // The whole row is left out without the capability. This is the same test that loadLanguages
    // makes, so a row that is shown is one whose list can be loaded.
    if (BVPSystemTranscriptionViewModel::languagesAvailable()) {
        std::vector<PickerItem> languages;
        // The name is already in the user's language, so it is passed verbatim and not as a key to
        // translate. The option's value is the dashed locale, the form selectedLocaleIdentifier
        // holds, so a selection of "de-DE" finds the entry made from "de_DE". Until the load ends
        // there are no options.
        for (const auto& entry : m.languagesEntries.get())
            languages.push_back(Option(LocalizedString::verbatim(entry.name), entry.locale));
        // Asking again on each appearance is cheap, because loadLanguages returns at once after
        // its first request. The handler holds the model by reference, so the model has to outlive
        // the row.
        first.push_back(BVPSettingPicker("voiceControl.language", bind(m.selectedLocaleIdentifier),
                                         BVSettingsSelectedLiveCaptionsLocaleIdentifierSetting(), std::move(languages),
                                         LiveKeys::AX_SYSTEM_TRANSCRIPTION_LANGUAGE)
                            .onAppear([&m] { m.loadLanguages(); }));
    }
    // Built as a section of its own because this switch concerns calls in one app and is stored in
    // a different setting from the switch at the top. It has no footer text.
    const View apps =
        Section{HStack{SettingsHostFramework::iconView(QStringLiteral("bundle.com.orvelle.ChatLens"),
                                                       SettingsIconStyle::formMedium),
                       BVPSettingToggle("systemTranscription.apps.chatlens.toggle",
                                        bind(m.chatLensTranscriptionToggle), BVSettingsCallCaptionsEnabledSetting(),
                                        LiveKeys::AX_CHATLENS_TRANSCRIPTIONS, {},
                                        BVPToggleLook{.undoActionTitle = QString()}),
                       Spacer()}
                    .alignment(Alignment::Top)}
            .header(BVPID(Text("systemTranscription.apps.header"), LiveKeys::AX_IN_APP));
    return Group{Section(std::move(first)), apps};
}

// The body function holds a copy of the page, not a pointer to it, because make calls this on a
// temporary that is gone once its statement ends. The copy still refers to the same model, so
// nothing in the model is duplicated.
BVPPageContent BVPSystemTranscriptionViewVistra::content() const {
    const BVPSystemTranscriptionViewVistra page = *this;
    BVPPageContent content;
    content.typeName = QStringLiteral("BVPSystemTranscriptionViewVistra");
    content.body = [page] { return page.body(); };
    // Without this entry, a change in the model, such as the languages arriving from the
    // background, would have no declared link to this page.
    content.observed = {&model};
    return content;
}

// Only a reference to the model is passed on, so the caller keeps the model and must keep it alive
// as long as the widget.
Vistra::HostingWidget* BVPSystemTranscriptionViewVistra::make(BVPSystemTranscriptionViewModel& model) {
    return BVPPanelView::make(BVPPanel::systemTranscription, BVPSystemTranscriptionViewVistra{model}.content());
}

