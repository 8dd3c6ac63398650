#pragma once

#include "Controls/HotKeys/BVPVoiceControlConfigKeyEditor.h"
#include "Framework/BVPModel.h"
#include "Framework/BVPOwnedWidget.h"
#include "Platform/Dictation/DictationCommandItem.h"
#include "Platform/Dictation/DictationCommandKeys.h"
#include "Platform/Dictation/DictationCommandManager.h"
#include "Platform/Dictation/DictationServices.h"
#include "Platform/Lifeline.h"
#include "Platform/ServicesBound.h"
#include "Platform/Subscription.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QObject>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextCharFormat>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QUndoStack>
#include <QVariantMap>
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

// The host of a command editor.
class BVPVoiceControlCommandEditingViewControllerDelegate {
public:
    virtual ~BVPVoiceControlCommandEditingViewControllerDelegate() = default;
    // Something that may change whether the command can be saved happened.
    virtual void editingStateDidChange() {}
    // The phrases of the command with this identifier changed.
    virtual void updatePropertiesForClient(const QString& identifier) { (void)identifier; }
};

// What a creation request describes of the user's selection: a type and its items.
struct BVPVoiceControlNounSpecifier {
    quint32 type = 0;
    QVariantList items;
};

// The classic editor of one custom command: its phrases, application and
// action. It edits a command item of its command manager (a host's while
// embedded, else its own) and records each change as one macro of its own
// undo stack. In preferences mode every applied change saves the current
// command at once; in creation mode the changes stay in the new command
// until the host saves it.
class BVPVoiceControlCommandEditingViewController : public QObject {
    Q_OBJECT
public:
    // The action pop-up's items by tag (0: an action-type row of the command).
    enum ActionTag {
        TypeRowTag = 0,
        OpenFilesTag = 10,
        RunWorkflowTag = 12,
        OpenURLTag = 15,
        PasteTextTag = 20,
        PasteBoardTag = 30,
        KeyboardShortcutTag = 40,
        MenuItemTag = 50,
        ShortcutsWorkflowTag = 60,
    };
    static inline const QString actionTagProperty = QStringLiteral("bvpActionTag");

    static std::unique_ptr<BVPVoiceControlCommandEditingViewController> newViewController();
    static BVPVoiceControlCommandEditingViewController& defaultViewController();
    BVPVoiceControlCommandEditingViewController();
    ~BVPVoiceControlCommandEditingViewController() override;

    QWidget* view() const { return _view; }
    void setUpViewForPreferencesWindow();
    void setUpViewForCreationWindowForAppPID(qint64 pid, const std::vector<BVPVoiceControlNounSpecifier>& specifiers);

    bool commandCreationMode() const { return _commandCreationMode; }
    // The commands it looks items up in and checks for conflicts: a host's
    // (not owned; set while embedded, so unsaved commands of the host count)
    // or else its own.
    Platform::Dictation::DictationCommandManager& commandManager() {
        return _hostCommandManager ? *_hostCommandManager : *_commandManager;
    }
    void setCommandManager(Platform::Dictation::DictationCommandManager* manager) { _hostCommandManager = manager; }
    QUndoStack& commandUndoManager() { return _commandUndoManager; }
    QString currentLocaleIdentifier() const { return _currentLocaleIdentifier; }
    void setCurrentLocaleIdentifier(const QString& locale) { _currentLocaleIdentifier = locale; }
    std::optional<QString> originalFrontMostAppID() const { return _originalFrontMostAppID; }
    Platform::Dictation::DictationCommandItemPtr currentItem() const { return _currentItem; }
    // Setting it refreshes the controls.
    void setCurrentItem(const Platform::Dictation::DictationCommandItemPtr& item);
    // Weak: a QObject that implements the delegate interface.
    template <class C>
    void setDelegate(C* delegate) {
        _delegate = delegate;
    }
    void setDelegate(std::nullptr_t) { _delegate.clear(); }

    // A host's checkbox for a command (its property commandIdentifierProperty
    // names it): writes the command's "isEnabled" through the change path.
    static inline const char* commandIdentifierProperty = "bvpCommandIdentifier";
    void updateEnabledState(QCheckBox* checkbox);
    // The names of a command with several files.
    QListWidget* filesTableView() const { return _filesTableView; }

    // Ends the text edits and stores the current command.
    bool saveToPreferences();
    // Preferences mode stores each change at once, unless the host keeps
    // the changes in the command's manager until it saves them itself.
    void setSavesEachChange(bool saves) { _savesEachChange = saves; }
    // A phrase and an action.
    bool canBeSaved() const;
    // The window's undo stack: this editor's for its own window, none for another.
    QUndoStack* windowWillReturnUndoManager(QWidget* window);
    // Return code 1 with something to undo saves the manager's changes;
    // pending changes are dropped in every case.
    void sheetDidEnd(int returnCode);

    // The change path: writes each new value (a null marker clears the key)
    // that differs from the stored one ("customShortcutKeyCode" always) as
    // one undo step. Answers whether anything was written.
    bool updateItem(const Platform::Dictation::DictationCommandItemPtr& item, const QVariantMap& values);
    bool updateItem(const Platform::Dictation::DictationCommandItemPtr& item, const QVariantMap& values,
                    const QString& locale);
    // The value that clears a key, and its test.
    static QVariant nullMarker() { return QVariant::fromValue(nullptr); }
    static bool isNullMarker(const QVariant& value) { return value.typeId() == QMetaType::Nullptr; }
    // Equal values; a list of texts read back from the store equals the same texts given as a string list.
    static bool isSameValue(const QVariant& stored, const QVariant& value);
    // The value the change path reads for key ("CustomCommands" per locale,
    // "isEnabled", else the custom property).
    static QVariant itemValue(const Platform::Dictation::DictationCommandItem& item, const QString& key,
                              const QString& locale);
    // Writes key the same way; the null marker (or an invalid value) clears it.
    static void setItemValue(Platform::Dictation::DictationCommandItem& item, const QString& key,
                             const QString& locale, const QVariant& value);

    void updateControlStates();
    // The action pop-up's choice: the item's tag runs on the next main-queue turn.
    void actionSelected(QAction* item);
    void updateCommandString();
    void applicationMenuItemSelected(int index);
    void saveTextEditingSessions();

    // The in-line editors over the action pop-up (key combination, tag 40;
    // menu item title, tag 50). Return commits, Escape cancels; a click
    // anywhere else commits and closes. The click monitor is an application
    // event filter that exists only while one is open and passes every event on.
    void saveInlineEditorContents();
    void cancelEditing();
    QLineEdit* currentInLineEditorTextField() const { return _currentInLineEditorTextField; }
    BVPVoiceControlConfigKeyEditor* shortcutTextField() const { return _shortcutTextField; }
    QLineEdit* genericInLineEditorTextField() const { return _genericInLineEditorTextField; }
    bool hasClickEventMonitor() const { return _clickEventMonitor != nullptr; }
    // The key-capture field's answers.
    void controlTextDone();

    // Workflows: the runnable files of the workflows folder (the pane's
    // resources; tests give their own), titled from the "Workflow" strings.
    static QString workflowsFolder();
    static void setWorkflowsFolder(const QString& folder);
    void workflowMenuItemSelected(QAction* item);
    // Copies the command's file where a save panel says; a failed copy is said in an alert.
    void saveWorkflowAs();
    QMenu* workflowMenu() const { return _workflowMenu; }
    QPushButton* saveWorkflowAsButton() const { return _saveWorkflowAsButton; }
    // Automation shortcuts, sorted by name; reloaded when their list changes.
    void shortcutsWorkflowMenuItemSelected(QAction* item);
    void openShortcutsApp();
    // Another application, chosen by its desktop entry.
    void applicationChooseSelected();
    // Takes every type of every item of the clipboard as the data to paste.
    void insertFromClipboard();
    // The clipboard preview: 0 hidden, 1 the button only, 2 an image, 3 text.
    int pasteViewType() const { return _pasteViewType; }
    void setPasteViewType(int type);
    QPushButton* pasteFromClipboardButton() const { return _pasteFromClipboardButton; }
    QLabel* pasteBoardImageView() const { return _pasteBoardImageView; }
    QTextEdit* pasteBoardTextView() const { return _pasteBoardTextView; }
    QMenu* shortcutsMenu() const { return _shortcutsMenu; }

    static QString validatedURLString(const QString& text);
    // A path in the application menu: past maxChars - 2 characters, its first
    // and last maxChars / 2 around the menu's ellipsis text (cut as every
    // name is, Vistra::cutInTheMiddle).
    static QString stringByMiddleTruncatingString(const QString& text, int maxChars);

    // Controls, for hosts and tests.
    QLineEdit* editableCommandTextField() const { return _editableCommandTextField; }
    QPushButton* actionPopUpButton() const { return _actionPopUpButton; }
    QMenu* actionMenu() const { return _actionMenu; }
    // The item of the action menu selected now (a type row or the choose row).
    QAction* selectedActionItem() const { return _selectedActionItem; }
    QAction* actionItemWithTag(int tag) const;
    QComboBox* appPopUpButton() const { return _appPopUpButton; }
    QTextEdit* urlTextView() const { return _urlTextView; }
    QTextEdit* pasteTextView() const { return _pasteTextView; }
    // The paste text view's default look, taken once when the view is built.
    const QTextDocumentFragment& vanillaPasteTextString() const { return _vanillaPasteTextString; }
    QLabel* alertTextField() const { return _alertTextField; }
    QLabel* generalAlertTextField() const { return _generalAlertTextField; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The keys and properties its sources read and write.
    static inline const QString kEditorPhrasesKey = QString::fromLatin1(Platform::Dictation::kCommandCustomCommandsKey);
    static inline const QString kEditorEnabledKey = QStringLiteral("isEnabled");
    static inline const QString kEditorKeyCodeKey = QStringLiteral("customShortcutKeyCode");
    static QString editorTypeOf(const Platform::Dictation::DictationCommandItem& item);
    static QStringList editorStrings(const Platform::Dictation::DictationCommandItem& item, const char* property);

    class ChangeCommand;
    BVPVoiceControlCommandEditingViewControllerDelegate* delegate() const { return _delegate.get(); }
    void buildView();
    void loadApplicationMenu();
    void addApplicationMenuItems(std::vector<Platform::Dictation::TargetApplication> found);
    void runActionSelected(int tag);
    void applyRecorded(const QString& identifier, const QString& locale, const QVariantMap& values);
    void replayRecorded(const QString& identifier, const QString& locale, const QVariantMap& values);
    Platform::Dictation::DictationCommandItemPtr itemWithIdentifier(const QString& identifier) const;
    bool saveItemToPreferences(const Platform::Dictation::DictationCommandItem& item);
    void appendAuxTypeInCreationMode(QVariantMap& values, const QString& type) const;
    QString rowTitleForType(const QString& type, QString* notice);
    void selectActionItem(QAction* item);
    void matchActionPopUpWidth();

    void loadEditablePasteText();
    void capturePasteTextLook();
    QTextCharFormat vanillaPasteTextFormat() const;
    void applyPasteTextInset();
    void resetPasteTextViewToVanilla();
    void openInlineEditor(int tag);
    void loadWorkflowMenu();
    int loadPasteboardPreview();
    void loadShortcutsWorkflowPopupMenu();
    void openFileChooser(const QString& start, bool runnableOnly);
    class ClickMonitor;
    class KeyEditorDelegate;

    bool _commandCreationMode = false;
    bool _savesEachChange = true;
    QString _pasteTextShownFor;  // command and payload the paste text view shows
    QTextDocumentFragment _vanillaPasteTextString;
    std::unique_ptr<Platform::Dictation::DictationCommandManager> _commandManager;
    Platform::Dictation::DictationCommandManager* _hostCommandManager = nullptr;
    QUndoStack _commandUndoManager;
    QString _currentLocaleIdentifier;
    std::optional<QString> _originalFrontMostAppID;
    std::vector<Platform::Dictation::TargetApplication> _menuApplications;  // by name, as far as read
    int _applicationMenuLoads = 0;
    Platform::Dictation::DictationCommandItemPtr _currentItem;
    BVPDelegateLink<BVPVoiceControlCommandEditingViewControllerDelegate> _delegate;

    BVPOwnedWidget<QWidget> _view;
    QPointer<QLineEdit> _editableCommandTextField;
    QPointer<QComboBox> _appPopUpButton;
    QPointer<QPushButton> _actionPopUpButton;
    QPointer<QMenu> _actionMenu;
    QPointer<QAction> _firstStaticSeparator;
    QPointer<QAction> _selectedActionItem;
    QPointer<QTextEdit> _urlTextView;
    QPointer<QTextEdit> _pasteTextView;
    QPointer<QWidget> _alertContainer;
    QPointer<QLabel> _alertTextField;
    QPointer<QLabel> _generalAlertTextField;
    QPointer<BVPVoiceControlConfigKeyEditor> _shortcutTextField;
    QPointer<QLineEdit> _genericInLineEditorTextField;
    QPointer<QLineEdit> _currentInLineEditorTextField;
    qint64 _currentInLineEditorOwnerTag = 0;
    std::unique_ptr<QObject> _clickEventMonitor;
    QPointer<QWidget> _pasteBoardContainer;
    QPointer<QLabel> _pasteBoardImageView;
    QPointer<QTextEdit> _pasteBoardTextView;
    QPointer<QPushButton> _pasteFromClipboardButton;
    int _pasteViewType = 0;
    int _pendingPasteViewType = 1;
    QPointer<QMenu> _workflowMenu;
    QPointer<QMenu> _shortcutsMenu;
    QPointer<QWidget> _workflowOptionsView;
    QPointer<QWidget> _filesView;
    QPointer<QListWidget> _filesTableView;
    QPointer<QPushButton> _saveWorkflowAsButton;
    Platform::Subscription _shortcutsChanged;
    Platform::ServicesBinding _binding;
    Platform::Lifeline _lifeline;
};
