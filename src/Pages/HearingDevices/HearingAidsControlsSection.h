#pragma once

#include "Pages/HearingDevices/HearingAidsNavKeys.h"
#include "Framework/NavKeys/NavKey.h"
#include "Pages/HearingDevices/BVPCustomizableHearingAidsListEntry.h"
#include "Vistra/Binding.h"
#include "Vistra/View.h"

#include <QString>
#include <optional>
#include <vector>

// The controls of the paired hearing device: a column of up to nine
// sections (streaming and adjustment switches, use with other devices,
// mixed volume, microphone level, sensitivity, tone, streaming volume,
// programs, streaming programs), each control bound to a field of the
// device's entry, whose setters tell the page controller. Which of the
// combined and per-ear controls show is decided by the entry's flags alone.
struct HearingAidsControlsSection {
    BVPCustomizableHearingAidsListEntry& hearingAids;
    Vistra::View body() const;
};

// The switch that lets the hearing aids move between this computer and the
// user's other devices.
struct HearingAidsMultideviceSettings {
    BVPCustomizableHearingAidsListEntry& hearingAids;
    Vistra::View body() const;
};

// One slider with its value beside it: continuous below 2 steps, otherwise
// moving in steps of maxValue / steps. The value shows as a whole
// percentage: a fraction's, or for treble and bass (-127 to 127) the level
// times 2/255.
struct sliderView {
    Vistra::Binding<double> value;
    double minValue = 0;
    double maxValue = 1;
    qint64 steps = 0;
    QString title;
    AnyNavKey bvpID;
    bool trebleOrBass = false;
    // The section's header: assistive technology reads it with the title
    // ("Volume, Left Ear"), so sliders of several sections are told apart.
    QString sectionTitle{};

    Vistra::View body() const;
    // The text beside the slider for a value, also read as its value.
    static QString valueText(double value, bool trebleOrBass);
    // The hearing library's rounding of a level to a whole percentage.
    static double roundedToPercent(double value);
};

// One program picker: the entry's programs of one ear, tagged by each
// program's own index.
struct pickerView {
    Vistra::Binding<quint8> selectedProgram;
    std::vector<HearingAidMode> programsForHearingAids;
    QString ear;
    AnyNavKey bvpID;
    // The section's header, read with the label as for sliderView.
    QString sectionTitle{};

    Vistra::View body() const;
};

// The name assistive technology reads for a control of a section: the
// section's header and the control's own title.
QString hearingControlName(const QString& sectionTitle, const QString& title);

// Shows the combined slider alone while its flag holds, otherwise the left
// and the right slider whose flags hold.
struct HearingAidsLeftRightOrCombinedSliderSection {
    struct SliderConfiguration {
        Platform::Published<bool> BVPCustomizableHearingAidsListEntry::*shouldShow;
        QString title;
        AnyNavKey bvpID;
        qint64 steps = 0;
        Vistra::Binding<double> value;
    };

    BVPCustomizableHearingAidsListEntry& hearingAids;
    std::optional<QString> volumeControllerName;
    double minValue = 0;
    double maxValue = 1;
    bool trebleOrBass = false;
    std::optional<SliderConfiguration> combinedConfiguration;
    std::optional<SliderConfiguration> leftConfiguration;
    std::optional<SliderConfiguration> rightConfiguration;

    Vistra::View body() const;
};
