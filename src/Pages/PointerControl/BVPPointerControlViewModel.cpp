/*
 * Holds what the pointer-control page shows and links it to the controllers and the classic
 * expression pop-up. Most settings are fields that tell a controller when assigned, so loading
 * stored values has to run as a programmatic update. The expression pop-up is copied into picker
 * entries, and choosing an expression in the model selects the matching item back in the pop-up.
 * Each sensitivity row stores its own value, through the page's take-back when there is one, so
 * that Cancel can restore it.
 */
#include "Pages/PointerControl/BVPPointerControlViewModel.h"

#include "Pages/PointerControl/BVPExpressionSensitivities.h"
#include "Platform/MotionTracker.h"

#include <QStandardItemModel>

std::optional<SwitchType> switchTypeFromRawValue(int raw) {
    switch (raw) {
    // Only 0 and 1 are accepted; any other number gives no value instead of an invalid enumerator.
    case 0: return SwitchType::physicalSwitch;
    case 1: return SwitchType::facialExpression;
    default: return std::nullopt;
    }
}

BVPExpressionSensitivityListEntry::BVPExpressionSensitivityListEntry(unsigned code, BVPPointerControlViewModel* model)
    : sensitivity(this, 0u,
                  [this](const unsigned&) {
                      // The head pointer's camera options' own write, for their Cancel.
                      const auto store = [this] {
                          // Reads both values from the row, not from the callback's argument, so
                          // the field must already hold the new sensitivity. The callback captures
                          // the row's address, so a row must stay where it was created.
                          BVPExpressionSensitivities::setSensitivity(sensitivity.get(), expression.get());
                      };
                      // A missing model, page or take-back each leads to the plain write below.
                      BVPPointerControlViewModelDelegate* page = _model ? _model->pageDelegate() : nullptr;
                      if (BVSheetTakeBack* takeBack = page ? page->cameraOptionsTakeBack() : nullptr)
                          takeBack->noting(store);
                      else store();
                  },
                  BVFieldTells::onEveryAssignment),
      _model(model) {
    // Set before any sensitivity is assigned, because the write uses it to pick the expression.
    expression = code;
    expressionTitle = Platform::BVMotionTracker::expressionName(code);
}

// Each maximum is the last step counted from zero: 8 scroll speeds give 7, 5 initial delays give 4
// and 16 key speeds give 15.
BVPPointerControlViewModel::BVPPointerControlViewModel(QObject* parent)
    : BVPModelOf(parent),
      trackpadScrollSpeedMax(float(kNumTrackpadScrollSpeedFactors - 1)),
      mouseScrollSpeedMax(float(kNumMouseScrollWheelSpeedFactors - 1)),
      mouseKeysInitialDelayMax(float(kNumMouseKeysInitialDelay - 1)),
      mouseKeysMaxSpeedMax(float(kNumMouseKeysSpeed - 1)),
      facialExpression(this, 0u, [this](const unsigned& expression) { selectFacialExpressionInPopUp(expression); },
                       BVFieldTells::onEveryAssignment) {}

bool BVPPointerControlViewModel::validationErrorAlertVisible() const {
    // The error is kept while the assignment sheet is up, so its alert can show once the sheet has
    // gone.
    if (deviceAssignmentSheetVisible.get()) return false;
    return validationError.get().has_value();
}

void BVPPointerControlViewModel::setValidationErrorAlertVisible(bool visible) {
    // Hiding the alert drops the error; asking to show it does nothing, since only an error makes
    // it visible.
    if (!visible) validationError = std::nullopt;
}

unsigned BVPPointerControlViewModel::deviceAssignmentSheetMode() const {
    const Head* head = headPointer();
    return head ? head->_sheetMode() : 0;
}

void BVPPointerControlViewModel::setDeviceAssignmentSheetMode(unsigned mode) {
    if (Head* head = headPointer()) head->set_sheetMode(mode);
}

void BVPPointerControlViewModel::setDeviceAssignmentFacialExpressionSelector(QComboBox* popUp) {
    // Stored first, because the assignment to facialExpression at the end looks the pop-up up
    // again. With a null pop-up, the earlier entries and expression stay.
    deviceAssignmentFacialExpressionSelector = QPointer<QComboBox>(popUp);
    if (!popUp) return;
    const auto* items = qobject_cast<const QStandardItemModel*>(popUp->model());
    QList<FacialExpressionPickerEntry> entries;
    for (int i = 0; i < popUp->count(); ++i) {
        // Items count as enabled unless a standard item model says otherwise.
        const bool enabled = !items || !items->item(i) || items->item(i)->isEnabled();
        entries.append({popUp->itemData(i).toUInt(), popUp->itemText(i), enabled});
    }
    facialExpressionPickerEntries = QList<FacialExpressionPickerEntry>();
    facialExpressionPickerEntries = entries;
    // No selection reads as no expression (0).
    const QVariant selected = popUp->currentIndex() >= 0 ? popUp->currentData() : QVariant();
    facialExpression = selected.isValid() ? selected.toUInt() : 0u;
}

void BVPPointerControlViewModel::selectFacialExpressionInPopUp(unsigned expression) {
    QComboBox* popUp = deviceAssignmentFacialExpressionSelector.get();
    if (!popUp) return;
    const int index = popUp->findData(expression);
    // An expression the pop-up does not offer leaves its selection unchanged.
    if (index >= 0) popUp->setCurrentIndex(index);
}

void BVPPointerControlViewModel::updateExpressionSensitivityList() {
    BVPExpressionSensitivityList entries;
    for (const QVariant& number : BVPExpressionSensitivities::supportedExpressions())
        entries.append(std::make_shared<BVPExpressionSensitivityListEntry>(number.toUInt(), this));
    // The rows are published with sensitivity 0 and filled right after. Each row needs its own
    // programmatic update, or loading would write every value back.
    expressionSensitivityList = entries;
    for (const auto& entry : entries)
        entry->updateProgrammatically(
            [&entry] { entry->sensitivity = BVPExpressionSensitivities::sensitivityForFacialExpression(entry->expression); });
}
