/*
 * Turns a list of locales into the rows of the pop-up, and turns the current row back into a
 * language item by way of the identifier kept as the row's data.
 */
#include "Platform/Dictation/DictationLanguagePopUpButton.h"

#include <QSignalBlocker>

namespace Platform::Dictation {

void DictationLanguagePopUpButton::rebuild(const QString& selection, const QStringList& networkLocales,
                                           const QStringList& offlineLocales) {
    std::vector<DictationLanguageItem> items;
    const QStringList& locales = _onlyNetwork ? networkLocales : offlineLocales;
    for (const QString& locale : locales) {
        if (auto item = DictationLanguageItem::forLocale(locale)) {
            item->setShowsCountry(true);
            items.push_back(*item);
        }
    }
    items = DictationLanguageItem::arranged(std::move(items));
    // Refilling changes the current index several times, so signals stay blocked until the method
    // returns.
    const QSignalBlocker blocker(this);
    clear();
    int selected = -1;
    for (const DictationLanguageItem& item : items) {
        // count() before the row is added is the index that row will get; the first match wins.
        if (selected < 0 && DictationLanguageItem::isSameLocale(item.localeIdentifier(), selection)) selected = count();
        addItem(item.title(), item.localeIdentifier());
    }
    // Without a match this is -1, which undoes the combo box's own selection of its first row.
    setCurrentIndex(selected);
}

std::optional<DictationLanguageItem> DictationLanguagePopUpButton::selectedLanguageItem() const {
    if (currentIndex() < 0) return std::nullopt;
    auto item = DictationLanguageItem::forLocale(currentData().toString());
    if (item) item->setShowsCountry(true);
    return item;
}

} // namespace Platform::Dictation

#include "moc_DictationLanguagePopUpButton.cpp"
