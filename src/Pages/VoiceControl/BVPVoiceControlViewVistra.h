#pragma once

#include "Controls/BVPPanelView.h"
#include "Pages/VoiceControl/BVPVoiceControlViewModel.h"
#include "Vistra/View.h"

#include <optional>

// The voice-control page: the switch, language, microphone, hints and
// sound; the overlay with its fading; the tutorial; the audio-donation
// switch. Its footer holds the Commands and Vocabulary buttons, the options
// menu (import, export and delete-all of vocabulary and commands) and help.
struct BVPVoiceControlViewVistra {
    BVPVoiceControlViewModel& model;

    // The page's own state: the audio-donation sheet is shown.
    class State : public Platform::ObservableObject {
    public:
        Platform::Published<bool> isShowingAudioDonationSheet{this, false};
    };

    Vistra::View body(State& state) const;
    Vistra::View footer() const;

    // The row or menu that holds an anchor, and opening the sheet that holds it.
    static std::optional<AnyNavKey> deepLinkTarget(const QString& anchor);
    void openDeepLink(const QString& anchor) const;

    // The tutorial row's second line.
    static QString tutorialSubtitleKey(const BVPVoiceControlViewModel& model);
    // The fade delay's spoken label: "Fade after (2.00 seconds)".
    static QString fadeDelayAccessibilityLabel(double delay);

    BVPPageContent content() const;
    static Vistra::HostingWidget* make(BVPVoiceControlViewModel& model);
};

// One caution line: a warning symbol and the text of key (the key itself
// when no strings table has it).
struct WarningText {
    QString key;
    Vistra::View body() const;
    operator Vistra::View() const { return body(); }
};
