/*
 * Runs the list that ties switches to mouse actions, and the step-by-step sheet that adds or edits
 * one. Stored switches and default actions become entries in _tableViewEntries, which feed the
 * classic table and the model; deletes and finished edits change that list, write it to the store
 * and rebuild it from there. _sheetMode records the sheet's current step, and most sheet callbacks
 * check it and close the sheet when they arrive at the wrong step. Edits wait in the sheet's
 * widgets and pending members until Done, so Cancel has nothing to undo. Camera changes rebuild
 * the rows, because facial expressions need one.
 */
#include "Pages/PointerControl/BVPAlternateMouseButtonsViewController.h"

#include "Controls/BVPAddRemoveSegmentedControl.h"
#include "Controls/BVPDeletingTableView.h"
#include "Framework/BVPClassicAlert.h"
#include "Framework/BVPUtilities.h"
#include "Pages/PointerControl/BVPAlternateMouseButtonsClassicView.h"
#include "Pages/PointerControl/BVPPointerControlViewModel.h"
#include "Pages/SwitchControl/BVPSwitch.h"
#include "Platform/AlertBeep.h"
#include "Platform/Localization.h"
#include "Platform/MotionTracker.h"
#include "Platform/ServicesBound.h"
#include "Platform/Support/BVPointerControlSwitches.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QItemSelectionModel>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <QStandardItemModel>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Holds the answer of one query. The optional separates "not asked yet" from an empty list, which
// is a valid answer and is not asked for again.
struct AltMouseSupportedExpressions {
    std::optional<QList<unsigned>> expressions;
};

// A row of its own holding one labelled field (the label names it for screen readers).
template <class Field>
Field* altMouseLabelledField(QWidget* row, const char* titleKey, const char* identifier) {
    // The row widget owns the layout, field and label through Qt parenting, so the caller keeps
    // the returned pointer without deleting it.
    auto* layout = new QFormLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* field = new Field(row);
    field->setObjectName(QString::fromLatin1(identifier));
    field->setAccessibleName(BVPLOCSTR(titleKey));
    auto* label = new QLabel(BVPLOCSTR(titleKey), row);
    label->setBuddy(field);
    layout->addRow(label, field);
    return field;
}

// Index -1, which a combo box reports when nothing is selected, counts as not enabled. If the
// model is not a QStandardItemModel there are no item flags to read here, and an index of 0 or
// more counts as enabled.
bool altMouseItemEnabled(QComboBox* popUp, int index) {
    auto* items = qobject_cast<QStandardItemModel*>(popUp->model());
    return index >= 0 && (!items || items->item(index)->isEnabled());
}

// Reads the number stored as the current item's data, not its text. No selection, or data that
// does not convert to an unsigned number, gives nullopt, so callers can tell "no choice" from a
// real tag of 0.
std::optional<unsigned> altMouseSelectedTag(QComboBox* popUp) {
    if (!popUp || popUp->currentIndex() < 0) return std::nullopt;
    bool ok = false;
    const unsigned tag = popUp->currentData().toUInt(&ok);
    if (!ok) return std::nullopt;
    return tag;
}

} // namespace

BVPAlternateMouseButtonsViewController::BVPAlternateMouseButtonsViewController(
    std::shared_ptr<Platform::BVMotionTrackingInputManager> manager, QObject* parent)
    : BVPOptionsViewController(parent), _motionTrackingInputManager(std::move(manager)),
      _deviceAssignmentWindowController(std::make_unique<BVPDeviceAssignmentWindowController>(this)) {
    setNotificationOfInterest(BVDomainPointerControlSettingsDidChangeNotification);
    // The step views must exist before the calls below: configureActionPopUp fills a pop-up made
    // here, and the finished handler resets the fields made here.
    buildStepViews();
    BVPDeviceAssignmentWindow* window = _deviceAssignmentWindowController->window();
    // All ways of finishing the dialog end here, so the cleanup is written once. The filter has to
    // come off before _sheetParent is cleared, since afterwards there is no pointer left to remove
    // it from.
    connect(window, &QDialog::finished, this, [this] {
        if (_sheetParent) _sheetParent->removeEventFilter(this);
        // The window is detached because Qt deletes child widgets with their parent, while this
        // dialog is used again for the next sheet. Passing Qt::Dialog keeps it a window of its
        // own.
        if (BVPDeviceAssignmentWindow* w = _deviceAssignmentWindowController->window(); w->parentWidget())
            w->setParent(nullptr, Qt::Dialog);
        _sheetParent = nullptr;
        resetDeviceAssignmentSheet();
    });
    configureActionPopUp();
    updateTableViewFromPreferences();
}

BVPAlternateMouseButtonsViewController::~BVPAlternateMouseButtonsViewController() {
    _classic.reset();
    // An open sheet leaves an event filter on its parent window, so it is taken off before this
    // object goes.
    if (_sheetParent) _sheetParent->removeEventFilter(this);
    if (_deviceAssignmentWindowController) {
        // Cuts the link back to this object first, so that tearing down the window cannot call
        // into a half-destroyed delegate.
        _deviceAssignmentWindowController->setDelegate(nullptr);
        if (BVPDeviceAssignmentWindow* w = _deviceAssignmentWindowController->window(); w->parentWidget()) {
            // hide() does not emit QDialog::finished, unlike done(), so the handler connected in
            // the constructor does not run during destruction.
            w->hide();
            w->setParent(nullptr, Qt::Dialog);
        }
    }
}

// Builds the pages of the sheet once, under a hidden owner widget. The sheet steps then choose
// which of them to show through configureArrangedViews, and the same widgets serve adding and
// editing, which is why resetDeviceAssignmentSheet has to clear them.
void BVPAlternateMouseButtonsViewController::buildStepViews() {
    _stepViewsOwner = std::make_unique<QWidget>();
    QWidget* owner = _stepViewsOwner.get();

    _pickExpressionTypeView = new QWidget(owner);
    _pickExpressionTypeView->setObjectName("AX_ALT_MOUSE_EXPRESSION_TYPE");
    _pickExpressionTypeView->setAccessibleName(BVPLOCSTR("alternateMouseButtons.switchType"));
    auto* typeLayout = new QVBoxLayout(_pickExpressionTypeView);
    typeLayout->addWidget(new QLabel(BVPLOCSTR("alternateMouseButtons.switchType"), _pickExpressionTypeView));
    _physicalSwitchRadioButton = new QRadioButton(BVPLOCSTR("alternateMouseButtons.switch.physical"), _pickExpressionTypeView);
    _physicalSwitchRadioButton->setObjectName("AX_ALT_MOUSE_EXPRESSION_PHYSICAL");
    _facialExpressionRadioButton =
        new QRadioButton(BVPLOCSTR("alternateMouseButtons.switch.facialExpression"), _pickExpressionTypeView);
    _facialExpressionRadioButton->setObjectName("AX_ALT_MOUSE_EXPRESSION_FACIAL");
    // The group is exclusive by default, so checking one button unchecks the other.
    // deviceAssignmentWindowControllerNext relies on this when it reads both.
    auto* group = new QButtonGroup(_pickExpressionTypeView);
    group->addButton(_physicalSwitchRadioButton);
    group->addButton(_facialExpressionRadioButton);
    _physicalSwitchRadioButton->setChecked(true);
    for (QRadioButton* radio : {_physicalSwitchRadioButton.data(), _facialExpressionRadioButton.data()}) {
        radio->setAccessibleName(radio->text());
        typeLayout->addWidget(radio);
        // clicked is emitted for user presses but not for setChecked(), so
        // configureForSelectingSwitchType can preset the choice without running this handler.
        connect(radio, &QRadioButton::clicked, this, [this, radio] { switchTypeRadioButtonPressed(radio); });
    }

    _pickFacialExpressionView = new QWidget(owner);
    _facialExpressionPopUpButton = altMouseLabelledField<QComboBox>(
        _pickFacialExpressionView, "alternateMouseButtons.facialExpression", "AX_ALT_MOUSE_EXPRESSION");
    // activated reports a choice by the user and stays quiet for setCurrentIndex(). Otherwise
    // preselecting the expression of an existing switch would run the handler, which writes the
    // expression's own name into the name field.
    connect(_facialExpressionPopUpButton, &QComboBox::activated, this,
            [this] { facialExpressionPopUpButtonSelectionChanged(_facialExpressionPopUpButton); });

    _editView = new QWidget(owner);
    auto* editLayout = new QVBoxLayout(_editView);
    auto* actionRow = new QWidget(_editView);
    _editViewActionPopUp = altMouseLabelledField<QComboBox>(actionRow, "alternateMouseButtons.action", "AX_ALT_MOUSE_ACTION");
    _editViewNameContainer = new QWidget(_editView);
    _editViewNameTextField =
        altMouseLabelledField<QLineEdit>(_editViewNameContainer, "alternateMouseButtons.name", "AX_ALT_MOUSE_NAME");
    _editViewInputDescriptionLabel = new QLabel(_editView);
    _editViewInputDescriptionLabel->setWordWrap(true);
    editLayout->addWidget(actionRow);
    editLayout->addWidget(_editViewNameContainer);
    editLayout->addWidget(_editViewInputDescriptionLabel);

    // The pages start hidden and are brought in per step through configureArrangedViews.
    for (QWidget* view : {_pickExpressionTypeView.data(), _pickFacialExpressionView.data(), _editView.data()}) view->hide();
}

void BVPAlternateMouseButtonsViewController::setModel(BVPPointerControlViewModel* model) { _model = model; }

BVPPointerControlViewModel* BVPAlternateMouseButtonsViewController::model() const { return _model; }

// Asks the motion tracker once and answers later calls from the cache, so the result stays the
// same even if the tracker would answer differently afterwards.
QList<unsigned> BVPAlternateMouseButtonsViewController::supportedExpressions() {
    auto& cache = Platform::perServices<AltMouseSupportedExpressions>();
    if (!cache.expressions) cache.expressions = Platform::BVMotionTracker::current().supportedExpressions();
    return *cache.expressions;
}

// Rows and the store.

BVPAlternateMouseButtonsTableViewEntryList
BVPAlternateMouseButtonsViewController::tableViewEntriesFromPreferences(QList<BVUserSwitch>* switches) {
    // Builds the rows as stored switches in stored order, followed by a placeholder for each
    // default action that no stored switch uses. With defaults A, B, C and stored switches s1 for
    // B and s2 for X, the result is s1, s2, A, C.
    BVPAlternateMouseButtonsTableViewEntryList entries;
    // Placeholders still in the list, by action, so that a stored switch can find the one it
    // replaces.
    QHash<unsigned, Entry::Ptr> unassigned;
    for (unsigned action : BVAlternateMouseButtonsDefaultActions()) {
        Entry::Ptr entry = Entry::initWithAction(action);
        entries.append(entry);
        unassigned.insert(action, entry);
    }
    const QList<BVUserSwitch> stored = BVAlternateMouseButtonsSwitches();
    if (switches) *switches = stored;
    // Walks backwards because each switch is prepended; going forwards would reverse the stored
    // order.
    for (auto it = stored.crbegin(); it != stored.crend(); ++it) {
        // take() also removes the key, so a second switch with the same action gets a null pointer
        // here and removes nothing. Both switches keep their own row.
        if (Entry::Ptr placeholder = unassigned.take(it->action)) entries.removeOne(placeholder);
        entries.prepend(Entry::initWithSwitch(*it));
    }
    return entries;
}

// Rebuilds the rows from the store and passes them to the table and the model. The entries are new
// objects afterwards, so a pointer kept from before, such as the one in an open sheet, may no
// longer be in _tableViewEntries.
void BVPAlternateMouseButtonsViewController::updateTableViewFromPreferences() {
    BVPAlternateMouseButtonsTableViewEntryList fresh = tableViewEntriesFromPreferences(&_storedSwitches);
    // The classic table keeps its selection: by switch identifier, or by
    // action for an unassigned row.
    QStringList selectedIdentifiers;
    QList<unsigned> selectedActions;
    // Must run before _tableViewEntries is replaced: selected rows are turned into entries by
    // their index in the old list.
    for (const Entry::Ptr& entry : selectedTableViewEntries()) {
        if (entry->userSwitch()) selectedIdentifiers << entry->userSwitch()->uuid;
        else selectedActions << entry->action();
    }
    _tableViewEntries = std::move(fresh);
    // Clearing the table model drops the selection, which is why it was saved as identifiers and
    // is put back below.
    reloadClassicTable();
    if (_classic && (!selectedIdentifiers.isEmpty() || !selectedActions.isEmpty())) {
        QItemSelectionModel* selection = _classic->tableView->selectionModel();
        for (int row = 0; row < _tableViewEntries.size(); ++row) {
            const Entry::Ptr& entry = _tableViewEntries[row];
            // A switch is matched by its uuid, so it stays selected even if its action or position
            // changed. A placeholder has no uuid and is matched by its action, which is unique
            // among the placeholders made from distinct defaults.
            const bool wanted = entry->userSwitch() ? selectedIdentifiers.contains(entry->userSwitch()->uuid)
                                                    : selectedActions.contains(entry->action());
            if (wanted)
                selection->select(_classic->tableModel->index(row, 0),
                                  QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }
    // Needed even though selection changes normally trigger it: the reload mutes the selection
    // model, and when nothing is selected again no signal follows.
    updateSegmentedControl();
    if (_model) _model->updateProgrammatically([&] { _model->altPointerActionSwitches = _tableViewEntries; });
}

// Placeholder rows have no user switch and are left out, so they never reach the store.
QList<BVUserSwitch> BVPAlternateMouseButtonsViewController::switchesFromTableView() const {
    QList<BVUserSwitch> switches;
    for (const Entry::Ptr& entry : _tableViewEntries)
        if (entry->userSwitch()) switches.append(*entry->userSwitch());
    return switches;
}

// Callers change _tableViewEntries first and then call this. It writes the switches and reads the
// store back, so the table shows what was really stored, including switches that came from
// elsewhere.
void BVPAlternateMouseButtonsViewController::writeTableViewToPreferences() {
    // Only this table's own change reaches the stored list: switches
    // another window stored since it was read stay.
    _takeBack.noting([this] {
        // _storedSwitches is the list as last read. Handing it over beside the table's switches
        // lets the merge tell a switch removed here from one that was added elsewhere in the
        // meantime.
        writeQuietly([this] { return BVAlternateMouseButtonsMergeSwitches(_storedSwitches, switchesFromTableView()); });
    });
    updateTableViewFromPreferences();
}

// Finds the row that stands for the same switch even when it is a different object, as happens
// after a rebuild. Returns null when no row has that uuid.
BVPAlternateMouseButtonsViewController::Entry::Ptr
BVPAlternateMouseButtonsViewController::tableViewEntryForUUID(const QString& uuid) const {
    for (const Entry::Ptr& entry : _tableViewEntries)
        if (entry->userSwitch() && entry->userSwitch()->uuid == uuid) return entry;
    return nullptr;
}

// Looks at the stored switches rather than the rows, so the answer does not depend on whether the
// table has been refreshed yet.
bool BVPAlternateMouseButtonsViewController::hasExpressionSwitches() const {
    const QList<BVUserSwitch> switches = BVAlternateMouseButtonsSwitches();
    return std::any_of(switches.cbegin(), switches.cend(), [](const BVUserSwitch& s) { return s.isExpression(); });
}

// A missing manager counts as no camera.
bool BVPAlternateMouseButtonsViewController::cameraPresent() const {
    return _motionTrackingInputManager && !_motionTrackingInputManager->compatibleInputs().isEmpty();
}

void BVPAlternateMouseButtonsViewController::updateCameraInputState() {
    const bool camera = cameraPresent();
    const bool expressions = hasExpressionSwitches();
    // The notice appears just when it matters: expression switches are stored and no camera can
    // serve them. With no camera and no expression switch, camera || !expressions is true and it
    // stays hidden.
    if (_classic) _classic->cameraNotPresentTextField->setHidden(camera || !expressions);
    if (_configureCameraButton) _configureCameraButton->setEnabled(camera && expressions);
    // The rows are rebuilt as well, since a row's enabled look depends on the camera.
    updateTableViewFromPreferences();
}

// The classic view.

void BVPAlternateMouseButtonsViewController::setConfigureCameraButton(QPushButton* button) {
    // The button may arrive after the camera state was last evaluated, so its enabled state is
    // worked out at once.
    _configureCameraButton = button;
    updateCameraInputState();
}

// The view is created on first request. _classic is set before setUpClassicView runs, because that
// method and the updates it calls work through the member.
BVPAlternateMouseButtonsClassicView* BVPAlternateMouseButtonsViewController::alternateMouseButtonsClassicView() {
    if (!_classic) {
        _classic = new BVPAlternateMouseButtonsClassicView;
        setUpClassicView();
    }
    return _classic;
}

void BVPAlternateMouseButtonsViewController::setUpClassicView() {
    BVPAlternateMouseButtonsClassicView& v = *_classic;
    BVPSetSegmentDescriptions(v.addRemoveSegmentedControl, {BVPLOCSTR("switch.addSwitch"), BVPLOCSTR("switch.removeSwitch"),
                                                            BVPLOCSTR("switch.editSwitch")});
    v.enableSoundsCheckbox->setChecked(BVAlternateMouseButtonsGetPlaySound());
    v.enableVisualsCheckbox->setChecked(BVAlternateMouseButtonsGetShowVisualFeedback());
    v.enableSoundsCheckbox->setObjectName(QStringLiteral("AX_ALT_MOUSE_ENABLE_SOUNDS"));
    v.enableVisualsCheckbox->setObjectName(QStringLiteral("AX_ALT_MOUSE_ENABLE_VISUALS"));
    // The check boxes write what they show.
    connect(v.enableSoundsCheckbox, &QCheckBox::clicked, this,
            [](bool on) { BVAlternateMouseButtonsSetPlaySound(on); });
    connect(v.enableVisualsCheckbox, &QCheckBox::clicked, this,
            [](bool on) { BVAlternateMouseButtonsSetShowVisualFeedback(on); });
    connect(v.addRemoveSegmentedControl, &SegmentedControl::segmentClicked, this,
            [this] { pressSwitchesSegmentedControl(_classic ? _classic->addRemoveSegmentedControl : nullptr); });
    connect(v.tableView, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { editClickedSwitch(index.row()); });
    // Connects the table's delete request to deletingTableViewDidDelete.
    v.tableView->setDelegate(this);
    connect(v.tableView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { updateSegmentedControl(); });
    configureActionPopUp();
    // Comes last, because it fills the new table, sets the camera notice and brings the segments
    // up to date.
    updateCameraInputState();
}

// Refills the table so that row n shows _tableViewEntries[n]. Selection, double-click editing and
// deletion all turn a row number into an entry this way, so rows must not be sorted, skipped or
// added on their own.
void BVPAlternateMouseButtonsViewController::reloadClassicTable() {
    if (!_classic) return;
    QStandardItemModel* table = _classic->tableModel;
    // While the rows are removed and added the selection does not match the list, so
    // selectionChanged is held back until the function returns. updateTableViewFromPreferences
    // refreshes the segments itself.
    QSignalBlocker quiet(_classic->tableView->selectionModel());
    table->setRowCount(0);
    const bool camera = cameraPresent();
    const QColor disabledText = _classic->palette().color(QPalette::Disabled, QPalette::Text);
    for (const Entry::Ptr& entry : _tableViewEntries) {
        // Without a camera a facial expression cannot act: its row is shown disabled.
        const bool usable = camera || !(entry->userSwitch() && entry->userSwitch()->isExpression());
        QList<QStandardItem*> cells{new QStandardItem(entry->actionTitle()), new QStandardItem(entry->switchTitle())};
        for (QStandardItem* cell : cells) {
            cell->setEditable(false);
            cell->setToolTip(cell->text());  // the whole text where the column cuts it
            if (!usable) {
                cell->setFlags(cell->flags() & ~Qt::ItemIsEnabled);
                cell->setForeground(disabledText);
            }
        }
        // The first cell carries action and switch together as accessible text, so a screen reader
        // gets the whole row from one cell.
        cells[0]->setData(entry->actionTitle() + QStringLiteral(", ") + entry->switchTitle(), Qt::AccessibleTextRole);
        table->appendRow(cells);
    }
}

BVPAlternateMouseButtonsTableViewEntryList BVPAlternateMouseButtonsViewController::selectedTableViewEntries() const {
    BVPAlternateMouseButtonsTableViewEntryList selected;
    if (!_classic) return selected;
    // The range check drops rows that have no counterpart in the list, so a mismatch gives fewer
    // entries instead of an access out of bounds.
    for (const QModelIndex& index : _classic->tableView->selectionModel()->selectedRows())
        if (index.row() >= 0 && index.row() < _tableViewEntries.size()) selected << _tableViewEntries[index.row()];
    return selected;
}

// All or nothing: a single selected entry that cannot be deleted makes the result empty, so a
// mixed selection is refused instead of partly deleted. An empty selection gives an empty list
// too.
BVPAlternateMouseButtonsTableViewEntryList BVPAlternateMouseButtonsViewController::selectedTableViewEntriesToDelete() const {
    const BVPAlternateMouseButtonsTableViewEntryList selected = selectedTableViewEntries();
    const bool all = std::all_of(selected.cbegin(), selected.cend(), [](const Entry::Ptr& e) { return e->canDelete(); });
    return all ? selected : BVPAlternateMouseButtonsTableViewEntryList{};
}

// Removing needs a selection that can be deleted as a whole, while editing needs exactly one row,
// because the sheet handles one entry at a time.
void BVPAlternateMouseButtonsViewController::updateSegmentedControl() {
    if (!_classic) return;
    BVPAddRemoveSegmentedControl* control = _classic->addRemoveSegmentedControl;
    control->setAddEnabled(true);
    control->setRemoveEnabled(!selectedTableViewEntriesToDelete().isEmpty());
    control->setConfigEnabled(selectedTableViewEntries().size() == 1);
}

void BVPAlternateMouseButtonsViewController::pressSwitchesSegmentedControl(QObject*) {
    if (!_classic) return;
    const BVPAddRemoveSegmentedControl* control = _classic->addRemoveSegmentedControl;
    if (control->isAddSelected()) selectSwitchType();
    else if (control->isConfigSelected()) editSelectedSwitch(nullptr);
    else if (control->isRemoveSelected()) deleteSelectedSwitchesWithConfirmation(nullptr);
}

void BVPAlternateMouseButtonsViewController::editSelectedSwitch(QObject*) {
    const BVPAlternateMouseButtonsTableViewEntryList selected = selectedTableViewEntries();
    if (selected.size() == 1) editTableViewEntry(selected.front());
}

// Qt gives row -1 for an invalid index, and the bounds check turns that into no action.
void BVPAlternateMouseButtonsViewController::editClickedSwitch(int row) {
    if (row >= 0 && row < _tableViewEntries.size()) editTableViewEntry(_tableViewEntries[row]);
}

// Deletes without asking. The entries are collected before the loop, since removing items shifts
// the indexes that the selection refers to.
void BVPAlternateMouseButtonsViewController::deleteSelectedSwitches(QObject*) {
    const BVPAlternateMouseButtonsTableViewEntryList doomed = selectedTableViewEntriesToDelete();
    if (doomed.isEmpty()) return;
    for (const Entry::Ptr& entry : doomed) {
        const qsizetype index = BVPIndexOfEqualAlternateMouseButtonsEntry(_tableViewEntries, *entry);
        if (index >= 0) _tableViewEntries.removeAt(index);
    }
    writeTableViewToPreferences();
}

void BVPAlternateMouseButtonsViewController::deleteSelectedSwitchesWithConfirmation(QObject*) {
    deleteSwitchesWithConfirmation(selectedTableViewEntriesToDelete());
}

// Answers a delete request from the table. The beep tells the user that the request was received
// but the selection is empty or holds an entry that cannot be deleted.
void BVPAlternateMouseButtonsViewController::deletingTableViewDidDelete(BVPDeletingTableView* tableView) {
    if (!_classic || tableView != _classic->tableView) return;
    const BVPAlternateMouseButtonsTableViewEntryList doomed = selectedTableViewEntriesToDelete();
    if (doomed.isEmpty()) return Platform::playAlertBeep();
    deleteSwitchesWithConfirmation(doomed);
}

void BVPAlternateMouseButtonsViewController::readPreferences(QObject* sender) {
    BVPOptionsViewController::readPreferences(sender);
    // A plain read does not open the take-back record, so it leaves the state that revert would
    // return to as it was.
    readPreferences(sender, false);
}

void BVPAlternateMouseButtonsViewController::readPreferences(QObject*, bool cacheSettings) {
    updateTableViewFromPreferences();
    updateCameraInputState();
    if (_classic) {
        _classic->enableSoundsCheckbox->setChecked(BVAlternateMouseButtonsGetPlaySound());
        _classic->enableVisualsCheckbox->setChecked(BVAlternateMouseButtonsGetShowVisualFeedback());
    }
    // Recorded after the read, so that a later revert has a starting point for the switch list.
    // The sound and visual settings are not part of it.
    if (cacheSettings)
        _takeBack.open({BVSheetTakeBack::accessibility(BVAlternateMouseButtonsSwitchesKey, BVPointerControlSettingsDomain)});
}

// The list goes back as the caching read found it while it still holds
// what this controller stored; another window's list stored since stays.
void BVPAlternateMouseButtonsViewController::revert(QObject*) {
    // Without an earlier caching read there is nothing to go back to.
    if (!_takeBack.isOpen()) return;
    writeQuietly([this] { return _takeBack.putBack(); });
    updateTableViewFromPreferences();
}

// For the model-driven interface: the model's toggle already holds the new value and is copied to
// the store. The classic check box does not pass through here but writes directly from its own
// handler.
void BVPAlternateMouseButtonsViewController::pressEnableSoundsCheckbox(QObject*) {
    if (_model) BVAlternateMouseButtonsSetPlaySound(_model->altPointerActionsEnableSoundsToggle);
}

void BVPAlternateMouseButtonsViewController::pressEnableVisualsCheckbox(QObject*) {
    if (_model) BVAlternateMouseButtonsSetShowVisualFeedback(_model->altPointerActionsEnableVisualsToggle);
}

void BVPAlternateMouseButtonsViewController::motionTrackingInputManagerUpdatedInputToUse(
    Platform::BVMotionTrackingInputManager&, const std::optional<Platform::MotionTrackingInput>&) {
    updateCameraInputState();
}

void BVPAlternateMouseButtonsViewController::motionTrackingInputManagerUpdatedCompatibleInputs(
    Platform::BVMotionTrackingInputManager&, const QList<Platform::MotionTrackingInput>&) {
    updateCameraInputState();
}

// Deleting.

void BVPAlternateMouseButtonsViewController::pressDeleteSwitch(const Entry::Ptr& entry) {
    if (entry) deleteSwitchesWithConfirmation({entry});
}

// Asks first and deletes in the callback of the alert. The three ways to delete from the
// interface, by segment, key or row, end up here with their list of entries.
void BVPAlternateMouseButtonsViewController::deleteSwitchesWithConfirmation(
    const BVPAlternateMouseButtonsTableViewEntryList& entries) {
    if (entries.isEmpty()) return;
    BVPClassicAlert alert;
    alert.alertStyle = BVPAlertStyle::warning;
    alert.messageText = Platform::localizedCount("switch.deletePrompt.formatter", int(entries.size()));
    alert.buttons = {BVPLOCSTR("switch.deletePrompt.delete"), BVPLOCSTR("switch.deletePrompt.cancel")};
    // Index 0 is the delete button, the same one that the callback tests as the first button.
    alert.destructiveButton = 0;
    // The callback can run after this object is gone, hence the guard. The entries are captured by
    // value, so the alert deletes what it asked about even if the selection changes while it is
    // open.
    alert.beginSheetModalForWindow(deepestWindow(), [this, guard = QPointer(this), entries](int response) {
        if (!guard || response != BVPAlertFirstButtonReturn) return;
        for (const Entry::Ptr& entry : entries) {
            // Looked up by equality and not by pointer, because the rows may have been rebuilt
            // while the alert was open. An entry that is no longer there gives a negative index
            // and is passed over.
            const qsizetype index = BVPIndexOfEqualAlternateMouseButtonsEntry(_tableViewEntries, *entry);
            if (index >= 0) _tableViewEntries.removeAt(index);
        }
        writeTableViewToPreferences();
    });
}

// The assignment sheet.

void BVPAlternateMouseButtonsViewController::configureActionPopUp() {
    // Cleared first because this runs again when the classic view is set up; otherwise the actions
    // would be listed twice.
    _editViewActionPopUp->clear();
    for (unsigned action : BVAlternateMouseButtonsOrderedActions())
        _editViewActionPopUp->addItem(BVPNameForAlternateMouseButtonsAction(action).value_or(QString()), action);
}

void BVPAlternateMouseButtonsViewController::selectActionInPopUp(unsigned action) {
    const int index = _editViewActionPopUp->findData(action);
    // An action that is not in the pop-up leaves the current choice as it is.
    if (index >= 0) _editViewActionPopUp->setCurrentIndex(index);
}

// Attaches the sheet to the window in front and shows it. open() does not wait for the user, so
// the outcome arrives through the delegate callbacks and the finished handler. The page must be
// configured before this call.
void BVPAlternateMouseButtonsViewController::beginSheet() {
    BVPDeviceAssignmentWindow* window = _deviceAssignmentWindowController->window();
    QWidget* parent = deepestWindow();
    // A window cannot be its own parent, so when the sheet itself is the deepest window it is
    // shown without one.
    if (parent == window) parent = nullptr;
    if (parent) {
        window->setParent(parent, Qt::Dialog);
        // Lets eventFilter close the sheet when the parent is hidden or about to be deleted.
        parent->installEventFilter(this);
        _sheetParent = parent;
    }
    window->setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    window->open();
}

// The common way out, from whatever step. A visible sheet is reset through the finished handler;
// one that was never shown emits no such signal and is reset directly, so _sheetMode gets back to
// 0 in both cases.
void BVPAlternateMouseButtonsViewController::endSheet() {
    BVPDeviceAssignmentWindow* window = _deviceAssignmentWindowController->window();
    if (window->isVisible()) window->done(QDialog::Rejected);  // finishing resets the sheet
    else resetDeviceAssignmentSheet();
}

bool BVPAlternateMouseButtonsViewController::eventFilter(QObject* watched, QEvent* event) {
    // The sheet goes with the window it is attached to.
    if (watched == _sheetParent && (event->type() == QEvent::Hide || event->type() == QEvent::DeferredDelete))
        endSheet();
    // The event is passed on and not swallowed, so the parent still hides or gets deleted as
    // usual.
    return BVPOptionsViewController::eventFilter(watched, event);
}

void BVPAlternateMouseButtonsViewController::resetDeviceAssignmentSheet() {
    // The steps are 0 for no sheet, 1 for choosing the switch type, 2 for editing a physical
    // switch, 3 for awaiting the input of a new switch, 4 for editing a facial expression, 5 for
    // awaiting a replacement input and 6 for an error message. Staying at another value would
    // block the next sheet, since opening requires 0.
    _sheetMode = 0;
    // Editing an expression disables and hides the name field, so both are undone for the next
    // use.
    _editViewNameTextField->setEnabled(true);
    _editViewNameTextField->clear();
    _editViewNameTextField->setPlaceholderText(QString());
    _editViewInputDescriptionLabel->clear();
    if (_editViewActionPopUp->count() > 0) _editViewActionPopUp->setCurrentIndex(0);
    _editViewNameContainer->show();
    _reassignmentHIDDictionary.reset();
    _reassignmentCustomName.reset();
    _deviceAssignmentHIDDictionary.reset();
    _editedTableViewEntry.reset();
    _actionFromUnassignedEditedEntry.reset();
}

void BVPAlternateMouseButtonsViewController::pressAddSwitch() { selectSwitchType(); }

void BVPAlternateMouseButtonsViewController::pressEditSwitch(const Entry::Ptr& entry) {
    if (entry) editTableViewEntry(entry);
}

void BVPAlternateMouseButtonsViewController::selectSwitchType() {
    // One sheet at a time: a request that arrives while another is in progress is ignored, which
    // protects the entry being edited.
    if (_sheetMode != 0) return;
    configureForSelectingSwitchType();
    beginSheet();
}

void BVPAlternateMouseButtonsViewController::editTableViewEntry(const Entry::Ptr& entry) {
    if (!entry || _sheetMode != 0) return;
    // Set before configuring, because the first page is chosen by looking at this entry.
    _editedTableViewEntry = entry;
    configureForEditingGenericTableViewEntry();
    beginSheet();
}

void BVPAlternateMouseButtonsViewController::configureForSelectingSwitchType() {
    if (_sheetMode != 0) return;
    const bool camera = cameraPresent();
    // Both are needed: a camera, and a tracker that supports at least one expression. The
    // supported list is not even asked for without a camera.
    const bool expressionPossible = camera && !supportedExpressions().isEmpty();
    _facialExpressionRadioButton->setEnabled(expressionPossible);
    const QString title = BVPLOCSTR(camera ? "alternateMouseButtons.switch.facialExpression"
                                           : "alternateMouseButtons.switch.facialExpression.noCamera");
    _facialExpressionRadioButton->setText(title);
    _facialExpressionRadioButton->setAccessibleName(title);
    // An edited entry decides the preset. Without one, the radio buttons keep the choice from the
    // last time, as the reset does not touch them.
    if (_editedTableViewEntry) {
        const bool expression = expressionPossible && _editedTableViewEntry->userSwitch() &&
                                _editedTableViewEntry->userSwitch()->isExpression();
        (expression ? _facialExpressionRadioButton : _physicalSwitchRadioButton)->setChecked(true);
    } else if (!expressionPossible && _facialExpressionRadioButton->isChecked()) {
        _physicalSwitchRadioButton->setChecked(true);  // a choice that is no longer offered
    }
    _deviceAssignmentWindowController->configureArrangedViews(
        {_pickExpressionTypeView, _deviceAssignmentWindowController->deviceAssignmentConfirmationView3()});
    // From here on Next is accepted; deviceAssignmentWindowControllerNext closes the sheet in
    // other modes.
    _sheetMode = 1;
    (_facialExpressionRadioButton->isChecked() ? _facialExpressionRadioButton : _physicalSwitchRadioButton)
        ->setFocus(Qt::OtherFocusReason);
}

// Leaves the type page for the matching next step. Choosing facial expression while its button is
// disabled closes the sheet.
void BVPAlternateMouseButtonsViewController::deviceAssignmentWindowControllerNext(BVPDeviceAssignmentWindowController&) {
    if (_sheetMode != 1) return endSheet();
    const bool physical = _physicalSwitchRadioButton->isChecked();
    const bool facial = _facialExpressionRadioButton->isChecked();
    if (_editedTableViewEntry) {
        const auto& stored = _editedTableViewEntry->userSwitch();
        // The old entry is kept only if it is assigned and its stored kind matches the choice.
        // Otherwise a new entry gets built; for a placeholder row the action lives on in
        // _actionFromUnassignedEditedEntry.
        if ((physical && !(stored && stored->isHID())) || (facial && !(stored && stored->isExpression())) ||
            !_editedTableViewEntry->assigned())
            _editedTableViewEntry.reset();
    }
    if (physical) configureForAddingPhysicalSwitch();
    else if (facial && _facialExpressionRadioButton->isEnabled()) configureForEditingFacialExpression();
    else endSheet();
}

void BVPAlternateMouseButtonsViewController::configureForAddingPhysicalSwitch() {
    if (_sheetMode != 1) return;
    // The mode is set before the window starts to wait, because input is accepted only in modes 3
    // and 5.
    _sheetMode = 3;
    _deviceAssignmentWindowController->configureForExternalInputAssignment();
}

// Receives the input that the user pressed. An entry still being edited means its input is
// replaced; without one, a new switch is made.
void BVPAlternateMouseButtonsViewController::deviceAssignmentWindowControllerDidUpdateDeviceAssignment(
    BVPDeviceAssignmentWindowController&, const BVSwitchDescription& description) {
    if (_sheetMode != 3 && _sheetMode != 5) return endSheet();
    _deviceAssignmentHIDDictionary = description;
    if (_editedTableViewEntry) deviceReassignmentComplete();
    else deviceAssignmentComplete();
}

// Builds a throwaway switch carrying the new input and checks that, so a refused input leaves the
// entry untouched. An edited switch keeps its other data in the copy, a placeholder supplies its
// action, and with no entry a bare switch is checked.
bool BVPAlternateMouseButtonsViewController::validateAssignmentOfHIDDictionary(const BVSwitchDescription& description,
                                                                              const Entry::Ptr& entry,
                                                                              BVPSwitchError* error) const {
    BVUserSwitch candidate;
    if (entry && entry->userSwitch()) {
        candidate = *entry->userSwitch();
        if (candidate.isHID()) candidate.hidDictionary = description;
    } else if (entry) {
        candidate = *entry->userSwitchWithHIDDictionary(description);
    } else {
        candidate.kind = BVUserSwitch::Kind::hid;
        candidate.hidDictionary = description;
    }
    return bvp_validateWithinSwitchesForActionTypes(candidate, BVUserSwitchActionTypes(), true, error);
}

// Turns accepted input into a new entry and moves on to the edit page. The entry is held in
// _editedTableViewEntry and joins the table only when Done is pressed.
void BVPAlternateMouseButtonsViewController::deviceAssignmentComplete() {
    if (!_deviceAssignmentHIDDictionary) return endSheet();
    BVPSwitchError error;
    if (!validateAssignmentOfHIDDictionary(*_deviceAssignmentHIDDictionary, nullptr, &error)) {
        // A refusal with a text goes to the error page, where the user can try again. Without a
        // text there is nothing to show, so the sheet closes.
        if (error.localizedDescription.isEmpty()) return endSheet();
        return configureForError(error.localizedDescription);
    }
    Entry::Ptr entry = Entry::initWithHIDDictionary(*_deviceAssignmentHIDDictionary);
    // When the sheet was opened from a placeholder row, the new switch takes over that row's
    // action, so the user need not pick it again.
    if (_actionFromUnassignedEditedEntry) entry->setAction(*_actionFromUnassignedEditedEntry);
    _deviceAssignmentHIDDictionary.reset();
    updateEditedTableViewEntry(entry);
    configureForEditingPhysicalSwitchTableViewEntry();
    configureForEditingShown();
}

void BVPAlternateMouseButtonsViewController::deviceReassignmentComplete() {
    if (!_deviceAssignmentHIDDictionary || !_editedTableViewEntry) return endSheet();
    BVPSwitchError error;
    if (!validateAssignmentOfHIDDictionary(*_deviceAssignmentHIDDictionary, _editedTableViewEntry, &error)) {
        if (error.localizedDescription.isEmpty()) return endSheet();
        return configureForError(error.localizedDescription);
    }
    // The new input is only set aside here. The entry itself gets it in endEditingDone, so
    // cancelling the edit keeps the old input.
    _reassignmentHIDDictionary = _deviceAssignmentHIDDictionary;
    _deviceAssignmentHIDDictionary.reset();
    configureForEditingPhysicalSwitchTableViewEntry();
    configureForEditingShown();
}

void BVPAlternateMouseButtonsViewController::updateEditedTableViewEntry(const Entry::Ptr& entry) {
    if (!_editedTableViewEntry || !entry || !_editedTableViewEntry->isEqual(*entry)) _editedTableViewEntry = entry;
}

// Picks the first page for an entry: the expression page, the physical switch page, or the type
// page if nothing is assigned yet.
void BVPAlternateMouseButtonsViewController::configureForEditingGenericTableViewEntry() {
    const Entry::Ptr& entry = _editedTableViewEntry;
    if (entry && entry->assigned() && entry->expression()) return configureForEditingFacialExpression();
    if (entry && entry->assigned()) return configureForEditingPhysicalSwitchTableViewEntry();
    // Remembered separately because Next drops a placeholder entry, and the action would be lost
    // with it.
    if (entry) _actionFromUnassignedEditedEntry = entry->action();
    configureForSelectingSwitchType();
}

void BVPAlternateMouseButtonsViewController::configureForEditingPhysicalSwitchTableViewEntry() {
    // An entry without an input has nothing to edit yet, so the input is asked for first. Modes 5
    // and 6 are exempt because they come from that very step and would otherwise loop back to it.
    if (_editedTableViewEntry && !_editedTableViewEntry->assigned() && _sheetMode != 5 && _sheetMode != 6)
        return reassign();
    _sheetMode = 2;
    _deviceAssignmentWindowController->configureArrangedViews(
        {_editView, _deviceAssignmentWindowController->deviceAssignmentConfirmationView1()});
    if (_editedTableViewEntry) selectActionInPopUp(_editedTableViewEntry->action());
    _editViewNameContainer->show();
    _editViewNameTextField->setEnabled(true);
    _editViewNameTextField->clear();
    const QString rowName = _editedTableViewEntry ? _editedTableViewEntry->localizedCustomName().value_or(QString()) : QString();
    // A name typed before reassigning wins over the stored one. If the row is called "Left" and
    // the user typed "Right" and then pressed reassign, the field shows "Right" on return.
    if (_reassignmentCustomName && !_reassignmentCustomName->isEmpty()) _editViewNameTextField->setText(*_reassignmentCustomName);
    else if (!rowName.isEmpty()) _editViewNameTextField->setText(rowName);

    // A newly captured input is described in preference to the stored one, so the label matches
    // what Done will save.
    std::optional<BVSwitchDescription> description = _reassignmentHIDDictionary;
    if (!description && _editedTableViewEntry) description = _editedTableViewEntry->hidDictionary();
    const QString input = description ? bvSwitch_inputName(*description).value_or(QString()) : QString();
    _editViewInputDescriptionLabel->clear();
    _editViewNameTextField->setPlaceholderText(QString());
    if (!input.isEmpty()) {
        _editViewInputDescriptionLabel->setText(
            BVPLOCSTR("switch.deviceAssignmentInputWarning.label").arg(input, BVPLOCSTR("alternateMouseButtons.productName")));
        // Shows the input's own name in the empty field without making it the custom name, since
        // endEditingDone reads text() and a placeholder is not part of that.
        _editViewNameTextField->setPlaceholderText(input);
    }
    _deviceAssignmentWindowController->configureDoneViewAllowingDone(true, true);
}

void BVPAlternateMouseButtonsViewController::configureForEditingShown() {
    // isHidden() is tested instead of isVisible() because this can run before the sheet is on
    // screen, when isVisible() is false for the children of an unshown window.
    if (_editViewNameTextField->isEnabled() && !_editViewNameContainer->isHidden())
        _editViewNameTextField->setFocus(Qt::OtherFocusReason);
    else if (_sheetMode == 4)
        _facialExpressionPopUpButton->setFocus(Qt::OtherFocusReason);
}

void BVPAlternateMouseButtonsViewController::deviceAssignmentWindowControllerReassign(BVPDeviceAssignmentWindowController&) {
    if (_sheetMode == 2) reassign();
    else endSheet();
}

void BVPAlternateMouseButtonsViewController::reassign() {
    // Mode 2 is the edit page, and mode 0 is an unassigned entry whose sheet is not open yet.
    if (_sheetMode != 2 && _sheetMode != 0) return;
    // Saved because the edit page clears and refills the field when it is shown again.
    _reassignmentCustomName = _editViewNameTextField->text();
    _sheetMode = 5;
    _deviceAssignmentWindowController->configureForExternalInputAssignment();
}

void BVPAlternateMouseButtonsViewController::configureForEditingFacialExpression() {
    if (_sheetMode != 0 && _sheetMode != 1) return;
    _sheetMode = 4;
    // Has to run before the pop-up is read below, since it decides which expressions are offered
    // and which are disabled.
    setupFacialExpressionPopUpButtonReturningSuccess();
    // The name is not editable for an expression, but the field keeps carrying it: endEditingDone
    // reads the name from there in this mode too. It is therefore filled below although nobody
    // sees it.
    _editViewNameContainer->hide();
    _editViewNameTextField->setEnabled(false);
    _editViewNameTextField->clear();
    std::optional<unsigned> shown;
    if (_editedTableViewEntry && _editedTableViewEntry->expression()) {
        shown = _editedTableViewEntry->expression();
        const int index = _facialExpressionPopUpButton->findData(*shown);
        if (index >= 0) _facialExpressionPopUpButton->setCurrentIndex(index);
        selectActionInPopUp(_editedTableViewEntry->action());
        // Putting in the stored name means that Done sees no change when nothing else was altered.
        // A new switch gets the name of the expression instead.
        _editViewNameTextField->setText(_editedTableViewEntry->localizedCustomName().value_or(QString()));
    } else {
        shown = altMouseSelectedTag(_facialExpressionPopUpButton);
        if (shown) updateEditViewNameTextFieldForExpression(*shown);
        if (_actionFromUnassignedEditedEntry) selectActionInPopUp(*_actionFromUnassignedEditedEntry);
    }
    _editViewInputDescriptionLabel->clear();
    if (shown) updateFacialExpressionDescriptionForExpression(*shown);
    _deviceAssignmentWindowController->configureArrangedViews(
        {_pickFacialExpressionView, _editView, _deviceAssignmentWindowController->deviceAssignmentConfirmationView1()});
    // Done needs an expression to store: none is selected when the pop-up is
    // empty (no expression supported) or every expression is taken.
    const bool expressionChosen = altMouseItemEnabled(_facialExpressionPopUpButton, _facialExpressionPopUpButton->currentIndex());
    _deviceAssignmentWindowController->configureDoneViewAllowingDone(expressionChosen, false);
    configureForEditingShown();
}

bool BVPAlternateMouseButtonsViewController::setupFacialExpressionPopUpButtonReturningSuccess() {
    // Head mouse switches are included beside the table's own, so that an expression already used
    // there is taken into account as well. The switch being edited is passed separately.
    const QList<BVUserSwitch> possible = switchesFromTableView() + BVEnabledHeadMouseSwitches();
    std::optional<BVUserSwitch> editing;
    if (_editedTableViewEntry) editing = _editedTableViewEntry->userSwitch();
    bool allDisabled = true;
    BVPSwitchError error;
    const bool filled = BVPDeviceAssignmentWindowController::configureFacialExpressionPopUpButton(
        _facialExpressionPopUpButton, possible, editing, true, &allDisabled, &error);
    return filled && allDisabled;
}

void BVPAlternateMouseButtonsViewController::facialExpressionPopUpButtonSelectionChanged(QObject* sender) {
    auto* popUp = qobject_cast<QComboBox*>(sender);
    if (!popUp) return;
    const std::optional<unsigned> expression = altMouseSelectedTag(popUp);
    if (!expression) return;
    updateFacialExpressionDescriptionForExpression(*expression);
    // Keeps the hidden name in step with the chosen expression, which also replaces an earlier
    // custom name when the user picks another expression.
    updateEditViewNameTextFieldForExpression(*expression);
    // The pop-up can hold disabled items, so Done is evaluated again for each new choice.
    if (_sheetMode == 4)
        _deviceAssignmentWindowController->configureDoneViewAllowingDone(altMouseItemEnabled(popUp, popUp->currentIndex()),
                                                                        false);
}

void BVPAlternateMouseButtonsViewController::updateFacialExpressionDescriptionForExpression(unsigned expression) {
    _editViewInputDescriptionLabel->setText(Platform::BVMotionTracker::expressionExplanation(expression));
}

void BVPAlternateMouseButtonsViewController::updateEditViewNameTextFieldForExpression(unsigned expression) {
    _editViewNameTextField->setText(Platform::BVMotionTracker::expressionName(expression));
}

void BVPAlternateMouseButtonsViewController::addFacialExpressionIfNecessary() {
    // An entry being edited keeps its identity and gets the new expression in endEditingDone. A
    // new one is needed only when a switch is being added.
    if (_editedTableViewEntry) return;
    if (const std::optional<unsigned> expression = altMouseSelectedTag(_facialExpressionPopUpButton))
        _editedTableViewEntry = Entry::initWithExpression(*expression);
}

void BVPAlternateMouseButtonsViewController::deviceAssignmentWindowControllerDone(BVPDeviceAssignmentWindowController&) {
    if (_sheetMode == 2) return endEditingDone();
    if (_sheetMode == 4) {
        // Checked once more before an entry is made, because an entry without a usable expression
        // must not be stored. The sheet stays open so that another one can be picked.
        if (!altMouseItemEnabled(_facialExpressionPopUpButton, _facialExpressionPopUpButton->currentIndex())) return;
        addFacialExpressionIfNecessary();
        return endEditingDone();
    }
    endSheet();
}

// Copies the sheet's values into the entry and writes once, and only if something differs. An
// entry taken from the table is shared with it, so these setters change the row directly; a new
// entry or one from an outdated list is put in below.
void BVPAlternateMouseButtonsViewController::endEditingDone() {
    // A copy of the pointer and not a reference, because the member is reset before the entry is
    // finished with.
    const Entry::Ptr entry = _editedTableViewEntry;
    if (!entry) return endSheet();
    bool changed = false;
    if (_sheetMode == 4) {
        if (const auto expression = altMouseSelectedTag(_facialExpressionPopUpButton); expression && expression != entry->expression()) {
            entry->setExpression(expression);
            changed = true;
        }
    }
    if (const auto action = altMouseSelectedTag(_editViewActionPopUp); action && *action != entry->action()) {
        entry->setAction(*action);
        changed = true;
    }
    const QString name = _editViewNameTextField->text();
    // An entry without a custom name compares as an empty text, so leaving the field empty is not
    // a change.
    if (name != entry->localizedCustomName().value_or(QString())) {
        entry->setCustomName(name);
        changed = true;
    }
    if (_sheetMode == 2 && _reassignmentHIDDictionary) {
        if (_reassignmentHIDDictionary != entry->hidDictionary()) {
            entry->setHidDictionary(_reassignmentHIDDictionary);
            changed = true;
        }
        _reassignmentHIDDictionary.reset();
    }
    if (entry->assigned() && BVPIndexOfEqualAlternateMouseButtonsEntry(_tableViewEntries, *entry) < 0) {
        // The rows may have been rebuilt while the sheet was open, leaving this entry as a
        // separate object. If a row with the same uuid exists it is replaced, which avoids listing
        // the switch twice; otherwise the entry is appended as new.
        const Entry::Ptr existing = tableViewEntryForUUID(entry->userSwitch()->uuid);
        const qsizetype index = existing ? _tableViewEntries.indexOf(existing) : -1;
        if (index >= 0) _tableViewEntries[index] = entry;
        else _tableViewEntries.append(entry);
        changed = true;
    }
    _editedTableViewEntry.reset();
    // The write rebuilds the rows, and a new switch then takes the place of the placeholder with
    // the same action.
    if (changed) writeTableViewToPreferences();
    endSheet();
}

void BVPAlternateMouseButtonsViewController::endEditingCancel() {
    _reassignmentHIDDictionary.reset();
    _editedTableViewEntry.reset();
    endSheet();
}

// Accepted only while input is awaited, which is the step that errorOK later returns to.
void BVPAlternateMouseButtonsViewController::configureForError(const QString& text) {
    if (_sheetMode != 3 && _sheetMode != 5) return;
    _sheetMode = 6;
    _deviceAssignmentWindowController->configureForWarning(text);
}

void BVPAlternateMouseButtonsViewController::deviceAssignmentWindowControllerOK(BVPDeviceAssignmentWindowController&) {
    if (_sheetMode == 6) errorOK();
    else endSheet();
}

void BVPAlternateMouseButtonsViewController::errorOK() {
    // Mode 6 does not record where it came from, so the step is worked out again: with an entry
    // its input is being replaced, without one a new switch is being added.
    _sheetMode = _editedTableViewEntry ? 5 : 3;
    _deviceAssignmentWindowController->configureForExternalInputAssignment();
}

// Cancel goes back one step where an edit page lies behind, and closes the sheet otherwise.
void BVPAlternateMouseButtonsViewController::deviceAssignmentWindowControllerCancel(BVPDeviceAssignmentWindowController&) {
    switch (_sheetMode) {
    case 2:
    case 4: return endEditingCancel();
    case 5: return deviceReassignmentCancel();
    case 6: return errorCancel();
    default: return endSheet();
    }
}

void BVPAlternateMouseButtonsViewController::deviceReassignmentCancel() {
    // An assigned entry still has its old input, so the user returns to its edit page with the
    // typed name restored. An entry without an input has no such page, and the sheet closes.
    if (_editedTableViewEntry && _editedTableViewEntry->assigned()) {
        configureForEditingPhysicalSwitchTableViewEntry();
        configureForEditingShown();
        return;
    }
    _editedTableViewEntry.reset();
    endSheet();
}

// Cancelling the message gives up on the refused input but not on the edit. For a new switch there
// is no entry yet, so the sheet ends.
void BVPAlternateMouseButtonsViewController::errorCancel() {
    if (_editedTableViewEntry && _editedTableViewEntry->assigned()) {
        configureForEditingPhysicalSwitchTableViewEntry();
        configureForEditingShown();
        return;
    }
    endSheet();
}

#include "moc_BVPAlternateMouseButtonsViewController.cpp"
