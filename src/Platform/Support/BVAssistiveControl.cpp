/*
 * Backs the assistive control functions that need more than a plain stored setting. Dwell wait
 * times are picked by kind from a table of settings and go to the settings store, as do the switch
 * control state and the dwell action. The flags passed along with those two, replaced theme
 * information and requests for panel editors are held only in memory, in one record reached
 * through assistiveControlRecord. Theme lists and theme strings come from a fixed table, and the
 * theme list gives way to a replacement in the record.
 */
#include "Platform/Support/BVAssistiveControl.h"

#include "Platform/Localization.h"
#include "Platform/Log.h"
#include "Platform/ServicesBound.h"

#include <array>

namespace {
struct AssistiveControlRecord {
    bool switchControlFlag = false;
    bool dwellActionFlag = false;
    // None means the built-in themes; an empty list is a replacement like any other and yields no
    // themes.
    std::optional<QList<QVariantMap>> themeInformation;
    std::vector<BVAssistiveControlPanelEditor> panelEditors;
};

AssistiveControlRecord& assistiveControlRecord() { return Platform::perServices<AssistiveControlRecord>(); }

// The rows stand in the order of the kBVDwellWaitTime constants, since the kind is the index. The
// table is static, so the returned pointer stays valid. Any other kind gives null, which each
// caller must handle.
const BVSetting<double>* dwellWaitTimeSetting(BVDwellWaitTimeType type) {
    static const BVSetting<double> settings[] = {
        {"dwellWaitTime", BVAssistiveControlSettingsDomain, 2.0},
        {"dwellZoomWaitTime", BVAssistiveControlSettingsDomain, 2.0},
        {"dwellHomePanelWaitTime", BVAssistiveControlSettingsDomain, 2.0},
    };
    if (type < 0 || type > 2) return nullptr;
    return &settings[type];
}

// Our panel themes: numeric value, string value, name key.
struct AssistiveControlTheme {
    BVAssistiveControlDisplayTheme number;
    const char* stringValue;
    const char* nameKey;
};
// The numbers and strings identify a theme to callers, while the name key is only looked up for
// display. The number 0 must stay in the table because it is the default theme.
constexpr AssistiveControlTheme kAssistiveControlThemes[] = {
    {0, "system", "assistiveControl.theme.system"},
    {1, "light", "assistiveControl.theme.light"},
    {2, "dark", "assistiveControl.theme.dark"},
    {3, "highContrast", "assistiveControl.theme.highContrast"},
};
} // namespace

// Only enabled reaches the store; the flag lasts no longer than the record.
void BVSwitchControlSetEnabled(bool enabled, bool flag2) {
    assistiveControlRecord().switchControlFlag = flag2;
    BVSwitchControlSetEnabledSetting(enabled);
}

bool BVSwitchControlLastSetEnabledFlag() { return assistiveControlRecord().switchControlFlag; }

// An unknown kind reads as 0 seconds, which differs from the 2 seconds a known kind falls back to.
double BVDwellWaitTime(BVDwellWaitTimeType type) {
    const auto* setting = dwellWaitTimeSetting(type);
    return setting ? BVKeyboardSettingsSupport::finiteReal(*setting) : 0.0;
}

void BVDwellSetWaitTime(BVDwellWaitTimeType type, double seconds) {
    if (const auto* setting = dwellWaitTimeSetting(type)) setting->set(seconds);
    else BVLOG_ERROR() << "BrivelPrefs: no dwell wait time of kind " << type << "; nothing written";
}

bool BVDwellWaitTimeIsForced(BVDwellWaitTimeType type) {
    const auto* setting = dwellWaitTimeSetting(type);
    return setting && setting->isForced();
}

void BVDwellSetActionType(BVVirtualKeyboardAction action, bool flag) {
    assistiveControlRecord().dwellActionFlag = flag;
    BVDwellSetActionTypeSetting(action);
}

bool BVDwellLastSetActionTypeFlag() { return assistiveControlRecord().dwellActionFlag; }

// The order follows the numbering of BVDwellColorType, so a new colour belongs at the end. Both 7
// and -1 show the first entry.
QColor BVDwellDisplayColor(BVDwellColorType type) {
    static const std::array<QColor, 7> colors{QColor(0x1F, 0x6F, 0xEB), QColor(Qt::white),        QColor(0x1E, 0x4F, 0xD8),
                                              QColor(0xD9, 0x2D, 0x20), QColor(0x2E, 0x9E, 0x44), QColor(0xF5, 0xC5, 0x18),
                                              QColor(0xF0, 0x7D, 0x1A)};
    if (type < 0 || type >= int(colors.size())) type = 0;
    return colors[std::size_t(type)];
}

QList<QVariantMap> BVAssistiveControlThemeInformation() {
    // A replacement is returned whole, not merged with the built-in themes.
    if (const auto& scripted = assistiveControlRecord().themeInformation) return *scripted;
    QList<QVariantMap> out;
    // Names are localised on each call, and the list keeps the table's order.
    for (const AssistiveControlTheme& theme : kAssistiveControlThemes)
        out << QVariantMap{{kBVAssistiveControlThemeStringValueKey, QString::fromLatin1(theme.stringValue)},
                           {kBVAssistiveControlThemeNumericValueKey, theme.number},
                           {kBVAssistiveControlThemeLocalizedNameKey, Platform::localized(theme.nameKey)}};
    return out;
}

BVAssistiveControlDisplayTheme BVAssistiveControlDefaultDisplayTheme() { return 0; }

// Searches the built-in table even while the theme information is replaced: 3 gives
// "highContrast", 4 an empty string.
QString BVAssistiveControlStringForDisplayTheme(BVAssistiveControlDisplayTheme theme) {
    for (const AssistiveControlTheme& known : kAssistiveControlThemes)
        if (known.number == theme) return QString::fromLatin1(known.stringValue);
    return {};
}

void BVAssistiveControlSetThemeInformationForTesting(std::optional<QList<QVariantMap>> information) {
    assistiveControlRecord().themeInformation = std::move(information);
}

// The request is recorded before the answer, which is false for either editor. The argument is
// ignored and is not part of the record.
bool BVAssistiveControlOpenPanelEditor(BVAssistiveControlPanelEditor editor, const QString&) {
    assistiveControlRecord().panelEditors.push_back(editor);
    BVLOG_INFO() << "BrivelPrefs: no panel editor is installed on this machine; the request to open the "
                 << (editor == BVAssistiveControlPanelEditor::virtualKeyboard ? "on-screen keyboard" : "switch control")
                 << " panel editor is only recorded";
    return false;
}

// Returns a copy, so later requests do not show up in a list already fetched.
std::vector<BVAssistiveControlPanelEditor> BVAssistiveControlPanelEditorRequests() {
    return assistiveControlRecord().panelEditors;
}
