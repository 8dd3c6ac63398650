/*
 * Builds the sheet of one category and the alert for writes the store refused, which the page uses
 * as well. The form reads editingCategory, currentCategoryName and isPhraseTaken from the model,
 * so these must be set before the sheet opens. Its buttons act through the model too: Edit and
 * Delete raise flags that open a second sheet or a confirmation, and a confirmed deletion lowers
 * the flag that holds this sheet open. Done uses the dismiss action of its environment instead.
 */
#include "Pages/LiveSpeech/CategoryPhrasesSheet.h"

#include "Controls/BVPRowControls.h"
#include "Controls/BVPSettingRows.h"
#include "Controls/BVPSheetForm.h"
#include "Framework/BVPUtilities.h"
#include "Pages/LiveSpeech/LiveSpeechNavKeys.h"
#include "Pages/LiveSpeech/SavedPhrasesCategoryEditView.h"
#include "Pages/LiveSpeech/SavedPhrasesEditView.h"
#include "Platform/Localization.h"
#include "Vistra/ShownName.h"
#include "Vistra/Button.h"
#include "Vistra/Layout.h"
#include "Vistra/Modifiers.h"
#include "Vistra/Picker.h"
#include "Vistra/Section.h"
#include "Vistra/Text.h"

using namespace Vistra;
using Platform::LiveSpeechPhraseStore;

namespace {

View recentsLimitSection(BVPLiveSpeechViewModel& m) {
    std::vector<PickerItem> options;
    for (LiveSpeechMaxRecentsOption option : LiveSpeechMaxRecents::allCases())
        options.push_back(Option(verbatim(LiveSpeechMaxRecents::title(option)), int(option)));
    BVPLiveSpeechViewModel* model = &m;
    // The picker works with plain integers, so the option is converted both ways. A number that
    // matches no option is ignored and the old limit stays.
    const Binding<int> selection(model, [model] { return int(model->phraseCountSelection.get()); },
                                 [model](const int& raw) {
                                     if (const auto option = LiveSpeechMaxRecents::fromRawValue(raw))
                                         model->phraseCountSelection = *option;
                                 });
    return Section{Picker("liveSpeech.recent.max.title", selection.guardedBy(&m), std::move(options))
                       .navigationKey(QStringLiteral("AX_LIVE_SPEECH_RECENTS_LIMIT"))};
}

// The saved and recents lists are not the user's own categories, so they get neither Edit nor
// Delete.
bool isUserCategory(const Platform::LiveSpeechCategory& category) { return !category.saved && !category.recents; }

} // namespace

// The page and the phrases sheet both attach this alert to the same storeRefusal. Their shownHere
// conditions exclude each other, the page's asking for a closed phrases sheet, so that one refusal
// is not told twice.
View LiveSpeechRefusalAlert(const View& view, BVPLiveSpeechViewModel& m, std::function<bool()> shownHere) {
    BVPLiveSpeechViewModel* model = &m;
    const Binding<bool> shown(model, [model, shownHere] { return !model->storeRefusal->isEmpty() && shownHere(); },
                              [model](const bool& on) {
                                  // Closing the alert empties the text, which makes the getter
                                  // answer false. Setting true does nothing: the alert opens only
                                  // through a refusal text in the model.
                                  if (!on) model->storeRefusal = QString();
                              });
    return view.alert(shown.guardedBy(model), Alert{"liveSpeech.refused.title",
                                                    verbatim(m.storeRefusal.get()),
                                                    {AlertButton{"global.button.ok", ButtonRole::Cancel, {}}}});
}

void CategoryPhrasesSheet::deleteCategory(BVPLiveSpeechViewModel& model) {
    LiveSpeechPhraseStore::deleteCategory(model.editingCategory->categoryIdentifier.value_or(QString()));
    // Reloading after the deletion makes the list show what the store now holds, whatever became
    // of the request.
    model.reloadCategories();
}

View CategoryPhrasesSheet::body() const {
    BVPLiveSpeechViewModel* m = &model;
    View form = BVPSheetForm([m] {
        std::vector<View> sections;
        if (m->editingCategory->recents) sections.push_back(recentsLimitSection(*m));
        // The note is part of the footer at all times and is merely hidden while the typed phrase
        // is not taken.
        const View note = Text(verbatim(BVPLOCSTR("liveSpeech.phrase.exists")))
                              .foregroundStyle(Foreground::Accent)
                              .hidden(!m->isPhraseTaken.get())
                              .padding(QMargins(10, 0, 0, 0));
        sections.push_back(Section{SavedPhrasesCategoryEditView{*m}}
                               .header(nameText(m->currentCategoryName.get()))
                               .footer(note));
        return View(Group(std::move(sections)));
    });
    if (isUserCategory(model.editingCategory.get())) {
        // Counted while the body is built, so the prompt's text carries the number of phrases
        // editingCategory held at that moment.
        const int count = int(model.editingCategory->phrases.size());
        // Management forces the categories: renaming and deleting one are
        // locked and say why.
        const bool forced = LiveSpeechPhraseStore::isForced(LiveSpeechPhraseStore::categoriesKey);
        const View edit = BVPLockedControl(
            BVPButton(LiveSpeechNavKeys::AX_LIVE_SPEECH_EDIT_CATEGORY, "liveSpeech.category.edit", [m] {
                // showingPhrasesSheet is left as it is, so the category sheet opens over this one.
                // Meanwhile the alert at the end of body() holds back, and a refusal is told once
                // that sheet has closed.
                m->showingAddCategorySheet = true;
                m->isEditingCategory = true;
            }),
            forced);
        const View remove = BVPLockedControl(
            BVPButton(LiveSpeechNavKeys::AX_LIVE_SPEECH_DELETE_CATEGORY, "liveSpeech.category.delete.button",
                      [m] {
                          m->reloadCategories();  // the prompt counts what is stored
                          m->showingDeleteAlert = true;
                      })
                .confirmationDialog(
                    bind(m->showingDeleteAlert),
                    Alert{"liveSpeech.category.delete",
                          verbatim(Platform::localizedCount("livespeech.deletePrompt.formatter", count)),
                          {AlertButton{"global.button.cancel", ButtonRole::Cancel, [] {}},
                           AlertButton{"liveSpeech.category.delete", ButtonRole::Destructive, [m] {
                                           // The deletion comes before the sheet closes, because
                                           // deleteCategory() takes the category from
                                           // editingCategory, which describes the sheet still
                                           // open.
                                           CategoryPhrasesSheet::deleteCategory(*m);
                                           m->showingPhrasesSheet = false;
                                       }}}}),
            forced);
        form = form.toolbarItem(ToolbarPlacement::Automatic, [edit] { return edit; })
                   .toolbarItem(ToolbarPlacement::Automatic, [remove] { return remove; })
                   .toolbarItem(ToolbarPlacement::Automatic, [forced] { return BVPForcedReason(forced); });
    }
    // Done is no default button: Return in a phrase's field stores that
    // phrase and leaves the sheet open.
    form = form.toolbarItem(ToolbarPlacement::Confirmation, [] {
        // The sheet has no close action of its own, so the button takes it from the environment it
        // is shown in. The action may be unset, hence the check before the call.
        return EnvironmentReader([](const Environment& env) {
            return View(Button("global.button.done", [dismiss = env.dismiss] {
                            if (dismiss) dismiss();
                        }))
                .navigationKey(rawValue(LiveSpeechNavKeys::AX_LIVE_SPEECH_CATEGORY_DETAIL));
        });
    });
    // A write the store refused while the sheet is open (a phrase, or the
    // category's name or symbol from the sheet over it) is told here.
    return LiveSpeechRefusalAlert(form, model, [m] { return !m->showingAddCategorySheet.get(); })
        .presentationAllowsQuit();
}
