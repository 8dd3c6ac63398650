#include "Pages/VoiceControl/BVPVoiceControlCommandEditingViewController.h"

#include "Controls/HotKeys/BVPVoiceControlConfigKeyEditor.h"
#include "Framework/BVPClassicAlert.h"
#include "Framework/BVPUtilities.h"
#include "Pages/VoiceControl/VoiceControlCommandItem.h"
#include "Pages/VoiceControl/VoiceControlPasteboardPreview.h"
#include "Platform/Dictation/DictationCommandKeys.h"
#include "Platform/Dictation/DictationServices.h"
#include "Platform/ApplicationLauncher.h"
#include "Platform/FilePanels.h"
#include "Platform/Localization.h"
#include "Platform/NotificationCenter.h"
#include "Platform/Log.h"
#include "Platform/Pasteboard.h"
#include "Platform/RunningApplications.h"
#include "Platform/Scheduler.h"
#include "Platform/Services.h"
#include "Platform/Support/BVShortcutWorkflow.h"
#include "Vistra/Accessibility.h"

#include <algorithm>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPixmap>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QFontDatabase>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QUndoCommand>
#include <QUrl>
#include <QVBoxLayout>

namespace Dictation = Platform::Dictation;
using Dictation::DictationCommandItem;
using Dictation::DictationCommandItemPtr;

namespace {

const QString kEditorPhrasesKey = QString::fromLatin1(Dictation::kCommandCustomCommandsKey);
const QString kEditorEnabledKey = QStringLiteral("isEnabled");
const QString kEditorKeyCodeKey = QStringLiteral("customShortcutKeyCode");


QString editorTypeOf(const DictationCommandItem& item) {
    return item.customProperty(QStringLiteral("customType")).toString();
}

QStringList editorStrings(const DictationCommandItem& item, const char* property) {
    return item.customProperty(QString::fromLatin1(property)).toStringList();
}

} // namespace

// One applied change: undo writes back what the keys held, redo the new
// values, both through the change path's after-effects but not its undo
// registration (the stack keeps the history).
class BVPVoiceControlCommandEditingViewController::ChangeCommand : public QUndoCommand {
public:
    ChangeCommand(BVPVoiceControlCommandEditingViewController* editor, QString identifier, QString locale,
                  QVariantMap before, QVariantMap after)
        : _editor(editor), _identifier(std::move(identifier)), _locale(std::move(locale)), _before(std::move(before)),
          _after(std::move(after)) {}
    void undo() override { _editor->replayRecorded(_identifier, _locale, _before); }
    void redo() override {
        if (std::exchange(_applied, false)) return;  // pushed after it was written
        _editor->replayRecorded(_identifier, _locale, _after);
    }

private:
    BVPVoiceControlCommandEditingViewController* _editor;
    QString _identifier, _locale;
    QVariantMap _before, _after;
    bool _applied = true;
};

// Watches mouse presses of the whole application while an in-line editor is
// open: one outside the editor commits and closes it; every press refreshes.
class BVPVoiceControlCommandEditingViewController::ClickMonitor : public QObject {
public:
    explicit ClickMonitor(BVPVoiceControlCommandEditingViewController* editor) : _editor(editor) {
        qApp->installEventFilter(this);
    }
    ~ClickMonitor() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::MouseButtonPress || !watched->isWidgetType()) return false;
        auto* target = static_cast<QWidget*>(watched);
        QLineEdit* field = _editor->_currentInLineEditorTextField;
        const QPoint global = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        const bool inside = field && field->parentWidget() &&
                            field->geometry().contains(field->parentWidget()->mapFromGlobal(global));
        QPointer<BVPVoiceControlCommandEditingViewController> editor(_editor);
        (void)target;
        const auto refresh = [editor, inside] {
            if (!editor) return;
            if (!inside) {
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
    _shortcutsChanged = Platform::Services::current().systemCenter().observe(
        QString::fromLatin1(BVShortcutWorkflowDataDidUpdateNotification),
        [this](const Platform::Notification&) { loadShortcutsWorkflowPopupMenu(); });
}

BVPVoiceControlCommandEditingViewController::~BVPVoiceControlCommandEditingViewController() {
    _clickEventMonitor.reset();
    _commandUndoManager.clear();
    delete _view.data();
}

void BVPVoiceControlCommandEditingViewController::buildView() {
    using Platform::localized;
    _view = new QWidget;
    auto* form = new QFormLayout(_view);

    _editableCommandTextField = new QLineEdit(_view);
    _editableCommandTextField->setObjectName(QStringLiteral("Custom Command Textfield"));
    _editableCommandTextField->setAccessibleName(localized("CommandManager.whenISay"));
    form->addRow(localized("CommandManager.whenISay"), _editableCommandTextField);
    connect(_editableCommandTextField.data(), &QLineEdit::textEdited, this, [this] {
        if (auto* d = delegate()) d->editingStateDidChange();
    });
    connect(_editableCommandTextField.data(), &QLineEdit::editingFinished, this, [this] { updateCommandString(); });

    _appPopUpButton = new QComboBox(_view);
    _appPopUpButton->setObjectName(QStringLiteral("Application Popup"));
    _appPopUpButton->setAccessibleName(localized("CommandManager.whenUsingApplication"));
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
    _firstStaticSeparator = _actionMenu->addSeparator();
    const auto addAction = [this](QMenu* menu, const char* title, int tag) {
        QAction* item = menu->addAction(Platform::localized(title));
        item->setProperty(actionTagProperty.toUtf8().constData(), tag);
        return item;
    };
    addAction(_actionMenu, "CommandManager.action.openFile", OpenFilesTag);
    QMenu* workflows = _actionMenu->addMenu(localized("CommandManager.action.runWorkflow"));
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
    // The button opens its menu with popup(): given the menu, a push button
    // would open it in a nested event loop, out of reach of assistive
    // technology's show-menu action.
    connect(_actionPopUpButton.data(), &QAbstractButton::clicked, this, [this] {
        if (!_actionMenu || _actionMenu->isVisible()) return;
        _actionMenu->popup(_actionPopUpButton->mapToGlobal(QPoint(0, _actionPopUpButton->height())));
    });
    Vistra::exposeMenuButton(_actionPopUpButton, _actionMenu);
    // Items of the two lists act on their own; the rest are the action choices.
    connect(_actionMenu.data(), &QMenu::triggered, this, [this](QAction* item) {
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
    _urlTextView->setAcceptRichText(false);
    _urlTextView->setTabChangesFocus(true);
    _urlTextView->hide();
    column->addWidget(_urlTextView);
    _pasteTextView = new QTextEdit(settings);
    _pasteTextView->setObjectName(QStringLiteral("Paste Textview"));
    _pasteTextView->setAccessibleName(localized("CommandManager.action.pasteText"));
    _pasteTextView->setTabChangesFocus(true);
    _pasteTextView->hide();
    column->addWidget(_pasteTextView);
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

void BVPVoiceControlCommandEditingViewController::setUpViewForPreferencesWindow() {
    _commandCreationMode = false;
    _commandManager->setUsedByPreferences(true);
    loadApplicationMenu();
    loadWorkflowMenu();
    loadShortcutsWorkflowPopupMenu();
}

void BVPVoiceControlCommandEditingViewController::setUpViewForCreationWindowForAppPID(
    qint64 pid, const std::vector<BVPVoiceControlNounSpecifier>& specifiers) {
    _commandCreationMode = true;
    _currentLocaleIdentifier = Platform::Services::current().dictation().preferences().bestLocaleIdentifier();
    _commandManager->setLocale(_currentLocaleIdentifier);
    _currentItem = DictationCommandItem::newCustomItem(_currentLocaleIdentifier);
    _originalFrontMostAppID = Platform::RunningApplications::isOwnProcess(pid)
                                  ? std::nullopt
                                  : Platform::RunningApplications::desktopEntryIdForProcess(pid);
    loadApplicationMenu();
    loadWorkflowMenu();
    loadShortcutsWorkflowPopupMenu();
    _editableCommandTextField->setFocus();

    QVariantMap values;
    QStringList tags;
    for (std::size_t i = 0; i < specifiers.size(); ++i) {
        const BVPVoiceControlNounSpecifier& specifier = specifiers[i];
        const bool last = i + 1 == specifiers.size();
        switch (specifier.type) {
        case 1: {
            if (specifier.items.isEmpty()) break;
            QStringList titles;
            for (const QVariant& v : specifier.items) titles << v.toString();
            values.insert(QStringLiteral("customMenuStrings"), titles);
            tags << QString::fromLatin1(Dictation::kActionMenu);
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
                const QString name = QFileInfo(v.toUrl().path()).fileName();
                if (!name.isEmpty()) names << name;
            }
            QStringList locations;  // stored as text
            for (const QVariant& v : specifier.items) locations << v.toUrl().toString();
            values.insert(QStringLiteral("customFileNames"), names);
            values.insert(QStringLiteral("customURLs"), locations);
            tags << QString::fromLatin1(Dictation::kActionFile);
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
    if (tags.size() >= 2) {
        for (const char* front : {Dictation::kActionPasteText, Dictation::kActionPasteBoard, Dictation::kActionMenu}) {
            const qsizetype at = tags.indexOf(QString::fromLatin1(front));
            if (at > 0) tags.move(at, 0);
        }
    }
    values.insert(QStringLiteral("customAuxTypes"), tags);
    if (!tags.isEmpty()) values.insert(QStringLiteral("customType"), tags.first());
    updateItem(_currentItem, values);
    updateControlStates();
    if (auto* d = delegate()) d->editingStateDidChange();
}

void BVPVoiceControlCommandEditingViewController::setCurrentItem(const DictationCommandItemPtr& item) {
    _currentItem = item;
    updateControlStates();
}

QVariant BVPVoiceControlCommandEditingViewController::itemValue(const DictationCommandItem& item, const QString& key,
                                                                const QString& locale) {
    if (key == kEditorPhrasesKey) return item.valueForKey(key, locale);
    if (key == kEditorEnabledKey) return item.isEnabled();
    return item.customProperty(key);
}

void BVPVoiceControlCommandEditingViewController::setItemValue(DictationCommandItem& item, const QString& key,
                                                                const QString& locale, const QVariant& value) {
    const QVariant stored = isNullMarker(value) ? QVariant() : value;
    if (key == kEditorPhrasesKey) item.setValueForKey(key, locale, stored);
    else if (key == kEditorEnabledKey) item.setEnabled(!stored.isValid() || stored.toBool());
    else item.setCustomProperty(key, stored);
}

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

bool BVPVoiceControlCommandEditingViewController::updateItem(const DictationCommandItemPtr& item,
                                                             const QVariantMap& values, const QString& locale) {
    if (!item) return false;
    QVariantMap before, after;
    for (auto it = values.begin(); it != values.end(); ++it) {
        const QVariant old = itemValue(*item, it.key(), locale);
        const bool clears = isNullMarker(it.value());
        const bool same = old.isValid() ? (!clears && isSameValue(old, it.value())) : clears;
        // The key code is always written, so an unchanged combination is still an undo step.
        if (same && it.key() != kEditorKeyCodeKey) continue;
        before.insert(it.key(), old.isValid() ? old : nullMarker());
        after.insert(it.key(), it.value());
    }
    if (after.isEmpty()) return false;
    applyRecorded(item->identifier(), locale, after);
    _commandUndoManager.push(new ChangeCommand(this, item->identifier(), locale, before, after));
    return true;
}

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
    item->resetPhrases();
    if (checkConflicts) {
        commandManager().resetConflicts();
        const bool conflicts = commandManager().hasAnyConflict();
        _generalAlertTextField->setText(conflicts ? Platform::localized("CommandManager.conflictWarning") : QString());
        _generalAlertTextField->setVisible(conflicts);
    }
    if (sort) commandManager().sortCustomItems();
    if (!_commandCreationMode && _currentItem) saveItemToPreferences(*_currentItem);
}

// An undo or redo: the change, then the controls (or the host's row) show it.
void BVPVoiceControlCommandEditingViewController::replayRecorded(const QString& identifier, const QString& locale,
                                                                 const QVariantMap& values) {
    applyRecorded(identifier, locale, values);
    if (_currentItem && _currentItem->identifier() == identifier) updateControlStates();
    else if (auto* d = delegate()) d->updatePropertiesForClient(identifier);
}

bool BVPVoiceControlCommandEditingViewController::saveItemToPreferences(const DictationCommandItem& item) {
    if (!_savesEachChange) return true;  // the host's manager holds the change
    const QString identifier = item.identifier();
    const QVariantMap stored = item.storedDictionary();
    return Platform::Services::current().dictation().preferences().updateCommandTable([&](QVariantMap table) {
        table.insert(identifier, stored);
        return table;
    });
}

void BVPVoiceControlCommandEditingViewController::updateEnabledState(QCheckBox* checkbox) {
    if (!checkbox) return;
    const DictationCommandItemPtr item = itemWithIdentifier(checkbox->property(commandIdentifierProperty).toString());
    if (item) updateItem(item, {{kEditorEnabledKey, checkbox->isChecked()}});
}

bool BVPVoiceControlCommandEditingViewController::saveToPreferences() {
    saveTextEditingSessions();
    return _currentItem && saveItemToPreferences(*_currentItem);
}

bool BVPVoiceControlCommandEditingViewController::canBeSaved() const {
    return !_editableCommandTextField->text().isEmpty() && _currentItem && !editorTypeOf(*_currentItem).isEmpty();
}

QUndoStack* BVPVoiceControlCommandEditingViewController::windowWillReturnUndoManager(QWidget* window) {
    return window && _view && window == _view->window() ? &_commandUndoManager : nullptr;
}

void BVPVoiceControlCommandEditingViewController::sheetDidEnd(int returnCode) {
    if (returnCode == 1 && _commandUndoManager.canUndo()) _commandManager->save();
    _commandManager->discard();
    if (_view && _view->window() != _view) _view->window()->hide();
}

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
    for (const QString& part : _editableCommandTextField->text().split(QLatin1Char(','))) phrases << part.trimmed();
    updateItem(_currentItem, {{kEditorPhrasesKey, phrases}});
    if (auto* d = delegate()) d->updatePropertiesForClient(_currentItem->identifier());
}

QString BVPVoiceControlCommandEditingViewController::validatedURLString(const QString& text) {
    if (text.isEmpty() || text.contains(QStringLiteral("://"))) return text;
    if (!QUrl(text).scheme().isEmpty()) return text;
    return QStringLiteral("http://%1").arg(text);
}

QString BVPVoiceControlCommandEditingViewController::stringByMiddleTruncatingString(const QString& text, int maxChars) {
    // Whole user-perceived characters on both sides.
    std::vector<qsizetype> bounds;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    for (qsizetype at = 0; at != -1; at = finder.toNextBoundary()) bounds.push_back(at);
    if (bounds.empty() || bounds.back() != text.size()) bounds.push_back(text.size());
    const qsizetype count = qsizetype(bounds.size()) - 1;
    if (count <= maxChars - 2) return text;
    const qsizetype half = std::clamp<qsizetype>(maxChars / 2, 0, count);
    return text.left(bounds[half]) + Platform::localized("CommandManager.appPathEllipsesForTruncation") +
           text.mid(bounds[count - half]);
}

void BVPVoiceControlCommandEditingViewController::loadApplicationMenu() {
    QComboBox* popUp = _appPopUpButton;
    while (popUp->count() > 3) popUp->removeItem(1);
    // The first item and the fixed last two (a separator and the choose item) remain.
    const auto apps = Platform::Services::current().dictation().targetApplications();
    const auto insertBeforeLastTwo = [popUp](const QString& title, const QString& identifier) {
        popUp->insertItem(popUp->count() - 2, title, identifier);
    };
    if (_originalFrontMostAppID) {
        for (const QVariantMap& app : apps) {
            const QString name = app.value(QStringLiteral("TargetAppName")).toString();
            if (!name.isEmpty() && app.value(QStringLiteral("TargetAppIdentifier")).toString() == *_originalFrontMostAppID) {
                insertBeforeLastTwo(name, *_originalFrontMostAppID);
                break;
            }
        }
    }
    popUp->insertSeparator(popUp->count() - 2);
    QHash<QString, int> nameCounts;
    for (const QVariantMap& app : apps) ++nameCounts[app.value(QStringLiteral("TargetAppName")).toString().toLower()];
    for (const QVariantMap& app : apps) {
        const QString name = app.value(QStringLiteral("TargetAppName")).toString();
        const QString identifier = app.value(QStringLiteral("TargetAppIdentifier")).toString();
        if (name.isEmpty() || identifier.isEmpty()) continue;
        const QString path = app.value(QStringLiteral("TargetAppPath")).toString();
        const QString title = nameCounts.value(name.toLower()) >= 2 && !path.isEmpty()
                                  ? Platform::localized("CommandManager.appNameWithPath.%@.%@")
                                        .arg(name, stringByMiddleTruncatingString(path, 60))
                                  : name;
        insertBeforeLastTwo(title, identifier);
    }
    matchActionPopUpWidth();
}

void BVPVoiceControlCommandEditingViewController::applicationMenuItemSelected(int index) {
    if (!_currentItem || index < 0 || index >= _appPopUpButton->count()) return;
    const QString identifier = _appPopUpButton->itemData(index).toString();
    if (identifier == QLatin1String(Dictation::kOtherApplicationScope)) {
        applicationChooseSelected();
        return;
    }
    const QString title = _appPopUpButton->itemText(index);
    updateItem(_currentItem, {{QStringLiteral("customScope"), identifier.isEmpty() ? nullMarker() : QVariant(identifier)},
                              {QStringLiteral("customAppName"), title.isEmpty() ? nullMarker() : QVariant(title)}});
}

QAction* BVPVoiceControlCommandEditingViewController::actionItemWithTag(int tag) const {
    for (QAction* item : _actionMenu->actions())
        if (item->property(actionTagProperty.toUtf8().constData()).toInt() == tag && !item->isSeparator()) return item;
    return nullptr;
}

void BVPVoiceControlCommandEditingViewController::actionSelected(QAction* item) {
    if (!item) return;
    const int tag = item->property(actionTagProperty.toUtf8().constData()).toInt();
    const QString rowType = item->data().toString();
    Platform::Services::current().scheduler().post([this, tag, rowType, alive = std::weak_ptr<bool>(_alive)] {
        if (alive.expired() || !_binding.isCurrent()) return;
        if (tag == TypeRowTag) {
            // Another type the command already offers: set directly, no undo, no save.
            if (_currentItem && rowType != editorTypeOf(*_currentItem)) {
                _currentItem->setCustomProperty(QStringLiteral("customType"), rowType);
                updateControlStates();
                if (rowType == QLatin1String(Dictation::kActionPasteText)) _pasteTextView->setFocus();
                else if (rowType == QLatin1String(Dictation::kActionURL)) _urlTextView->setFocus();
            }
            return;
        }
        runActionSelected(tag);
    });
    saveTextEditingSessions();
}

void BVPVoiceControlCommandEditingViewController::runActionSelected(int tag) {
    const auto tellHost = [this] {
        if (auto* d = delegate()) d->editingStateDidChange();
    };
    if (!_currentItem) {
        tellHost();
        return;
    }
    const char* type = tag == OpenURLTag      ? Dictation::kActionURL
                       : tag == PasteTextTag  ? Dictation::kActionPasteText
                       : tag == PasteBoardTag ? Dictation::kActionPasteBoard
                                              : nullptr;
    if (type) {
        QVariantMap values{{QStringLiteral("customType"), QString::fromLatin1(type)}};
        appendAuxTypeInCreationMode(values, QString::fromLatin1(type));
        updateItem(_currentItem, values);
        if (tag != PasteBoardTag && _view->focusWidget()) _view->focusWidget()->clearFocus();
        updateControlStates();
        if (tag == OpenURLTag) _urlTextView->setFocus();
        else if (tag == PasteTextTag) _pasteTextView->setFocus();
    } else if (tag == KeyboardShortcutTag || tag == MenuItemTag) {
        openInlineEditor(tag);
    } else if (tag == OpenFilesTag || tag == RunWorkflowTag) {
        const QVariantList urls = _currentItem->customProperty(QStringLiteral("customURLs")).toList();
        openFileChooser(urls.isEmpty() ? QString() : urls.first().toUrl().toLocalFile(), tag == RunWorkflowTag);
    } else {
        updateControlStates();
    }
    tellHost();
}

namespace {
QString& voiceControlWorkflowsFolder() {
    static QString folder = QStringLiteral(":/VoiceControl/Workflows");
    return folder;
}
// Removes a list's items above its first separator; answers the separator.
// The list can be rebuilt while one of its items is being triggered: the items
// leave the menu at once and are deleted once that has returned.
QAction* editorClearListAboveSeparator(QMenu* menu) {
    const auto items = menu->actions();
    for (QAction* item : items) {
        if (item->isSeparator()) break;
        menu->removeAction(item);
        item->deleteLater();
    }
    return menu->actions().value(0);
}

bool editorIsRunnableName(const QString& name) {
    return name.endsWith(QLatin1String(".workflow")) || name.endsWith(QLatin1String(".scpt"));
}
} // namespace

QString BVPVoiceControlCommandEditingViewController::workflowsFolder() { return voiceControlWorkflowsFolder(); }
void BVPVoiceControlCommandEditingViewController::setWorkflowsFolder(const QString& folder) {
    voiceControlWorkflowsFolder() = folder;
}

void BVPVoiceControlCommandEditingViewController::loadWorkflowMenu() {
    QAction* separator = editorClearListAboveSeparator(_workflowMenu);
    const QDir folder(workflowsFolder());
    for (const QString& name : folder.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::NoSort)) {
        if (!editorIsRunnableName(name)) continue;
        auto* item = new QAction(Platform::localized(QFileInfo(name).completeBaseName(), QStringLiteral("Workflow")),
                                 _workflowMenu);
        item->setData(folder.filePath(name));
        _workflowMenu->insertAction(separator, item);
    }
}

void BVPVoiceControlCommandEditingViewController::workflowMenuItemSelected(QAction* item) {
    updateCommandString();
    if (!_currentItem || !item) return;
    const QString path = item->data().toString();
    if (path.isEmpty()) {  // the choose item
        const QVariantList urls = _currentItem->customProperty(QStringLiteral("customURLs")).toList();
        openFileChooser(urls.isEmpty() ? QString() : urls.first().toUrl().toLocalFile(), true);
        return;
    }
    const QString name = Platform::localized(QFileInfo(path).completeBaseName(), QStringLiteral("Workflow"));
    QVariantMap values{{QStringLiteral("customFileNames"), QStringList{name}},
                       {QStringLiteral("customURLs"), QStringList{QUrl::fromLocalFile(path).toString()}},
                       {QStringLiteral("customType"), QString::fromLatin1(Dictation::kActionFile)},
                       {kEditorPhrasesKey, QStringList{name}}};
    appendAuxTypeInCreationMode(values, QString::fromLatin1(Dictation::kActionFile));
    updateItem(_currentItem, values);
    updateControlStates();
}

void BVPVoiceControlCommandEditingViewController::openFileChooser(const QString& start, bool runnableOnly) {
    Platform::OpenPanelOptions options;
    options.allowsMultipleSelection = !runnableOnly;
    options.canChooseDirectories = !runnableOnly;
    if (runnableOnly)
        options.nameFilters = {Platform::localized("CommandManager.workflowsFilter") +
                               QStringLiteral(" (*.desktop *.workflow *.scpt)")};
    if (!start.isEmpty()) options.directory = QFileInfo(start).absolutePath();
    QPointer<BVPVoiceControlCommandEditingViewController> self(this);
    Platform::Services::current().filePanels().runOpenPanel(
        _view ? _view->window() : nullptr, options, [self, runnableOnly](std::optional<QStringList> paths) {
            if (!self) return;
            if (paths && !paths->isEmpty() && self->_currentItem) {
                QStringList names;
                QStringList urls;
                for (const QString& path : *paths) {
                    names << QFileInfo(path).fileName();
                    urls << QUrl::fromLocalFile(path).toString();
                }
                QVariantMap values{{QStringLiteral("customFileNames"), names},
                                   {QStringLiteral("customURLs"), urls},
                                   {QStringLiteral("customType"), QString::fromLatin1(Dictation::kActionFile)}};
                if (runnableOnly && self->_editableCommandTextField->text().isEmpty() && !names.first().isEmpty())
                    values.insert(kEditorPhrasesKey, QStringList{QFileInfo(names.first()).completeBaseName()});
                self->appendAuxTypeInCreationMode(values, QString::fromLatin1(Dictation::kActionFile));
                self->updateItem(self->_currentItem, values);
            }
            self->updateControlStates();
        });
}

void BVPVoiceControlCommandEditingViewController::saveWorkflowAs() {
    if (!_currentItem) return;
    const QVariantList urls = _currentItem->customProperty(QStringLiteral("customURLs")).toList();
    if (urls.isEmpty()) return;
    const QString source = urls.first().toUrl().toLocalFile();
    Platform::SavePanelOptions options;
    options.suggestedName = QFileInfo(source).fileName();
    QPointer<QWidget> window = _view ? _view->window() : nullptr;
    Platform::Services::current().filePanels().runSavePanel(window, options, [source, window](std::optional<QString> path) {
        if (!path || path->isEmpty()) return;
        // Never replaces silently: the panel asked; an old file makes way only for a good copy.
        const QString temporary = *path + QStringLiteral(".partial");
        QFile::remove(temporary);
        const bool copied = QFile::copy(source, temporary) &&
                            (!QFile::exists(*path) || QFile::remove(*path)) && QFile::rename(temporary, *path);
        if (copied) return;
        QFile::remove(temporary);
        BVLOG_ERROR() << "VoiceControl: the workflow could not be copied to " << *path;
        BVPClassicAlert alert;
        alert.alertStyle = BVPAlertStyle::critical;
        alert.messageText = Platform::localized("CommandManager.saveWorkflowAsFailed");
        alert.informativeText = QDir::toNativeSeparators(*path);
        alert.beginSheetModalForWindow(window, [](int) {});
    });
}

void BVPVoiceControlCommandEditingViewController::loadShortcutsWorkflowPopupMenu() {
    if (!_shortcutsMenu) return;
    QAction* separator = editorClearListAboveSeparator(_shortcutsMenu);
    auto shortcuts = BVShortcutWorkflow::availableShortcuts();
    std::stable_sort(shortcuts.begin(), shortcuts.end(), [](const BVShortcutWorkflow& a, const BVShortcutWorkflow& b) {
        return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
    });
    const QString chosen =
        _currentItem ? _currentItem->customProperty(QStringLiteral("customShortcutsWorkflow")).toString() : QString();
    for (const BVShortcutWorkflow& shortcut : shortcuts) {
        auto* item = new QAction(shortcut.name, _shortcutsMenu);
        item->setData(shortcut.identifier);
        item->setCheckable(true);
        item->setChecked(shortcut.identifier == chosen);
        _shortcutsMenu->insertAction(separator, item);
    }
    if (shortcuts.empty()) {
        auto* none = new QAction(Platform::localized("CommandManager.noShortcutsAvailable.menuItemTitle"), _shortcutsMenu);
        none->setEnabled(false);
        _shortcutsMenu->insertAction(separator, none);
    }
}

void BVPVoiceControlCommandEditingViewController::shortcutsWorkflowMenuItemSelected(QAction* item) {
    if (!item) return;
    if (item->data().toString() == VoiceControlCommandItem::openShortcutsTag) {
        openShortcutsApp();
        return;
    }
    updateCommandString();
    const QString identifier = item->data().toString();
    if (!_currentItem || identifier.isEmpty()) return;
    QVariantMap values{{QStringLiteral("customShortcutsWorkflow"), identifier},
                       {QStringLiteral("customType"), QString::fromLatin1(Dictation::kActionRunShortcutsWorkflow)}};
    const auto shortcut = BVShortcutWorkflow::shortcutWithIdentifier(identifier);
    if (shortcut && !shortcut->name.isEmpty()) values.insert(kEditorPhrasesKey, QStringList{shortcut->name});
    updateItem(_currentItem, values);
    updateControlStates();
}

void BVPVoiceControlCommandEditingViewController::applicationChooseSelected() {
    Platform::OpenPanelOptions options;
    options.nameFilters = {Platform::localized("CommandManager.applicationsFilter") + QStringLiteral(" (*.desktop)")};
    QPointer<BVPVoiceControlCommandEditingViewController> self(this);
    Platform::Services::current().filePanels().runOpenPanel(
        _view ? _view->window() : nullptr, options, [self](std::optional<QStringList> paths) {
            if (!self) return;
            if (paths && !paths->isEmpty() && self->_currentItem) {
                if (const auto app = Platform::Services::current().dictation().targetApplicationAtLocation(paths->first())) {
                    const QString identifier = app->value(QStringLiteral("TargetAppIdentifier")).toString();
                    self->updateItem(self->_currentItem,
                                     {{QStringLiteral("customScope"), identifier.isEmpty() ? nullMarker() : QVariant(identifier)},
                                      {QStringLiteral("customAppName"), app->value(QStringLiteral("TargetAppName")).toString()}});
                }
            }
            self->loadApplicationMenu();
            self->updateControlStates();
        });
}

void BVPVoiceControlCommandEditingViewController::insertFromClipboard() {
    if (!_currentItem) return;
    const QString typeKey = QString::fromLatin1(Dictation::kPasteBoardTypeKey);
    const QString dataKey = QString::fromLatin1(Dictation::kPasteBoardDataKey);
    QVariantList payload;
    const Platform::Pasteboard clipboard = Platform::Pasteboard::general();
    for (const auto& item : clipboard.items())
        for (const auto& [type, bytes] : item.data) payload << QVariantMap{{typeKey, type}, {dataKey, bytes}};
    updateItem(_currentItem, {{QStringLiteral("customPasteBoard"), payload}});
    updateControlStates();
}

int BVPVoiceControlCommandEditingViewController::loadPasteboardPreview() {
    Platform::Pasteboard* board =
        VoiceControlCommandItem::pasteboardFromPayload(_currentItem->customProperty(QStringLiteral("customPasteBoard")).toList());
    if (!board) return 1;
    const VoiceControlPasteboardPreview::Picture picture = VoiceControlPasteboardPreview::pictureFrom(*board);
    if (!picture.image.isNull() || picture.cannotShowDocument) {
        // The label shows the picture, or says the document cannot be shown.
        if (picture.cannotShowDocument) {
            _pasteBoardImageView->setText(Platform::localized("CommandManager.cannotPreviewDocument"));
            _pasteBoardImageView->setAccessibleName(_pasteBoardImageView->text());
        } else {
            _pasteBoardImageView->setPixmap(QPixmap::fromImage(picture.image).scaled(240, 160, Qt::KeepAspectRatio));
            _pasteBoardImageView->setAccessibleName(Platform::localized("CommandManager.clipboardImage"));
        }
        return 2;
    }
    if (board->hasPlainText() || board->hasData(Platform::Pasteboard::richTextType)) {
        const auto text = VoiceControlCommandItem::attributedStringFromPasteboard(*board);
        _pasteBoardTextView->setHtml(text ? text->toHtml() : QString());
        return 3;
    }
    return 1;
}

void BVPVoiceControlCommandEditingViewController::setPasteViewType(int type) {
    _pasteViewType = type;
    _pasteBoardContainer->setVisible(type != 0);
    _pasteBoardImageView->setVisible(type == 2);
    _pasteBoardTextView->setVisible(type == 3);
    if (type != 2) _pasteBoardImageView->clear();
}

void BVPVoiceControlCommandEditingViewController::openShortcutsApp() {
    auto& launcher = Platform::Services::current().applicationLauncher();
    const QStringList found = launcher.applicationPathsForIdentifier(VoiceControlCommandItem::shortcutsApplicationIdentifier);
    if (found.isEmpty() || !launcher.open(found.first()))
        BVLOG_ERROR() << "VoiceControl: the automation-shortcuts application could not be opened";
}

void BVPVoiceControlCommandEditingViewController::openInlineEditor(int tag) {
    cancelEditing();
    QLineEdit* field = tag == KeyboardShortcutTag ? static_cast<QLineEdit*>(_shortcutTextField.data())
                                                  : _genericInLineEditorTextField.data();
    _currentInLineEditorTextField = field;
    _currentInLineEditorOwnerTag = tag;
    _urlTextView->hide();
    _pasteTextView->hide();
    if (tag == MenuItemTag) {
        const QStringList titles = editorStrings(*_currentItem, "customMenuStrings");
        field->setText(titles.isEmpty() ? QString() : titles.last());
    } else {
        field->clear();
    }
    field->setEnabled(true);
    field->show();
    _actionPopUpButton->hide();
    field->setFocus();
    _clickEventMonitor = std::make_unique<ClickMonitor>(this);
}

void BVPVoiceControlCommandEditingViewController::saveInlineEditorContents() {
    if (_currentInLineEditorOwnerTag != MenuItemTag || !_currentInLineEditorTextField || !_currentItem) return;
    const QString text = _currentInLineEditorTextField->text();
    if (text.isEmpty()) return;
    QVariantMap values{{QStringLiteral("customMenuStrings"), QStringList{text}},
                       {QStringLiteral("customType"), QString::fromLatin1(Dictation::kActionMenu)}};
    appendAuxTypeInCreationMode(values, QString::fromLatin1(Dictation::kActionMenu));
    updateItem(_currentItem, values);
}

void BVPVoiceControlCommandEditingViewController::cancelEditing() {
    if (QLineEdit* field = _currentInLineEditorTextField) {
        field->hide();
        field->setEnabled(false);
        if (field->hasFocus()) field->clearFocus();
    }
    _currentInLineEditorTextField = nullptr;
    _actionPopUpButton->show();
    _clickEventMonitor.reset();
}

void BVPVoiceControlCommandEditingViewController::controlTextDone() {
    const qint64 tag = _currentInLineEditorOwnerTag;
    cancelEditing();
    if (_currentItem && tag == KeyboardShortcutTag) {
        QVariantMap values{{QStringLiteral("customType"), QString::fromLatin1(Dictation::kActionShortcut)}};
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
    // Escape in the menu-title editor cancels without a mouse. The event type
    // comes first: a widget being destroyed sends events too, and then is no
    // longer the line edit the pointer's type names.
    if (event->type() == QEvent::KeyPress && watched == _genericInLineEditorTextField &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        cancelEditing();
        updateControlStates();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void BVPVoiceControlCommandEditingViewController::saveTextEditingSessions() {
    if (!_currentItem) return;
    const QString type = editorTypeOf(*_currentItem);
    if (type == QLatin1String(Dictation::kActionURL)) {
        const QString url = validatedURLString(_urlTextView->toPlainText().trimmed());
        if (!url.isEmpty())
            updateItem(_currentItem, {{QStringLiteral("customURLStrings"), QStringList{url}},
                                      {QStringLiteral("customType"), QString::fromLatin1(Dictation::kActionURL)}});
        _urlTextView->document()->clearUndoRedoStacks();
    } else if (type == QLatin1String(Dictation::kActionPasteText)) {
        // Rich text (HTML here) first, then plain text as UTF-16 with a byte-order mark.
        const QString text = _pasteTextView->toPlainText();
        QByteArray utf16(reinterpret_cast<const char*>(u"\uFEFF"), 2);
        utf16.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
        const QVariantList payload{
            QVariantMap{{QString::fromLatin1(Dictation::kPasteBoardTypeKey), QStringLiteral("text/html")},
                        {QString::fromLatin1(Dictation::kPasteBoardDataKey), _pasteTextView->toHtml().toUtf8()}},
            QVariantMap{{QString::fromLatin1(Dictation::kPasteBoardTypeKey), QStringLiteral("text/plain;charset=utf-16")},
                        {QString::fromLatin1(Dictation::kPasteBoardDataKey), utf16}}};
        updateItem(_currentItem, {{QStringLiteral("customPasteText"), payload}});
        _pasteTextView->document()->clearUndoRedoStacks();
    }
}

// Loads only what changed, so a refresh keeps the user's cursor and edits.
void BVPVoiceControlCommandEditingViewController::loadEditablePasteText() {
    const QVariantList payload = _currentItem->customProperty(QStringLiteral("customPasteText")).toList();
    QString key = _currentItem->identifier();
    for (const QVariant& entry : payload)
        key += QLatin1Char('\n') + QString::fromLatin1(entry.toMap().value(QString::fromLatin1(Dictation::kPasteBoardDataKey)).toByteArray().toBase64());
    if (key == _pasteTextShownFor) return;
    _pasteTextShownFor = key;
    QTextDocument* document = _pasteTextView->document();
    document->setUndoRedoEnabled(false);
    resetPasteTextViewToVanilla();
    if (Platform::Pasteboard* board = VoiceControlCommandItem::pasteboardFromPayload(payload)) {
        if (const auto text = VoiceControlCommandItem::attributedStringFromPasteboard(*board)) {
            if (!board->dataForType(Platform::Pasteboard::richTextType).isEmpty()) {
                _pasteTextView->setHtml(text->toHtml());
                applyPasteTextInset();
            } else {
                // Plain text takes the default look.
                QTextCursor(document).insertText(text->plainText(), vanillaPasteTextFormat());
            }
        }
    }
    document->setUndoRedoEnabled(true);
}

// Taken once with undo off: "a" in the system font at the small size, the
// text flush with the sides and 2 pixels from the top and bottom; the view
// is then emptied in that look.
void BVPVoiceControlCommandEditingViewController::capturePasteTextLook() {
    QTextDocument* document = _pasteTextView->document();
    document->setUndoRedoEnabled(false);
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    // The small system size: two points under the system size.
    if (font.pointSizeF() > 2) font.setPointSizeF(font.pointSizeF() - 2);
    else if (font.pixelSize() > 2) font.setPixelSize(font.pixelSize() - 2);
    QTextCharFormat format;
    format.setFont(font, QTextCharFormat::FontPropertiesAll);
    document->clear();
    applyPasteTextInset();
    QTextCursor(document).insertText(QStringLiteral("a"), format);
    _vanillaPasteTextString = QTextDocumentFragment(document);
    resetPasteTextViewToVanilla();
    document->setUndoRedoEnabled(true);
}

QTextCharFormat BVPVoiceControlCommandEditingViewController::vanillaPasteTextFormat() const {
    QTextDocument scratch;
    QTextCursor cursor(&scratch);
    cursor.insertFragment(_vanillaPasteTextString);
    return cursor.charFormat();
}

void BVPVoiceControlCommandEditingViewController::applyPasteTextInset() {
    QTextFrame* root = _pasteTextView->document()->rootFrame();
    QTextFrameFormat inset = root->frameFormat();
    inset.setLeftMargin(0);
    inset.setRightMargin(0);
    inset.setTopMargin(2);
    inset.setBottomMargin(2);
    root->setFrameFormat(inset);
}

// Empties the paste text view in its default look (the caller turns undo off).
void BVPVoiceControlCommandEditingViewController::resetPasteTextViewToVanilla() {
    QTextDocument* document = _pasteTextView->document();
    document->clear();
    applyPasteTextInset();
    const QTextCharFormat format = vanillaPasteTextFormat();
    QTextCursor(document).setBlockCharFormat(format);
    _pasteTextView->setCurrentCharFormat(format);
}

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
            if (QFileInfo(path).fileName().isEmpty()) continue;
            if (!QFileInfo::exists(path)) *notice = localized("CommandManager.fileNotFound");
        }
        if (names.size() != urls.size() || names.isEmpty()) return {};
        if (names.size() > 1) {
            _filesTableView->clear();
            _filesTableView->addItems(names);
            _filesView->show();
            return localized("CommandManager.openFilesActionTitle");
        }
        const bool runnable = VoiceControlCommandItem::isRunnableFile(urls.first().toUrl());
        if (runnable) _workflowOptionsView->show();
        return localized(runnable ? "CommandManager.runActionTitleFormatter.%@" : "CommandManager.openActionTitleFormatter.%@")
            .arg(names.first());
    }
    if (type == QLatin1String(Dictation::kActionPasteText)) return itemTitle(PasteTextTag);
    if (type == QLatin1String(Dictation::kActionPasteBoard)) {
        _pendingPasteViewType = loadPasteboardPreview();
        return itemTitle(PasteBoardTag);
    }
    if (type == QLatin1String(Dictation::kActionURL)) return itemTitle(OpenURLTag);
    if (type == QLatin1String(Dictation::kActionMenu)) {
        const QStringList titles = editorStrings(item, "customMenuStrings");
        return titles.isEmpty() ? QString() : localized("CommandManager.menuActionTitleFormatter.%@").arg(titles.last());
    }
    if (type == QLatin1String(Dictation::kActionShortcut)) {
        const QVariant code = item.customProperty(kEditorKeyCodeKey);
        if (!code.isValid()) return {};
        const QString keys = VoiceControlCommandItem::keyboardShortcutTitle(
            code.toULongLong(), item.customProperty(QStringLiteral("customShortcutModifierFlags")).toULongLong());
        return keys.isEmpty() ? QString() : localized("CommandManager.shortcutActionTitleFormatter.%@").arg(keys.toUpper());
    }
    if (type == QLatin1String(Dictation::kActionRunShortcutsWorkflow)) {
        const auto shortcut =
            BVShortcutWorkflow::shortcutWithIdentifier(item.customProperty(QStringLiteral("customShortcutsWorkflow")).toString());
        return shortcut && !shortcut->name.isEmpty()
                   ? localized("CommandManager.runShortcutsWorkflowActionTitleFormatter.%@").arg(shortcut->name)
                   : QString();
    }
    return {};
}

void BVPVoiceControlCommandEditingViewController::selectActionItem(QAction* item) {
    _selectedActionItem = item;
    _actionPopUpButton->setText(item ? item->text() : QString());
    _actionPopUpButton->setAccessibleDescription(item ? item->text() : QString());
    matchActionPopUpWidth();
}

// The action pop-up is as wide as the widest of itself, the application
// pop-up and the phrase field at their fitting widths.
void BVPVoiceControlCommandEditingViewController::matchActionPopUpWidth() {
    _actionPopUpButton->setMinimumWidth(0);
    _actionPopUpButton->setMinimumWidth(std::max({_actionPopUpButton->sizeHint().width(),
                                                  _appPopUpButton->sizeHint().width(),
                                                  _editableCommandTextField->sizeHint().width()}));
}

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
    if (types.isEmpty() && !customType.isEmpty()) types = {customType};
    // Visited last to first with the chosen type at the front, so the chosen
    // type's file list and Save As options are the ones left showing.
    QStringList visiting = types;
    if (visiting.size() > 1 && visiting.first() != customType && visiting.contains(customType))
        visiting.move(visiting.indexOf(customType), 0);
    QHash<QString, QString> titles;
    QString notice;
    _pendingPasteViewType = 1;
    _workflowOptionsView->hide();
    _filesView->hide();
    for (auto it = visiting.crbegin(); it != visiting.crend(); ++it) {
        _workflowOptionsView->hide();
        _filesView->hide();
        titles.insert(*it, rowTitleForType(*it, &notice));
    }
    // The pop-up lists the types in stored order, the chosen one selected.
    bool anyTitle = false;
    for (const QString& title : std::as_const(titles)) anyTitle = anyTitle || !title.isEmpty();
    QAction* selected = nullptr;
    if (!types.isEmpty() && anyTitle) {
        for (const QString& type : std::as_const(types)) {
            auto* row = new QAction(titles.value(type), _actionMenu);
            row->setData(type);
            row->setProperty(actionTagProperty.toUtf8().constData(), int(TypeRowTag));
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
    setPasteViewType(customType == QLatin1String(Dictation::kActionPasteBoard) ? _pendingPasteViewType : 0);
    _urlTextView->setVisible(url);
    _pasteTextView->setVisible(pasteText);
    _alertTextField->setText(notice);
    _alertContainer->setVisible(!notice.isEmpty());
}
