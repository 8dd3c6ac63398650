/*
 * Converts the focus-ring colour between QColor and its stored dictionary through BVColorCodec.
 */
#include "Platform/Support/BVKeyboardAccess.h"

#include "Platform/Support/BVColorCodec.h"

#include <QVariantMap>

namespace {
const BVSetting<QVariantMap>& keyboardAccessFocusRingColorSetting() {
    static const BVSetting<QVariantMap> setting{BVKeyboardAccessFocusRingColorKey, BVKeyboardAccessSettingsDomain, {}};
    return setting;
}
} // namespace

std::optional<QColor> BVKeyboardAccessFocusRingColor() {
    // With nothing stored, the codec receives the setting's empty default, the same form that
    // stands for no colour.
    return BVColorCodec::decode(keyboardAccessFocusRingColorSetting().get(),
                                QString::fromLatin1(BVKeyboardAccessFocusRingColorKey));
}

void BVKeyboardAccessSetFocusRingColor(const std::optional<QColor>& color) {
    keyboardAccessFocusRingColorSetting().set(BVColorCodec::encode(color));
}
