#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class QIcon;
class QWidget;

// The localised text for key in the pane's default strings table; a key with
// no entry answers itself, and no key answers none.
std::optional<QString> BVPLOCSTR(const std::optional<QString>& key);
inline QString BVPLOCSTR(const char* key) { return BVPLOCSTR(std::optional<QString>(QString::fromUtf8(key))).value(); }

// The display text of the desktop's system-wide shortcut with this number;
// a text naming F5 is given without the function-key marking.
QString BVPStringForSymbolicKey(std::uint32_t symbolicHotKey);

// True for the keys that stay usable while secure text input is on (Return,
// Space, Tab, Escape, Delete, the arrows and F1 to F15), by virtual key code.
bool BVPIsKeyAllowedInSecureInput(unsigned keyCode);

// Gives the segments of a segmented control their accessible names, in
// order; further descriptions are ignored, further segments keep theirs.
void BVPSetSegmentDescriptions(QWidget* control, const QStringList& descriptions);

// The image of the classic Bluetooth device at address ("aa:bb:cc:dd:ee:ff"
// or with dashes); none when no such device is known.
std::optional<QIcon> BVPIconForBTDeviceForAddress(const QString& address);

// The first and last limit/2 characters around an ellipsis, when the text
// is longer than limit user-perceived characters (Vistra::cutInTheMiddle,
// which also gives the text whole for what shows it to be read by).
QString stringByMiddleTruncatingToLen(const QString& text, int limit);
