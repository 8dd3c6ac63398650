/*
 * Reads and edits phrase categories stored as a list of maps in the preference store. A read
 * decodes that list, adds the built-in categories it lacks and passes through a per-services
 * holder of the last decoded result. An edit runs a lambda on freshly decoded records inside one
 * preference update, then encodes them back over the raw entries they came from. Callers get
 * copies, so each edit finds its target again by category identifier and phrase text. The flat
 * saved list and the Recents limit are separate values with plain reads and writes.
 */
#include "Platform/LiveSpeechPhrases.h"

#include "Platform/DecodedStoredList.h"
#include "Platform/Localization.h"
#include "Platform/Log.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Services.h"
#include "Platform/ServicesBound.h"
#include "Platform/StoredListMerge.h"

#include <QHash>
#include <QUuid>
#include <QVariantList>
#include <QVariantMap>
#include <functional>

namespace Platform {
namespace {
// These key names are the stored format: under a changed Text or Identifier key, records already
// stored would no longer decode.
const QString kLsIdentifier = QStringLiteral("Identifier");
const QString kLsName = QStringLiteral("Name");
const QString kLsSymbol = QStringLiteral("Symbol");
const QString kLsPhrases = QStringLiteral("Phrases");
const QString kLsText = QStringLiteral("Text");
const QString kLsInput = QStringLiteral("InputIdentifier");
const QString kLsDate = QStringLiteral("CreationDate");

// Tests the stored type itself, because QVariant would also convert a number to a string and a
// wrongly typed record would pass as text.
bool lsIsString(const QVariant& v) { return v.typeId() == QMetaType::QString; }

// Read in one pass over the record's keys: a category can hold thousands
// of phrases, read again each time its sheet opens.
std::optional<LiveSpeechPhrase> decodeLiveSpeechPhrase(const QVariant& entry, const QString& categoryIdentifier) {
    // toMap() gives an empty map for other types, so the type is checked first and a wrong entry
    // is refused outright.
    if (entry.typeId() != QMetaType::QVariantMap) return std::nullopt;
    const QVariantMap map = entry.toMap();
    // These point into map, which therefore has to stay alive and unchanged until the phrase is
    // built.
    const QVariant* text = nullptr;
    const QVariant* input = nullptr;
    const QVariant* date = nullptr;
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        if (it.key() == kLsText) text = &it.value();
        else if (it.key() == kLsInput) input = &it.value();
        else if (it.key() == kLsDate) date = &it.value();
    }
    // Only the text is required. A record without an input identifier gets an empty one, and a
    // record without a date gets an invalid QDateTime, which the encoder leaves out again.
    if (!text || !lsIsString(*text)) return std::nullopt;
    LiveSpeechPhrase phrase{text->toString(), input ? input->toString() : QString(), categoryIdentifier,
                            date ? date->toDateTime() : QDateTime()};
    return phrase;
}

// The category identifier is not written: the phrase sits inside its category's record, and
// decoding takes the identifier from there.
QVariantMap encodeLiveSpeechPhrase(const LiveSpeechPhrase& phrase) {
    QVariantMap map{{kLsText, phrase.text}, {kLsInput, phrase.inputIdentifier}};
    // A phrase stored without a date keeps none: no date is no value to store.
    if (phrase.creationDate.isValid()) map.insert(kLsDate, phrase.creationDate);
    return map;
}

// Any identifier other than recentsIdentifier is built as Saved, so callers must have established
// that it is one of the two. Exactly one of the recents and saved flags is set, and the edits rely
// on these flags to tell built-in categories from the user's.
LiveSpeechCategory builtInCategory(const QString& identifier) {
    LiveSpeechCategory category;
    category.categoryIdentifier = identifier;
    const bool recents = identifier == LiveSpeechPhraseStore::recentsIdentifier;
    category.name = recents ? QStringLiteral("Recents") : QStringLiteral("Saved");
    category.localizedName = localized(recents ? "liveSpeech.category.recents" : "liveSpeech.category.saved");
    category.symbol = recents ? QStringLiteral("clock") : QStringLiteral("star");
    category.recents = recents;
    category.saved = !recents;
    return category;
}

std::optional<LiveSpeechCategory> decodeLiveSpeechCategory(const QVariant& entry) {
    if (entry.typeId() != QMetaType::QVariantMap) return std::nullopt;
    const QVariantMap map = entry.toMap();
    if (!lsIsString(map.value(kLsIdentifier))) return std::nullopt;
    const QString identifier = map.value(kLsIdentifier).toString();
    LiveSpeechCategory category;
    // A built-in category takes its name and symbol from the code, so a record with just an
    // identifier and phrases is enough. A user category has no such source and is refused when
    // either is missing or not a string.
    if (identifier == LiveSpeechPhraseStore::recentsIdentifier || identifier == LiveSpeechPhraseStore::savedIdentifier) {
        category = builtInCategory(identifier);
    } else {
        if (!lsIsString(map.value(kLsName)) || !lsIsString(map.value(kLsSymbol))) return std::nullopt;
        category.categoryIdentifier = identifier;
        category.name = map.value(kLsName).toString();
        category.localizedName = category.name;
        category.symbol = map.value(kLsSymbol).toString();
    }
    // A record without phrases gives an empty list here, so the category still decodes.
    const QVariantList phrases = map.value(kLsPhrases).toList();
    for (qsizetype i = 0; i < phrases.size(); ++i) {
        // One bad phrase does not cost the category: the others are kept in order, and the bad one
        // stays in the raw record for encoded() to merge with.
        if (std::optional<LiveSpeechPhrase> phrase = decodeLiveSpeechPhrase(phrases.at(i), identifier))
            category.phrases.push_back(std::move(*phrase));
        else
            BVLOG_ERROR() << "Live speech: phrase " << i << " of category " << identifier
                          << " does not decode; it is skipped";
    }
    return category;
}

QVariantMap encodeLiveSpeechCategory(const LiveSpeechCategory& category) {
    QVariantList phrases;
    for (const LiveSpeechPhrase& phrase : category.phrases) phrases.append(encodeLiveSpeechPhrase(phrase));
    QVariantMap map{{kLsIdentifier, category.categoryIdentifier.value_or(QString())}, {kLsPhrases, phrases}};
    // Decoding ignores a stored name or symbol for the built-in categories, so none is written for
    // them.
    if (!category.saved && !category.recents) {
        map.insert(kLsName, category.name);
        map.insert(kLsSymbol, category.symbol);
    }
    return map;
}

// Identifies a phrase by its text for the merge in encoded(). An entry that is not a map yields an
// empty map and so no key, the same as a record without a text.
std::optional<QString> liveSpeechPhraseKey(const QVariant& entry) {
    const QVariant text = entry.toMap().value(kLsText);
    if (!lsIsString(text)) return std::nullopt;
    return text.toString();
}

// Used for the phrases as read and again for the phrases after a change, so the merge gets both
// lists in the same form.
QVariantList encodeLiveSpeechPhrases(const std::vector<LiveSpeechPhrase>& phrases) {
    QVariantList out;
    for (const LiveSpeechPhrase& phrase : phrases) out.append(encodeLiveSpeechPhrase(phrase));
    return out;
}

// The stored categories: each entry's record (none where it does not
// decode), with the built-in ones added when missing. A write changes only
// what a change did to the records: a stored category keeps its other keys
// and the phrases that do not decode, where they stood.
struct LiveSpeechStoredCategories {
    // Entry i of raw and entry i of decoded describe the same category, so additions and removals
    // must be made to both. An invalid QVariant in raw stands for a category that has no stored
    // record yet.
    QVariantList raw;
    std::vector<std::optional<LiveSpeechCategory>> decoded;
    QHash<QString, QVariantList> phrasesAsRead;  // by category identifier; kept for a write only

    // A read reports what does not decode; a write keeps the phrases as read,
    // to store only its own change of them.
    enum class Use { read, write };
    explicit LiveSpeechStoredCategories(const QVariant& stored, Use use) {
        const bool report = use == Use::read;
        // An invalid value means that nothing was stored, which is normal and not reported. With a
        // value of another type raw stays empty, and the loop below has nothing to decode.
        if (stored.isValid() && stored.typeId() != QMetaType::QVariantList) {
            if (report)
                BVLOG_ERROR() << "Live speech: the stored categories are not a list; none but the built-in ones are "
                                 "shown, and the next change keeps them under a key of their own";
        } else {
            raw = stored.toList();
        }
        for (qsizetype i = 0; i < raw.size(); ++i) {
            decoded.push_back(decodeLiveSpeechCategory(raw.at(i)));
            // The phrases are copied before the change runs; afterwards the decoded list alone
            // could not show which phrases were added or removed.
            if (decoded.back() && use == Use::write)
                phrasesAsRead.insert(decoded.back()->categoryIdentifier.value_or(QString()),
                                     encodeLiveSpeechPhrases(decoded.back()->phrases));
            else if (!decoded.back() && report)
                BVLOG_ERROR() << "Live speech: category " << i << " does not decode; it is skipped";
        }
        // After this loop find() succeeds for both built-in identifiers, which categories()
        // depends on when it dereferences the result. Missing ones go at the end, so the indexes
        // of stored entries do not shift.
        for (const QString& builtIn : {LiveSpeechPhraseStore::recentsIdentifier, LiveSpeechPhraseStore::savedIdentifier})
            if (!find(builtIn)) {
                raw.append(QVariant());
                decoded.push_back(builtInCategory(builtIn));
            }
    }

    // Returns the first match, or null. The pointer leads into decoded, so adding or erasing a
    // category can leave it dangling; changing a category's phrases does not.
    LiveSpeechCategory* find(const QString& identifier) {
        for (auto& category : decoded)
            if (category && category->categoryIdentifier == identifier) return &*category;
        return nullptr;
    }

    // Builds the list to store, in the order of decoded. Entries that did not decode go out
    // untouched, stored categories are merged with their old record, and new ones are written from
    // their decoded form alone.
    QVariantList encoded() const {
        QVariantList out;
        for (std::size_t i = 0; i < decoded.size(); ++i) {
            const QVariant& stored = raw.at(qsizetype(i));
            if (!decoded[i]) {
                out.append(stored);
                continue;
            }
            const LiveSpeechCategory& category = *decoded[i];
            // A built-in category not stored and still empty stays unwritten:
            // a change of another category adds nothing to the list.
            if (!stored.isValid() && (category.recents || category.saved) && category.phrases.empty()) continue;
            // Holds only the keys this code knows. For a new category, whose raw entry is invalid,
            // this map is the whole record.
            QVariantMap map = encodeLiveSpeechCategory(category);
            if (stored.typeId() == QMetaType::QVariantMap) {
                QVariantMap kept = stored.toMap();
                const QString identifier = category.categoryIdentifier.value_or(QString());
                const QVariantList phrases = mergeStoredListChange(phrasesAsRead.value(identifier),
                                                                   encodeLiveSpeechPhrases(category.phrases),
                                                                   kept.value(kLsPhrases), liveSpeechPhraseKey);
                // A category stored without phrases stays so while it has none.
                if (kept.contains(kLsPhrases) || !phrases.isEmpty()) map.insert(kLsPhrases, phrases);
                else map.remove(kLsPhrases);
                // Laying the new values over the old record keeps the keys not named here. If a
                // stored category has Identifier, Name, Symbol, Phrases and one further key, a
                // rename replaces Name and leaves the further key in place.
                for (auto it = map.cbegin(); it != map.cend(); ++it) kept.insert(it.key(), it.value());
                map = kept;
            }
            out.append(map);
        }
        return out;
    }
};

void lsFail(QString* error, const QString& message) {
    if (error) *error = message;
}

// Changes the stored categories in one step under the store's lock; change
// answers false (with error) to leave them as they are.
bool changeLiveSpeechCategories(const std::function<bool(LiveSpeechStoredCategories&, QString*)>& change,
                                QString* error) {
    // Tells a refused change from a failed write once update() has returned: a refusal leaves it
    // false.
    bool changed = false;
    const QString& key = LiveSpeechPhraseStore::categoriesKey;
    const bool written = Services::current().preferences().update(LiveSpeechPhraseStore::domain, [&](QVariantMap& values) {
        // Decoding inside the update means the change applies to what is stored at that moment,
        // not to a copy the caller read earlier.
        LiveSpeechStoredCategories categories(values.value(key), LiveSpeechStoredCategories::Use::write);
        if (!change(categories, error)) return;
        changed = true;
        // Must come before the insert, which would overwrite a value that is not a list.
        setStoredValueOfAnotherTypeAside(values, key, QMetaType::QVariantList, QStringLiteral("Live speech categories"));
        values.insert(key, categories.encoded());
    });
    // A refused change has already set its own message, if it has one, so the write failure is
    // reported only when the change itself went through.
    if (changed && !written) lsFail(error, QStringLiteral("the phrase store could not be written"));
    return changed && written;
}

QString lsUnknown(const QString& identifier) { return QStringLiteral("no category %1").arg(identifier); }
} // namespace

bool LiveSpeechPhraseStore::isForced(const QString& key) {
    return Services::current().preferences().isForced(domain, key);
}

namespace {
// The categories as last read: the model reads them on every change notice
// and each time a category's sheet opens, thousands of phrases each time.
struct LiveSpeechCategoriesRead : DecodedStoredList<std::vector<LiveSpeechCategory>> {};
} // namespace

std::vector<LiveSpeechCategory> LiveSpeechPhraseStore::categories() {
    std::vector<LiveSpeechCategory> list = perServices<LiveSpeechCategoriesRead>().get(
        Services::current().preferences().value(domain, categoriesKey), [](const QVariant& value) {
            LiveSpeechStoredCategories stored(value, LiveSpeechStoredCategories::Use::read);
            std::vector<LiveSpeechCategory> decoded;
            // Puts Recents and Saved first wherever they stand in the stored list.
            for (const QString& builtIn : {recentsIdentifier, savedIdentifier})
                decoded.push_back(std::move(*stored.find(builtIn)));
            // The flags are plain bools and survive the moves above, so the moved-from built-in
            // entries are still recognised and skipped here.
            for (auto& category : stored.decoded)
                if (category && !category->recents && !category->saved) decoded.push_back(std::move(*category));
            return decoded;
        });
    // The built-in ones are named in the language shown now.
    for (LiveSpeechCategory& category : list)
        if (category.recents || category.saved)
            category.localizedName = builtInCategory(category.categoryIdentifier.value_or(QString())).localizedName;
    return list;
}

std::optional<LiveSpeechCategory> LiveSpeechPhraseStore::addCategory(const QString& name, const QString& symbol,
                                                                     QString* error) {
    // Trimming serves only the test: the name is stored as given, with any spaces around it.
    if (name.trimmed().isEmpty() || symbol.isEmpty()) {
        lsFail(error, QStringLiteral("a category needs a name and a symbol"));
        return std::nullopt;
    }
    LiveSpeechCategory category;
    // The identifier is random and independent of the name, so two categories may share a name and
    // a rename leaves the identifier as it was.
    category.categoryIdentifier = QUuid::createUuid().toString(QUuid::WithoutBraces);
    category.name = name;
    category.localizedName = name;
    category.symbol = symbol;
    const bool added = changeLiveSpeechCategories(
        [&category](LiveSpeechStoredCategories& stored, QString*) {
            // The invalid raw entry keeps both lists the same length and makes encoded() write the
            // category as a new record.
            stored.raw.append(QVariant());
            stored.decoded.push_back(category);
            return true;
        },
        error);
    // The category is handed out only after the write succeeded, so a caller never holds an
    // identifier that was not stored.
    if (!added) return std::nullopt;
    return category;
}

bool LiveSpeechPhraseStore::renameCategory(const QString& categoryIdentifier, const QString& name, QString* error) {
    if (name.trimmed().isEmpty()) {
        lsFail(error, QStringLiteral("a category needs a name"));
        return false;
    }
    return changeLiveSpeechCategories(
        [&](LiveSpeechStoredCategories& stored, QString* e) {
            LiveSpeechCategory* category = stored.find(categoryIdentifier);
            // Built-in categories are answered as unknown, since their names come from the code
            // and a new one would not be written.
            if (!category || category->recents || category->saved) {
                lsFail(e, lsUnknown(categoryIdentifier));
                return false;
            }
            // Only name is stored; localizedName is set to match, as decoding does for a user
            // category.
            category->name = category->localizedName = name;
            return true;
        },
        error);
}

bool LiveSpeechPhraseStore::changeCategorySymbol(const QString& categoryIdentifier, const QString& symbol,
                                                 QString* error) {
    if (symbol.isEmpty()) {
        lsFail(error, QStringLiteral("a category needs a symbol"));
        return false;
    }
    return changeLiveSpeechCategories(
        [&](LiveSpeechStoredCategories& stored, QString* e) {
            LiveSpeechCategory* category = stored.find(categoryIdentifier);
            // The same rule as for a rename: a built-in symbol is fixed in the code, so the change
            // is refused.
            if (!category || category->recents || category->saved) {
                lsFail(e, lsUnknown(categoryIdentifier));
                return false;
            }
            category->symbol = symbol;
            return true;
        },
        error);
}

// Gives no result: an unknown identifier, a built-in one and a failed write all pass without
// notice to the caller.
void LiveSpeechPhraseStore::deleteCategory(const QString& categoryIdentifier) {
    changeLiveSpeechCategories(
        [&](LiveSpeechStoredCategories& stored, QString*) {
            for (std::size_t i = 0; i < stored.decoded.size(); ++i) {
                const auto& category = stored.decoded[i];
                if (category && !category->recents && !category->saved &&
                    category->categoryIdentifier == categoryIdentifier) {
                    // Both lists lose the same index. If only decoded[2] were erased, the category
                    // that was at 3 would move to 2 and be merged into the deleted category's
                    // record.
                    stored.decoded.erase(stored.decoded.begin() + std::ptrdiff_t(i));
                    stored.raw.removeAt(qsizetype(i));
                    // Leaves the loop at once, because the erase has invalidated the reference and
                    // shifted the later indexes.
                    return true;
                }
            }
            return false;
        },
        nullptr);
}

// Changes the store and not this object, hence const: the new phrase shows up in the next
// categories() result, not in phrases here.
bool LiveSpeechCategory::addPhrase(const QString& text, const QString& inputIdentifier, QString* error) const {
    if (text.trimmed().isEmpty()) {
        lsFail(error, QStringLiteral("a phrase needs a text"));
        return false;
    }
    const QString identifier = categoryIdentifier.value_or(QString());
    // Separates a duplicate from a real refusal, since the lambda answers false for both. A
    // duplicate writes nothing and still counts as success.
    bool alreadyThere = false;
    const bool added = changeLiveSpeechCategories(
        [&](LiveSpeechStoredCategories& stored, QString* e) {
            LiveSpeechCategory* category = stored.find(identifier);
            if (!category) {
                lsFail(e, lsUnknown(identifier));
                return false;
            }
            // The comparison is exact, so "Hello" and "hello" are two phrases, and so are texts
            // that differ only in surrounding spaces.
            for (const LiveSpeechPhrase& phrase : category->phrases)
                if (phrase.text == text) {
                    alreadyThere = true;
                    return false;
                }
            category->phrases.push_back({text, inputIdentifier, identifier, QDateTime::currentDateTimeUtc()});
            return true;
        },
        error);
    return added || alreadyThere;
}

bool LiveSpeechCategory::deletePhrase(const LiveSpeechPhrase& phrase, QString* error) const {
    return changeLiveSpeechCategories(
        [&](LiveSpeechStoredCategories& stored, QString* e) {
            // The category comes from the phrase's own record, not from the object this is called
            // on.
            LiveSpeechCategory* category = stored.find(phrase.categoryIdentifier);
            if (!category) {
                lsFail(e, lsUnknown(phrase.categoryIdentifier));
                return false;
            }
            const auto before = category->phrases.size();
            // Matches on text alone, so the input identifier and date of the given record need not
            // agree with the stored ones, and every phrase with that text goes. An unchanged size
            // then means that nothing matched.
            std::erase_if(category->phrases, [&](const LiveSpeechPhrase& p) { return p.text == phrase.text; });
            if (category->phrases.size() == before) {
                lsFail(e, QStringLiteral("no phrase \"%1\" in category %2").arg(phrase.text, phrase.categoryIdentifier));
                return false;
            }
            return true;
        },
        error);
}

bool LiveSpeechPhraseStore::updatePhraseText(const QString& text, const QString& categoryIdentifier,
                                             const QString& newText, QString* error) {
    if (newText.trimmed().isEmpty()) {
        lsFail(error, QStringLiteral("a phrase needs a text"));
        return false;
    }
    return changeLiveSpeechCategories(
        [&](LiveSpeechStoredCategories& stored, QString* e) {
            LiveSpeechCategory* category = stored.find(categoryIdentifier);
            if (!category) {
                lsFail(e, lsUnknown(categoryIdentifier));
                return false;
            }
            for (LiveSpeechPhrase& phrase : category->phrases)
                if (phrase.text == text) {
                    // Changes the first match in place, so the phrase keeps its position, input
                    // identifier and creation date.
                    phrase.text = newText;
                    return true;
                }
            lsFail(e, QStringLiteral("no phrase \"%1\" in category %2").arg(text, categoryIdentifier));
            return false;
        },
        error);
}

bool LiveSpeechPhraseStore::movePhrase(const QString& text, const QString& sourceCategoryIdentifier,
                                       const QString& targetCategoryIdentifier, QString* error) {
    return changeLiveSpeechCategories(
        [&](LiveSpeechStoredCategories& stored, QString* e) {
            // Both pointers lead into the same vector of categories. They stay valid together
            // because the steps below change only the phrase lists inside.
            LiveSpeechCategory* source = stored.find(sourceCategoryIdentifier);
            LiveSpeechCategory* target = stored.find(targetCategoryIdentifier);
            if (!source || !target) {
                // When both are unknown, the source is the one named in the error.
                lsFail(e, lsUnknown(source ? targetCategoryIdentifier : sourceCategoryIdentifier));
                return false;
            }
            const auto found = std::find_if(source->phrases.begin(), source->phrases.end(),
                                            [&](const LiveSpeechPhrase& p) { return p.text == text; });
            if (found == source->phrases.end()) {
                lsFail(e, QStringLiteral("no phrase \"%1\" in category %2").arg(text, sourceCategoryIdentifier));
                return false;
            }
            // Copied first, because the erase invalidates found.
            LiveSpeechPhrase moved = *found;
            source->phrases.erase(found);
            moved.categoryIdentifier = targetCategoryIdentifier;
            // Checked after the erase, so a move within one category does not meet the phrase
            // itself: moving A in A, B, C gives B, C, A in the decoded list.
            const bool held = std::any_of(target->phrases.begin(), target->phrases.end(),
                                          [&](const LiveSpeechPhrase& p) { return p.text == text; });
            // If the target already has the text, its own phrase stays with its date and input
            // identifier, and the moved one is dropped. Either way the phrase has left the source.
            if (!held) target->phrases.push_back(moved);
            return true;
        },
        error);
}

int LiveSpeechPhraseStore::maximumPreferredPhraseCount() {
    const QVariant stored = Services::current().preferences().value(domain, maximumCountKey);
    bool ok = false;
    const int count = stored.toInt(&ok);
    // toInt() would also read a number out of a string, so strings are excluded by type. A stored
    // integer 25 gives 25, the string "25" gives 10, and a stored 0 or negative number is returned
    // as it is.
    return stored.isValid() && ok && stored.typeId() != QMetaType::QString ? count : 10;
}

void LiveSpeechPhraseStore::setMaximumPreferredPhraseCount(int count) {
    Services::current().preferences().setValue(domain, maximumCountKey, count);
}

// Reads a list of its own, apart from the phrases of the Saved category, so a change to one does
// not show in the other. Nothing stored gives an empty list.
QStringList LiveSpeechPhraseManager::savedPhrases() const {
    const QVariant stored = Services::current().preferences().value(LiveSpeechPhraseStore::domain,
                                                                   LiveSpeechPhraseStore::savedPhrasesKey);
    QStringList phrases;
    for (const QVariant& entry : stored.toList()) {
        if (lsIsString(entry)) phrases << entry.toString();
        else BVLOG_ERROR() << "Live speech: a saved phrase that is not a text is skipped";
    }
    return phrases;
}

// Replaces the whole list. Each text becomes a string value of its own in a QVariantList, the form
// that savedPhrases() accepts entry by entry.
void LiveSpeechPhraseManager::setSavedPhrases(const QStringList& phrases) {
    Services::current().preferences().setValue(LiveSpeechPhraseStore::domain, LiveSpeechPhraseStore::savedPhrasesKey,
                                               QVariant(QVariantList(phrases.begin(), phrases.end())));
}

} // namespace Platform
