/*
 * Builds the whole classic zoom page and its two sheets in the constructor. Three containers are
 * stacked on the page, while the sheets are separate dialogs owned by the view. Helpers make the
 * shared button row and the read-only shortcut fields. No signals are connected here and the combo
 * boxes start empty, so the controls have no zoom behaviour until a controller wires them. Labels
 * are localized once, during construction.
 */
#include "Pages/Zoom/BVPZoomClassicView.h"

#include "Platform/Localization.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using Platform::localized;

namespace {

// A sheet's OK (the default button) and Cancel, right-aligned under it.
QHBoxLayout* sheetButtons(QDialog* sheet, QPushButton*& ok, QPushButton*& cancel) {
    // Both buttons go back through the reference parameters, straight into the view's members. The
    // sheet owns them, but the returned row has no parent until the caller adds it to a layout.
    ok = new QPushButton(localized("global.button.ok"), sheet);
    ok->setDefault(true);
    cancel = new QPushButton(localized("global.button.cancel"), sheet);
    auto* row = new QHBoxLayout;
    // The stretch takes the spare width and pushes the buttons to the right.
    row->addStretch(1);
    row->addWidget(cancel);
    row->addWidget(ok);
    return row;
}

QLineEdit* shortcutText(QWidget* parent, const char* nameKey) {
    auto* field = new QLineEdit(parent);
    // Read-only rather than disabled, so the field can still take focus and its text can be
    // selected.
    field->setReadOnly(true);
    // Fills the placeholder with nothing and trims the rest: a text like "Zoom in: %1" would give
    // the name "Zoom in:".
    field->setAccessibleName(localized(nameKey).arg(QString()).trimmed());
    return field;
}

} // namespace

BVPZoomClassicView::BVPZoomClassicView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Zoom"));
    auto* page = new QVBoxLayout(this);

    zoomStyleAndDisplayContainerView = new QWidget(this);
    auto* shortcuts = new QFormLayout(zoomStyleAndDisplayContainerView);
    zoomToggleKeyText = shortcutText(zoomStyleAndDisplayContainerView, "zoom.keyboardShortCutToggleZoom");
    zoomInKeyText = shortcutText(zoomStyleAndDisplayContainerView, "zoom.keyboardShortCutZoomIn");
    zoomOutKeyText = shortcutText(zoomStyleAndDisplayContainerView, "zoom.keyboardShortCutZoomOut");
    // A row without a label spans both columns of the form.
    shortcuts->addRow(zoomToggleKeyText);
    shortcuts->addRow(zoomInKeyText);
    shortcuts->addRow(zoomOutKeyText);
    scrollWheelModifierCombo = new QComboBox(zoomStyleAndDisplayContainerView);
    // The form creates the label and makes the combo its buddy, which ties the label's text to the
    // field.
    shortcuts->addRow(localized("zoom.scrollGestureSelectModifier"), scrollWheelModifierCombo);
    zoomDisplayOptionsButton = new QPushButton(localized("zoom.display.selection.title"), zoomStyleAndDisplayContainerView);
    shortcuts->addRow(zoomDisplayOptionsButton);
    page->addWidget(zoomStyleAndDisplayContainerView);

    advancedContainerView = new QWidget(this);
    auto* advanced = new QHBoxLayout(advancedContainerView);
    advanced->addStretch(1);
    advancedZoomOptionsButton = new QPushButton(localized("zoom.advanced"), advancedContainerView);
    advanced->addWidget(advancedZoomOptionsButton);
    page->addWidget(advancedContainerView);

    hoverTextContainerView = new QWidget(this);
    auto* hover = new QVBoxLayout(hoverTextContainerView);
    hoverTextCheckbox = new QCheckBox(localized("zoom.enableHoverText"), hoverTextContainerView);
    hoverTextDesc = new QLabel(hoverTextContainerView);
    // Lets a long description grow downwards instead of forcing the page wider.
    hoverTextDesc->setWordWrap(true);
    hoverTextMoreOptionButton = new QPushButton(localized("hoverText.settings"), hoverTextContainerView);
    auto* hoverRow = new QHBoxLayout;
    hoverRow->addWidget(hoverTextCheckbox);
    hoverRow->addStretch(1);
    hoverRow->addWidget(hoverTextMoreOptionButton);
    hover->addLayout(hoverRow);
    hover->addWidget(hoverTextDesc);
    page->addWidget(hoverTextContainerView);
    // Spare height collects below the containers and keeps them at the top.
    page->addStretch(1);

    // A dialog with a parent is still its own window. It stays hidden until shown and is deleted
    // with the view, so nothing here needs a manual delete.
    advancedZoomOptionsWindow = new QDialog(this);
    advancedZoomOptionsWindow->setWindowTitle(localized("zoom.advanced"));
    advancedOptionsTabView = new QTabWidget(advancedZoomOptionsWindow);
    // This order fixes the tab indexes: appearance 0, controls 1, follow focus 2.
    for (const char* section : {"zoom.appearance", "zoom.controls", "zoom.followFocus"}) {
        auto* tab = new QWidget(advancedOptionsTabView);
        // The tab owns this empty layout, so the pointer is not kept; content can be added through
        // the tab's layout().
        new QVBoxLayout(tab);
        advancedOptionsTabView->addTab(tab, localized(section));
    }
    auto* advancedSheet = new QVBoxLayout(advancedZoomOptionsWindow);
    // The stretch factor gives extra height to the tabs, not to the button row.
    advancedSheet->addWidget(advancedOptionsTabView, 1);
    advancedSheet->addLayout(sheetButtons(advancedZoomOptionsWindow, advancedZoomOptionsOKButton,
                                          advancedZoomOptionsCancelButton));

    zoomDisplayOptionsWindow = new QDialog(this);
    zoomDisplayOptionsWindow->setWindowTitle(localized("zoom.display.selection.title"));
    zoomDisplayPopUpButton = new QComboBox(zoomDisplayOptionsWindow);
    // The combo has no label beside it, so the sheet's title also serves as its name for assistive
    // technology.
    zoomDisplayPopUpButton->setAccessibleName(localized("zoom.display.selection.title"));
    auto* displaySheet = new QVBoxLayout(zoomDisplayOptionsWindow);
    displaySheet->addWidget(zoomDisplayPopUpButton);
    // Holds the combo at the top and the buttons at the bottom when the sheet grows.
    displaySheet->addStretch(1);
    displaySheet->addLayout(sheetButtons(zoomDisplayOptionsWindow, zoomDisplayOptionsOKButton,
                                         zoomDisplayOptionsCancelButton));
}

#include "moc_BVPZoomClassicView.cpp"
