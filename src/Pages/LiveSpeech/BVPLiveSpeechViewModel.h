#pragma once

#include "Framework/BVPModel.h"
#include "Pages/LiveSpeech/LiveSpeechPreferences.h"
#include "Platform/LiveSpeechPhrases.h"
#include "Platform/SpeechService.h"

#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// The limit of the Recents category, by its stored count.
enum class LiveSpeechMaxRecentsOption { ten = 10, fifty = 50, oneHundred = 100, none = 1 };

namespace LiveSpeechMaxRecents {
// ten, fifty, oneHundred, none.
const std::vector<LiveSpeechMaxRecentsOption>& allCases();
// Exactly 1, 10, 50 and 100 make a case.
std::optional<LiveSpeechMaxRecentsOption> fromRawValue(int value);
inline int rawValue(LiveSpeechMaxRecentsOption option) { return int(option); }
// The number in the current locale, or the localised "none" text.
QString title(LiveSpeechMaxRecentsOption option);
// The option a stored count stands for: 1, 50 and 100 their own, anything else ten.
LiveSpeechMaxRecentsOption forStoredCount(int count);
} // namespace LiveSpeechMaxRecents

// The one model of the live-speech page and its sheets. It has no
// controller: the switch, size and voice choices read and write the support
// library each time (computed), the rest is published interface state and
// the phrases and categories, which it writes through to the phrase store.
// Another process's change of the settings only announces a change, so the
// computed settings are read again. The model is the one owner of the phrase
// categories: it reads them again on every change notice of the phrase
// store (each edit made here posts one, and so does another writer), so no
// sheet decides on a copy an earlier edit has made stale.
class BVPLiveSpeechViewModel : public BVPModel {
    Q_OBJECT
public:
    using Category = Platform::LiveSpeechCategory;
    using Phrase = Platform::LiveSpeechPhrase;

    explicit BVPLiveSpeechViewModel(QObject* parent = nullptr);
    // Also the language, the Recents limit and the saved phrases as stored
    // (another window or program changed them, or a write was refused).
    void showStoredAfterRefusal() override;

    bool enabled() const;
    void setEnabled(bool enabled);
    double fontSize() const;
    void setFontSize(double size);
    std::optional<QMap<QString, QString>> languageVoiceSelections() const;
    void setLanguageVoiceSelections(const std::optional<QMap<QString, QString>>& selections);

    const double fontSizeDefault = LiveSpeechPreferences::kDefaultFontSize;
    Platform::Published<QString> preferredLanguageForVoice{this};
    // Each assignment stores the language (empty: the system's) and makes
    // sure the voice map has an entry for it.
    BVField<QString> preferredLanguage;
    // Each change is written to the phrase manager, merged into what is
    // stored; another window's or program's change comes in (programmatically).
    BVField<QStringList> savedPhrases;
    Platform::Published<bool> showingAddCategorySheet{this, false};
    Platform::Published<bool> showingPhrasesSheet{this, false};
    Platform::Published<bool> showingDeleteAlert{this, false};
    Platform::Published<bool> showingUpdateCategoryPhraseAlert{this, false};
    Platform::Published<bool> isEditingCategory{this, false};
    Platform::Published<bool> isPhraseTaken{this, false};
    Platform::Published<QSet<QString>> usedSymbolImages{this};
    Platform::Published<QString> currentCategoryName{this};
    Platform::Published<QString> selectedCategoryName{this};
    Platform::Published<QString> selectedCategorySymbol{this};
    Platform::Published<Category> editingCategory{this};
    Platform::Published<std::vector<Phrase>> savedCategoryPhrases{this};
    Platform::Published<std::vector<Category>> savedCategories{this};
    // Each change stores its count as the phrase store's maximum.
    BVField<LiveSpeechMaxRecentsOption> phraseCountSelection;
    // What the phrase store last refused to keep, told in an alert (over the
    // phrases sheet while it is open, else over the page) until dismissed;
    // empty: nothing to tell.
    Platform::Published<QString> storeRefusal{this};

    // What the language and voice pickers list, asked for in the background
    // when the page is built: the locales that have voices and the voices.
    Platform::Published<std::optional<QStringList>> voiceLocales{this};
    Platform::Published<std::vector<Platform::SpeechVoice>> installedVoices{this};
    void fetchVoices();

    // Recents, then Saved, then the user's categories by lower-cased name
    // (a stable sort).
    void sortCategories();
    // Reads the categories from the phrase store into savedCategories,
    // sorted; the open category (editingCategory and savedCategoryPhrases)
    // follows its stored record while the store still has it.
    void reloadCategories();
    // The category with this identifier as last read; none when it is gone.
    std::optional<Category> categoryWithIdentifier(const QString& identifier) const;
    static void sortCategories(std::vector<Category>& categories);

private:
    void preferredLanguageChanged();
    // The saved phrases another window or program stored, into savedPhrases.
    void followSavedPhrases();
    // The saved phrases as this page read or last wrote them.
    QStringList _savedPhrasesWritten;
    bool _writingSavedPhrases = false;
};
