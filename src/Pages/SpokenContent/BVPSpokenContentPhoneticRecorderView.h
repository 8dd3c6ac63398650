#pragma once

#include "Pages/SpokenContent/BVPSpokenContentPhoneticRecorder.h"
#include "Platform/Observable.h"
#include "Vistra/Binding.h"
#include "Vistra/View.h"

#include <memory>
#include <optional>
#include <vector>

namespace Platform {
class NetworkPathMonitor;
class Scheduler;
class SpeechSynthesizer;
}

// The record button beside a pronunciation's substitution: it records the
// written word through dictation, lists the phoneme suggestions as
// candidates (each can be previewed) and writes the chosen one into ipa.
// Recording needs a network path and dictation switched on; otherwise an
// alert says which is missing (the network first).
struct BVPSpokenContentPhoneticRecorderView {
    Vistra::Binding<QString> ipa;
    Vistra::Binding<QString> text;
    QString locale;

    // The view's state, for as long as its identity lasts. The recorder and
    // the network monitor report off the main thread; each report reaches
    // the state through the main queue, in order, and none once the state
    // is gone (the monitor is cancelled and the recorder let go with it).
    class State : public Platform::ObservableObject {
    public:
        explicit State(QString locale);
        ~State() override;

        const QString locale;
        const std::shared_ptr<BVPSpokenContentPhoneticRecorder> recorder;
        const std::shared_ptr<Platform::SpeechSynthesizer> synthesizer;

        Platform::Published<std::vector<BVPPhoneticCandidate>> candidates{this};
        Platform::Published<bool> suggestionsOpen{this, false};
        Platform::Published<bool> outerLoaderOpen{this, false};
        Platform::Published<bool> innerLoaderOpen{this, false};
        Platform::Published<DictationState> dictationState{this, DictationState::idle};
        // The id of the candidate selected in the list, when it is one shown.
        Platform::Published<QString> candidateSelection{this};
        Platform::Published<bool> hasInternetConnection{this, false};
        Platform::Published<bool> hasDictationAlert{this, false};
        Platform::Published<DictationAlertType> dictationAlertType{this, DictationAlertType::noDictation};

        // Sets the recorder's closures (again on every appearance).
        void wire();
        // Starts watching the network, once.
        void watchNetwork();
        // The record action: from the editor's button, or again from the sheet.
        void record(bool again, const QString& writtenWord);
        // A status popover went away: back to idle, the dictation cancelled and ended.
        void cancel();
        // Speaks a candidate as IPA.
        void preview(const BVPPhoneticCandidate& candidate);
        // The selected candidate's text, when it is one of those shown.
        std::optional<QString> chosenText() const;

    private:
        void deliver(const QStringList& suggestions);

        Platform::Scheduler& _scheduler;
        std::unique_ptr<Platform::NetworkPathMonitor> _networkMonitor;
        bool _watching = false;
    };

    Vistra::View body() const;
    operator Vistra::View() const { return body(); }
    // The content over a given state (the view's own, or a test's).
    Vistra::View content(State& state) const;

    static constexpr const char* kNetworkMonitorQueueLabel = "com.orvelle.brivel.networkMonitorQueue";
};
