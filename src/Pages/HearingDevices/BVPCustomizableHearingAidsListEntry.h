/*
 * Keeps what the page shows about one hearing device as observable fields and carries the user's
 * edits back out. State flows in when the controller assigns the fields; an edit flows out when a
 * field built with an action calls its delegate method, and the controller then reads the new
 * value from that same field. Programmatic writes to those fields therefore belong inside the
 * entry's own updateProgrammatically(), or they come back as user edits. The small value type and
 * the battery functions at the end turn programs and levels into things a picker or an icon can
 * use.
 */
#pragma once

#include "Framework/BVPModel.h"
#include "Platform/HearingAids.h"

#include <QIcon>
#include <QString>
#include <QtGlobal>
#include <cstddef>

// What the paired hearing device's entry tells the page controller when the
// user changes one of its controls (no sender).
class BVPHearingAidsListEntryDelegate {
public:
    // Virtual, so that an implementation deleted through this interface is destroyed completely.
    virtual ~BVPHearingAidsListEntryDelegate() = default;
    // The call says which control changed, not its new value. The controller reads the value from
    // the paired entry, so the field must already hold it when the call is made.
    virtual void updateStreamToLeftHearingAids(QObject* sender) = 0;
    virtual void updateStreamToRightHearingAids(QObject* sender) = 0;
    // Can arrive with the value the settings already hold, because the field tells on repeated
    // assignments too; the controller compares before it writes.
    virtual void updateMultideviceSettings(QObject* sender) = 0;
    virtual void updateShouldAdjustIndependently(QObject* sender) = 0;
    // From here on most controls come as left, right and combined, each with its own call, so the
    // receiver knows which ear to address without inspecting the entry.
    virtual void updateMixedVolumeForLeftHearingAids(QObject* sender) = 0;
    virtual void updateMixedVolumeForRightHearingAids(QObject* sender) = 0;
    virtual void updateMixedVolumeForCombinedHearingAids(QObject* sender) = 0;
    virtual void updateMicrophoneLevelForLeftHearingAids(QObject* sender) = 0;
    virtual void updateMicrophoneLevelForRightHearingAids(QObject* sender) = 0;
    virtual void updateMicrophoneLevelForCombinedHearingAids(QObject* sender) = 0;
    virtual void updateSensitivityForLeftHearingAids(QObject* sender) = 0;
    virtual void updateSensitivityForRightHearingAids(QObject* sender) = 0;
    virtual void updateSensitivityForCombinedHearingAids(QObject* sender) = 0;
    virtual void updateStreamingVolumeForLeftHearingAids(QObject* sender) = 0;
    virtual void updateStreamingVolumeForRightHearingAids(QObject* sender) = 0;
    virtual void updateStreamingVolumeForCombinedHearingAids(QObject* sender) = 0;
    // Treble and bass have a combined call and no call per ear, matching the entry's fields.
    virtual void updateTrebleForCombinedHearingAids(QObject* sender) = 0;
    virtual void updateBassForCombinedHearingAids(QObject* sender) = 0;
    virtual void updateSelectedProgramForLeftHearingAids(QObject* sender) = 0;
    virtual void updateSelectedProgramForRightHearingAids(QObject* sender) = 0;
    virtual void updateSelectedProgramForCombinedHearingAids(QObject* sender) = 0;
    virtual void updateSelectedStreamingProgramForLeftHearingAids(QObject* sender) = 0;
    virtual void updateSelectedStreamingProgramForRightHearingAids(QObject* sender) = 0;
    virtual void updateSelectedStreamingProgramForCombinedHearingAids(QObject* sender) = 0;
};

// One hearing device on the hearing-devices page: the paired device's entry
// (the controller is its delegate) or one found nearby (no delegate). The
// controller pushes the device's state, each control's visibility, step
// count and value in; a field with an action tells the delegate on every
// assignment, also of the value it holds, unless the entry's own
// updatingProgrammatically() is set (the page model's does not count).
// Values are in the device's own scale (a fraction of the full range); a
// selected program is the program's own index.
class BVPCustomizableHearingAidsListEntry : public BVPModelOf<BVPHearingAidsListEntryDelegate> {
    Q_OBJECT
    static constexpr BVFieldTells kEvery = BVFieldTells::onEveryAssignment;

public:
    // A new entry has no delegate until setDelegate() is called. The controller does that for the
    // paired entry and leaves it out in makeNearbyEntry().
    explicit BVPCustomizableHearingAidsListEntry(QObject* parent = nullptr) : BVPModelOf(parent) {}

    Platform::Published<QString> name{this, QString()};
    Platform::Published<QString> manufactorModelDetails{this, QString()};
    // Holds the device's identifier. The controller uses it to match a reported device to an entry
    // it has already made, so it must be set before the entry joins the list.
    Platform::Published<QString> deviceUUID{this, QString()};
    // These three are copies of the device's state at the last refresh, not live views of it.
    Platform::Published<bool> isPaired{this, false};
    Platform::Published<bool> isConnected{this, false};
    Platform::Published<bool> isConnecting{this, false};
    // The per-ear flags are filled by updateConnectionUI() for the paired entry; makeNearbyEntry()
    // leaves them false, so false on a nearby entry says nothing about the ear.
    Platform::Published<bool> isLeftConnected{this, false};
    Platform::Published<bool> isRightConnected{this, false};
    Platform::Published<bool> isLeftAvailable{this, false};
    Platform::Published<bool> isRightAvailable{this, false};
    // True when the pairing was made through Ombrel and neither ear is available. With one ear
    // available it is false, even for such a pairing.
    Platform::Published<bool> disablePairing{this, false};
    // Written in a later turn of the main scheduler than the other fields, so a new entry has an
    // empty line for a moment.
    Platform::Published<QString> availabilityStatus{this, QString()};
    // Becomes 0.0 when there is no current device, which batterySymbolName() turns into
    // "battery.0", so check that a device is there before showing a level.
    Platform::Published<double> leftHearingAidsBatteryLevel{this, 0.0};
    Platform::Published<double> rightHearingAidsBatteryLevel{this, 0.0};
    // Visibility is separate from the value: hiding the control leaves the switch below as it was.
    Platform::Published<bool> shouldShowStreamToLeftHearingAids{this, false};
    // Starts true, before the settings are read; updateStreamUI() then brings it in line with the
    // stored value.
    BVField<bool> streamToLeftHearingAids{this, true, tells(&Delegate::updateStreamToLeftHearingAids), kEvery};
    Platform::Published<bool> shouldShowStreamToRightHearingAids{this, false};
    BVField<bool> streamToRightHearingAids{this, true, tells(&Delegate::updateStreamToRightHearingAids), kEvery};
    Platform::Published<bool> shouldShowMultideviceSettings{this, false};
    // updateMultideviceSettingsUI() assigns this on each refresh without comparing, so it relies
    // on the entry's guard to keep the delegate from being told.
    BVField<bool> multideviceSettings{this, true, tells(&Delegate::updateMultideviceSettings), kEvery};
    Platform::Published<bool> shouldShowAdjustIndependently{this, false};
    BVField<bool> shouldAdjustIndependently{this, false, tells(&Delegate::updateShouldAdjustIndependently), kEvery};
    // Left, right and combined each have their own flag, and nothing here makes them exclude one
    // another; whoever pushes them decides which set shows.
    Platform::Published<bool> shouldShowMixedVolumeForLeftHearingAids{this, false};
    Platform::Published<bool> shouldShowMixedVolumeForRightHearingAids{this, false};
    Platform::Published<bool> shouldShowMixedVolumeForCombinedHearingAids{this, false};
    // Zero until the controller pushes a count, so code that divides by the steps must handle
    // zero.
    Platform::Published<qint64> leftMixedVolumeSteps{this, qint64(0)};
    Platform::Published<qint64> rightMixedVolumeSteps{this, qint64(0)};
    Platform::Published<qint64> combinedMixedVolumeSteps{this, qint64(0)};
    BVField<double> mixedVolumeForLeftHearingAids{this, 0.0, tells(&Delegate::updateMixedVolumeForLeftHearingAids), kEvery};
    BVField<double> mixedVolumeForRightHearingAids{this, 0.0, tells(&Delegate::updateMixedVolumeForRightHearingAids), kEvery};
    // The name lacks the "For" of its neighbours, but the action is the usual combined one,
    // updateMixedVolumeForCombinedHearingAids.
    BVField<double> mixedVolumeCombinedHearingAids{this, 0.0, tells(&Delegate::updateMixedVolumeForCombinedHearingAids), kEvery};
    Platform::Published<bool> shouldShowMicrophoneLevelForLeftHearingAids{this, false};
    Platform::Published<bool> shouldShowMicrophoneLevelForRightHearingAids{this, false};
    Platform::Published<bool> shouldShowMicrophoneLevelForCombinedHearingAids{this, false};
    Platform::Published<qint64> leftMicrophoneVolumeSteps{this, qint64(0)};
    Platform::Published<qint64> rightMicrophoneVolumeSteps{this, qint64(0)};
    Platform::Published<qint64> combinedMicrophoneVolumeSteps{this, qint64(0)};
    BVField<double> microphoneLevelForLeftHearingAids{this, 0.0, tells(&Delegate::updateMicrophoneLevelForLeftHearingAids), kEvery};
    BVField<double> microphoneLevelForRightHearingAids{this, 0.0, tells(&Delegate::updateMicrophoneLevelForRightHearingAids), kEvery};
    BVField<double> microphoneLevelForCombinedHearingAids{this, 0.0, tells(&Delegate::updateMicrophoneLevelForCombinedHearingAids), kEvery};
    Platform::Published<bool> shouldShowSensitivityForLeftHearingAids{this, false};
    Platform::Published<bool> shouldShowSensitivityForRightHearingAids{this, false};
    Platform::Published<bool> shouldShowSensitivityForCombinedHearingAids{this, false};
    Platform::Published<qint64> leftSensitivitySteps{this, qint64(0)};
    Platform::Published<qint64> rightSensitivitySteps{this, qint64(0)};
    Platform::Published<qint64> combinedSensitivitySteps{this, qint64(0)};
    BVField<double> sensitivityForLeftHearingAids{this, 0.0, tells(&Delegate::updateSensitivityForLeftHearingAids), kEvery};
    BVField<double> sensitivityForRightHearingAids{this, 0.0, tells(&Delegate::updateSensitivityForRightHearingAids), kEvery};
    BVField<double> sensitivityForCombinedHearingAids{this, 0.0, tells(&Delegate::updateSensitivityForCombinedHearingAids), kEvery};
    Platform::Published<bool> shouldShowStreamingVolumeForLeftHearingAids{this, false};
    Platform::Published<bool> shouldShowStreamingVolumeForRightHearingAids{this, false};
    Platform::Published<bool> shouldShowStreamingVolumeForCombinedHearingAids{this, false};
    Platform::Published<qint64> leftStreamingVolumeSteps{this, qint64(0)};
    Platform::Published<qint64> rightStreamingVolumeSteps{this, qint64(0)};
    Platform::Published<qint64> combinedStreamingVolumeSteps{this, qint64(0)};
    BVField<double> streamingVolumeForLeftHearingAids{this, 0.0, tells(&Delegate::updateStreamingVolumeForLeftHearingAids), kEvery};
    BVField<double> streamingVolumeForRightHearingAids{this, 0.0, tells(&Delegate::updateStreamingVolumeForRightHearingAids), kEvery};
    BVField<double> streamingVolumeForCombinedHearingAids{this, 0.0, tells(&Delegate::updateStreamingVolumeForCombinedHearingAids), kEvery};
    Platform::Published<bool> shouldShowTrebleForCombinedHearingAids{this, false};
    Platform::Published<qint64> combinedTrebleSteps{this, qint64(0)};
    BVField<double> trebleForCombinedHearingAids{this, 0.0, tells(&Delegate::updateTrebleForCombinedHearingAids), kEvery};
    Platform::Published<bool> shouldShowBassForCombinedHearingAids{this, false};
    Platform::Published<qint64> combinedBassSteps{this, qint64(0)};
    BVField<double> bassForCombinedHearingAids{this, 0.0, tells(&Delegate::updateBassForCombinedHearingAids), kEvery};
    Platform::Published<bool> shouldShowProgramsForLeftHearingAids{this, false};
    // The choices for the picker; the selected value below refers to one of them by index and has
    // to be kept in step when this list changes.
    Platform::Published<Platform::HearingAidPrograms> programsForLeftHearingAids{this, Platform::HearingAidPrograms()};
    // Not a position in the list: with programs whose indexes are 3 and 7, choosing the second
    // stores 7, not 1. The type limits an index to 0 through 255.
    BVField<quint8> selectedProgramForLeftHearingAids{this, quint8(0), tells(&Delegate::updateSelectedProgramForLeftHearingAids), kEvery};
    Platform::Published<bool> shouldShowProgramsForRightHearingAids{this, false};
    Platform::Published<Platform::HearingAidPrograms> programsForRightHearingAids{this, Platform::HearingAidPrograms()};
    BVField<quint8> selectedProgramForRightHearingAids{this, quint8(0), tells(&Delegate::updateSelectedProgramForRightHearingAids), kEvery};
    Platform::Published<bool> shouldShowProgramsForCombinedHearingAids{this, false};
    Platform::Published<Platform::HearingAidPrograms> programsForCombinedHearingAids{this, Platform::HearingAidPrograms()};
    BVField<quint8> selectedProgramForCombinedHearingAids{this, quint8(0), tells(&Delegate::updateSelectedProgramForCombinedHearingAids), kEvery};
    // One header text serves the left, right and combined streaming pickers.
    Platform::Published<QString> streamingProgramHeader{this, QString()};
    Platform::Published<bool> shouldShowStreamingProgramsForLeftHearingAids{this, false};
    Platform::Published<Platform::HearingAidPrograms> streamingProgramsForLeftHearingAids{this, Platform::HearingAidPrograms()};
    BVField<quint8> selectedStreamingProgramForLeftHearingAids{this, quint8(0), tells(&Delegate::updateSelectedStreamingProgramForLeftHearingAids), kEvery};
    Platform::Published<bool> shouldShowStreamingProgramsForRightHearingAids{this, false};
    Platform::Published<Platform::HearingAidPrograms> streamingProgramsForRightHearingAids{this, Platform::HearingAidPrograms()};
    BVField<quint8> selectedStreamingProgramForRightHearingAids{this, quint8(0), tells(&Delegate::updateSelectedStreamingProgramForRightHearingAids), kEvery};
    Platform::Published<bool> shouldShowStreamingProgramsForCombinedHearingAids{this, false};
    Platform::Published<Platform::HearingAidPrograms> streamingProgramsForCombinedHearingAids{this, Platform::HearingAidPrograms()};
    BVField<quint8> selectedStreamingProgramForCombinedHearingAids{this, quint8(0), tells(&Delegate::updateSelectedStreamingProgramForCombinedHearingAids), kEvery};
    // Whether any control of a group shows (combined, then left, then right).
    bool showsAnyMixedVolume() const;
    bool showsAnyMicrophoneLevel() const;
    bool showsAnySensitivity() const;
    bool showsAnyStreamingVolume() const;
    bool showsAnyPrograms() const;
    bool showsAnyStreamingPrograms() const;
};

// One choice of a program picker: a program of the device, identified by
// its own index; equal only when the programs are.
struct HearingAidMode {
    // May be null, which makes a choice without a program.
    Platform::HearingAidProgramPtr underlying;

    // A null program also gives 0, so an id of 0 does not prove that a program is there.
    quint8 id() const { return underlying ? underlying->index : 0; }
    // Compares the pointers, not the contents: two program objects with the same index are still
    // different choices, and two null ones are equal.
    bool operator==(const HearingAidMode& other) const { return underlying == other.underlying; }
};
// Found by argument lookup when a mode is a key in a Qt hash. It must stay consistent with
// operator==, so change the two together.
size_t qHash(const HearingAidMode& mode, size_t seed = 0);

// The battery symbol's name for a level (a fraction): "battery.0" up to 0.11,
// "battery.25", "battery.50", "battery.75", and "battery.100" from 0.9, below
// 0 and for a level that is not a number.
QString batterySymbolName(double level);
// That symbol's icon.
QIcon batterySymbolImage(double level);
