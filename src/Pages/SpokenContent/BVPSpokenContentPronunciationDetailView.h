#pragma once

#include "Pages/SpokenContent/BVPSpokenContentPronunciationModel.h"
#include "Vistra/Binding.h"
#include "Vistra/View.h"

#include <memory>
#include <optional>

namespace Platform {
class SpeechSynthesizer;
}

// The editor of one pronunciation: in use, the text, the substitution (with
// the phonetic recorder for English), playing it, case and the application
// scope. It edits the record in place; the sheet stores the list.
struct BVPSpokenContentPronunciationDetailView {
    std::shared_ptr<BVPSpokenContentPronunciationModel> pronunciation;
    // Whether the text field holds the focus (none: left as it is).
    std::optional<Vistra::Binding<bool>> textFocused = std::nullopt;

    // Lives as long as the selection does.
    class State : public Platform::ObservableObject {
    public:
        State();
        // The transcription the recorder chose last; not the record's field.
        Platform::Published<QString> replacementString{this};
        // The substitution row's identity: each applied transcription
        // rebuilds it (and the recorder in it) afresh.
        Platform::Published<QString> recordingID{this};
        const std::shared_ptr<Platform::SpeechSynthesizer> synthesizer;
    };

    Vistra::View body() const;
    operator Vistra::View() const { return body(); }
    Vistra::View content(State& state) const;

    // The recorder's choice v: the record says v, as IPA, and the row starts afresh.
    static void applyTranscription(State& state, BVPSpokenContentPronunciationModel& record, const QString& v);
    // Typing into the substitution drops a transcription that no longer matches it.
    static void typeSubstitution(BVPSpokenContentPronunciationModel& record, const QString& v);
    // Speaks the transcription, else the substitution, in the record's language.
    static void play(State& state, const BVPSpokenContentPronunciationModel& record);
};
