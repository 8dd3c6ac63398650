#pragma once

#include "Pages/VoiceControl/BVPVoiceControlAddRemoveActionBar.h"
#include "Pages/VoiceControl/BVPVoiceControlCommandEditingViewController.h"
#include "Pages/VoiceControl/BVPVoiceControlCustomizationTableModel.h"
#include "Pages/VoiceControl/BVPVoiceControlTableView.h"
#include "Pages/VoiceControl/DictationCommandItemCell.h"
#include "Platform/Dictation/DictationCommandManager.h"
#include "Platform/Lifeline.h"
#include "Platform/Subscription.h"

#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>
#include <QUndoGroup>
#include <QUndoStack>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <vector>

// The classic sheet that customises the voice-control commands of one
// recognition language: a searchable, grouped table of built-in and custom
// commands with a checkbox each, the editor of the selected custom command
// or the description of the selected built-in one, an add/remove bar, a
// language pop-up and conflict warnings. Every change is one step of the
// sheet's own undo stack (the embedded editor's changes are steps of the
// editor's stack, which the window's Undo reaches while the editor has
// focus); the changes stay in the sheet's command manager
// until Done (with something to undo) saves them, and every end of the sheet
// drops what was not saved. One instance per installed services.
//
// Its window is built in BVPVoiceControlCommandCustomizationViewControllerWindow.cpp;
// the table's rows are a BVPVoiceControlCustomizationTableModel.
class BVPVoiceControlCommandCustomizationViewController : public QObject,
                                                          public BVPVoiceControlTableViewDelegate,
                                                          public BVPVoiceControlCommandEditingViewControllerDelegate,
                                                          public BVPVoiceControlCustomizationTableModelDelegate {
    Q_OBJECT
public:
    // The tag of the Done button: its return code, which saves.
    static constexpr int doneButtonTag = 1;
    static inline const char* tagProperty = "bvpTag";
    // Roles of the commands table's model besides the display and check state.
    using Role = BVPVoiceControlCustomizationTableModel::Role;
    static constexpr Role CellIdentifierRole = BVPVoiceControlCustomizationTableModel::CellIdentifierRole;
    static constexpr Role DisclosureStateRole = BVPVoiceControlCustomizationTableModel::DisclosureStateRole;

    static BVPVoiceControlCommandCustomizationViewController& defaultViewController();
    BVPVoiceControlCommandCustomizationViewController();
    ~BVPVoiceControlCommandCustomizationViewController() override;

    // Shows the sheet window-modal on window; does nothing while it is shown.
    void showCommandsCustomizationSheetForWindow(QWidget* window);
    // Ends the text edits and the sheet with the sender's tag.
    void done(QObject* sender);
    // Code 1 with something to undo saves the changes; every end drops the rest.
    void sheetDidEnd(QWidget* window, int returnCode);
    // The stack the window's Undo and Redo act on (the editor's while focus
    // is in the editor, else the sheet's) for its window, none for any other.
    QUndoStack* windowWillReturnUndoManager(QWidget* window);

    // The editor's calls.
    void editingStateDidChange() override {}
    void updatePropertiesForClient(const QString& identifier) override;

    // The table's calls: a row's checkbox (its checkable cell) switches its
    // command; a group shows collapsed as the command manager keeps it.
    void updateEnabledState(const QModelIndex& checkbox) override;
    bool isGroupCollapsed(const QString& groupIdentifier) const override;
    void searchForCommands();
    void pressAddRemoveActionBar(QObject* sender);
    void deleteItemWithWarning(const Platform::Dictation::DictationCommandItemPtr& item);
    // A group row's disclosure, to state 1 (expanded) or 0 (collapsed).
    void showHideGroup(const QModelIndex& cell, int state);
    // From a command row's warning (row given) or a double-click (the selected command).
    void focusOnConflicts(const QModelIndex& row = {});
    bool tableViewCaptureDeleteKeyPress(BVPVoiceControlTableView* table) override;

    // The rows: the groups of the command manager, each followed by its
    // commands unless it is collapsed.
    int numberOfRowsInTableView() const { return int(_rows.size()); }
    bool shouldSelectRow(int row) const;
    bool isGroupRow(int row) const;
    DictationCommandItemCell viewForRow(int row);

    void updateMinimumWindowWidth();
    int minimumCommandWidth();
    void setLocalePopupHidden(bool hidden);
    void setAddRemoveBarHidden(bool hidden);

    bool dictationCommandSheetIsShown() const { return _dictationCommandSheetIsShown; }
    Platform::Dictation::DictationCommandManager& commandManager() { return *_commandManager; }
    QUndoStack& commandUndoManager() { return _commandUndoManager; }
    QUndoGroup& undoGroup() { return _undoGroup; }
    QString currentLocaleIdentifier() const { return _currentLocaleIdentifier; }
    Platform::Dictation::DictationCommandItemPtr lastSelectedItem() const { return _lastSelectedItem; }
    BVPVoiceControlCommandEditingViewController* editingViewController() const { return _editingViewController.get(); }

    QDialog* window() const { return _window; }
    QPushButton* doneButton() const { return _doneButton; }
    QLineEdit* searchField() const { return _searchField; }
    QComboBox* localePopUpButton() const { return _localePopUpButton; }
    QWidget* localeContainer() const { return _localeContainer; }
    BVPVoiceControlTableView* commandsTable() const { return _commandsTable; }
    BVPVoiceControlAddRemoveActionBar* addRemoveActionBar() const { return _addRemoveActionBar; }
    QGroupBox* customBox() const { return _customBox; }
    QLabel* noCommandSelectedTextField() const { return _noCommandSelectedTextField; }
    QTextEdit* commandVariationsTextView() const { return _commandVariationsTextView; }
    QWidget* editingViewContainer() const { return _editingViewContainer; }
    QWidget* alertContainer() const { return _alertContainer; }
    QLabel* generalAlertImageView() const { return _generalAlertImageView; }
    QLabel* generalAlertTextField() const { return _generalAlertTextField; }

private:
    struct Row {
        Platform::Dictation::DictationCommandGroupPtr group;
        Platform::Dictation::DictationCommandItemPtr item;
    };

    void buildWindow();
    DictationCommandItemCell cellForRow(int row);
    void reloadData();
    void buildLocaleMenu();
    bool setLocaleIdentifier(const QString& identifier);
    void selectLanguage(int index);
    void saveTextEditingSessions();
    bool selectLastSelectedItem();
    void setLastSelectedItem(const Platform::Dictation::DictationCommandItemPtr& item);
    Platform::Dictation::DictationCommandItemPtr selectedItem();
    Platform::Dictation::DictationCommandItemPtr selectedItemChanged(bool* changed);
    void updateGeneralWarning();
    void setGeneralAlertMessage(const QString& message);
    void updateControlStatesBasedOnCurrentSelection();
    void showDescriptionOfItem(const Platform::Dictation::DictationCommandItem& item);
    void clearSearchField();
    bool updateItem(const Platform::Dictation::DictationCommandItemPtr& item, const QVariantMap& values);
    bool updateItem(const Platform::Dictation::DictationCommandItemPtr& item, const QVariantMap& values,
                    const QString& locale);
    void undoItemWithIdentifier(const QString& identifier, const QVariantMap& values, const QString& locale,
                                bool select);
    void addItem(const Platform::Dictation::DictationCommandItemPtr& item, const QString& locale);
    void deleteItem(const Platform::Dictation::DictationCommandItemPtr& item, const QString& locale);
    void selectRow(int row);
    int rowOfItemWithIdentifier(const QString& identifier) const;
    Platform::Dictation::DictationCommandItemPtr itemWithIdentifier(const QString& identifier) const;
    void pushStep(std::function<void()> undo, std::function<void()> redo);
    void setupAccessibilityIdentifiers();
    // Locks what would change the commands while management forces the
    // command table, and shows why.
    void updateForcedLock();
    void startObserving();
    void updateActiveUndoStack(QWidget* focus);
    void stopObserving();
    // The stored commands changed elsewhere: the list shows them, keeping
    // this sheet's unsaved changes and its selection.
    void followStoredCommands();

    bool _dictationCommandSheetIsShown = false;
    std::unique_ptr<Platform::Dictation::DictationCommandManager> _commandManager;
    QUndoStack _commandUndoManager;
    QUndoGroup _undoGroup;  // the sheet's stack and the editor's
    Platform::Dictation::DictationCommandItemPtr _lastSelectedItem;
    std::unique_ptr<BVPVoiceControlCommandEditingViewController> _editingViewController;
    QString _currentLocaleIdentifier;
    std::vector<Row> _rows;
    std::unique_ptr<BVPVoiceControlCustomizationTableModel> _model;
    int _scrollViewMinimumWidth = 0;
    bool _reloading = false;     // selection changes are the reload's own
    bool _applyingUndo = false;  // changes made by undo or redo are no new steps
    bool _tableForced = false;   // management forces the command table: nothing here can be kept

    QPointer<QDialog> _window;
    QPointer<QGroupBox> _customBox;
    QPointer<QWidget> _commandsContainer;
    QPointer<QWidget> _localeContainer;
    QPointer<QComboBox> _localePopUpButton;
    QPointer<QPushButton> _doneButton;
    QPointer<QWidget> _alertContainer;
    QPointer<QLineEdit> _searchField;
    QPointer<BVPVoiceControlTableView> _commandsTable;
    QPointer<BVPVoiceControlAddRemoveActionBar> _addRemoveActionBar;
    QPointer<QLabel> _noCommandSelectedTextField;
    QPointer<QTextEdit> _commandVariationsTextView;
    QPointer<QWidget> _editingViewContainer;
    QPointer<QLabel> _forcedReasonLabel;
    QPointer<QLabel> _generalAlertImageView;
    QPointer<QLabel> _generalAlertTextField;
    QPointer<QAction> _undoAction;
    QPointer<QAction> _redoAction;

    Platform::Subscription _commandSettingsObserver;
    Platform::Subscription _storedCommandsObserver;
    QMetaObject::Connection _selectionObserver;
    QMetaObject::Connection _focusObserver;
    Platform::Lifeline _lifeline;
};
