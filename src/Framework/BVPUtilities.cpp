/*
 * Small independent helpers for the pages: shortcut and localised text, a key filter, accessible
 * names for segments, a Bluetooth device's icon and text shortening. They keep no state between
 * calls except the key set, which is built on first use.
 */
#include "Framework/BVPUtilities.h"

#include "Platform/BluetoothDeviceLookup.h"
#include "Platform/Localization.h"
#include "Platform/SymbolicHotKeys.h"
#include "Vistra/ShownName.h"

#include <QAbstractButton>
#include <QWidget>
#include <array>
#include <mutex>
#include <set>

QString BVPStringForSymbolicKey(std::uint32_t symbolicHotKey) {
    const QString text = Platform::SymbolicHotKeys::displayText(symbolicHotKey);
    // Text that mentions F5 is fetched again with the second argument false; any other text is
    // returned as it is.
    if (!text.contains(QStringLiteral("F5"))) return text;
    return Platform::SymbolicHotKeys::displayText(symbolicHotKey, false);
}

std::optional<QString> BVPLOCSTR(const std::optional<QString>& key) {
    // No key gives no text, which stays distinct from an empty string.
    if (!key) return std::nullopt;
    return Platform::localized(*key);
}

bool BVPIsKeyAllowedInSecureInput(unsigned keyCode) {
    static const std::set<unsigned> allowed = [] {
        constexpr std::array<unsigned, 24> codes{36,  49,  48,  53, 51, 123, 124, 125, 126, 122, 120, 99,
                                                 118, 96,  97,  98, 100, 101, 109, 103, 111, 105, 107, 113};
        return std::set<unsigned>(codes.begin(), codes.end());
    }();  // built once, thread-safe
    return allowed.count(keyCode) > 0;
}

void BVPSetSegmentDescriptions(QWidget* control, const QStringList& descriptions) {
    if (!control) return;
    // The segments are the control's buttons, in their order.
    const auto segments = control->findChildren<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
    // The shorter list decides: with three segments and two descriptions, the third segment keeps
    // the accessible name it had.
    const qsizetype n = std::min(segments.size(), descriptions.size());
    for (qsizetype i = 0; i < n; ++i) segments.at(i)->setAccessibleName(descriptions.at(i));
}

std::optional<QIcon> BVPIconForBTDeviceForAddress(const QString& address) {
    const auto device = Platform::BluetoothDeviceLookup::current().deviceForAddress(address);
    // An empty result means no device was found for the address.
    if (!device) return std::nullopt;
    return device->image;
}

QString stringByMiddleTruncatingToLen(const QString& text, int limit) {
    return Vistra::cutInTheMiddle(text, limit).shown;
}
