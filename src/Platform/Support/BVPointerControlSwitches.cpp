/*
 * Reads and writes the pointer-control settings that need more than a plain stored value: switch
 * lists, action lists, the tracking mode, two real numbers and a camera preference. Each fixed
 * setting is one static object handed out by a helper, so its reader and writer share the same key
 * and default. The readers of actions, mode and numbers check what they get and can fall back to a
 * default, while the mode and number setters pass the caller's value on unchecked. The lists of
 * enabled switches are worked out afresh on each call.
 */
#include "Platform/Support/BVPointerControlSwitches.h"

#include "Platform/Log.h"
#include "Platform/Support/BVClampedStoredReal.h"

#include <QVariantList>
#include <cmath>

namespace {

const BVSetting<QVariantList>& pointerSwitchesAlternateSetting() {
    static const BVSetting<QVariantList> setting{BVAlternateMouseButtonsSwitchesKey, BVPointerControlSettingsDomain, {}};
    return setting;
}

const BVSetting<QVariantList>& pointerSwitchesHeadMouseSetting() {
    static const BVSetting<QVariantList> setting{BVHeadMouseSwitchesKey, BVPointerControlSettingsDomain, {}};
    return setting;
}

const QList<unsigned>& pointerSwitchesDefaultActionsFallback() {
    static const QList<unsigned> actions{0, 1, 2};
    return actions;
}

// Runs up to BVAlternateMouseButtonsActionLast. If that constant is raised, the new action is
// accepted from the store but not offered by default until it is listed here too.
const QList<unsigned>& pointerSwitchesOrderedActionsFallback() {
    static const QList<unsigned> actions{0, 1, 2, 3, 4};
    return actions;
}

// A stored list of action numbers; the fallback when nothing is stored, when
// it is no list, or when an entry is not an action this library knows.
QList<unsigned> pointerSwitchesActionList(const char* key, const QList<unsigned>& fallback) {
    // Built on each call, not kept static like the other settings, because the key differs between
    // the two callers.
    const BVSetting<QVariantList> setting{key, BVPointerControlSettingsDomain, {}};
    const std::optional<QVariantList> stored = setting.stored();
    if (!stored) return fallback;
    QList<unsigned> actions;
    // One bad entry discards the whole list, not just itself: a stored 0, 5 fails at 5, above the
    // last action 4, and the fallback is returned. An empty stored list skips the loop and is
    // returned empty, so it is not the same as nothing stored.
    for (const QVariant& entry : *stored) {
        const std::optional<qlonglong> action = BVSettingCodec<qlonglong>::decode(entry);
        // The type test refuses a bool whatever the decoder makes of it, so true cannot pass for
        // action 1.
        if (!action || *action < 0 || *action > qlonglong(BVAlternateMouseButtonsActionLast) ||
            entry.typeId() == QMetaType::Bool) {
            BVLOG_ERROR() << "BrivelPrefs: " << key << " holds " << entry.toString()
                          << ", which is no alternate pointer action; using the default";
            return fallback;
        }
        actions.append(unsigned(*action));
    }
    return actions;
}

// Held as a signed 64-bit number, unlike the unsigned mode of the public calls, so a negative
// stored value still shows as negative when it is read.
const BVSetting<qlonglong>& pointerSwitchesModeSetting() {
    static const BVSetting<qlonglong> setting{BVHeadMouseModeKey, BVPointerControlSettingsDomain,
                                              qlonglong(Platform::BVMotionTrackingMode::facingEdge)};
    return setting;
}

const BVSetting<double>& pointerSwitchesSensitivitySetting() {
    static const BVSetting<double> setting{BVHeadMouseSensitivityKey, BVPointerControlSettingsDomain, 1.0};
    return setting;
}

const BVSetting<double>& pointerSwitchesToleranceSetting() {
    static const BVSetting<double> setting{BVHeadMouseToleranceKey, BVPointerControlSettingsDomain, 0.25};
    return setting;
}

const BVSetting<QVariantMap>& pointerSwitchesInputConfigurationSetting() {
    static const BVSetting<QVariantMap> setting{BVHeadMouseInputConfigurationKey, BVPointerControlSettingsDomain, {}};
    return setting;
}

// The stored number as it is; one that is no number reads as the default
// (logged).
double pointerSwitchesFinite(const BVSetting<double>& setting, double maximum) {
    const double stored = setting.get();
    // Only NaN and the infinities take the second path. A finite value outside the range comes
    // back unchanged, so a stored sensitivity of 12 reads as 12 although maximum is 9.0.
    return std::isfinite(stored) ? stored : BVClampedStoredReal(setting.key, stored, 0.0, maximum, setting.defaultValue);
}

} // namespace

QList<unsigned> BVUserSwitchActionTypes() {
    return {BVUserSwitchActionTypeAlternateMouseButtons, BVUserSwitchActionTypeHeadMouse};
}

QList<BVUserSwitch> BVAlternateMouseButtonsSwitches() { return BVUserSwitchListCopy(pointerSwitchesAlternateSetting()); }

bool BVAlternateMouseButtonsSetSwitches(const QList<BVUserSwitch>& switches) {
    return BVUserSwitchListSet(pointerSwitchesAlternateSetting(), switches);
}

QList<unsigned> BVAlternateMouseButtonsDefaultActions() {
    return pointerSwitchesActionList(BVAlternateMouseButtonsDefaultActionsKey, pointerSwitchesDefaultActionsFallback());
}

QList<unsigned> BVAlternateMouseButtonsOrderedActions() {
    return pointerSwitchesActionList(BVAlternateMouseButtonsOrderedActionsKey, pointerSwitchesOrderedActionsFallback());
}

QList<BVUserSwitch> BVHeadMouseSwitches() { return BVUserSwitchListCopy(pointerSwitchesHeadMouseSetting()); }

bool BVAlternateMouseButtonsMergeSwitches(const QList<BVUserSwitch>& base, const QList<BVUserSwitch>& switches) {
    return BVUserSwitchListMerge(pointerSwitchesAlternateSetting(), base, switches);
}

bool BVHeadMouseSetSwitches(const QList<BVUserSwitch>& switches) {
    return BVUserSwitchListSet(pointerSwitchesHeadMouseSetting(), switches);
}

QList<BVUserSwitch> BVEnabledHeadMouseSwitches() {
    // Both settings are read once, before the loop, so all the switches are judged by the same
    // values.
    const bool pauseResumeOn = BVHeadMousePauseResumeSwitchEnabled();
    const bool recalibrateOn = BVHeadMouseRecalibrateSwitchEnabled();
    QList<BVUserSwitch> enabled;
    for (const BVUserSwitch& userSwitch : BVHeadMouseSwitches()) {
        // An action other than 0 or 1 has no setting to turn it on, so such a switch is left out
        // even when its own flag is set.
        const bool actionOn = (userSwitch.action == 0 && pauseResumeOn) || (userSwitch.action == 1 && recalibrateOn);
        if (userSwitch.enabled && actionOn) enabled.append(userSwitch);
    }
    return enabled;
}

QList<BVUserSwitch> BVEnabledUserSwitches() {
    QList<BVUserSwitch> enabled;
    // These need only their own flag. Neither BVAlternateMouseButtonsEnabled nor
    // BVHeadMouseIsEnabled is read here, so the result does not tell whether the features
    // themselves are on.
    for (const BVUserSwitch& userSwitch : BVAlternateMouseButtonsSwitches())
        if (userSwitch.enabled) enabled.append(userSwitch);
    return enabled + BVEnabledHeadMouseSwitches();
}

unsigned BVHeadMouseGetMode() {
    const qlonglong mode = pointerSwitchesModeSetting().get();
    if (Platform::BVMotionTracker::trackingModes().contains(unsigned(mode)) && mode >= 0) return unsigned(mode);
    BVLOG_ERROR() << "BrivelPrefs: " << BVHeadMouseModeKey << " holds " << mode
                  << ", which is no tracking mode; using the default";
    // Taken from the setting itself, so the default is written down in one place. The stored value
    // is left as it is.
    return unsigned(pointerSwitchesModeSetting().defaultValue);
}

void BVHeadMouseSetMode(unsigned mode) { pointerSwitchesModeSetting().set(qlonglong(mode)); }

double BVHeadMouseGetSensitivity() { return pointerSwitchesFinite(pointerSwitchesSensitivitySetting(), 9.0); }

void BVHeadMouseSetSensitivity(double sensitivity) { pointerSwitchesSensitivitySetting().set(sensitivity); }

double BVHeadMouseGetTolerance() { return pointerSwitchesFinite(pointerSwitchesToleranceSetting(), 1.0); }

void BVHeadMouseSetTolerance(double tolerance) { pointerSwitchesToleranceSetting().set(tolerance); }

std::optional<Platform::BVMotionTrackingInputConfiguration> BVHeadMouseInputConfiguration() {
    const std::optional<QVariantMap> stored = pointerSwitchesInputConfigurationSetting().stored();
    if (!stored) return std::nullopt;
    return Platform::BVMotionTrackingInputConfiguration::fromVariant(*stored);
}

void BVHeadMouseSetInputConfiguration(const Platform::BVMotionTrackingInputConfiguration& configuration) {
    pointerSwitchesInputConfigurationSetting().set(configuration.toVariant().toMap());
}

Platform::BVMotionTrackingInputConfiguration BVHeadMouseDefaultInputConfiguration() { return {}; }
