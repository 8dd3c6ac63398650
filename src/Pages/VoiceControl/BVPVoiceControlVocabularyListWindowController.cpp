/*
 * Edits a working copy of vocabulary entries in a sheet and hands it to the completion at the end.
 * _mutableList is the list being edited and _rows only mirrors it: while the sheet shows, each
 * change ends in sortAndReload, so row n of the table is element n of the list. Adding goes
 * through the editor sheet, removing works on the selected rows, and followStoredEntries merges in
 * changes made elsewhere, measured against _base. Save, cancel and dismissal meet in sheetEnded,
 * which _vocabSheetIsShown lets act once per showing.
 */
#include "Pages/VoiceControl/BVPVoiceControlVocabularyListWindowController.h"

#include "Platform/StoredListMerge.h"

#include "Framework/BVPClassicAlert.h"
#include "Framework/BVPUtilities.h"
#include "Pages/VoiceControl/BVPVoiceControlAddRemoveActionBar.h"
#include "Pages/VoiceControl/BVPVoiceControlVocabularyEditorWindowController.h"
#include "Platform/Dictation/VoiceControlSettingsStore.h"
#include "Platform/ServicesBound.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QVBoxLayout>
#include <algorithm>

namespace {
// An entry that is no dictionary, or has no text, reads as an empty string; it then sorts first
// and shows as a blank row.
QString vocabListEntryText(const QVariant& entry) {
    return entry.toMap().value(BVPVoiceControlVocabularyEditorWindowController::textKey).toString();
}
} // namespace

BVPVoiceControlVocabularyListWindowController& BVPVoiceControlVocabularyListWindowController::defaultController() {
    return Platform::perServices<BVPVoiceControlVocabularyListWindowController>();
}

BVPVoiceControlVocabularyListWindowController::~BVPVoiceControlVocabularyListWindowController() {
    delete _window.data();
}

void BVPVoiceControlVocabularyListWindowController::buildWindow(QWidget* parent) {
    if (_window) {
        // Keeping the window flags keeps it a dialog; setParent without them would embed it in the
        // parent as a plain child.
        if (_window->parentWidget() != parent) _window->setParent(parent, _window->windowFlags());
        return;
    }
    _window = new QDialog(parent);
    _window->setWindowModality(Qt::WindowModal);
    _window->setWindowTitle(BVPLOCSTR("VocabularyImportExport.listWindowTitle"));
    _window->setAccessibleName(_window->windowTitle());
    auto* layout = new QVBoxLayout(_window);

    _entriesTableView = new QTableView(_window);
    _entriesTableView->setModel(&_rows);
    _entriesTableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    _entriesTableView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Editing in place is off because the cells are only a copy: text typed into one would never
    // reach _mutableList.
    _entriesTableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    _entriesTableView->horizontalHeader()->setStretchLastSection(true);
    _entriesTableView->horizontalHeader()->hide();
    _entriesTableView->verticalHeader()->hide();
    _entriesTableView->setAccessibleName(BVPLOCSTR("VocabularyImportExport.entriesTableTitle"));
    _entriesTableView->setMinimumSize(320, 200);
    layout->addWidget(_entriesTableView);
    // Must follow setModel, which gives the view a new selection model; a connection made earlier
    // would be to the old one.
    connect(_entriesTableView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { tableViewSelectionDidChange(); });

    _addRemoveActionBar = new BVPVoiceControlAddRemoveActionBar(_window);
    _addRemoveActionBar->setUpAddRemoveSegments();
    connect(_addRemoveActionBar.data(), &SegmentedControl::segmentClicked, this,
            [this] { pressAddRemoveActionBar(_addRemoveActionBar); });
    layout->addWidget(_addRemoveActionBar, 0, Qt::AlignLeading);

    auto* buttons = new QDialogButtonBox(_window);
    _saveButton = buttons->addButton(BVPLOCSTR("VocabularyImportExport.saveButtonTitle"), QDialogButtonBox::AcceptRole);
    _cancelButton = buttons->addButton(BVPLOCSTR("VocabularyImportExport.cancelButtonTitle"), QDialogButtonBox::RejectRole);
    _saveButton->setDefault(true);
    layout->addWidget(buttons);
    connect(_saveButton.data(), &QPushButton::clicked, this, [this] { save(nullptr); });
    connect(_cancelButton.data(), &QPushButton::clicked, this, [this] { cancel(nullptr); });
    // Escape and closing the window arrive only through this signal, so it takes the same path as
    // Cancel.
    connect(_window.data(), &QDialog::rejected, this, [this] { sheetEnded(BVPAlertSecondButtonReturn); });
}

void BVPVoiceControlVocabularyListWindowController::showSheetForWindow(QWidget* parent,
                                                                       const std::optional<QVariantList>& entries,
                                                                       Completion completion) {
    // A second call must not replace the edits and the completion of the showing in progress; its
    // own completion is dropped without being called.
    if (_vocabSheetIsShown) return;
    buildWindow(parent);
    _completionHandler = std::move(completion);
    // No list at all counts as 0 entries, the same as an empty one. sortAndReload uses this number
    // to decide whether an empty list may be saved.
    _originalEntryCount = entries ? entries->size() : 0;
    _mutableList = entries.value_or(QVariantList());
    // Copied before sorting, so it keeps the order it was given in. followStoredEntries compares
    // with ==, which minds the order, and a sorted copy could make an unchanged list look changed.
    _base = _mutableList;
    _addRemoveActionBar->setObjectName(BVPVoiceControlAddRemoveActionBar::accessibilityIdentifier);
    _cancelButton->setObjectName(QStringLiteral("Cancel Button"));
    _saveButton->setObjectName(QStringLiteral("Save Button"));
    _addRemoveActionBar->setRemoveEnabled(false);
    sortAndReload();
    _entriesTableView->clearSelection();
    _vocabSheetIsShown = true;
    _window->open();
}

void BVPVoiceControlVocabularyListWindowController::sortAndReload() {
    // Case is ignored, and the stable sort keeps entries that differ only in case in their present
    // order: "zoom", "Apple", "apple" becomes "Apple", "apple", "zoom".
    std::stable_sort(_mutableList.begin(), _mutableList.end(), [](const QVariant& a, const QVariant& b) {
        return vocabListEntryText(a).compare(vocabListEntryText(b), Qt::CaseInsensitive) < 0;
    });
    _rows.clear();
    // clear() has dropped the columns as well, so the single column is set again.
    _rows.setColumnCount(1);
    for (const QVariant& entry : std::as_const(_mutableList)) {
        auto* cell = new QStandardItem(vocabListEntryText(entry));
        cell->setData(typedTextCellIdentifier, Qt::UserRole);
        _rows.appendRow(cell);
    }
    // Clearing the model resets the selection without sending selectionChanged, so the remove
    // button has to be brought up to date by hand.
    tableViewSelectionDidChange();
    // A list that had entries may be saved empty; one that was empty may not.
    _saveButton->setEnabled(!_mutableList.isEmpty() || _originalEntryCount > 0);
}

void BVPVoiceControlVocabularyListWindowController::followStoredEntries(const QVariantList& stored) {
    // A list equal to the one last followed is ignored, which leaves the user's selection alone.
    if (!_vocabSheetIsShown || stored == _base) return;
    // The merge gets three lists: the stored one the edits started from, the edited one and the
    // new stored one. An entry's text is its key.
    _mutableList = Platform::mergeStoredListChange(_base, _mutableList, QVariant(stored),
                                                   [](const QVariant& entry) -> std::optional<QString> {
                                                       return vocabListEntryText(entry);
                                                   });
    // The next change is measured from here; with the old base, a repeat of this same list would
    // be merged again instead of being ignored above.
    _base = stored;
    // After the merge a row number may stand for another entry, so an old selection could lead to
    // removing the wrong one.
    _entriesTableView->clearSelection();
    sortAndReload();
}

void BVPVoiceControlVocabularyListWindowController::tableViewSelectionDidChange() {
    // buildWindow connects the selection signal before it makes the bar, and both pointers turn
    // null if the dialog is destroyed.
    if (!_addRemoveActionBar || !_entriesTableView) return;
    _addRemoveActionBar->setRemoveEnabled(_entriesTableView->selectionModel()->hasSelection());
}

void BVPVoiceControlVocabularyListWindowController::pressAddRemoveActionBar(QObject*) {
    if (!_addRemoveActionBar) return;
    if (_addRemoveActionBar->isAddSelected()) {
        // Checked before the editor opens, so no phrase is typed that the list has no room for.
        // One entry below the maximum still allows one more.
        if (_mutableList.size() >= Platform::Dictation::VoiceControlSettingsStore::kMaximumEntriesPerLocale) {
            BVPClassicAlert alert;
            alert.messageText = BVPLOCSTR("VocabularyImportExport.importOverflowWillOccurAlertTitle");
            alert.beginSheetModalForWindow(_window, [](int) {});
            return;
        }
        QPointer<BVPVoiceControlVocabularyListWindowController> self(this);
        // The editor is given this dialog as its parent, so it opens as a sheet on top of the
        // list.
        BVPVoiceControlVocabularyEditorWindowController::defaultController().showSheetForWindow(
            _window, {}, [self](bool saved, const QVariantMap& entry) {
                // The list may have ended before the editor answers. _mutableList has been handed
                // over by then, and an entry appended to it would belong to no showing.
                if (!self || !saved || !self->_vocabSheetIsShown) return;
                self->_mutableList.append(entry);
                self->sortAndReload();
            });
    } else if (_addRemoveActionBar->isRemoveSelected()) {
        QList<int> rows;
        // Rows can be used as list positions directly because sortAndReload fills the table in the
        // order of _mutableList.
        for (const QModelIndex& index : _entriesTableView->selectionModel()->selectedRows()) rows << index.row();
        // Last row first, so earlier indices stay good.
        std::sort(rows.begin(), rows.end(), std::greater<>());
        // Rows 1 and 3 are removed as 3, then 1; the other way round, position 3 would by then
        // hold the entry that was at 4.
        for (int row : std::as_const(rows))
            if (row >= 0 && row < _mutableList.size()) _mutableList.removeAt(row);
        _entriesTableView->clearSelection();
        sortAndReload();
    }
}

void BVPVoiceControlVocabularyListWindowController::save(QObject*) {
    // save can be called without a click, so the rule that sortAndReload put into the button's
    // state is checked here too.
    if (_saveButton && !_saveButton->isEnabled()) return;
    sheetEnded(BVPAlertFirstButtonReturn);
}

void BVPVoiceControlVocabularyListWindowController::cancel(QObject*) { sheetEnded(BVPAlertSecondButtonReturn); }

void BVPVoiceControlVocabularyListWindowController::sheetEnded(int returnCode) {
    if (!_vocabSheetIsShown) return;
    _vocabSheetIsShown = false;
    if (_window) _window->hide();
    // Completion and list are moved out before the call, so the completion may show the sheet
    // again without its new state being cleared.
    Completion completion = std::exchange(_completionHandler, nullptr);
    const QVariantList entries = std::exchange(_mutableList, {});
    _rows.clear();
    // The edited list is passed on cancel as well; only the flag tells the caller whether to keep
    // it.
    if (completion) completion(returnCode == BVPAlertFirstButtonReturn, entries);
}

#include "moc_BVPVoiceControlVocabularyListWindowController.cpp"
