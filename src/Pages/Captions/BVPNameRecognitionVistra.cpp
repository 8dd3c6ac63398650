#include "Pages/Captions/BVPNameRecognitionVistra.h"

#include "Controls/BVPID.h"
#include "Controls/BVPRowControls.h"
#include "Controls/BVPSettingRows.h"
#include "Controls/BVPSheetToolbar.h"
#include "Framework/BVPPanel.h"
#include "Framework/BVPUtilities.h"
#include "Framework/Host/SettingsHostFramework.h"
#include "Framework/NavKeys/NameRecognitionNavKeys.h"
#include "Framework/PageGates.h"
#include "Platform/FeatureFlagService.h"
#include "Platform/Services.h"
#include "Vistra/Layout.h"
#include "Vistra/Modifiers.h"
#include "Vistra/Section.h"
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

// The enrolment sheet's own state: the name typed, and an answer awaited.
class BVPNameRecognitionEnrollmentState : public Platform::ObservableObject {
public:
    Platform::Published<QString> name{this};
    Platform::Published<bool> enrolling{this, false};
};

View nameRecognitionRows(const std::shared_ptr<NameRecognitionSettingsModel>& model) {
    NameRecognitionSettingsModel& m = *model;
    NameRecognitionSettingsModel* mp = model.get();
    const Binding<bool> enabled = Binding<bool>([mp] { return mp->isEnabled(); },
                                                [mp](const bool& on) { mp->setEnabled(on); })
                                      .guardedBy(mp);
    const View toggle = BVPLockedWhenForced(
        BVPToggle("nameRecognition.title", enabled, NRKeys::AX_NAME_RECOGNITION, QString(), {nameRecognitionFooterText()}),
        m.isEnabledForced());
    std::vector<View> names;
    for (const QString& name : m.enrolledNames.get()) {
        const QString deleteTitle = BVPLOCSTR("nameRecognition.delete.name");
        names.push_back(HStack{Text(verbatim(name)), Spacer(),
                               View(BVPButton(NRKeys::AX_NAME_RECOGNITION_DELETE, "nameRecognition.delete.name",
                                              [mp, name] { mp->deleteName(name); }))
                                   .accessibilityLabel(verbatim(deleteTitle + QStringLiteral(" ") + name))
                                   .buttonStyle(ButtonStyle::Borderless)}
                            .alignment(Alignment::Center)
                            .id(name));
    }
    names.push_back(View(BVPButton(NRKeys::AX_NAME_RECOGNITION_ADD, "nameRecognition.add.name",
                                   [mp] { mp->onboardingPresented = !mp->onboardingPresented.get(); }))
                        .disabled(m.enrollmentLimitReached()));
    // Names enrolled elsewhere show when the page does.
    std::vector<View> sections{View(Section{toggle}).onAppear([mp] { mp->refresh(); }),
                               Section(std::move(names)).header("nameRecognition.names")};
    if (BVPNameRecognitionVistra::offersDeleteAll())
        sections.push_back(Section{BVPButton(NRKeys::AX_NAME_RECOGNITION_DELETE_ALL, "nameRecognition.delete.all",
                                             [mp] { mp->reset(); })});
    return Group(std::move(sections));
}

View nameRecognitionSetUp(NameRecognitionSettingsModel& m) {
    NameRecognitionSettingsModel* mp = &m;
    return View(Section{BVPButtonHeader("nameRecognition.title", "nameRecognition.setup",
                                        [mp] { mp->onboardingPresented = !mp->onboardingPresented.get(); },
                                        NRKeys::AX_NAME_RECOGNITION_ONBOARDING, {nameRecognitionFooterText()},
                                        kNameRecognitionIconIdentifier)})
        .onAppear([mp] { mp->refresh(); });
}

View nameRecognitionErrorSheet(NameRecognitionSettingsModel& m) {
    NameRecognitionSettingsModel* mp = &m;
    const View content = VStack{Text(verbatim(m.errorTitle.get())).font(Font::Headline),
                                Text("nameRecognition.error.description").foregroundStyle(Foreground::Secondary)}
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

View BVPNameRecognitionEnrollmentView(NameRecognitionSettingsModel& model, std::function<void()> onFinished) {
    NameRecognitionSettingsModel* m = &model;
    return StateObject<BVPNameRecognitionEnrollmentState>(
        [] { return std::make_unique<BVPNameRecognitionEnrollmentState>(); },
        [m, onFinished](BVPNameRecognitionEnrollmentState& state) {
            BVPNameRecognitionEnrollmentState* s = &state;
            const View form = VStack{Text("nameRecognition.enroll.instructions").foregroundStyle(Foreground::Secondary),
                                     TextField("nameRecognition.enroll.name", bind(state.name))
                                         .navigationKey(QStringLiteral("AX_NAME_RECOGNITION_ENROLL_NAME"))
                                         .disabled(state.enrolling.get())}
                                  .alignment(Alignment::Leading)
                                  .padding(20);
            const bool blank = state.name->trimmed().isEmpty();
            const View withAdd = form.toolbarItem(ToolbarPlacement::Confirmation, [m, s, onFinished, blank] {
                return BVPSheetToolbarOkButton(
                           [m, s, onFinished] {
                               s->enrolling = true;
                               m->enroll(s->name.get(), [m, onFinished](bool) {
                                   m->onboardingPresented = false;
                                   if (onFinished) onFinished();
                               });
                           },
                           "nameRecognition.enroll.add", false)
                    .body()
                    .disabled(blank || s->enrolling.get());
            });
            return BVPSheetToolbarCancelButton([m] { m->onboardingPresented = false; })
                .placedIn(withAdd)
                .presentationAllowsQuit();
        });
}

View BVPNameRecognitionVistra::body() const {
    if (!PageGates::nameRecognition(currentPageGateInputs())) return View();
    NameRecognitionSettingsModel& m = *model;
    NameRecognitionSettingsModel* mp = model.get();
    const View content = m.hasEnrolledNames() ? nameRecognitionRows(model) : nameRecognitionSetUp(m);
    return Group{content}
        .sheet(bind(m.onboardingPresented),
               [mp] { return BVPNameRecognitionEnrollmentView(*mp, [mp] { mp->refresh(); }); },
               SheetOptions{.allowsQuit = true, .title = "nameRecognition.add.name"})
        .sheet(Binding<bool>([mp] { return mp->errorShown.get(); },
                             [mp](const bool& shown) {
                                 if (!shown) mp->dismissError();
                             })
                   .guardedBy(mp),
               [mp] { return nameRecognitionErrorSheet(*mp); },
               SheetOptions{.allowsQuit = true, .title = "nameRecognition.error.title"});
}

BVPPageContent BVPNameRecognitionVistra::content() const {
    const BVPNameRecognitionVistra page = *this;
    BVPPageContent content;
    content.typeName = QStringLiteral("BVPNameRecognitionVistra");
    content.body = [page] { return page.body(); };
    content.observed = {model.get()};
    return content;
}

Vistra::HostingWidget* BVPNameRecognitionVistra::make(std::shared_ptr<NameRecognitionSettingsModel> model) {
    return BVPPanelView::make(BVPPanel::nameRecognition, BVPNameRecognitionVistra{std::move(model)}.content());
}

Vistra::HostingWidget* BVPNameRecognitionVistra::make() {
    return make(std::make_shared<NameRecognitionSettingsModel>());
}
