/*
 * Reads and changes numbered hot keys held in one dictionary of the preference store. A read lays
 * the stored entry over a built-in default. A change does the same merge inside the store's
 * update, edits the entry and puts it back whole beside the others. The operating mode is
 * separate: it lives only in this process and is not stored.
 */
#include "Platform/SymbolicHotKeys.h"

#include "Platform/KeyNames.h"
#include "Platform/Log.h"
#include "Platform/PreferenceStore.h"
#include "Platform/PropertyList.h"
#include "Platform/Services.h"

#include <QVariantMap>
#include <atomic>
#include <optional>

namespace Platform {

namespace {

const QString kHotKeysKey = QStringLiteral("SymbolicHotKeys");
const QString kStandardFunctionKeysKey = QStringLiteral("FunctionKeysAreStandard");

// A charCode of 0xFFFF marks a key without a character, as in the F5 entry 162; displayText tests
// for it.
struct Combination {
    std::uint16_t charCode = 0xFFFF;
    std::uint16_t keyCode = 0xFFFF;
    std::uint32_t modifiers = 0;
};

// Without a combination, value() answers false and displayText() is empty. A number neither stored
// nor built in is enabled but has no combination.
struct Entry {
    bool enabled = true;
    std::optional<Combination> combination;
};

constexpr std::uint32_t kOptionCommand = KeyFlags::Option | KeyFlags::Command;

std::optional<Entry> builtIn(std::uint32_t number) {
    switch (number) {
    case 15: return Entry{true, Combination{u'8', 28, kOptionCommand}};
    case 17: return Entry{true, Combination{u'=', 24, kOptionCommand}};
    case 19: return Entry{true, Combination{u'-', 27, kOptionCommand}};
    case 59: return Entry{true, Combination{u's', 1, kOptionCommand}};
    case 162: return Entry{true, Combination{0xFFFF, KeyCodes::F5, kOptionCommand}};
    default: return std::nullopt;
    }
}

// The stored entry laid over the built-in one.
Entry entryFrom(std::uint32_t number, const QVariant& all) {
    Entry entry = builtIn(number).value_or(Entry{});
    const QVariant stored = all.toMap().value(QString::number(number));
    // Anything but a dictionary counts as not stored, and the built-in entry stands.
    if (stored.typeId() != QMetaType::QVariantMap) return entry;
    const QVariantMap map = stored.toMap();
    // Only a real boolean is taken; a number here leaves the built-in state.
    if (map.value(QStringLiteral("enabled")).typeId() == QMetaType::Bool)
        entry.enabled = map.value(QStringLiteral("enabled")).toBool();
    const auto c = PropertyList::integer(map, QStringLiteral("charCode"), 0xFFFF);
    const auto k = PropertyList::integer(map, QStringLiteral("keyCode"), 0xFFFF);
    const auto m = PropertyList::integer(map, QStringLiteral("modifiers"), 0xFFFFFFFFLL);
    // The three numbers count only together. If number 15 is stored with just enabled = false, it
    // keeps its built-in key 28 with Option and Command but is off.
    if (c && k && m) entry.combination = Combination{std::uint16_t(*c), std::uint16_t(*k), std::uint32_t(*m)};
    return entry;
}

QVariantMap encoded(const Entry& entry) {
    QVariantMap map{{QStringLiteral("enabled"), entry.enabled}};
    if (entry.combination) {
        map.insert(QStringLiteral("charCode"), qlonglong(entry.combination->charCode));
        map.insert(QStringLiteral("keyCode"), qlonglong(entry.combination->keyCode));
        map.insert(QStringLiteral("modifiers"), qlonglong(entry.combination->modifiers));
    }
    return map;
}

PreferenceStore& store() { return Services::current().preferences(); }

Entry read(std::uint32_t number) {
    return entryFrom(number, store().value(QString::fromLatin1(SymbolicHotKeys::domain), kHotKeysKey));
}

void change(std::uint32_t number, const std::function<void(Entry&)>& edit) {
    // The entry is merged from the value the update hands in rather than from an earlier read, so
    // the other numbers' entries in it are carried over.
    store().update(QString::fromLatin1(SymbolicHotKeys::domain), kHotKeysKey, [&](const QVariant& current) {
        Entry entry = entryFrom(number, current);
        edit(entry);
        QVariantMap all = current.toMap();
        // The merged entry is written whole: switching off number 15 for the first time also
        // stores its built-in combination.
        all.insert(QString::number(number), encoded(entry));
        return QVariant(all);
    });
}

std::atomic<std::uint32_t> gOperatingMode{0};

} // namespace

bool SymbolicHotKeys::value(std::uint32_t number, std::uint16_t* charCode, std::uint16_t* keyCode,
                            std::uint32_t* modifiers) {
    // A disabled hot key still reports its combination. When there is none, the outputs are left
    // untouched; a null output is skipped.
    const Entry entry = read(number);
    if (!entry.combination) return false;
    if (charCode) *charCode = entry.combination->charCode;
    if (keyCode) *keyCode = entry.combination->keyCode;
    if (modifiers) *modifiers = entry.combination->modifiers;
    return true;
}

void SymbolicHotKeys::setValue(std::uint32_t number, std::uint16_t charCode, std::uint16_t keyCode,
                               std::uint32_t modifiers) {
    // Replaces the combination only; whether the hot key is enabled stays as it was.
    change(number, [&](Entry& entry) { entry.combination = Combination{charCode, keyCode, modifiers}; });
}

bool SymbolicHotKeys::isEnabled(std::uint32_t number) { return read(number).enabled; }

void SymbolicHotKeys::setEnabled(std::uint32_t number, bool enabled) {
    change(number, [&](Entry& entry) { entry.enabled = enabled; });
}

QString SymbolicHotKeys::displayText(std::uint32_t number, bool functionKeyNotation) {
    const Entry entry = read(number);
    if (!entry.enabled || !entry.combination) return {};
    const Combination c = *entry.combination;
    std::uint32_t flags = c.modifiers;
    if (functionKeyNotation && c.charCode == 0xFFFF && KeyNames::isFunctionKey(c.keyCode)) {
        const QVariant standard = store().value(QString::fromLatin1(domain), kStandardFunctionKeysKey);
        // Only a stored false adds the Function flag; an unset preference or one of another type
        // leaves the flags alone.
        if (standard.typeId() == QMetaType::Bool && !standard.toBool()) flags |= KeyFlags::Function;
    }
    return KeyNames::textForCombination(c.charCode, c.keyCode, flags);
}

std::uint32_t SymbolicHotKeys::operatingMode() { return gOperatingMode.load(); }

void SymbolicHotKeys::setOperatingMode(std::uint32_t mode) {
    // exchange returns the previous mode in the same step, so setting the same mode again logs
    // nothing.
    if (gOperatingMode.exchange(mode) != mode)
        BVLOG_DEBUG() << "BrivelPrefs: global hot-key operating mode " << mode;
}

} // namespace Platform
