/*
 * Keeps the real-time-text model and the stored settings in step, in both directions. Stored
 * values enter the model inside updateProgrammatically, so they are not reported back as the
 * user's edits. Edits arrive through the delegate methods, which write them out and then check the
 * store: a switch is read again only if the store differs, the relay number every time.
 */
#include "Pages/Captions/BVPRTTViewController.h"

#include "Framework/BVPHelpAnchors.h"
#include "Framework/PageGates.h"
#include "Pages/Captions/BVPRTTViewVistra.h"
#include "Platform/Support/BVRealTimeText.h"

BVPRTTViewController::BVPRTTViewController(QObject* parent)
    : BVPOptionsViewController(parent), _pageModel(std::make_unique<BVPRTTViewModel>()) {
    _pageModel->setDelegate(this);
    // The delegate is already set, but this first read is programmatic and so writes nothing back.
    readPreferences(nullptr);
    registerForTessixNotifications({QString::fromLatin1(BVDomainRTTSoftwareEnabledDidChangeNotification),
                                    QString::fromLatin1(BVDomainRTTShouldBeRealtimeDidChangeNotification)});
}

BVPRTTViewController::~BVPRTTViewController() = default;

bool BVPRTTViewController::shouldShowUI() { return PageGates::rtt(currentPageGateInputs()); }

void BVPRTTViewController::readPreferences(QObject* sender) {
    BVPOptionsViewController::readPreferences(sender);
    const bool enabled = BVRTTSoftwareEnabled();
    const bool realtime = BVRTTShouldBeRealtime();
    const QString relay = BVRTTPreferredRelayNumber();
    _pageModel->updateProgrammatically([&] {
        _pageModel->softwareRTTEnabled = enabled;
        _pageModel->sendImmediatelyEnabled = realtime;
        _pageModel->relayNumber = relay;
    });
}

void BVPRTTViewController::validateControls() {
    const bool supported = shouldShowUI();
    _pageModel->updateProgrammatically([&] { _pageModel->softwareRTTIsSupported = supported; });
    BVPOptionsViewController::validateControls();
}

QString BVPRTTViewController::helpAnchorForCurrentState() const { return QString::fromLatin1(BVPHelpAnchorRTT); }

// A refused write (a forced setting) reads again, so the row shows what is stored.
void BVPRTTViewController::softwareRTTStateDidChange(QObject*) {
    BVRTTSetSoftwareEnabled(_pageModel->softwareRTTEnabled.get());
    if (BVRTTSoftwareEnabled() != _pageModel->softwareRTTEnabled.get()) readPreferences(nullptr);
}

void BVPRTTViewController::sendImmediatelyDidChange(QObject*) {
    BVRTTSetShouldBeRealtime(_pageModel->sendImmediatelyEnabled.get());
    if (BVRTTShouldBeRealtime() != _pageModel->sendImmediatelyEnabled.get()) readPreferences(nullptr);
}

// For example, "+1 (23) 4-" becomes "+1 23 4 " with a space at the end. A break is only remembered
// when met and written before the next digit, so ") " between two groups gives one space. Breaks
// before the first digit are dropped, and a "+" counts only while nothing has been kept yet.
QString BVPRTTViewController::relayNumberToStore(const QString& typed) {
    QString out;
    bool breakPending = false;
    for (const QChar c : typed) {
        if (c >= u'0' && c <= u'9') {
            if (breakPending) out += u' ';
            breakPending = false;
            out += c;
        } else if (c == u'+' && out.isEmpty()) {
            out += c;
        } else if (c.isSpace() || QStringView(u"-./()").contains(c)) {
            // A break between groups, once the first digit is there.
            breakPending = !out.isEmpty() && out.back() != u'+';
        }
    }
    return breakPending ? out + u' ' : out;
}

// The user's grouping is kept as typed: the digits are never regrouped.
void BVPRTTViewController::relayNumberDidChange(QObject*) {
    BVRTTSetPreferredRelayNumber(relayNumberToStore(_pageModel->relayNumber.get()));
    const QString stored = BVRTTPreferredRelayNumber();
    // Programmatic, or showing the stored form would call this method again. If the write was
    // refused, the field returns to the number still stored.
    _pageModel->updateProgrammatically([&] { _pageModel->relayNumber = stored; });
}

#include "moc_BVPRTTViewController.cpp"
