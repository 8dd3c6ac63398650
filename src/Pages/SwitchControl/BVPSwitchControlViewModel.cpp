#include "Pages/SwitchControl/BVPSwitchControlViewModel.h"

namespace {
constexpr BVFieldTells kSwitchControlEvery = BVFieldTells::onEveryAssignment;
using SCDelegate = BVPSwitchControlViewModelDelegate;
} // namespace

BVPSwitchControlViewModel::BVPSwitchControlViewModel(QObject* parent)
    : BVPAppearanceViewModel(parent),
      switchControlToggle(this, false, action<bool>(&SCDelegate::toggleEnableSwitch), kSwitchControlEvery),
      hideAfterInactivity(this, false, action<bool>(&SCDelegate::toggleHideAfterDelayEnabled), kSwitchControlEvery),
      hideAfterInactivityDuration(this, 0.0, valueAction(&SCDelegate::setHideAfterDelay), kSwitchControlEvery),
      automaticScanning(this, false, action<bool>(&SCDelegate::toggleEnableAutoScan), kSwitchControlEvery),
      allowPlatformSwitching(this, false, action<bool>(&SCDelegate::toggleAllowPlatformSwitching), kSwitchControlEvery),
      hoverTextToolbarEnabled(this, false, action<bool>(&SCDelegate::toggleHoverTextToolbarEnabled), kSwitchControlEvery),
      automaticSpaces(this, false, action<bool>(&SCDelegate::toggleAutoSpacing), kSwitchControlEvery),
      automaticCapitals(this, false, action<bool>(&SCDelegate::toggleAutoCapitalizationEnabled), kSwitchControlEvery),
      navigationFeedback(this, 0, action<BVSwitchControlNavigationFeedback>(&SCDelegate::selectNavigationFeedback),
                         kSwitchControlEvery),
      elementRestartOption(this, 0, action<BVSwitchControlRestartOption>(&SCDelegate::selectElementRestartOption),
                           kSwitchControlEvery),
      resumeAutoScanningAfterSelect(this, false, action<bool>(&SCDelegate::selectActionAfterSelectInAutoScanning),
                                    kSwitchControlEvery),
      reverseMouseWhenReachingScreenEdge(this, false, action<bool>(&SCDelegate::selectActionWhenMouseCursorReachesScreenEdge),
                                         kSwitchControlEvery),
      cursorSize(this, 1, action<BVSwitchControlCursorSize>(&SCDelegate::selectCursorSize), kSwitchControlEvery),
      pointerMoveStyle(this, 101, action<BVSwitchControlMouseMoveStyle>(&SCDelegate::selectMouseMoveStyle), kSwitchControlEvery),
      autoScanCycleCount(this, 1, action<std::int64_t>(&SCDelegate::selectAutoScanCycle), kSwitchControlEvery),
      holdBeforePerformDuration(this, 1.0, valueAction(&SCDelegate::setMinimumPressDuration), kSwitchControlEvery),
      coalesceInterval(this, 1.0, valueAction(&SCDelegate::setCoalesceInterval), kSwitchControlEvery),
      holdBeforeRepeatDuration(this, 1.0, valueAction(&SCDelegate::setMinimumPressBeforeRepeatDuration), kSwitchControlEvery),
      sweepingCursorInterval(this, 1.0, valueAction(&SCDelegate::setSweepingCursorSpeed), kSwitchControlEvery),
      firstItemDelay(this, 1.0, valueAction(&SCDelegate::setFirstItemDelay), kSwitchControlEvery) {}

template <class T>
std::function<void(const T&)> BVPSwitchControlViewModel::action(void (SCDelegate::*method)(QObject*)) {
    return [this, method](const T&) {
        if (SCDelegate* d = controller()) (d->*method)(nullptr);
    };
}

std::function<void(const double&)> BVPSwitchControlViewModel::valueAction(void (SCDelegate::*method)(double)) {
    return [this, method](const double& value) {
        if (SCDelegate* d = controller()) (d->*method)(value);
    };
}

BVPSwitchListEntry* BVPSwitchControlViewModel::selectedProfileObject() const {
    if (!selectedSwitchID.get()) return nullptr;
    for (BVPSwitchListEntry* entry : switchEntries.get())
        if (entry && entry->id.get() == *selectedSwitchID.get()) return entry;
    return nullptr;
}

void BVPSwitchControlViewModel::replaceSwitchEntries(QList<BVPSwitchListEntry*> entries) {
    const QList<BVPSwitchListEntry*> previous = switchEntries.get();
    for (BVPSwitchListEntry* entry : entries)
        if (entry) entry->setParent(this);
    switchEntries = std::move(entries);
    for (BVPSwitchListEntry* entry : previous) entry->deleteLater();
}

QString BVPSwitchControlViewModel::navigationFeedbackName(BVSwitchControlNavigationFeedback value) {
    static const char* const names[] = {"switchControl.navigationFeedback.nothing", "switchControl.navigationFeedback.speak",
                                        "switchControl.navigationFeedback.playSounds",
                                        "switchControl.navigationFeedback.speakAndPlaySounds"};
    return value >= 0 && value <= 3 ? QString::fromLatin1(names[value]) : QString();
}

QString BVPSwitchControlViewModel::elementRestartOptionName(BVSwitchControlRestartOption value) {
    static const char* const names[] = {"switch.elementRestartOption.next", "switch.elementRestartOption.startOfCurrentGroup",
                                        "switch.elementRestartOption.top"};
    return value >= 0 && value <= 2 ? QString::fromLatin1(names[value]) : QString();
}

QString BVPSwitchControlViewModel::cursorSizeName(BVSwitchControlCursorSize value) {
    static const char* const names[] = {"switchControl.cursorSize.small", "switchControl.cursorSize.medium",
                                        "switchControl.cursorSize.large"};
    return value >= 1 && value <= 3 ? QString::fromLatin1(names[value - 1]) : QString();
}

QString BVPSwitchControlViewModel::pointerMoveStyleName(BVSwitchControlMouseMoveStyle value) {
    if (value == 101) return QStringLiteral("switchControl.pointerMoveStyle.sweep2Stage");
    if (value == 102) return QStringLiteral("switchControl.pointerMoveStyle.sweep3Stage");
    return {};
}
