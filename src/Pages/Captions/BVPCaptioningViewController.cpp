#include "Pages/Captions/BVPCaptioningViewController.h"

#include "Pages/Captions/BVPCaptioningViewVistra.h"

#include "Framework/BVPClassicAlert.h"
#include "Framework/BVPUtilities.h"
#include "Platform/ColorPanel.h"
#include "Platform/FontFaces.h"
#include "Platform/FontManager.h"
#include "Platform/Log.h"
#include "Platform/NotificationCenter.h"
#include "Platform/Scheduler.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Services.h"
#include "Platform/ServicesBound.h"
#include "Platform/Support/BVCaptionAppearance.h"
#include "Platform/Support/BVCaptionSettings.h"
#include "Platform/WriteFailureReason.h"
#include "Vistra/ShownName.h"

#include <QCollator>
#include <QHash>
#include <QPointer>
#include <algorithm>
#include <utility>

using Caption = BVCaptionAppearance;

namespace {

// Whether an unusable stored profile list was logged under these services.
struct CaptionControllerUnusableListLogged {
    bool logged = false;
};

bool captionControllerProfilesForced() {
    return Platform::Services::current().preferences().isForced(QString::fromLatin1(Caption::domain),
                                                                 QString::fromLatin1(Caption::profilesKey));
}

// The default built-in profile's identifier, as this language writes it.
QString captionControllerDefaultProfileID() { return BVPLOCSTR("profile.default.defaultProfileID"); }

// format with its one "%@" replaced by argument: the argument is never read
// as a format.
QString captionControllerFormat(const QString& format, const QString& argument) {
    const qsizetype at = format.indexOf(QLatin1String("%@"));
    if (at < 0) return format;
    QString out = format;
    return out.replace(at, 2, argument);
}

// Why the store refused a new style, as the page tells it.
QString captionControllerAddRefusal(Platform::PreferenceStore& store) {
    const QString domain = QString::fromLatin1(Caption::domain);
    if (store.isForced(domain, QString::fromLatin1(Caption::profilesKey))) return BVPLOCSTR("global.setByAdministrator");
    Platform::PreferenceStore::WriteFailure failure;
    failure.domain = domain;
    if (const auto told = store.writeFailure(domain)) failure = *told;
    return captionControllerFormat(BVPLOCSTR("caption.addStyle.notSaved.message"), Platform::writeFailureReason(failure));
}

// Names in the user's order: the collator (case-blind) for text, and runs of
// digits by their value, so "Style 9" comes before "Style 10" whatever the
// collator's own numeric support.
int captionControllerCompareNames(const QCollator& collator, const QString& a, const QString& b) {
    qsizetype i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const bool da = a.at(i).isDigit(), db = b.at(j).isDigit();
        qsizetype ei = i, ej = j;
        while (ei < a.size() && a.at(ei).isDigit() == da) ++ei;
        while (ej < b.size() && b.at(ej).isDigit() == db) ++ej;
        const QStringView ra = QStringView(a).mid(i, ei - i), rb = QStringView(b).mid(j, ej - j);
        int c = 0;
        if (da && db) {
            // Compare values without leading zeros: longer is larger, else digit by digit.
            qsizetype za = 0, zb = 0;
            while (za < ra.size() - 1 && ra.at(za) == u'0') ++za;
            while (zb < rb.size() - 1 && rb.at(zb) == u'0') ++zb;
            const QStringView va = ra.mid(za), vb = rb.mid(zb);
            c = va.size() != vb.size() ? (va.size() < vb.size() ? -1 : 1) : va.compare(vb);
        } else {
            c = collator.compare(ra, rb);
        }
        if (c != 0) return c < 0 ? -1 : 1;
        i = ei;
        j = ej;
    }
    if (i < a.size()) return 1;
    if (j < b.size()) return -1;
    return 0;
}

} // namespace

BVPCaptioningViewController::BVPCaptioningViewController(QObject* parent)
    : BVPOptionsViewController(parent), _pageModel(std::make_unique<BVPCaptioningViewModel>()) {
    Platform::Services::current().colorPanel().setShowsAlpha(true);
    _pageModel->setDelegate(this);
    _pageModel->previewTextView = new BVPCaptioningPreviewView(QRect(0, 0, 403, 82));
    _pageModel->previewTextViewSheet = new BVPCaptioningPreviewView(QRect(0, 0, 403, 82));
    QStringList fonts{BVPCaptioningProfileListEntry::systemFontText(),
                      BVPCaptioningProfileListEntry::systemMonoFontText(),
                      BVPCaptioningProfileListEntry::systemMediumFontText()};
    fonts << Platform::FontManager::availableFontFamilies();
    _pageModel->availableFonts = fonts;
    // Read once: the registry builds the page around the model, so no page
    // of the controller's own is made here.
    readPreferences(nullptr);
    startListening();
    // The two switches are settings of their own domain.
    registerForTessixNotifications({QString::fromLatin1(BVDomainCaptionSettingsDidChangeNotification)});
}

BVPCaptioningViewController::~BVPCaptioningViewController() {
    _setEditingNewProfile(std::nullopt, std::nullopt);
    stopListening();
    for (const auto& preview : {_pageModel->previewTextView.get(), _pageModel->previewTextViewSheet.get()})
        if (preview && !preview->parent()) delete preview.data();
}

void BVPCaptioningViewController::startListening() {
    if (!_addedTessixObserver) {
        _addedTessixObserver = true;
        _appearanceObserver = Platform::Services::current().systemCenter().observe(
            QString::fromLatin1(Caption::changedNotification), [this](const Platform::Notification&) {
                // Each post has its own re-read: they are not merged.
                QPointer<BVPCaptioningViewController> self(this);
                Platform::Scheduler::main().postAfter(kReReadDelayMs, [self] {
                    if (self) self->readPreferences(nullptr);
                });
            });
    }
    startListeningForChanges();
}

void BVPCaptioningViewController::stopListening() {
    if (_addedTessixObserver) {
        _appearanceObserver.reset();
        _addedTessixObserver = false;
    }
    stopListeningForChanges();
}

void BVPCaptioningViewController::readPreferences(QObject* sender) {
    BVPOptionsViewController::readPreferences(sender);
    Platform::fontFaces().refresh();
    {
        const Caption::ReadBatch batch;
        _generateOrderedProfileIDCache();
    }
    _setupActiveProfile();
    _pageModel->loadStoredFields();
}

void BVPCaptioningViewController::_generateOrderedProfileIDCache() {
    std::optional<QStringList> stored = Caption::profileIDs();
    // A stored list of another type is kept aside and the built-in styles
    // listed (resetToDefaults). One management forces, or one that could
    // not be kept aside, stays as it is and the default style shows alone.
    if (!stored && !captionControllerProfilesForced()) {
        Caption::resetToDefaults();
        stored = Caption::profileIDs();
    }
    if (!stored) {
        if (!std::exchange(Platform::perServices<CaptionControllerUnusableListLogged>().logged, true))
            BVLOG_ERROR() << "Caption profiles: the stored profile list is not a dictionary and cannot be replaced; "
                             "the default style is shown";
        stored = QStringList{QString::fromLatin1(Caption::defaultProfileID)};
    }
    {
        // Names once, then a locale-aware, case-blind, numeric order.
        struct Named {
            QString id;
            std::optional<QString> name;
        };
        std::vector<Named> named;
        named.reserve(stored->size());
        // Profiles without a name are not listed; leaving them out before
        // sorting keeps the order well defined (a nameless profile would
        // compare equal to every other one).
        for (const QString& id : *stored)
            if (std::optional<QString> name = Caption::profileName(id)) named.push_back({id, std::move(name)});
        QCollator collator;
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        collator.setNumericMode(true);
        std::stable_sort(named.begin(), named.end(), [&collator](const Named& a, const Named& b) {
            if (!a.name || !b.name) return false;
            return captionControllerCompareNames(collator, *a.name, *b.name) < 0;
        });
        const QString defaultID = captionControllerDefaultProfileID();
        QStringList builtIns, own;
        for (const Named& n : named) {
            if (!n.name) continue;  // profiles without a name are not listed
            if (!Caption::isProfileEditable(n.id)) {
                if (n.id == defaultID) builtIns.prepend(n.id);
                else builtIns.append(n.id);
            } else {
                own.append(n.id);
            }
        }
        _profileIDs = builtIns + own;
    }
    // A style listed already keeps its entry, read again: the editor sheet
    // edits that entry itself, so its controls show what another window or
    // program stored, as the preview does. A change of an entry is one of
    // the page (the list's names, the editor's controls).
    QHash<QString, std::shared_ptr<BVPCaptioningProfileListEntry>> listed;
    for (const auto& entry : _pageModel->profileListEntries.get())
        if (entry) listed.insert(entry->profileID.get(), entry);
    BVPCaptioningProfileList entries;
    entries.reserve(_profileIDs.size());
    for (const QString& id : _profileIDs) {
        std::shared_ptr<BVPCaptioningProfileListEntry> entry = listed.value(id);
        if (entry) {
            entry->loadFromPrefs();
        } else {
            entry = BVPCaptioningProfileListEntry::createWithProfileID(id);
            connect(entry.get(), &Platform::ObservableObject::objectWillChange, _pageModel.get(),
                    &Platform::ObservableObject::announceChange);
        }
        entry->setDelegate(this);
        entries.append(entry);
    }
    _pageModel->profileListEntries = entries;
}

namespace {
// Stores the active style when it changes. One management forces is read,
// never written: the page shows the style it falls back to.
void captionControllerStoreActive(const QString& profileID) {
    if (Caption::activeProfileID() == profileID) return;
    if (Platform::Services::current().preferences().isForced(QString::fromLatin1(Caption::domain),
                                                             QString::fromLatin1(Caption::activeProfileKey)))
        return;
    Caption::setActiveProfileID(profileID);
}
} // namespace

void BVPCaptioningViewController::setActive(const QString& profileID) {
    _activeProfile = profileID;
    captionControllerStoreActive(profileID);
}

void BVPCaptioningViewController::_setupActiveProfile() {
    const std::optional<QString> remembered = _activeProfile;
    // Where no style is stored as the active one (or a value of another
    // type), the first style is stored as it.
    if (const std::optional<QString> stored = Caption::activeProfileID()) _activeProfile = stored;
    else if (!_profileIDs.isEmpty()) {
        writeBack([&] {
            setActive(_profileIDs.first());
        });
    }
    if (!remembered || _activeProfile != remembered) _loadActiveProfile();
}

void BVPCaptioningViewController::_loadActiveProfile() {
    // An active style no listed style holds is replaced by the first (the
    // default), which is shown and stored: a repair, written back.
    if ((!_activeProfile || !_profileIDs.contains(*_activeProfile)) && !_profileIDs.isEmpty()) {
        writeBack([&] {
            setActive(_profileIDs.first());
        });
    }
    std::optional<QString> selection;
    for (const auto& entry : _pageModel->profileListEntries.get()) {
        if (_activeProfile && entry->profileID.get() == *_activeProfile) {
            selection = entry->profileID.get();
            break;
        }
    }
    _pageModel->updateProgrammatically([&] { _pageModel->selectedProfileID = selection; });
}

qsizetype BVPCaptioningViewController::_selectedProfileIndexInTable() const {
    const auto selected = _pageModel->selectedProfileObject();
    if (!selected) return -1;
    return _pageModel->profileListEntries.get().indexOf(selected);
}

void BVPCaptioningViewController::tableViewSelectionDidChange(QObject*) {
    const qsizetype index = _selectedProfileIndexInTable();
    if (index >= 0 && index < _profileIDs.size()) setActive(_profileIDs.at(index));
    else if (!_profileIDs.isEmpty()) setActive(_profileIDs.first());
    _loadActiveProfile();
}

void BVPCaptioningViewController::pressAddButton(QObject*) { _addProfile(); }

void BVPCaptioningViewController::_addProfile() {
    Platform::PreferenceStore& store = Platform::Services::current().preferences();
    const quint64 refusedBefore = store.refusedWriteCount();
    _pageModel->addRefusal = QString();
    const std::optional<QString> made =
        _activeProfile ? Caption::createProfile(*_activeProfile) : std::optional<QString>();
    if (!made) {
        // The store refused the new style: the page says why, and opens no
        // editor for a style that is not there.
        if (store.refusedWriteCount() != refusedBefore) _pageModel->addRefusal = captionControllerAddRefusal(store);
        _loadActiveProfile();
        return;
    }
    const QString id = *made;
    _profileIDs.append(id);

    const QString base = BVPLOCSTR("profile.default.newProfileName");
    QString candidate = base;
    const auto taken = [this](const QString& name) {
        for (const QString& other : _profileIDs)
            if (Caption::profileName(other) == name) return true;
        return false;
    };
    for (unsigned long counter = 2; taken(candidate); ++counter) {
        candidate = base + QLatin1Char(' ') + QString::number(counter);
        if (counter == 499) break;  // used without a further comparison
    }
    Caption::setProfileName(id, candidate);

    _generateOrderedProfileIDCache();
    _setEditingNewProfile(id, _activeProfile);
    setActive(id);
    _loadActiveProfile();
}

void BVPCaptioningViewController::pressRemoveButton(QObject* sender) { pressProfileDeleteButton(sender); }

void BVPCaptioningViewController::pressProfileDeleteButton(QObject*) {
    if (!_activeProfile || !Caption::isProfileEditable(*_activeProfile)) return;
    const std::optional<QString> name = Caption::profileName(*_activeProfile);
    if (!name) return;
    BVPClassicAlert alert;
    const Vistra::ShownText message = Vistra::shownName(*name).in([](const QString& shown) {
        return captionControllerFormat(BVPLOCSTR("profile.warning.deleteProfile.formatter"), shown);
    });
    alert.messageText = message.shown;
    alert.wholeMessageText = message.whole;
    alert.buttons = {BVPLOCSTR("global.button.delete"), BVPLOCSTR("global.button.cancel")};
    const qsizetype recorded = _selectedProfileIndexInTable();
    QPointer<BVPCaptioningViewController> self(this);
    _deleteAlert = alert.beginSheetModalForWindow(window(), [self, recorded](int response) {
        if (!self) return;
        if (self->_selectedProfileIndexInTable() != recorded) return;
        if (!self->_activeProfile || !Caption::profileName(*self->_activeProfile)) return;
        if (response == BVPAlertFirstButtonReturn && !self->_profileIDs.isEmpty())
            self->_removeProfile(self->_activeProfile, std::nullopt);
    });
}

void BVPCaptioningViewController::_removeProfile(const std::optional<QString>& profileID,
                                                 const std::optional<QString>& preferSelection) {
    if (!profileID || _profileIDs.isEmpty() || !_profileIDs.contains(*profileID)) {
        _loadActiveProfile();
        return;
    }
    const QString removed = *profileID;  // the argument may be _activeProfile itself
    const QString next = preferSelection && _profileIDs.contains(*preferSelection) && *preferSelection != removed
                             ? *preferSelection
                             : _profileIDs.first();
    setActive(next);
    _loadActiveProfile();
    _profileIDs.removeAll(removed);
    Caption::deleteProfile(removed);
    _generateOrderedProfileIDCache();
    _loadActiveProfile();
}

void BVPCaptioningViewController::updatedProfile(BVPCaptioningProfileListEntry* entry) {
    // Only what changed: another writer's change to the rest of the style stays.
    if (entry) _editorTakeBack.noting([entry] { entry->saveUnsavedFieldsToPrefs(); });
}

// The editor's take-back holds each stored key of its style's fields, inside
// the stored styles, in the order of the fields.
void BVPCaptioningViewController::openedProfileEditor(const BVPCaptioningProfileListEntry* entry) {
    if (!entry) return _editorTakeBack.close();
    const BVSheetTakeBack::Key styles{QString::fromLatin1(Caption::domain), QString::fromLatin1(Caption::profilesKey),
                                       Platform::PreferenceScope::User, QString::fromLatin1(Caption::changedNotification),
                                       Platform::PreferenceCenter::SystemWide};
    std::vector<BVSheetTakeBack::Key> keys;
    for (const QStringList& fieldKeys : BVPCaptioningProfileListEntry::fieldKeys())
        for (const QString& key : fieldKeys) keys.push_back(BVSheetTakeBack::within(styles, {entry->profileID.get(), key}));
    _editorTakeBack.open(std::move(keys));
}

void BVPCaptioningViewController::restoreProfile(BVPCaptioningProfileListEntry*) {
    if (_editingNewProfile) {
        const QString added = *_editingNewProfile;
        const std::optional<QString> before = _selctionBeforeEditingProfile;
        _removeProfile(added, before);
        _setEditingNewProfile(std::nullopt, std::nullopt);
        return;
    }
    // Each field the editor wrote that still holds what it stored goes back
    // as the style held it (a key it lacked removed again); a field another
    // window stored since stays.
    _editorTakeBack.putBack();
    _editorTakeBack.close();
    Caption::announceChanges();
    _generateOrderedProfileIDCache();
}

void BVPCaptioningViewController::clearEditingNewProfile() { _setEditingNewProfile(std::nullopt, std::nullopt); }

void BVPCaptioningViewController::_setEditingNewProfile(const std::optional<QString>& profileID,
                                                        const std::optional<QString>& selectionBeforeEditing) {
    _editingNewProfile = profileID;
    _selctionBeforeEditingProfile = selectionBeforeEditing;
}

bool BVPCaptioningViewController::checkHasDuplicateName(const BVPCaptioningProfileListEntry* entry) const {
    if (!entry) return true;
    const QString name = entry->name.get().trimmed();
    if (name.isEmpty()) return true;
    for (const QString& id : _profileIDs) {
        if (id == entry->profileID.get()) continue;
        const std::optional<QString> other = Caption::profileName(id);
        if (other && other->compare(name, Qt::CaseInsensitive) == 0) return true;
    }
    return false;
}

void BVPCaptioningViewController::pressPreferAccessibilityCaptions(QObject*) {
    BVPreferAccessibilityCaptionsSetEnabled(_pageModel->preferAccessibilityCaptionsToggle.get());
}

void BVPCaptioningViewController::pressAutomaticSubtitlesShowWhenLanguageMismatch(QObject*) {
    BVSetAutomaticSubtitlesShowWhenLanguageMismatch(_pageModel->automaticSubtitlesShowWhenLanguageMismatch.get());
}

#include "moc_BVPCaptioningViewController.cpp"
