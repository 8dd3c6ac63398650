#pragma once

#include "Platform/DisplayService.h"

#include <QString>
#include <QUuid>
#include <memory>
#include <optional>
#include <vector>

// The locale a display's product name is picked for.
struct BVPDisplayNameLocale {
    QString language;           // "de"; may be empty
    QString region;             // "CH"; empty when the locale has none
    QString preferredLanguage;  // the first of the user's preferred languages ("en" when there are none)

    static BVPDisplayNameLocale current();
};

// The display's product name in the user's language, or none. Preference:
// language and region exactly, the bare language, the last name whose locale
// starts with the language, the first whose locale starts with the preferred
// language.
std::optional<QString> BVPBaseDisplayNameForDisplay(Platform::DisplayID display);
std::optional<QString> BVPBaseDisplayNameForDisplay(Platform::DisplayID display, const BVPDisplayNameLocale& locale);

// One display that zoom can use, or the one entry that stands for any display.
class BVPHardwareDisplay {
public:
    // The facts and names of a display, read from the display service.
    explicit BVPHardwareDisplay(Platform::DisplayID displayID);

    // The any-display entry: identifier 0, created once and shared.
    static const std::shared_ptr<BVPHardwareDisplay>& anyDisplay();

    bool isBuiltIn() const { return _isBuiltIn; }
    bool isHiDPI() const { return _isHiDPI; }
    bool isBeamLoftDisplay() const { return _isBeamLoftDisplay; }
    Platform::DisplayID displayID() const { return _displayID; }
    // The name shown to the user.
    const QString& disambiguatedName() const { return _disambiguatedName; }
    void setDisambiguatedName(const QString& name) { _disambiguatedName = name; }
    const std::optional<QString>& baseName() const { return _baseName; }
    const std::optional<QUuid>& uuid() const { return _uuid; }

private:
    BVPHardwareDisplay() = default;

    bool _isBuiltIn = false;
    bool _isHiDPI = false;
    bool _isBeamLoftDisplay = false;
    Platform::DisplayID _displayID = 0;
    QString _disambiguatedName;
    std::optional<QString> _baseName;
    std::optional<QUuid> _uuid;
};

using BVPHardwareDisplayList = std::vector<std::shared_ptr<BVPHardwareDisplay>>;

// The order displays are offered in: built-in ones first, wireless-streaming
// ones last, the others by their UUID text; displays without a UUID keep
// their places relative to the others.
void BVPSortHardwareDisplays(BVPHardwareDisplayList& displays);

// Gives every display the name shown to the user: built-in panels by the
// computer's kind, the others by their product name, and displays that share
// a name are numbered in list order.
void BVPDisambiguateDisplayNames(const BVPHardwareDisplayList& displays, const QString& computerModelName);
