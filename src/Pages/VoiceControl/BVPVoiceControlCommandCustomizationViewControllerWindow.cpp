/*
 * Builds the dialog through which a user edits voice commands and keeps its undo target, lock
 * state and minimum width up to date. buildWindow creates the controls and wires their signals to
 * the controller's own handlers, so user input leaves this code at once for the list and command
 * logic. It has to run before the methods that use the controls without a null check, such as
 * those for the alert text and the width. The lock and undo methods test their pointers first and
 * do nothing for parts that do not exist. State is shared through the controller's members,
 * chiefly the widget pointers, the undo group and the forced flag.
 */
#include "Pages/VoiceControl/BVPVoiceControlCommandCustomizationViewController.h"

#include "Framework/BVPUtilities.h"
#include "Platform/Dictation/DictationPreferences.h"
#include "Platform/Dictation/DictationServices.h"
#include "Platform/Localization.h"
#include "Platform/Services.h"
#include "Vistra/Accessibility.h"
#include "Vistra/Lock.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QScrollBar>
#include <QSet>
#include <QStyle>
#include <QTextEdit>
#include <QVBoxLayout>
#include <algorithm>

// The sheet's window: its controls and layout, the Undo and Redo its
// window offers, the lock while management forces the command table, and
// its minimum width.

void BVPVoiceControlCommandCustomizationViewController::buildWindow() {
    using Platform::localized;
    // The dialog has no parent, so Qt's ownership tree does not delete it. Its controls and
    // actions become its descendants and go with it, and the QPointer members that refer to them
    // then turn null instead of dangling.
    _window = new QDialog;
    _window->setObjectName(QStringLiteral("Command Customization Window"));
    _window->setWindowTitle(localized("CommandManager.customizationWindowTitle"));
    _window->setAccessibleName(_window->windowTitle());
    _window->setWindowModality(Qt::WindowModal);
    auto* layout = new QVBoxLayout(_window);

    _localeContainer = new QWidget(_window);
    auto* localeRow = new QHBoxLayout(_localeContainer);
    localeRow->setContentsMargins(0, 0, 0, 0);
    auto* localeLabel = new QLabel(localized("CommandManager.languagePrompt"), _localeContainer);
    _localePopUpButton = new QComboBox(_localeContainer);
    _localePopUpButton->setAccessibleName(localeLabel->text());
    localeLabel->setBuddy(_localePopUpButton);
    localeRow->addStretch(1);
    localeRow->addWidget(localeLabel);
    localeRow->addWidget(_localePopUpButton);
    localeRow->addStretch(1);
    // activated fires only when the user picks an entry, so filling the pop-up or setting its
    // index from code does not call selectLanguage.
    connect(_localePopUpButton.data(), qOverload<int>(&QComboBox::activated), this,
            [this](int index) { selectLanguage(index); });
    layout->addWidget(_localeContainer);

    auto* columns = new QHBoxLayout;
    auto* listColumn = new QVBoxLayout;
    _searchField = new QLineEdit(_window);
    _searchField->setPlaceholderText(localized("CommandManager.searchField"));
    _searchField->setAccessibleName(_searchField->placeholderText());
    // textChanged also fires when code sets the text, so clearing the field from code runs the
    // search again too, provided there was text to clear.
    connect(_searchField.data(), &QLineEdit::textChanged, this, [this] { searchForCommands(); });
    listColumn->addWidget(_searchField);

    _commandsTable = new BVPVoiceControlTableView(_window);
    _commandsTable->setObjectName(QStringLiteral("Commands Table"));
    _commandsTable->setAccessibleName(localized("CommandManager.commands"));
    // The view does not take ownership: the model stays with the controller. setModel also gives
    // the view a new selection model, so a connection to the selection has to be made after this
    // line.
    _commandsTable->setModel(_model.get());
    _commandsTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    _commandsTable->setSelectionMode(QAbstractItemView::SingleSelection);
    _commandsTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    _commandsTable->setShowGrid(false);
    _commandsTable->setWordWrap(false);
    // Tab moves on to the next control instead of from cell to cell, so keyboard users are not
    // held in a long list.
    _commandsTable->setTabKeyNavigation(false);
    _commandsTable->horizontalHeader()->setStretchLastSection(true);
    _commandsTable->horizontalHeader()->hide();
    _commandsTable->verticalHeader()->hide();
    // Rows of one height, so a long list is laid out without measuring each row.
    _commandsTable->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The font height plus 8 pixels of air: a font 16 pixels high gives rows of 24. The value is
    // taken once, from the font the table has here.
    _commandsTable->verticalHeader()->setDefaultSectionSize(_commandsTable->fontMetrics().height() + 8);
    _commandsTable->setDelegate(this);
    connect(_commandsTable.data(), &QAbstractItemView::doubleClicked, this, [this] { focusOnConflicts(); });
    connect(_commandsTable.data(), &BVPVoiceControlTableView::unselectableRowActivated, this,
            [this](const QModelIndex& index) {
                // A group row's disclosure: the other state.
                showHideGroup(index, index.data(DisclosureStateRole).toInt() == 1 ? 0 : 1);
            });
    listColumn->addWidget(_commandsTable, 1);

    _addRemoveActionBar = new BVPVoiceControlAddRemoveActionBar(_window);
    _addRemoveActionBar->setUpAddRemoveSegments();
    // The clicked segment is not passed on. The handler gets the bar itself as the sender and has
    // to learn from it which segment was pressed.
    connect(_addRemoveActionBar.data(), &SegmentedControl::segmentClicked, this,
            [this] { pressAddRemoveActionBar(_addRemoveActionBar); });
    listColumn->addWidget(_addRemoveActionBar, 0, Qt::AlignLeading);
    columns->addLayout(listColumn);

    // The detail area: the no-selection text, the editor of a custom command
    // or the description of a built-in one.
    _customBox = new QGroupBox(_window);
    _customBox->setAccessibleName(localized("CommandManager.commandDetail"));
    auto* detail = new QVBoxLayout(_customBox);
    _noCommandSelectedTextField = new QLabel(_customBox);
    _noCommandSelectedTextField->setAlignment(Qt::AlignCenter);
    _noCommandSelectedTextField->setWordWrap(true);
    // This label, the editor container and the description container are stacked in one layout
    // with the same stretch. A hidden widget takes no room there, so when just one of them is
    // visible it fills the box.
    detail->addWidget(_noCommandSelectedTextField, 1);
    _editingViewContainer = new QWidget(_customBox);
    auto* fill = new QVBoxLayout(_editingViewContainer);
    fill->setContentsMargins(0, 0, 0, 0);
    detail->addWidget(_editingViewContainer, 1);
    _commandsContainer = new QWidget(_customBox);
    auto* description = new QVBoxLayout(_commandsContainer);
    description->setContentsMargins(0, 10, 0, 20);
    _commandVariationsTextView = new QTextEdit(_commandsContainer);
    _commandVariationsTextView->setObjectName(QStringLiteral("Command Variations Textview"));
    _commandVariationsTextView->setReadOnly(true);
    // Has to follow setReadOnly, which resets the interaction flags itself. In the other order the
    // keyboard selection asked for here could be lost.
    _commandVariationsTextView->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    _commandVariationsTextView->setTabChangesFocus(true);
    _commandVariationsTextView->setAccessibleName(localized("CommandManager.commandDetail"));
    description->addWidget(_commandVariationsTextView, 1);
    _alertContainer = new QWidget(_commandsContainer);
    auto* alertRow = new QHBoxLayout(_alertContainer);
    alertRow->setContentsMargins(0, 0, 0, 0);
    alertRow->addWidget(new QLabel(_alertContainer), 0, Qt::AlignHCenter);
    _alertContainer->hide();
    description->addWidget(_alertContainer, 0, Qt::AlignHCenter);
    detail->addWidget(_commandsContainer, 1);
    columns->addWidget(_customBox, 1);
    layout->addLayout(columns, 1);

    auto* bottom = new QHBoxLayout;
    _generalAlertImageView = new QLabel(_window);
    const int iconSize = _window->style()->pixelMetric(QStyle::PM_SmallIconSize);
    _generalAlertImageView->setPixmap(_window->style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(iconSize));
    _generalAlertTextField = new QLabel(_window);
    _generalAlertTextField->setWordWrap(true);
    bottom->addWidget(_generalAlertImageView);
    bottom->addWidget(_generalAlertTextField, 1);
    _forcedReasonLabel = new QLabel(Platform::localized("global.setByAdministrator"), _window);
    // Stays hidden until updateForcedLock finds the command table forced.
    _forcedReasonLabel->hide();
    bottom->addWidget(_forcedReasonLabel);
    _doneButton = new QPushButton(BVPLOCSTR("global.button.done"), _window);
    _doneButton->setAccessibleName(_doneButton->text());
    // The tag travels with the button as a dynamic property, so done can take the return code from
    // its sender: 1 here, the code that saves.
    _doneButton->setProperty(tagProperty, doneButtonTag);
    // Return belongs to the editor's fields, so it presses nothing here.
    _doneButton->setAutoDefault(false);
    connect(_doneButton.data(), &QPushButton::clicked, this, [this] { done(_doneButton); });
    bottom->addWidget(_doneButton);
    layout->addLayout(bottom);
    // Starts with no warning showing. Both alert labels must exist by now, because the call uses
    // them unchecked.
    setGeneralAlertMessage({});

    // Undo and Redo of this window act on the active stack of the group: the
    // editor's while focus is in it, the sheet's otherwise. A text field with
    // focus keeps its own undo of typing.
    _undoGroup.addStack(&_commandUndoManager);
    // The sheet's stack is the starting target, until updateActiveUndoStack sees focus inside the
    // editor.
    _undoGroup.setActiveStack(&_commandUndoManager);
    // Actions made by the group follow whichever stack is active, including their text and enabled
    // state, so one pair serves both the sheet and the editor.
    _undoAction = _undoGroup.createUndoAction(_window);
    _undoAction->setShortcut(QKeySequence::Undo);
    _redoAction = _undoGroup.createRedoAction(_window);
    _redoAction->setShortcut(QKeySequence::Redo);
    // Being children of the window is not enough for the shortcuts to work: an action has to be
    // added to a widget before its keys are heard. The window context makes them work from any
    // control in the sheet.
    for (QAction* action : {_undoAction.data(), _redoAction.data()}) {
        action->setShortcutContext(Qt::WindowShortcut);
        _window->addAction(action);
    }
    // Escape and closing the window end the sheet without Done.
    connect(_window.data(), &QDialog::rejected, this, [this] {
        // Code 0 differs from the Done tag, so unsaved changes are dropped. The flag keeps a
        // rejection that arrives when the sheet is not shown from ending it again.
        if (_dictationCommandSheetIsShown) sheetDidEnd(_window, 0);
    });
}

void BVPVoiceControlCommandCustomizationViewController::setupAccessibilityIdentifiers() {
    _doneButton->setObjectName(QStringLiteral("Done Button"));
    _searchField->setObjectName(QStringLiteral("Search Field"));
    _localePopUpButton->setObjectName(QStringLiteral("Commands locale Popup"));
    _addRemoveActionBar->setObjectName(BVPVoiceControlAddRemoveActionBar::accessibilityIdentifier);
    _customBox->setObjectName(QStringLiteral("Command Detail Box"));
}

void BVPVoiceControlCommandCustomizationViewController::updateActiveUndoStack(QWidget* focus) {
    // Focus leaving the window (an alert, another window) changes nothing.
    if (!focus || !_window || (focus != _window && !_window->isAncestorOf(focus))) return;
    // Without an editor the pointer is null and the sheet's stack is chosen. Focus in the search
    // field also selects the sheet's stack, while focus in a field of the editor selects the
    // editor's.
    QWidget* editor = _editingViewController ? _editingViewController->view() : nullptr;
    _undoGroup.setActiveStack(editor && editor->isAncestorOf(focus) ? &_editingViewController->commandUndoManager()
                                                                    : &_commandUndoManager);
}

void BVPVoiceControlCommandCustomizationViewController::updateForcedLock() {
    const QString reason = Platform::localized("global.setByAdministrator");
    // The property keeps the tooltip from before the lock and also marks the control as already
    // changed. This lets the method run repeatedly: a second locked pass finds the property and
    // does not add the reason twice.
    static const char kOwnToolTip[] = "bvpToolTipBeforeLock";
    // The cast gives both entries one pointer type, which the braced list needs in order to be
    // deduced.
    for (QWidget* area : {static_cast<QWidget*>(_addRemoveActionBar.data()), _editingViewContainer.data()}) {
        if (!area) continue;
        Vistra::lockWidgets(area, _tableForced);
        // The search is recursive but sees only the children present now, so controls added to an
        // area later are not covered until the next call. The area is prepended because
        // findChildren leaves out the widget it is called on.
        QList<QWidget*> controls = area->findChildren<QWidget*>();
        controls.prepend(area);
        for (QWidget* control : std::as_const(controls)) {
            // Passes over what cannot take focus, such as labels and plain containers.
            if (control->focusPolicy() == Qt::NoFocus) continue;
            Vistra::exposeLocked(control, _tableForced);
            // A text view is read read-only while locked (the clipboard's always is).
            if (auto* text = qobject_cast<QTextEdit*>(control);
                text && _editingViewController && text != _editingViewController->pasteBoardTextView())
                text->setReadOnly(_tableForced);
            // The reason joins the control's own tooltip while it is locked.
            const QVariant own = control->property(kOwnToolTip);
            // A control with the tooltip "Add" stores "Add" and shows it with the reason;
            // unlocking puts "Add" back. An empty tooltip is stored as a valid, empty string, so
            // it is restored as well.
            if (_tableForced && !own.isValid()) {
                control->setProperty(kOwnToolTip, control->toolTip());
                control->setToolTip(Vistra::withLockReason(control->toolTip(), reason));
            } else if (!_tableForced && own.isValid()) {
                control->setToolTip(own.toString());
                // Setting an invalid QVariant removes the dynamic property, so the next lock
                // stores the tooltip afresh.
                control->setProperty(kOwnToolTip, QVariant());
            }
        }
    }
    if (_forcedReasonLabel) _forcedReasonLabel->setVisible(_tableForced);
}

void BVPVoiceControlCommandCustomizationViewController::setGeneralAlertMessage(const QString& message) {
    _generalAlertTextField->setText(message);
    // An empty message hides the icon and the text together, so no warning sign is left without
    // words.
    _generalAlertImageView->setVisible(!message.isEmpty());
    _generalAlertTextField->setVisible(!message.isEmpty());
}

// Layout.

int BVPVoiceControlCommandCustomizationViewController::minimumCommandWidth() {
    // Finds the width of the widest built-in phrase over all active languages, not just the one
    // shown, so the result does not depend on the language selected. Custom commands are not
    // measured, and with no phrases at all the result is 0.
    const QFontMetrics metrics(_commandsTable->font());
    QStyle* style = _commandsTable->style();
    // A "command" cell: margins, the checkbox and its spacing, then the text.
    const int chrome = 2 * style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, _commandsTable) +
                       style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, _commandsTable) +
                       2 * style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, _commandsTable) + 8;
    int widest = 0;
    // The extra width is the same for each phrase, so skipping one already measured in another
    // language cannot change the maximum and saves the text measurement.
    QSet<QString> measured;
    const auto builtIns = _commandManager->builtInItems();
    for (const QString& locale : Platform::Services::current().dictation().preferences().activeLocales())
        for (const auto& item : builtIns) {
            const QString phrase = item->primaryPhraseForLocale(locale);
            if (phrase.isEmpty() || measured.contains(phrase)) continue;
            measured.insert(phrase);
            // With a focus margin of 2, an indicator of 16 and a label spacing of 6, chrome is 4 +
            // 16 + 12 + 8 = 40, so a phrase 180 pixels wide needs 220.
            widest = std::max(widest, metrics.horizontalAdvance(phrase) + chrome);
        }
    return widest;
}

void BVPVoiceControlCommandCustomizationViewController::updateMinimumWindowWidth() {
    const QString before = _generalAlertTextField->text();
    _generalAlertTextField->setText(Platform::localized("CommandManager.conflictWarning"));
    _scrollViewMinimumWidth = std::max(_addRemoveActionBar->sizeHint().width(), minimumCommandWidth());
    // The scroll bar and both frame edges are added so that they do not eat into the rows. With a
    // bar hint of 120 and commands of 220, the larger, 220, counts; a scroll bar of 15 and a frame
    // of 1 make it 237.
    _commandsTable->setMinimumWidth(_scrollViewMinimumWidth + _commandsTable->verticalScrollBar()->sizeHint().width() +
                                    2 * _commandsTable->frameWidth());
    _generalAlertTextField->setText(before);
    const int minimumHeight = _window->minimumHeight();
    // Read after the table's new minimum is set, because the window's hint comes from its layout
    // and so includes the table. setMinimumSize sets both dimensions, hence the height is read
    // first and passed back unchanged.
    _window->setMinimumSize(_window->minimumSizeHint().width(), minimumHeight);
}

void BVPVoiceControlCommandCustomizationViewController::setLocalePopupHidden(bool hidden) {
    // Hiding the container takes the prompt label away along with the pop-up.
    _localeContainer->setHidden(hidden);
}

void BVPVoiceControlCommandCustomizationViewController::setAddRemoveBarHidden(bool hidden) {
    // updateMinimumWindowWidth still asks a hidden bar for its size hint, so hiding it does not by
    // itself let the list become narrower.
    _addRemoveActionBar->setHidden(hidden);
}
