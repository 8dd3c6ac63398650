/*
 * The phonetic recorder is driven from the button press to the IPA written back into the editor,
 * with scripted network, dictation and speech services in place of real ones. A test shows the
 * view, reports a network path, presses record and then plays the recogniser through the
 * connection that press created. Reports reach the view through the main queue, so a test settles
 * the queue before it checks their effect. The state object holds the dictation stage, the loader
 * and sheet flags and the candidates; the editor object holds the word being spoken and receives
 * the result.
 */
#include "Pages/SpokenContent/BVPSpokenContentPhoneticRecorderView.h"
#include "Platform/Localization.h"
#include "Platform/Simulated/ScriptedDictationService.h"
#include "Platform/Simulated/ScriptedNetworkMonitorService.h"
#include "Platform/Simulated/ScriptedSpeechService.h"
#include "Support/AccessibilityAudit.h"
#include "Support/PageTestSupport.h"
#include "Support/TestServices.h"
#include "Vistra/HostingWidget.h"
#include "Vistra/Inspector.h"
#include "Vistra/Vistra.h"

#include <thread>

using Platform::DictationTranscriptionObject;
using Platform::NetworkPathStatus;

namespace {

// The editor's side of the recorder: the written word and the IPA it receives.
class RecorderEditor : public Platform::ObservableObject {
public:
    // Both fields are given the editor as their owner, and show() passes the editor to the window
    // as an observed object beside the recorder's state.
    Platform::Published<QString> ipa{this};
    Platform::Published<QString> text{this, QStringLiteral("tomato")};
};

class PhoneticRecorderTest : public ServicesTest {
protected:
    // Builds a new state and a window that keeps a raw pointer to it. An earlier view must be
    // destroyed with destroyView() before this is called again, because assigning the new state
    // frees the old one while the old window could still use it.
    Vistra::Inspector show(const QString& locale = QStringLiteral("en-US")) {
        _state = std::make_unique<BVPSpokenContentPhoneticRecorderView::State>(locale);
        _window = std::make_unique<Vistra::HostingWidget>(
            [this, locale] {
                return BVPSpokenContentPhoneticRecorderView{Vistra::bind(_editor.ipa), Vistra::bind(_editor.text), locale}
                    .content(*_state);
            },
            std::vector<Platform::ObservableObject*>{&_editor, _state.get()});
        _window->resize(300, 200);
        _window->show();
        settle();
        return Vistra::Inspector(*_window);
    }
    Vistra::Inspector page() { return Vistra::Inspector(*_window); }
    BVPSpokenContentPhoneticRecorderView::State& state() { return *_state; }
    // The cast is unchecked, here and in the two accessors below: the test services must really
    // supply the scripted kinds.
    Platform::ScriptedDictationService& dictation() {
        return static_cast<Platform::ScriptedDictationService&>(services().dictationService());
    }
    Platform::ScriptedNetworkMonitorService& network() {
        return static_cast<Platform::ScriptedNetworkMonitorService&>(services().networkMonitors());
    }
    Platform::ScriptedSpeechService& speech() { return static_cast<Platform::ScriptedSpeechService&>(services().speech()); }
    void goOnline() {
        // The view learns of the network from its monitor, so this comes after show(); settling
        // lets the report arrive before a button is pressed.
        network().reportAll(NetworkPathStatus::satisfied);
        settle();
    }
    // Records from the editor's button and answers the connection it made.
    std::shared_ptr<Platform::ScriptedDictationService::Connection> record() {
        // A failed press is noted but does not stop the test, so the connection returned may not
        // be a new one, and can be null if none was made.
        EXPECT_TRUE(page().row("AX_PRONUNCIATION_RECORD").press());
        settle();
        return dictation().lastConnection();
    }
    void destroyView() {
        // The window goes before the state it points to.
        _window.reset();
        _state.reset();
    }
    void TearDown() override { destroyView(); }

    RecorderEditor _editor;
    std::unique_ptr<BVPSpokenContentPhoneticRecorderView::State> _state;
    std::unique_ptr<Vistra::HostingWidget> _window;
};

} // namespace

TEST_F(PhoneticRecorderTest, RecordingNeedsTheNetworkFirstThenDictation) {
    struct Case {
        bool online;
        bool dictationOn;
        const char* alert;  // nullptr: recording starts
    };
    // With both missing, the alert is the one about the network, which shows that the network is
    // asked about first. Offline needs no report at all: a view that has heard nothing counts as
    // offline.
    for (const Case& c : {Case{false, true, "noInternet"}, Case{false, false, "noInternet"},
                          Case{true, false, "noDictation"}, Case{true, true, nullptr}}) {
        SCOPED_TRACE(testing::Message() << c.online << c.dictationOn);
        show();
        // Set in each round, because the service outlives the view and would otherwise keep the
        // previous round's setting.
        dictation().setDictationEnabled(c.dictationOn);
        if (c.online) goOnline();
        // Connections add up over the rounds, so a refused recording is recognised by an unchanged
        // count, not by a count of zero.
        const auto before = dictation().connections().size();
        ASSERT_TRUE(page().row("AX_PRONUNCIATION_RECORD").press());
        settle();
        if (c.alert) {
            ASSERT_TRUE(page().alert().isOpen());
            const QString key = QStringLiteral("spokenContent.pronunciations.") + c.alert;
            EXPECT_EQ(page().alert().title(), Platform::localized(key + ".title"));
            EXPECT_EQ(page().alert().message(), Platform::localized(key + ".message"));
            EXPECT_EQ(dictation().connections().size(), before);
        } else {
            EXPECT_FALSE(page().alert().isOpen());
            // The connection has not reported anything yet, so the recorder waits in its first
            // stage with the loader open.
            EXPECT_EQ(state().dictationState.get(), DictationState::starting);
            EXPECT_TRUE(state().outerLoaderOpen.get());
        }
        destroyView();
    }
}

TEST_F(PhoneticRecorderTest, ARecordingRunsThroughItsStatesAndDoneWritesTheChosenCandidate) {
    show();
    EXPECT_TRUE(passesAccessibilityAudit(_window.get(), page()));
    ASSERT_EQ(network().liveMonitorCount(), 1);
    EXPECT_EQ(network().liveMonitors().front()->queueLabel, "com.orvelle.brivel.networkMonitorQueue");
    goOnline();
    auto connection = record();
    ASSERT_TRUE(connection);
    const auto starts = connection->starts();
    ASSERT_EQ(starts.size(), 1u);
    const auto& start = starts.front();
    EXPECT_EQ(start.languageCode, "en-US");
    EXPECT_EQ(start.options.transcriptionMode, 3);
    // The word in the editor is sent along as the spelling of what will be spoken.
    EXPECT_EQ(start.options.orthography, "tomato");
    EXPECT_EQ(start.requestOptions.activationEvent, 4);
    EXPECT_TRUE(start.requestOptions.eyesFree);
    EXPECT_EQ(start.requestOptions.endpointerOperationMode, 3);

    // The recogniser reports from a thread of its own; each report reaches
    // the view through the main queue, in order.
    std::thread([connection] {
        // Joining the thread ensures that both reports have been made before the checks go on, so
        // the state below is unchanged because the queue has not run, not because the thread is
        // late.
        connection->began();
        connection->ended();
    }).join();
    EXPECT_EQ(state().dictationState.get(), DictationState::starting);  // not yet on the main queue
    // Runs a single queued report. The end of the recording is still waiting, which makes the
    // recording stage visible before settle() moves on to finished.
    scheduler().runNext();
    EXPECT_EQ(state().dictationState.get(), DictationState::recording);
    settle();
    EXPECT_EQ(state().dictationState.get(), DictationState::finished);

    std::thread([connection] {
        // Three candidates come out of this. The plain text gives none, the blank and the empty
        // string are dropped from the second result, leaving two, and the third result adds one
        // more. The first and last have the same text and still both stay.
        connection->recognize({DictationTranscriptionObject::plainText("tomato"),
                               DictationTranscriptionObject::phonemes({"   ", "", "təˈmeɪtoʊ", " təˈmɑːtoʊ "}),
                               DictationTranscriptionObject::phonemes({"təˈmeɪtoʊ"})});
    }).join();
    settle();
    EXPECT_EQ(connection->endSessionCount(), 2);  // after the result, and as the popover closed
    EXPECT_FALSE(state().outerLoaderOpen.get());
    ASSERT_TRUE(state().suggestionsOpen.get());
    ASSERT_EQ(state().candidates->size(), 3u);
    EXPECT_EQ(state().candidates->at(1).text, " təˈmɑːtoʊ ");  // kept as delivered
    EXPECT_NE(state().candidates->at(0).id, state().candidates->at(2).id);

    auto sheet = page().sheet();
    ASSERT_TRUE(sheet.isOpen());
    EXPECT_TRUE(passesAccessibilityAudit(sheet.window(), sheet));
    // Chosen by id, since candidates 0 and 2 read the same and their text could not tell them
    // apart.
    const auto& chosen = state().candidates->at(0);
    ASSERT_TRUE(sheet.row("AX_PRONUNCIATION_CANDIDATES").set(chosen.id.toString(QUuid::WithoutBraces)));
    settle();
    ASSERT_TRUE(sheet.row("AX_OK").press());
    settle();
    EXPECT_FALSE(state().suggestionsOpen.get());
    EXPECT_EQ(_editor.ipa.get(), "təˈmeɪtoʊ");
}

TEST_F(PhoneticRecorderTest, ANewListDropsTheSelectionSoDoneWritesNothingNotShown) {
    show();
    goOnline();
    auto first = record();
    // Two candidates, so there is something to select before the list is replaced.
    first->recognize({DictationTranscriptionObject::phonemes({"ə", "b"})});
    settle();
    auto sheet = page().sheet();
    ASSERT_TRUE(sheet.isOpen());
    ASSERT_TRUE(sheet.row("AX_PRONUNCIATION_CANDIDATES").set(state().candidates->at(0).id.toString(QUuid::WithoutBraces)));
    settle();

    // Record again from the sheet: the result replaces the list and keeps the sheet open.
    ASSERT_TRUE(sheet.row("AX_PRONUNCIATION_RECORD_AGAIN").press());
    settle();
    EXPECT_TRUE(state().innerLoaderOpen.get());
    auto again = dictation().lastConnection();
    // Each recording gets a connection of its own; the first one is not used again.
    ASSERT_NE(again, first);
    // Plain text holds no phonemes, so the new list is empty and the id selected earlier no longer
    // belongs to anything on show.
    again->recognize({DictationTranscriptionObject::plainText("nothing phonetic")});
    settle();
    EXPECT_FALSE(state().innerLoaderOpen.get());
    EXPECT_TRUE(state().suggestionsOpen.get());
    EXPECT_TRUE(state().candidates->empty());
    EXPECT_TRUE(page().sheet().rowWithText(Platform::localized("spokenContent.pronunciations.notDetected")).exists());
    ASSERT_TRUE(page().sheet().row("AX_OK").press());
    settle();
    EXPECT_EQ(_editor.ipa.get(), "");  // the old choice is not written
}

TEST_F(PhoneticRecorderTest, FailuresShowTheWarningAndClosingThePopoverCancels) {
    show();
    goOnline();
    auto connection = record();
    connection->failRecognition();
    settle();
    EXPECT_EQ(connection->endSessionCount(), 1);
    EXPECT_EQ(state().dictationState.get(), DictationState::errored);
    EXPECT_TRUE(state().outerLoaderOpen.get());  // stays open on the warning

    // Clearing the flag stands for closing the popover. That alone has to return the recorder to
    // idle, cancel the connection once and end the session again, taking the count from 1 to 2.
    state().outerLoaderOpen = false;  // the user closes it
    settle();
    EXPECT_EQ(state().dictationState.get(), DictationState::idle);
    EXPECT_EQ(connection->cancelCount(), 1);
    EXPECT_EQ(connection->endSessionCount(), 2);

    // A status the monitor does not know leaves the last one.
    network().reportAll(NetworkPathStatus::unknown);
    settle();
    EXPECT_TRUE(state().hasInternetConnection.get());
    network().reportAll(NetworkPathStatus::unsatisfied);
    settle();
    EXPECT_FALSE(state().hasInternetConnection.get());
}

TEST_F(PhoneticRecorderTest, NoLateReportReachesAGoneView) {
    show();
    goOnline();
    auto connection = record();
    // A raw pointer to a monitor that is gone once the view is destroyed, so it is read now and
    // not after destroyView().
    auto* monitor = network().liveMonitors().front();
    EXPECT_EQ(monitor->startCount(), 1);
    // Reports queued for the main thread, then the view goes.
    std::thread([connection] { connection->began(); }).join();
    // Left unsettled on purpose: both reports must still be waiting in the queue when the view is
    // destroyed.
    network().reportAll(NetworkPathStatus::unsatisfied);
    destroyView();
    EXPECT_EQ(network().liveMonitorCount(), 0);
    EXPECT_GE(connection->endSessionCount(), 1);  // the recorder ended its session as it went
    settle();                                     // the queued reports find nothing
    // The test's shared pointer keeps the connection alive, so it can report even after the view
    // has gone. There is nothing left to compare at this point; the test passes if running the
    // queue touches no destroyed object.
    std::thread([connection] { connection->recognize({DictationTranscriptionObject::phonemes({"a"})}); }).join();
    settle();
}

TEST_F(PhoneticRecorderTest, APreviewSpeaksTheCandidateAsIpa) {
    show();
    goOnline();
    record()->recognize({DictationTranscriptionObject::phonemes({"təˈmeɪtoʊ"})});
    settle();
    auto sheet = page().sheet();
    ASSERT_TRUE(sheet.rowWithText(Platform::localized("spokenContent.pronunciation.playSubstitution")).press());
    settle();
    // Stops the test here if nothing was spoken, since front() on an empty list is undefined.
    ASSERT_EQ(speech().spoken().size(), 1u);
    EXPECT_EQ(speech().spoken().front().phonetic, "təˈmeɪtoʊ");
    // The voice matches the locale that show() uses by default.
    EXPECT_EQ(speech().spoken().front().voiceIdentifier, "test/en-US");
}
