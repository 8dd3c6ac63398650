#include "Pages/Keyboard/BVPKeyboardAccessViewController.h"

#include "Framework/BVPHelpAnchors.h"
#include "Framework/BVPUtilities.h"
#include "Pages/Keyboard/BVPKeyboardAccessViewGenerator.h"
#include "Platform/FeatureFlagService.h"
#include "Platform/KeyboardLayouts.h"
#include "Platform/NotificationCenter.h"
#include "Platform/Services.h"
#include "Platform/Scheduler.h"
#include "Platform/Support/BVKeyboardAccess.h"
#include "Platform/Support/BVNarraLine.h"
#include "Platform/Support/BVPreferences.h"

#include <QPointer>
#include <algorithm>
#include <cmath>

BVPKeyboardAccessViewController::BVPKeyboardAccessViewController(QObject* parent) : BVPOptionsViewController(parent) {
    setNotificationOfInterest(QString::fromLatin1(BVDomainKeyboardAccessSettingsDidChangeNotification));
    _screenReaderObserver = Platform::Services::current().distributedCenter().observe(
        QString::fromLatin1(BVDomainNarraLineSettingsDidChangeNotification),
        [this](const Platform::Notification&) { _updatePanelUI(); });
    _hasUSKeyboard = Platform::attachedKeyboardLayoutIdentifiers().contains(QStringLiteral("U.S."));
    setVistraViewGeneratorClass(&BVPKeyboardAccessViewGenerator::viewWithModel);
    _modelObject = std::make_unique<BVPKeyboardAccessViewModel>();
    _modelObject->setDelegate(this);
    _setupColorPopupButton();
    readPreferences(nullptr);
}

BVPKeyboardAccessViewController::~BVPKeyboardAccessViewController() = default;

QString BVPKeyboardAccessViewController::helpAnchorForCurrentState() const {
    return QString::fromLatin1(BVPHelpAnchorKeyboard);
}

void BVPKeyboardAccessViewController::validateControls() {
    _updatePanelUI();
    _updateAppearanceTab();
}

void BVPKeyboardAccessViewController::_updatePanelUI() {
    BVPKeyboardAccessViewModel& m = *_modelObject;
    // While the screen reader runs, the switch may change only where the
    // system supports both together; nothing turns the feature off.
    const bool allowed = !BVNarraLineIsEnabled() ||
                         Platform::Services::current().featureFlags().isSystemFeatureEnabled(
                             QStringLiteral("Accessibility"), QStringLiteral("FullKeyboardAccessNarraLineSupport"));
    m.updateProgrammatically([&] {
        m.fullKeyboardAccessToggle = BVKeyboardAccessIsEnabled();
        m.fullKeyboardAccessToggleAllowed = allowed;
    });
}

void BVPKeyboardAccessViewController::_updateAppearanceTab() {
    const bool timeoutOn = BVKeyboardAccessIsFocusRingTimeoutEnabled();
    const double delay = _setAutoHideDelay(BVKeyboardAccessFocusRingTimeout());
    BVPKeyboardAccessViewModel& m = *_modelObject;
    m.updateProgrammatically([&] {
        m.autoHideEnabled = timeoutOn;
        // The stored (clamped) delay, so the page never shows one it does not keep.
        m.autoHideDelay = delay;
        m.increaseSize = BVKeyboardAccessIsLargeFocusRingEnabled();
        m.highContrast = BVKeyboardAccessIsFocusRingHighContrastEnabled();
        m.setColor(BVKeyboardAccessFocusRingColor());
        m.isUSKeyboard = _hasUSKeyboard;
    });
}

void BVPKeyboardAccessViewController::_setupColorPopupButton() {
    static const struct {
        const char* key;
        int red, green, blue;
    } curated[] = {{"caption.color.blue", 0, 122, 255},    {"caption.color.green", 76, 217, 100},
                   {"caption.color.gray", 153, 153, 153},  {"caption.color.orange", 255, 149, 0},
                   {"caption.color.red", 255, 59, 48},     {"caption.color.white", 255, 255, 255},
                   {"caption.color.yellow", 255, 204, 0}};
    QList<std::pair<QString, QColor>> table;
    for (const auto& c : curated) table.append({BVPLOCSTR(c.key), QColor(c.red, c.green, c.blue)});
    BVPKeyboardAccessViewModel& m = *_modelObject;
    m.updateProgrammatically([&] { m.initializeCuratedColorsWithColors(table); });
}

double BVPKeyboardAccessViewController::_setAutoHideDelay(double seconds) {
    const double value =
        std::isnan(seconds) ? kMinimumAutoHideDelay : std::clamp(seconds, kMinimumAutoHideDelay, kMaximumAutoHideDelay);
    stopListeningForChanges();
    BVKeyboardAccessSetFocusRingTimeout(value);
    startListeningForChanges();
    return value;
}

void BVPKeyboardAccessViewController::write(bool paused, const std::function<bool()>& writer) {
    if (paused) stopListeningForChanges();
    const bool written = writer();
    if (paused) startListeningForChanges();
    if (written) return;
    // Refused (the key is forced): show what is stored, on a later turn.
    QPointer<BVPKeyboardAccessViewController> self(this);
    Platform::Scheduler::main().postAfter(0, [self] {
        if (self) self->readPreferences(nullptr);
    });
}

void BVPKeyboardAccessViewController::toggleFullKeyboardAccessEnabled(QObject*) {
    write(true,
          [this] { return BVKeyboardAccessIsEnabledSetting().set(_modelObject->fullKeyboardAccessToggle.get()); });
}

void BVPKeyboardAccessViewController::toggleAutoHide(QObject*) {
    write(true, [this] {
        return BVKeyboardAccessIsFocusRingTimeoutEnabledSetting().set(_modelObject->autoHideEnabled.get());
    });
}

void BVPKeyboardAccessViewController::editAutoHideDelay(QObject*) {
    BVPKeyboardAccessViewModel& m = *_modelObject;
    const double stored = _setAutoHideDelay(m.autoHideDelay.get());
    m.updateProgrammatically([&] { m.autoHideDelay = stored; });
}

void BVPKeyboardAccessViewController::toggleIncreaseSizeCheckbox(QObject*) {
    write(true, [this] { return BVKeyboardAccessIsLargeFocusRingEnabledSetting().set(_modelObject->increaseSize.get()); });
}

void BVPKeyboardAccessViewController::toggleHighContrastCheckbox(QObject*) {
    write(true, [this] {
        return BVKeyboardAccessIsFocusRingHighContrastEnabledSetting().set(_modelObject->highContrast.get());
    });
}

void BVPKeyboardAccessViewController::updateColor(QObject*) {
    write(false, [this] {
        if (BVPreferenceIsForced(QString::fromLatin1(BVKeyboardAccessFocusRingColorKey))) return false;
        BVKeyboardAccessSetFocusRingColor(_modelObject->color());
        return true;
    });
}

void BVPKeyboardAccessViewController::pressOpenKeyboardPreferences(QObject*) {
    switchToPanel(QStringLiteral("com.orvelle.preference.keyboard"), QStringLiteral("shortcutsTab"));
}
