#pragma once

#include "Pages/Audio/BVPAudioViewModel.h"
#include "Vistra/View.h"

// The audio page's headphone section: nothing without earbuds, one pair's
// settings in place, or, with two or more, a list under the manager's
// heading whose rows open that pair's settings in a sheet (Done closes it;
// every change is already written).
struct HeadphoneSectionView {
    BVPAudioViewModel& model;
    BVPHeadphoneEntries headphoneListEntries;
    int iconSize = 35;

    Vistra::View body() const;
    operator Vistra::View() const { return body(); }

    // The navigation key of one device's row: "AX_HEADPHONES.<address>".
    static QString rowKey(const BVPAudioViewModel& model, const BVPCustomizableHeadphoneListEntry& entry);
};

// The sheet of one pair's settings; it keeps the pair while it is shown.
struct HeadphoneSettingsSheet {
    std::shared_ptr<BVPCustomizableHeadphoneListEntry> headphones;

    Vistra::View body() const;
    operator Vistra::View() const { return body(); }
};
