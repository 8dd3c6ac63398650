#pragma once

#include "Platform/Dictation/DictationLanguageItem.h"

#include <QComboBox>
#include <QStringList>
#include <optional>
#include <vector>

namespace Platform::Dictation {

// The pop-up of recognition languages: one item per locale, titled with its
// country, in title order. The item data is the locale identifier.
class DictationLanguagePopUpButton : public QComboBox {
    Q_OBJECT
public:
    explicit DictationLanguagePopUpButton(QWidget* parent = nullptr) : QComboBox(parent) {}

    bool listsOnlyNetworkSupportedLanguages() const { return _onlyNetwork; }
    void setListsOnlyNetworkSupportedLanguages(bool only) { _onlyNetwork = only; }
    // Languages whose data is not installed would be marked as downloadable;
    // every language listed here is installed.
    bool marksDownloadableLanguages() const { return _marksDownloadable; }
    void setMarksDownloadableLanguages(bool marks) { _marksDownloadable = marks; }

    // Lists the offline locales (and, unless only network languages are
    // listed, nothing else: none are served over a network here), selecting
    // the one that is the same locale as selection. Emits nothing.
    void rebuild(const QString& selection, const QStringList& networkLocales, const QStringList& offlineLocales);
    std::optional<DictationLanguageItem> selectedLanguageItem() const;

private:
    bool _onlyNetwork = true;
    bool _marksDownloadable = false;
};

} // namespace Platform::Dictation
