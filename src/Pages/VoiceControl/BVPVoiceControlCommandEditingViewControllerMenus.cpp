/*
 * Fills the editor's pop-ups and turns a chosen row into a change of the current command. A row
 * carries its meaning as item data or as a tag: an identifier, a path or an action type. Choices
 * that bring a value pass all their keys to updateItem in one call, so one undo step takes the
 * whole choice back; switching to a type row writes the property directly instead. Application
 * discovery and the file choosers answer through callbacks, which first check that their load is
 * the latest or that the editor still exists. Reloads replace only the rows between fixed ones,
 * and the row arithmetic relies on those fixed rows staying in place.
 */
#include "Pages/VoiceControl/BVPVoiceControlCommandEditingViewController.h"

#include "Framework/BVPClassicAlert.h"
#include "Pages/VoiceControl/VoiceControlCommandItem.h"
#include "Platform/ApplicationLauncher.h"
#include "Platform/Dictation/DictationCommandKeys.h"
#include "Platform/Dictation/DictationServices.h"
#include "Platform/FilePanels.h"
#include "Platform/Localization.h"
#include "Platform/Log.h"
#include "Platform/Scheduler.h"
#include "Platform/Services.h"
#include "Platform/Support/BVShortcutWorkflow.h"
#include "Vistra/ShownName.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QUrl>
#include <algorithm>

// The editor's menus: the application pop-up, the action pop-up and its
// workflow and automation-shortcut lists, and the file choosers they open.

namespace Dictation = Platform::Dictation;
using Dictation::DictationCommandItem;
using Dictation::DictationCommandItemPtr;

// The application menu calls this with 60, so the limit handed on is 58 characters and the part
// kept at each end is 30.
QString BVPVoiceControlCommandEditingViewController::stringByMiddleTruncatingString(const QString& text, int maxChars) {
    return Vistra::cutInTheMiddle(
               text, {maxChars - 2, maxChars / 2, Platform::localized("CommandManager.appPathEllipsesForTruncation")})
        .shown;
}

// Removing row 1 again and again leaves the first row and the last two: of 8 rows, five removals
// keep the old rows 0, 6 and 7. The separator then goes in at row 1, which gives the layout
// addApplicationMenuItems counts on: first item, separator, fixed separator, choose item.
void BVPVoiceControlCommandEditingViewController::loadApplicationMenu() {
    QComboBox* popUp = _appPopUpButton;
    while (popUp->count() > 3) popUp->removeItem(1);
    // The first item and the fixed last two (a separator and the choose item) remain.
    popUp->insertSeparator(popUp->count() - 2);
    // Has to be emptied together with the rows, because addApplicationMenuItems walks this list
    // and the menu side by side.
    _menuApplications.clear();
    // The applications are read off the main thread and join the menu as
    // they come; a reload drops what an earlier one still delivers.
    const int load = ++_applicationMenuLoads;
    Platform::Services::current().dictation().discoverTargetApplications(
        this,
        [this, load](std::vector<Dictation::TargetApplication> batch) {
            // If a second load starts while the first still delivers, the counter stands at 2 and
            // batches carrying 1 are ignored.
            if (load == _applicationMenuLoads) addApplicationMenuItems(std::move(batch));
        },
        [] {});
    matchActionPopUpWidth();
}

// The menu: the first item, the front-most application, a separator, the
// applications by name (those of one name, whatever its case, with their
// paths), then the fixed last two.
void BVPVoiceControlCommandEditingViewController::addApplicationMenuItems(
    std::vector<Dictation::TargetApplication> found) {
    QComboBox* popUp = _appPopUpButton;
    // A batch can arrive when the pop-up is already gone; the guarded pointer is null then.
    if (!popUp) return;
    // Looks through the batch before it is moved into the sorted list below. The test of row 1
    // keeps the front-most application from being inserted twice when a later batch names it
    // again.
    if (_originalFrontMostAppID)
        for (const auto& app : found)
            if (app.identifier == *_originalFrontMostAppID && popUp->itemData(1).toString() != app.identifier)
                popUp->insertItem(1, app.name, app.identifier);
    Dictation::TargetApplication::insertByName(_menuApplications, std::move(found));
    QHash<QString, int> nameCounts;
    // Counted over the whole list and not just this batch, so "Notes" from an earlier batch and
    // "notes" from this one both count 2 and both show their paths.
    for (const auto& app : _menuApplications) ++nameCounts[app.name.toLower()];
    // The items listed already are in the same order: those that came now
    // are inserted between them, and a name that became a twin gains its path.
    const bool frontMostListed = _originalFrontMostAppID && popUp->itemData(1).toString() == *_originalFrontMostAppID;
    // With the front-most application in row 1 the separator is row 2 and the list starts at 3;
    // without it the separator is row 1 and the list starts at 2.
    int row = frontMostListed ? 3 : 2;  // after the separator
    for (const auto& app : _menuApplications) {
        // Skipped without advancing the row, since an entry lacking a name or identifier has no
        // row in the menu either.
        if (app.name.isEmpty() || app.identifier.isEmpty()) continue;
        const QString title = nameCounts.value(app.name.toLower()) >= 2 && !app.path.isEmpty()
                                  ? Platform::localized("CommandManager.appNameWithPath")
                                        .arg(app.name, stringByMiddleTruncatingString(app.path, 60))
                                  : app.name;
        // With A in row 2 and C in row 3, a newly found B matches A's row no longer and C's row
        // not yet, so it is inserted at 3 and C is met again at 4. The bound of count - 2 keeps
        // the fixed last two rows from being compared or passed.
        if (row < popUp->count() - 2 && popUp->itemData(row).toString() == app.identifier) {
            if (popUp->itemText(row) != title) popUp->setItemText(row, title);
        } else {
            popUp->insertItem(row, title, app.identifier);
        }
        ++row;
    }
    // The command's application shows chosen once it is listed.
    if (_currentItem) {
        // Repeated for each batch, because the command's application may come in a late one.
        // findData answers the first match, so an application that is also the front-most one is
        // chosen in row 1.
        const QString scope = _currentItem->customProperty(QStringLiteral("customScope")).toString();
        if (!scope.isEmpty() && popUp->currentData().toString() != scope)
            if (const int at = popUp->findData(scope); at >= 0) popUp->setCurrentIndex(at);
    }
    matchActionPopUpWidth();
}

// Index -1, which a combo box uses for no selection, is turned away along with rows past the end.
void BVPVoiceControlCommandEditingViewController::applicationMenuItemSelected(int index) {
    if (!_currentItem || index < 0 || index >= _appPopUpButton->count()) return;
    const QString identifier = _appPopUpButton->itemData(index).toString();
    // The choose row carries this marker instead of a real identifier; it opens the file chooser
    // and must not be stored as the scope.
    if (identifier == QLatin1String(Dictation::kOtherApplicationScope)) {
        applicationChooseSelected();
        return;
    }
    const QString title = _appPopUpButton->itemText(index);
    // A row without an identifier clears the scope through the null marker. Scope and name go in
    // one call, so undo restores them as a pair.
    updateItem(_currentItem, {{QStringLiteral("customScope"), identifier.isEmpty() ? nullMarker() : QVariant(identifier)},
                              {QStringLiteral("customAppName"), title.isEmpty() ? nullMarker() : QVariant(title)}});
}

QAction* BVPVoiceControlCommandEditingViewController::actionItemWithTag(int tag) const {
    // The separator test is needed because a property that was not set reads as 0, which equals
    // TypeRowTag. For tag 0 the first type row is the answer, though several may exist.
    for (QAction* item : _actionMenu->actions())
        if (item->property(actionTagProperty.toUtf8().constData()).toInt() == tag && !item->isSeparator()) return item;
    return nullptr;
}

void BVPVoiceControlCommandEditingViewController::actionSelected(QAction* item) {
    if (!item) return;
    // Tag and type are copied out now, because the posted step runs later and the menu item may
    // have been replaced by then.
    const int tag = item->property(actionTagProperty.toUtf8().constData()).toInt();
    const QString rowType = item->data().toString();
    Platform::Services::current().scheduler().post([this, tag, rowType, alive = _lifeline.token()] {
        // The editor may have been destroyed, or its services exchanged, between the post and this
        // turn; the token is tested first, before any member is touched.
        if (!alive || !_binding.isCurrent()) return;
        if (tag == TypeRowTag) {
            // Another type the command already offers: set directly, no undo, no save.
            if (_currentItem && rowType != editorTypeOf(*_currentItem)) {
                _currentItem->setCustomProperty(QStringLiteral("customType"), rowType);
                // The refresh comes before the focus change, so the controls already reflect the
                // new type when its text view receives the focus.
                updateControlStates();
                if (rowType == QLatin1String(Dictation::kActionPasteText)) _pasteTextView->setFocus();
                else if (rowType == QLatin1String(Dictation::kActionURL)) _urlTextView->setFocus();
            }
            return;
        }
        runActionSelected(tag);
    });
    // Runs in the current turn, ahead of the posted step, so text still being typed is stored
    // before the action type changes.
    saveTextEditingSessions();
}

// Handles the choice in one of three ways: a type that can be written at once, a choice that first
// needs a value from an in-line editor or a file chooser, or a plain refresh. The host is told in
// each case, even without a current command, so it can check again whether saving is possible.
void BVPVoiceControlCommandEditingViewController::runActionSelected(int tag) {
    const auto tellHost = [this] {
        if (auto* d = delegate()) d->editingStateDidChange();
    };
    if (!_currentItem) {
        tellHost();
        return;
    }
    // Stays null for the tags that need more input before the command can change.
    const char* type = tag == OpenURLTag      ? Dictation::kActionURL
                       : tag == PasteTextTag  ? Dictation::kActionPasteText
                       : tag == PasteBoardTag ? Dictation::kActionPasteBoard
                                              : nullptr;
    if (type) {
        QVariantMap values{{QStringLiteral("customType"), QString::fromLatin1(type)}};
        appendAuxTypeInCreationMode(values, QString::fromLatin1(type));
        updateItem(_currentItem, values);
        // The field that had the focus gives it up before the refresh; the text view belonging to
        // the new type takes it afterwards. The clipboard action has no text to type and leaves
        // the focus alone.
        if (tag != PasteBoardTag && _view->focusWidget()) _view->focusWidget()->clearFocus();
        updateControlStates();
        if (tag == OpenURLTag) _urlTextView->setFocus();
        else if (tag == PasteTextTag) _pasteTextView->setFocus();
    } else if (tag == KeyboardShortcutTag || tag == MenuItemTag) {
        openInlineEditor(tag);
    } else if (tag == OpenFilesTag || tag == RunWorkflowTag) {
        // The command's first file decides where the chooser opens; with no files the start is
        // empty and the panel uses its own default.
        const QVariantList urls = _currentItem->customProperty(QStringLiteral("customURLs")).toList();
        openFileChooser(urls.isEmpty() ? QString() : urls.first().toUrl().toLocalFile(), tag == RunWorkflowTag);
    } else {
        // Reached by tags without a step of their own here, such as ShortcutsWorkflowTag.
        updateControlStates();
    }
    tellHost();
}

namespace {
// One folder shared by all editors, created on first use. It is returned by reference so that
// setWorkflowsFolder can replace it.
QString& voiceControlWorkflowsFolder() {
    static QString folder = QStringLiteral(":/VoiceControl/Workflows");
    return folder;
}
// Removes a list's items above its first separator; answers the separator.
// The list can be rebuilt while one of its items is being triggered: the items
// leave the menu at once and are deleted once that has returned.
QAction* editorClearListAboveSeparator(QMenu* menu) {
    // A copy of the action list, since removeAction changes the menu's own list during the loop.
    const auto items = menu->actions();
    for (QAction* item : items) {
        if (item->isSeparator()) break;
        menu->removeAction(item);
        item->deleteLater();
    }
    // After the clearing the separator is the first action. An empty menu gives null, and
    // inserting before null appends, so callers need no special case.
    return menu->actions().value(0);
}

// The comparison is case-sensitive: "Tidy.workflow" counts as runnable, "Tidy.WORKFLOW" does not.
bool editorIsRunnableName(const QString& name) {
    return name.endsWith(QLatin1String(".workflow")) || name.endsWith(QLatin1String(".scpt"));
}
} // namespace

QString BVPVoiceControlCommandEditingViewController::workflowsFolder() { return voiceControlWorkflowsFolder(); }
// Affects workflow menus loaded from now on; rows already listed keep their old paths until
// loadWorkflowMenu runs again.
void BVPVoiceControlCommandEditingViewController::setWorkflowsFolder(const QString& folder) {
    voiceControlWorkflowsFolder() = folder;
}

void BVPVoiceControlCommandEditingViewController::loadWorkflowMenu() {
    QAction* separator = editorClearListAboveSeparator(_workflowMenu);
    const QDir folder(workflowsFolder());
    // Folders are listed as well as files, so a workflow that is a directory also gets a row. Rows
    // follow the order the directory gives.
    for (const QString& name : folder.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::NoSort)) {
        if (!editorIsRunnableName(name)) continue;
        auto* item = new QAction(Platform::localized(QFileInfo(name).completeBaseName(), QStringLiteral("Workflow")),
                                 _workflowMenu);
        // The full path marks a workflow row; workflowMenuItemSelected takes a row with empty data
        // for the choose item.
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

// With runnableOnly the panel offers a single file of the filtered kinds; otherwise several files
// and folders can be taken together.
void BVPVoiceControlCommandEditingViewController::openFileChooser(const QString& start, bool runnableOnly) {
    Platform::OpenPanelOptions options;
    options.allowsMultipleSelection = !runnableOnly;
    options.canChooseDirectories = !runnableOnly;
    if (runnableOnly)
        options.nameFilters = {Platform::localized("CommandManager.workflowsFilter") +
                               QStringLiteral(" (*.desktop *.workflow *.scpt)")};
    // The start is a file's path, so the panel opens in the folder that holds it.
    if (!start.isEmpty()) options.directory = QFileInfo(start).absolutePath();
    // The panel can answer after the editor is gone, hence the guarded pointer instead of a plain
    // this.
    QPointer<BVPVoiceControlCommandEditingViewController> self(this);
    Platform::Services::current().filePanels().runOpenPanel(
        _view ? _view->window() : nullptr, options, [self, runnableOnly](std::optional<QStringList> paths) {
            if (!self) return;
            if (paths && !paths->isEmpty() && self->_currentItem) {
                // Names and URLs are parallel lists: entry 0 of one belongs to entry 0 of the
                // other.
                QStringList names;
                QStringList urls;
                for (const QString& path : *paths) {
                    names << QFileInfo(path).fileName();
                    urls << QUrl::fromLocalFile(path).toString();
                }
                QVariantMap values{{QStringLiteral("customFileNames"), names},
                                   {QStringLiteral("customURLs"), urls},
                                   {QStringLiteral("customType"), QString::fromLatin1(Dictation::kActionFile)}};
                // A phrase is suggested only while the phrase field is empty, so the user's own
                // words are kept. "Tidy.workflow" suggests "Tidy".
                if (runnableOnly && self->_editableCommandTextField->text().isEmpty() && !names.first().isEmpty())
                    values.insert(kEditorPhrasesKey, QStringList{QFileInfo(names.first()).completeBaseName()});
                self->appendAuxTypeInCreationMode(values, QString::fromLatin1(Dictation::kActionFile));
                self->updateItem(self->_currentItem, values);
            }
            // Also runs after a cancel, so the controls match the command whether or not anything
            // was written.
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
    // The callback holds the source path and a guarded window but not the editor, so the copy does
    // not depend on the editor still existing.
    QPointer<QWidget> window = _view ? _view->window() : nullptr;
    Platform::Services::current().filePanels().runSavePanel(window, options, [source, window](std::optional<QString> path) {
        if (!path || path->isEmpty()) return;
        // Never replaces silently: the panel asked; an old file makes way only for a good copy.
        const QString temporary = *path + QStringLiteral(".partial");
        // QFile::copy refuses to write over an existing file, so a leftover from an earlier
        // attempt has to go first.
        QFile::remove(temporary);
        // The steps run left to right and stop at the first failure, so a failed copy leaves the
        // file at the target untouched. The old file is removed before the rename because
        // QFile::rename does not overwrite.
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
    // Case is ignored, so "backup" comes before "Mail"; the stable sort keeps names that differ
    // only in case in the order they were delivered.
    std::stable_sort(shortcuts.begin(), shortcuts.end(), [](const BVShortcutWorkflow& a, const BVShortcutWorkflow& b) {
        return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
    });
    // Without a current command this is empty, so no shortcut with an identifier gets a check
    // mark.
    const QString chosen =
        _currentItem ? _currentItem->customProperty(QStringLiteral("customShortcutsWorkflow")).toString() : QString();
    for (const BVShortcutWorkflow& shortcut : shortcuts) {
        auto* item = new QAction(shortcut.name, _shortcutsMenu);
        item->setData(shortcut.identifier);
        item->setCheckable(true);
        item->setChecked(shortcut.identifier == chosen);
        _shortcutsMenu->insertAction(separator, item);
    }
    // The disabled placeholder sits above the separator like the real rows, so the next load
    // removes it with them.
    if (shortcuts.empty()) {
        auto* none = new QAction(Platform::localized("CommandManager.noShortcutsAvailable.menuItemTitle"), _shortcutsMenu);
        none->setEnabled(false);
        _shortcutsMenu->insertAction(separator, none);
    }
}

void BVPVoiceControlCommandEditingViewController::shortcutsWorkflowMenuItemSelected(QAction* item) {
    if (!item) return;
    // Tested before the command is looked at, so the application can be opened even when no
    // command is current.
    if (item->data().toString() == VoiceControlCommandItem::openShortcutsTag) {
        openShortcutsApp();
        return;
    }
    updateCommandString();
    const QString identifier = item->data().toString();
    if (!_currentItem || identifier.isEmpty()) return;
    QVariantMap values{{QStringLiteral("customShortcutsWorkflow"), identifier},
                       {QStringLiteral("customType"), QString::fromLatin1(Dictation::kActionRunShortcutsWorkflow)}};
    // The name is looked up afresh by identifier. If the shortcut no longer exists or has no name,
    // the command keeps its phrases and only the shortcut and type are written.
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
                Platform::Dictation::DictationServices& dictation = Platform::Services::current().dictation();
                // If no application can be read from the chosen entry, the command and the list of
                // applications both stay as they were.
                if (const auto app = dictation.targetApplicationAtLocation(paths->first())) {
                    const QString identifier = app->value(QStringLiteral("TargetAppIdentifier")).toString();
                    self->updateItem(self->_currentItem,
                                     {{QStringLiteral("customScope"), identifier.isEmpty() ? nullMarker() : QVariant(identifier)},
                                      {QStringLiteral("customAppName"), app->value(QStringLiteral("TargetAppName")).toString()}});
                    // It joins the applications the menu lists, wherever it lies.
                    dictation.addTargetApplication(paths->first());
                }
            }
            // Follows addTargetApplication so that discovery can include the new entry;
            // addApplicationMenuItems then selects the row matching the command's scope. After a
            // cancel the same reload runs.
            self->loadApplicationMenu();
            self->updateControlStates();
        });
}

void BVPVoiceControlCommandEditingViewController::openShortcutsApp() {
    auto& launcher = Platform::Services::current().applicationLauncher();
    const QStringList found = launcher.applicationPathsForIdentifier(VoiceControlCommandItem::shortcutsApplicationIdentifier);
    // The empty test comes first, so first() is never called on an empty list. A failure is only
    // logged.
    if (found.isEmpty() || !launcher.open(found.first()))
        BVLOG_ERROR() << "VoiceControl: the automation-shortcuts application could not be opened";
}
