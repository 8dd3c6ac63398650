/*
 * Links the screen-reader page to the screen reader itself. Reading fills the model from the
 * stored flag; a flip of the switch is passed on and then read back, so the page follows the
 * result. Opening the training or the utility either starts an application or leaves a notice in
 * the model for the page to show.
 */
#include "Pages/General/BVPNarraLineViewController.h"

#include "Framework/BVPUtilities.h"
#include "Platform/BiometricDeviceService.h"
#include "Platform/Log.h"
#include "Platform/NotificationCenter.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Services.h"
#include "Platform/Support/BVNarraLine.h"
#include "Platform/Support/BVPreferences.h"

namespace {
// The system shortcut that turns the screen reader on and off.
constexpr std::uint32_t kNarraLineToggleSymbolicHotKey = 59;
constexpr int kNarraLineSetEnabledFlags = 1;
const QString kNarraLineTrainingIdentifier = QStringLiteral("com.orvelle.NarraLineTraining");
const QString kNarraLineUtilityIdentifier = QStringLiteral("com.orvelle.NarraLineUtility");
} // namespace

BVPNarraLineViewController::BVPNarraLineViewController(QObject* parent) : BVPOptionsViewController(parent) {
    _pageModel = std::make_unique<BVPNarraLineViewModel>();
    _pageModel->setDelegate(this);
    readPreferences(nullptr);
    setNotificationOfInterest(QString::fromLatin1(BVDomainNearLookSettingsDidChangeNotification));
    // The base class is given one notification of interest, so the screen reader's own is observed
    // separately and leads to the same full re-read.
    Platform::Services::current().distributedCenter().addObserver(
        this, QString::fromLatin1(BVDomainNarraLineSettingsDidChangeNotification),
        [this](const Platform::Notification&) { _narraLineSettingsDidChange(); });
}

// The base removes the observers keyed by this controller.
BVPNarraLineViewController::~BVPNarraLineViewController() = default;

QWidget* BVPNarraLineViewController::view() {
    const bool running = BVNarraLineIsRunning();
    // Writes only on a mismatch: a stored flag of on with no screen reader running is set to off.
    // This comes before the base builds the view.
    if (BVNarraLineIsEnabled() != running) {
        BVNarraLineSetEnabled(running, kNarraLineSetEnabledFlags);
        BVPreferencesSynchronize();
    }
    return BVPOptionsViewController::view();
}

void BVPNarraLineViewController::readPreferences(QObject* sender) {
    BVPOptionsViewController::readPreferences(sender);
    BVPNarraLineViewModel& m = *_pageModel;
    m.updateProgrammatically([&m] { m.narraLineToggle = BVNarraLineIsEnabled(); });
    // Chosen again at each read. Without a built-in sensor, the text includes the keys of the
    // system shortcut.
    if (Platform::hasBuiltInFingerprintSensor(Platform::Services::current().biometricDevices()))
        m.narraLineToggleText = BVPLOCSTR("prefpane.narraline.togglescreenreader.title");
    else
        m.narraLineToggleText =
            BVPLOCSTR("narraLine.toggle.formatter").arg(BVPStringForSymbolicKey(kNarraLineToggleSymbolicHotKey));
}

void BVPNarraLineViewController::enableNarraLine(QObject*) {
    const bool requested = _pageModel->narraLineToggle.get();
    writeQuietly([requested] {
        // Turning on passes option 8 and turning off passes 64, with the same flags for both.
        BVNarraLineSetEnabledWithOptions(requested, requested ? kEnableOptions : kDisableOptions,
                                         kNarraLineSetEnabledFlags);
    });
    // Without a preference manager this step is skipped. Otherwise the domain is synchronised
    // before the flag is read back below.
    if (Platform::PreferenceStore* manager = preferenceManager()) manager->synchronize(BVPreferencesDomain);
    // The switch shows what the screen reader did, not what was asked.
    BVPNarraLineViewModel& m = *_pageModel;
    // If on was asked for but the flag still reads off, the switch returns to off.
    m.updateProgrammatically([&m] { m.narraLineToggle = BVNarraLineIsEnabled(); });
}

void BVPNarraLineViewController::launchOrSaySo(const QString& identifier, const char* notice) {
    // A successful launch returns here and leaves any earlier notice as it was.
    if (launchBinaryWithIdentifier(identifier)) return;
    BVLOG_INFO() << "BrivelPrefs: nothing opened for " << identifier << "; the page says so";
    _pageModel->unavailableNotice = BVPLOCSTR(notice);
}

void BVPNarraLineViewController::pressOpenNarraLineTraining(QObject*) {
    // Set before the launch, so the training finds the mark already in place when it starts.
    BVNarraLineSetTutorialStartedFromSplash(false);
    launchOrSaySo(kNarraLineTrainingIdentifier, "narraLine.openTutorial.unavailable");
}

void BVPNarraLineViewController::pressOpenNarraLineUtility(QObject*) {
    launchOrSaySo(kNarraLineUtilityIdentifier, "narraLine.openUtility.unavailable");
}

void BVPNarraLineViewController::_narraLineSettingsDidChange() { readPreferences(nullptr); }

#include "moc_BVPNarraLineViewController.cpp"
