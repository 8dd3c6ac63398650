#pragma once

#include "Controls/BVPPanelView.h"
#include "Pages/LiveSpeech/BVPLiveSpeechViewModel.h"
#include "Vistra/Binding.h"
#include "Vistra/HostingWidget.h"
#include "Vistra/View.h"

#include <QString>
#include <optional>

// The live-speech page: the switch with its description, the language, the
// voice of that language and the text size; then the phrase categories (on
// a device with categories, or with the debug switch on) or the flat saved
// phrases. Its footer adds a category. Revealed keys scroll to their row.
struct BVPLiveSpeechViewVistra {
    BVPLiveSpeechViewModel& model;
    // The voice picker's extra option: the system voice.
    static inline const QString systemDefaultID = QStringLiteral("system");

    Vistra::View body() const;
    Vistra::View footer() const;

    // Device capability "LiveSpeechCategories", or the debug switch.
    static bool categoriesAvailable();
    // The language code of a language identifier ("en-US" gives "en").
    static QString languageCode(const QString& identifier);
    // The voice stored for model.preferredLanguageForVoice ("system" when
    // there is none); setting stores a changed choice for that language.
    static Vistra::Binding<QString> voiceBinding(BVPLiveSpeechViewModel& model);

    // The switch's description: the localised text with its first bracketed
    // part standing for the live-speech symbol (before, after), or none when
    // it has no such part.
    struct ToggleDescription {
        QString before;
        QString after;
    };
    static std::optional<ToggleDescription> splitToggleDescription(const QString& text);

    // The page contract (see BVPZoomViewVistra).
    BVPPageContent content() const;
    static Vistra::HostingWidget* make(BVPLiveSpeechViewModel& model);
};
