/*
 * Builds the live-speech settings page from the view model. body() lays out the switch, language,
 * voice and text size rows, then the categories or the flat phrase list, as categoriesAvailable()
 * decides; footer() asks the same question before it offers to add a category. The rows work
 * through bindings that read the model when asked and write through its setters. Buttons open the
 * sheets by setting flags in the model, which the sheet modifiers in body() are bound to. make()
 * asks for the voices and hosts the page through content(), whose callbacks build body and footer
 * from the model.
 */
#include "Pages/LiveSpeech/BVPLiveSpeechViewVistra.h"

#include "Controls/BVPID.h"
#include "Controls/BVPNumberInputs.h"
#include "Controls/BVPRowControls.h"
#include "Controls/BVPSettingRows.h"
#include "Framework/BVPHelpAnchors.h"
#include "Framework/BVPPanel.h"
#include "Framework/BVPUtilities.h"
#include "Framework/Host/SettingsHostFramework.h"
#include "Pages/LiveSpeech/LiveSpeechNavKeys.h"
#include "Pages/LiveSpeech/CategoryPhrasesSheet.h"
#include "Pages/LiveSpeech/CategoryView.h"
#include "Pages/LiveSpeech/CreateCategoryView.h"
#include "Pages/LiveSpeech/LiveSpeechDescriptionLabel.h"
#include "Pages/LiveSpeech/SavedPhrasesEditView.h"
#include "Pages/SpokenContent/BVPTTSLanguagePickerView.h"
#include "Platform/FeatureFlagService.h"
#include "Platform/LiveSpeechPhrases.h"
#include "Platform/Services.h"
#include "Platform/Support/BVLiveSpeech.h"
#include "Platform/Support/BVPreferences.h"
#include "Vistra/Hosted.h"
#include "Vistra/Layout.h"
#include "Vistra/Modifiers.h"
#include "Vistra/Section.h"
#include "Vistra/Text.h"

#include <QRegularExpression>

using namespace Vistra;
using LSKeys = LiveSpeechNavKeys;

namespace {
constexpr char kLiveSpeechCategoriesCapability[] = "LiveSpeechCategories";
const QString kLiveSpeechIconIdentifier = QStringLiteral("com.orvelle.accessibility-settings.icon.livespeech");

// One paragraph that wraps around the symbol standing for the bracketed part.
View liveSpeechToggleDescription() {
    const QString text = BVPLOCSTR("liveSpeech.toggle.description");
    const auto parts = BVPLiveSpeechViewVistra::splitToggleDescription(text);
    // A translation without a bracketed part has no place for the symbol, so a separate plain text
    // is shown in its stead.
    if (!parts) return Text("liveSpeech.toggle.description.fallback").foregroundStyle(Foreground::Secondary);
    const QString symbolName = BVPLOCSTR("liveSpeech.toggle.description.icon");
    // The strings are captured by value, so the factory does not depend on this function's locals
    // when it runs.
    return Hosted([before = parts->before, after = parts->after, symbolName] {
               return new LiveSpeechDescriptionLabel(before, QStringLiteral("keyboard.badge.waveform"), symbolName, after);
           })
        .navigationKey(QStringLiteral("AX_LIVE_SPEECH_ENABLED_DESCRIPTION"));
}

// The lambdas hold just a pointer to the model, which must outlive the binding.
Binding<bool> liveSpeechEnabledBinding(BVPLiveSpeechViewModel& m) {
    BVPLiveSpeechViewModel* model = &m;
    return Binding<bool>(model, [model] { return model->enabled(); },
                         [model](const bool& on) {
                             model->setEnabled(on);
                             model->announceChange();  // a refused write shows what is stored
                         });
}

// As with the switch, each write is followed by an announcement, so the row goes back to what
// fontSize() returns if the model kept another value.
Binding<double> liveSpeechFontSizeBinding(BVPLiveSpeechViewModel& m) {
    BVPLiveSpeechViewModel* model = &m;
    return Binding<double>(model, [model] { return model->fontSize(); },
                           [model](const double& size) {
                               model->setFontSize(size);
                               model->announceChange();
                           });
}

} // namespace

// Nothing is cached here: body() and footer() each ask anew, and must get the same answer for the
// add button to appear together with the category list.
bool BVPLiveSpeechViewVistra::categoriesAvailable() {
    return Platform::Services::current().featureFlags().hasCapability(
               QString::fromLatin1(kLiveSpeechCategoriesCapability)) ||
           BVShowAllPrefPaneUIForDebugging();
}

QString BVPLiveSpeechViewVistra::languageCode(const QString& identifier) {
    // Works on a copy, as replace() changes the string in place. "zh_Hant_TW" becomes
    // "zh-Hant-TW", whose first section is "zh". An identifier without a separator comes back
    // whole in lower case, and an empty one stays empty.
    return QString(identifier).replace(u'_', u'-').section(u'-', 0, 0).toLower();
}

std::optional<BVPLiveSpeechViewVistra::ToggleDescription>
BVPLiveSpeechViewVistra::splitToggleDescription(const QString& text) {
    // The lazy group stops at the first closing bracket: "a [b] c [d]" is split around "[b]", and
    // "[d]" stays in the second part. An empty pair "[]" matches too. A pair with a line break
    // inside does not, since the dot stops at line ends.
    static const QRegularExpression bracketed(QStringLiteral("\\[(.*?)\\]"));
    if (!bracketed.isValid()) return std::nullopt;
    const QRegularExpressionMatch match = bracketed.match(text);
    if (!match.hasMatch()) return std::nullopt;
    // Capture 0 is the whole match, brackets included, so neither part keeps them. In "Turn on
    // [icon] now" the match runs from 8 to 14, which gives "Turn on " and " now" with their spaces
    // intact.
    const qsizetype start = match.capturedStart(0);
    const qsizetype end = match.capturedEnd(0);
    if (start < 0 || end > text.size()) return std::nullopt;
    return ToggleDescription{text.left(start), text.mid(end)};
}

// Both lambdas look up preferredLanguageForVoice when they run, not when the binding is made, so
// one binding follows the language as it changes.
Binding<QString> BVPLiveSpeechViewVistra::voiceBinding(BVPLiveSpeechViewModel& m) {
    BVPLiveSpeechViewModel* model = &m;
    return Binding<QString>(
               model,
               [model] {
                   const auto map = model->languageVoiceSelections();
                   const QString language = model->preferredLanguageForVoice.get();
                   if (map && !map->isEmpty() && map->contains(language)) return map->value(language);
                   return systemDefaultID;
               },
               [model](const QString& voice) {
                   const auto map = model->languageVoiceSelections();
                   const QString language = model->preferredLanguageForVoice.get();
                   // Choosing the stored voice again writes nothing. A language without an entry
                   // does get one, even for "system", the value the getter was already showing for
                   // it.
                   if (map && map->contains(language) && map->value(language) == voice) return;
                   // The setter takes the whole map, so the change is made on a copy that keeps
                   // the other languages' voices. With en set to A, choosing B for fr stores both;
                   // with no map stored yet, it starts from an empty one.
                   QMap<QString, QString> updated = map.value_or(QMap<QString, QString>());
                   updated.insert(language, voice);
                   model->setLanguageVoiceSelections(updated);
                   model->announceChange();
               });
}

View BVPLiveSpeechViewVistra::body() const {
    BVPLiveSpeechViewModel& m = model;
    // The lock goes on the switch itself, beside the page's icon.
    const View toggle = HStack{
        SettingsHostFramework::iconView(kLiveSpeechIconIdentifier, SettingsIconStyle::formLarge),
        BVPSettingToggle("liveSpeech.toggle", liveSpeechEnabledBinding(m), BVLiveSpeechEnabledSetting(),
                         LSKeys::AX_LIVE_SPEECH_ENABLED, {liveSpeechToggleDescription()},
                         BVPToggleLook{.undoActionTitle = QString()})
            .controlSize(ControlSize::Small),
        Spacer()}
                            .alignment(Alignment::Top);
    const View language = BVPLockedWhenForced(
        BVPID(BVPTTSLanguagePicker(bind(m.preferredLanguage), m.voiceLocales.get()),
              LSKeys::AX_LIVE_SPEECH_PREFERRED_LANGUAGE),
        BVLiveSpeechPreferredLanguageSetting());
    // The picker gets the bare language code, while voiceBinding() stores under
    // preferredLanguageForVoice as it stands, so the two must not be swapped: a voice stored under
    // a shortened key might not be found again.
    const QString code = languageCode(m.preferredLanguageForVoice.get());
    const View voice = BVPLockedWhenForced(
        BVPID(BVPVoicePicker{"liveSpeech.voice", code, m.installedVoices.get(), voiceBinding(m),
                             std::make_pair(LocalizedString("liveSpeech.voice.systemVoice"), systemDefaultID)},
              LSKeys::AX_LIVE_SPEECH_VOICE_SELECTION),
        BVLiveSpeechLanguageVoiceSelectionsValueSetting());
    // The range of 14 to 96 is set on this control; the binding behind it passes on the size it is
    // given unchanged.
    const View fontSize =
        BVPSettingStepper(BVPStepperWithUnit("liveSpeech.fontSize", LSKeys::AX_LIVE_SPEECH_FONT_SIZE,
                                             liveSpeechFontSizeBinding(m), {14, 96}, 1, "global.unit.fontSize.point", 0),
                          BVLiveSpeechFontSizeSetting());
    const View settings = Section{toggle, language, voice, fontSize};

    // Without categories the page ends here: the sheets and the refusal alert below are attached
    // to the category section alone.
    if (!categoriesAvailable()) {
        const View phrases = Section{SavedPhrasesEditView{m}}.header(
            BVPID(Text("liveSpeech.header.savedPhrases"), LSKeys::AX_LIVE_SPEECH_SAVED_PHRASES));
        return Group{settings, phrases};
    }
    std::vector<View> rows;
    rows.reserve(m.savedCategories->size());
    // A row is known by its category's identifier, not its position, so it stays the same row when
    // the order changes. A category without an identifier goes by its name.
    for (const Platform::LiveSpeechCategory& category : m.savedCategories.get())
        rows.push_back(View(CategoryView{m, category}).id(category.categoryIdentifier.value_or(category.name)));
    BVPLiveSpeechViewModel* model = &m;
    // Sorting waits until the section appears, because it works on the model that body() is still
    // reading.
    const View section = View(Section(std::move(rows))
                                  .header(BVPID(Text("livespeech.categories.title"), LSKeys::AX_LIVE_SPEECH_CATEGORIES)))
                             .onAppear([model] { model->sortCategories(); });
    // A category the store refused to make is told here, once its sheet has closed.
    const View categories =
        LiveSpeechRefusalAlert(section, m,
                               [model] { return !model->showingPhrasesSheet.get() && !model->showingAddCategorySheet.get(); })
            // The category sheet comes second: editing opens it over the phrases sheet.
            .sheet(bind(m.showingPhrasesSheet), [model] { return View(CategoryPhrasesSheet{*model}); },
                   SheetOptions{.allowsQuit = true, .title = verbatim(m.currentCategoryName.get())})
            .sheet(bind(m.showingAddCategorySheet), [model] { return View(CreateCategoryView{*model}); },
                   SheetOptions{.allowsQuit = true,
                                .title = m.isEditingCategory.get() ? "liveSpeech.category.edit.title"
                                                                   : "liveSpeech.category.add.title"});
    return Group{settings, categories};
}

View BVPLiveSpeechViewVistra::footer() const {
    std::vector<View> items;
    if (categoriesAvailable()) {
        BVPLiveSpeechViewModel* m = &model;
        // Management forces the categories: adding one is locked and says why.
        const bool forced = Platform::LiveSpeechPhraseStore::isForced(Platform::LiveSpeechPhraseStore::categoriesKey);
        items.push_back(BVPLockedControl(BVPButton(LSKeys::AX_LIVE_SPEECH_ADD_CATEGORY, "liveSpeech.category.add", [m] {
                                             m->showingAddCategorySheet = true;
                                             // The same sheet serves adding and editing, and this
                                             // flag tells them apart. It is set at each opening,
                                             // as the last one may have been an edit from the
                                             // phrases sheet.
                                             m->isEditingCategory = false;
                                         }),
                                         forced));
        items.push_back(BVPForcedReason(forced));
    }
    // The spacer keeps the help button at the far end, also when there is no add button before it.
    items.push_back(Spacer());
    items.push_back(BVPPanelHelpButton(QString::fromLatin1(BVPHelpAnchorLiveSpeech)));
    return HStack(std::move(items)).alignment(Alignment::Center);
}

BVPPageContent BVPLiveSpeechViewVistra::content() const {
    // The callbacks capture a copy of the page, not this, since make() calls content() on a
    // temporary. The copy holds a reference to the same model, which therefore has to outlive the
    // returned content.
    const BVPLiveSpeechViewVistra page = *this;
    BVPPageContent content;
    content.typeName = QStringLiteral("BVPLiveSpeechViewVistra");
    content.body = [page] { return page.body(); };
    content.footer = [page]() -> std::optional<View> { return page.footer(); };
    content.observed = {&model};
    return content;
}

Vistra::HostingWidget* BVPLiveSpeechViewVistra::make(BVPLiveSpeechViewModel& model) {
    model.fetchVoices();  // the pickers fill in when the voices arrive
    return BVPPanelView::make(BVPPanel::liveSpeech, BVPLiveSpeechViewVistra{model}.content());
}
