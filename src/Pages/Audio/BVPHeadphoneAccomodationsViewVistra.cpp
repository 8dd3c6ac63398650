/*
 * Builds the headphone-accommodation screen from three stacked parts: the feature switch with the
 * guided set-up, the media tuning, and what the tuning applies to, ending in the transparency
 * controls. The views store no settings themselves; they read and write the two models through
 * bindings and ask the personal-audio settings which keys are forced, so that those rows are
 * locked. Pressing set-up only raises a flag that a sheet or an alert is bound to. Closures keep
 * pointers or references to the models, so both models must outlive the views built here.
 */
#include "Pages/Audio/BVPHeadphoneAccomodationsViewVistra.h"

#include "Controls/BVPForcedReason.h"
#include "Controls/BVPRowControls.h"
#include "Controls/BVPSettingRows.h"
#include "Framework/AccessibilityRuntimeFeatureFlag.h"
#include "Framework/BVPHelp.h"
#include "Pages/Audio/AudioNavKeys.h"
#include "Pages/Audio/BVPPersonalAudioTexts.h"
#include "Pages/Audio/BVPTransparencyControls.h"
#include "Pages/Audio/HeadphoneAccomodationAudioOptionsView.h"
#include "Pages/Audio/QTAEnrollmentSheet.h"
#include "Platform/Localization.h"
#include "Platform/PersonalAudio.h"
#include "Platform/PersonalAudioEnrollment.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Support/BVPreferences.h"
#include "Vistra/Layout.h"
#include "Vistra/Modifiers.h"
#include "Vistra/Section.h"
#include "Vistra/StateObject.h"
#include "Vistra/Text.h"
#include "Platform/Services.h"

using namespace Vistra;
using Platform::PersonalAudioSettings;

namespace {
// The help topic on headphone accommodations.
constexpr char kAccommodationsHelpAnchor[] = "brivel-headphone-accommodations";
constexpr char kQuorlTable[] = "HearingProtection-Quorl";

// One flag per alert, both down at the start so that neither shows when the screen opens. They
// live here because the view struct is only a temporary, while StateObject makes this object
// through a factory and hands it to the builder.
class HeadphoneAccomodationIntroState : public Platform::ObservableObject {
public:
    Platform::Published<bool> showHeadphoneCheckAlert{this, false};
    Platform::Published<bool> showHearingAssistCheckAlert{this, false};
};

// Puts the text together as a markdown link, label in square brackets and target in round ones.
// The handler ignores the address it is given and opens the same anchor constant, so target and
// action change together.
View accommodationsLearnMore() {
    const QString text = u'[' + Platform::localized("global.link.learnMore") + QStringLiteral("](") +
                         BVPHelp::linkTarget(QString::fromLatin1(kAccommodationsHelpAnchor)) + u')';
    return Text::markdown(verbatim(text)).onOpenLink([](const QString&) {
        BVPHelp::openAnchor(QString::fromLatin1(kAccommodationsHelpAnchor));
        return true;
    });
}

// Each row is built with false for onboarding. Balance and tone go through helper functions that
// work out their spoken texts first; the last three rows may turn out empty, depending on what the
// headphones support.
View accommodationsTransparencyControls(BVPAudioViewModel& audio) {
    // One stored dictionary: forced, its controls say why once, under them.
    const bool forced = Platform::Services::current().personalAudio().isForced(
        Platform::PersonalAudioSettings::kTransparencyAmplification);
    return Section(BVPExplainedOnceWhenForced(
        {TransparencyAmplificationSliderView{audio, false}, balanceAccessibilityTexts(audio, false),
         toneAccessibilityTexts(audio, false), TransparencyNoiseSupressorSliderView{audio, false},
         TransparencyOwnVoiceAmplificationSliderView{audio, false}, TransparencyConversationBoostView{audio, false}},
        forced));
}
} // namespace

// The Quorl flag decides first; only without it does it matter whether the configuration came from
// the user. The result is already localized, so the caller wraps it in verbatim and does not look
// it up again.
QString setupFooterText() {
    if (isFeatureEnabled(FeatureFlags::Quorl))
        return Platform::hearingSupportLocalizedString(QStringLiteral("PersonalAudioSetupFooter"),
                                                       QStringLiteral("PersonalAudioSetupFooter"),
                                                       QString::fromLatin1(kQuorlTable));
    return Platform::Services::current().personalAudio().configurationFromUser()
               ? Platform::personalAudioLocalizedString(QStringLiteral("PersonalAudioSetupFooter"))
               : Platform::personalAudioLocalizedString(QStringLiteral("PersonalAudioFirstSetupFooter"));
}

bool transparencyTuningAvailable(const BVPAudioViewModel& audio) {
    if (audio.transparencyEnabled() && audio.currentDeviceSupportsTransparencyMode && audio.supportsQTAonBuds)
        return true;
    if (BVShowAllPrefPaneUIForDebugging()) return true;
    return Platform::Services::current().personalAudio().standInTransparencyAvailable();
}

View BVPHeadphoneAccomodationsViewVistra::body() const {
    // Captured as a pointer, since the disappear handler runs after body has returned, when this
    // view struct may be gone.
    BVPHeadphoneAccommodationsViewModel* m = &QTAModel;
    return Group{Section{HeadphoneAccomodationIntroView{audioModel, QTAModel}}.header(
                     personalAudioText("PersonalAudioName")),
                 HeadphoneAccomodationAudioOptionsView{audioModel, QTAModel, false},
                 HeadphoneAccomodationApplyAudioView{audioModel, QTAModel}}
        .onAppear([] {
            // The set-up starts again from the beginning: progress 0 is
            // stored whatever was stored before; a forced progress cannot be
            // written. Not the user's change: a refusal is logged, not told.
            Platform::PersonalAudioSettings& settings = Platform::Services::current().personalAudio();
            // The guard has a name so that it lasts to the end of the handler; an unnamed
            // temporary would be destroyed before the write on the next line.
            const Platform::PreferenceStore::WriteBack writingBack;
            if (!settings.isForced("EnrollmentProgress")) settings.setEnrollmentProgress(0);
        })
        .onDisappear([m] {
            // Stopping the shared music and clearing the model's flag are separate steps; without
            // the second the model would go on reporting a sample as playing.
            Platform::PersonalAudioStimulus::sharedMusic().stop();
            m->isSamplePlaying = false;
        });
}

View HeadphoneAccomodationIntroView::body() const {
    // The builder captures these references to the models and not the view itself, because the
    // page's body creates this view as a temporary.
    BVPAudioViewModel& audio = audioModel;
    BVPHeadphoneAccommodationsViewModel& m = model;
    return StateObject<HeadphoneAccomodationIntroState>(
        [] { return std::make_unique<HeadphoneAccomodationIntroState>(); },
        [&audio, &m](HeadphoneAccomodationIntroState& state) {
            BVPHeadphoneAccommodationsViewModel* qta = &m;
            const Binding<bool> enabled = Binding<bool>(qta, [qta] { return qta->headphoneAccomodationEnabled(); },
                                                        [qta](const bool& on) { qta->setHeadphoneAccomodationEnabled(on); });
            const LocalizedString name = personalAudioText("PersonalAudioName");
            const View toggle =
                BVPSettingToggle(name, enabled,
                                 Platform::Services::current().personalAudio().isForced(
                                     PersonalAudioSettings::kPersonalMediaEnabled),
                                 HeadphoneAccommodationNavKeys::AX_QTA_TOGGLE,
                                 {VStack{Text(verbatim(setupFooterText())), accommodationsLearnMore()}.alignment(Alignment::Leading)});
            BVPAudioViewModel* a = &audio;
            HeadphoneAccomodationIntroState* s = &state;
            // Hearing assist is tested first, so with it on and unsuitable headphones connected
            // only the hearing-assist alert is asked for. The sheet needs both the device and the
            // buds to support the feature; lacking either leads to the headphone alert.
            const auto startSetup = [a, qta, s] {
                if (a->isHearingAssistEnabled) {
                    s->showHearingAssistCheckAlert = true;
                } else if (a->currentDeviceSupportsHeadphoneAccommodations && a->supportsQTAonBuds) {
                    qta->qtaEnrollmentSheetVisible = true;
                } else {
                    s->showHeadphoneCheckAlert = true;
                }
            };
            const LocalizedString ok = personalAudioText("PersonalAudioHeadsetAlertOk");
            const Binding<bool> headphoneAlert = bind(state.showHeadphoneCheckAlert);
            const Binding<bool> assistAlert = bind(state.showHearingAssistCheckAlert);
            SheetOptions sheetOptions;
            sheetOptions.allowsQuit = true;
            sheetOptions.title = personalAudioText("PersonalAudioTitle");
            // The set-up stores the tuning it finds with these: while
            // management forces one of them it cannot be kept, and the
            // button is locked.
            using PersonalAudio = PersonalAudioSettings;
            bool setupForced = false;
            // One forced key of the five is enough, and once it is found the short-circuit skips
            // the remaining lookups. The switch's own key is among them, so a forced switch locks
            // the set-up too, while a forced EnrollmentProgress locks the set-up and leaves the
            // switch alone.
            for (const char* written : {PersonalAudio::kPersonalMediaConfiguration, PersonalAudio::kPersonalMediaEnabled,
                                        PersonalAudio::kAccommodationTypes, "ConfigurationFromEnrollment",
                                        "EnrollmentProgress"})
                setupForced = setupForced || Platform::Services::current().personalAudio().isForced(written);
            // The lock wraps only the button; the sheet and the alerts are attached to the locked
            // result and so stay outside it.
            const View setup =
                BVPLockedWhenForced(BVPButton(HeadphoneAccommodationNavKeys::AX_QTA_SETUP,
                                              personalAudioText("PersonalAudioSetup"), startSetup),
                                    setupForced)
                    .sheet(bind(m.qtaEnrollmentSheetVisible),
                           [a, qta] { return QTAEnrollmentSheet{*a, *qta}.body(); }, sheetOptions)
                    .alert(headphoneAlert,
                           Alert{personalAudioText("PersonalAudioHeadsetAlertPrompt"),
                                 {},
                                 {AlertButton{ok, ButtonRole::Cancel, [headphoneAlert] { headphoneAlert.set(false); }}}})
                    .alert(assistAlert,
                           Alert{verbatim(Platform::hearingSupportLocalizedString(
                                     QStringLiteral("PersonalAudioHearingAssistAlertPrompt"),
                                     QStringLiteral("PersonalAudioHearingAssistAlertPrompt"),
                                     QString::fromLatin1(kQuorlTable))),
                                 {},
                                 {AlertButton{ok, ButtonRole::Cancel, [assistAlert] { assistAlert.set(false); }}}});
            // Forced, the switch and the set-up say why once, under them.
            return Group(BVPExplainedOnceWhenForced(
                {toggle, setup},
                Platform::Services::current().personalAudio().isForced(PersonalAudioSettings::kPersonalMediaEnabled)));
        });
}

View HeadphoneAccomodationApplyAudioView::body() const {
    BVPHeadphoneAccommodationsViewModel* m = &model;
    BVPAudioViewModel* audio = &audioModel;
    const LocalizedString phone = personalAudioText("PersonalAudioApplyPhone");
    const LocalizedString media = personalAudioText("PersonalAudioApplyMedia");
    const PersonalAudioSettings& settings = Platform::Services::current().personalAudio();
    // Calls and media are both governed by this one key, so a single lookup locks the two switches
    // together.
    const bool typesForced = settings.isForced(PersonalAudioSettings::kAccommodationTypes);
    const View applyTo =
        Section(BVPExplainedOnceWhenForced(
                    {BVPSettingToggle(phone,
                                      Binding<bool>(m, [m] { return m->callsEnabled(); },
                                                    [m](const bool& on) { m->setCallsEnabled(on); }),
                                      typesForced, HeadphoneAccommodationNavKeys::AX_QTA_PHONE),
                     BVPSettingToggle(media,
                                      Binding<bool>(m, [m] { return m->mediaEnabled(); },
                                                    [m](const bool& on) { m->setMediaEnabled(on); }),
                                      typesForced, HeadphoneAccommodationNavKeys::AX_QTA_MEDIA)},
                    typesForced))
            .header("audio.headphone.accomodation.apply.header");

    // Stays an empty view unless the headphones support transparency or the debug switch is on.
    // The switch is locked by its own key, not by typesForced, so it can be open while calls and
    // media are locked.
    View switchRow;
    if (audioModel.currentDeviceSupportsTransparencyMode || BVShowAllPrefPaneUIForDebugging()) {
        const LocalizedString title = personalAudioText("PersonalAudioApplyTransparency");
        switchRow = BVPSettingToggle(title,
                                     Binding<bool>(audio, [audio] { return audio->transparencyEnabled(); },
                                                   [audio](const bool& on) { audio->setTransparencyEnabled(on); }),
                                     settings.isForced(PersonalAudioSettings::kTransparencyCustomized),
                                     HeadphoneAccommodationNavKeys::AX_QTA_TRANSPARENCY,
                                     {Text("audio.headphone.accomodation.apply.footer")});
    }
    const bool tuning = transparencyTuningAvailable(audioModel);
    const bool audiogramForMedia = model._QTAShape == BVPHeadphoneAccommodationsViewModel::audiogramShapeAndLevel;
    // Needs a supported region, an audiogram-shaped tuning and an audiogram configuration that is
    // not valid for WXJ. With a valid one the extra options are left out, yet the controls below
    // can still appear, because they depend on tuning alone.
    const bool transparencyForm =
        audioModel.regionSupportedForHearingAssist && audiogramForMedia && !model.audiogramConfigIsValidForWXJ;
    View options;
    if (transparencyForm && tuning && audiogramForMedia)
        options = HeadphoneAccomodationAudioOptionsView{audioModel, model, true};
    // The options and the controls come and go with the tuning: keyed.
    if (!options.isEmpty()) options = options.id(QStringLiteral("options"));
    const View controls = tuning ? accommodationsTransparencyControls(audioModel).id(QStringLiteral("controls")) : View();
    return Group{applyTo, Section{switchRow}, options, controls};
}
