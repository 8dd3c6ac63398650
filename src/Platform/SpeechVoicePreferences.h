#pragma once

#include <QString>
#include <optional>

namespace Platform {

// The speech voice choices, in "com.orvelle.speech.voice.prefs": the system
// speech language, the voice chosen for each language and the language
// chosen for each macro-language. Main thread only.
namespace SpeechVoicePreferences {

inline constexpr const char* kDomain = "com.orvelle.speech.voice.prefs";
inline constexpr const char* kSystemLanguageKey = "SystemTTSLanguage";
inline constexpr const char* kVoiceSelectionsKey = "VoiceSelectionsByLanguage";
inline constexpr const char* kMacroLanguageSelectionsKey = "MacroLanguageSelections";
inline constexpr const char* kDefaultVoiceChangedNotification = "com.orvelle.speech.DefaultVoiceChangedNotification";

// The stored system speech language, when it is text.
std::optional<QString> storedSystemLanguage();
// Stores the language (none removes it), then posts the default-voice
// notification on the distributed centre, also when nothing changed.
void setSystemLanguage(const std::optional<QString>& language);
// The stored language, else the system's ("C" reads "en").
QString currentSystemLanguage();
// The system locale's language ("C" reads "en").
QString systemLocaleLanguage();

// Whether management forces the system speech language, or the voice choices.
bool isSystemLanguageForced();
bool areVoiceSelectionsForced();

// The voice chosen for a language, when one is stored as text.
std::optional<QString> voiceIdentifier(const QString& language);
// Stores the choice (empty removes it) and posts the default-voice notification.
void setVoiceIdentifier(const QString& language, const QString& identifier);

// The language chosen for a macro-language ("zh" → "cmn"), when stored.
std::optional<QString> macroLanguageSelection(const QString& macroLanguage);
void setMacroLanguageSelection(const QString& macroLanguage, const QString& language);

} // namespace SpeechVoicePreferences
} // namespace Platform
