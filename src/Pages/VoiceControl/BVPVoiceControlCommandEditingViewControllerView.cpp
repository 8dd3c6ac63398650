/*
 * Builds the editor's widgets once and then redraws them from the current command. User actions
 * change the command through updateItem, and updateControlStates afterwards rebuilds the action
 * menu's top rows, the title on the button and the detail view of the chosen type. Key capture and
 * menu title entry share one set of state, the current field, its owner tag and the click monitor,
 * which openInlineEditor sets up and cancelEditing takes down. Because cancelEditing also forgets
 * the field, contents that should be kept have to be saved before it runs.
 */
#include "Pages/VoiceControl/BVPVoiceControlCommandEditingViewController.h"

#include "Controls/HotKeys/BVPVoiceControlConfigKeyEditor.h"
#include "Pages/VoiceControl/VoiceControlActionPopup.h"
#include "Pages/VoiceControl/VoiceControlCommandItem.h"
#include "Platform/Dictation/DictationCommandKeys.h"
#include "Platform/Localization.h"
#include "Platform/Scheduler.h"
#include "Platform/Services.h"
#include "Platform/Support/BVShortcutWorkflow.h"
#include "Vistra/MeasuredComboBox.h"
#include "Vistra/MenuSupport.h"

#include <QApplication>
#include <QFileInfo>
#include <QFocusEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

// The editor's view: its controls, the in-line editors that take the action
// pop-up's place, and showing the current command.

namespace Dictation = Platform::Dictation;
using Dictation::DictationCommandItem;
using Dictation::DictationCommandItemPtr;

// Watches mouse presses of the whole application while an in-line editor is
// open: one outside the editor commits and closes it; every press refreshes.
class BVPVoiceControlCommandEditingViewController::ClickMonitor : public QObject {
public:
    explicit ClickMonitor(BVPVoiceControlCommandEditingViewController* editor) : _editor(editor) {
        // Installed on the application rather than on one widget, so presses anywhere in its
        // windows are seen. The destructor takes the filter off again, which ties the watching to
        // the monitor's lifetime.
        qApp->installEventFilter(this);
    }
    ~ClickMonitor() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A press can also be delivered to a window object that is not a widget; those deliveries
        // are skipped.
        if (event->type() != QEvent::MouseButtonPress || !watched->isWidgetType()) return false;
        auto* target = static_cast<QWidget*>(watched);
        QLineEdit* field = _editor->_currentInLineEditorTextField;
        const QPoint global = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        // The field's geometry is in its parent's coordinates, so the global point is mapped into
        // the parent and not into the field. With no open field the press counts as outside.
        const bool inside = field && field->parentWidget() &&
                            field->geometry().contains(field->parentWidget()->mapFromGlobal(global));
        // The posted call outlives this function and may delete the monitor itself, so it captures
        // this guarded pointer and the precomputed result instead of the monitor.
        QPointer<BVPVoiceControlCommandEditingViewController> editor(_editor);
        (void)target;
        const auto refresh = [editor, inside] {
            if (!editor) return;
            if (!inside) {
                // Saving comes first because cancelEditing clears the field pointer it depends on.
                // Only a menu title is written here; an open key capture closes without storing a
                // key.
                editor->saveInlineEditorContents();
                editor->cancelEditing();  // deletes this monitor
            }
            editor->updateControlStates();
        };
        // After the filter returns, on the main queue: the press goes on unchanged.
        Platform::Services::current().scheduler().post(refresh);
        return false;
    }

private:
    BVPVoiceControlCommandEditingViewController* _editor;
};

// The key-capture field's delegate: reaches the editor while it is there.
class BVPVoiceControlCommandEditingViewController::KeyEditorDelegate : public BVPConfigEditorDelegate {
public:
    explicit KeyEditorDelegate(BVPVoiceControlCommandEditingViewController* editor) : _editor(editor) {}
    // Closes the capture field without writing to the command; the refresh then brings back the
    // stored title.
    void controlTextCancelEditing(BVPVoiceControlConfigKeyEditor*) override {
        if (!_editor) return;
        _editor->cancelEditing();
        _editor->updateControlStates();
    }
    bool controlTextShouldAllowClear(BVPVoiceControlConfigKeyEditor*) override { return true; }
    void controlTextDone(BVPVoiceControlConfigKeyEditor*) override {
        if (_editor) _editor->controlTextDone();
    }
    std::optional<QString> editShortcutPlaceHolder(BVPVoiceControlConfigKeyEditor*) override { return QString(); }
    bool finishOnResign() override { return false; }

private:
    QPointer<BVPVoiceControlCommandEditingViewController> _editor;
};

void BVPVoiceControlCommandEditingViewController::buildView() {
    using Platform::localized;
    _view = new QWidget;
    auto* form = new QFormLayout(_view);

    _editableCommandTextField = new QLineEdit(_view);
    _editableCommandTextField->setObjectName(QStringLiteral("Custom Command Textfield"));
    _editableCommandTextField->setAccessibleName(localized("CommandManager.whenISay"));
    form->addRow(localized("CommandManager.whenISay"), _editableCommandTextField);
    // textEdited reports typing only, so the setText in updateControlStates does not come back
    // through this connection.
    connect(_editableCommandTextField.data(), &QLineEdit::textEdited, this, [this] {
        if (auto* d = delegate()) d->editingStateDidChange();
    });
    connect(_editableCommandTextField.data(), &QLineEdit::editingFinished, this, [this] { updateCommandString(); });

    // Its applications come after it is shown: it widens for them as they do.
    _appPopUpButton = new Vistra::MeasuredComboBox(_view);
    _appPopUpButton->setObjectName(QStringLiteral("Application Popup"));
    _appPopUpButton->setAccessibleName(localized("CommandManager.whenUsingApplication"));
    // Each entry carries its scope as item data, and updateControlStates finds the entry to select
    // by that data rather than by its text.
    _appPopUpButton->addItem(localized("CommandManager.anyApp"), QString::fromLatin1(Dictation::kSystemWideScope));
    _appPopUpButton->insertSeparator(1);
    _appPopUpButton->addItem(localized("CommandManager.other"), QString::fromLatin1(Dictation::kOtherApplicationScope));
    form->addRow(localized("CommandManager.whenUsingApplication"), _appPopUpButton);
    connect(_appPopUpButton.data(), qOverload<int>(&QComboBox::activated), this,
            [this](int index) { applicationMenuItemSelected(index); });

    // The action pop-up: the command's type rows above the first separator,
    // then the fixed actions by tag.
    auto* settings = new QWidget(_view);
    auto* column = new QVBoxLayout(settings);
    column->setContentsMargins(0, 0, 0, 0);
    _actionPopUpButton = new QPushButton(settings);
    _actionPopUpButton->setObjectName(QStringLiteral("Action Popup"));
    _actionPopUpButton->setAccessibleName(localized("CommandManager.perform"));
    _actionMenu = new QMenu(_actionPopUpButton);
    // Added before the other entries because it is the boundary: updateControlStates deletes
    // whatever stands above it and inserts the new type rows in front of it.
    _firstStaticSeparator = _actionMenu->addSeparator();
    const auto addAction = [this](QMenu* menu, const char* title, int tag) {
        QAction* item = menu->addAction(Platform::localized(title));
        // The tag goes into a property and leaves the action's data free for other use, such as
        // the type name on a type row.
        item->setProperty(actionTagProperty.toUtf8().constData(), tag);
        return item;
    };
    addAction(_actionMenu, "CommandManager.action.openFile", OpenFilesTag);
    QMenu* workflows = _actionMenu->addMenu(localized("CommandManager.action.runWorkflow"));
    // The submenu's own entry gets the same tag as the chooser item inside it, so the tag alone
    // does not tell the two apart.
    workflows->menuAction()->setProperty(actionTagProperty.toUtf8().constData(), RunWorkflowTag);
    workflows->addSeparator();
    addAction(workflows, "CommandManager.choose", RunWorkflowTag);
    _workflowMenu = workflows;
    addAction(_actionMenu, "CommandManager.action.openURL", OpenURLTag);
    addAction(_actionMenu, "CommandManager.action.pasteText", PasteTextTag);
    addAction(_actionMenu, "CommandManager.action.pasteData", PasteBoardTag);
    addAction(_actionMenu, "CommandManager.action.pressKeyboardCommand", KeyboardShortcutTag);
    addAction(_actionMenu, "CommandManager.action.selectMenu", MenuItemTag);
    QMenu* shortcuts = _actionMenu->addMenu(localized("CommandManager.action.runShortcut"));
    shortcuts->menuAction()->setProperty(actionTagProperty.toUtf8().constData(), ShortcutsWorkflowTag);
    shortcuts->addSeparator();
    addAction(shortcuts, "CommandManager.action.openShortcutsApp", ShortcutsWorkflowTag)
        ->setData(VoiceControlCommandItem::openShortcutsTag);
    _shortcutsMenu = shortcuts;
    Vistra::opensMenu(_actionPopUpButton, _actionMenu);
    // Items of the two lists act on their own; the rest are the action choices.
    connect(_actionMenu.data(), &QMenu::triggered, this, [this](QAction* item) {
        // The top menu also reports actions triggered in its submenus. The parent tells them
        // apart, so actions in the two lists must be created with their submenu as parent; type
        // rows have the top menu as parent and reach actionSelected.
        if (item->parent() == _workflowMenu) workflowMenuItemSelected(item);
        else if (item->parent() == _shortcutsMenu) shortcutsWorkflowMenuItemSelected(item);
        else actionSelected(item);
    });
    // The in-line editors take the action pop-up's place while open.
    auto* actionRow = new QHBoxLayout;
    actionRow->setContentsMargins(0, 0, 0, 0);
    actionRow->addWidget(_actionPopUpButton);
    _shortcutTextField = new BVPVoiceControlConfigKeyEditor(std::make_shared<KeyEditorDelegate>(this), settings);
    _shortcutTextField->setObjectName(QStringLiteral("Shortcut Textfield"));
    _shortcutTextField->setAccessibleName(localized("CommandManager.action.pressKeyboardCommand"));
    _shortcutTextField->allowKeyWithoutModifiers = true;
    _shortcutTextField->hide();
    actionRow->addWidget(_shortcutTextField);
    _genericInLineEditorTextField = new QLineEdit(settings);
    _genericInLineEditorTextField->setAccessibleName(localized("CommandManager.action.selectMenu"));
    _genericInLineEditorTextField->hide();
    // Lets eventFilter catch Escape in this field; Return is handled by the connection below,
    // which saves before it cancels.
    _genericInLineEditorTextField->installEventFilter(this);
    connect(_genericInLineEditorTextField.data(), &QLineEdit::returnPressed, this, [this] {
        saveInlineEditorContents();
        cancelEditing();
        updateControlStates();
    });
    actionRow->addWidget(_genericInLineEditorTextField);
    column->addLayout(actionRow);

    _urlTextView = new QTextEdit(settings);
    _urlTextView->setObjectName(QStringLiteral("URL Textview"));
    _urlTextView->setAccessibleName(localized("CommandManager.url"));
    // Pasted formatting is dropped, since only the plain text is read back as the address.
    _urlTextView->setAcceptRichText(false);
    // Tab moves the focus on instead of inserting a tab character, so the keyboard can leave the
    // view.
    _urlTextView->setTabChangesFocus(true);
    _urlTextView->hide();
    column->addWidget(_urlTextView);
    _pasteTextView = new QTextEdit(settings);
    _pasteTextView->setObjectName(QStringLiteral("Paste Textview"));
    _pasteTextView->setAccessibleName(localized("CommandManager.action.pasteText"));
    _pasteTextView->setTabChangesFocus(true);
    _pasteTextView->hide();
    // Its editing ends when it loses the focus: the text is saved then.
    _pasteTextView->installEventFilter(this);
    column->addWidget(_pasteTextView);
    // Needs the view made above and has to run before a command is shown, since loading paste text
    // relies on the captured look.
    capturePasteTextLook();
    _pasteBoardContainer = new QWidget(settings);
    auto* clipboard = new QVBoxLayout(_pasteBoardContainer);
    clipboard->setContentsMargins(0, 0, 0, 0);
    _pasteBoardImageView = new QLabel(_pasteBoardContainer);
    _pasteBoardImageView->setAccessibleName(localized("CommandManager.clipboardImage"));
    clipboard->addWidget(_pasteBoardImageView);
    _pasteBoardTextView = new QTextEdit(_pasteBoardContainer);
    _pasteBoardTextView->setObjectName(QStringLiteral("Pastboard Textview"));
    _pasteBoardTextView->setAccessibleName(localized("CommandManager.clipboardText"));
    _pasteBoardTextView->setReadOnly(true);
    _pasteBoardTextView->setTabChangesFocus(true);
    clipboard->addWidget(_pasteBoardTextView);
    _pasteFromClipboardButton = new QPushButton(localized("CommandManager.importFromClipboard"), _pasteBoardContainer);
    _pasteFromClipboardButton->setObjectName(QStringLiteral("Past from clipboard Button"));
    clipboard->addWidget(_pasteFromClipboardButton, 0, Qt::AlignLeading);
    connect(_pasteFromClipboardButton.data(), &QPushButton::clicked, this, [this] { insertFromClipboard(); });
    column->addWidget(_pasteBoardContainer);
    // Starts with the clipboard part hidden. The call touches the container, the image label and
    // the text view, so it can only come once all three exist.
    setPasteViewType(0);
    _filesView = new QWidget(settings);
    auto* filesColumn = new QVBoxLayout(_filesView);
    filesColumn->setContentsMargins(0, 0, 0, 0);
    _filesTableView = new QListWidget(_filesView);
    _filesTableView->setAccessibleName(localized("CommandManager.files"));
    filesColumn->addWidget(_filesTableView);
    _filesView->hide();
    column->addWidget(_filesView);
    _workflowOptionsView = new QWidget(settings);
    auto* workflowRow = new QHBoxLayout(_workflowOptionsView);
    workflowRow->setContentsMargins(0, 0, 0, 0);
    _saveWorkflowAsButton = new QPushButton(localized("CommandManager.saveWorkflowAs"), _workflowOptionsView);
    workflowRow->addWidget(_saveWorkflowAsButton);
    workflowRow->addStretch();
    connect(_saveWorkflowAsButton.data(), &QPushButton::clicked, this, [this] { saveWorkflowAs(); });
    _workflowOptionsView->hide();
    column->addWidget(_workflowOptionsView);

    _alertContainer = new QWidget(settings);
    auto* alertRow = new QHBoxLayout(_alertContainer);
    alertRow->setContentsMargins(0, 0, 0, 0);
    _alertTextField = new QLabel(_alertContainer);
    _alertTextField->setObjectName(QStringLiteral("Alert Textfield"));
    alertRow->addWidget(_alertTextField);
    _alertContainer->hide();
    column->addWidget(_alertContainer);
    form->addRow(localized("CommandManager.perform"), settings);

    _generalAlertTextField = new QLabel(_view);
    _generalAlertTextField->setWordWrap(true);
    _generalAlertTextField->hide();
    form->addRow(_generalAlertTextField);
}

// Puts one of the two line edits in the place of the action button. Any editor still open is
// closed first without being saved. The menu title case reads the stored titles and so needs a
// current command.
void BVPVoiceControlCommandEditingViewController::openInlineEditor(int tag) {
    cancelEditing();
    QLineEdit* field = tag == KeyboardShortcutTag ? static_cast<QLineEdit*>(_shortcutTextField.data())
                                                  : _genericInLineEditorTextField.data();
    _currentInLineEditorTextField = field;
    _currentInLineEditorOwnerTag = tag;
    // The detail views are hidden while the entry is open; the next updateControlStates shows
    // again those that fit the command's type.
    _filesView->hide();
    _pasteBoardContainer->hide();
    _urlTextView->hide();
    _pasteTextView->hide();
    _workflowOptionsView->hide();
    if (tag == MenuItemTag) {
        const QStringList titles = editorStrings(*_currentItem, "customMenuStrings");
        // The last title is the one shown: with "File" and "Open" stored, the field starts with
        // "Open". Saving then replaces the list with the single text entered.
        field->setText(titles.isEmpty() ? QString() : titles.last());
    } else {
        field->clear();
    }
    // cancelEditing leaves its field disabled, and a disabled widget cannot take the focus, so
    // enabling has to come before setFocus.
    field->setEnabled(true);
    field->show();
    _actionPopUpButton->hide();
    field->setFocus();
    _clickEventMonitor = std::make_unique<ClickMonitor>(this);
}

// Writes the menu title only. A captured key is stored by controlTextDone instead, so callers may
// call this whichever editor is open, or with none open.
void BVPVoiceControlCommandEditingViewController::saveInlineEditorContents() {
    if (_currentInLineEditorOwnerTag != MenuItemTag || !_currentInLineEditorTextField || !_currentItem) return;
    const QString text = _currentInLineEditorTextField->text();
    // An empty field leaves the stored title as it was, so leaving the editor blank does not erase
    // it.
    if (text.isEmpty()) return;
    QVariantMap values{{QStringLiteral("customMenuStrings"), QStringList{text}},
                       {QStringLiteral("customType"), QString::fromLatin1(Dictation::kActionMenu)}};
    appendAuxTypeInCreationMode(values, QString::fromLatin1(Dictation::kActionMenu));
    updateItem(_currentItem, values);
}

// Closes the open editor without saving and may be called when none is open. It does not refresh
// the rest of the view, so callers follow it with updateControlStates.
void BVPVoiceControlCommandEditingViewController::cancelEditing() {
    if (QLineEdit* field = _currentInLineEditorTextField) {
        field->hide();
        field->setEnabled(false);
        if (field->hasFocus()) field->clearFocus();
    }
    // updateControlStates takes a set pointer to mean that an editor is open and would keep the
    // action button hidden.
    _currentInLineEditorTextField = nullptr;
    _actionPopUpButton->show();
    // Destroys the monitor and with it the application filter. This is why the monitor posts its
    // work instead of calling here from inside its own filter.
    _clickEventMonitor.reset();
}

// Finishes a key capture: closes the field, then stores the key and its modifiers as the command's
// shortcut. The refresh at the end runs even when nothing was stored, so the view always matches
// the command again.
void BVPVoiceControlCommandEditingViewController::controlTextDone() {
    const qint64 tag = _currentInLineEditorOwnerTag;
    cancelEditing();
    if (_currentItem && tag == KeyboardShortcutTag) {
        QVariantMap values{{QStringLiteral("customType"), QString::fromLatin1(Dictation::kActionShortcut)}};
        // Tests whether a key is present, not its value, so key code 0 can be stored.
        // rowTitleForType likewise asks only whether the stored code is valid.
        if (const auto key = _shortcutTextField->key()) values.insert(kEditorKeyCodeKey, *key);
        if (const quint64 modifiers = _shortcutTextField->modifier())
            values.insert(QStringLiteral("customShortcutModifierFlags"), modifiers);
        appendAuxTypeInCreationMode(values, QString::fromLatin1(Dictation::kActionShortcut));
        updateItem(_currentItem, values);
        if (auto* d = delegate()) d->editingStateDidChange();
    }
    updateControlStates();
}

bool BVPVoiceControlCommandEditingViewController::eventFilter(QObject* watched, QEvent* event) {
    // The paste text's editing ends when the focus moves on (not when a menu
    // opens or the window goes to the background): its text is saved on the
    // next turn, unless the focus came back meanwhile. A view losing the
    // focus as it is destroyed saves nothing.
    if (event->type() == QEvent::FocusOut && watched == _pasteTextView) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            Platform::Services::current().scheduler().post([this, alive = _lifeline.token()] {
                // By the next turn the editor may be gone, its binding may no longer be current,
                // or the focus may be back in the view. In each case nothing is saved.
                if (!alive || !_binding.isCurrent() || !_pasteTextView || _pasteTextView->hasFocus()) return;
                saveTextEditingSessions();
            });
        // The event is only observed; the text view still has to handle its own loss of focus.
        return false;
    }
    // Escape in the menu-title editor cancels without a mouse. The event type
    // comes first: a widget being destroyed sends events too, and then is no
    // longer the line edit the pointer's type names.
    if (event->type() == QEvent::KeyPress && watched == _genericInLineEditorTextField &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        cancelEditing();
        updateControlStates();
        // Consumes the key, so Escape closes just this editor and does not travel on to the line
        // edit or its parents.
        return true;
    }
    return QObject::eventFilter(watched, event);
}

// Returns the menu title for one of the command's types, or an empty string when its data gives
// nothing to show. It is more than a lookup: it may also show the file list or the Save As
// options, fill the clipboard preview and set the notice. updateControlStates therefore controls
// the order of the calls. A current command is required.
QString BVPVoiceControlCommandEditingViewController::rowTitleForType(const QString& type, QString* notice) {
    using Platform::localized;
    const DictationCommandItem& item = *_currentItem;
    const auto itemTitle = [this](int tag) {
        QAction* action = actionItemWithTag(tag);
        return action ? action->text() : QString();
    };
    if (type == QLatin1String(Dictation::kActionFile)) {
        const QStringList names = editorStrings(item, "customFileNames");
        const QVariantList urls = item.customProperty(QStringLiteral("customURLs")).toList();
        for (const QVariant& url : urls) {
            const QString path = url.toUrl().toLocalFile();
            // Addresses that are not local files give an empty path and are passed over, so they
            // do not raise the notice. A single missing file among several is enough to set it.
            if (QFileInfo(path).fileName().isEmpty()) continue;
            if (!QFileInfo::exists(path)) *notice = localized("CommandManager.fileNotFound");
        }
        // Names and addresses are parallel lists. If their lengths differ, say two names and one
        // address, or if both are empty, the type gets no title.
        if (names.size() != urls.size() || names.isEmpty()) return {};
        if (names.size() > 1) {
            _filesTableView->clear();
            _filesTableView->addItems(names);
            _filesView->show();
            return localized("CommandManager.openFilesActionTitle");
        }
        // Reached with exactly one file. A runnable one is titled as run instead of open and also
        // brings up the Save As options.
        const bool runnable = VoiceControlCommandItem::isRunnableFile(urls.first().toUrl());
        if (runnable) _workflowOptionsView->show();
        return localized(runnable ? "CommandManager.runActionTitleFormatter" : "CommandManager.openActionTitleFormatter")
            .arg(names.first());
    }
    if (type == QLatin1String(Dictation::kActionPasteText)) return itemTitle(PasteTextTag);
    if (type == QLatin1String(Dictation::kActionPasteBoard)) {
        // The result is only kept for now, because this type may not be the chosen one.
        // updateControlStates applies it at its end if it is.
        _pendingPasteViewType = loadPasteboardPreview();
        return itemTitle(PasteBoardTag);
    }
    if (type == QLatin1String(Dictation::kActionURL)) return itemTitle(OpenURLTag);
    if (type == QLatin1String(Dictation::kActionMenu)) {
        const QStringList titles = editorStrings(item, "customMenuStrings");
        return titles.isEmpty() ? QString() : localized("CommandManager.menuActionTitleFormatter").arg(titles.last());
    }
    if (type == QLatin1String(Dictation::kActionShortcut)) {
        const QVariant code = item.customProperty(kEditorKeyCodeKey);
        if (!code.isValid()) return {};
        const QString keys = VoiceControlCommandItem::keyboardShortcutTitle(
            code.toULongLong(), item.customProperty(QStringLiteral("customShortcutModifierFlags")).toULongLong());
        return keys.isEmpty() ? QString() : localized("CommandManager.shortcutActionTitleFormatter").arg(keys.toUpper());
    }
    if (type == QLatin1String(Dictation::kActionRunShortcutsWorkflow)) {
        // Only the identifier is stored with the command, so the name is looked up on each
        // refresh. A shortcut that is not found, or has no name, gives no title.
        const auto shortcut =
            BVShortcutWorkflow::shortcutWithIdentifier(item.customProperty(QStringLiteral("customShortcutsWorkflow")).toString());
        return shortcut && !shortcut->name.isEmpty()
                   ? localized("CommandManager.runShortcutsWorkflowActionTitleFormatter").arg(shortcut->name)
                   : QString();
    }
    return {};
}

// Makes the button show the given action; null leaves it blank. The width is matched last because
// the button's fitting width depends on its new text.
void BVPVoiceControlCommandEditingViewController::selectActionItem(QAction* item) {
    _selectedActionItem = item;
    _actionPopUpButton->setText(item ? item->text() : QString());
    // Read as its label and the action it shows.
    _actionPopUpButton->setAccessibleName(VoiceControlActionPopup::performName(item ? item->text() : QString()).trimmed());
    matchActionPopUpWidth();
}

// The action pop-up is as wide as the widest of itself, the application
// pop-up and the phrase field at their fitting widths.
void BVPVoiceControlCommandEditingViewController::matchActionPopUpWidth() {
    _actionPopUpButton->setMinimumWidth(0);
    // With fitting widths of 90, 140 and 120 the button gets a minimum of 140.
    _actionPopUpButton->setMinimumWidth(std::max({_actionPopUpButton->sizeHint().width(),
                                                  _appPopUpButton->sizeHint().width(),
                                                  _editableCommandTextField->sizeHint().width()}));
}

// Redraws the whole editor from the current command and is meant to run after each change to it.
// Type rows are deleted and made anew every time, so pointers to them must not be held across a
// call. Without a command it empties the fields, hides the detail views and stops early.
void BVPVoiceControlCommandEditingViewController::updateControlStates() {
    // Rows above the first separator are the command's own.
    while (!_actionMenu->actions().isEmpty() && _actionMenu->actions().first() != _firstStaticSeparator)
        delete _actionMenu->actions().first();
    if (!_currentItem) {
        setPasteViewType(0);
        _editableCommandTextField->clear();
        selectActionItem(nullptr);
        _urlTextView->hide();
        _pasteTextView->hide();
        _alertContainer->hide();
        return;
    }
    const DictationCommandItem& item = *_currentItem;
    const QString phrases = item.valueForKey(kEditorPhrasesKey, _currentLocaleIdentifier).toStringList().join(QStringLiteral(", "));
    // Compared before the field is overwritten; afterwards the difference would be lost and the
    // delegate would not hear of new phrases.
    const bool changed = _editableCommandTextField->text() != phrases;
    _editableCommandTextField->setText(phrases);
    if (changed)
        if (auto* d = delegate()) d->updatePropertiesForClient(item.identifier());
    if (auto* d = delegate()) d->editingStateDidChange();

    const QString scope = item.customProperty(QStringLiteral("customScope")).toString();
    if (!scope.isEmpty())
        if (const int at = _appPopUpButton->findData(scope); at >= 0) _appPopUpButton->setCurrentIndex(at);

    loadShortcutsWorkflowPopupMenu();
    const QString customType = editorTypeOf(item);
    QStringList types = editorStrings(item, "customAuxTypes");
    // A command without a type list but with a chosen type is treated as a list of that one type,
    // so it still gets a row.
    if (types.isEmpty() && !customType.isEmpty()) types = {customType};
    // Visited last to first with the chosen type at the front, so the chosen
    // type's file list and Save As options are the ones left showing.
    QStringList visiting = types;
    // With types A, B, C and C chosen, the visiting order becomes C, A, B, and walking it
    // backwards gives B, A, C. The chosen type comes last.
    if (visiting.size() > 1 && visiting.first() != customType && visiting.contains(customType))
        visiting.move(visiting.indexOf(customType), 0);
    QHash<QString, QString> titles;
    // Not reset between types, so a missing file is reported even when the file type is not the
    // chosen one.
    QString notice;
    _pendingPasteViewType = 1;
    _workflowOptionsView->hide();
    _filesView->hide();
    for (auto it = visiting.crbegin(); it != visiting.crend(); ++it) {
        // Hidden again before each type, since an earlier one may have shown them; only what the
        // last visited type shows remains.
        _workflowOptionsView->hide();
        _filesView->hide();
        titles.insert(*it, rowTitleForType(*it, &notice));
    }
    // The pop-up lists the types in stored order, the chosen one selected.
    bool anyTitle = false;
    // One type with a title is enough to list them all. If none has one, a single "choose" row
    // takes their place.
    for (const QString& title : std::as_const(titles)) anyTitle = anyTitle || !title.isEmpty();
    QAction* selected = nullptr;
    if (!types.isEmpty() && anyTitle) {
        for (const QString& type : std::as_const(types)) {
            // Owned by the action menu, so a click on it is passed to actionSelected. The type
            // name travels as the row's data.
            auto* row = new QAction(titles.value(type), _actionMenu);
            row->setData(type);
            row->setProperty(actionTagProperty.toUtf8().constData(), int(TypeRowTag));
            // Inserting each row directly in front of the separator keeps the stored order from
            // top to bottom.
            _actionMenu->insertAction(_firstStaticSeparator, row);
            if (type == customType) selected = row;
        }
    } else {
        auto* row = new QAction(Platform::localized("CommandManager.chooseButtonTitle"), _actionMenu);
        row->setProperty(actionTagProperty.toUtf8().constData(), int(TypeRowTag));
        _actionMenu->insertAction(_firstStaticSeparator, row);
        selected = row;
    }
    selectActionItem(selected);

    const bool url = customType == QLatin1String(Dictation::kActionURL);
    const bool pasteText = customType == QLatin1String(Dictation::kActionPasteText);
    if (url) {
        const QStringList addresses = editorStrings(item, "customURLStrings");
        _urlTextView->setPlainText(addresses.isEmpty() ? QString() : addresses.last());
    }
    if (pasteText) loadEditablePasteText();
    // An open in-line editor keeps its place (a click in it must not close it).
    const bool editing = _currentInLineEditorTextField != nullptr;
    _actionPopUpButton->setVisible(!editing);
    if (!editing) {
        _shortcutTextField->hide();
        _genericInLineEditorTextField->hide();
    }
    // The preview type found during the visits counts only when clipboard data is the chosen type;
    // otherwise 0 hides the container.
    setPasteViewType(customType == QLatin1String(Dictation::kActionPasteBoard) ? _pendingPasteViewType : 0);
    _urlTextView->setVisible(url);
    _pasteTextView->setVisible(pasteText);
    _alertTextField->setText(notice);
    // An empty notice hides the whole alert row, which also removes a message left from an earlier
    // refresh.
    _alertContainer->setVisible(!notice.isEmpty());
}
