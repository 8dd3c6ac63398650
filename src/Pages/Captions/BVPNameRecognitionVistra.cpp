/*
 * Draws the name-recognition page and its two sheets from one settings model. body() shows the
 * set-up row or the full rows, depending on whether a name is enrolled, and both refresh the model
 * when they appear. Set-up and add open the enrolment sheet through the model's
 * onboardingPresented flag, and the answer to an enrolment lowers that flag again. Errors come up
 * in a second sheet for as long as the model's errorShown is on. The callbacks keep a plain
 * pointer to the model, so it has to outlive the page.
 */
#include "Pages/Captions/BVPNameRecognitionVistra.h"

#include "Controls/BVPID.h"
#include "Controls/BVPRowControls.h"
#include "Controls/BVPSettingRows.h"
#include "Controls/BVPSheetToolbar.h"
#include "Framework/BVPPanel.h"
#include "Framework/BVPSymbolIcons.h"
#include "Framework/BVPUtilities.h"
#include "Framework/Host/SettingsHostFramework.h"
#include "Pages/Captions/NameRecognitionNavKeys.h"
#include "Framework/PageGates.h"
#include "Platform/FeatureFlagService.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Services.h"
#include "Vistra/Layout.h"
#include "Vistra/Menu.h"
#include "Vistra/Modifiers.h"
#include "Vistra/Section.h"
#include "Vistra/ShownName.h"
#include "Vistra/StateObject.h"
#include "Vistra/Text.h"
#include "Vistra/TextField.h"

using namespace Vistra;
using NRKeys = NameRecognitionNavKeys;
using Platform::NameRecognitionSettingsModel;

namespace {
const QString kNameRecognitionIconIdentifier = QStringLiteral("com.orvelle.accessibility-settings.icon.namerecognition");

View nameRecognitionFooterText() {
    return Text("nameRecognition.footer").foregroundStyle(Foreground::Secondary).font(Font::Subheadline);
}

// Management forces the enrolled names: enrolling, deleting and deleting
// every name are locked and say why.
bool nameRecognitionNamesForced() {
    // Asked about the names key alone. The switch takes its lock from isEnabledForced instead, so
    // the names can be locked while the switch is free, and the other way round.
    return Platform::Services::current().preferences().isForced(Platform::NameRecognitionService::domain,
                                                                Platform::NameRecognitionService::namesKey);
}

// The enrolment sheet's own state: the name typed, and an answer awaited.
class BVPNameRecognitionEnrollmentState : public Platform::ObservableObject {
public:
    // Kept exactly as typed. Trimming serves only the blank test, so a name typed with a space in
    // front goes to the check and to enroll with that space.
    Platform::Published<QString> name{this};
    // Turned on when Add is pressed and left on, since the answer closes the sheet whether it
    // succeeded or not. While it is on, the name field and Add are disabled, so the same name is
    // not sent twice.
    Platform::Published<bool> enrolling{this, false};
};

View nameRecognitionRows(NameRecognitionSettingsModel& m) {
    NameRecognitionSettingsModel* mp = &m;
    // Goes through the model's getter and setter rather than a field. The pointer is captured by
    // value because the callbacks run after this function has returned.
    const Binding<bool> enabled = Binding<bool>(mp, [mp] { return mp->isEnabled(); },
                                                [mp](const bool& on) { mp->setEnabled(on); });
    // Its undo step has no name.
    const View toggle = BVPSettingToggle("nameRecognition.title", enabled, m.isEnabledForced(),
                                         NRKeys::AX_NAME_RECOGNITION, {nameRecognitionFooterText()},
                                         BVPToggleLook{.undoActionTitle = QString()});
    // Read once per drawing, so the delete menus, the add button, the reason row and delete-all
    // agree with each other.
    const bool forced = nameRecognitionNamesForced();
    std::vector<View> names;
    for (const QString& name : m.enrolledNames.get()) {
        // The name's menu: named after the name, its one item deletes it.
        const QString deleteKey = rawValue(NRKeys::AX_NAME_RECOGNITION_DELETE);
        // The menu action holds its own copy of the name: the loop variable refers into the
        // model's list, which may have changed by the time the item is chosen. Every name's menu
        // uses the same navigation key, so the key leads to the delete menus in general and not to
        // one name.
        const View menu = Menu(verbatim(BVPLOCSTR("nameRecognition.actions").replace(QLatin1String("%@"), name)),
                               {MenuItem{"nameRecognition.delete.name", [mp, name] { mp->deleteName(name); }}
                                    .withIdentifier(deleteKey)
                                    .destructive()})
                              .image(BVPSymbolIcons::icon(QStringLiteral("ellipsis.circle")))
                              .titleHidden()
                              .indicatorHidden()
                              .buttonStyle(ButtonStyle::Borderless)
                              .navigationKey(deleteKey);
        // The row is identified by its name and not by its position, so deleting an earlier name
        // leaves the ids of the others as they were.
        names.push_back(HStack{nameText(name), Spacer(), BVPLockedControl(menu, forced)}
                            .alignment(Alignment::Center)
                            .id(name));
    }
    // The enrolment limit is passed apart from the forced flag, because the reason row below
    // speaks only for management. At the limit with nothing forced, that row is given false.
    names.push_back(BVPLockedControl(BVPButton(NRKeys::AX_NAME_RECOGNITION_ADD, "nameRecognition.add.name",
                                               [mp] { mp->onboardingPresented = !mp->onboardingPresented.get(); }),
                                     forced, m.enrollmentLimitReached()));
    // One reason serves the whole section, as the delete menus and the add button share this flag.
    // Delete-all has a section of its own and gets its lock separately.
    names.push_back(BVPForcedReason(forced));
    // Names enrolled elsewhere show when the page does.
    std::vector<View> sections{View(Section{toggle}).onAppear([mp] { mp->refresh(); }),
                               Section(std::move(names)).header("nameRecognition.names")};
    if (BVPNameRecognitionVistra::offersDeleteAll())
        sections.push_back(Section{BVPLockedWhenForced(
            BVPButton(NRKeys::AX_NAME_RECOGNITION_DELETE_ALL, "nameRecognition.delete.all", [mp] { mp->reset(); }),
            forced)});
    return Group(std::move(sections));
}

// Shown while no name is enrolled. Its refresh on appearing matters here too: if it finds names
// enrolled elsewhere, the next drawing of body() takes the full rows instead.
View nameRecognitionSetUp(NameRecognitionSettingsModel& m) {
    NameRecognitionSettingsModel* mp = &m;
    return View(Section{BVPLockedWhenForced(
                    BVPButtonHeader("nameRecognition.title", "nameRecognition.setup",
                                    [mp] { mp->onboardingPresented = !mp->onboardingPresented.get(); },
                                    NRKeys::AX_NAME_RECOGNITION_ONBOARDING, {nameRecognitionFooterText()},
                                    kNameRecognitionIconIdentifier),
                    nameRecognitionNamesForced())})
        .onAppear([mp] { mp->refresh(); });
}

View nameRecognitionErrorSheet(NameRecognitionSettingsModel& m) {
    NameRecognitionSettingsModel* mp = &m;
    // What went wrong, then what to do about it (general advice when the error gives none).
    const QString suggestion = m.errorSuggestion.get();
    // The error's title and suggestion are finished text and are shown verbatim; only the general
    // advice is a key to be looked up.
    const View content = VStack{Text(verbatim(m.errorTitle.get())).font(Font::Headline),
                                Text(suggestion.isEmpty() ? LocalizedString("nameRecognition.error.description")
                                                          : verbatim(suggestion))
                                    .foregroundStyle(Foreground::Secondary)}
                             .alignment(Alignment::Leading)
                             .padding(20);
    // Continue and closing the sheet both dismiss the error.
    return BVPSheetToolbarOkButton([mp] { mp->dismissError(); }, "nameRecognition.error.continue", false)
        .placedIn(content)
        .presentationAllowsQuit();
}

} // namespace

bool BVPNameRecognitionVistra::offersDeleteAll() {
    return Platform::Services::current().featureFlags().hasCapability(QString::fromLatin1(DeviceCapability::InternalBuild));
}

// The typed name and the waiting flag live in a state object of the sheet, so the settings model
// hears of a name only when Add is pressed.
View BVPNameRecognitionEnrollmentView(NameRecognitionSettingsModel& model, std::function<void()> onFinished) {
    NameRecognitionSettingsModel* m = &model;
    return StateObject<BVPNameRecognitionEnrollmentState>(
        [] { return std::make_unique<BVPNameRecognitionEnrollmentState>(); },
        [m, onFinished](BVPNameRecognitionEnrollmentState& state) {
            BVPNameRecognitionEnrollmentState* s = &state;
            // Spaces alone count as blank. A blank name is not checked for problems, so the sheet
            // opens without a complaint, yet Add stays disabled.
            const bool blank = state.name->trimmed().isEmpty();
            // A name that cannot be added says why and what to do, before Add is pressed.
            const std::optional<Platform::NameRecognitionError> problem =
                blank ? std::nullopt : Platform::NameRecognitionService::current().problemEnrolling(state.name.get());
            // Stays an empty view when there is no problem, so the form below can list it either
            // way.
            View problemText;
            if (problem)
                problemText = Text(verbatim(problem->title + u' ' + problem->suggestion))
                                  .foregroundStyle(Foreground::Critical)
                                  .navigationKey(QStringLiteral("AX_NAME_RECOGNITION_ENROLL_PROBLEM"));
            const View form = VStack{Text("nameRecognition.enroll.instructions").foregroundStyle(Foreground::Secondary),
                                     TextField("nameRecognition.enroll.name", bind(state.name))
                                         .navigationKey(QStringLiteral("AX_NAME_RECOGNITION_ENROLL_NAME"))
                                         .disabled(state.enrolling.get()),
                                     problemText}
                                  .alignment(Alignment::Leading)
                                  .padding(20);
            // blank and problem are copies from this drawing of the form, while the waiting flag
            // is read through the state when the item is built. Add is enabled only with a name
            // that is not blank, no problem found and no answer awaited.
            const View withAdd = form.toolbarItem(ToolbarPlacement::Confirmation, [m, s, onFinished, blank, problem] {
                return BVPSheetToolbarOkButton(
                           [m, s, onFinished] {
                               // Set before the request goes out, so the field and Add are locked
                               // for the whole wait.
                               s->enrolling = true;
                               // The result is ignored on purpose of the flow: success and failure
                               // both close the sheet, and a failure is shown by the error sheet.
                               // The callback captures the model and onFinished but not the
                               // sheet's state, which it therefore never touches after the sheet
                               // has gone.
                               m->enroll(s->name.get(), [m, onFinished](bool) {
                                   m->onboardingPresented = false;
                                   // Calling an empty std::function throws, so a caller may pass
                                   // none.
                                   if (onFinished) onFinished();
                               });
                           },
                           "nameRecognition.enroll.add", false)
                    .body()
                    .disabled(blank || problem || s->enrolling.get());
            });
            // Cancel only lowers the flag; onFinished is not run.
            return BVPSheetToolbarCancelButton([m] { m->onboardingPresented = false; })
                .placedIn(withAdd)
                .presentationAllowsQuit();
        });
}

View BVPNameRecognitionVistra::body() const {
    // The gate is asked at every drawing, and a page that is not offered draws as an empty view.
    if (!PageGates::nameRecognition(currentPageGateInputs())) return View();
    NameRecognitionSettingsModel& m = *model;
    NameRecognitionSettingsModel* mp = model;
    const View content = m.hasEnrolledNames() ? nameRecognitionRows(m) : nameRecognitionSetUp(m);
    // Both sheets hang on the group around the content, so they serve the set-up row and the full
    // rows alike.
    return Group{content}
        .sheet(bind(m.onboardingPresented),
               [mp] { return BVPNameRecognitionEnrollmentView(*mp, [mp] { mp->refresh(); }); },
               SheetOptions{.allowsQuit = true, .title = "nameRecognition.add.name"})
        .sheet(Binding<bool>(mp, [mp] { return mp->errorShown.get(); },
                             [mp](const bool& shown) {
                                 // Closing goes through dismissError instead of writing errorShown
                                 // directly. A write of true is ignored, so the view cannot raise
                                 // the error sheet by itself.
                                 if (!shown) mp->dismissError();
                             }),
               [mp] { return nameRecognitionErrorSheet(*mp); },
               SheetOptions{.allowsQuit = true, .title = "nameRecognition.error.title"});
}

BVPPageContent BVPNameRecognitionVistra::content() const {
    // The body callback takes a copy instead of this, because make() calls content() on a
    // temporary that is gone before the page is drawn later. The copy points to the same model.
    const BVPNameRecognitionVistra page = *this;
    BVPPageContent content;
    content.typeName = QStringLiteral("BVPNameRecognitionVistra");
    content.body = [page] { return page.body(); };
    content.observed = {model};
    return content;
}

Vistra::HostingWidget* BVPNameRecognitionVistra::make(NameRecognitionSettingsModel& model) {
    return BVPPanelView::make(BVPPanel::nameRecognition, BVPNameRecognitionVistra{&model}.content());
}
