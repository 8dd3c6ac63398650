/*
 * Creates the page and its options sheet in one constructor, first the controls and then their
 * layouts, and connects no signals. The public pointers are plain ones: Qt parents own the
 * widgets, the view those of the page and optionsSheet those of the sheet. Colour entries, stepper
 * range, table model and row contents are left to the controller, which has to supply them before
 * the sheet is of use.
 */
#include "Pages/Keyboard/BVPKeyboardAccessClassicView.h"

#include "Controls/BVPDeletingTableView.h"
#include "Platform/Localization.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

using Platform::localized;

// The pointer members have no initialisers in the class, so a control added to the header must
// also be created here before anything reads it.
BVPKeyboardAccessClassicView::BVPKeyboardAccessClassicView(QWidget* parent) : QWidget(parent) {
    enabledCheckbox = new QCheckBox(localized("keyboard.access.toggle"), this);
    detailedInstructionTextfield = new QLabel(this);
    // Lets a long instruction line break at the page's width instead of forcing the page wider.
    detailedInstructionTextfield->setWordWrap(true);
    optionsButton = new QPushButton(localized("keyboard.access.options"), this);
    keyboardPreferencesButton = new QPushButton(localized("global.keyboardPrefs"), this);
    auto* page = new QVBoxLayout(this);
    page->addWidget(enabledCheckbox);
    page->addWidget(detailedInstructionTextfield);
    // Made without a parent; addLayout below gives it to the page's layout, which then owns it.
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(keyboardPreferencesButton);
    buttons->addStretch(1);
    buttons->addWidget(optionsButton);
    page->addLayout(buttons);
    page->addStretch(1);

    // The view is its parent for ownership, yet a QDialog is a window of its own, so it stays out
    // of the page and hidden until opened.
    optionsSheet = new QDialog(this);
    optionsSheet->setWindowTitle(localized("keyboard.access.options"));
    autoHideCheckbox = new QCheckBox(localized("keyboard.access.autoHide"), optionsSheet);
    autoHideTextField = new QLineEdit(optionsSheet);
    // The field and the stepper edit the same delay, so both carry the same accessible name.
    autoHideTextField->setAccessibleName(localized("keyboard.access.autoHideDelay"));
    autoHideStepper = new QSpinBox(optionsSheet);
    autoHideStepper->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    autoHideStepper->setAccessibleName(localized("keyboard.access.autoHideDelay"));
    increaseSizeCheckbox = new QCheckBox(localized("keyboard.access.increaseSize"), optionsSheet);
    highContrastCheckbox = new QCheckBox(localized("keyboard.access.highContrast"), optionsSheet);
    colorPopUpButton = new QComboBox(optionsSheet);
    colorPopUpButton->setAccessibleName(localized("keyboard.access.color"));
    keyboardShortcutsTableView = new BVPDeletingTableView(optionsSheet);
    keyboardShortcutsTableView->setAccessibleName(localized("keyboard.access.commands"));
    keyboardShortcutsTableView->horizontalHeader()->hide();
    keyboardShortcutsTableView->verticalHeader()->hide();
    // The controller gives the table one column, which this stretches over the whole width.
    keyboardShortcutsTableView->horizontalHeader()->setStretchLastSection(true);
    // One whole row at a time, so that deleting acts on one command.
    keyboardShortcutsTableView->setSelectionMode(QAbstractItemView::SingleSelection);
    keyboardShortcutsTableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Makes the table emit customContextMenuRequested, from which the controller notes the row and
    // opens rowMenu.
    keyboardShortcutsTableView->setContextMenuPolicy(Qt::CustomContextMenu);
    restoreDefaultsButton = new QPushButton(localized("keyboard.access.restoreDefaults"), optionsSheet);
    optionsSheetDismissButton = new QPushButton(localized("global.button.ok"), optionsSheet);
    // Enter presses this button unless another push button of the sheet has the focus.
    optionsSheetDismissButton->setDefault(true);

    // The menu goes with the table, and the two actions go with the menu.
    rowMenu = new QMenu(keyboardShortcutsTableView);
    restoreDefaultShortcutMenuItem = rowMenu->addAction(localized("keyboard.access.restoreDefault"));
    clearShortcutMenuItem = rowMenu->addAction(localized("keyboard.access.clear"));

    auto* sheet = new QVBoxLayout(optionsSheet);
    auto* delay = new QHBoxLayout;
    delay->addWidget(autoHideCheckbox);
    delay->addWidget(autoHideTextField);
    delay->addWidget(autoHideStepper);
    delay->addWidget(new QLabel(localized("global.unit.seconds"), optionsSheet));
    sheet->addLayout(delay);
    sheet->addWidget(increaseSizeCheckbox);
    sheet->addWidget(highContrastCheckbox);
    auto* color = new QFormLayout;
    color->addRow(localized("keyboard.access.color"), colorPopUpButton);
    sheet->addLayout(color);
    sheet->addWidget(new QLabel(localized("keyboard.access.commands"), optionsSheet));
    sheet->addWidget(keyboardShortcutsTableView, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(restoreDefaultsButton);
    bottom->addStretch(1);
    bottom->addWidget(optionsSheetDismissButton);
    sheet->addLayout(bottom);
}

#include "moc_BVPKeyboardAccessClassicView.cpp"
