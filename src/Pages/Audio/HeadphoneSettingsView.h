#pragma once

#include "Pages/Audio/BVPCustomizableHeadphoneListEntry.h"
#include "Vistra/View.h"

#include <QString>

// The settings of one pair of earbuds: the primary settings under the
// device's name (press speed, press-and-hold duration, noise cancellation
// with one unit, loud-noise reduction, tone volume), then the case tones,
// then volume swipe. Each row shows where the device offers its setting
// (the primary rows also under the debug switch); every control writes the
// entry, whose setter sends the setting to the device.
struct HeadphoneSettingsView {
    BVPCustomizableHeadphoneListEntry& headphones;

    Vistra::View body() const;
    operator Vistra::View() const { return body(); }

    // The product word of the family's texts: "kevra" or "tunepips".
    static QString typeForLocString(BVPCustomizableHeadphoneType type);
    // A confirmation's message: the message key's text in table, looked up
    // once more in the pane's table, with the device's name put in once.
    static QString loudNoiseMessage(const QString& key, const QString& table, const QString& name);
};
