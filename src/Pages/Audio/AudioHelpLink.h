#pragma once

#include "Framework/BVPHelp.h"
#include "Platform/Localization.h"
#include "Vistra/Text.h"

// Help anchors of the audio page's sections.
inline constexpr char kAudioHelpAnchorLoudNoiseReduction[] = "brivel-audio-loud-noise-reduction";
inline constexpr char kAudioHelpAnchorBackgroundSounds[] = "brivel-audio-background-sounds";

// A link titled title that opens anchor of the pane's help book.
inline Vistra::Text audioHelpLink(const QString& title, const QString& anchor) {
    const QString text = QStringLiteral("[") + title + QStringLiteral("](") + BVPHelp::linkTarget(anchor) +
                         QStringLiteral(")");
    return Vistra::Text::markdown(Vistra::verbatim(text)).onOpenLink([anchor](const QString&) {
        BVPHelp::openAnchor(anchor);
        return true;
    });
}
