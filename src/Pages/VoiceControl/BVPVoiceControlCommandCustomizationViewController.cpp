/*
 * Runs the sheet on a command manager of its own, in which changes wait until Done saves them or
 * closing discards them. A change goes through updateItem, addItem or deleteItem, which alters the
 * manager, pushes an undo step and leads to fresh rows, selection and detail area. Rows are
 * rebuilt from the manager as a whole, so what must survive a rebuild is found again by
 * identifier. Two flags steer this: _reloading silences selection reports during a rebuild, and
 * _applyingUndo stops an undo from recording a new step. The last selected command is kept
 * separately, since typed edits belong to it.
 */
#include "Pages/VoiceControl/BVPVoiceControlCommandCustomizationViewController.h"

#include "Framework/BVPClassicAlert.h"
#include "Pages/VoiceControl/BVPVoiceControlCommandDescriptionRenderer.h"
#include "Pages/VoiceControl/BVPVoiceControlCommandImportWindowController.h"
#include "Platform/Dictation/DictationCommandKeys.h"
#include "Platform/Dictation/DictationLanguageItem.h"
#include "Platform/Dictation/DictationPreferences.h"
#include "Platform/Dictation/DictationServices.h"
#include "Platform/Localization.h"
#include "Platform/Log.h"
#include "Platform/NotificationCenter.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Services.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QUndoCommand>
#include <algorithm>
#include <utility>

// The sheet's commands, selection, changes and undo steps. Its window is
// built and laid out in …ViewControllerWindow.cpp; its table's rows are
// BVPVoiceControlCustomizationTableModel.

namespace Dictation = Platform::Dictation;
using Dictation::DictationCommandItem;
using Dictation::DictationCommandItemPtr;

namespace {

const QString kCustomizationPhrasesKey = QString::fromLatin1(Dictation::kCommandCustomCommandsKey);
const QString kCustomizationEnabledKey = QStringLiteral("isEnabled");

QString customizationLanguageTitle(const QString& locale) {
    auto language = Dictation::DictationLanguageItem::forLocale(locale);
    // Without a language item the identifier itself serves as the title, so the text is not left
    // blank.
    if (!language) return locale;
    language->setShowsCountry(true);
    return language->title();
}

// One step of the sheet's undo stack. Its first redo is the change already
// made when it was pushed; later ones make it again.
class CustomizationStep : public QUndoCommand {
public:
    CustomizationStep(std::function<void()> undo, std::function<void()> redo)
        : _undo(std::move(undo)), _redo(std::move(redo)) {}
    void undo() override { _undo(); }
    void redo() override {
        // QUndoStack::push calls redo at once. The exchange skips that call and clears the flag,
        // so a redo after an undo does run the change.
        if (std::exchange(_first, false)) return;
        _redo();
    }

private:
    std::function<void()> _undo, _redo;
    bool _first = true;
};

} // namespace

BVPVoiceControlCommandCustomizationViewController& BVPVoiceControlCommandCustomizationViewController::defaultViewController() {
    return Platform::perServices<BVPVoiceControlCommandCustomizationViewController>();
}

BVPVoiceControlCommandCustomizationViewController::BVPVoiceControlCommandCustomizationViewController()
    : _commandManager(std::make_unique<Dictation::DictationCommandManager>(Platform::Services::current().dictation())),
      _model(std::make_unique<BVPVoiceControlCustomizationTableModel>()) {
    _model->setDelegate(this);
    _commandManager->setUsedByPreferences(true);
    buildWindow();
}

BVPVoiceControlCommandCustomizationViewController::~BVPVoiceControlCommandCustomizationViewController() {
    // Observers end first because their handlers use this object. The undo steps follow, since
    // they hold commands and this pointer, then the editor, and last the window.
    stopObserving();
    _commandUndoManager.clear();
    _editingViewController.reset();
    delete _window.data();
}

void BVPVoiceControlCommandCustomizationViewController::showCommandsCustomizationSheetForWindow(QWidget* parent) {
    // A second call while the sheet is up does nothing, so an edit in progress is not reset.
    if (_dictationCommandSheetIsShown || !_window) return;
    // setParent without flags would turn the window into an embedded child widget, so its present
    // flags are passed along.
    if (_window->parentWidget() != parent) _window->setParent(parent, _window->windowFlags());
    updateMinimumWindowWidth();
    buildLocaleMenu();
    setAddRemoveBarHidden(false);
    // Emptied so that setLocaleIdentifier does not take the language for unchanged. On a second
    // showing in the same language it would otherwise return early and the manager would not be
    // given the language again.
    _currentLocaleIdentifier.clear();
    setLocaleIdentifier(Platform::Services::current().dictation().preferences().bestLocaleIdentifier());
    clearSearchField();
    // Read anew for each showing and before reloadData, because the rows' checkboxes are enabled
    // or disabled by it.
    _tableForced = Platform::Services::current().preferences().isForced(Dictation::DictationPreferences::domain,
                                                                          Dictation::DictationPreferences::commandTableKey);

    reloadData();
    selectRow(-1);
    _commandsTable->scrollToTop();
    updateGeneralWarning();

    // The editor is made at the first showing and reused. Later showings pass it the language
    // through setLocaleIdentifier, which could not do so before the editor existed.
    if (!_editingViewController) {
        _editingViewController = BVPVoiceControlCommandEditingViewController::newViewController();
        _editingViewContainer->layout()->addWidget(_editingViewController->view());
        _editingViewController->setUpViewForPreferencesWindow();
        // Edits must stay in the manager until Done; storing each one would leave nothing for
        // closing without Done to discard.
        _editingViewController->setSavesEachChange(false);
        // It edits, finds and checks for conflicts the commands of this sheet.
        _editingViewController->setCommandManager(_commandManager.get());
        _editingViewController->setCurrentLocaleIdentifier(_currentLocaleIdentifier);
        _editingViewController->setDelegate(this);
        _undoGroup.addStack(&_editingViewController->commandUndoManager());
    }
    // The group holds the sheet's stack and the editor's. A showing starts on the sheet's own, and
    // focus changes move the active one later.
    _undoGroup.setActiveStack(&_commandUndoManager);
    updateControlStatesBasedOnCurrentSelection();
    updateForcedLock();
    // Begun after the first load and selection, so these do not run through the handlers while the
    // sheet is still being set up.
    startObserving();
    setupAccessibilityIdentifiers();
    _dictationCommandSheetIsShown = true;
    _window->open();
    _searchField->setFocus();
}

void BVPVoiceControlCommandCustomizationViewController::startObserving() {
    _commandSettingsObserver = Platform::Services::current().distributedCenter().observe(
        Dictation::DictationPreferences::commandSettingsChangedNotification,
        [this](const Platform::Notification& notification) {
            updatePropertiesForClient(notification.userInfo.value(QStringLiteral("object")).toString());
        });
    // Commands another window or program stored come and go while the sheet
    // shows; the changes made here and not saved yet stay.
    _storedCommandsObserver = Platform::Services::current().distributedCenter().observe(
        Platform::PreferenceStore::defaultNotificationName(Dictation::DictationPreferences::domain),
        [this](const Platform::Notification&) { followStoredCommands(); });
    // During a rebuild the selection is cleared and set again, and reacting to the gap would empty
    // the detail area and forget the last command. Whoever sets the flag updates the controls
    // afterwards.
    _selectionObserver = connect(_commandsTable->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!_reloading) updateControlStatesBasedOnCurrentSelection();
    });
    _focusObserver = connect(qApp, &QApplication::focusChanged, this,
                             [this](QWidget*, QWidget* now) { updateActiveUndoStack(now); });
}

void BVPVoiceControlCommandCustomizationViewController::followStoredCommands() {
    // Taken before the reload, since asking for the selection also saves what is being typed. The
    // row is looked up by identifier later because the reload may bring other objects for the same
    // commands.
    const DictationCommandItemPtr keep = selectedItem();
    _commandManager->reloadKeepingChanges();
    updateGeneralWarning();
    // The former value is put back at the end instead of false, so an outer rebuild stays silenced
    // when this one is nested in it.
    const bool wasReloading = std::exchange(_reloading, true);
    reloadData();
    selectRow(keep ? rowOfItemWithIdentifier(keep->identifier()) : -1);
    _reloading = wasReloading;
    updateControlStatesBasedOnCurrentSelection();
}

void BVPVoiceControlCommandCustomizationViewController::stopObserving() {
    _commandSettingsObserver.reset();
    _storedCommandsObserver.reset();
    disconnect(_selectionObserver);
    disconnect(_focusObserver);
}

void BVPVoiceControlCommandCustomizationViewController::done(QObject* sender) {
    if (!_dictationCommandSheetIsShown) return;
    // Typed text is taken over before the sheet decides whether there is something to save;
    // otherwise the last phrase would be missed.
    saveTextEditingSessions();
    // The pressed button's tag serves as the return code, and a missing sender gives 0.
    sheetDidEnd(_window, sender ? sender->property(tagProperty).toInt() : 0);
}

void BVPVoiceControlCommandCustomizationViewController::sheetDidEnd(QWidget*, int returnCode) {
    if (!_dictationCommandSheetIsShown) return;
    stopObserving();
    // The editor's own steps count as changes of the sheet: they edit its commands.
    // The stacks outlive a showing, so an Undo of an earlier showing's change
    // leaves nothing to undo and a change to keep: steps on either stack and
    // a change the manager holds count too. A table management forces is
    // never written: nothing here was kept.
    QUndoStack* editorSteps = _editingViewController ? &_editingViewController->commandUndoManager() : nullptr;
    const bool hasSteps = _commandUndoManager.count() > 0 || (editorSteps && editorSteps->count() > 0);
    // Example: a change was saved in an earlier showing and is now undone. The stack has a count
    // of 1 but canUndo is false, so the manager's unsaved change is what makes this true. Without
    // it Done would skip the save and the undo would be lost on disk.
    const bool changed = !_tableForced && (_commandUndoManager.canUndo() || (editorSteps && editorSteps->canUndo()) ||
                                           (hasSteps && _commandManager->hasUnsavedChanges()));
    // The order matters: save() runs only for Done with something changed. Another return code
    // goes straight on to the discard.
    if (returnCode == doneButtonTag && changed && !_commandManager->save()) {
        // The changes would be lost with the sheet: it stays open and says so.
        BVLOG_ERROR() << "VoiceControl: the customised commands could not be saved";
        // Observing was stopped at the top, so it has to resume for a sheet that stays open.
        startObserving();
        BVPClassicAlert alert;
        alert.alertStyle = BVPAlertStyle::critical;
        alert.messageText = Platform::localized("CommandManager.saveFailed");
        alert.beginSheetModalForWindow(_window, [](int) {});
        return;
    }
    // Reached after a successful save as well, when the changes are already stored; on the other
    // ways here it drops what was not saved.
    _commandManager->discard();
    // The undo stacks and the last selection stay for the next showing: the
    // steps find their commands again by identifier among those the manager
    // has just read again. The editor lets go of its command, which the
    // manager no longer holds.
    if (_editingViewController) _editingViewController->setCurrentItem(nullptr);
    // The editor's stack may still be active from its last focus, and its command has just been
    // let go.
    _undoGroup.setActiveStack(&_commandUndoManager);
    _dictationCommandSheetIsShown = false;
    if (_window) _window->hide();
}

QUndoStack* BVPVoiceControlCommandCustomizationViewController::windowWillReturnUndoManager(QWidget* window) {
    // A null window is refused explicitly, because it would equal _window once the dialog is gone.
    return window && window == _window ? _undoGroup.activeStack() : nullptr;
}

// Languages.

void BVPVoiceControlCommandCustomizationViewController::buildLocaleMenu() {
    _localePopUpButton->clear();
    const QStringList locales = Platform::Services::current().dictation().preferences().activeLocales();
    // With a single language the menu stays empty and hidden. Later lookups in it find nothing and
    // leave its index alone.
    if (locales.size() == 1) {
        setLocalePopupHidden(true);
        return;
    }
    setLocalePopupHidden(false);
    std::vector<Dictation::DictationLanguageItem> items;
    // A language without an item is left out of the menu, though it can still be the current one.
    for (const QString& locale : locales)
        if (auto item = Dictation::DictationLanguageItem::forLocale(locale)) {
            item->setShowsCountry(true);
            items.push_back(*item);
        }
    for (const auto& item : Dictation::DictationLanguageItem::arranged(std::move(items)))
        _localePopUpButton->addItem(item.title(), item.localeIdentifier());
}

// Changes the language of the manager, menu and editor, but not the rows: the caller has to reload
// them. False means that it was already current.
bool BVPVoiceControlCommandCustomizationViewController::setLocaleIdentifier(const QString& identifier) {
    if (identifier == _currentLocaleIdentifier) return false;
    // Stored before the menu moves, so a selectLanguage call set off by the menu would find the
    // same identifier and stop.
    _currentLocaleIdentifier = identifier;
    _commandManager->setLocale(identifier);
    if (const int at = _localePopUpButton->findData(identifier); at >= 0) _localePopUpButton->setCurrentIndex(at);
    if (_editingViewController) _editingViewController->setCurrentLocaleIdentifier(identifier);
    return true;
}

void BVPVoiceControlCommandCustomizationViewController::selectLanguage(int index) {
    // Must come before the switch: the text in the field belongs to the old language, and saving
    // compares and writes under the current one.
    saveTextEditingSessions();
    if (!setLocaleIdentifier(_localePopUpButton->itemData(index).toString())) return;
    reloadData();
    updateGeneralWarning();
    selectLastSelectedItem();
    updateControlStatesBasedOnCurrentSelection();
}

// Search.

void BVPVoiceControlCommandCustomizationViewController::searchForCommands() {
    _commandManager->setSearchText(_searchField->text());
    reloadData();
    // A command the new search hides has no row, so the selection is cleared and the update below
    // forgets it as the last one. Clearing the search afterwards does not bring that selection
    // back.
    selectLastSelectedItem();
    updateControlStatesBasedOnCurrentSelection();
}

void BVPVoiceControlCommandCustomizationViewController::clearSearchField() {
    // The field's signals are held back so that clearing it does not start a search of its own.
    // The manager is told directly instead, and the rows wait for the caller's reload.
    const QSignalBlocker quiet(_searchField);
    _searchField->clear();
    _commandManager->setSearchText(QString());
}

// Rows.

void BVPVoiceControlCommandCustomizationViewController::reloadData() {
    _rows.clear();
    for (const auto& entry : _commandManager->flattenedGroupsAndItems()) {
        if (entry.group) {
            _rows.push_back({entry.group, nullptr});
            // A collapsed group keeps its header row only: with three commands it takes one row,
            // and four when open.
            if (_commandManager->isGroupCollapsed(entry.group->identifier)) continue;
            for (const auto& item : entry.group->items) _rows.push_back({nullptr, item});
        } else if (entry.item) {
            _rows.push_back({nullptr, entry.item});
        }
    }
    std::vector<DictationCommandItemCell> cells;
    cells.reserve(_rows.size());
    // Cells are made once the rows are complete, because cellForRow reads them by index. Row n of
    // the model and entry n of _rows must stay the same command.
    for (int row = 0; row < int(_rows.size()); ++row) cells.push_back(cellForRow(row));
    // A reset forgets the selection without reporting it; whoever reloads selects again.
    const bool wasReloading = std::exchange(_reloading, true);
    _model->reset(std::move(cells));
    _reloading = wasReloading;
}

bool BVPVoiceControlCommandCustomizationViewController::isGroupRow(int row) const {
    return row >= 0 && row < int(_rows.size()) && _rows[std::size_t(row)].group;
}

bool BVPVoiceControlCommandCustomizationViewController::shouldSelectRow(int row) const {
    // Group headers cannot be selected, and neither can -1, which the lookups return for a command
    // that is not shown.
    return row >= 0 && row < int(_rows.size()) && !isGroupRow(row);
}

DictationCommandItemCell BVPVoiceControlCommandCustomizationViewController::viewForRow(int row) {
    DictationCommandItemCell cell = cellForRow(row);
    if (!cell.isGroup() && cell.command) cell.setButton(QPersistentModelIndex(_model->index(row, 0)));
    return cell;
}

DictationCommandItemCell BVPVoiceControlCommandCustomizationViewController::cellForRow(int row) {
    DictationCommandItemCell cell;
    if (row < 0 || row >= int(_rows.size())) return cell;
    const Row& entry = _rows[std::size_t(row)];
    if (entry.group) {
        cell.identifier = DictationCommandItemCell::groupIdentifier;
        cell.text = entry.group->name;
        cell.group = entry.group;  // what the disclosure acts on
        return cell;
    }
    const DictationCommandItemPtr& item = entry.item;
    cell.command = item;
    // The identifier picks the cell's kind, so a command in conflict is drawn with its warning.
    cell.identifier = _commandManager->conflictsForItem(*item).empty()
                          ? DictationCommandItemCell::commandIdentifier
                          : DictationCommandItemCell::commandWithWarningIdentifier;
    const QString shown = item->displayString();
    if (!shown.trimmed().isEmpty()) {
        cell.text = shown;
        cell.buttonEnabled = !_tableForced;
        cell.buttonOn = item->isEnabled();
    } else {
        // A command without a phrase in this language shows one from another language together
        // with that language's title, provided both are known. Otherwise it gets a general text
        // for an empty command, and both variants are greyed.
        const QString untranslated = item->untranslatedDisplayString();
        const QString locale = item->untranslatedLocale();
        cell.text = !untranslated.isEmpty() && !locale.isEmpty()
                        ? Platform::localized("CommandManager.untranslatedDisplayName")
                              .arg(untranslated, customizationLanguageTitle(locale))
                        : Platform::localized("CommandManager.emptyCommand.DisplayName");
        cell.greyed = true;
    }
    return cell;
}

// Searches the visible rows, so it gives -1 for a command in a collapsed group or hidden by the
// search, even though itemWithIdentifier can find it.
int BVPVoiceControlCommandCustomizationViewController::rowOfItemWithIdentifier(const QString& identifier) const {
    for (std::size_t row = 0; row < _rows.size(); ++row)
        if (_rows[row].item && _rows[row].item->identifier() == identifier) return int(row);
    return -1;
}

DictationCommandItemPtr BVPVoiceControlCommandCustomizationViewController::itemWithIdentifier(const QString& identifier) const {
    // Also a command the search hides or a collapsed group holds.
    for (const auto& entry : _commandManager->flattenedGroupsAndItems()) {
        if (entry.item && entry.item->identifier() == identifier) return entry.item;
        if (entry.group)
            for (const auto& item : entry.group->items)
                if (item->identifier() == identifier) return item;
    }
    // The manager's full lists come second, custom commands first. What is returned is the object
    // the manager holds, so a change to it is part of the next save.
    for (const auto& item : _commandManager->customItems())
        if (item->identifier() == identifier) return item;
    for (const auto& item : _commandManager->builtInItems())
        if (item->identifier() == identifier) return item;
    return nullptr;
}

void BVPVoiceControlCommandCustomizationViewController::selectRow(int row) {
    QItemSelectionModel* selection = _commandsTable->selectionModel();
    if (!shouldSelectRow(row)) {
        selection->clearSelection();
        // clearSelection leaves the current index where it was, so that is taken away separately.
        selection->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        return;
    }
    const QModelIndex index = _model->index(row, 0);
    selection->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    _commandsTable->scrollTo(index);
}

// Selection.

DictationCommandItemPtr BVPVoiceControlCommandCustomizationViewController::selectedItemChanged(bool* changed) {
    DictationCommandItemPtr item;
    const QModelIndexList rows = _commandsTable->selectionModel()->selectedRows();
    if (!rows.isEmpty() && shouldSelectRow(rows.first().row())) item = _rows[std::size_t(rows.first().row())].item;
    // Compared before setLastSelectedItem overwrites the value it is compared with.
    if (changed) *changed = item != _lastSelectedItem;
    setLastSelectedItem(item);
    return item;
}

// More than a getter: it records the selected command as the last one, and if that differs from
// the former, the former's typed text is saved.
DictationCommandItemPtr BVPVoiceControlCommandCustomizationViewController::selectedItem() {
    return selectedItemChanged(nullptr);
}

void BVPVoiceControlCommandCustomizationViewController::setLastSelectedItem(const DictationCommandItemPtr& item) {
    if (item == _lastSelectedItem) return;
    // The save works on _lastSelectedItem, so it has to run while that is still the command being
    // left.
    saveTextEditingSessions();
    _lastSelectedItem = item;
}

void BVPVoiceControlCommandCustomizationViewController::saveTextEditingSessions() {
    if (!_lastSelectedItem || !_lastSelectedItem->isCustom() || !_editingViewController) return;
    // A phrase still being typed is taken as well.
    BVPVoiceControlCommandEditingViewController& editor = *_editingViewController;
    // The phrases are joined the way the field shows them: "open mail" and "mail" give "open mail,
    // mail". Equal text means that nothing was typed, so the phrases are not written again.
    if (editor.currentItem() == _lastSelectedItem &&
        editor.editableCommandTextField()->text() !=
            _lastSelectedItem->valueForKey(kCustomizationPhrasesKey, _currentLocaleIdentifier).toStringList().join(QStringLiteral(", ")))
        editor.updateCommandString();
    editor.saveToPreferences();
}

bool BVPVoiceControlCommandCustomizationViewController::selectLastSelectedItem() {
    const int row = _lastSelectedItem ? rowOfItemWithIdentifier(_lastSelectedItem->identifier()) : -1;
    // Runs for -1 too, which clears the selection; the result tells whether the command is
    // visible.
    selectRow(row);
    return row >= 0;
}

// The detail area.

void BVPVoiceControlCommandCustomizationViewController::updateControlStatesBasedOnCurrentSelection() {
    // Has to come first: it saves the text typed for the former command while the editor still
    // holds that command. The branches below then give the editor its new command, or none for a
    // built-in one and for no selection.
    const DictationCommandItemPtr item = selectedItemChanged(nullptr);
    _alertContainer->hide();
    if (item && item->isCustom()) {
        if (_editingViewController) _editingViewController->setCurrentItem(item);
        _addRemoveActionBar->setRemoveEnabled(true);
        _editingViewContainer->show();
        _commandsContainer->hide();
        _noCommandSelectedTextField->hide();
    } else if (item) {
        if (_editingViewController) _editingViewController->setCurrentItem(nullptr);
        _addRemoveActionBar->setRemoveEnabled(false);
        _editingViewContainer->hide();
        _commandsContainer->show();
        _noCommandSelectedTextField->hide();
        showDescriptionOfItem(*item);
    } else {
        if (_editingViewController) _editingViewController->setCurrentItem(nullptr);
        _addRemoveActionBar->setRemoveEnabled(false);
        _editingViewContainer->hide();
        _commandsContainer->hide();
        _noCommandSelectedTextField->setText(Platform::localized("CommandManager.noCommandSelectedFull"));
        _noCommandSelectedTextField->show();
        _addRemoveActionBar->setAddEnabled(true);
    }
}

void BVPVoiceControlCommandCustomizationViewController::showDescriptionOfItem(const DictationCommandItem& item) {
    QTextEdit* view = _commandVariationsTextView;
    view->clear();
    const qreal inset = view->document()->documentMargin();
    // The scroll bar's width is set aside even when it is not showing, so the text need not be
    // laid out again when it appears. A view 400 wide with a margin of 4 and a bar of 16 leaves
    // 400 - 8 - 16 = 376.
    const qreal available = view->width() - 2 * inset - view->verticalScrollBar()->sizeHint().width();
    BVPVoiceControlCommandDescriptionRenderer::render(*view->document(), _currentLocaleIdentifier, item.identifier(),
                                                      available, view->palette());
    view->moveCursor(QTextCursor::Start);
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->minimum());
}

// Changes, each one undo step.

void BVPVoiceControlCommandCustomizationViewController::updateEnabledState(const QModelIndex& checkbox) {
    const DictationCommandItemCell* cell = _model->cell(checkbox.row());
    // Group rows have no command, and the box is disabled where the table is forced, so neither
    // leads to a change.
    if (!cell || !cell->command || !cell->buttonEnabled) return;
    updateItem(cell->command, {{kCustomizationEnabledKey, checkbox.data(Qt::CheckStateRole).toInt() == Qt::Checked}});
}

bool BVPVoiceControlCommandCustomizationViewController::isGroupCollapsed(const QString& groupIdentifier) const {
    return _commandManager->isGroupCollapsed(groupIdentifier);
}

bool BVPVoiceControlCommandCustomizationViewController::updateItem(const DictationCommandItemPtr& item,
                                                                   const QVariantMap& values) {
    return updateItem(item, values, _currentLocaleIdentifier);
}

// Writes the values that really differ and records old and new ones for a single undo step. False
// means that nothing changed, so no step was pushed and the rows need no rebuild.
bool BVPVoiceControlCommandCustomizationViewController::updateItem(const DictationCommandItemPtr& item,
                                                                   const QVariantMap& values, const QString& locale) {
    if (!item || _tableForced) return false;
    QVariantMap before, after;
    bool reselect = true, refreshWarning = false, resort = false;
    for (auto it = values.begin(); it != values.end(); ++it) {
        const QVariant old = BVPVoiceControlCommandEditingViewController::itemValue(*item, it.key(), locale);
        const bool clears = BVPVoiceControlCommandEditingViewController::isNullMarker(it.value());
        // A value equal to the present one is skipped, and so is clearing a value that is not
        // there. Setting isEnabled to true on an enabled command therefore ends without a step.
        if (old.isValid() && !clears && BVPVoiceControlCommandEditingViewController::isSameValue(old, it.value()))
            continue;
        if (!old.isValid() && clears) continue;
        // A value that did not exist is recorded as the null marker, so undoing removes it again
        // instead of storing an invalid one. Turning isEnabled from true to false records true
        // here and false in the other map.
        before.insert(it.key(), old.isValid() ? old : BVPVoiceControlCommandEditingViewController::nullMarker());
        after.insert(it.key(), it.value());
        BVPVoiceControlCommandEditingViewController::setItemValue(*item, it.key(), locale, it.value());
        if (it.key() == kCustomizationPhrasesKey) {
            resort = refreshWarning = true;
        } else if (it.key() == kCustomizationEnabledKey) {
            // Undoing a checkbox must not move the selection, because a box can be ticked in a row
            // that is not selected.
            reselect = false;
            refreshWarning = true;
        }
    }
    if (after.isEmpty()) return false;
    item->resetPhrases();
    if (!_applyingUndo) {
        // The steps keep the identifier and not the command, because the stacks outlive a showing
        // and the manager then holds newly read objects.
        const QString identifier = item->identifier();
        pushStep([this, identifier, before, locale, reselect] { undoItemWithIdentifier(identifier, before, locale, reselect); },
                 [this, identifier, after, locale, reselect] { undoItemWithIdentifier(identifier, after, locale, reselect); });
    }
    if (refreshWarning) {
        _commandManager->resetConflicts();
        updateGeneralWarning();
    }
    if (resort) _commandManager->sortCustomItems();
    // The manager holds the item: its save stores the change.
    return true;
}

void BVPVoiceControlCommandCustomizationViewController::pushStep(std::function<void()> undo,
                                                                 std::function<void()> redo) {
    const auto asUndo = [this](const std::function<void()>& change) {
        // Both directions run with _applyingUndo set, so updateItem, addItem and deleteItem change
        // things without pushing another step in the middle of an undo. The former value is
        // restored so that nested steps keep it.
        return [this, change] {
            const bool wasApplying = std::exchange(_applyingUndo, true);
            change();
            _applyingUndo = wasApplying;
        };
    };
    _commandUndoManager.push(new CustomizationStep(asUndo(undo), asUndo(redo)));
}

void BVPVoiceControlCommandCustomizationViewController::undoItemWithIdentifier(const QString& identifier,
                                                                               const QVariantMap& values,
                                                                               const QString& locale, bool select) {
    const DictationCommandItemPtr item = itemWithIdentifier(identifier);
    if (!item) {
        BVLOG_ERROR() << QStringLiteral("Cannot find identifier to save: %1").arg(identifier);
        return;
    }
    const bool wasApplying = std::exchange(_applyingUndo, true);
    const bool changed = updateItem(item, values, locale);
    _applyingUndo = wasApplying;
    if (!changed) return;
    // The step may belong to another language than the one shown. Switching to it makes the undone
    // change visible, and the reload below draws its rows.
    setLocaleIdentifier(locale);
    const DictationCommandItemPtr selected = _lastSelectedItem;
    reloadData();
    // With select set the changed command is selected; otherwise the former selection stays,
    // looked up again in the new rows. If there was none, the empty text stands for no command.
    const int row = rowOfItemWithIdentifier(select ? identifier : selected ? selected->identifier() : QString());
    selectRow(row);
    if (row >= 0) _commandsTable->scrollTo(_model->index(row, 0));
    updateControlStatesBasedOnCurrentSelection();
}

void BVPVoiceControlCommandCustomizationViewController::pressAddRemoveActionBar(QObject*) {
    if (!_addRemoveActionBar || _tableForced) return;
    if (_addRemoveActionBar->isAddSelected()) {
        // Added commands wait for Done, so those held here count as well.
        const qsizetype held = std::max<qsizetype>(BVPVoiceControlCommandImportWindowController::storedCustomCommandCount(),
                                                   qsizetype(_commandManager->customItems().size()));
        if (held >= Platform::Services::current().dictation().maximumCustomCommands()) {
            BVPVoiceControlCommandImportWindowController::showOverflowAlertForWindow(_window);
            return;
        }
        // A new command would seldom match the search text and so would be added without being
        // seen.
        clearSearchField();
        addItem(DictationCommandItem::newCustomItem(_currentLocaleIdentifier), _currentLocaleIdentifier);
    } else if (_addRemoveActionBar->isRemoveSelected()) {
        const DictationCommandItemPtr item = selectedItem();
        if (item && item->isCustom()) deleteItemWithWarning(item);
    }
}

// Serves the Add button, the redo of an addition and the undo of a deletion. A command the manager
// refuses leaves no step behind.
void BVPVoiceControlCommandCustomizationViewController::addItem(const DictationCommandItemPtr& item,
                                                                const QString& locale) {
    if (!item || !_commandManager->addCustomItem(item)) return;
    if (!_applyingUndo)
        pushStep([this, item, locale] { deleteItem(item, locale); }, [this, item, locale] { addItem(item, locale); });
    setLocaleIdentifier(locale);
    reloadData();
    selectRow(rowOfItemWithIdentifier(item->identifier()));
    updateGeneralWarning();
    updateControlStatesBasedOnCurrentSelection();
    if (_editingViewController) _editingViewController->editableCommandTextField()->setFocus();
}

void BVPVoiceControlCommandCustomizationViewController::deleteItemWithWarning(const DictationCommandItemPtr& item) {
    if (!item) return;
    const QString shown = item->displayString().trimmed();
    BVPClassicAlert alert;
    alert.messageText = shown.isEmpty()
                            ? Platform::localized("CommandManager.deleteWarningGeneric")
                            : Platform::localized("CommandManager.deleteWarningFormatter").arg(item->displayString());
    alert.buttons = {Platform::localized("CommandManager.deleteButton"), Platform::localized("CommandManager.cancelButton")};
    // The answer comes later, when this controller may be gone: the token is tested before a
    // member is touched. The command is held by the handler, so it exists until then.
    alert.beginSheetModalForWindow(_commandsTable ? _commandsTable->window() : nullptr,
                                   [this, item, alive = _lifeline.token()](int response) {
                                       if (!alive || response != BVPAlertFirstButtonReturn) return;
                                       deleteItem(item, _currentLocaleIdentifier);
                                   });
}

void BVPVoiceControlCommandCustomizationViewController::deleteItem(const DictationCommandItemPtr& item,
                                                                   const QString& locale) {
    if (!item || !item->isCustom()) return;
    const qsizetype index = _commandManager->indexOfCustomItemWithIdentifier(item->identifier());
    // A command that is already gone ends here, before a step is pushed that would add it a second
    // time on undo.
    if (index == Dictation::DictationCommandManager::kNotFound) return;
    // The row it had, so the selection stays where it was.
    const int oldRow = rowOfItemWithIdentifier(item->identifier());
    if (!_commandManager->deleteCustomItemAtIndex(index)) return;
    if (!_applyingUndo)
        pushStep([this, item, locale] { addItem(item, locale); }, [this, item, locale] { deleteItem(item, locale); });
    setLocaleIdentifier(locale);
    reloadData();
    // The selection moves to the row that took the deleted one's place. Deleting row 5 of rows 0
    // to 5 leaves 4 as the last, so 4 is taken, and if that is a group header, 3. An old row of -1
    // stays -1 and clears the selection.
    int row = std::min(oldRow, numberOfRowsInTableView() - 1);
    while (row > 0 && isGroupRow(row)) --row;
    selectRow(row);
    updateGeneralWarning();
    updateControlStatesBasedOnCurrentSelection();
}

bool BVPVoiceControlCommandCustomizationViewController::tableViewCaptureDeleteKeyPress(BVPVoiceControlTableView*) {
    const DictationCommandItemPtr item = selectedItem();
    // False tells the table that the key was not used: built-in commands and a forced table allow
    // no deletion.
    if (!item || !item->isCustom() || _tableForced) return false;
    deleteItemWithWarning(item);
    return true;
}

// Conflicts and groups.

void BVPVoiceControlCommandCustomizationViewController::updateGeneralWarning() {
    // Reset first, so the answer is worked out from the commands as they stand after the latest
    // change.
    _commandManager->resetConflicts();
    setGeneralAlertMessage(_commandManager->hasAnyConflict() ? Platform::localized("CommandManager.conflictWarning")
                                                             : QString());
}

// Works as a switch. With text in the search field it clears the search and keeps the command
// selected in the full list; with an empty field it searches for the command's phrase, which
// brings the conflicting commands together.
void BVPVoiceControlCommandCustomizationViewController::focusOnConflicts(const QModelIndex& row) {
    DictationCommandItemPtr item = row.isValid() ? (isGroupRow(row.row()) ? nullptr : _rows[std::size_t(row.row())].item)
                                                 : selectedItem();
    if (!item) return;
    if (!_searchField->text().isEmpty()) {
        clearSearchField();
        // Set before searching, because searchForCommands selects the last command again after its
        // reload.
        setLastSelectedItem(item);
        searchForCommands();
        return;
    }
    const auto conflicts = _commandManager->conflictsForItem(*item);
    if (conflicts.empty()) return;
    // From a built-in command the first conflicting custom one is taken, since that is the one the
    // user can edit or delete here.
    if (!item->isCustom()) {
        const auto custom = std::find_if(conflicts.begin(), conflicts.end(), [](const auto& c) { return c->isCustom(); });
        if (custom != conflicts.end()) item = *custom;
    }
    {
        // Setting the text would otherwise start a search before the command to select is in
        // place; the explicit call below does it once.
        const QSignalBlocker quiet(_searchField);
        _searchField->setText(item->displayString());
    }
    setLastSelectedItem(item);
    searchForCommands();
}

void BVPVoiceControlCommandCustomizationViewController::showHideGroup(const QModelIndex& cell, int state) {
    const DictationCommandItemCell* c = _model->cell(cell.row());
    if (!c || !c->group) return;
    // State 1 opens the group and another value collapses it. If the selected command disappears
    // with its group, the selection is cleared below.
    _commandManager->setGroupCollapsed(c->group->identifier, state != 1);
    reloadData();
    selectLastSelectedItem();
    updateControlStatesBasedOnCurrentSelection();
}

void BVPVoiceControlCommandCustomizationViewController::updatePropertiesForClient(const QString& identifier) {
    const DictationCommandItemPtr item = identifier.isEmpty() ? nullptr : itemWithIdentifier(identifier);
    if (!item) return;
    // Refreshed before the comparison, which sets the text a new cell would have against the one
    // the table still shows.
    _commandManager->refreshItem(*item);
    const int row = rowOfItemWithIdentifier(identifier);
    const DictationCommandItemCell* shown = _model->cell(row);
    // Same command and same text: the order and the row are still right, so the list is left
    // alone. A command without a visible row goes on to the rebuild.
    if (row >= 0 && shown && shown->command == item && cellForRow(row).text == shown->text) return;
    // Its phrase changed: the list is sorted and drawn again, keeping the selection.
    _commandManager->sortCustomItems();
    updateGeneralWarning();
    // The table is asked directly because selectedItem() can save typed text, and this may run
    // while the user is typing.
    const QModelIndexList selected = _commandsTable->selectionModel()->selectedRows();
    const DictationCommandItemPtr keep =
        !selected.isEmpty() && shouldSelectRow(selected.first().row()) ? _rows[std::size_t(selected.first().row())].item
                                                                        : nullptr;
    // The rebuild stays silent, so the detail area and the text being edited in it are not set up
    // again for the same command.
    const bool wasReloading = std::exchange(_reloading, true);
    reloadData();
    selectRow(keep ? rowOfItemWithIdentifier(keep->identifier()) : -1);
    _reloading = wasReloading;
}

#include "moc_BVPVoiceControlCommandCustomizationViewController.cpp"
