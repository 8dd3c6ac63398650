/*
 * Builds the controls of a connected hearing device from one entry: switches, volume-like sliders,
 * tone sliders and program pickers. The section functions describe their fields as pointers to
 * members, and shared builders resolve those against the entry, read the flags and bind the
 * values. Flags, step counts and program lists are read while building, so the sections must be
 * built again to reflect a change, whereas user changes go through the bindings straight into the
 * entry. Absent rows and sections leave empty views behind, which keeps positions stable.
 */
#include "Pages/HearingDevices/HearingAidsControlsSection.h"

#include "Controls/BVPRowControls.h"
#include "Controls/BVPSettingRows.h"
#include "Framework/BVPUtilities.h"
#include "Controls/BVPSlider.h"
#include "Platform/Services.h"
#include "Platform/HearingLocalization.h"
#include "Vistra/Layout.h"
#include "Vistra/LocalizedString.h"
#include "Vistra/Picker.h"
#include "Vistra/PlainNumber.h"
#include "Vistra/Section.h"
#include "Vistra/Text.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

using namespace Vistra;
using HearingControlsEntry = BVPCustomizableHearingAidsListEntry;
using HearingControlsFlag = Platform::Published<bool> BVPCustomizableHearingAidsListEntry::*;
using HearingControlsConfiguration = HearingAidsLeftRightOrCombinedSliderSection::SliderConfiguration;

namespace {

QString hearingControlsText(const char* key) { return Platform::hearingLocalizedString(QString::fromLatin1(key)); }

// The step count is passed as a plain number taken at build time, but the value as a binding, so
// moving the slider writes to the entry's own field.
HearingControlsConfiguration hearingControlsSlider(HearingControlsFlag shouldShow, const char* titleKey, AnyNavKey key,
                                                   qint64 steps, BVField<double>& value) {
    return HearingControlsConfiguration{shouldShow, hearingControlsText(titleKey), std::move(key), steps, bind(value)};
}

// The combined, left and right sliders of one volume-like group.
struct HearingControlsGroup {
    // Member pointers let one builder serve every volume-like group. The groups are filled by
    // position, and the combined, left and right fields share their types, so two swapped fields
    // would still compile and drive the wrong ear.
    HearingControlsFlag showCombined;
    HearingAidsNavKeys combinedKey;
    Platform::Published<qint64> HearingControlsEntry::*combinedSteps;
    BVField<double> HearingControlsEntry::*combined;
    HearingControlsFlag showLeft;
    LeftHearingAidsNavKeys leftKey;
    Platform::Published<qint64> HearingControlsEntry::*leftSteps;
    BVField<double> HearingControlsEntry::*left;
    HearingControlsFlag showRight;
    RightHearingAidsNavKeys rightKey;
    Platform::Published<qint64> HearingControlsEntry::*rightSteps;
    BVField<double> HearingControlsEntry::*right;
};

// Fixes what these groups share: a range of 0 to 1, no tone scaling and the same three ear titles.
// The result shows the combined slider or the single ears, as the flags in the group decide.
View hearingControlsVolumeSection(HearingControlsEntry& e, QString header, const HearingControlsGroup& g) {
    return HearingAidsLeftRightOrCombinedSliderSection{
        e,
        std::move(header),
        0,
        1,
        false,
        hearingControlsSlider(g.showCombined, "HearingAidVolumeMasterLong", g.combinedKey, (e.*g.combinedSteps).get(),
                              e.*g.combined),
        hearingControlsSlider(g.showLeft, "HearingAidVolumeLeftLong", g.leftKey, (e.*g.leftSteps).get(), e.*g.left),
        hearingControlsSlider(g.showRight, "HearingAidVolumeRightLong", g.rightKey, (e.*g.rightSteps).get(), e.*g.right)}
        .body();
}

using E = HearingControlsEntry;

View HearingAidsMixedVolumeSection(E& e) {
    return hearingControlsVolumeSection(
        e, hearingControlsText("HearingAidMixedVolume"),
        {&E::shouldShowMixedVolumeForCombinedHearingAids, HearingAidsNavKeys::AX_HEARING_AIDS_MIXED_VOLUME,
         &E::combinedMixedVolumeSteps, &E::mixedVolumeCombinedHearingAids, &E::shouldShowMixedVolumeForLeftHearingAids,
         LeftHearingAidsNavKeys::AX_LEFT_HEARING_AIDS_MIXED_VOLUME, &E::leftMixedVolumeSteps,
         &E::mixedVolumeForLeftHearingAids, &E::shouldShowMixedVolumeForRightHearingAids,
         RightHearingAidsNavKeys::AX_RIGHT_HEARING_AIDS_MIXED_VOLUME, &E::rightMixedVolumeSteps,
         &E::mixedVolumeForRightHearingAids});
}

View HearingAidsMicrophoneLevelSection(E& e) {
    return hearingControlsVolumeSection(
        e, hearingControlsText("HearingAidVolumeLabel"),
        {&E::shouldShowMicrophoneLevelForCombinedHearingAids, HearingAidsNavKeys::AX_HEARING_AIDS_MICROPHONE_LEVEL,
         &E::combinedMicrophoneVolumeSteps, &E::microphoneLevelForCombinedHearingAids,
         &E::shouldShowMicrophoneLevelForLeftHearingAids, LeftHearingAidsNavKeys::AX_LEFT_HEARING_AIDS_MICROPHONE_LEVEL,
         &E::leftMicrophoneVolumeSteps, &E::microphoneLevelForLeftHearingAids,
         &E::shouldShowMicrophoneLevelForRightHearingAids,
         RightHearingAidsNavKeys::AX_RIGHT_HEARING_AIDS_MICROPHONE_LEVEL, &E::rightMicrophoneVolumeSteps,
         &E::microphoneLevelForRightHearingAids});
}

View HearingAidsSensitivitySection(E& e) {
    return hearingControlsVolumeSection(
        e, hearingControlsText("HearingAidSensitivity"),
        {&E::shouldShowSensitivityForCombinedHearingAids, HearingAidsNavKeys::AX_HEARING_AIDS_SENSITIVITY,
         &E::combinedSensitivitySteps, &E::sensitivityForCombinedHearingAids, &E::shouldShowSensitivityForLeftHearingAids,
         LeftHearingAidsNavKeys::AX_LEFT_HEARING_AIDS_SENSITIVITY, &E::leftSensitivitySteps,
         &E::sensitivityForLeftHearingAids, &E::shouldShowSensitivityForRightHearingAids,
         RightHearingAidsNavKeys::AX_RIGHT_HEARING_AIDS_SENSITIVITY, &E::rightSensitivitySteps,
         &E::sensitivityForRightHearingAids});
}

// Unlike the other volume groups, the header comes from the entry, so it can change with what is
// streaming; the header text is also used in the sliders' spoken names.
View HearingAidsStreamingVolumeSection(E& e) {
    return hearingControlsVolumeSection(
        e, e.streamingProgramHeader.get(),
        {&E::shouldShowStreamingVolumeForCombinedHearingAids, HearingAidsNavKeys::AX_HEARING_AIDS_STREAMING_VOLUME,
         &E::combinedStreamingVolumeSteps, &E::streamingVolumeForCombinedHearingAids,
         &E::shouldShowStreamingVolumeForLeftHearingAids, LeftHearingAidsNavKeys::AX_LEFT_HEARING_AIDS_STREAMING_VOLUME,
         &E::leftStreamingVolumeSteps, &E::streamingVolumeForLeftHearingAids,
         &E::shouldShowStreamingVolumeForRightHearingAids,
         RightHearingAidsNavKeys::AX_RIGHT_HEARING_AIDS_STREAMING_VOLUME, &E::rightStreamingVolumeSteps,
         &E::streamingVolumeForRightHearingAids});
}

// Treble and bass: combined only, over -127 to 127, under the tone header.
View HearingAidsToneSection(E& e) {
    // Treble owns the first slot and bass the second. When bass alone is offered, the first slot
    // stays empty and bass keeps its place instead of moving up.
    std::vector<View> rows(2);
    if (e.shouldShowTrebleForCombinedHearingAids)
        rows[0] = (sliderView{bind(e.trebleForCombinedHearingAids), -127, 127, e.combinedTrebleSteps.get(),
                                  hearingControlsText("HearingAidTreble"), HearingAidsNavKeys::AX_HEARING_AIDS_TREBLE, true}
                           .body());
    if (e.shouldShowBassForCombinedHearingAids)
        rows[1] = (sliderView{bind(e.bassForCombinedHearingAids), -127, 127, e.combinedBassSteps.get(),
                                  hearingControlsText("HearingAidBass"), HearingAidsNavKeys::AX_HEARING_AIDS_BASS, true}
                           .body());
    return Section(std::move(rows)).header(LocalizedString("jyx.hearing.aids.tone.title"));
}

// Null programs are dropped here because the picker reads each program's name without a check. The
// order of the rest is kept.
std::vector<HearingAidMode> hearingControlsModes(const Platform::HearingAidPrograms& programs) {
    std::vector<HearingAidMode> modes;
    for (const Platform::HearingAidProgramPtr& program : programs)
        if (program) modes.push_back(HearingAidMode{program});
    return modes;
}

struct HearingControlsPicker {
    // Describes one picker by its flag, title key, navigation key, program list and selection.
    // Filled by position like the slider groups, so the list and the selection must belong to the
    // same ear.
    HearingControlsFlag shown;
    const char* earKey;
    AnyNavKey key;
    Platform::Published<Platform::HearingAidPrograms> HearingControlsEntry::*programs;
    BVField<quint8> HearingControlsEntry::*selection;
};

// The programs are copied into a list of modes at build time; the selection stays bound to the
// entry and holds a program's id, not its position in the list.
View hearingControlsPicker(E& e, const HearingControlsPicker& p, const QString& sectionTitle) {
    return pickerView{bind(e.*p.selection), hearingControlsModes((e.*p.programs).get()), hearingControlsText(p.earKey), p.key,
                      sectionTitle}
        .body();
}

// The combined picker alone while its flag holds, otherwise the left and
// right pickers whose flags hold.
View hearingControlsPickerSection(E& e, const char* headerKey, const HearingControlsPicker& combined,
                                  const HearingControlsPicker& left, const HearingControlsPicker& right) {
    // Looked up as plain text for the pickers' spoken names; the visible header below is made from
    // the same key, so the two agree.
    const QString header = hearingControlsText(headerKey);
    // One slot each for combined, left and right, so switching between the combined picker and the
    // ear pickers does not make one take another's place.
    std::vector<View> rows(3);
    if ((e.*combined.shown).get()) {
        rows[0] = hearingControlsPicker(e, combined, header);
    } else {
        if ((e.*left.shown).get()) rows[1] = hearingControlsPicker(e, left, header);
        if ((e.*right.shown).get()) rows[2] = hearingControlsPicker(e, right, header);
    }
    return Section(std::move(rows)).header(LocalizedString::inTable(QString::fromLatin1(headerKey), QString::fromLatin1(Platform::kHearingStringsTable)));
}

View HearingAidsPresetSection(E& e) {
    return hearingControlsPickerSection(
        e, "HearingAidModes",
        {&E::shouldShowProgramsForCombinedHearingAids, "HearingAidVolumeMasterLong",
         HearingAidsNavKeys::AX_HEARING_COMBINED_PRESETS, &E::programsForCombinedHearingAids,
         &E::selectedProgramForCombinedHearingAids},
        {&E::shouldShowProgramsForLeftHearingAids, "HearingAidVolumeLeftLong", LeftHearingAidsNavKeys::AX_LEFT_HEARING_PRESETS,
         &E::programsForLeftHearingAids, &E::selectedProgramForLeftHearingAids},
        {&E::shouldShowProgramsForRightHearingAids, "HearingAidVolumeRightLong",
         RightHearingAidsNavKeys::AX_RIGHT_HEARING_PRESETS, &E::programsForRightHearingAids,
         &E::selectedProgramForRightHearingAids});
}

// The combined picker uses the header's key as its title too. Both texts are then equal, and
// hearingControlName says them once instead of naming the section twice.
View HearingAidsStreamingPresetSection(E& e) {
    return hearingControlsPickerSection(
        e, "HearingAidStreamingModes",
        {&E::shouldShowStreamingProgramsForCombinedHearingAids, "HearingAidStreamingModes",
         HearingAidsNavKeys::AX_HEARING_COMBINED_STREAMING_PRESETS, &E::streamingProgramsForCombinedHearingAids,
         &E::selectedStreamingProgramForCombinedHearingAids},
        {&E::shouldShowStreamingProgramsForLeftHearingAids, "HearingAidVolumeLeftLong",
         LeftHearingAidsNavKeys::AX_LEFT_HEARING_STREAMING_PRESETS, &E::streamingProgramsForLeftHearingAids,
         &E::selectedStreamingProgramForLeftHearingAids},
        {&E::shouldShowStreamingProgramsForRightHearingAids, "HearingAidVolumeRightLong",
         RightHearingAidsNavKeys::AX_RIGHT_HEARING_STREAMING_PRESETS, &E::streamingProgramsForRightHearingAids,
         &E::selectedStreamingProgramForRightHearingAids});
}

// The streaming and adjustment switches, each only while offered; each
// locked while management forces the hearing-aid setting it writes.
View HearingAidsAudioStreamingSection(E& e) {
    using Settings = Platform::HearingAidSettings;
    std::vector<View> rows(3);
    // Puts a switch into its fixed slot. The forced state is asked for while building, so a switch
    // shows the lock that held then. The field and the setting name are passed separately and must
    // describe the same setting, or the lock would follow the wrong one.
    auto toggle = [&rows](int slot, const char* title, BVField<bool>& field, const char* setting, const AnyNavKey& key) {
        rows[slot] = BVPSettingToggle(title, bind(field), BVPForcedBy(Platform::Services::current().hearingAidSettings().isForced(setting)), key);
    };
    if (e.shouldShowStreamToRightHearingAids)
        toggle(0, "jyx.hearingaids.stream.to.right.toggle.title", e.streamToRightHearingAids, Settings::kStreamToRightAid,
               RightHearingAidsNavKeys::AX_HEARING_AIDS_STREAMING_TO_RIGHT);
    if (e.shouldShowStreamToLeftHearingAids)
        toggle(1, "jyx.hearingaids.stream.to.left.toggle.title", e.streamToLeftHearingAids, Settings::kStreamToLeftAid,
               LeftHearingAidsNavKeys::AX_HEARING_AIDS_STREAMING_TO_LEFT);
    if (e.shouldShowAdjustIndependently)
        toggle(2, "jyx.hearingaids.adjust.independently.toggle.title", e.shouldAdjustIndependently,
               Settings::kIndependentAdjustment, HearingAidsNavKeys::AX_HEARING_AIDS_ADJUST_INDEPENDENTLY);
    // Returned even when no switch is offered; the rows are then three empty views.
    return Section(std::move(rows));
}

} // namespace

// Follows the same pattern as the streaming switches: the binding writes the entry's field, and
// the matching setting's forced state decides the lock. The caller tests whether it is offered.
View HearingAidsMultideviceSettings::body() const {
    using Settings = Platform::HearingAidSettings;
    return Section{BVPSettingToggle("jyx.hearing.aids.multi.device.title", bind(hearingAids.multideviceSettings),
                                    BVPForcedBy(Platform::Services::current().hearingAidSettings().isForced(Settings::kMultideviceSettings)),
                                    HearingAidsNavKeys::AX_HEARING_AIDS_MULTI_DEVICE_SETTING,
                                    {Text("jyx.hearing.aids.multi.device.footer")},
                                    BVPToggleLook{.undoActionTitle = QString()})};
}

// Rounds to two decimals, halves away from zero: 0.456 becomes 45.6, then 46, then 0.46.
double sliderView::roundedToPercent(double value) { return std::round(value * 100.0) / 100.0; }

// The value as it is, also past the ends (a mixed volume of 1.3 reads 130);
// one too large to write plainly reads as the end it passed (100, or -100
// for tone), and one that is not a number has no text.
QString sliderView::valueText(double value, bool trebleOrBass) {
    // Tone values are scaled so that the ends read as full percentages: 127 gives 254 / 255, about
    // 0.996, which rounds to 100, and 64 gives about 0.502, which reads 50. Volumes are fractions
    // already.
    const double fraction = trebleOrBass ? value * 2.0 / 255.0 : value;
    // Must come before the rounding, since llround has no defined result for NaN and clamp would
    // pass it through.
    if (std::isnan(fraction)) return QString();
    // Clamping is kept for values that cannot be written plainly. Positive infinity reads 100 and
    // negative infinity reads 0 for a volume or -100 for tone, while 1.3 is left alone and reads
    // 130.
    const double shown = Vistra::isPlainNumber(fraction * 100.0) ? fraction
                                                                 : std::clamp(fraction, trebleOrBass ? -1.0 : 0.0, 1.0);
    return QLocale().toString(qlonglong(std::llround(shown * 100.0)));
}

// Gives assistive technology the section along with the control, since titles such as the left
// ear's recur in several sections. An empty section, or one equal to the title, adds nothing and
// is left out. Both texts go into one arg() call, so a "%2" within the section title stays as it
// is.
QString hearingControlName(const QString& sectionTitle, const QString& title) {
    if (sectionTitle.isEmpty() || sectionTitle == title) return title;
    return BVPLOCSTR("jyx.hearing.aids.control.for.ear").arg(sectionTitle, title);
}

// The value text shows beside the slider and is what assistive technology
// reads as its value.
View sliderView::body() const {
    const bool tone = trebleOrBass;
    // What the device reports is shown as it is: the handle stops at the
    // end it passed, the value text says the value (one that is not a
    // number at the low end); only the user's move writes.
    const double lower = minValue;
    // The two directions differ on purpose. Reading replaces NaN with the low end and rounds
    // volumes to whole percents, so 0.456 is shown at 0.46; tone is not rounded. Writing passes
    // the slider's value on unchanged. The lambdas copy tone and lower because the binding
    // outlives this call.
    const Binding<double> shown = value.map<double>(
        [tone, lower](const double& v) {
            const double reported = std::isnan(v) ? lower : v;
            return tone ? reported : roundedToPercent(reported);
        },
        [](const double& v) { return v; });
    // Fewer than two steps means a continuous slider, which also keeps zero out of the division.
    // Otherwise the increment is the maximum divided by the steps: 10 steps give 0.1 for a volume
    // and 12.7 for tone, where they count from zero to the top, not across the whole range.
    BVPSlider slider{LocalizedString::verbatim(title), bvpID, shown, BVPClosedRange{minValue, maxValue},
                     steps < 2 ? std::nullopt : std::optional<double>(maxValue / double(steps)),
                     std::nullopt, std::nullopt, {}};
    // Captures the tone flag alone, as this struct is usually a temporary that is gone by the time
    // the slider asks for its text.
    slider.valueText = [tone](double v) { return valueText(v, tone); };
    return slider.body().accessibilityLabel(LocalizedString::verbatim(hearingControlName(sectionTitle, title)));
}

View pickerView::body() const {
    std::vector<PickerItem> items;
    // Relies on each mode having a program behind it, which hearingControlsModes ensures by
    // skipping null ones. Items are tagged with the program's id, so the selection survives a
    // reordered list.
    for (const HearingAidMode& mode : programsForHearingAids)
        items.push_back(Option(LocalizedString::verbatim(mode.underlying->name), int(mode.id())));
    // The picker works with int tags while the entry stores a quint8. Ids must therefore lie
    // between 0 and 255: 256 would be stored as 0 and select another program.
    const Binding<int> selection =
        selectedProgram.map<int>([](const quint8& v) { return int(v); }, [](const int& v) { return quint8(v); });
    return Picker(LocalizedString::verbatim(ear), selection, std::move(items))
        .navigationKey(bvpID.text())
        .accessibilityLabel(LocalizedString::verbatim(hearingControlName(sectionTitle, ear)));
}

View HearingAidsLeftRightOrCombinedSliderSection::body() const {
    // The group's header doubles as the section title of each slider, so the ear sliders are
    // spoken with the group they belong to; without a header they are spoken by title alone.
    auto slider = [this](const SliderConfiguration& c) {
        return sliderView{c.value, minValue, maxValue, c.steps, c.title, c.bvpID, trebleOrBass,
                          volumeControllerName.value_or(QString())}
            .body();
    };
    // A slider needs both a configuration and its flag on the entry. The configuration is tested
    // first, since the flag's member pointer is read from it.
    auto shows = [this](const std::optional<SliderConfiguration>& c) {
        return c && (hearingAids.*(c->shouldShow)).get();
    };
    // Three slots: combined, left, right.
    std::vector<View> rows(3);
    // The combined slider wins: while it shows, the left and right flags are not consulted, so one
    // volume is not offered by two sliders at once.
    if (shows(combinedConfiguration)) {
        rows[0] = slider(*combinedConfiguration);
    } else {
        if (shows(leftConfiguration)) rows[1] = slider(*leftConfiguration);
        if (shows(rightConfiguration)) rows[2] = slider(*rightConfiguration);
    }
    Section section(std::move(rows));
    // Without a name the section is returned with no header at all, not with an empty one.
    if (volumeControllerName) return section.header(LocalizedString::verbatim(*volumeControllerName));
    return section;
}

View HearingAidsControlsSection::body() const {
    // The sections bind to fields of this entry, so it must stay alive as long as the views made
    // here.
    E& e = hearingAids;
    std::vector<View> sections;
    // Every section keeps its slot while absent.
    sections.push_back(HearingAidsAudioStreamingSection(e));
    // Offered sections are built on demand and the others become empty views, so the group has
    // nine members in the same order whatever the device supports. The streaming switches above
    // have no such test, because their rows decide for themselves.
    sections.push_back(e.shouldShowMultideviceSettings ? HearingAidsMultideviceSettings{e}.body() : View());
    sections.push_back(e.showsAnyMixedVolume() ? HearingAidsMixedVolumeSection(e) : View());
    sections.push_back(e.showsAnyMicrophoneLevel() ? HearingAidsMicrophoneLevelSection(e) : View());
    sections.push_back(e.showsAnySensitivity() ? HearingAidsSensitivitySection(e) : View());
    // Either tone control is enough for the section; the section then tests each flag again to
    // fill its two rows.
    sections.push_back(e.shouldShowTrebleForCombinedHearingAids || e.shouldShowBassForCombinedHearingAids
                           ? HearingAidsToneSection(e)
                           : View());
    sections.push_back(e.showsAnyStreamingVolume() ? HearingAidsStreamingVolumeSection(e) : View());
    sections.push_back(e.showsAnyPrograms() ? HearingAidsPresetSection(e) : View());
    sections.push_back(e.showsAnyStreamingPrograms() ? HearingAidsStreamingPresetSection(e) : View());
    return Group(std::move(sections));
}
