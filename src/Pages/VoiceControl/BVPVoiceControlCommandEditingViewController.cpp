/*
 * Holds the command being edited and sends its property changes down one path. updateItem keeps
 * the values that differ, applyRecorded writes them and runs the after-effects, and a
 * ChangeCommand on the undo stack remembers both sides. Undo and redo come back through
 * replayRecorded, which looks the item up by identifier, so a step still works when another item
 * is current. A null marker in the recorded maps means "no value", which lets a step clear a
 * property again. In creation mode applyRecorded skips the write to preferences.
 */
#include "Pages/VoiceControl/BVPVoiceControlCommandEditingViewController.h"

#include "Platform/Dictation/DictationCommandKeys.h"
#include "Platform/Dictation/DictationServices.h"
#include "Platform/Localization.h"
#include "Platform/Log.h"
#include "Platform/NotificationCenter.h"
#include "Platform/RunningApplications.h"
#include "Platform/Services.h"
#include "Platform/Support/BVShortcutWorkflow.h"

#include <QFileInfo>
#include <QUndoCommand>
#include <QUrl>
#include <utility>

// The editor's command and its change path: creation set-up, undo steps,
// saving. Its view, its menus and its paste text are in the sources beside
// this one (…View.cpp, …Menus.cpp, …PasteText.cpp).

namespace Dictation = Platform::Dictation;
using Dictation::DictationCommandItem;
using Dictation::DictationCommandItemPtr;

QString BVPVoiceControlCommandEditingViewController::editorTypeOf(const DictationCommandItem& item) {
    return item.customProperty(QStringLiteral("customType")).toString();
}

QStringList BVPVoiceControlCommandEditingViewController::editorStrings(const DictationCommandItem& item,
                                                                     const char* property) {
    return item.customProperty(QString::fromLatin1(property)).toStringList();
}

// One applied change: undo writes back what the keys held, redo the new
// values, both through the change path's after-effects but not its undo
// registration (the stack keeps the history).
class BVPVoiceControlCommandEditingViewController::ChangeCommand : public QUndoCommand {
public:
    // The locale is recorded with the change because phrases are stored per language, and the
    // editor's current locale may differ by the time the step is undone.
    ChangeCommand(BVPVoiceControlCommandEditingViewController* editor, QString identifier, QString locale,
                  QVariantMap before, QVariantMap after)
        : _editor(editor), _identifier(std::move(identifier)), _locale(std::move(locale)), _before(std::move(before)),
          _after(std::move(after)) {}
    void undo() override { _editor->replayRecorded(_identifier, _locale, _before); }
    void redo() override {
        // QUndoStack::push calls redo at once, but updateItem has already written the values. The
        // exchange skips that first call and lets later ones through.
        if (std::exchange(_applied, false)) return;  // pushed after it was written
        _editor->replayRecorded(_identifier, _locale, _after);
    }

private:
    // Not owned. The editor holds the stack that holds this command, and its destructor clears
    // that stack.
    BVPVoiceControlCommandEditingViewController* _editor;
    QString _identifier, _locale;
    QVariantMap _before, _after;
    bool _applied = true;
};

std::unique_ptr<BVPVoiceControlCommandEditingViewController> BVPVoiceControlCommandEditingViewController::newViewController() {
    return std::make_unique<BVPVoiceControlCommandEditingViewController>();
}

BVPVoiceControlCommandEditingViewController& BVPVoiceControlCommandEditingViewController::defaultViewController() {
    struct Holder {
        std::unique_ptr<BVPVoiceControlCommandEditingViewController> editor = newViewController();
    };
    return *Platform::perServices<Holder>().editor;
}

BVPVoiceControlCommandEditingViewController::BVPVoiceControlCommandEditingViewController()
    : _commandManager(std::make_unique<Dictation::DictationCommandManager>(Platform::Services::current().dictation())) {
    _binding.follow();
    buildView();
    // The callback works on this editor's menu, so it is registered after buildView.
    _shortcutsChanged = Platform::Services::current().systemCenter().observe(
        QString::fromLatin1(BVShortcutWorkflowDataDidUpdateNotification),
        [this](const Platform::Notification&) { loadShortcutsWorkflowPopupMenu(); });
}

BVPVoiceControlCommandEditingViewController::~BVPVoiceControlCommandEditingViewController() {
    // The order is explicit: the monitor goes first, then the undo steps, which point back at this
    // editor, and the view last.
    _clickEventMonitor.reset();
    _commandUndoManager.clear();
    _view.reset();
}

// With creation mode off, applyRecorded saves as part of each change. No item is chosen here; it
// arrives through setCurrentItem.
void BVPVoiceControlCommandEditingViewController::setUpViewForPreferencesWindow() {
    _commandCreationMode = false;
    _commandManager->setUsedByPreferences(true);
    loadApplicationMenu();
    loadWorkflowMenu();
    loadShortcutsWorkflowPopupMenu();
}

// Starts a new command and fills it in from what the specifiers describe. The mode is set before
// anything is written, so the pre-filled values don't reach the preferences yet.
void BVPVoiceControlCommandEditingViewController::setUpViewForCreationWindowForAppPID(
    qint64 pid, const std::vector<BVPVoiceControlNounSpecifier>& specifiers) {
    _commandCreationMode = true;
    _currentLocaleIdentifier = Platform::Services::current().dictation().preferences().bestLocaleIdentifier();
    _commandManager->setLocale(_currentLocaleIdentifier);
    // The new item has to be current before updateItem runs, because itemWithIdentifier checks the
    // current item before it searches the manager's lists.
    _currentItem = DictationCommandItem::newCustomItem(_currentLocaleIdentifier);
    // No application is remembered when the process is this program itself.
    _originalFrontMostAppID = Platform::RunningApplications::isOwnProcess(pid)
                                  ? std::nullopt
                                  : Platform::RunningApplications::desktopEntryIdForProcess(pid);
    loadApplicationMenu();
    loadWorkflowMenu();
    loadShortcutsWorkflowPopupMenu();
    _editableCommandTextField->setFocus();

    // Everything is collected in one map and written by one updateItem call, so the whole pre-fill
    // is a single undo step.
    QVariantMap values;
    QStringList tags;
    for (std::size_t i = 0; i < specifiers.size(); ++i) {
        const BVPVoiceControlNounSpecifier& specifier = specifiers[i];
        // Only the last specifier may suggest a phrase, so an earlier one can't name the command.
        const bool last = i + 1 == specifiers.size();
        switch (specifier.type) {
        case 1: {
            // Without titles there is nothing to record, and titles.last() below needs at least
            // one.
            if (specifier.items.isEmpty()) break;
            QStringList titles;
            for (const QVariant& v : specifier.items) titles << v.toString();
            values.insert(QStringLiteral("customMenuStrings"), titles);
            tags << QString::fromLatin1(Dictation::kActionMenu);
            // The innermost title becomes the phrase: for File, Export it is Export.
            if (last) values.insert(kEditorPhrasesKey, QStringList{titles.last()});
            break;
        }
        case 3:
            values.insert(QStringLiteral("customPasteBoard"), specifier.items);
            tags << QString::fromLatin1(Dictation::kActionPasteBoard);
            break;
        case 4:
            values.insert(QStringLiteral("customPasteText"), specifier.items);
            tags << QString::fromLatin1(Dictation::kActionPasteText);
            break;
        case 5: {
            if (specifier.items.isEmpty()) break;
            QStringList names;
            for (const QVariant& v : specifier.items) {
                // A path that ends in a slash has no file name and is left out of names, while
                // locations keeps its URL. The two lists therefore can't be matched by index.
                const QString name = QFileInfo(v.toUrl().path()).fileName();
                if (!name.isEmpty()) names << name;
            }
            QStringList locations;  // stored as text
            for (const QVariant& v : specifier.items) locations << v.toUrl().toString();
            values.insert(QStringLiteral("customFileNames"), names);
            values.insert(QStringLiteral("customURLs"), locations);
            tags << QString::fromLatin1(Dictation::kActionFile);
            // Only a single file suggests a phrase, without its last suffix: report.final.pdf
            // gives report.final.
            if (last && names.size() == 1) values.insert(kEditorPhrasesKey, QStringList{QFileInfo(names.first()).completeBaseName()});
            break;
        }
        case 6: {
            if (specifier.items.isEmpty()) break;
            QStringList addresses;
            for (const QVariant& v : specifier.items) addresses << v.toUrl().toString();
            values.insert(QStringLiteral("customURLStrings"), addresses);
            tags << QString::fromLatin1(Dictation::kActionURL);
            break;
        }
        default: break;
        }
    }
    // Each type found is moved to the front, so the last one in this list wins. URL, paste text,
    // menu becomes paste text, URL, menu and then menu, paste text, URL. The test at > 0 passes
    // over types that are absent or already first.
    if (tags.size() >= 2) {
        for (const char* front : {Dictation::kActionPasteText, Dictation::kActionPasteBoard, Dictation::kActionMenu}) {
            const qsizetype at = tags.indexOf(QString::fromLatin1(front));
            if (at > 0) tags.move(at, 0);
        }
    }
    values.insert(QStringLiteral("customAuxTypes"), tags);
    // The first tag after the reordering decides the command's type; with no tags the type stays
    // unset.
    if (!tags.isEmpty()) values.insert(QStringLiteral("customType"), tags.first());
    updateItem(_currentItem, values);
    // updateItem changes the item but not the controls, so they are refreshed here.
    updateControlStates();
    if (auto* d = delegate()) d->editingStateDidChange();
}

// The undo stack is kept when the item changes, since each step carries its own identifier.
void BVPVoiceControlCommandEditingViewController::setCurrentItem(const DictationCommandItemPtr& item) {
    _currentItem = item;
    updateControlStates();
}

// Only phrases depend on the locale. The enabled state is a plain bool and so is always a valid
// value, while a custom property can be absent, which shows as an invalid variant.
QVariant BVPVoiceControlCommandEditingViewController::itemValue(const DictationCommandItem& item, const QString& key,
                                                                const QString& locale) {
    if (key == kEditorPhrasesKey) return item.valueForKey(key, locale);
    if (key == kEditorEnabledKey) return item.isEnabled();
    return item.customProperty(key);
}

void BVPVoiceControlCommandEditingViewController::setItemValue(DictationCommandItem& item, const QString& key,
                                                                const QString& locale, const QVariant& value) {
    // The marker exists only in the recorded maps; the item itself gets an invalid variant. For
    // the enabled state, an invalid value means enabled.
    const QVariant stored = isNullMarker(value) ? QVariant() : value;
    if (key == kEditorPhrasesKey) item.setValueForKey(key, locale, stored);
    else if (key == kEditorEnabledKey) item.setEnabled(!stored.isValid() || stored.toBool());
    else item.setCustomProperty(key, stored);
}

// The same strings may be held as a QStringList on one side and a QVariantList on the other, which
// QVariant's own comparison treats as different. Such lists are compared element by element, in
// order, and an element that isn't a string makes them differ.
bool BVPVoiceControlCommandEditingViewController::isSameValue(const QVariant& stored, const QVariant& value) {
    if (stored == value) return true;
    const auto isList = [](const QVariant& v) {
        return v.typeId() == QMetaType::QStringList || v.typeId() == QMetaType::QVariantList;
    };
    if (!isList(stored) || !isList(value)) return false;
    const QVariantList a = stored.toList(), b = value.toList();
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i].typeId() != QMetaType::QString || b[i].typeId() != QMetaType::QString || a[i] != b[i]) return false;
    return true;
}

bool BVPVoiceControlCommandEditingViewController::updateItem(const DictationCommandItemPtr& item,
                                                             const QVariantMap& values) {
    return updateItem(item, values, _currentLocaleIdentifier);
}

// Answers true only when at least one key was written and an undo step was pushed. A null item or
// values equal to the stored ones leave the item and the stack untouched.
bool BVPVoiceControlCommandEditingViewController::updateItem(const DictationCommandItemPtr& item,
                                                             const QVariantMap& values, const QString& locale) {
    if (!item) return false;
    QVariantMap before, after;
    for (auto it = values.begin(); it != values.end(); ++it) {
        const QVariant old = itemValue(*item, it.key(), locale);
        const bool clears = isNullMarker(it.value());
        // A key without a stored value counts as unchanged only if the new value clears it. A
        // stored value counts as unchanged only if the new one equals it and isn't the marker.
        const bool same = old.isValid() ? (!clears && isSameValue(old, it.value())) : clears;
        // The key code is always written, so an unchanged combination is still an undo step.
        if (same && it.key() != kEditorKeyCodeKey) continue;
        // An absent value is recorded as the marker, so undo removes the property again.
        before.insert(it.key(), old.isValid() ? old : nullMarker());
        after.insert(it.key(), it.value());
    }
    if (after.isEmpty()) return false;
    // The write comes before the push because ChangeCommand takes its values as already applied.
    // The stack owns the command and drops any undone steps when it is pushed.
    applyRecorded(item->identifier(), locale, after);
    _commandUndoManager.push(new ChangeCommand(this, item->identifier(), locale, before, after));
    return true;
}

// Looks at the current item first, since one being created may not be in the manager yet, then at
// the flattened entries and their groups' items, and finally at the custom items. The host's
// manager is used in place of the editor's own when there is one. Answers null when nothing
// matches.
DictationCommandItemPtr BVPVoiceControlCommandEditingViewController::itemWithIdentifier(const QString& identifier) const {
    if (_currentItem && _currentItem->identifier() == identifier) return _currentItem;
    auto& manager = _hostCommandManager ? *_hostCommandManager : *_commandManager;
    for (const auto& entry : manager.flattenedGroupsAndItems()) {
        if (entry.item && entry.item->identifier() == identifier) return entry.item;
        if (entry.group)
            for (const auto& item : entry.group->items)
                if (item && item->identifier() == identifier) return item;
    }
    for (const auto& item : manager.customItems())
        if (item->identifier() == identifier) return item;
    return nullptr;
}

// The shared write for new changes, undo and redo. It doesn't touch the undo stack, so a replay
// can't record itself as another step.
void BVPVoiceControlCommandEditingViewController::applyRecorded(const QString& identifier, const QString& locale,
                                                                const QVariantMap& values) {
    const DictationCommandItemPtr item = itemWithIdentifier(identifier);
    if (!item) {
        BVLOG_ERROR() << QStringLiteral("Cannot find identifier to save: %1").arg(identifier);
        return;
    }
    bool checkConflicts = false, sort = false;
    for (auto it = values.begin(); it != values.end(); ++it) {
        setItemValue(*item, it.key(), locale, it.value());
        checkConflicts = checkConflicts || it.key() == kEditorPhrasesKey || it.key() == kEditorEnabledKey;
        sort = sort || it.key() == kEditorPhrasesKey;
    }
    // Done once, after the loop has written all the values, so the phrases are reset against the
    // finished item.
    item->resetPhrases();
    // Of the keys written here, only phrases and the enabled state start a conflict check. The old
    // results are reset before asking again, and the warning is hidden when no conflict is left.
    if (checkConflicts) {
        commandManager().resetConflicts();
        const bool conflicts = commandManager().hasAnyConflict();
        _generalAlertTextField->setText(conflicts ? Platform::localized("CommandManager.conflictWarning") : QString());
        _generalAlertTextField->setVisible(conflicts);
    }
    if (sort) commandManager().sortCustomItems();
    // A command still being created is left out of the preferences until saveToPreferences is
    // called.
    if (!_commandCreationMode && _currentItem) saveItemToPreferences(*_currentItem);
}

// An undo or redo: the change, then the controls (or the host's row) show it.
void BVPVoiceControlCommandEditingViewController::replayRecorded(const QString& identifier, const QString& locale,
                                                                 const QVariantMap& values) {
    applyRecorded(identifier, locale, values);
    if (_currentItem && _currentItem->identifier() == identifier) updateControlStates();
    else if (auto* d = delegate()) d->updatePropertiesForClient(identifier);
}

// Answers true without writing when changes aren't saved one by one, so callers can't take true as
// proof of a write.
bool BVPVoiceControlCommandEditingViewController::saveItemToPreferences(const DictationCommandItem& item) {
    if (!_savesEachChange) return true;  // the host's manager holds the change
    const QString identifier = item.identifier();
    const QVariantMap stored = item.storedDictionary();
    // The callback gets the table, adds or replaces this command's entry and returns it, so the
    // other commands' entries are kept.
    return Platform::Services::current().dictation().preferences().updateCommandTable([&](QVariantMap table) {
        table.insert(identifier, stored);
        return table;
    });
}

// The checkbox carries its command's identifier as a property, so it can switch an item other than
// the current one. An unknown identifier does nothing.
void BVPVoiceControlCommandEditingViewController::updateEnabledState(QCheckBox* checkbox) {
    if (!checkbox) return;
    const DictationCommandItemPtr item = itemWithIdentifier(checkbox->property(commandIdentifierProperty).toString());
    if (item) updateItem(item, {{kEditorEnabledKey, checkbox->isChecked()}});
}

bool BVPVoiceControlCommandEditingViewController::saveToPreferences() {
    // Text still being edited has to reach the item before the item is stored. With no current
    // item the answer is false.
    saveTextEditingSessions();
    return _currentItem && saveItemToPreferences(*_currentItem);
}

bool BVPVoiceControlCommandEditingViewController::canBeSaved() const {
    // A command created without any specifier has no type yet, so it can't be saved until an
    // action gives it one.
    return !_editableCommandTextField->text().isEmpty() && _currentItem && !editorTypeOf(*_currentItem).isEmpty();
}

// The stack is offered only to the window that holds this view, and other windows get null. The
// editor keeps ownership.
QUndoStack* BVPVoiceControlCommandEditingViewController::windowWillReturnUndoManager(QWidget* window) {
    return window && _view && window == _view->window() ? &_commandUndoManager : nullptr;
}

void BVPVoiceControlCommandEditingViewController::sheetDidEnd(int returnCode) {
    // Saves only when the sheet was accepted and there is a change that hasn't been undone. This
    // must come before discard, which runs whatever the answer was.
    if (returnCode == 1 && _commandUndoManager.canUndo()) _commandManager->save();
    _commandManager->discard();
    // A view with no enclosing window is its own window, and in that case nothing is hidden.
    if (_view && _view->window() != _view) _view->window()->hide();
}

// Adds the type to the caller's map instead of writing it, so the action's values and its type end
// up in one undo step. A type already listed isn't added twice, and outside creation mode the map
// stays as it was.
void BVPVoiceControlCommandEditingViewController::appendAuxTypeInCreationMode(QVariantMap& values,
                                                                              const QString& type) const {
    if (!_commandCreationMode || !_currentItem) return;
    QStringList aux = editorStrings(*_currentItem, "customAuxTypes");
    if (!aux.contains(type)) aux << type;
    values.insert(QStringLiteral("customAuxTypes"), aux);
}

void BVPVoiceControlCommandEditingViewController::updateCommandString() {
    if (!_currentItem) return;
    QStringList phrases;
    // Commas separate alternative phrases: "new tab , open tab" becomes "new tab" and "open tab".
    for (const QString& part : _editableCommandTextField->text().split(QLatin1Char(','))) phrases << part.trimmed();
    updateItem(_currentItem, {{kEditorPhrasesKey, phrases}});
    // The delegate is told even when updateItem found nothing to change.
    if (auto* d = delegate()) d->updatePropertiesForClient(_currentItem->identifier());
}

#include "moc_BVPVoiceControlCommandEditingViewController.cpp"
