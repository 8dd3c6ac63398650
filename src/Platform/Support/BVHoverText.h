#pragma once

#include "Platform/Support/BVSetting.h"

#include <QString>
#include <QVariantMap>
#include <optional>

// Hover text, hover typing and hover colour: switches, activation, font sizes
// and fonts, and the nine custom colours. All live in the hover-text settings
// domain; a write that changes one posts
// BVDomainHoverTextSettingsDidChangeNotification.

// The font-family and colour choice that stands for "no custom value".
inline constexpr char kHoverTextDefaultKey[] = "global.default";

// Hover font sizes are kept within these bounds, in points.
inline constexpr double kHoverTextMinimumFontSize = 12;
inline constexpr double kHoverTextMaximumFontSize = 400;

// Colour slots: the identifiers under which callers ask for the nine colours.
inline constexpr char kHoverTextForegroundColorAxId[] = "AX_HOVER_TEXT_FG_COLOR";
inline constexpr char kHoverTextBackgroundColorAxId[] = "AX_HOVER_TEXT_BG_COLOR";
inline constexpr char kHoverTextBorderColorAxId[] = "AX_HOVER_TEXT_BORDER_COLOR";
inline constexpr char kHoverTextElementHighlightColorAxId[] = "AX_HOVER_TEXT_ELEMENT_COLOR";
inline constexpr char kHoverTypingForegroundColorAxId[] = "AX_HOVER_TYPING_FG_COLOR";
// Belongs to hover typing although its identifier says hover text.
inline constexpr char kHoverTextInsertionPointColorAxId[] = "AX_HOVER_TEXT_INSERTION_COLOR";
inline constexpr char kHoverTypingBackgroundColorAxId[] = "AX_HOVER_TYPING_BG_COLOR";
inline constexpr char kHoverTypingBorderColorAxId[] = "AX_HOVER_TYPING_BORDER_COLOR";
inline constexpr char kHoverTypingElementHighlightColorAxId[] = "AX_HOVER_TYPING_ELEMENT_COLOR";

// The store key behind a colour slot's dictionary; null for an unknown slot.
const char* BVHoverColorStoreKey(const char* slot);
// Store keys of the hover-text and hover-typing font dictionaries.
inline constexpr char BVHoverTextFontKey[] = "hoverTextFont";
inline constexpr char BVHoverTypingFontKey[] = "hoverTypingFont";

// Activation modifier key of hover text and hover colour.
using BVHoverTextModifier = int;
inline constexpr BVHoverTextModifier kBVHoverTextModifierControl = 0;
inline constexpr BVHoverTextModifier kBVHoverTextModifierOption = 1;
inline constexpr BVHoverTextModifier kBVHoverTextModifierCommand = 2;

// Where the hover-typing window sits: 0 near the line, 1 top left, 2 top
// right, 3 bottom left, 4 bottom right, 5 custom.
using BVHoverTextTypingWindowPosition = int;

// Hover-colour modes, stored as they are given.
using BVHoverColorPreview = int;
using BVHoverColorColorValue = int;

// Font style: 1 the default font, 2 the custom font of the matching Copy…Font.
using BVHoverTextFontStyle = int;
inline constexpr BVHoverTextFontStyle kBVHoverTextFontStyleDefault = 1;
inline constexpr BVHoverTextFontStyle kBVHoverTextFontStyleCustom = 2;

// The key behind BVHoverTextIsEnabled, for BVPreferenceIsForced.
inline constexpr char BVHoverTextEnabledKey[] = "hoverTextEnabled";

BV_SETTING(bool, BVHoverTextIsEnabled, BVHoverTextSetEnabled, BVHoverTextEnabledKey, BVHoverTextSettingsDomain, false)
BV_SETTING(bool, BVHoverTypingIsEnabled, BVHoverTypingSetEnabled, "hoverTypingEnabled", BVHoverTextSettingsDomain,
           false)
BV_SETTING(bool, BVHoverColorIsEnabled, BVHoverColorSetEnabled, "hoverColorEnabled", BVHoverTextSettingsDomain, false)

// Font sizes in points.
BV_SETTING(double, BVHoverTextFontSize, BVHoverTextSetFontSize, "hoverTextFontSize", BVHoverTextSettingsDomain, 28.0)
BV_SETTING(double, BVHoverTypingFontSize, BVHoverTypingSetFontSize, "hoverTypingFontSize", BVHoverTextSettingsDomain,
           60.0)

BV_SETTING(BVHoverTextModifier, BVHoverTextCurrentModifier, BVHoverTextSetModifier, "hoverTextModifier",
           BVHoverTextSettingsDomain, kBVHoverTextModifierControl)
BV_SETTING(BVHoverTextModifier, BVHoverColorCurrentModifier, BVHoverColorSetModifier, "hoverColorModifier",
           BVHoverTextSettingsDomain, kBVHoverTextModifierOption)
BV_SETTING(BVHoverColorPreview, BVHoverColorCurrentPreview, BVHoverColorSetPreview, "hoverColorPreview",
           BVHoverTextSettingsDomain, 1)
BV_SETTING(BVHoverColorColorValue, BVHoverColorCurrentColorValue, BVHoverColorSetColorValue, "hoverColorColorValue",
           BVHoverTextSettingsDomain, 0)
// 1: hover text stays on after the modifier key is released, until it is pressed again.
BV_SETTING(int, BVHoverTextCurrentActivationLockMode, BVHoverTextSetActivationLockMode,
           "hoverTextActivationLockMode", BVHoverTextSettingsDomain, 0)
BV_SETTING(BVHoverTextTypingWindowPosition, BVHoverTextCurrentTypingWindowPosition,
           BVHoverTextSetTypingWindowPosition, "hoverTextTypingWindowPosition", BVHoverTextSettingsDomain, 0)

BV_SETTING(BVHoverTextFontStyle, BVHoverTextCurrentFontStyle, BVHoverTextSetFontStyle, "hoverTextFontStyle",
           BVHoverTextSettingsDomain, kBVHoverTextFontStyleDefault)
BV_SETTING(BVHoverTextFontStyle, BVHoverTypingCurrentFontStyle, BVHoverTypingSetFontStyle, "hoverTypingFontStyle",
           BVHoverTextSettingsDomain, kBVHoverTextFontStyleDefault)
BV_SETTING(BVHoverTextFontStyle, BVHoverColorCurrentFontStyle, BVHoverColorSetFontStyle, "hoverColorFontStyle",
           BVHoverTextSettingsDomain, kBVHoverTextFontStyleDefault)

// Dictionaries that may be absent. Copy… answers none when nothing is stored,
// and (logged) when what is stored is not a dictionary; Set… with none
// removes the value.
//
// Fonts: {"fontName": family name, "fontSize": points as a real}.
// Colours: BVColorCodec dictionaries; an empty dictionary means no custom
// colour.
std::optional<QVariantMap> BVHoverTextCopyFont();
void BVHoverTextSetFont(const std::optional<QVariantMap>& font);
std::optional<QVariantMap> BVHoverTypingCopyFont();
void BVHoverTypingSetFont(const std::optional<QVariantMap>& font);
std::optional<QVariantMap> BVHoverColorCopyFont();
void BVHoverColorSetFont(const std::optional<QVariantMap>& font);

std::optional<QVariantMap> BVHoverTextCopyCustomFontColor();
void BVHoverTextSetCustomFontColor(const QVariantMap& color);
std::optional<QVariantMap> BVHoverTextCopyCustomBackgroundColor();
void BVHoverTextSetCustomBackgroundColor(const QVariantMap& color);
std::optional<QVariantMap> BVHoverTextCopyBorderColor();
void BVHoverTextSetBorderColor(const QVariantMap& color);
std::optional<QVariantMap> BVHoverTextCopyElementHighlightColor();
void BVHoverTextSetElementHighlightColor(const QVariantMap& color);
std::optional<QVariantMap> BVHoverTextCopyCustomCursorColor();
void BVHoverTextSetCustomCursorColor(const QVariantMap& color);
std::optional<QVariantMap> BVHoverTypingCopyCustomFontColor();
void BVHoverTypingSetCustomFontColor(const QVariantMap& color);
std::optional<QVariantMap> BVHoverTypingCopyCustomBackgroundColor();
void BVHoverTypingSetCustomBackgroundColor(const QVariantMap& color);
std::optional<QVariantMap> BVHoverTypingCopyBorderColor();
void BVHoverTypingSetBorderColor(const QVariantMap& color);
std::optional<QVariantMap> BVHoverTypingCopyElementHighlightColor();
void BVHoverTypingSetElementHighlightColor(const QVariantMap& color);
