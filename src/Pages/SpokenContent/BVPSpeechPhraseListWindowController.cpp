/*
 * Edits a private copy of the stored phrases in a one-column table and stores the result on OK
 * only. The array holds the data and the table shows it: cell edits reach the array through
 * itemChanged, while add and remove change the array and rebuild the table with reloadTable(). Add
 * and OK first commit an open cell editor, whose text is not in the array yet. Cancel and OK both
 * close the dialog, empty the array and then tell the delegate, in that order.
 */
#include "Pages/SpokenContent/BVPSpeechPhraseListWindowController.h"

#include "Pages/SpokenContent/BVPSpeechOptionsSheetController.h"
#include "Platform/Localization.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

BVPSpeechPhraseListWindowController& BVPSpeechPhraseListWindowController::defaultPhraseListWindowController() {
    // Never destroyed: the classic menu keeps it for the life of the process.
    static auto* const instance = new BVPSpeechPhraseListWindowController;
    return *instance;
}

void BVPSpeechPhraseListWindowController::savePhraseArray(const std::optional<QStringList>& phrases) {
    BVPSpeechOptionsSheetController::savePhraseArray(phrases);
}

BVPSpeechPhraseListWindowController::BVPSpeechPhraseListWindowController() {
    setWindowTitle(Platform::localized("spokenContent.announcements.phraseList"));
    setWindowModality(Qt::WindowModal);
    _editPhraseTable = new QTableWidget(0, 1, this);
    _editPhraseTable->setObjectName(QStringLiteral("AX_SPEECH_PHRASE_TABLE"));
    _editPhraseTable->setAccessibleName(Platform::localized("spokenContent.announcements.phraseList"));
    _editPhraseTable->horizontalHeader()->setVisible(false);
    _editPhraseTable->horizontalHeader()->setStretchLastSection(true);
    _editPhraseTable->verticalHeader()->setVisible(false);
    _editPhraseTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    _editPhraseTable->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(_editPhraseTable, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        // Filling the table emits this signal too, so changes made by reloadTable() are ignored.
        // The row check keeps the write below inside the array.
        if (_reloading || !item || item->row() >= _editingPhrasesCacheArray.size()) return;
        _editingPhrasesCacheArray[item->row()] = item->text();
    });

    auto button = [this](const char* key, const char* id) {
        auto* b = new QPushButton(Platform::localized(QString::fromLatin1(key)), this);
        b->setObjectName(QString::fromLatin1(id));
        // Push buttons in a dialog are auto-default unless told otherwise, and a focused Add or
        // Cancel would then take the Return key from OK.
        b->setAutoDefault(false);
        return b;
    };
    _editPhraseAddButton = button("global.button.add", "AX_SPEECH_PHRASE_ADD");
    _editPhraseRemoveButton = button("global.button.remove", "AX_SPEECH_PHRASE_REMOVE");
    _editPhraseCancelButton = button("global.button.cancel", "AX_SPEECH_PHRASE_CANCEL");
    _editPhraseOKButton = button("global.button.ok", "AX_SPEECH_PHRASE_OK");
    _editPhraseOKButton->setDefault(true);
    connect(_editPhraseAddButton, &QPushButton::clicked, this, [this] { editPhraseAddButtonSelected(nullptr); });
    connect(_editPhraseRemoveButton, &QPushButton::clicked, this, [this] { editPhraseRemoveButtonSelected(nullptr); });
    connect(_editPhraseCancelButton, &QPushButton::clicked, this, [this] { editPhraseCancelButtonSelected(nullptr); });
    connect(_editPhraseOKButton, &QPushButton::clicked, this, [this] { editPhraseOKButtonSelected(nullptr); });

    auto* bar = new QHBoxLayout;
    bar->addWidget(_editPhraseAddButton);
    bar->addWidget(_editPhraseRemoveButton);
    bar->addStretch();
    bar->addWidget(_editPhraseCancelButton);
    bar->addWidget(_editPhraseOKButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(_editPhraseTable);
    layout->addLayout(bar);
    resize(420, 320);
}

BVPSpeechPhraseListWindowController::~BVPSpeechPhraseListWindowController() = default;

// Replaces the item in each row, and the table deletes the old ones, so item pointers fetched
// before this call must not be used after it. Callers set the selection they want afterwards.
void BVPSpeechPhraseListWindowController::reloadTable() {
    _reloading = true;
    _editPhraseTable->setRowCount(int(_editingPhrasesCacheArray.size()));
    for (int row = 0; row < _editingPhrasesCacheArray.size(); ++row)
        _editPhraseTable->setItem(row, 0, new QTableWidgetItem(_editingPhrasesCacheArray[row]));
    _reloading = false;
}

void BVPSpeechPhraseListWindowController::commitEditing() {
    // An open cell editor writes its text to the item (and so to the cache), then closes.
    for (QLineEdit* editor : _editPhraseTable->viewport()->findChildren<QLineEdit*>()) {
        // commitData and closeEditor are protected slots of the view, hence the calls by name. On
        // the same thread they run at once, so the text is in the array when this method returns.
        // NoHint keeps the view from opening another cell.
        QMetaObject::invokeMethod(_editPhraseTable, "commitData", Q_ARG(QWidget*, editor));
        QMetaObject::invokeMethod(_editPhraseTable, "closeEditor", Q_ARG(QWidget*, editor),
                                  Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::NoHint));
    }
}

void BVPSpeechPhraseListWindowController::showModalWindowWithDelegate(
    BVPSpeechPhraseListWindowControllerDelegate* delegate, QWidget* window) {
    // Replaced even when the dialog already shows, so the latest caller hears the outcome. The
    // pointer is not owned and has to stay valid until then.
    _delegate = delegate;
    if (isVisible()) return;
    _editingPhrasesCacheArray = BVPSpeechOptionsSheetController::storedPhrases().value_or(QStringList());
    // Kept unchanged beside the edited copy, so that OK can pass on both and have only the user's
    // own changes merged.
    _editingPhrasesBase = _editingPhrasesCacheArray;
    reloadTable();
    if (_editPhraseTable->rowCount() > 0) {
        _editPhraseTable->selectRow(0);
        _editPhraseTable->scrollToItem(_editPhraseTable->item(0, 0));
    }
    if (window && parentWidget() != window) setParent(window, windowFlags() | Qt::Sheet);
    // Returns at once without waiting for the user; the outcome arrives through the delegate.
    open();
}

void BVPSpeechPhraseListWindowController::closeWindow() {
    // Calls done() and not reject(), because the override below leads to the Cancel handler, which
    // calls this method again without end while the dialog is visible. OK closes with Rejected as
    // well, so the dialog's result code does not tell whether phrases were saved.
    if (isVisible()) QDialog::done(QDialog::Rejected);
}

void BVPSpeechPhraseListWindowController::editPhraseAddButtonSelected(QObject*) {
    // Must precede the rebuild, which replaces the item being edited and would lose the typed
    // text.
    commitEditing();
    _editingPhrasesCacheArray.push_back(QString());
    reloadTable();
    const int last = _editPhraseTable->rowCount() - 1;
    _editPhraseTable->selectRow(last);
    _editPhraseTable->scrollToItem(_editPhraseTable->item(last, 0));
    _editPhraseTable->setCurrentCell(last, 0);
    _editPhraseTable->editItem(_editPhraseTable->item(last, 0));
}

void BVPSpeechPhraseListWindowController::editPhraseRemoveButtonSelected(QObject*) {
    const auto selected = _editPhraseTable->selectionModel()->selectedRows();
    if (selected.isEmpty()) return;
    const int row = selected.first().row();
    if (auto* item = _editPhraseTable->item(row, 0)) _editPhraseTable->closePersistentEditor(item);
    if (row < _editingPhrasesCacheArray.size()) _editingPhrasesCacheArray.removeAt(row);
    reloadTable();
    // The next phrase (else the one before) is selected, and the table
    // takes the focus: the keys go on to the list, never nowhere.
    if (const int rows = _editPhraseTable->rowCount(); rows > 0) {
        // Removing row 0 of three selects the new row 0; removing row 2 leaves two rows and
        // selects row 1.
        const int next = std::min(row, rows - 1);
        _editPhraseTable->selectRow(next);
        _editPhraseTable->setCurrentCell(next, 0);
    }
    _editPhraseTable->setFocus(Qt::OtherFocusReason);
}

void BVPSpeechPhraseListWindowController::editPhraseCancelButtonSelected(QObject*) {
    closeWindow();
    _editingPhrasesCacheArray.clear();
    // The array is already empty here, so a delegate calling editingPhrases() gets no phrases,
    // after OK as well.
    if (_delegate) _delegate->windowControllerDidSaveEdits(this, false);
}

void BVPSpeechPhraseListWindowController::editPhraseOKButtonSelected(QObject*) {
    commitEditing();
    closeWindow();
    BVPSpeechOptionsSheetController::savePhraseEdits(_editingPhrasesBase, _editingPhrasesCacheArray);
    _editingPhrasesCacheArray.clear();
    if (_delegate) _delegate->windowControllerDidSaveEdits(this, true);
}

void BVPSpeechPhraseListWindowController::reject() {
    // A hidden dialog takes the plain path, so the delegate is not told of a second cancel.
    if (!isVisible()) {
        QDialog::reject();
        return;
    }
    editPhraseCancelButtonSelected(nullptr);
}

QStringList BVPSpeechPhraseListWindowController::editingPhrases() const { return _editingPhrasesCacheArray; }

#include "moc_BVPSpeechPhraseListWindowController.cpp"
