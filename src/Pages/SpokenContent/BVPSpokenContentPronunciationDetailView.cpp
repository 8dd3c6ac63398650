/*
 * Builds the form that edits one pronunciation record in place, so a change shows at once wherever
 * the record is shared. The substitution changes in two ways: typing goes through
 * typeSubstitution(), and a recorded choice goes through applyTranscription(). Both keep the
 * record's ipa in step with the visible text, which play() relies on when it decides what to
 * speak. The State holds only what belongs to the editor: the last recorded choice, the row's
 * identity and the synthesizer.
 */
#include "Pages/SpokenContent/BVPSpokenContentPronunciationDetailView.h"

#include "Controls/HotKeys/BVPObserved.h"
#include "Pages/SpokenContent/BVPApplicationPickerView.h"
#include "Pages/SpokenContent/BVPSpokenContentPhoneticRecorderView.h"
#include "Pages/SpokenContent/SpeakVoiceSample.h"
#include "Platform/Services.h"
#include "Platform/SpeechService.h"
#include "Vistra/Button.h"
#include "Vistra/Form.h"
#include "Vistra/Layout.h"
#include "Vistra/Modifiers.h"
#include "Vistra/Section.h"
#include "Vistra/StateObject.h"
#include "Vistra/TextField.h"
#include "Vistra/Toggle.h"

using namespace Vistra;
using DetailState = BVPSpokenContentPronunciationDetailView::State;
using DetailRecord = BVPSpokenContentPronunciationModel;

DetailState::State() : synthesizer(Platform::Services::current().speech().makeSynthesizer()) {}

void BVPSpokenContentPronunciationDetailView::applyTranscription(State& state, DetailRecord& record, const QString& v) {
    if (!state.replacementString.set(v)) return;
    // The text and its ipa are set together, so the typing rule in typeSubstitution() finds them
    // equal and keeps the transcription.
    record.replacementString = v;
    record.ipa = BVPronunciationIPA::phonetic(v);
    // The recorder sits inside the row that has this id, so a new value also discards the
    // recorder's State with its candidates.
    state.recordingID = v;
}

void BVPSpokenContentPronunciationDetailView::typeSubstitution(DetailRecord& record, const QString& v) {
    if (!record.replacementString.set(v)) return;
    // With an ipa text of "abc", typing "abcd" empties the ipa, and play() then speaks "abcd" as
    // ordinary text. An ipa that is already empty is left alone.
    if (!record.ipa->isEmpty() && record.ipa->text != v) record.ipa = BVPronunciationIPA{};
}

void BVPSpokenContentPronunciationDetailView::play(State& state, const DetailRecord& record) {
    Platform::SpeechUtterance utterance;
    if (!record.ipa->isEmpty()) {
        utterance.text = record.ipa->text;
        // The phonetic form is passed only when the ipa is marked as notation; otherwise its text
        // is spoken like any other words.
        if (record.ipa->notation) utterance.phonetic = record.ipa->text;
    } else {
        utterance.text = record.replacementString;
    }
    speakVoiceSample(utterance, record.language, state.synthesizer);
}

View BVPSpokenContentPronunciationDetailView::content(State& state) const {
    // The play button's closure takes the shared pointer and so keeps the record alive. The
    // bindings use the raw pointer and are guarded by the record instead.
    const std::shared_ptr<DetailRecord> record = pronunciation;
    DetailRecord* r = record.get();
    State* s = &state;
    // A plain bind() would change the text but leave an outdated ipa behind, so the setter goes
    // through typeSubstitution().
    const Binding<QString> substitution(r, [r] { return r->replacementString.get(); },
                                        [r](const QString& v) { typeSubstitution(*r, v); });
    std::vector<View> substitutionRow{
        View(TextField("spokenContent.pronunciations.substitution", substitution.guardedBy(r)))
            .navigationKey(QStringLiteral("AX_PRONUNCIATION_SUBSTITUTION"))
            .frame({.infiniteMaxWidth = true})};
    // This is a prefix test on the language code: "en" and "en-US" get the recorder, "de-DE" does
    // not.
    if (r->language->startsWith(QLatin1String("en"))) {
        // The getter returns the last recorded choice held by the State, not the record's
        // substitution, which may have been typed since.
        const Binding<QString> transcription(s, [s] { return s->replacementString.get(); },
                                             [s, r](const QString& v) { applyTranscription(*s, *r, v); });
        // The transcription is what the recorder writes, and the original text is the word it
        // records, so the recorder is disabled while that text is empty.
        substitutionRow.push_back(View(BVPSpokenContentPhoneticRecorderView{
                                           transcription.guardedBy(s), bind(r->originalString).guardedBy(r),
                                           r->language})
                                      .disabled(r->originalString->isEmpty()));
    }
    // Choosing an application has to change three fields of the record together, which
    // setSelectedApplication() does.
    const Binding<QString> application(r, [r] { return r->selectedApplication.get(); },
                                       [r](const QString& v) { r->setSelectedApplication(v); });
    View text = View(TextField("spokenContent.pronunciations.text", bind(r->originalString).guardedBy(r)))
                    .navigationKey(QStringLiteral("AX_PRONUNCIATION_TEXT"));
    if (textFocused) text = std::move(text).focused(*textFocused);
    const View form =
        Form{Section{View(Toggle("spokenContent.active", bind(r->active).guardedBy(r)))
                         .navigationKey(QStringLiteral("AX_PRONUNCIATION_ACTIVE"))},
             Section{text,
                     View(HStack(std::move(substitutionRow)).alignment(Alignment::Center)).id(s->recordingID.get()),
                     HStack{Spacer(), View(Button("spokenContent.pronunciation.playSubstitution", [s, record] {
                                                play(*s, *record);
                                            })).navigationKey(QStringLiteral("AX_PRONUNCIATION_PLAY"))}},
             Section{View(Toggle("spokenContent.pronunciations.ignoreCase", bind(r->ignoreCase).guardedBy(r)))
                         .navigationKey(QStringLiteral("AX_PRONUNCIATION_IGNORE_CASE")),
                     View(BVPApplicationPickerView{application.guardedBy(r)})}}
            .frame({.maxWidth = 500});
    // Both objects are observed because the fields come from the record while the substitution
    // row's id comes from the State.
    return BVPObserved(r, BVPObserved(s, VStack{form}.alignment(Alignment::Center)));
}

View BVPSpokenContentPronunciationDetailView::body() const {
    const BVPSpokenContentPronunciationDetailView self = *this;
    return StateObject<State>([] { return std::make_unique<State>(); },
                              [self](State& state) { return self.content(state); });
}
