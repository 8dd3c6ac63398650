/*
 * Records how a written word is said, through dictation, and lets the user pick one of the phoneme
 * strings that come back. The view builds a State, and content() wires the recorder and the
 * network watch when it appears. record() checks that dictation can run, opens a status popover
 * and starts the recorder, whose reports are posted through the scheduler before they touch the
 * State. deliver() then closes the popover and opens the candidate sheet, where Done writes the
 * selected text into the ipa binding.
 */
#include "Pages/SpokenContent/BVPSpokenContentPhoneticRecorderView.h"

#include "Controls/BVPSheetForm.h"
#include "Controls/BVPSheetToolbar.h"
#include "Controls/HotKeys/BVPObserved.h"
#include "Framework/BVPSymbolIcons.h"
#include "Pages/SpokenContent/SpeakVoiceSample.h"
#include "Platform/NetworkMonitor.h"
#include "Platform/Scheduler.h"
#include "Platform/Services.h"
#include "Platform/SpeechService.h"
#include "Vistra/Button.h"
#include "Vistra/Image.h"
#include "Vistra/Layout.h"
#include "Vistra/List.h"
#include "Vistra/Modifiers.h"
#include "Vistra/ProgressView.h"
#include "Vistra/Section.h"
#include "Vistra/StateObject.h"
#include "Vistra/Text.h"

#include <QPointer>

using namespace Vistra;
using RecorderState = BVPSpokenContentPhoneticRecorderView::State;

RecorderState::State(QString languageCode)
    : locale(std::move(languageCode)),
      recorder(std::make_shared<BVPSpokenContentPhoneticRecorder>()),
      synthesizer(Platform::Services::current().speech().makeSynthesizer()),
      _scheduler(Platform::Services::current().scheduler()) {}

RecorderState::~State() {
    if (_networkMonitor) _networkMonitor->cancel();  // no report after this
    // The recorder is held by shared_ptr and may outlive this State, so its closures are taken out
    // here instead of relying on its destruction.
    recorder->setCallbacks({});
}

void RecorderState::wire() {
    // The closures hold a QPointer, which turns null when the State is destroyed, and the
    // scheduler's own address, so posting never has to go through a State that may be gone.
    QPointer<State> guard(this);
    Platform::Scheduler* scheduler = &_scheduler;
    auto hop = [guard, scheduler](std::function<void(State&)> change) {
        // The guard is tested inside the posted closure, not where the report arrives: the State
        // could still be destroyed between an early test and the change.
        scheduler->post([guard, change = std::move(change)] {
            if (guard) change(*guard);
        });
    };
    recorder->setCallbacks(
        {.recognizedPhonemesBlock = [hop](const QStringList& suggestions) {
             // The list is captured by value because the recorder's reference need not be valid
             // when the posted closure runs.
             hop([suggestions](State& s) { s.deliver(suggestions); });
         },
         .didStart = [hop] { hop([](State& s) { s.dictationState = DictationState::recording; }); },
         .didEnd = [hop] { hop([](State& s) { s.dictationState = DictationState::finished; }); },
         .didError = [hop] { hop([](State& s) { s.dictationState = DictationState::errored; }); }});
}

void RecorderState::deliver(const QStringList& suggestions) {
    // Both loaders are closed because the answer may belong to either record button. Closing a
    // popover also makes its indicator disappear, which runs cancel(), so the session is ended
    // after a successful dictation too.
    dictationState = DictationState::idle;
    innerLoaderOpen = false;
    outerLoaderOpen = false;
    std::vector<BVPPhoneticCandidate> list;
    list.reserve(std::size_t(suggestions.size()));
    // Each suggestion gets a fresh id, so two equal strings are still separate rows that can be
    // selected one by one.
    for (const QString& suggestion : suggestions) list.push_back({QUuid::createUuid(), suggestion});
    candidates = std::move(list);
    // A selection of the previous list is not among these: Done must not write it.
    candidateSelection = QString();
    // The sheet opens last, when the new list and the cleared selection are in place. An empty
    // list opens it as well, and the sheet then says that nothing was detected.
    suggestionsOpen = true;
}

void RecorderState::watchNetwork() {
    // wire() may run on every appearance, but a second monitor would replace the one already
    // running, so later calls end here.
    if (_watching) return;
    _watching = true;
    _networkMonitor = Platform::Services::current().networkMonitors().makeMonitor(
        QString::fromLatin1(BVPSpokenContentPhoneticRecorderView::kNetworkMonitorQueueLabel));
    QPointer<State> guard(this);
    Platform::Scheduler* scheduler = &_scheduler;
    _networkMonitor->start([guard, scheduler](Platform::NetworkPathStatus status) {
        // An unknown status keeps the last known answer. hasInternetConnection starts as false, so
        // until a satisfied status has been posted, record() answers with the network alert.
        if (status == Platform::NetworkPathStatus::unknown) return;
        const bool online = status == Platform::NetworkPathStatus::satisfied;
        scheduler->post([guard, online] {
            if (guard) guard->hasInternetConnection = online;
        });
    });
}

void RecorderState::record(bool again, const QString& writtenWord) {
    if (!hasInternetConnection) {
        // The alert type is set before the flag that opens the alert, because content() builds the
        // title and message keys from the type.
        dictationAlertType = DictationAlertType::noInternet;
        hasDictationAlert = true;
        return;
    }
    if (!Platform::Services::current().dictationService().dictationIsEnabled()) {
        dictationAlertType = DictationAlertType::noDictation;
        hasDictationAlert = true;
        return;
    }
    // Each record button has a popover bound to its own flag: the sheet's button uses the inner
    // one, the editor's button the outer one. Setting the wrong flag would show the status at the
    // other button.
    if (again)
        innerLoaderOpen = true;
    else
        outerLoaderOpen = true;
    dictationState = DictationState::starting;
    // The word is handed over on every start, since the user may have edited it after the last
    // recording. It has to be set before startDictation().
    recorder->text = writtenWord;
    recorder->locale = locale;
    recorder->startDictation();
}

void RecorderState::cancel() {
    dictationState = DictationState::idle;
    // The recorder may hold no connection, and then only the state goes back to idle.
    if (recorder->connection) {
        recorder->connection->cancelSpeech();
        recorder->connection->endSession();
    }
}

void RecorderState::preview(const BVPPhoneticCandidate& candidate) {
    speakVoiceSample({candidate.text, candidate.text, {}}, locale, synthesizer);
}

std::optional<QString> RecorderState::chosenText() const {
    // Ids are compared in the brace-free form that the sheet gives its rows; with braces no row
    // would match. The empty selection left by deliver() equals no id, so the result is then
    // nullopt.
    for (const auto& candidate : candidates.get())
        if (candidate.id.toString(QUuid::WithoutBraces) == candidateSelection.get()) return candidate.text;
    return std::nullopt;
}

namespace {

View recorderStatusIndicator(RecorderState& state) {
    View indicator;
    switch (state.dictationState.get()) {
    case DictationState::idle: indicator = Spacer(); break;
    // The spinner stays up after the recording has finished, until deliver() closes the popover
    // with the suggestions.
    case DictationState::starting:
    case DictationState::doneRecording:
    case DictationState::finished: indicator = ProgressView(std::nullopt, ProgressStyle::SmallCircle); break;
    case DictationState::recording:
        indicator = Image(BVPSymbolIcons::icon(QStringLiteral("mic.fill")), 20)
                        .accessibilityLabel("spokenContent.pronunciation.status.recording");
        break;
    // The error icon stays until the popover is dismissed, as didError changes only the dictation
    // state and leaves the loader flag open.
    case DictationState::errored:
        indicator = Image(BVPSymbolIcons::icon(QStringLiteral("exclamationmark.triangle.fill")), 20)
                        .accessibilityLabel("spokenContent.pronunciation.status.error");
        break;
    }
    RecorderState* s = &state;
    // The fixed frame keeps the popover the same size while the spacer, spinner and icons take
    // turns in it.
    return VStack{indicator.frame({.width = 50, .height = 50})}.alignment(Alignment::Center).onDisappear([s] {
        s->cancel();
    });
}

View recorderCandidateSheet(RecorderState& state, const BVPSpokenContentPhoneticRecorderView& view) {
    RecorderState* s = &state;
    // The bindings are copied out of the view so that the button closures below don't depend on
    // the reference passed in.
    const Binding<QString> written = view.text;
    const Binding<QString> ipa = view.ipa;
    const View form = BVPSheetForm([s] {
        if (s->candidates->empty())
            return View(Section{HStack{Spacer(), Text("spokenContent.pronunciations.notDetected"), Spacer()}});
        std::vector<View> rows;
        for (const auto& candidate : s->candidates.get()) {
            // The candidate is captured by value, so the button plays its own row's text even
            // after a retry has replaced the list.
            const View play = Button("spokenContent.pronunciation.playSubstitution", [s, candidate] { s->preview(candidate); })
                                  .icon(QStringLiteral("play.circle"))
                                  .buttonStyle(ButtonStyle::Borderless);
            // The row id is what the list selection writes into candidateSelection, so its format
            // must stay the same as the one chosenText() compares with.
            rows.push_back(View(VStack{HStack{Text(verbatim(candidate.text)), Spacer(), play}.alignment(Alignment::Center)}
                                    .alignment(Alignment::Leading))
                               .id(candidate.id.toString(QUuid::WithoutBraces)));
        }
        return View(Section{View(List(std::move(rows)).selection(bind(s->candidateSelection)))
                                .navigationKey(QStringLiteral("AX_PRONUNCIATION_CANDIDATES"))
                                .accessibilityLabel("spokenContent.pronunciations.candidates")});
    });
    // A retry runs while the sheet is open: deliver() swaps the candidates under it and clears the
    // selection. The word is read from the binding at the click, not when the button is built.
    View recordAgain = Button("spokenContent.pronunciations.recordPronunciation.retry",
                              [s, written] { s->record(true, written.get()); })
                           .accessibilityLabel("spokenContent.pronunciations.recordPronunciation")
                           .navigationKey(QStringLiteral("AX_PRONUNCIATION_RECORD_AGAIN"))
                           .popover(bind(s->innerLoaderOpen), [s] { return recorderStatusIndicator(*s); });
    View content = BVPObserved(s, VStack{form}.alignment(Alignment::Center));
    content = content.toolbarItem(ToolbarPlacement::Destructive, [recordAgain] { return recordAgain; });
    return BVPSheetToolbarOkButton(
               [s, ipa] {
                   // Without a selected row, Done leaves ipa as it was instead of writing an empty
                   // string.
                   if (const auto chosen = s->chosenText()) ipa.set(*chosen);
               },
               "global.button.done")
        .placedIn(content);
}

} // namespace

View BVPSpokenContentPhoneticRecorderView::content(State& state) const {
    State* s = &state;
    const Binding<QString> written = text;
    // The sheet closure runs after this call has returned, so it takes a copy of the view rather
    // than this.
    const BVPSpokenContentPhoneticRecorderView self = *this;
    const QString alertKey =
        QStringLiteral("spokenContent.pronunciations.") + dictationAlertTypeDescription(state.dictationAlertType);
    const View recordButton =
        View(Button("spokenContent.pronunciations.recordPronunciation", [s, written] { s->record(false, written.get()); })
                 .icon(QStringLiteral("mic.fill")))
            .navigationKey(QStringLiteral("AX_PRONUNCIATION_RECORD"))
            .popover(bind(state.outerLoaderOpen), [s] { return recorderStatusIndicator(*s); });
    return VStack{recordButton}
        .alignment(Alignment::Center)
        .onAppear([s] {
            // The recorder's closures are set again on each appearance, while watchNetwork() acts
            // only on the first.
            s->wire();
            s->watchNetwork();
        })
        .alert(bind(state.hasDictationAlert),
               Alert{LocalizedString(alertKey + QStringLiteral(".title")),
                     LocalizedString(alertKey + QStringLiteral(".message")),
                     {}})
        .sheet(bind(state.suggestionsOpen), [s, self] { return recorderCandidateSheet(*s, self); });
}

View BVPSpokenContentPhoneticRecorderView::body() const {
    const BVPSpokenContentPhoneticRecorderView self = *this;
    const QString language = locale;
    // The State's locale is const: it keeps the language it was made with, and another language
    // takes a new State.
    return StateObject<State>([language] { return std::make_unique<State>(language); },
                              [self](State& state) { return self.content(state); });
}
