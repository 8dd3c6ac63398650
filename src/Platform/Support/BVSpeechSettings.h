#pragma once

#include "Platform/ServicesBound.h"
#include "Platform/Subscription.h"
#include "Platform/Support/BVField.h"
#include "Platform/Support/BVPronunciationSubstitutionModel.h"
#include "Platform/Support/BVSpeech.h"

// The process's one spoken-content settings object: each property is a
// stored field over its key in the accessibility domain (the switches share
// their keys with the BVSpeakSelection…/BVTypingEcho… accessors). Setting a
// property writes at once; its objectWillChange is the change signal views
// observe. It re-reads on the speech notification of other writers and
// follows newly installed services. Each canSet guard is false while
// management forces the key. Main thread only.
class BVSpeechSettings : public BVFieldOwner {
public:
    template <class T>
    using Setting = BVField<T>;

    static BVSpeechSettings& shared();

    Setting<bool> detectLanguages{this, "speechDetectLanguages", BVSpeechSettingsDomain, true};
    Setting<bool> pronunciationsEnabled{this, "speechPronunciationsEnabled", BVSpeechSettingsDomain, true};
    Setting<bool> speakItemUnderMouseEnabled{this, "speakItemUnderMouseEnabled", BVSpeechSettingsDomain, false};
    Setting<bool> speakSelectionEnabled{this, BVSpeakSelectionIsEnabledSetting()};
    Setting<bool> typingEchoEnabled{this, BVTypingEchoIsEnabledSetting()};

    Setting<BVSpeakItemUnderMouseMode> speakItemUnderMouseMode{
        this, "speakItemUnderMouseMode", BVSpeechSettingsDomain, BVSpeakItemUnderMouseModeWhenZoomed};
    const BVFieldGuard& canSetSpeakItemUnderMouseMode{speakItemUnderMouseMode.canSet};
    Setting<BVSpeakItemUnderMouseVerbosity> speakItemUnderMouseVerbosity{
        this, "speakItemUnderMouseVerbosity", BVSpeechSettingsDomain, BVSpeakItemUnderMouseVerbosityMedium};
    const BVFieldGuard& canSetSpeakItemUnderMouseVerbosity{speakItemUnderMouseVerbosity.canSet};
    // Seconds, 0 to 5.
    Setting<double> speakItemUnderMouseDelayTime{this, "speakItemUnderMouseDelayTime", BVSpeechSettingsDomain, 1.0};
    const BVFieldGuard& canSetSpeakItemUnderMouseDelayTime{speakItemUnderMouseDelayTime.canSet};

    Setting<BVSpokenContentControllerMode> spokenContentControllerMode{
        this, "spokenContentControllerMode", BVSpeechSettingsDomain, BVSpokenContentControllerModeAutomatically};
    Setting<BVSpeakSelectionHighlightOptions> speakSelectionHighlightOptions{
        this, "speakSelectionHighlightOptions", BVSpeechSettingsDomain, BVSpeakSelectionHighlightWordsAndSentences};
    Setting<BVSpeakSelectionHighlightColor> speakSelectionWordHighlightColor{
        this, "speakSelectionWordHighlightColor", BVSpeechSettingsDomain, BVSpeakSelectionHighlightColorDefault};
    Setting<BVSpeakSelectionHighlightColor> speakSelectionSentenceHighlightColor{
        this, "speakSelectionSentenceHighlightColor", BVSpeechSettingsDomain, BVSpeakSelectionHighlightColorDefault};
    Setting<BVSpeakSelectionSentenceStyle> speakSelectionSentenceStyle{
        this, "speakSelectionSentenceStyle", BVSpeechSettingsDomain, BVSpeakSelectionSentenceStyleUnderline};

    // The stored pronunciations, in stored order; none when nothing is
    // stored. Entries that are not dictionaries are left out (logged); a
    // record's missing or ill-typed field reads as its default (logged).
    std::optional<QList<BVPronunciationSubstitutionModel>> pronunciationsList() const;
    // Stores the change an editor made from base (the records as it read
    // them) to list, merged record by record (by uuid) into what is stored
    // now: records another window or process stored meanwhile, and entries
    // that could not be read, are kept. False when the store refused it.
    bool setPronunciationsList(const QList<BVPronunciationSubstitutionModel>& base,
                               const QList<BVPronunciationSubstitutionModel>& list);
    // What an editor shows once the stored records became now: its own
    // change from base to edited, merged into now as setPronunciationsList
    // would store it.
    static QList<BVPronunciationSubstitutionModel> rebasedPronunciations(
        const QList<BVPronunciationSubstitutionModel>& base, const QList<BVPronunciationSubstitutionModel>& edited,
        const QList<BVPronunciationSubstitutionModel>& now);

private:
    BVSpeechSettings();
    void followCurrentServices();

    Platform::ServicesBinding _services;
    Platform::Subscription _changes;
};
