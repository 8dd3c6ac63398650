/*
 * Reads, shows and stores the head-pointer options and assigns switches to their two actions.
 * readPreferences fills the classic controls from the store and the page model from them; changes
 * go back through writeOfOptions and are followed by another read, so the display returns to what
 * is stored. An assignment keeps its state in _mode and _actionBeingAssigned: startAssignment sets
 * both, the Next button takes the physical or the facial path, and endDeviceAssignmentSheet clears
 * the action. The action has to be set for a result to be accepted.
 */
#include "Pages/PointerControl/BVPHeadMouseViewController.h"

#include "Framework/BVPUtilities.h"
#include "Pages/SwitchControl/BVPSwitch.h"
#include "Platform/MotionTracker.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Scheduler.h"
#include "Platform/Services.h"
#include "Platform/Support/BVPointerControlSettingsDomain.h"
#include "Platform/Support/BVPointerControlSwitches.h"
#include "Platform/Support/BVSetting.h"
#include "Vistra/ShownName.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QUuid>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The limits and the step are fractions: 9.0 shows as 900 percent, 1.0 as 100 percent, and a step
// of 0.05 is five percent points.
constexpr double kHeadMouseSensitivityMaximum = 9.0;
constexpr double kHeadMouseToleranceMaximum = 1.0;
constexpr double kHeadMouseStepperIncrement = 0.05;
constexpr unsigned kHeadMouseFacingEdgeMode = 1;
// Reads stay skipped this long after the last accepted keystroke in a percent field.
constexpr int kHeadMouseSkipUpdatingMs = 100;

// A value management forces is never written.
bool headMouseKeyForced(const char* key) { return BVSettingStore::isForced(key); }

// The keys of the options the head-pointer sheet changes, in the order its
// Cancel puts them back.
BVSheetTakeBack::Key headMouseKey(const char* key) {
    return BVSheetTakeBack::accessibility(key, BVPointerControlSettingsDomain);
}
std::vector<BVSheetTakeBack::Key> headMouseOptionKeys() {
    // An option added to the sheet has to be listed here too, since the take-back is opened with
    // these keys.
    return {headMouseKey(BVHeadMouseModeKey),
            headMouseKey(BVHeadMouseSensitivityKey),
            headMouseKey(BVHeadMouseToleranceKey),
            BVSheetTakeBack::setting(BVHeadMousePauseResumeSwitchEnabledSetting()),
            BVSheetTakeBack::setting(BVHeadMouseRecalibrateSwitchEnabledSetting()),
            headMouseKey(BVHeadMouseSwitchesKey)};
}

QLineEdit* headMousePercentField(QWidget* parent, const char* identifier, const char* nameKey) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(identifier));
    field->setAccessibleName(BVPLOCSTR(nameKey));
    field->setMaxLength(8);
    return field;
}

// A percent field beside its stepper, labelled for both.
QWidget* headMousePercentRow(QWidget* parent, QLineEdit* field, QDoubleSpinBox* stepper) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    field->setParent(row);
    stepper->setParent(row);
    layout->addWidget(field);
    layout->addWidget(stepper);
    layout->addStretch(1);
    return row;
}

QDoubleSpinBox* headMouseStepper(QWidget* parent, const char* identifier, const char* nameKey) {
    auto* stepper = new QDoubleSpinBox(parent);
    stepper->setObjectName(QString::fromLatin1(identifier));
    stepper->setAccessibleName(BVPLOCSTR(nameKey));
    stepper->setDecimals(9);  // holds the value as given, not rounded to the step
    return stepper;
}

bool headMouseItemEnabled(QComboBox* popUp, int index) {
    // An empty pop-up has the current index -1 and so counts as having no enabled item.
    if (!popUp || index < 0 || index >= popUp->count()) return false;
    auto* items = qobject_cast<QStandardItemModel*>(popUp->model());
    // The disabled state is looked up on standard items; with another kind of model, or no item at
    // the row, the row counts as enabled.
    return !items || !items->item(index) || items->item(index)->isEnabled();
}

QString headMouseFreshIdentifier() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

BVPPointerControlError headMousePointerError(const BVPSwitchError& error) {
    return {error.domain, error.code, error.localizedDescription};
}

qsizetype headMouseIndexOfAction(const QList<BVUserSwitch>& switches, unsigned action) {
    // The action number is compared together with the action type, because 0 and 1 name head-mouse
    // actions just within that type. The first match wins, and -1 means that no switch is
    // assigned.
    for (qsizetype i = 0; i < switches.size(); ++i)
        if (switches[i].actionType == BVUserSwitchActionTypeHeadMouse && switches[i].action == action) return i;
    return -1;
}

} // namespace

BVPHeadMouseViewController::BVPHeadMouseViewController(std::shared_ptr<Platform::BVMotionTrackingInputManager> manager,
                                                       QObject* parent)
    : QObject(parent), _motionTrackingInputManager(std::move(manager)) {
    buildView();
}

BVPHeadMouseViewController::~BVPHeadMouseViewController() {
    if (_windowController) {
        // The window controller must not call back into an object that is being destroyed, and its
        // window must not go on capturing input.
        _windowController->setDelegate(nullptr);
        _windowController->window()->enableCapture(false);
    }
}

// Conversions.

double BVPHeadMouseViewController::_normalizedSensitivityForUsingFacingSensitivity(double value) {
    // Keeps a written value in range: 9.5 becomes 9.0 and -1 becomes 0.
    return std::clamp(value, 0.0, kHeadMouseSensitivityMaximum);
}

double BVPHeadMouseViewController::_normalizedToleranceForUsingFacingTolerance(double value) {
    return std::clamp(value, 0.0, kHeadMouseToleranceMaximum);
}

const QList<unsigned>& BVPHeadMouseViewController::_relevantTrackingModes() {
    // The order here is the order in the pop-up, and changeMode accepts a code only if it is in
    // this list.
    static const QList<unsigned> modes{unsigned(Platform::BVMotionTrackingMode::facingEdge),
                                       unsigned(Platform::BVMotionTrackingMode::headRelative)};
    return modes;
}

std::optional<BVUserSwitch> BVPHeadMouseViewController::_userSwitchFromPreferencesForAction(
    unsigned action, const QList<BVUserSwitch>& switches) {
    const qsizetype index = headMouseIndexOfAction(switches, action);
    if (index < 0) return std::nullopt;
    return switches[index];
}

// The classic controls.

void BVPHeadMouseViewController::buildView() {
    // Owns the whole classic view; the controls made below are its children and go with it.
    _view = std::make_unique<QWidget>();
    QWidget* view = _view.get();
    auto* form = new QFormLayout(view);

    _modePopUp = new QComboBox(view);
    _modePopUp->setObjectName("AX_HEAD_MOUSE_MODE");
    _modePopUp->setAccessibleName(BVPLOCSTR("headMouse.mode"));
    form->addRow(BVPLOCSTR("headMouse.mode"), _modePopUp);
    _modeDescription = new QLabel(view);
    _modeDescription->setWordWrap(true);
    form->addRow(_modeDescription);

    _sensitivityStepper = headMouseStepper(view, "AX_HEAD_MOUSE_SENSITIVITY_STEPPER", "headMouse.pointerSpeed");
    _sensitivityTextField = headMousePercentField(view, "AX_HEAD_MOUSE_SENSITIVITY", "headMouse.pointerSpeed");
    form->addRow(BVPLOCSTR("headMouse.pointerSpeed"),
                 headMousePercentRow(view, _sensitivityTextField, _sensitivityStepper));
    _toleranceStepper = headMouseStepper(view, "AX_HEAD_MOUSE_TOLERANCE_STEPPER", "headMouse.distanceToEdge");
    _toleranceTextField = headMousePercentField(view, "AX_HEAD_MOUSE_TOLERANCE", "headMouse.distanceToEdge");
    form->addRow(BVPLOCSTR("headMouse.distanceToEdge"),
                 headMousePercentRow(view, _toleranceTextField, _toleranceStepper));
    // textEdited comes from typing and not from setText, so filling a field in readPreferences
    // does not write the value back as if the user had typed it. editingFinished then tidies the
    // text when the field is left or Return is pressed.
    for (QLineEdit* field : {_sensitivityTextField.data(), _toleranceTextField.data()}) {
        connect(field, &QLineEdit::textEdited, this, [this, field] { controlTextDidChange(field); });
        connect(field, &QLineEdit::editingFinished, this, [this, field] { controlTextDidEndEditing(field); });
    }
    _toleranceFooter = new QLabel(BVPLOCSTR("headMouse.distanceToEdge.footer"), view);
    _toleranceFooter->setWordWrap(true);
    form->addRow(_toleranceFooter);

    // Builds one action's row and hands its three controls back through the references, so both
    // actions get the same layout.
    auto actionRow = [&](const char* titleKey, const char* checkIdentifier, const char* buttonIdentifier,
                         QPointer<QCheckBox>& check, QPointer<QPushButton>& button, QPointer<QLabel>& label) {
        auto* row = new QWidget(view);
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        check = new QCheckBox(BVPLOCSTR(titleKey), row);
        check->setObjectName(QString::fromLatin1(checkIdentifier));
        check->setAccessibleName(BVPLOCSTR(titleKey));
        label = new QLabel(row);
        button = new QPushButton(BVPLOCSTR("headMouse.assignment.assign"), row);
        button->setObjectName(QString::fromLatin1(buttonIdentifier));
        button->setAccessibleName(BVPLOCSTR("headMouse.assignment.assign"));
        layout->addWidget(check);
        layout->addWidget(label, 1);
        layout->addWidget(button);
        form->addRow(row);
    };
    actionRow("headMouse.action.pauseResume", "AX_HEAD_MOUSE_PAUSE_RESUME", "AX_HEAD_MOUSE_PAUSE_RESUME_BUTTON",
              _pauseResumeCheckbox, _pauseResumeAssignButton, _pauseResumeLabel);
    actionRow("headMouse.action.recalibrate", "AX_HEAD_MOUSE_RECALIBRATE", "AX_HEAD_MOUSE_RECALIBRATE_BUTTON",
              _recalibrateCheckbox, _recalibrateAssignButton, _recalibrateLabel);

    // The switch-type choice of an assignment; the model takes the pop-up.
    _expressionTypeView = new QWidget(view);
    auto* typeLayout = new QVBoxLayout(_expressionTypeView);
    _physicalRadio = new QRadioButton(BVPLOCSTR("pointerControl.deviceAssign.physicalSwitch"), _expressionTypeView);
    _physicalRadio->setObjectName("AX_HEAD_MOUSE_EXPRESSION_PHYSICAL");
    _facialRadio = new QRadioButton(BVPLOCSTR("pointerControl.deviceAssign.facialExpression"), _expressionTypeView);
    _facialRadio->setObjectName("AX_HEAD_MOUSE_EXPRESSION_FACIAL");
    auto* group = new QButtonGroup(_expressionTypeView);
    for (QRadioButton* radio : {_physicalRadio.data(), _facialRadio.data()}) {
        radio->setAccessibleName(radio->text());
        group->addButton(radio);
        typeLayout->addWidget(radio);
    }
    _physicalRadio->setChecked(true);
    _expressionPopUp = new QComboBox(_expressionTypeView);
    _expressionPopUp->setObjectName("AX_HEAD_MOUSE_EXPRESSION");
    _expressionPopUp->setAccessibleName(BVPLOCSTR("pointerControl.deviceAssign.selectFacialExpression"));
    typeLayout->addWidget(_expressionPopUp);
    // It is a child of the view but has no row in the form, so it is hidden here.
    _expressionTypeView->hide();
}

QWidget* BVPHeadMouseViewController::view() const { return _view.get(); }

void BVPHeadMouseViewController::fillModePopUp(unsigned selected) {
    // If the stored mode is not among the listed ones, the first item stays current, as a combo
    // box selects the first item it is given.
    _modePopUp->clear();
    for (unsigned mode : _relevantTrackingModes()) {
        _modePopUp->addItem(Platform::BVMotionTracker::trackingModeName(mode), mode);
        if (mode == selected) _modePopUp->setCurrentIndex(_modePopUp->count() - 1);
    }
}

void BVPHeadMouseViewController::showModeExplanation(unsigned mode) {
    _modeDescription->setText(Platform::BVMotionTracker::trackingModeExplanation(mode));
}

void BVPHeadMouseViewController::viewWillAppear() {
    const unsigned mode = BVHeadMouseGetMode();
    fillModePopUp(mode);
    // Made at the first appearance and kept for later ones; startPhysicalSwitchAssignment calls
    // this method if it is needed sooner.
    if (!_windowController) {
        _windowController = std::make_unique<BVPDeviceAssignmentWindowController>(this);
        _windowController->window();
    }
    _windowController->setPossibleTitlesForNextButton({BVPLOCSTR("global.button.ok"), BVPLOCSTR("global.button.next")});
    // The label is as tall as the longer explanation, so it does not jump.
    int tallest = 0;
    // Measures each explanation in the label itself, which leaves the last one showing; the stored
    // mode's text is put back after the loop.
    for (unsigned relevant : _relevantTrackingModes()) {
        showModeExplanation(relevant);
        tallest = std::max(tallest, _modeDescription->sizeHint().height());
    }
    _modeDescription->setMinimumHeight(tallest);
    showModeExplanation(mode);
}

// Reading.

void BVPHeadMouseViewController::readPreferences(QObject*, bool cacheSettings) {
    // While a percent is being typed, the whole read is left out, caching and page model included,
    // so the text is not rewritten under the cursor.
    if (_skipUpdatingPreferences) return;
    const unsigned mode = BVHeadMouseGetMode();
    const int modeIndex = _modePopUp->findData(mode);
    // A stored mode the pop-up does not offer leaves the selection as it was.
    if (modeIndex >= 0) _modePopUp->setCurrentIndex(modeIndex);
    showModeExplanation(mode);

    // Each read stores the sensitivity and the tolerance the support library
    // answers as they are (its default where none is stored); the steppers,
    // and so the model, hold them limited to their ranges.
    // Those writes are write-backs: once refused, the reads a refusal leads
    // to do not try them again.
    const Platform::PreferenceStore::WriteBack writingBack;
    // The range comes before the value because a spin box limits what it is given: 12 would be
    // held as 9, and the field, filled from the stepper, would read 900 percent.
    _sensitivityStepper->setRange(0.0, kHeadMouseSensitivityMaximum);
    _sensitivityStepper->setSingleStep(kHeadMouseStepperIncrement);
    const double sensitivity = BVHeadMouseGetSensitivity();
    _sensitivityStepper->setValue(_userFacingSensitivityFromNormalizedSensitivity(sensitivity));
    _sensitivityTextField->setText(percentText(_sensitivityStepper->value()));
    // Writes the value that was read, not the stepper's limited one, so a read does not narrow
    // what is stored.
    if (!headMouseKeyForced(BVHeadMouseSensitivityKey)) BVHeadMouseSetSensitivity(sensitivity);

    _toleranceStepper->setRange(0.0, kHeadMouseToleranceMaximum);
    _toleranceStepper->setSingleStep(kHeadMouseStepperIncrement);
    const double tolerance = BVHeadMouseGetTolerance();
    _toleranceStepper->setValue(_userFacingToleranceFromNormalizedTolerance(tolerance));
    _toleranceTextField->setText(percentText(_toleranceStepper->value()));
    if (!headMouseKeyForced(BVHeadMouseToleranceKey)) BVHeadMouseSetTolerance(tolerance);

    // The distance to the edge counts only in the facing-edge mode.
    const bool toleranceEnabled = mode == kHeadMouseFacingEdgeMode;
    _toleranceStepper->setEnabled(toleranceEnabled);
    _toleranceTextField->setEnabled(toleranceEnabled);
    _toleranceFooter->setEnabled(toleranceEnabled);

    const bool pauseResumeEnabled = BVHeadMousePauseResumeSwitchEnabled();
    const bool recalibrateEnabled = BVHeadMouseRecalibrateSwitchEnabled();
    _pauseResumeCheckbox->setChecked(pauseResumeEnabled);
    _recalibrateCheckbox->setChecked(recalibrateEnabled);

    const QList<BVUserSwitch> switches = BVHeadMouseSwitches();
    const std::optional<BVUserSwitch> pauseResumeSwitch = _userSwitchFromPreferencesForAction(0, switches);
    const std::optional<BVUserSwitch> recalibrateSwitch = _userSwitchFromPreferencesForAction(1, switches);
    const QString pauseResumeName = pauseResumeSwitch ? bvp_userFacingName(*pauseResumeSwitch) : QString();
    const QString recalibrateName = recalibrateSwitch ? bvp_userFacingName(*recalibrateSwitch) : QString();
    if (!pauseResumeName.isEmpty()) Vistra::showName(_pauseResumeLabel, Vistra::shownName(pauseResumeName));
    if (!recalibrateName.isEmpty()) Vistra::showName(_recalibrateLabel, Vistra::shownName(recalibrateName));
    if (const QString assign = BVPLOCSTR("headMouse.assignment.assign"); !assign.isEmpty()) {
        _pauseResumeAssignButton->setText(assign);
        _recalibrateAssignButton->setText(assign);
    }

    // Opened after the write-backs above, so they come before the point that revert goes back to.
    if (cacheSettings) _takeBack.open(headMouseOptionKeys());

    if (_pageModel) {
        BVPPointerControlViewModel& model = *_pageModel;
        model.updateProgrammatically([&] {
            model.headPointerMode = mode;
            // The model takes the steppers' limited values and the whole switch names; the labels
            // above get names prepared for display.
            model.headPointerSpeed = _sensitivityStepper->value();
            model.headPointerDistanceToEdge = _toleranceStepper->value();
            model.headPointerPauseResumeEnabled = pauseResumeEnabled;
            model.headPointerPauseResumeSwitchLabel = pauseResumeName;
            model.headPointerRecalibrateEnabled = recalibrateEnabled;
            model.headPointerRecalibrateSwitchLabel = recalibrateName;
        });
    }
}

// Writing.

void BVPHeadMouseViewController::setUserFacingSensitivity(double value, bool updateTextField) {
    // False while the user types, so that a half-typed number is not replaced by its formatted
    // text.
    if (updateTextField) _sensitivityTextField->setText(percentText(value));
    _sensitivityStepper->setValue(value);
    // With a forced key the controls still move but nothing is stored; the read that follows shows
    // the forced value again.
    if (!headMouseKeyForced(BVHeadMouseSensitivityKey))
        writeOfOptions([value] { BVHeadMouseSetSensitivity(_normalizedSensitivityForUsingFacingSensitivity(value)); });
}

void BVPHeadMouseViewController::setUserFacingTolerance(double value, bool updateTextField) {
    if (updateTextField) _toleranceTextField->setText(percentText(value));
    _toleranceStepper->setValue(value);
    if (!headMouseKeyForced(BVHeadMouseToleranceKey))
        writeOfOptions([value] { BVHeadMouseSetTolerance(_normalizedToleranceForUsingFacingTolerance(value)); });
}

// The classic percent fields.

QString BVPHeadMouseViewController::percentText(double value) {
    const QLocale locale;
    // Rounds to whole percents for display alone: 0.125 shows as 13 percent while the stepper
    // still holds 0.125.
    return locale.toString(qRound64(value * 100.0)) + locale.percent();
}

std::optional<double> BVPHeadMouseViewController::percentageFromText(const QString& text) {
    // The result is in percent, not a fraction: "150%" gives 150, and the caller divides by 100.
    // Text that is no number gives nothing.
    const QLocale locale;
    QString number = text.trimmed();
    // With its percent sign it reads as the percent style writes it, else as a plain number.
    for (const QString& sign : {locale.percent(), QStringLiteral("%")})
        if (number.endsWith(sign)) {
            // One sign is taken off at most, so "50%%" leaves "50%", which does not read as a
            // number and is refused.
            number.chop(sign.size());
            break;
        }
    // Drops a space that stood before the sign, as in "50 %".
    number = number.trimmed();
    bool ok = false;
    double value = locale.toDouble(number, &ok);
    // A second try with the C locale, so that "12.5" can be read where the user's locale writes a
    // comma.
    if (!ok) value = QLocale::c().toDouble(number, &ok);
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return value;
}

void BVPHeadMouseViewController::controlTextDidChange(QLineEdit* field) {
    const bool sensitivity = field == _sensitivityTextField;
    // An emptied field is a step on the way to a new number and changes nothing.
    if ((!sensitivity && field != _toleranceTextField) || field->text().isEmpty()) return;
    const double maximum = (sensitivity ? kHeadMouseSensitivityMaximum : kHeadMouseToleranceMaximum) * 100.0;
    const std::optional<double> percentage = percentageFromText(field->text());
    // A percentage out of range is ignored, not limited: after 95 is typed in the speed field, a
    // further 0 makes 950, above 900, and the stored value stays at 95 percent.
    if (!percentage || *percentage < 0.0 || *percentage > maximum) return;
    // Comes before the write, so that a read set off by the write is already skipped and leaves
    // the typed text alone.
    skipUpdatingPreferencesTemporarily();
    if (sensitivity) setUserFacingSensitivity(*percentage / 100.0, false);
    else setUserFacingTolerance(*percentage / 100.0, false);
}

void BVPHeadMouseViewController::controlTextDidEndEditing(QLineEdit* field) {
    if (field != _sensitivityTextField && field != _toleranceTextField) return;
    // The skip has to end first, or the read below would return at once. The read then replaces
    // what was typed, valid or not, with the stored value in percent form.
    clearSkipUpdatingPreferences();
    readPreferences(nullptr);
}

void BVPHeadMouseViewController::skipUpdatingPreferencesTemporarily() {
    _skipUpdatingPreferences = true;
    // Each accepted keystroke cancels the earlier timer, so the delay runs from the last one.
    if (_pendingSkipClear) Platform::Scheduler::main().cancel(*_pendingSkipClear);
    // The controller may be gone when the timer fires; the task then does nothing.
    QPointer<BVPHeadMouseViewController> self(this);
    _pendingSkipClear = Platform::Scheduler::main().postAfter(kHeadMouseSkipUpdatingMs, [self] {
        if (self) self->clearSkipUpdatingPreferences();
    });
}

void BVPHeadMouseViewController::clearSkipUpdatingPreferences() {
    // Serves both the timer and the end of editing. The member is emptied as the task is
    // cancelled, so an old task is not cancelled a second time.
    if (_pendingSkipClear) Platform::Scheduler::main().cancel(*std::exchange(_pendingSkipClear, std::nullopt));
    _skipUpdatingPreferences = false;
}

void BVPHeadMouseViewController::changeMode(unsigned mode) {
    // A code that is no tracking mode is not stored; the read shows the stored one.
    if (_relevantTrackingModes().contains(mode)) writeOfOptions([mode] { BVHeadMouseSetMode(mode); });
    readPreferences(nullptr);
}

void BVPHeadMouseViewController::changeSensitivity(double value) {
    // NaN compares false with both limits and would pass through std::clamp, so it is stopped
    // here. An infinite value is ignored too, and the read restores the display.
    if (std::isfinite(value)) setUserFacingSensitivity(value);
    readPreferences(nullptr);
}

void BVPHeadMouseViewController::changeTolerance(double value) {
    if (std::isfinite(value)) setUserFacingTolerance(value);
    readPreferences(nullptr);
}

void BVPHeadMouseViewController::setPauseResumeEnabled(bool enabled) {
    writeOfOptions([enabled] { BVHeadMousePauseResumeSwitchSetEnabled(enabled); });
    readPreferences(nullptr);
}

void BVPHeadMouseViewController::setRecalibrateEnabled(bool enabled) {
    writeOfOptions([enabled] { BVHeadMouseRecalibrateSwitchSetEnabled(enabled); });
    readPreferences(nullptr);
}

void BVPHeadMouseViewController::headMouseChangeMode(QObject*) {
    // The model already holds the user's new value when this runs; without a model there is no
    // value to take.
    if (_pageModel) changeMode(_pageModel->headPointerMode);
}

void BVPHeadMouseViewController::headMouseChangeSensitivityStepper(QObject*) {
    if (_pageModel) changeSensitivity(_pageModel->headPointerSpeed);
}

void BVPHeadMouseViewController::headMouseChangeToleranceStepper(QObject*) {
    if (_pageModel) changeTolerance(_pageModel->headPointerDistanceToEdge);
}

void BVPHeadMouseViewController::headMousePauseResumeEnable(QObject*) {
    // Ignored during an assignment, whose result may replace the switch this option depends on.
    if (_actionBeingAssigned || !_pageModel) return;
    const bool enabled = _pageModel->headPointerPauseResumeEnabled;
    // Turning the option off needs no check; turning it on puts its switch into use, so the switch
    // is validated first.
    if (!enabled || validateOrPresentErrorForEnablingAction(0)) setPauseResumeEnabled(enabled);
}

void BVPHeadMouseViewController::headMouseRecalibrateEnable(QObject*) {
    if (_actionBeingAssigned || !_pageModel) return;
    const bool enabled = _pageModel->headPointerRecalibrateEnabled;
    if (!enabled || validateOrPresentErrorForEnablingAction(1)) setRecalibrateEnabled(enabled);
}

// Validation.

bool BVPHeadMouseViewController::validateAssignmentOfSwitch(const std::optional<BVUserSwitch>& userSwitch,
                                                            BVPSwitchError* error) const {
    if (!userSwitch) {
        // The empty description matters: deviceAssignmentComplete takes it to mean that there is
        // nothing to tell the user and closes the sheet.
        if (error) *error = {BVPUserSwitchErrorDomain, 0, QString()};
        return false;
    }
    return bvp_validateWithinSwitchesForActionTypes(*userSwitch, BVUserSwitchActionTypes(), false, error);
}

bool BVPHeadMouseViewController::validateOrPresentErrorForEnablingAction(unsigned action) {
    const std::optional<BVUserSwitch> assigned = _userSwitchFromPreferencesForAction(action, BVHeadMouseSwitches());
    // An action without a switch has nothing to conflict with, so it may be turned on before one
    // is assigned.
    if (!assigned) return true;
    BVPSwitchError error;
    if (validateAssignmentOfSwitch(assigned, &error)) return true;
    // The error goes to the model before the read, so the message and the option's return to its
    // stored state come together.
    if (_pageModel) _pageModel->updateProgrammatically([&] { _pageModel->validationError = headMousePointerError(error); });
    readPreferences(nullptr);  // the on/off value goes back to the stored one
    return false;
}

// Assignment.

void BVPHeadMouseViewController::headMousePauseResumeAssign(QObject*) {
    // Sheet mode 1 goes with action 0, and mode 2 with action 1; setupExpressionTypePickerView
    // works out the action from the mode by the same pairing.
    startAssignment(1, 0, BVHeadMousePauseResumeSwitchEnabled());
}

void BVPHeadMouseViewController::headMouseRecalibrateAssign(QObject*) {
    startAssignment(2, 1, BVHeadMouseRecalibrateSwitchEnabled());
}

void BVPHeadMouseViewController::startAssignment(unsigned sheetMode, unsigned action, bool editedSwitchEnabled) {
    // One assignment runs at a time; a second request leaves the first untouched.
    if (_actionBeingAssigned) return;
    _mode = sheetMode;
    _actionBeingAssigned = action;
    setupExpressionTypePickerView(editedSwitchEnabled);
}

void BVPHeadMouseViewController::setupExpressionTypePickerView(bool editedSwitchEnabled) {
    const QList<BVUserSwitch> switches = BVHeadMouseSwitches();
    const unsigned editedAction = _mode == 2 ? 1 : 0;
    std::optional<BVUserSwitch> editing = _userSwitchFromPreferencesForAction(editedAction, switches);
    // A physical switch cannot be preselected among the expressions, so it is treated here as if
    // none were being edited.
    if (editing && !editing->isExpression()) editing.reset();

    bool allDisabled = true;
    BVPSwitchError unused;
    const bool filled = BVPDeviceAssignmentWindowController::configureFacialExpressionPopUpButton(
        _expressionPopUp, BVEnabledUserSwitches(), editing, editedSwitchEnabled, &allDisabled, &unused);
    // The facial choice needs a filled pop-up with at least one expression still free.
    const bool facialAllowed = filled && !allDisabled;
    _facialRadio->setEnabled(facialAllowed);
    _expressionPopUp->setEnabled(facialAllowed);
    _physicalRadio->setEnabled(true);
    if (editing) {
        _facialRadio->setChecked(true);
    } else {
        _physicalRadio->setChecked(true);
        // The physical choice is preselected, so the list of expressions stays disabled even where
        // expressions are allowed.
        _expressionPopUp->setEnabled(false);
    }

    if (_pageModel) {
        BVPPointerControlViewModel& model = *_pageModel;
        model.updateProgrammatically([&] {
            model.facialExpressionAllowed = _facialRadio->isEnabled();
            model.setSelectedSwitchTypeIsFacialExpression(_facialRadio->isChecked());
            model.setDeviceAssignmentFacialExpressionSelector(_expressionPopUp);
        });
    }
}

void BVPHeadMouseViewController::startPhysicalSwitchAssignment() {
    if (!_windowController) viewWillAppear();
    BVPDeviceAssignmentWindow* window = _windowController->window();
    // The capture window takes its instruction view first, so that the
    // declarative sheet, which rebuilds on a later turn, hosts it last.
    if (_pageModel) window->setVistraDeviceAssignmentWindow(_pageModel->deviceAssignmentWindow());
    _windowController->configureForExternalInputAssignment();
    if (_pageModel) _pageModel->deviceAssignmentPhysicalSwitchView = _windowController->pressSwitchInstructionView();
}

void BVPHeadMouseViewController::deviceAssignmentComplete(const BVSwitchDescription& description) {
    // A description that arrives after the sheet was closed belongs to no action and is dropped.
    if (!_actionBeingAssigned) return;
    const unsigned action = *_actionBeingAssigned;
    QList<BVUserSwitch> switches = BVHeadMouseSwitches();
    const qsizetype index = headMouseIndexOfAction(switches, action);
    BVUserSwitch candidate;
    // A physical switch already assigned is changed in place, so it keeps its identifier, its
    // other fields and its position; just the captured description is new. An expression switch,
    // or none, leads to a new entry with a fresh identifier.
    const bool inPlace = index >= 0 && switches[index].isHID();
    if (inPlace) {
        candidate = switches[index];
        candidate.hidDictionary = description;
    } else {
        // Removes from the local copy alone, so if validation fails below, the stored switch is
        // still there.
        if (index >= 0) switches.removeAt(index);
        candidate.kind = BVUserSwitch::Kind::hid;
        candidate.hidDictionary = description;
        candidate.actionType = BVUserSwitchActionTypeHeadMouse;
        candidate.action = action;
        candidate.uuid = headMouseFreshIdentifier();
    }

    BVPSwitchError error;
    if (validateAssignmentOfSwitch(candidate, &error)) {
        // Closes the sheet before storing. This clears _actionBeingAssigned, which is why the
        // action was copied at the start.
        endDeviceAssignmentSheet();
        if (inPlace) switches[index] = candidate;
        else if (!switches.contains(candidate)) switches.append(candidate);
        storeSwitches(switches);
        return;
    }
    if (error.localizedDescription.isEmpty()) return endDeviceAssignmentSheet();
    // Mode 4 marks a shown warning. The action stays set, so after OK has restarted the capture
    // the next switch pressed can still complete this assignment.
    _mode = 4;
    if (_pageModel) _pageModel->validationError = headMousePointerError(error);
}

void BVPHeadMouseViewController::_facialExpressionSwitchAssignmentComplete() {
    if (!_actionBeingAssigned) return;
    const unsigned action = *_actionBeingAssigned;
    // Only an expression the pop-up offers may be stored: with every item
    // disabled (each taken by another switch), or none, nothing is.
    const int selected = _expressionPopUp->currentIndex();
    // Also covers a pop-up with no selection, whose index is -1; the sheet closes and the stored
    // switches stay as they are.
    if (!headMouseItemEnabled(_expressionPopUp, selected)) return endDeviceAssignmentSheet();
    const unsigned expression = _expressionPopUp->itemData(selected).toUInt();

    QList<BVUserSwitch> switches = BVHeadMouseSwitches();
    BVUserSwitch created;
    created.kind = BVUserSwitch::Kind::expression;
    created.expression = expression;
    created.actionType = BVUserSwitchActionTypeHeadMouse;
    created.action = action;
    created.customName = Platform::BVMotionTracker::expressionName(expression);
    created.uuid = headMouseFreshIdentifier();

    // The new expression replaces the action's earlier switch, whether physical or facial.
    if (const qsizetype index = headMouseIndexOfAction(switches, action); index >= 0) switches.removeAt(index);
    endDeviceAssignmentSheet();
    // Avoids a second entry if the list already holds an equal switch.
    if (!switches.contains(created)) switches.append(created);
    storeSwitches(switches);
}

void BVPHeadMouseViewController::_deviceAssignmentCancel() {
    // Closes the sheet without storing, so the earlier assignment remains.
    if (_actionBeingAssigned) endDeviceAssignmentSheet();
}

void BVPHeadMouseViewController::deviceAssignmentWarningOK() {
    if (_windowController) _windowController->configureForExternalInputAssignment();
}

void BVPHeadMouseViewController::endDeviceAssignmentSheet() {
    // Capture goes off first, so key and switch presses are no longer taken for an assignment once
    // the sheet is closed.
    if (_windowController) _windowController->window()->enableCapture(false);
    if (_pageModel) _pageModel->deviceAssignmentSheetVisible = false;
    // With the action cleared, a new assignment can start and the two on/off options respond
    // again.
    _actionBeingAssigned.reset();
}

void BVPHeadMouseViewController::storeSwitches(const QList<BVUserSwitch>& switches) {
    // The write holds the list by reference, so writeOfOptions has to run it before this method
    // returns.
    writeOfOptions([&switches] { BVHeadMouseSetSwitches(switches); });
    readPreferences(nullptr);
}

void BVPHeadMouseViewController::deviceAssignmentWindowControllerDidUpdateDeviceAssignment(
    BVPDeviceAssignmentWindowController&, const BVSwitchDescription& description) {
    deviceAssignmentComplete(description);
}

void BVPHeadMouseViewController::deviceAssignmentWindowControllerOK(BVPDeviceAssignmentWindowController&) {
    // OK has a task here just while the warning of mode 4 is showing.
    if (_mode == 4) deviceAssignmentWarningOK();
}

void BVPHeadMouseViewController::deviceAssignmentWindowControllerCancel(BVPDeviceAssignmentWindowController&) {
    _deviceAssignmentCancel();
}

void BVPHeadMouseViewController::deviceAssignmentWindowControllerNext(BVPDeviceAssignmentWindowController&) {
    // Next moves on from the choice of switch type, which modes 1 and 2 show; in mode 4 it does
    // nothing.
    if (_mode != 1 && _mode != 2) return;
    if (_physicalRadio->isChecked()) startPhysicalSwitchAssignment();
    else if (_facialRadio->isChecked()) _facialExpressionSwitchAssignmentComplete();
}

// Reverting.

// What the options wrote since the caching read goes back as the key held
// it (a key that held nothing is removed again, a value out of range is
// kept as it was), in one write; an option another window or program
// stored since is theirs and stays.
void BVPHeadMouseViewController::revert(QObject*) {
    // Needs a caching read first: without an opened take-back there is no earlier state to return
    // to.
    if (!_pageModel || !_takeBack.isOpen()) return;
    _takeBack.putBack();
    // Brings the controls and the model back in line with the restored values.
    readPreferences(nullptr);
}

#include "moc_BVPHeadMouseViewController.cpp"
