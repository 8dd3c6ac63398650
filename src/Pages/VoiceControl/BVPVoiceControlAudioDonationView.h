#pragma once

#include "Vistra/View.h"

#include <QString>

// The sheet that asks whether recordings of voice control may be shared to
// improve the assistive voice features. Share and Don't Share write the
// settings library's switch once and close the sheet; the privacy button
// shows our privacy notice for the feature and leaves the sheet open.
struct BVPVoiceControlAudioDonationView {
    QString improveAssistiveVoiceFeatureIdentifier;

    Vistra::View body() const;
    operator Vistra::View() const { return body(); }

    // The privacy notice's text for a feature; empty for one we have none for.
    static QString privacyNoticeKey(const QString& identifier);
    // Shows the privacy notice over window; nothing for an unknown feature.
    static void presentPrivacyNotice(const QString& identifier, QWidget* window);
};
