/*
 * Fills, shows and applies the hearing program pickers for the left ear, the right ear and both
 * ears together. Data goes out from the current device to the view model entry: the lists are
 * filtered by the mixing-stream flag, and then visibility and the selected indexes are worked out
 * and written inside updateProgrammatically. Choices come back through the updateSelected
 * handlers, which read an index from the entry, look up the program with that index and pass it to
 * the hearing aid server. Ordinary and streaming programs share this path, but streaming lists
 * also carry an off entry whose reserved index means that streaming selections are cleared.
 */
#include "Pages/HearingDevices/BVPHearingAidsViewController.h"

#include "Framework/BVPUtilities.h"
#include "Pages/HearingDevices/HearingAidsControllerSupport.h"

#include <algorithm>

using Platform::HearingAidDevicePtr;
using Platform::HearingAidProgramPtr;
using Platform::HearingAidPrograms;
using Platform::kHearingEarBoth;
using Platform::kHearingEarLeft;
using Platform::kHearingEarRight;
using namespace HearingAidsControllerSupport;

// Programs ---------------------------------------------------------------------------

HearingAidPrograms BVPHearingAidsViewController::getAvailableProgramsForHearingAids(int ear, bool isMixingStream) const {
    const HearingAidDevicePtr& d = _currentHearingDevice;
    // No device gives an empty list, and so does an ear code other than left, right or both, so
    // callers need no check of their own.
    if (!d) return {};
    const HearingAidPrograms* all = ear == kHearingEarLeft    ? &d->leftPrograms
                                    : ear == kHearingEarRight ? &d->rightPrograms
                                    : ear == kHearingEarBoth  ? &d->combinedPrograms
                                                              : nullptr;
    if (!all) return {};
    HearingAidPrograms result;
    // Device order is kept and null entries are dropped, so callers can use each returned program
    // without a null test.
    for (const HearingAidProgramPtr& program : *all)
        if (program && program->isMixingStream == isMixingStream) result << program;
    return result;
}

HearingAidPrograms BVPHearingAidsViewController::addOffOptionForPrograms(int ear, bool isMixingStream) const {
    HearingAidPrograms programs = getAvailableProgramsForHearingAids(ear, isMixingStream);
    // An ear with no streaming programs keeps an empty list instead of getting a picker that
    // offers nothing but off.
    if (programs.isEmpty()) return programs;
    HearingAidProgramPtr off = Platform::HearingAidProgram::blank();
    off->name = BVPLOCSTR("jyx.hearing.aids.off.streaming.program");
    off->category = 0;
    // This index is how off is recognised later: updateStreamingProgramsUI selects it when nothing
    // is streaming, and updateSelectedStreamingProgram tests for it before any lookup.
    off->index = _offProgramIndexValue;
    off->selected = false;
    off->ear = kHearingEarBoth;
    off->syncAttempts = 0;
    // Off goes in front, so two streaming programs give a list of three with off first.
    programs.prepend(off);
    return programs;
}

void BVPHearingAidsViewController::updateProgramList() {
    BVPCustomizableHearingAidsListEntry& e = currentHearingDeviceViewModel();
    e.updateProgrammatically([&] {
        // Ordinary lists take the programs whose mixing-stream flag is false and get no off entry.
        // The streaming lists below take the rest, so a program appears in one kind of list only.
        e.programsForLeftHearingAids = getAvailableProgramsForHearingAids(kHearingEarLeft, false);
        e.programsForRightHearingAids = getAvailableProgramsForHearingAids(kHearingEarRight, false);
        e.programsForCombinedHearingAids = getAvailableProgramsForHearingAids(kHearingEarBoth, false);
        e.streamingProgramsForLeftHearingAids = addOffOptionForPrograms(kHearingEarLeft, true);
        e.streamingProgramsForRightHearingAids = addOffOptionForPrograms(kHearingEarRight, true);
        e.streamingProgramsForCombinedHearingAids = addOffOptionForPrograms(kHearingEarBoth, true);
    });
}

bool BVPHearingAidsViewController::shouldShowPrograms(int ear) const {
    const HearingAidDevicePtr& d = _currentHearingDevice;
    if (!d) return false;
    // This one answer splits the cases: when it is true both single-ear pickers are hidden, and
    // when it is false the combined one is. The single-ear pickers also need their own side
    // connected, while the combined picker accepts either side.
    const bool combined = hearingAidSettings().showsCombinedPrograms(*d);
    if (ear == kHearingEarLeft) return !d->leftPrograms.isEmpty() && d->left.connected && !combined && hearingAidsReachable();
    if (ear == kHearingEarRight)
        return !d->rightPrograms.isEmpty() && d->right.connected && !combined && hearingAidsReachable();
    return !d->allPrograms.isEmpty() && combined && (d->left.connected || d->right.connected) && hearingAidsReachable();
}

bool BVPHearingAidsViewController::shouldShowStreamingPrograms(int ear) const {
    const HearingAidDevicePtr& d = _currentHearingDevice;
    if (!d) return false;
    // The count is taken before the off entry is added, because off alone must not make a picker
    // appear.
    const bool some = !getAvailableProgramsForHearingAids(ear, true).isEmpty();
    const bool combined = hearingAidSettings().showsCombinedPrograms(*d);
    if (ear == kHearingEarLeft) return some && d->left.connected && !combined && hearingAidsReachable();
    if (ear == kHearingEarRight) return some && d->right.connected && !combined && hearingAidsReachable();
    // Combined streaming is stricter than combined ordinary programs: both sides must be connected
    // and independent adjustment must be off. With only the left side connected, the ordinary
    // combined picker may show but this one does not.
    return some && !shouldAdjustIndependently() && combined && bothHearingAidsAreConnected() && hearingAidsReachable();
}

void BVPHearingAidsViewController::updateProgramsUI() {
    BVPCustomizableHearingAidsListEntry& e = currentHearingDeviceViewModel();
    const HearingAidDevicePtr& d = _currentHearingDevice;
    // An ear with no selected program is treated as index 0.
    auto indexOf = [](const HearingAidProgramPtr& program) { return program ? program->index : quint8(0); };
    e.updateProgrammatically([&] {
        e.shouldShowProgramsForLeftHearingAids = shouldShowPrograms(kHearingEarLeft);
        e.shouldShowProgramsForRightHearingAids = shouldShowPrograms(kHearingEarRight);
        e.shouldShowProgramsForCombinedHearingAids = shouldShowPrograms(kHearingEarBoth);
        const quint8 combined = e.selectedProgramForCombinedHearingAids;
        const quint8 left = e.selectedProgramForLeftHearingAids;
        const quint8 right = e.selectedProgramForRightHearingAids;
        const quint8 leftSelected = indexOf(d ? d->left.selectedProgram : nullptr);
        const quint8 rightSelected = indexOf(d ? d->right.selectedProgram : nullptr);
        // The combined picker follows the left ear's selection. If the left ear is on index 3 and
        // the entry holds 1, the entry becomes 3. The return leaves only the lambda, and the
        // visibility flags above are already written by then.
        if (shouldShowPrograms(kHearingEarBoth) && leftSelected != combined) {
            e.selectedProgramForCombinedHearingAids = leftSelected;
            return;
        }
        // A field is written only when its picker is shown and the index differs, so a hidden
        // picker keeps the value it had.
        if (shouldShowPrograms(kHearingEarLeft) && leftSelected != left) e.selectedProgramForLeftHearingAids = leftSelected;
        if (shouldShowPrograms(kHearingEarRight) && rightSelected != right)
            e.selectedProgramForRightHearingAids = rightSelected;
    });
}

void BVPHearingAidsViewController::updateStreamingProgramsUI() {
    BVPCustomizableHearingAidsListEntry& e = currentHearingDeviceViewModel();
    const HearingAidDevicePtr& d = _currentHearingDevice;
    auto indexOf = [](const HearingAidProgramPtr& program) { return program ? program->index : quint8(0); };
    auto mixing = [](const HearingAidProgramPtr& program) { return program && program->isMixingStream; };
    e.updateProgrammatically([&] {
        const bool showLeft = shouldShowStreamingPrograms(kHearingEarLeft);
        const bool showRight = shouldShowStreamingPrograms(kHearingEarRight);
        const bool showCombined = shouldShowStreamingPrograms(kHearingEarBoth);
        e.shouldShowStreamingProgramsForLeftHearingAids = showLeft;
        e.shouldShowStreamingProgramsForRightHearingAids = showRight;
        e.shouldShowStreamingProgramsForCombinedHearingAids = showCombined;
        const quint8 combined = e.selectedStreamingProgramForCombinedHearingAids;
        const quint8 left = e.selectedStreamingProgramForLeftHearingAids;
        const quint8 right = e.selectedStreamingProgramForRightHearingAids;
        const HearingAidProgramPtr leftProgram = d ? d->left.selectedStreamingProgram : nullptr;
        const HearingAidProgramPtr rightProgram = d ? d->right.selectedStreamingProgram : nullptr;
        // What each picker shows: the streaming program playing, else off. It
        // is compared with what the picker holds, so an ear streaming nothing
        // shows off rather than an index no choice has.
        const quint8 wantedCombined =
            mixing(leftProgram) && mixing(rightProgram) ? indexOf(leftProgram) : _offProgramIndexValue;
        // With index 4 playing on the left ear and no mixing program on the right, the left picker
        // wants 4, while the right and combined pickers want off. The combined picker needs a
        // mixing program on both ears and then takes the left one's index.
        const quint8 wantedLeft = mixing(leftProgram) ? indexOf(leftProgram) : _offProgramIndexValue;
        const quint8 wantedRight = mixing(rightProgram) ? indexOf(rightProgram) : _offProgramIndexValue;
        if (showCombined && wantedCombined != combined) {
            e.selectedStreamingProgramForCombinedHearingAids = wantedCombined;
            // This ends the lambda and not the method, so the streaming volume title and levels
            // below are still refreshed.
            return;
        }
        if (showLeft && wantedLeft != left) e.selectedStreamingProgramForLeftHearingAids = wantedLeft;
        if (showRight && wantedRight != right) e.selectedStreamingProgramForRightHearingAids = wantedRight;
    });
    updateStreamingVolumeTitle();
    updateStreamingVolumeUI();
}

HearingAidProgramPtr BVPHearingAidsViewController::findSelectedProgram(const HearingAidPrograms& programs, quint8 index) {
    // The first match wins if two programs share an index, and null comes back when none has it,
    // which the caller must test.
    for (const HearingAidProgramPtr& program : programs)
        if (program && program->index == index) return program;
    return nullptr;
}

void BVPHearingAidsViewController::selectProgram(const HearingAidProgramPtr& program, int ear) {
    // A program already marked as selected is not sent again, so repeating the same choice costs
    // no server call.
    if (!program || program->selected) return;
    // The flag is set before the call, so the program handed to the server already carries its new
    // state.
    program->selected = true;
    if (_currentHearingDevice) hearingAidServer().selectProgram(*_currentHearingDevice, program, ear);
}

void BVPHearingAidsViewController::deselectAllPrograms(const HearingAidPrograms& programs, int ear) {
    for (const HearingAidProgramPtr& program : programs) {
        // Only programs that are marked as selected produce a server call, so clearing an ear that
        // streams nothing sends nothing.
        if (!program || !program->selected) continue;
        // Clearing uses the same server call as selecting. The cleared flag on the program is what
        // tells the two apart, so it has to change first.
        program->selected = false;
        if (_currentHearingDevice) hearingAidServer().selectProgram(*_currentHearingDevice, program, ear);
    }
}

// The off index (also a device program that carries it) clears the ear's
// streaming selections.
void BVPHearingAidsViewController::updateSelectedStreamingProgram(int ear, quint8 selected,
                                                                  const HearingAidPrograms& programs) {
    // Off must be handled before the lookup, because the handlers pass the plain device list,
    // which does not contain the added off entry.
    if (selected == _offProgramIndexValue) {
        deselectAllPrograms(getAvailableProgramsForHearingAids(ear, true), ear);
        return;
    }
    // An index that matches no program is ignored and leaves the current selection as it was.
    if (HearingAidProgramPtr program = findSelectedProgram(programs, selected)) selectProgram(program, ear);
}

void BVPHearingAidsViewController::selectOrdinaryProgram(int ear, quint8 selected) {
    // The ear picks both the list to search and the target of the server call. An index that is
    // not in that list changes nothing.
    for (const HearingAidProgramPtr& program : getAvailableProgramsForHearingAids(ear, false)) {
        if (program->index != selected) continue;
        selectProgram(program, ear);
        break;
    }
}

// The handlers ignore their argument and read the chosen index from the entry, so the entry must
// already hold the new value when they run.
void BVPHearingAidsViewController::updateSelectedProgramForLeftHearingAids(QObject*) {
    selectOrdinaryProgram(kHearingEarLeft, currentHearingDeviceViewModel().selectedProgramForLeftHearingAids);
}
void BVPHearingAidsViewController::updateSelectedProgramForRightHearingAids(QObject*) {
    selectOrdinaryProgram(kHearingEarRight, currentHearingDeviceViewModel().selectedProgramForRightHearingAids);
}
// The combined choice is looked up in the combined list and sent as one call for both ears, not as
// one call for each side.
void BVPHearingAidsViewController::updateSelectedProgramForCombinedHearingAids(QObject*) {
    selectOrdinaryProgram(kHearingEarBoth, currentHearingDeviceViewModel().selectedProgramForCombinedHearingAids);
}
void BVPHearingAidsViewController::updateSelectedStreamingProgramForLeftHearingAids(QObject*) {
    updateSelectedStreamingProgram(kHearingEarLeft, currentHearingDeviceViewModel().selectedStreamingProgramForLeftHearingAids,
                                   getAvailableProgramsForHearingAids(kHearingEarLeft, true));
}
void BVPHearingAidsViewController::updateSelectedStreamingProgramForRightHearingAids(QObject*) {
    updateSelectedStreamingProgram(kHearingEarRight,
                                   currentHearingDeviceViewModel().selectedStreamingProgramForRightHearingAids,
                                   getAvailableProgramsForHearingAids(kHearingEarRight, true));
}
// Choosing off here clears the selected programs of the combined streaming list and leaves the
// separate left and right lists alone.
void BVPHearingAidsViewController::updateSelectedStreamingProgramForCombinedHearingAids(QObject*) {
    updateSelectedStreamingProgram(kHearingEarBoth,
                                   currentHearingDeviceViewModel().selectedStreamingProgramForCombinedHearingAids,
                                   getAvailableProgramsForHearingAids(kHearingEarBoth, true));
}
