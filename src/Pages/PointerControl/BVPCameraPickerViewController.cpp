/*
 * Lists the usable cameras in a combo box and turns a choice into the stored head-mouse input
 * configuration. The box and _itemInputs are filled side by side, so one row index finds a camera
 * in both. A choice runs from the activated signal through changeInput to the store, then to the
 * shared manager, and ends in a rebuild of the list; the manager's two callbacks lead to the same
 * rebuild.
 */
#include "Pages/PointerControl/BVPCameraPickerViewController.h"

#include "Platform/Localization.h"
#include "Platform/Support/BVPointerControlSwitches.h"
#include "Vistra/ShownName.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>

using namespace Platform;

BVPCameraPickerViewController::BVPCameraPickerViewController(BVMotionTrackingInputManager& manager, QWidget* parent)
    : QWidget(parent), _motionTrackingInputManager(manager) {
    _labelLeadingConstriant = new QHBoxLayout(this);
    _labelLeadingConstriant->setContentsMargins(0, 0, 0, 0);
    _label = new QLabel(localized("headMouse.input.label"), this);
    _popUpButton = new QComboBox(this);
    _popUpButton->setObjectName(QStringLiteral("AX_CAMERA_PICKER"));
    _popUpButton->setAccessibleName(localized("headMouse.input.accessibilityName"));
    _label->setBuddy(_popUpButton);
    _labelLeadingConstriant->addWidget(_label);
    _labelLeadingConstriant->addWidget(_popUpButton, 1);
    // activated comes from the user's choice and not from setCurrentIndex, so a rebuild of the
    // list is not taken for a choice.
    connect(_popUpButton, &QComboBox::activated, this, [this] { changeInput(); });
    readPreferences();
}

void BVPCameraPickerViewController::readPreferences() { _updateInputPopup(); }

void BVPCameraPickerViewController::_updateInputPopup() {
    // Keeps the box silent while it is cleared and refilled; the blocker lets go at either return.
    const QSignalBlocker blocker(_popUpButton);
    _popUpButton->clear();
    _itemInputs.clear();
    // Taken and emptied in one step: the first rebuild after changeInput prefers the choice, later
    // ones ask the manager.
    std::optional<MotionTrackingInput> toSelect = std::exchange(_lastSelectedInput, std::nullopt);
    if (!toSelect) toSelect = _motionTrackingInputManager.inputToUse();

    const QList<MotionTrackingInput> inputs = _motionTrackingInputManager.compatibleInputs();
    if (inputs.isEmpty()) {
        _popUpButton->addItem(localized("headMouse.input.noCamera"));
        // The placeholder gets an empty entry, so row 0 exists in both lists but yields no camera.
        _itemInputs.append(std::nullopt);
        _popUpButton->setEnabled(false);
        return;
    }
    int selected = -1;
    for (const MotionTrackingInput& input : inputs) {
        if (input.uniqueId.isEmpty()) continue;
        const QString title = input.name.isEmpty() ? localized("headMouse.input.unknown") : input.name;
        // A long camera name is cut in the list; its whole name is the item's tooltip and spoken name.
        const Vistra::ShownText name = Vistra::shownName(title);
        _popUpButton->addItem(name.shown, input.uniqueId);
        _popUpButton->setItemData(_popUpButton->count() - 1, name.whole, Qt::ToolTipRole);
        _popUpButton->setItemData(_popUpButton->count() - 1, name.whole, Qt::AccessibleTextRole);
        _itemInputs.append(input);
        // The first match wins. The index is the size after the append less one: the third camera
        // added makes the size 3 and the index 2.
        if (selected < 0 && toSelect && *toSelect == input) selected = int(_itemInputs.size()) - 1;
    }
    // Row 0 is the fallback when no camera was wanted. A wanted camera that is missing leaves -1,
    // an empty selection, rather than showing another camera as the chosen one.
    if (selected < 0 && !toSelect && !_itemInputs.isEmpty()) selected = 0;
    _popUpButton->setCurrentIndex(selected);
    const QString whole = selected >= 0 ? _popUpButton->itemData(selected, Qt::ToolTipRole).toString() : QString();
    _popUpButton->setToolTip(whole != _popUpButton->currentText() ? whole : QString());
    _popUpButton->setEnabled(_popUpButton->count() > 1);
}

std::optional<QList<MotionTrackingInput>> BVPCameraPickerViewController::selectedOrderedInputPreference() const {
    const int index = _popUpButton->currentIndex();
    if (index < 0 || index >= _itemInputs.size() || !_itemInputs[index]) return std::nullopt;
    return QList<MotionTrackingInput>{*_itemInputs[index]};
}

void BVPCameraPickerViewController::changeInput() {
    const std::optional<QList<MotionTrackingInput>> preference = selectedOrderedInputPreference();
    // Remembered before the rebuild, so the list shows this choice even if the manager still names
    // another camera.
    _lastSelectedInput = preference ? std::optional(preference->first()) : std::nullopt;
    BVMotionTrackingInputConfiguration configuration;
    if (preference)
        for (const MotionTrackingInput& input : *preference) configuration.orderedInputPreference.append(input.uniqueId);
    configuration.allowedTrackingTypes = 0;
    configuration.separateInputForExpressionsAllowed = true;
    // Holds configuration by reference, so writes has to run it before changeInput returns.
    const auto store = [&configuration] { BVHeadMouseSetInputConfiguration(configuration); };
    if (writes) writes(store);
    else store();
    // The shared manager follows the stored choice, so the preview and the
    // motion tracker move to the chosen camera.
    _motionTrackingInputManager.setConfiguration(configuration);
    readPreferences();
}

void BVPCameraPickerViewController::motionTrackingInputManagerUpdatedInputToUse(
    BVMotionTrackingInputManager&, const std::optional<MotionTrackingInput>&) {
    _updateInputPopup();
}

void BVPCameraPickerViewController::motionTrackingInputManagerUpdatedCompatibleInputs(
    BVMotionTrackingInputManager&, const QList<MotionTrackingInput>&) {
    _updateInputPopup();
}
