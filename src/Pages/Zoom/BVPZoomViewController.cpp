/*
 * Runs the zoom pane, carrying values between the stored zoom and hover-text settings, the two
 * page models, the classic widgets and the display map. Construction builds the classic interface,
 * reads the settings once and then starts listening for changes; prepareForPage() decides when a
 * page needs another read. The classic sheets open an undoable stretch of changes, and their
 * finished signal commits it or takes it back. Screen changes and zoom-mode changes both lead to
 * _handleAvailableDisplaysUpdated(), which repairs the stored display and refills the map, the
 * pop-up and the page's picker.
 */
#include "Pages/Zoom/BVPZoomViewController.h"

#include "Framework/BVPUtilities.h"
#include "Pages/HoverText/BVPHoverTextOptionsSheetController.h"
#include "Pages/HoverText/BVPHoverShownModifier.h"
#include "Pages/HoverText/BVPHoverTextViewModel.h"
#include "Pages/Zoom/BVPZoomClassicView.h"
#include "Pages/Zoom/ZoomShownValues.h"
#include "Platform/DisplayService.h"
#include "Platform/FeatureFlagService.h"
#include "Platform/NotificationCenter.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Scheduler.h"
#include "Platform/Services.h"
#include "Platform/Support/BVHoverText.h"
#include "Platform/Support/BVModifiersController.h"
#include "Platform/Support/BVPreferences.h"
#include "Platform/Support/BVSettingsDomain.h"
#include "Platform/Support/BVUtilities.h"
#include "Platform/Support/BVZoom.h"
#include "Platform/Support/BVZoomResizeMode.h"
#include "Platform/VisualsAgent.h"
#include "Vistra/Accessibility.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <algorithm>
#include <QMessageBox>
#include <utility>

using Platform::DisplayID;

namespace {

constexpr std::uint32_t kZoomInHotKey = 17;
constexpr std::uint32_t kZoomOutHotKey = 19;
constexpr std::uint32_t kToggleZoomHotKey = 15;

// The device capability that tells a touch strip is present.
const QString kDynamicFunctionRowCapability = QStringLiteral("DynamicFunctionRow");

Platform::Services& services() { return Platform::Services::current(); }

// A window-modal alert on window (application-modal without one); closing it does nothing more.
void showAlert(QWidget* window, const char* title, const char* info) {
    // open() returns at once, so the alert has to live on the heap and delete itself when it is
    // closed.
    auto* alert = new QMessageBox(QMessageBox::Warning, BVPLOCSTR(title), BVPLOCSTR(title), QMessageBox::Ok, window);
    alert->setAttribute(Qt::WA_DeleteOnClose);
    alert->setInformativeText(BVPLOCSTR(info));
    alert->setWindowModality(window ? Qt::WindowModal : Qt::ApplicationModal);
    alert->open();
}

QString descriptionKey(const char* feature, BVHoverTextModifier modifier) {
    // Any modifier other than option and control is described as command. "HoverText" with option
    // gives "HoverText.description.option".
    const char* suffix = modifier == kBVHoverTextModifierOption    ? "option"
                         : modifier == kBVHoverTextModifierControl ? "control"
                                                                   : "command";
    return QStringLiteral("%1.description.%2").arg(QLatin1String(feature), QLatin1String(suffix));
}

} // namespace

BVPZoomViewController::BVPZoomViewController(QObject* parent) : BVPOptionsViewController(parent) {
    // Read before the first display refresh, which names the displays and
    // picks the stored one.
    _zoomSettings = &BVZoomSettings::shared();
    // Passed on when display names are told apart. Without a model name the member keeps its
    // initial value.
    if (const auto name = services().displays().computerModelName()) _computerModelName = *name;

    _pageModel = std::make_unique<BVPZoomViewModel>();
    _pageModel->setDelegate(this);
    _hoverModel = std::make_unique<BVPHoverTextViewModel>();
    _hoverModel->setDelegate(this);

    auto* combo = new QComboBox;
    combo->setGeometry(0, 0, 50, 23);
    combo->setFixedWidth(150);
    combo->setAccessibleName(BVPLOCSTR("zoom.scrollGestureSelectModifier"));
    _scrollWheelModifierComboVistra = combo;
    _scrollWheelModifierController = new BVModifiersController(combo);
    // The field that records held keys and the list of single keys are parts
    // of the one control: each reads as the control does.
    _scrollWheelModifierController->modifiersFieldEditor()->setAccessibleName(combo->accessibleName());
    Vistra::exposeKeyCapture(_scrollWheelModifierController->modifiersFieldEditor());
    combo->view()->setAccessibleName(combo->accessibleName());
    _pageModel->scrollZoomModifiersPopUpButton = combo;

    // Must come before the first read, which writes into the classic checkbox, labels and shortcut
    // fields.
    buildClassicInterface();
    // The one read of a new controller; the page built next uses it.
    readPreferences(nullptr);
    // Set after the read, because readPreferences() clears _freshRead itself. The first page of
    // each kind then uses up its flag instead of reading again.
    _freshRead = true;
    _hoverFreshRead = true;
    // Needs the pop-up, the arrangement view and the page model made above, since it fills all
    // three.
    _handleAvailableDisplaysUpdated();
    viewDidLoad();

    setNotificationOfInterest(QString::fromLatin1(BVDomainNearLookSettingsDidChangeNotification));
    // A mode change also changes whether the display choice is offered, so it leads to a full
    // display refresh and not only to new visibility flags.
    _zoomSettings->zoomMode.onChange(this, [this](const BVZoomMode&) { zoomModeDidChange(); });
    // Whether a touch strip is present can change while the pane runs.
    _glowRailObserver = services().distributedCenter().observe(
        Platform::PreferenceStore::defaultNotificationName(Platform::FeatureFlagService::domain),
        [this](const Platform::Notification&) { _updateGlowRailZoomOptionsVisibility(); });
    listenToHoverText();
    // Gives the settings writeQuietly() as their way to store, so a change made on this page does
    // not come back to it as a zoom notification.
    _zoomSettings->writeThrough(this, [this](const std::function<bool()>& write) { return writeQuietly(write); });
}

void BVPZoomViewController::listenToHoverText() {
    // For the life of the controller: a quiet write stops only the zoom
    // notification, so the hover-text model reads the page's own hover writes
    // back too.
    _hoverTextObserver = services().distributedCenter().observe(
        QString::fromLatin1(BVDomainHoverTextSettingsDidChangeNotification),
        [this](const Platform::Notification&) { _didChangeHoverTextParameters(); });
}

void BVPZoomViewController::showStoredAfterRefusal() {
    // Rereads the store into the model, the classic checkbox and the descriptions, so a value that
    // was not stored is no longer shown.
    _hoverModel->readPreferences();
    _updateHoverTextPreferences();
}

bool BVPZoomViewController::writeHoverSetting(const std::function<bool()>& write) {
    const bool written = writeQuietly(write);
    // Runs whether or not the write succeeded. It costs little, since it returns early while the
    // two modifiers are unchanged.
    wordHoverDescriptions();
    return written;
}

void BVPZoomViewController::prepareForPage(BVPPanel panel) {
    if (panel != BVPPanel::hoverText) {
        // The exchange uses up the flag: the first page after construction takes the constructor's
        // read, and later ones read again. A read in between clears the flag too, so even the
        // first page then reads afresh.
        if (!std::exchange(_freshRead, false)) readPreferences(nullptr);
        return;
    }
    // The hover-text page has its own flag and rereads only the hover settings, not the whole zoom
    // pane.
    if (std::exchange(_hoverFreshRead, false)) return;
    _hoverModel->readPreferences();
    _updateHoverTextPreferences();
}

BVPZoomViewController::~BVPZoomViewController() {
    // Unsubscribes before the widgets go, because a display refresh would use the arrangement view
    // and the classic pop-up.
    services().displays().removeObserver(this);
    _scrollWheelModifierComboVistra.reset();
    _zoomDisplayArrangeView.reset();
    _classic.reset();
}

// The classic interface, built in code and wired to the classic actions; the
// arrangement view stands alone, for the sheet that shows it.
void BVPZoomViewController::buildClassicInterface() {
    _classic = new BVPZoomClassicView;
    BVPZoomClassicView* v = _classic;
    _zoomDisplayPopUpButton = v->zoomDisplayPopUpButton;
    _scrollWheelModifierCombo = v->scrollWheelModifierCombo;
    _zoomToggleKeyText = v->zoomToggleKeyText;
    _zoomInKeyText = v->zoomInKeyText;
    _zoomOutKeyText = v->zoomOutKeyText;
    for (QWidget* container : {v->zoomStyleAndDisplayContainerView, v->advancedContainerView, v->hoverTextContainerView})
        container->setAttribute(Qt::WA_PaintUnclipped);
    // Sent while the pointer or the keys move through the open list, before anything is chosen, so
    // the map can show which display an entry means.
    connect(_zoomDisplayPopUpButton, &QComboBox::highlighted, this, [this](int index) { menuWillHighlightItem(index); });
    // clicked() comes from a press and not from setChecked(), so showing the stored value in
    // _updateHoverTextPreferences() does not trigger a write.
    connect(v->hoverTextCheckbox, &QCheckBox::clicked, this, [this, v] { pressHoverTextCheckbox(v->hoverTextCheckbox); });
    // Each button sends its action with itself as the sender.
    const auto wire = [this](QPushButton* button, void (BVPZoomViewController::*action)(QObject*)) {
        connect(button, &QPushButton::clicked, this, [this, button, action] { (this->*action)(button); });
    };
    wire(v->hoverTextMoreOptionButton, &BVPZoomViewController::pressHoverTextMoreOption);
    wire(v->advancedZoomOptionsButton, &BVPZoomViewController::handleAdvancedZoomOptionsButtonPressed);
    wire(v->advancedZoomOptionsOKButton, &BVPZoomViewController::handleAdvancedZoomOptionsSheetOKButtonPressed);
    wire(v->advancedZoomOptionsCancelButton, &BVPZoomViewController::handleAdvancedZoomOptionsSheetCancelButtonPressed);
    wire(v->zoomDisplayOptionsButton, &BVPZoomViewController::handleZoomDisplayOptionsButtonPressed);
    wire(v->zoomDisplayOptionsOKButton, &BVPZoomViewController::handleZoomDisplayOptionsSheetOKButtonPressed);
    wire(v->zoomDisplayOptionsCancelButton, &BVPZoomViewController::handleZoomDisplayOptionsSheetCancelButtonPressed);
    // Each sheet ends in one place: a return code of 1 keeps the changes.
    // A closed sheet goes back to the classic interface, which owns it.
    for (QDialog* sheet : {v->advancedZoomOptionsWindow, v->zoomDisplayOptionsWindow})
        connect(sheet, &QDialog::finished, this, [this, sheet](int result) {
            // Closing the sheet with Escape finishes with 0, so it takes the changes back just as
            // Cancel does.
            if (result == 1) _zoomSettings->commitUndoableModifications();
            else _zoomSettings->undoModifications();
            if (_classic && sheet->parentWidget() != _classic) sheet->setParent(_classic, sheet->windowFlags());
        });

    _zoomDisplayArrangeView = new BVPZoomDisplayArrangeView;
}

QDialog* BVPZoomViewController::advancedZoomOptionsWindow() const { return _classic->advancedZoomOptionsWindow; }
QDialog* BVPZoomViewController::zoomDisplayOptionsWindow() const { return _classic->zoomDisplayOptionsWindow; }
QTabWidget* BVPZoomViewController::advancedOptionsTabView() const { return _classic->advancedOptionsTabView; }
QCheckBox* BVPZoomViewController::hoverTextCheckbox() const { return _classic->hoverTextCheckbox; }
QLabel* BVPZoomViewController::hoverTextDesc() const { return _classic->hoverTextDesc; }

void BVPZoomViewController::validateControls() {
    // A forced preference is not the user's to change, so its checkbox is disabled before the base
    // class validates the rest.
    _classic->hoverTextCheckbox->setEnabled(!BVPreferenceIsForced(QString::fromLatin1(BVHoverTextEnabledKey)));
    BVPOptionsViewController::validateControls();
}

// A classic sheet, window-modal over the host window (application-modal without one).
void BVPZoomViewController::beginClassicSheet(QDialog* sheet) {
    if (sheet->isVisible()) return;
    if (QWidget* parent = window()) {
        // The flags are passed along because setParent() without them clears them, which would
        // embed the dialog in the parent instead of leaving it a window.
        sheet->setParent(parent, sheet->windowFlags() | Qt::Dialog);
        sheet->setWindowModality(Qt::WindowModal);
    } else {
        sheet->setWindowModality(Qt::ApplicationModal);
    }
    sheet->open();
}

void BVPZoomViewController::handleAdvancedZoomOptionsButtonPressed(QObject*) {
    // Checked before the undoable stretch begins: a second press on an open sheet must not start
    // another one, because the sheet finishes only once.
    if (_classic->advancedZoomOptionsWindow->isVisible()) return;
    _zoomSettings->beginUndoableModifications();
    // Measures the tabs before the sheet is shown, so it opens at its final height.
    _updateContstraintsInAdvancedOptions();
    beginClassicSheet(_classic->advancedZoomOptionsWindow);
}

void BVPZoomViewController::handleAdvancedZoomOptionsSheetOKButtonPressed(QObject*) {
    // Result 1 makes the finished handler in buildClassicInterface() commit the changes; the
    // button itself stores nothing.
    _classic->advancedZoomOptionsWindow->done(1);
}

void BVPZoomViewController::handleAdvancedZoomOptionsSheetCancelButtonPressed(QObject*) {
    _classic->advancedZoomOptionsWindow->done(0);
}

void BVPZoomViewController::handleZoomDisplayOptionsButtonPressed(QObject*) {
    // Refreshes first, so the test below uses the displays connected now and not those of the last
    // notification.
    _handleAvailableDisplaysUpdated();
    // Also false when two displays are connected but the zoom mode is not full screen.
    if (!_showZoomDisplayOptions) {
        showAlert(window(), "zoom.display.alert.noExternal.title", "zoom.display.alert.noExternal.info");
        return;
    }
    if (_classic->zoomDisplayOptionsWindow->isVisible()) return;
    _zoomSettings->beginUndoableModifications();
    beginClassicSheet(_classic->zoomDisplayOptionsWindow);
}

void BVPZoomViewController::handleZoomDisplayOptionsSheetOKButtonPressed(QObject*) {
    _classic->zoomDisplayOptionsWindow->done(1);
}

void BVPZoomViewController::handleZoomDisplayOptionsSheetCancelButtonPressed(QObject*) {
    _classic->zoomDisplayOptionsWindow->done(0);
}

void BVPZoomViewController::dismissSheet(QObject* sender) {
    auto* widget = qobject_cast<QWidget*>(sender);
    // window() climbs from the control to its top-level window, so a button at any depth works.
    // Result 0 undoes the changes of a classic sheet. A sender that is no widget, or whose window
    // is no dialog, is ignored.
    if (auto* sheet = widget ? qobject_cast<QDialog*>(widget->window()) : nullptr) sheet->done(0);
}

void BVPZoomViewController::pressShowTextZoomColors(QObject*) {}

// The tab view is as tall as its tallest tab, so switching tabs never
// resizes the sheet.
void BVPZoomViewController::_updateContstraintsInAdvancedOptions() {
    QTabWidget* tabs = _classic->advancedOptionsTabView;
    tabs->setMinimumHeight(0);
    int tallest = 0;
    for (int i = 0; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        tallest = std::max(tallest, tabs->sizeHint().height());
    }
    // Measuring leaves the last tab in front, so the first one is brought back.
    if (tabs->count() > 0) tabs->setCurrentIndex(0);
    tabs->setMinimumHeight(tallest);
}

void BVPZoomViewController::viewDidLoad() {
    // Keeps the modifiers and the key of a shortcut in their usual order when the interface runs
    // from right to left.
    for (QLineEdit* field : {_zoomToggleKeyText.data(), _zoomInKeyText.data(), _zoomOutKeyText.data()})
        field->setLayoutDirection(Qt::LeftToRight);
    _updateGlowRailZoomOptionsVisibility();
    _updateZoomOptionsVisibility();
    // Replaces the list that the constructor's refresh had filled and reads the displays again.
    // The names given to the view in that refresh are kept, as setUp() does not touch them.
    _zoomDisplayArrangeView->setUp();
    _zoomDisplayArrangeView->setDelegate(this);
    _showZoomDisplayOptions = _hasEnoughEligibleDisplaysForZoomDisplay();
    // Screen changes may be told on any thread: the refresh runs on the main queue.
    QPointer<BVPZoomViewController> self(this);
    // The posted call may run after the controller is gone, so the guarded pointer is tested on
    // the main queue, right before it is used.
    services().displays().addObserver(this, [self](Platform::DisplayChange) {
        Platform::Scheduler::main().post([self] {
            if (self) self->_handleAvailableDisplaysUpdated();
        });
    });
    _updateHoverTextPreferences();
}

void BVPZoomViewController::readPreferences(QObject* sender) {
    ++_preferenceReads;
    // Any read uses up the constructor's fresh one, so a page prepared after a later read does not
    // count on the old values.
    _freshRead = false;
    BVPOptionsViewController::readPreferences(sender);
    if (_scrollWheelModifierController) _scrollWheelModifierController->update();

    const QString zoomIn = _getHotkeyText(kZoomInHotKey);
    const QString zoomOut = _getHotkeyText(kZoomOutHotKey);
    const QString toggle = _getHotkeyText(kToggleZoomHotKey);
    _setHotkeyText(_zoomInKeyText, zoomIn);
    _setHotkeyText(_zoomOutKeyText, zoomOut);
    _setHotkeyText(_zoomToggleKeyText, toggle);

    // The same three texts fill the classic fields above and, joined as lines in the order toggle,
    // in, out, the page's one description.
    _pageModel->updateProgrammatically([&] {
        _pageModel->zoomKeyComboInfo = QStringList{BVPLOCSTR("zoom.keyboardShortCutToggleZoom").arg(toggle),
                                                   BVPLOCSTR("zoom.keyboardShortCutZoomIn").arg(zoomIn),
                                                   BVPLOCSTR("zoom.keyboardShortCutZoomOut").arg(zoomOut)}
                                           .join(QLatin1Char('\n'));
        _pageModel->zoomDisplayArrangeView = _zoomDisplayArrangeView.data();
    });
    _updateHoverTextPreferences();
}

QObject* BVPZoomViewController::fieldEditorForObject(QObject* object) {
    if (!object || !_scrollWheelModifierController) return nullptr;
    // The classic control and the page's control share one editor, so either returns the same
    // field. Other objects get null and keep their usual editor.
    if (object == _scrollWheelModifierCombo.data() || object == _scrollWheelModifierComboVistra.data())
        return _scrollWheelModifierController->modifiersFieldEditor();
    return nullptr;
}

QString BVPZoomViewController::_getHotkeyText(std::uint32_t symbolicHotKey) {
    const QString text = BVPStringForSymbolicKey(symbolicHotKey);
    // A text of spaces only counts as unassigned. Otherwise the text is returned as it came,
    // untrimmed.
    if (text.trimmed().isEmpty()) return BVPLOCSTR("HOTKEY_UNASSIGNED");
    return text;
}

void BVPZoomViewController::_setHotkeyText(QLineEdit* field, const QString& text) {
    if (!field) return;
    // A default palette removes any colour set on the field, which then follows its surroundings
    // again.
    field->setPalette(QPalette());
    field->setText(text);
}

// The hover switches as stored, each written back as it is (the store posts
// nothing for a write that changes nothing), and the descriptions.
void BVPZoomViewController::_updateHoverTextPreferences() {
    const bool enabled = BVHoverTextIsEnabled();
    _classic->hoverTextCheckbox->setChecked(enabled);
    _hoverModel->updateProgrammatically([&] {
        _hoverModel->enableHoverText = enabled;
        _hoverModel->enableHoverTyping = BVHoverTypingIsEnabled();
        _hoverModel->enableHoverColor = BVHoverColorIsEnabled();
    });
    _hoverModel->writeBack(_hoverModel->enableHoverTyping);
    _hoverModel->writeBack(_hoverModel->enableHoverColor);
    // Null is not the classic checkbox, so this takes the other branch and writes the hover-text
    // switch back, like the two switches above.
    pressHoverTextCheckbox(nullptr);
    wordHoverDescriptions();
}

// The descriptions follow the hover modifiers: worded again only when one
// changed.
void BVPZoomViewController::wordHoverDescriptions() {
    const BVHoverTextModifier textModifier =
        BVPHoverShownModifier(BVHoverTextCurrentModifierSetting().key, BVHoverTextCurrentModifier());
    const BVHoverTextModifier colorModifier =
        BVPHoverShownModifier(BVHoverColorCurrentModifierSetting().key, BVHoverColorCurrentModifier());
    // The two modifiers are remembered as a pair, so a change in either rewords both descriptions.
    // With option and control the keys are "HoverText.description.option" and
    // "HoverColor.description.control".
    const std::pair<int, int> modifiers{int(textModifier), int(colorModifier)};
    if (_wordedHoverModifiers == modifiers) return;
    _wordedHoverModifiers = modifiers;
    const QString description = BVUtilities::localizedStringForKey(descriptionKey("HoverText", textModifier));
    _classic->hoverTextDesc->setText(description);
    _hoverModel->hoverTextDescription = description;
    _hoverModel->hoverColorDescription = BVUtilities::localizedStringForKey(descriptionKey("HoverColor", colorModifier));
}

// The classic switch writes what it shows, and the page then shows it too;
// otherwise the hover-text switch is written back as the page's model holds it.
void BVPZoomViewController::pressHoverTextCheckbox(QObject* sender) {
    // Only the classic checkbox itself counts as a user's press. Null or another sender leads to a
    // write-back of the model's value.
    const bool classic = _classic && sender == _classic->hoverTextCheckbox;
    if (!classic) {
        _hoverModel->writeBack(_hoverModel->enableHoverText);
        return;
    }
    const bool value = _classic->hoverTextCheckbox->isChecked();
    _hoverModel->updateProgrammatically([&] { _hoverModel->enableHoverText = value; });
    // After a successful write the model is read again, so it holds what the store kept and not
    // just what was pressed.
    if (writeQuietly([value] { return BVHoverTextIsEnabledSetting().set(value); })) _hoverModel->readPreferences();
}

void BVPZoomViewController::pressHoverTextMoreOption(QObject*) {
    // Made on the first press and kept, so later presses reuse the same sheet.
    if (!_hoverTextOptionsSheetController)
        _hoverTextOptionsSheetController = std::make_unique<BVPHoverTextOptionsSheetController>();
    QDialog* sheet = _hoverTextOptionsSheetController->window();
    // Returns before prepareToShow(), so pressing again does not prepare a sheet that is already
    // open.
    if (sheet->isVisible()) return;
    _hoverTextOptionsSheetController->prepareToShow();
    if (QWidget* parent = window()) {
        sheet->setParent(parent, sheet->windowFlags());
        sheet->setWindowModality(Qt::WindowModal);
    }
    sheet->open();
}

// Another writer's hover-text change: the model and the descriptions follow it.
void BVPZoomViewController::_didChangeHoverTextParameters() {
    _hoverModel->readPreferences();
    _updateHoverTextPreferences();
}

void BVPZoomViewController::handleZoomDisplayOptionsSheetZoomDisplayPopUpButtonSelectionChange(QObject*) {
    const auto& selected = _pageModel->zoomSelectedDisplay.get();
    // The classic sheet's choice: its Cancel takes it back.
    _zoomSettings->recordingUndoable([&] {
        // No selection is stored as 0, which stands for all displays.
        _zoomSettings->zoomDisplayID = selected ? BVDisplayID(selected->displayID()) : 0;
        // Read back from the setting just written, so the two IDs agree, including when both are
        // 0.
        _zoomSettings->lastZoomDisplayID = _zoomSettings->zoomDisplayID.get();
    });
}

void BVPZoomViewController::handleAdjustSizeAndLocationButtonPressed(QObject*) {
    if (!_zoomSettings->zoomEnabled.get()) {
        showAlert(window(), "zoom.sizeAndLocation.alert.title", "zoom.sizeAndLocation.alert.info");
        return;
    }
    // Called for its effect: it makes sure the connection to the agent exists before resize mode
    // is entered. The proxy it returns is not needed.
    _visualsAgent();
    BVVisualsAgentEnterZoomResizeMode();
}

void BVPZoomViewController::zoomDisplayArrangeViewHighlightedDisplayID(BVPZoomDisplayArrangeView*,
                                                                       DisplayID displayID) {
    // 0 means that no display is highlighted, so the frame on screen is hidden. For other IDs the
    // frame gets the rectangle from _boundsForDisplay(), which is empty when the display cannot be
    // read.
    if (displayID == 0) _visualsAgent().hideDisplayHighlight();
    else _visualsAgent().showDisplayHighlightWithDisplayBounds(_boundsForDisplay(displayID));
}

void BVPZoomViewController::zoomDisplayArrangeViewSelectedDisplayID(BVPZoomDisplayArrangeView*,
                                                                    DisplayID displayID) {
    // The choice ends the pointing, so the frame on the real display goes away before anything is
    // stored.
    _visualsAgent().hideDisplayHighlight();
    // Recorded as undoable, so Cancel on the sheet that shows the map restores both IDs together.
    _zoomSettings->recordingUndoable([&] {
        _zoomSettings->zoomDisplayID = BVDisplayID(displayID);
        _zoomSettings->lastZoomDisplayID = BVDisplayID(displayID);
    });
    // The picker beside the map shows the choice too.
    const auto& displays = _pageModel->zoomAvailableDisplays.get();
    const auto chosen = std::find_if(displays.begin(), displays.end(),
                                     [displayID](const auto& d) { return d->displayID() == displayID; });
    // A display missing from the picker leaves the picker as it is; the settings above have been
    // changed all the same.
    if (chosen != displays.end())
        _pageModel->updateProgrammatically([&] { _pageModel->zoomSelectedDisplay = *chosen; });
}

void BVPZoomViewController::menuWillHighlightItem(int index) {
    DisplayID id = 0;
    // Entry 0 stands for all displays, so entry 2 is _availableDisplays[1]. Entry 0, -1 and
    // indices past the end keep ID 0, which clears the highlight. The test for 1 comes first
    // because a negative index would turn huge in the cast.
    if (index >= 1 && std::size_t(index) <= _availableDisplays.size()) id = _availableDisplays[index - 1]->displayID();
    _zoomDisplayArrangeView->highlightDisplayWithID(id);
}

// Besides listing the displays it can change the stored zoom display, so callers must read that
// setting after this call and not before.
std::vector<DisplayID> BVPZoomViewController::_displayIDsEligibleForZoomDisplay() {
    const Platform::DisplayService& displays = services().displays();
    const auto online = displays.onlineDisplays();
    // When the online displays cannot be read the list is empty, which counts as too few to offer
    // a choice.
    if (!online) return {};
    const BVDisplayID current = BVZoomDisplayID();
    std::vector<DisplayID> eligible;
    for (const DisplayID d : *online) {
        const Platform::DisplayStatus status = displays.status(d);
        const bool zoomDisplay = displays.isZoomDisplay(d);
        // The display the window server zooms, stored: not the user's change.
        if (zoomDisplay && BVDisplayID(d) != current) {
            writeBack([&] {
                _zoomSettings->zoomDisplayID = BVDisplayID(d);
            });
        }
        // One of the three is enough: a display being zoomed stays eligible even if its status
        // says neither online nor active.
        if (status.online || zoomDisplay || status.active) eligible.push_back(d);
    }
    return eligible;
}

bool BVPZoomViewController::hasEnoughEligibleDisplays(std::size_t eligibleCount) const {
    // Choosing a display makes sense only in full-screen mode, so three displays in split-screen
    // mode still give false.
    return eligibleCount >= 2 && zoomShownMode(_zoomSettings->zoomMode) == BVZoomModeFullScreen;
}

bool BVPZoomViewController::_hasEnoughEligibleDisplaysForZoomDisplay() {
    return hasEnoughEligibleDisplays(_displayIDsEligibleForZoomDisplay().size());
}

// Despite its name this restores nothing: it answers the stored zoom display.
DisplayID BVPZoomViewController::_restoreLastConnectedZoomDisplayIfNeeded() {
    return DisplayID(_zoomSettings->zoomDisplayID.get());
}

void BVPZoomViewController::_handleAvailableDisplaysUpdated() {
    const Platform::DisplayService& displays = services().displays();
    // Read once before the repair, because the repair overwrites the setting and still needs the
    // old ID to remember it.
    const BVDisplayID stored = BVZoomDisplayID();
    // The repair must come before the eligible displays are listed. If 2 is stored but gone and
    // the window server zooms 3, this stores 0 and remembers 2, and the listing then stores 3. In
    // the other order the 3 would be reset to 0.
    if (stored != 0 && BVZoomDisplayIsEnabled() && !displays.isZoomDisplay(DisplayID(stored))) {
        // Its display is gone: zoom follows any display, and the choice is
        // kept for later. A repair, not the user's change: a write-back.
        writeBack([&] {
            _zoomSettings->zoomDisplayID = 0;
            _zoomSettings->lastZoomDisplayID = stored;
        });
    }
    const std::vector<DisplayID> eligible = _displayIDsEligibleForZoomDisplay();
    const bool enough = hasEnoughEligibleDisplays(eligible.size());
    _showZoomDisplayOptions = enough;
    // The map follows the online displays even when there are too few for a choice, so it is
    // rebuilt in either case.
    _zoomDisplayArrangeView->updateDisplayProxies();

    _zoomDisplayPopUpButton->clear();
    // This first entry is present in either case; without enough displays it is the only one.
    _zoomDisplayPopUpButton->addItem(BVPLOCSTR("zoom.display.message.selectedZoomDisplay.all"));

    if (enough) {
        BVPHardwareDisplayList list;
        for (const DisplayID id : eligible) list.push_back(std::make_shared<BVPHardwareDisplay>(id));
        // Read after the eligible displays were listed, since that step may have stored another
        // display.
        const DisplayID selected = _restoreLastConnectedZoomDisplayIfNeeded();
        // Sorted before anything is filled, so pop-up entry n and _availableDisplays[n - 1] are
        // the same display, which menuWillHighlightItem() depends on.
        BVPSortHardwareDisplays(list);
        _disambiguateDisplayNames(list);

        // The entry for any display comes first, in step with entry 0 of the pop-up.
        BVPHardwareDisplayList modelList{BVPHardwareDisplay::anyDisplay()};
        QHash<DisplayID, QString> names;
        for (const auto& display : list) {
            modelList.push_back(display);
            _zoomDisplayPopUpButton->addItem(display->disambiguatedName());
            names.insert(display->displayID(), display->disambiguatedName());
        }
        // Gives the map the same names as the pop-up, so a display is read alike in both places.
        _zoomDisplayArrangeView->setDisplayNames(names);
        _pageModel->updateProgrammatically([&] {
            _pageModel->zoomAvailableDisplays = modelList;
            auto match = std::find_if(modelList.begin(), modelList.end(),
                                      [selected](const auto& d) { return d->displayID() == selected; });
            // A stored 0, or a stored display that is not eligible, falls back to the first entry
            // where no other matches.
            _pageModel->zoomSelectedDisplay = match != modelList.end() ? *match : modelList.front();
        });
        _availableDisplays = list;

        int index = 0;
        if (selected != 0) {
            for (std::size_t i = 0; i < list.size(); ++i)
                if (list[i]->displayID() == selected) {
                    // One more than the position in the list, because entry 0 stands for all
                    // displays: the second display is entry 2. An ID that is not found leaves 0.
                    index = int(i) + 1;
                    break;
                }
        }
        _zoomDisplayPopUpButton->setCurrentIndex(index);
    }
    // The framed display may have moved or gone, so the frame is taken down after every refresh.
    _visualsAgent().hideDisplayHighlight();
}

void BVPZoomViewController::_disambiguateDisplayNames(const BVPHardwareDisplayList& displays) {
    BVPDisambiguateDisplayNames(displays, _computerModelName);
}

void BVPZoomViewController::_updateZoomOptionsVisibility() {
    // Split screen shows neither group of options. The flags are both set in each case, so nothing
    // is left over from the previous mode.
    switch (zoomShownMode(_zoomSettings->zoomMode)) {
    case BVZoomModeFullScreen:
        _showPictureInPictureZoomOptions = false;
        _showFullscreenZoomOptions = true;
        break;
    case BVZoomModePictureInPicture:
        _showPictureInPictureZoomOptions = true;
        _showFullscreenZoomOptions = false;
        break;
    case BVZoomModeSplitScreen:
        _showPictureInPictureZoomOptions = false;
        _showFullscreenZoomOptions = false;
        break;
    }
}

bool BVPZoomViewController::offersGlowRailZoom() {
    // The debugging switch offers the options on machines without a touch strip too.
    return services().featureFlags().hasCapability(kDynamicFunctionRowCapability) || BVShowAllPrefPaneUIForDebugging();
}

void BVPZoomViewController::_updateGlowRailZoomOptionsVisibility() {
    const bool show = offersGlowRailZoom();
    // The classic bindings and the page's model each hold their own copy, so both are set from the
    // one answer.
    setShowGlowRailZoomOptions(show);
    _pageModel->showGlowRailZoomOptions = show;
}

void BVPZoomViewController::zoomModeDidChange() {
    _updateZoomOptionsVisibility();
    _handleAvailableDisplaysUpdated();  // also decides whether the display choice shows
}

QRectF BVPZoomViewController::_boundsForDisplay(DisplayID displayID) {
    const Platform::DisplayService& displays = services().displays();
    const auto bounds = displays.bounds(displayID);
    // Either failed lookup is logged with its error and gives an empty rectangle, so a caller
    // cannot tell the two apart from the result.
    if (!bounds) {
        qCWarning(BVZoomLog()).noquote()
            << QString::asprintf("Unable to get display bounds for display %d: error %d", displayID, bounds.error);
        return {};
    }
    const auto mode = displays.currentMode(displayID);
    if (!mode) {
        qCWarning(BVZoomLog()).noquote() << QString::asprintf(
            "Unable to get display mode description for display %d: error %d", displayID, mode.error);
        return {};
    }
    const QPointF origin = displays.convertRectToScreenCoordinates(*bounds).topLeft();
    // The position comes from the display's bounds converted to screen coordinates, and the size
    // from its current mode, so the two need not describe the same rectangle as the bounds.
    return QRectF(origin, QSizeF(mode->width, mode->height));
}

Platform::VisualsAgentProxy& BVPZoomViewController::_visualsAgent() {
    // Connects on first use and reuses the proxy afterwards, so a controller that never needs the
    // agent never contacts it. The error handler only logs; it does not drop the proxy.
    if (!_visualsAgentProxy) {
        _visualsAgentProxy = services().visualsAgent().connect(
            QString::fromLatin1(Platform::kVisualsAgentServiceName), [](const QString& error) {
                qWarning().noquote()
                    << QStringLiteral("BVPZoomViewController: service connection to AXVisualsAgent returned error: %1")
                           .arg(error);
            });
    }
    return *_visualsAgentProxy;
}

#include "moc_BVPZoomViewController.cpp"
