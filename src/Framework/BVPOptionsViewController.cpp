/*
 * Keeps a settings page in step with the stored preferences: change notifications and each request
 * for the view lead to readPreferences(), which synchronizes the store before it refreshes the
 * locked controls. Writes go between a stop and a start of listening, so the page does not react
 * to itself. The remaining methods find the host window and its innermost sheet, hand pane
 * switches to the installed switcher and start companion applications through the platform
 * services.
 */
#include "Framework/BVPOptionsViewController.h"

#include "Framework/BVPModel.h"
#include "Framework/BVPPaneSwitcher.h"
#include "Framework/BrivelPref.h"
#include "Framework/BrivelPrefClassExtend.h"
#include "Platform/ApplicationLauncher.h"
#include "Platform/NotificationCenter.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Scheduler.h"
#include "Platform/Services.h"
#include "Platform/Support/BVPreferences.h"

#include <QDialog>
#include <QSet>

namespace {
constexpr int kServiceStartCode = 8;
constexpr const char* kTutorialPath =
    "/System/Library/PrivateFrameworks/Brivel.framework/Versions/A/Resources/Accessibility Tutorial.app";

// Looked up afresh on each call, so a later install of other services takes effect without
// anything cached here.
Platform::Services& services() { return Platform::Services::current(); }

// The sheets attached to a window: its visible window-modal dialogs.
QWidget* lastAttachedSheet(QWidget* window) {
    // The loop runs to the end, so of two visible sheets the later child wins; null means no sheet
    // is attached.
    QWidget* last = nullptr;
    for (QObject* child : window->children()) {
        auto* dialog = qobject_cast<QDialog*>(child);
        if (dialog && dialog->isVisible() && dialog->windowModality() == Qt::WindowModal) last = dialog;
    }
    return last;
}
} // namespace

BVPOptionsViewController::BVPOptionsViewController(QObject* parent) : QObject(parent) { _services.follow(); }

BVPOptionsViewController::~BVPOptionsViewController() {
    // The notification callbacks capture this, so the subscriptions end before the views and
    // members they reach are torn down.
    _interest.reset();
    _systemWide.clear();
    // services() answers whatever is installed now; after a change of services these calls would
    // go to centres this controller was not made under.
    if (_services.isCurrent()) {
        services().systemCenter().removeObserver(this);
        services().distributedCenter().removeObserver(this);
        services().localCenter().removeObserver(this);
    }
    // Deleted in the body, while the members of this class still exist, because the page was built
    // around this controller.
    _vistraView.reset();
    _classicView.reset();
}

void BVPOptionsViewController::validateControls() { updateLockedUI(); }

BrivelPref* BVPOptionsViewController::brivelPref() const { return _brivelPref.data(); }

void BVPOptionsViewController::setBrivelPref(BrivelPref* pref) { _brivelPref = pref; }

Platform::PreferenceStore* BVPOptionsViewController::preferenceManager() const {
    return _brivelPref ? _brivelPref->preferenceManager() : nullptr;
}

void BVPOptionsViewController::rebuildTabLoop() {
    if (_brivelPref) _brivelPref->rebuildTabLoop();
}

void BVPOptionsViewController::setNotificationOfInterest(const QString& name) {
    // Stopping has to come before the new name is stored: stopListeningForChanges() returns early
    // on an empty name, so changing "A" to "" in the other order would leave the subscription to
    // "A" alive.
    stopListeningForChanges();
    _notificationOfInterest = name;
    startListeningForChanges();
}

void BVPOptionsViewController::addInterestObserver() {
    _interest = services().distributedCenter().observe(
        _notificationOfInterest, [this](const Platform::Notification&) { readPreferences(nullptr); });
}

void BVPOptionsViewController::startListeningForChanges() {
    // The flag makes a second start keep the existing subscription; the call after this block runs
    // on every start, even without a name.
    if (!_listeningForChanges && !_notificationOfInterest.isEmpty()) {
        _listeningForChanges = true;
        addInterestObserver();
    }
    BrivelDStart(kServiceStartCode);
}

void BVPOptionsViewController::stopListeningForChanges() {
    if (_notificationOfInterest.isEmpty()) return;
    _interest.reset();
    _listeningForChanges = false;
}

void BVPOptionsViewController::writeBack(const std::function<void()>& write) {
    // Locals are destroyed in reverse order, so listening resumes while the write-back scope is
    // still open, and both end even if write throws.
    const Platform::PreferenceStore::WriteBack writingBack;
    const NotListening quiet(*this);
    write();
}

void BVPOptionsViewController::readPreferences(QObject*) {
    // Both synchronizations come before validateControls(), so the locked state is judged on fresh
    // values. Without a legacy pane only the second one runs.
    if (Platform::PreferenceStore* manager = preferenceManager()) manager->synchronize(BVPreferencesDomain);
    BVPreferencesSynchronize();
    validateControls();
}

void BVPOptionsViewController::registerForTessixNotifications(const QStringList& names) {
    for (const QString& name : names) {
        // Keyed by name: registering a name again replaces its subscription, so one notification
        // does not bring two reads.
        _systemWide[name] = services().systemCenter().observe(name, [this](const Platform::Notification&) {
            // The read is queued on the main scheduler instead of running inside the delivery. The
            // controller may be deleted before its turn comes, hence the weak pointer that is
            // tested again there.
            QPointer<BVPOptionsViewController> self(this);
            Platform::Scheduler::main().postAfter(0, [self] {
                if (self) self->readPreferences(nullptr);
            });
        });
    }
}

void BVPOptionsViewController::switchToPanel(const QString& paneIdentifier) {
    // The invalid QVariant says that no anchor was given; the overload below passes a string even
    // when it is empty.
    if (auto* switcher = BVPPaneSwitcher::installed()) switcher->switchTo(paneIdentifier, QVariant());
}

void BVPOptionsViewController::switchToPanel(const QString& paneIdentifier, const QString& anchor) {
    if (auto* switcher = BVPPaneSwitcher::installed()) switcher->switchTo(paneIdentifier, anchor);
}

QWidget* BVPOptionsViewController::window() const { return BrivelPrefClassExtend::shared().currentWindow(); }

QWidget* BVPOptionsViewController::deepestWindow() const {
    QWidget* current = window();
    // Walks down sheet by sheet: a window showing sheet A, which itself shows sheet B, gives B,
    // and a window without sheets gives itself. The set ends the walk if a window comes round
    // again.
    QSet<QWidget*> seen;
    while (current && !seen.contains(current)) {
        seen.insert(current);
        QWidget* sheet = lastAttachedSheet(current);
        if (!sheet) break;
        current = sheet;
    }
    return current;
}

void BVPOptionsViewController::listenAgain() {
    if (_notificationOfInterest.isEmpty()) return;
    stopListeningForChanges();
    addInterestObserver();
}

void BVPOptionsViewController::loadView() {
    if (!_classicView) _classicView = new QWidget;
    listenAgain();
}

QWidget* BVPOptionsViewController::view() {
    // A maker that returns null leaves the page view empty, so the classic view is used and the
    // next call tries the maker again.
    if (!_vistraView && _pageMaker) {
        listenAgain();
        _vistraView = _pageMaker(*this);
    }
    if (!_vistraView && !_classicView) loadView();
    QWidget* result = loadedView();
    // Read after building, so that the values arrive at a page that exists.
    readPreferences(nullptr);
    return result;
}

bool BVPOptionsViewController::launchBinaryWithURL(const QString& path) {
    if (path.isEmpty()) return false;
    return services().applicationLauncher().open(path);
}

bool BVPOptionsViewController::launchBinaryWithURLAndArguments(const QString& applicationPath,
                                                               const QString& onboardingType) {
    if (applicationPath.isEmpty() || onboardingType.isEmpty()) return false;
    // Starts empty: only the onboarding type is handed over, nothing is copied from this process.
    QProcessEnvironment env;
    env.insert(QStringLiteral("AXOnboardingLaunchType"), onboardingType);
    return services().applicationLauncher().openWithEnvironment(applicationPath, env);
}

bool BVPOptionsViewController::launchBinaryWithIdentifier(const QString& identifier) {
    const QStringList paths = services().applicationLauncher().applicationPathsForIdentifier(identifier);
    if (!paths.isEmpty()) {
        // The first path under a standard folder wins over the launcher's order: of
        // "/Volumes/Disk/A.app" and "/Applications/A.app" the second is opened. The trailing slash
        // keeps a folder such as "/Applications Old" from matching. If opening fails, no further
        // path is tried.
        for (const QString& path : paths) {
            if (path.startsWith(QStringLiteral("/Applications/")) ||
                path.startsWith(QStringLiteral("/System/Library/PrivateFrameworks/")))
                return launchBinaryWithURL(path);
        }
        return launchBinaryWithURL(paths.first());
    }
    // Reached only when no application is registered under the identifier; one that matches none
    // of the names below answers false and posts nothing.
    QString onboardingType;
    if (identifier == QStringLiteral("com.orvelle.NarraLineUtility"))
        return launchBinaryWithURL(QStringLiteral("/Applications/Utilities/NarraLine Utility.app"));
    if (identifier == QStringLiteral("com.orvelle.VoiceControlTraining"))
        onboardingType = QStringLiteral("AXOnboardingVoiceControl");
    else if (identifier == QStringLiteral("com.orvelle.NarraLineTraining"))
        onboardingType = QStringLiteral("AXOnboardingNarraLine");
    else
        return false;
    // Posted before the launch and whatever its result, so listeners hear the name even if the
    // tutorial does not open.
    services().distributedCenter().post(onboardingType);
    return launchBinaryWithURLAndArguments(QString::fromUtf8(kTutorialPath), onboardingType);
}

#include "moc_BVPOptionsViewController.cpp"
