/*
 * Keeps shortcut combinations as entries of two dictionary settings, one for zoom and one for the
 * reader. The public functions only pick the setting; getHotkey and setHotkey do the work for
 * both, so the two products share one entry format. A combination is read as a whole: an entry
 * with an unusable field counts as no combination.
 */
#include "Platform/Support/BVHotkeys.h"

#include "Platform/PropertyList.h"
#include "Platform/Support/BVSetting.h"

namespace {

const BVSetting<QVariantMap>& zoomHotkeys() {
    static const BVSetting<QVariantMap> setting{"ZoomHotkeys", BVNearLookSettingsDomain, {}};
    return setting;
}

const BVSetting<QVariantMap>& readerHotkeys() {
    static const BVSetting<QVariantMap> setting{"AccessibilityReaderHotkeys", BVAccessibilityReaderSettingsDomain, {}};
    return setting;
}

// The max given here is what lets getHotkey narrow the results to 16 and 32 bits without losing
// bits.
std::optional<qlonglong> field(const QVariantMap& entry, const char* name, qlonglong max) {
    return Platform::PropertyList::integer(entry, QString::fromLatin1(name), max);
}

// false (stored combination written out) or true (none stored): see the header.
bool getHotkey(const BVSetting<QVariantMap>& setting, const QString& identifier, std::uint16_t* charCode,
               std::uint16_t* keyCode, std::uint32_t* modifiers) {
    // A missing identifier yields an invalid QVariant, so it takes the same exit as an entry that
    // is not a dictionary.
    const QVariant stored = setting.get().value(identifier);
    if (stored.typeId() != QMetaType::QVariantMap) return true;
    const QVariantMap entry = stored.toMap();
    // All three fields are read before a result is written, so an incomplete entry leaves the
    // caller's values untouched.
    const auto c = field(entry, "charCode", 0xFFFF);
    const auto k = field(entry, "keyCode", 0xFFFF);
    const auto m = field(entry, "modifiers", 0xFFFFFFFFLL);
    if (!c || !k || !m) return true;
    if (charCode) *charCode = std::uint16_t(*c);
    if (keyCode) *keyCode = std::uint16_t(*k);
    if (modifiers) *modifiers = std::uint32_t(*m);
    return false;
}

void setHotkey(const BVSetting<QVariantMap>& setting, const QString& identifier, std::uint16_t charCode,
               std::uint16_t keyCode, std::uint32_t modifiers) {
    // Starts from the dictionary that update hands in, so the other identifiers' entries survive.
    // The numbers are widened to qlonglong, which holds the full unsigned range: modifiers of
    // 0xFFFFFFFF stay 4294967295 instead of turning negative.
    setting.update([&](const QVariantMap& current) {
        QVariantMap all = current;
        all.insert(identifier, QVariantMap{{QStringLiteral("charCode"), qlonglong(charCode)},
                                           {QStringLiteral("keyCode"), qlonglong(keyCode)},
                                           {QStringLiteral("modifiers"), qlonglong(modifiers)}});
        return all;
    });
}

} // namespace

bool BVZoomGetHotkey(const QString& identifier, std::uint16_t* charCode, std::uint16_t* keyCode,
                     std::uint32_t* modifiers) {
    return getHotkey(zoomHotkeys(), identifier, charCode, keyCode, modifiers);
}

void BVZoomSetHotkey(const QString& identifier, std::uint16_t charCode, std::uint16_t keyCode, std::uint32_t modifiers) {
    setHotkey(zoomHotkeys(), identifier, charCode, keyCode, modifiers);
}

bool BVAccessibilityReaderGetHotkey(const QString& identifier, std::uint16_t* charCode, std::uint16_t* keyCode,
                                    std::uint32_t* modifiers) {
    return getHotkey(readerHotkeys(), identifier, charCode, keyCode, modifiers);
}

void BVAccessibilityReaderSetHotkey(const QString& identifier, std::uint16_t charCode, std::uint16_t keyCode,
                                    std::uint32_t modifiers) {
    setHotkey(readerHotkeys(), identifier, charCode, keyCode, modifiers);
}

bool BVZoomHotkeysAreForced() { return zoomHotkeys().isForced(); }

bool BVAccessibilityReaderHotkeysAreForced() { return readerHotkeys().isForced(); }
