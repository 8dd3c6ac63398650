#pragma once

#include "Controls/BVPSettingRows.h"
#include "Framework/NavKeys/NavKey.h"
#include "Platform/Observable.h"
#include "Vistra/Binding.h"
#include "Vistra/LocalizedString.h"
#include "Vistra/View.h"

#include <QString>
#include <functional>
#include <vector>

// A switch with its description under the title (one line of secondary text
// each) and, beside it, an info
// button that opens the feature's options. The button sits outside the
// switch's lock, so the options open while the switch may not change.
struct BVPSwitchWithOptionsRow {
    Vistra::LocalizedString title;
    std::vector<Vistra::LocalizedString> details;
    Vistra::Binding<bool> isOn;
    AnyNavKey navKey;
    // The info button's name ("Options for Sticky Keys"), shown as it is.
    QString optionsLabel;
    std::function<void()> openOptions;
    // Locked, saying why, while management forces the switch's key;
    // disabled while it may not change for another reason.
    BVPForcedBy forced = false;
    bool disabled = false;
    // Each change of the switch is one undo step of this name (none when empty).
    QString undoActionTitle = {};
    // The options sheet the row presents while sheetShown holds (none when null).
    Platform::Published<bool>* sheetShown = nullptr;
    std::function<Vistra::View()> sheet = {};
};

Vistra::View BVPSwitchWithOptions(const BVPSwitchWithOptionsRow& row);
