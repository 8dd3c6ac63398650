/*
 * Translates between Qt key events, stored key codes with modifier flags, and the text shown for
 * them. One constant table ties each stored code to its Qt key, US character and X scan code, and
 * the lookups search it by one column or another. Events are resolved to a code by scan code first
 * and Qt key second. Display text goes the other way: a code or character becomes a Qt key, and
 * sequenceText puts the modifier names before Qt's own name for it. Nothing here keeps state
 * between calls.
 */
#include "Platform/KeyNames.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <iterator>

namespace Platform {

namespace {

// One physical key. Stored codes and scan codes each occur once in kKeys, but a Qt key can occur
// twice, as Key_5 does for code 23 on the main block and code 87 on the keypad.
struct KeyInfo {
    std::uint16_t code;
    Qt::Key qtKey;
    char16_t character;  // typed without modifiers on a US layout; 0 for named keys
    // Separates two keys that share a Qt key and a character.
    bool keypad;
    std::uint16_t scanCode;  // X keyboard code (evdev + 8)
};

// Character keys, then keypad keys, then named keys.
constexpr KeyInfo kKeys[] = {
    {0, Qt::Key_A, u'a', false, 38},          {1, Qt::Key_S, u's', false, 39},
    {2, Qt::Key_D, u'd', false, 40},          {3, Qt::Key_F, u'f', false, 41},
    {4, Qt::Key_H, u'h', false, 43},          {5, Qt::Key_G, u'g', false, 42},
    {6, Qt::Key_Z, u'z', false, 52},          {7, Qt::Key_X, u'x', false, 53},
    {8, Qt::Key_C, u'c', false, 54},          {9, Qt::Key_V, u'v', false, 55},
    {11, Qt::Key_B, u'b', false, 56},         {12, Qt::Key_Q, u'q', false, 24},
    {13, Qt::Key_W, u'w', false, 25},         {14, Qt::Key_E, u'e', false, 26},
    {15, Qt::Key_R, u'r', false, 27},         {16, Qt::Key_Y, u'y', false, 29},
    {17, Qt::Key_T, u't', false, 28},         {18, Qt::Key_1, u'1', false, 10},
    {19, Qt::Key_2, u'2', false, 11},         {20, Qt::Key_3, u'3', false, 12},
    {21, Qt::Key_4, u'4', false, 13},         {22, Qt::Key_6, u'6', false, 15},
    {23, Qt::Key_5, u'5', false, 14},         {24, Qt::Key_Equal, u'=', false, 21},
    {25, Qt::Key_9, u'9', false, 18},         {26, Qt::Key_7, u'7', false, 16},
    {27, Qt::Key_Minus, u'-', false, 20},     {28, Qt::Key_8, u'8', false, 17},
    {29, Qt::Key_0, u'0', false, 19},         {30, Qt::Key_BracketRight, u']', false, 35},
    {31, Qt::Key_O, u'o', false, 32},         {32, Qt::Key_U, u'u', false, 30},
    {33, Qt::Key_BracketLeft, u'[', false, 34}, {34, Qt::Key_I, u'i', false, 31},
    {35, Qt::Key_P, u'p', false, 33},         {37, Qt::Key_L, u'l', false, 46},
    {38, Qt::Key_J, u'j', false, 44},         {39, Qt::Key_Apostrophe, u'\'', false, 48},
    {40, Qt::Key_K, u'k', false, 45},         {41, Qt::Key_Semicolon, u';', false, 47},
    {42, Qt::Key_Backslash, u'\\', false, 51}, {43, Qt::Key_Comma, u',', false, 59},
    {44, Qt::Key_Slash, u'/', false, 61},     {45, Qt::Key_N, u'n', false, 57},
    {46, Qt::Key_M, u'm', false, 58},         {47, Qt::Key_Period, u'.', false, 60},
    {50, Qt::Key_QuoteLeft, u'`', false, 49},

    {65, Qt::Key_Period, u'.', true, 91},     {67, Qt::Key_Asterisk, u'*', true, 63},
    {69, Qt::Key_Plus, u'+', true, 86},       {75, Qt::Key_Slash, u'/', true, 106},
    {78, Qt::Key_Minus, u'-', true, 82},      {81, Qt::Key_Equal, u'=', true, 125},
    {82, Qt::Key_0, u'0', true, 90},          {83, Qt::Key_1, u'1', true, 87},
    {84, Qt::Key_2, u'2', true, 88},          {85, Qt::Key_3, u'3', true, 89},
    {86, Qt::Key_4, u'4', true, 83},          {87, Qt::Key_5, u'5', true, 84},
    {88, Qt::Key_6, u'6', true, 85},          {89, Qt::Key_7, u'7', true, 79},
    {91, Qt::Key_8, u'8', true, 80},          {92, Qt::Key_9, u'9', true, 81},

    {36, Qt::Key_Return, 0, false, 36},       {48, Qt::Key_Tab, 0, false, 23},
    {49, Qt::Key_Space, 0, false, 65},        {51, Qt::Key_Backspace, 0, false, 22},
    {53, Qt::Key_Escape, 0, false, 9},        {71, Qt::Key_Clear, 0, true, 77},
    {76, Qt::Key_Enter, 0, true, 104},        {114, Qt::Key_Help, 0, false, 118},
    {115, Qt::Key_Home, 0, false, 110},       {116, Qt::Key_PageUp, 0, false, 112},
    {117, Qt::Key_Delete, 0, false, 119},     {119, Qt::Key_End, 0, false, 115},
    {121, Qt::Key_PageDown, 0, false, 117},   {123, Qt::Key_Left, 0, false, 113},
    {124, Qt::Key_Right, 0, false, 114},      {125, Qt::Key_Down, 0, false, 116},
    {126, Qt::Key_Up, 0, false, 111},

    {122, Qt::Key_F1, 0, false, 67},          {120, Qt::Key_F2, 0, false, 68},
    {99, Qt::Key_F3, 0, false, 69},           {118, Qt::Key_F4, 0, false, 70},
    {96, Qt::Key_F5, 0, false, 71},           {97, Qt::Key_F6, 0, false, 72},
    {98, Qt::Key_F7, 0, false, 73},           {100, Qt::Key_F8, 0, false, 74},
    {101, Qt::Key_F9, 0, false, 75},          {109, Qt::Key_F10, 0, false, 76},
    {103, Qt::Key_F11, 0, false, 95},         {111, Qt::Key_F12, 0, false, 96},
    {105, Qt::Key_F13, 0, false, 191},        {107, Qt::Key_F14, 0, false, 192},
    {113, Qt::Key_F15, 0, false, 193},        {106, Qt::Key_F16, 0, false, 194},
    {64, Qt::Key_F17, 0, false, 195},         {79, Qt::Key_F18, 0, false, 196},
    {80, Qt::Key_F19, 0, false, 197},         {90, Qt::Key_F20, 0, false, 198},
};

const KeyInfo* byCode(std::uint16_t code) {
    for (const auto& k : kKeys)
        if (k.code == code) return &k;
    return nullptr;
}

// Compared at full 32-bit width, so a large scan code cannot match a row by truncation.
const KeyInfo* byScanCode(quint32 scanCode) {
    for (const auto& k : kKeys)
        if (k.scanCode == scanCode) return &k;
    return nullptr;
}

// For character keys the keypad state must agree: Key_Period gives 47 without it and 65 with it.
// Named keys ignore it, so Home pressed on the keypad still finds 115.
const KeyInfo* byQtKey(int qtKey, bool keypad) {
    for (const auto& k : kKeys)
        if (k.qtKey == qtKey && (k.keypad == keypad || k.character == 0)) return &k;
    return nullptr;
}

// Shifted symbols of a US layout, as the key that types them.
Qt::Key unshifted(int qtKey) {
    // The main-block rows of kKeys hold unshifted keys only. Shift+1 arrives as Key_Exclam and has
    // to become Key_1 to find code 18; a key not listed here passes through unchanged.
    switch (qtKey) {
    case Qt::Key_Exclam: return Qt::Key_1;
    case Qt::Key_At: return Qt::Key_2;
    case Qt::Key_NumberSign: return Qt::Key_3;
    case Qt::Key_Dollar: return Qt::Key_4;
    case Qt::Key_Percent: return Qt::Key_5;
    case Qt::Key_AsciiCircum: return Qt::Key_6;
    case Qt::Key_Ampersand: return Qt::Key_7;
    case Qt::Key_Asterisk: return Qt::Key_8;
    case Qt::Key_ParenLeft: return Qt::Key_9;
    case Qt::Key_ParenRight: return Qt::Key_0;
    case Qt::Key_Underscore: return Qt::Key_Minus;
    case Qt::Key_Plus: return Qt::Key_Equal;
    case Qt::Key_BraceLeft: return Qt::Key_BracketLeft;
    case Qt::Key_BraceRight: return Qt::Key_BracketRight;
    case Qt::Key_Bar: return Qt::Key_Backslash;
    case Qt::Key_Colon: return Qt::Key_Semicolon;
    case Qt::Key_QuoteDbl: return Qt::Key_Apostrophe;
    case Qt::Key_Less: return Qt::Key_Comma;
    case Qt::Key_Greater: return Qt::Key_Period;
    case Qt::Key_Question: return Qt::Key_Slash;
    case Qt::Key_AsciiTilde: return Qt::Key_QuoteLeft;
    // Qt reports Shift+Tab as Key_Backtab, which has no row in kKeys.
    case Qt::Key_Backtab: return Qt::Key_Tab;
    default: return Qt::Key(qtKey);
    }
}

// The key a character stands for in a key sequence; 0 for none.
int qtKeyForCharacter(QChar c) {
    // Return, Tab, Escape and Backspace are control characters that do name keys, so they are
    // answered before the category test below turns other control characters away.
    switch (c.unicode()) {
    case u'\r': return Qt::Key_Return;
    case u'\t': return Qt::Key_Tab;
    case u' ': return Qt::Key_Space;
    case 0x1B: return Qt::Key_Escape;
    case 0x08:
    case 0x7F: return Qt::Key_Backspace;
    default: break;
    }
    if (c.isSurrogate() || c.category() == QChar::Other_Control || c.category() == QChar::Other_PrivateUse ||
        c.category() == QChar::Other_NotAssigned)
        return 0;
    // Qt numbers its Latin letter keys by the upper-case character: 'p' becomes 'P', 0x50, which
    // is Qt::Key_P.
    return c.toUpper().unicode();
}

// modifierNames hands out this very array, so moving a row reorders its callers' lists as well as
// the combination texts.
constexpr ModifierKeyName kModifierKeyNames[] = {
    {KeyFlags::Function, "Fn"},   {KeyFlags::Control, "Ctrl"}, {KeyFlags::Option, "Alt"},
    {KeyFlags::Shift, "Shift"},   {KeyFlags::Command, "Super"}, {KeyFlags::NumericPad, "Num"},
};

// The modifiers of flags, each followed by "+", then the key (none: 0).
QString sequenceText(std::uint32_t flags, int qtKey) {
    // Bits without a row are ignored. Control and Option with Key_P give "Ctrl+Alt+P"; with key 0
    // the text keeps a trailing "+", which textForModifiers takes off.
    QString text;
    for (const ModifierKeyName& modifier : kModifierKeyNames)
        if (flags & modifier.flag) text += QLatin1String(modifier.name) + u'+';
    if (qtKey != 0) text += QKeySequence(QKeyCombination(Qt::Key(qtKey))).toString(QKeySequence::NativeText);
    return text;
}

} // namespace

// The array has no end marker, so a caller that walks it needs count; null is accepted. The array
// has static storage, so the pointer stays valid and must not be freed.
const ModifierKeyName* KeyNames::modifierNames(std::size_t* count) {
    if (count) *count = std::size(kModifierKeyNames);
    return kModifierKeyNames;
}

// Compares the whole value, so a mask of two flags, such as Control with Shift, equals no row and
// gives an empty string.
QString KeyNames::modifierName(std::uint32_t flag) {
    for (const ModifierKeyName& modifier : kModifierKeyNames)
        if (modifier.flag == flag) return QLatin1String(modifier.name);
    return {};
}

// The scan code goes first because it tells the key's place whatever the layout, while the Qt key
// follows the layout. A scan code of 0, or one outside the table, falls through to the Qt key.
std::optional<std::uint16_t> KeyNames::keyCodeForEvent(const QKeyEvent& event) {
    if (event.nativeScanCode() != 0) {
        if (const KeyInfo* k = byScanCode(event.nativeScanCode())) return k->code;
    }
    // Keypad keys must skip unshifted: the keypad's Key_Asterisk would turn into Key_8 and give
    // code 91 instead of 67.
    const bool keypad = event.modifiers().testFlag(Qt::KeypadModifier);
    if (const KeyInfo* k = byQtKey(keypad ? event.key() : unshifted(event.key()), keypad)) return k->code;
    return std::nullopt;
}

QString KeyNames::usLayoutCharacters(std::uint16_t keyCode, std::uint32_t flags) {
    const KeyInfo* k = byCode(keyCode);
    if (!k || k->character == 0) return {};
    const QChar plain(k->character);
    // Shift changes nothing on the keypad: with it, code 83 still gives "1", while code 18 on the
    // main block gives "!".
    if (!(flags & KeyFlags::Shift) || k->keypad) return QString(plain);
    if (plain.isLetter()) return QString(plain.toUpper());
    // Pairs of plain and shifted character. Letters need no row, since they were answered by
    // toUpper above.
    static constexpr char16_t kShifted[][2] = {
        {u'1', u'!'}, {u'2', u'@'}, {u'3', u'#'}, {u'4', u'$'},  {u'5', u'%'},  {u'6', u'^'},  {u'7', u'&'},
        {u'8', u'*'}, {u'9', u'('}, {u'0', u')'}, {u'-', u'_'},  {u'=', u'+'},  {u'[', u'{'},  {u']', u'}'},
        {u'\\', u'|'}, {u';', u':'}, {u'\'', u'"'}, {u',', u'<'}, {u'.', u'>'}, {u'/', u'?'}, {u'`', u'~'}};
    for (const auto& pair : kShifted)
        if (pair[0] == k->character) return QString(QChar(pair[1]));
    return QString(plain);
}

// Reverses the scan-code step of keyCodeForEvent: code 0 gives 38, and an event with scan code 38
// gives code 0.
std::optional<std::uint32_t> KeyNames::nativeScanCode(std::uint16_t keyCode) {
    const KeyInfo* k = byCode(keyCode);
    if (!k) return std::nullopt;
    return k->scanCode;
}

// Both Alt keys share one flag, and so do the three Qt keys for the logo key, so the result does
// not tell which of them was pressed.
std::uint32_t KeyNames::flagForModifierKey(int qtKey) {
    switch (qtKey) {
    case Qt::Key_Shift: return KeyFlags::Shift;
    case Qt::Key_Control: return KeyFlags::Control;
    case Qt::Key_Alt:
    case Qt::Key_AltGr: return KeyFlags::Option;
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R: return KeyFlags::Command;
    default: return 0;
    }
}

// Qt has no Fn modifier, so Function is never set here and modifiersForFlags drops it. The other
// five flags survive a round trip through both methods, which must therefore be changed together.
std::uint32_t KeyNames::flagsForModifiers(Qt::KeyboardModifiers modifiers) {
    std::uint32_t flags = 0;
    if (modifiers & Qt::ShiftModifier) flags |= KeyFlags::Shift;
    if (modifiers & Qt::ControlModifier) flags |= KeyFlags::Control;
    if (modifiers & Qt::AltModifier) flags |= KeyFlags::Option;
    if (modifiers & Qt::MetaModifier) flags |= KeyFlags::Command;
    if (modifiers & Qt::KeypadModifier) flags |= KeyFlags::NumericPad;
    return flags;
}

Qt::KeyboardModifiers KeyNames::modifiersForFlags(std::uint32_t flags) {
    Qt::KeyboardModifiers modifiers;
    if (flags & KeyFlags::Shift) modifiers |= Qt::ShiftModifier;
    if (flags & KeyFlags::Control) modifiers |= Qt::ControlModifier;
    if (flags & KeyFlags::Option) modifiers |= Qt::AltModifier;
    if (flags & KeyFlags::Command) modifiers |= Qt::MetaModifier;
    if (flags & KeyFlags::NumericPad) modifiers |= Qt::KeypadModifier;
    return modifiers;
}

// Space counts as named because its row carries no character; an unknown code answers false.
bool KeyNames::hasLabel(std::uint16_t keyCode) {
    const KeyInfo* k = byCode(keyCode);
    return k && k->character == 0;
}

// Tests the Qt keys, which run in sequence from F1 to F20. The stored codes do not: F1 is 122 and
// F2 is 120.
bool KeyNames::isFunctionKey(std::uint16_t keyCode) {
    const KeyInfo* k = byCode(keyCode);
    return k && k->qtKey >= Qt::Key_F1 && k->qtKey <= Qt::Key_F20;
}

QString KeyNames::label(std::uint16_t keyCode) { return textForKey(keyCode, 0); }

// Character keys go through their character, named keys through their Qt key. Code 35 with Control
// becomes 'p', then Key_P, then "Ctrl+P".
QString KeyNames::textForKey(std::uint16_t keyCode, std::uint32_t flags) {
    const KeyInfo* k = byCode(keyCode);
    if (!k) return {};
    // Keypad keys say so through the numeric-pad flag of the combination.
    return sequenceText(flags, k->character ? qtKeyForCharacter(QChar(k->character)) : int(k->qtKey));
}

// A character outside the basic plane takes two QChars, so the size test refuses it along with
// empty and longer strings.
QString KeyNames::textForCharacter(const QString& character, std::uint32_t flags) {
    if (character.size() != 1) return {};
    const int qtKey = qtKeyForCharacter(character.at(0));
    return qtKey ? sequenceText(flags, qtKey) : QString();
}

QString KeyNames::textForModifiers(std::uint32_t flags) {
    QString text = sequenceText(flags, 0);  // "Ctrl+Alt+"
    // With no known flag set the text is empty and there is nothing to chop.
    if (text.endsWith(QLatin1Char('+'))) text.chop(1);
    return text;
}

// The character wins when both are given. Half of a surrogate pair counts as no character, because
// it cannot be shown alone, and leaves the key code to decide.
QString KeyNames::textForCombination(std::uint16_t charCode, std::uint16_t keyCode, std::uint32_t flags) {
    if (charCode != 0xFFFF && !QChar::isSurrogate(charCode)) return textForCharacter(QString(QChar(charCode)), flags);
    if (keyCode != 0xFFFF) return textForKey(keyCode, flags);
    return {};
}

} // namespace Platform
