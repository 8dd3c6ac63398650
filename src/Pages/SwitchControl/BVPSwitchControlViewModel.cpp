/*
 * Connects the page's editable settings to the controller and keeps the list of switches shown in
 * the table. Assigning a setting field calls the delegate method bound to it in the constructor,
 * either bare or with the new number. The list half publishes a new set of entries, retires the
 * old set and looks up the selected one by id. The static functions turn stored numbers into label
 * keys for the pickers.
 */
#include "Pages/SwitchControl/BVPSwitchControlViewModel.h"

namespace {
// Assigning the value a field already holds is reported too, so choosing the same option again
// still reaches the controller.
constexpr BVFieldTells kSwitchControlEvery = BVFieldTells::onEveryAssignment;
} // namespace

// Starting values stay within what the pickers offer: cursorSize starts at 1 and pointerMoveStyle
// at 101, because 0 has no label in either. The two scan intervals are missing here because they
// are plain published values with no action of their own; the navigation-timing sheet sends them.
BVPSwitchControlViewModel::BVPSwitchControlViewModel(QObject* parent)
    : BVPModelOf(parent),
      switchControlToggle(this, false, tells(&Delegate::toggleEnableSwitch), kSwitchControlEvery),
      hideAfterInactivity(this, false, tells(&Delegate::toggleHideAfterDelayEnabled), kSwitchControlEvery),
      hideAfterInactivityDuration(this, 0.0, tellsValue(&Delegate::setHideAfterDelay), kSwitchControlEvery),
      automaticScanning(this, false, tells(&Delegate::toggleEnableAutoScan), kSwitchControlEvery),
      allowPlatformSwitching(this, false, tells(&Delegate::toggleAllowPlatformSwitching), kSwitchControlEvery),
      hoverTextToolbarEnabled(this, false, tells(&Delegate::toggleHoverTextToolbarEnabled), kSwitchControlEvery),
      automaticSpaces(this, false, tells(&Delegate::toggleAutoSpacing), kSwitchControlEvery),
      automaticCapitals(this, false, tells(&Delegate::toggleAutoCapitalizationEnabled), kSwitchControlEvery),
      navigationFeedback(this, 0, tells(&Delegate::selectNavigationFeedback),
                         kSwitchControlEvery),
      elementRestartOption(this, 0, tells(&Delegate::selectElementRestartOption),
                           kSwitchControlEvery),
      resumeAutoScanningAfterSelect(this, false, tells(&Delegate::selectActionAfterSelectInAutoScanning),
                                    kSwitchControlEvery),
      reverseMouseWhenReachingScreenEdge(this, false, tells(&Delegate::selectActionWhenMouseCursorReachesScreenEdge),
                                         kSwitchControlEvery),
      cursorSize(this, 1, tells(&Delegate::selectCursorSize), kSwitchControlEvery),
      pointerMoveStyle(this, 101, tells(&Delegate::selectMouseMoveStyle), kSwitchControlEvery),
      autoScanCycleCount(this, 1, tells(&Delegate::selectAutoScanCycle), kSwitchControlEvery),
      holdBeforePerformDuration(this, 1.0, tellsValue(&Delegate::setMinimumPressDuration), kSwitchControlEvery),
      coalesceInterval(this, 1.0, tellsValue(&Delegate::setCoalesceInterval), kSwitchControlEvery),
      holdBeforeRepeatDuration(this, 1.0, tellsValue(&Delegate::setMinimumPressBeforeRepeatDuration), kSwitchControlEvery),
      sweepingCursorInterval(this, 1.0, tellsValue(&Delegate::setSweepingCursorSpeed), kSwitchControlEvery),
      firstItemDelay(this, 1.0, tellsValue(&Delegate::setFirstItemDelay), kSwitchControlEvery) {}

BVPSwitchListEntry* BVPSwitchControlViewModel::selectedProfileObject() const {
    if (!selectedSwitchID.get()) return nullptr;
    for (BVPSwitchListEntry* entry : switchEntries.get())
        if (entry && entry->id.get() == *selectedSwitchID.get()) return entry;
    // Replacing the entries leaves selectedSwitchID alone, so the selection can name an entry that
    // has gone; callers must expect null then too.
    return nullptr;
}

void BVPSwitchControlViewModel::replaceSwitchEntries(QList<BVPSwitchListEntry*> entries) {
    // The old list is copied first because the assignment below overwrites it.
    const QList<BVPSwitchListEntry*> previous = switchEntries.get();
    for (BVPSwitchListEntry* entry : entries)
        if (entry) entry->setParent(this);
    // The new list is published before the old entries are retired, and deleteLater() waits for
    // the event loop, so code reacting to the change can still hold an old pointer. An entry must
    // not be in both lists, or it would be deleted while still shown.
    switchEntries = std::move(entries);
    for (BVPSwitchListEntry* entry : previous) entry->deleteLater();
}

QString BVPSwitchControlViewModel::navigationFeedbackName(BVSwitchControlNavigationFeedback value) {
    static const char* const names[] = {"switchControl.navigationFeedback.nothing", "switchControl.navigationFeedback.speak",
                                        "switchControl.navigationFeedback.playSounds",
                                        "switchControl.navigationFeedback.speakAndPlaySounds"};
    // The check comes before the array is indexed, since a stored number may be anything: 3 gives
    // the last name, 4 or -1 an empty string.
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
    // Sizes count from 1 and the array from 0, so 2 reads names[1], the medium label, and 0 is
    // refused.
    return value >= 1 && value <= 3 ? QString::fromLatin1(names[value - 1]) : QString();
}

QString BVPSwitchControlViewModel::pointerMoveStyleName(BVSwitchControlMouseMoveStyle value) {
    if (value == 101) return QStringLiteral("switchControl.pointerMoveStyle.sweep2Stage");
    if (value == 102) return QStringLiteral("switchControl.pointerMoveStyle.sweep3Stage");
    return {};
}

#include "moc_BVPSwitchControlViewModel.cpp"
