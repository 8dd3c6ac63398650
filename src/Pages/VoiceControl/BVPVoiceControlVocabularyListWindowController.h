#pragma once

#include "Pages/VoiceControl/BVPVoiceControlAddRemoveActionBar.h"

#include <QDialog>
#include <QObject>
#include <QPointer>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVariantList>
#include <functional>
#include <optional>

// An editable list of vocabulary entries of one locale (dictionaries as the
// editor sheet makes them), shown as a sheet (one per installed services).
// Nothing is stored here: the completion gets the edited list on Save.
class BVPVoiceControlVocabularyListWindowController : public QObject {
    Q_OBJECT
public:
    using Completion = std::function<void(bool saved, const QVariantList& entries)>;
    // The identifier of the row cells.
    static inline const QString typedTextCellIdentifier = QStringLiteral("TypedText");

    static BVPVoiceControlVocabularyListWindowController& defaultController();
    ~BVPVoiceControlVocabularyListWindowController() override;

    // Shows the list window-modal on window; does nothing while it is shown.
    void showSheetForWindow(QWidget* window, const std::optional<QVariantList>& entries, Completion completion);
    void save(QObject* sender);
    void cancel(QObject* sender);
    // The bar's action: adds through the editor sheet, or removes the selected rows.
    void pressAddRemoveActionBar(QObject* sender);
    void tableViewSelectionDidChange();
    // What is stored changed elsewhere while the list shows (entries in the
    // shape the list was shown with): the list takes that change and keeps
    // its own adds and removals not saved yet.
    void followStoredEntries(const QVariantList& stored);
    int numberOfRowsInTableView() const { return int(_mutableList.size()); }

    QDialog* window() const { return _window; }
    QTableView* entriesTableView() const { return _entriesTableView; }
    QPushButton* saveButton() const { return _saveButton; }
    QPushButton* cancelButton() const { return _cancelButton; }
    BVPVoiceControlAddRemoveActionBar* addRemoveActionBar() const { return _addRemoveActionBar; }
    bool vocabSheetIsShown() const { return _vocabSheetIsShown; }
    const QVariantList& mutableList() const { return _mutableList; }

private:
    void buildWindow(QWidget* parent);
    void sortAndReload();
    void sheetEnded(int returnCode);

    QPointer<QDialog> _window;
    QPointer<QTableView> _entriesTableView;
    QStandardItemModel _rows;
    QPointer<QPushButton> _saveButton;
    QPointer<QPushButton> _cancelButton;
    QPointer<BVPVoiceControlAddRemoveActionBar> _addRemoveActionBar;
    bool _vocabSheetIsShown = false;
    Completion _completionHandler;
    QVariantList _mutableList;
    QVariantList _base;   // what was stored when shown, or last followed
    qint64 _originalEntryCount = 0;
};
