#pragma once

#include "Framework/BVPOptionsViewController.h"
#include "Framework/BVPPanel.h"
#include "Framework/BVPSecureFileAuthenticationManager.h"
#include "Platform/Support/BVSheetTakeBack.h"
#include "Pages/PointerControl/BVPCameraOptionsWindowController.h"
#include "Pages/PointerControl/BVPPointerControlViewModel.h"
#include "Platform/MotionTrackingInputManager.h"
#include "Platform/Subscription.h"

#include <QPointer>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class BVPAlternateMouseButtonsViewController;
class BVPHeadMouseViewController;
class BVPPointerControlClassicView;
class QMessageBox;

// Page controller of the pointer-control page: reads the mouse, trackpad,
// mouse-keys, spring-loading and double-click settings into its model, keeps
// the last value it showed of each, writes a setting back when the model
// tells it, and takes back what an options sheet wrote when it is cancelled. It re-reads on the mouse settings' and the pointer-control settings'
// change notifications and stops hearing both around the writes it brackets.
//
// It also turns alternate pointer actions on (behind the secure-tap
// permission) and off (asking first when the click that turns them off was
// synthesised by assistive technology), turns the head pointer on and off
// while a camera is there, and owns the motion-tracking input manager that
// finds the camera. The controllers that edit those features are made once,
// when first needed, and kept: the alternate-pointer-actions controller, the
// head-pointer controller and a camera options window controller for each
// feature. They get this controller's reads (with its cache flag) and the
// manager's reports. Those duties live in sources of their own:
// BVPPointerControlViewControllerAlternateActions.cpp and
// BVPPointerControlViewControllerHeadPointer.cpp.
class BVPPointerControlViewController : public BVPOptionsViewController, public BVPPointerControlViewModelDelegate,
                                        public Platform::BVMotionTrackingInputManagerDelegate,
                                        public BVPSecureFileAuthenticationManagerDelegate,
                                        public BVPCameraOptionsWindowControllerDelegate {
    Q_OBJECT
public:
    explicit BVPPointerControlViewController(QObject* parent = nullptr);
    ~BVPPointerControlViewController() override;

    BVPPointerControlViewModel& model() const { return *_pointerModel; }
    BVPModel* _model() const override;
    Platform::BVMotionTrackingInputManager& motionTrackingInputManager() const { return *_motionTrackingInputManager; }

    // Whether this device offers these rows now: the trackpad options where
    // a trackpad is found, ignoring the built-in trackpad where one is built
    // in, the mouse's scrolling where a touch mouse is attached. The debug
    // switch offers them all.
    static bool offersTrackpadOptions();
    static bool offersIgnoreTrackpad();
    static bool offersMouseScrolling();

    void readPreferences(QObject* sender) override;
    void _readPreferences(QObject* sender, bool cacheSettings);
    void validateControls() override;
    // Both observers, the mouse settings' and the pointer-control settings'.
    void startListening() override;
    void stopListening() override;
    bool isListeningForPointerControlChanges() const { return _listeningForHeadMouseChanges; }

    // The model's actions.
    void adjustDoubleClickSpeed(QObject* sender) override;
    void enableSpringLoading(QObject* sender) override;
    void adjustSpringLoadingDelay(QObject* sender) override;
    void ignoreTrackpadWhenExternalMouse(QObject* sender) override;
    void mouseKeysEnable(QObject* sender) override;
    void enableTrackpadScroll(QObject* sender) override;
    void trackpadScrollUsingInertia(QObject* sender) override;
    void adjustTrackpadScrollSpeed(QObject* sender) override;
    void enableTrackpadDragging(QObject* sender) override;
    void trackpadDraggingStyle(QObject* sender) override;
    void updateTrackpadInactiveRegionEnabled(QObject* sender) override;
    void updateTrackpadInactiveRegionShowVisuals(QObject* sender) override;
    void updateTrackpadInactiveRegions(QObject* sender) override;
    void enableMouseScroll(QObject* sender) override;
    void mouseScrollUsingInertia(QObject* sender) override;
    void adjustMouseScrollSpeed(QObject* sender) override;
    void mouseKeysEnableKeyboardShortcut(QObject* sender) override;
    void mouseKeysIgnoreTrackpad(QObject* sender) override;
    void mouseKeysChangeInitialDelay(QObject* sender) override;
    void mouseKeysChangeMaxSpeed(QObject* sender) override;

    // Alternate pointer actions and the head pointer.
    void alternateMouseButtonsEnable(QObject* sender) override;
    void pressEnableSoundsCheckbox(QObject* sender) override;
    void pressEnableVisualsCheckbox(QObject* sender) override;
    void headMouseEnable(QObject* sender) override;
    // The page's head-pointer row shown and hidden: the manager watches the
    // cameras only meanwhile.
    void viewDidAppear() override;
    void viewDidDisappear() override;

    // Options sheets.
    void openTrackpadOptions(QObject* sender) override;
    void openMouseOptions(QObject* sender) override;
    void openMouseKeysOptions(QObject* sender) override;
    void dismissTrackpadOptionsSheetDiscardingChanges() override;
    void dismissMouseOptionsSheetDiscardingChanges() override;
    void dismissMouseKeysOptionsSheetDiscardingChanges() override;
    void setupAlternateMouseButtonsViewControllerIfNeeded() override;
    void openHeadMouseOptions(QObject* sender) override;
    // Before the head pointer's camera options show: reads with caching, but
    // the head-pointer options' own cache stays the one taken when they
    // opened, and hands the camera window's two containers to the model.
    void headMouseConfigureCamera(QObject* sender) override;
    void dismissHeadPointerOptionsSheetDiscardingChanges() override;
    void dismissCameraOptionsSheetForHeadPointerDiscardingChanges() override;
    BVSheetTakeBack* cameraOptionsTakeBack() override;
    void pressAltMouseButtonAddSwitch() override;
    void pressAltMouseButtonEditSwitch(const std::shared_ptr<BVPAlternateMouseButtonsTableViewEntry>& entry) override;
    void pressAltMouseButtonDeleteSwitch(const std::shared_ptr<BVPAlternateMouseButtonsTableViewEntry>& entry) override;

    // The children, once made.
    BVPAlternateMouseButtonsViewController* alternateMouseButtonsViewController() const {
        return _alternateMouseButtonsViewController.get();
    }
    BVPHeadMouseViewController* headMouseViewController() const { return _headMouseViewController.get(); }
    BVPCameraOptionsWindowController* cameraOptionsWindowControllerForAlternatePointerActions() const {
        return _cameraOptionsWindowControllerForAlternatePointerActions.get();
    }
    BVPCameraOptionsWindowController* cameraOptionsWindowControllerForHeadPointer() const {
        return _cameraOptionsWindowControllerForHeadPointer.get();
    }
    void _setupHeadMouseViewControllerIfNeeded();
    void _setupCameraOptionsWindowControllerIfNeededForAlternatePointerActions();
    void _setupCameraOptionsWindowControllerIfNeededForHeadPointer();

    BVPSecureFileAuthenticationManager& secureFileAuthenticationManager() const {
        return *_secureFileAuthenticationManager;
    }
    // The alert while it shows: the turn-off question, else why turning
    // alternate pointer actions on was not authorised.
    QMessageBox* shownAlert() const;

    // Secure-tap permission reports.
    void secureFileAuthenticationManagerUpdatedSecureTapEnabled(BVPSecureFileAuthenticationManager* manager,
                                                                bool enabled) override;
    void secureFileAuthenticationManagerUpdatedUIRequiringAuthentication(BVPSecureFileAuthenticationManager* manager,
                                                                         bool enabled) override;
    void secureFileAuthenticationManagerWasNotAuthorized(BVPSecureFileAuthenticationManager* manager,
                                                         Platform::PrivilegedFile file, bool requested,
                                                         Platform::Authorizer::Result result) override;
    // Camera reports, passed on to the children.
    void motionTrackingInputManagerUpdatedInputToUse(Platform::BVMotionTrackingInputManager& manager,
                                                     const std::optional<Platform::MotionTrackingInput>& input) override;
    void motionTrackingInputManagerUpdatedCompatibleInputs(Platform::BVMotionTrackingInputManager& manager,
                                                           const QList<Platform::MotionTrackingInput>& inputs) override;
    // The classic camera window's buttons (the declarative sheets have their
    // own): OK ends the window, Cancel first puts back what it changed.
    void cameraOptionsWindowControllerOK(BVPCameraOptionsWindowController& controller) override;
    void cameraOptionsWindowControllerCancel(BVPCameraOptionsWindowController& controller) override;

    // The classic view (the declarative page does not show it), built on
    // first ask: the camera-in-use note, refreshed at every read, and the
    // classic alternate-pointer-actions sheet with its controller's view.
    BVPPointerControlClassicView* classicPointerControlView();
    // Opens the classic alternate-pointer-actions sheet, and from it that
    // feature's camera options window, each after a read with caching.
    void openAlternateMouseButtonsOptions(QObject* sender);
    void alternateMouseButtonsConfigureCamera(QObject* sender);
    // Ends the classic sheet or camera options window the sender sits in;
    // the second first puts back what that sheet changed.
    void dismissSheet(QObject* sender);
    void dismissSheetDiscardingChanges(QObject* sender);
    // The camera-in-use note's strings key; empty while neither the head
    // pointer nor a facial-expression switch of alternate pointer actions
    // uses the camera.
    static QString cameraInUseTextKey();

    void _enableAlternateMouseButtons(bool enabled);
    void _disableAlternateMouseButtonsWarningIfNeeded();
    // Whether turning alternate pointer actions off asks first: with no input
    // event being handled, or one that our assistive technology synthesised
    // in another process (or one it does not name).
    static bool _shouldWarnForDisableAlternateMouseButtons();
    void _updateSecureTapUI();
    void _headMouseUpdateCheckbox();
    void _headMouseUpdateCameraOptionsButton();

    // Writers shared by the actions and the discards.
    void _adjustMouseScrollSpeed(std::int64_t step);
    void _adjustTrackpadScrollSpeed(std::int64_t step);
    void _mouseKeysEnableKeyboardShortcut(bool enabled);
    void _mouseKeysIgnoreTrackpad(bool ignore);
    void _mouseKeysChangeInitialDelay(std::int64_t index);
    void _mouseKeysChangeMaxSpeed(std::int64_t index);
    void _updateTrackpadDraggingPrefs(bool on, std::int64_t style);
    void _updateTrackpadDraggingPrefsFromUI();
    void _enableTrackpadTapToClick(bool enabled);
    void _updateTrackpadDraggingUI();

    // The tables and matching rules of the read cycle.
    static std::optional<int> mouseScrollStepForAcceleration(double acceleration);
    static int trackpadScrollStepForAcceleration(double acceleration);
    // The HID acceleration as a factor 0–1; 0.1838 when it cannot be read.
    static double scrollAcceleration(const char* property);
    // The step whose threshold is within 0.01 of the one given, else the
    // nearest step (the default threshold's for one that is no number).
    static int doubleClickStepForThreshold(double threshold);
    static int _mouseKeysClosestValueFromArray(const float* entries, int numberOfEntries, float value);
    static double doubleClickThresholdForStep(int step);
    static double scrollSpeedFactorForStep(int step);
    static float mouseKeysInitialDelayForStep(int step);
    static float mouseKeysSpeedForStep(int step);

    // The shown tap-to-click value and whether it may change (the dragging derivation).
    bool shownTapToClick() const { return _shownTapToClick; }
    bool tapToClickMayChange() const { return _tapToClickMayChange; }
    // For the legacy pane: 1 and 12 (alternate pointer actions, head pointer)
    // select the alternate-control-methods tab ("801"), 17 the pointer tab
    // ("800"); other features, and any while a sheet is open on the page's
    // window, change nothing. The page shows both sections at once, so the
    // tab decides only the help anchor.
    void revealFeatureID(std::uint64_t feature) override;
    QString helpAnchorForCurrentState() const override;
    // The tab the legacy pane last selected; empty before any.
    QString selectedTabIdentifier() const { return _selectedTabIdentifier; }

    // Reads since the controller was made; for tests and benchmarks.
    int preferenceReads() const { return _preferenceReads; }
    // Before each build of the page: has the first build use the read made
    // with the controller, and reads again for any later build.
    void prepareForPage(BVPPanel panel);

private:
    // The read cycle; cacheHeadPointer false keeps the head-pointer
    // controller's cache as it is.
    void readCycle(QObject* sender, bool cacheSettings, bool cacheHeadPointer);
    bool headMouseInputAvailable() const;
    // Refreshes the head-pointer row, then hands a camera report to the
    // alternate-pointer-actions controller and the two camera windows, in
    // that order (those not made yet are skipped).
    void passOnCameraReport(const std::function<void(Platform::BVMotionTrackingInputManagerDelegate&)>& report);
    void _registerForPointerControlSettings();
    void writeBracketed(bool value, void (*setter)(const bool&));
    void takeSheetCaches();
    void _updateCameraInUseText();
    void endCameraOptionsWindow(BVPCameraOptionsWindowController& controller, bool discardingChanges);
    BVPCameraOptionsWindowController* cameraOptionsWindowControllerHolding(QObject* sender) const;
    // An option sheet opens: reads with caching, and its take-back opens
    // with keys, in the order its Cancel sends them back.
    void openOptionsSheet(std::vector<BVSheetTakeBack::Key> keys);
    // A write of the open option sheet, noted by its take-back.
    void writeOfSheet(const std::function<void()>& write);
    // Cancel: what the sheet wrote goes back in one quiet write, then a read.
    void putBackSheet();

    BVPPointerControlViewModel* _pointerModel = nullptr;
    std::unique_ptr<BVPSecureFileAuthenticationManager> _secureFileAuthenticationManager;
    bool _enableAlternateMouseButtonsOnSecureTapCreation = false;
    QPointer<QMessageBox> _alert;
    QPointer<QMessageBox> _refusalAlert;
    // Declared before the children, which keep it (and go first).
    std::shared_ptr<Platform::BVMotionTrackingInputManager> _motionTrackingInputManager;
    std::unique_ptr<BVPAlternateMouseButtonsViewController> _alternateMouseButtonsViewController;
    std::unique_ptr<BVPHeadMouseViewController> _headMouseViewController;
    std::unique_ptr<BVPCameraOptionsWindowController> _cameraOptionsWindowControllerForAlternatePointerActions;
    std::unique_ptr<BVPCameraOptionsWindowController> _cameraOptionsWindowControllerForHeadPointer;
    Platform::Subscription _pointerControlObserver;
    bool _listeningForHeadMouseChanges = false;
    int _preferenceReads = 0;
    bool _freshRead = false;
    QString _selectedTabIdentifier;
    BVPOwnedWidget<BVPPointerControlClassicView> _classic;
    bool _alternateMouseButtonsSheetIsShown = false;

    // What the page last showed.
    bool _shownMouseScrollEnabled = true;
    bool _shownMouseScrollInertia = true;
    bool _mouseScrollRowsHidden = true;
    int _shownMouseScrollSpeedStep = 3;
    bool _shownTrackpadScrollEnabled = true;
    bool _shownTrackpadScrollInertia = true;
    int _shownTrackpadScrollSpeedStep = 3;
    bool _shownTapToClick = false;
    bool _tapToClickMayChange = true;
    int _shownMouseKeysInitialDelayStep = 0;
    int _shownMouseKeysMaxSpeedStep = 0;
    bool _shownMouseKeysShortcut = false;
    bool _mouseKeysShortcutMayChange = true;
    bool _shownMouseKeysIgnoreTrackpad = false;

    // The per-host tap behaviour when an options sheet opened: what turning
    // dragging off goes back to.
    std::int64_t _cachedTrackpadTapBehavior = 0;
    // What the open option sheet wrote, for its Cancel.
    BVSheetTakeBack _sheetTakeBack;
};
