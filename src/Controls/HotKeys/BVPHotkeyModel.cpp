/*
 * Keeps shortcut rows in step with the system's stored combinations. A row's setKey publishes the
 * combination and applies it through the product's support functions, while showKey only publishes
 * it. fillListFromSystem gives new rows their stored or default combinations, and
 * checkConflictsInList then compares the rows by the text they show. The shared zoom list keeps
 * its row objects for the life of the process: when the services or the stored keys change, a
 * temporary list reads the new state and its combinations are copied into the existing rows.
 */
#include "Controls/HotKeys/BVPHotkeyModel.h"

#include "Platform/KeyNames.h"
#include "Platform/NotificationCenter.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Services.h"
#include "Platform/Support/BVSettingsDomain.h"
#include "Platform/Scheduler.h"
#include "Platform/Support/BVHotkeys.h"
#include "Platform/SymbolicHotKeys.h"

#include <QHash>
#include <algorithm>
#include <optional>

namespace {

// An absent character or key becomes 0xFFFF and absent modifiers become 0, so a table row with an
// identifier alone has the default {0xFFFF, 0xFFFF, 0}.
BVPHotkeyKey defaultKeyOf(const HotkeyElement& element) {
    return {element.charKey.value_or(BVPHotkeyKey::none), element.key.value_or(BVPHotkeyKey::none),
            std::uint32_t(element.modifier.value_or(0))};
}

// The desktop shortcut's combination; no key when it does not answer.
BVPHotkeyKey symbolicValue(std::uint32_t number) {
    std::uint16_t charCode = BVPHotkeyKey::none, keyCode = BVPHotkeyKey::none;
    std::uint32_t modifiers = 0;
    Platform::SymbolicHotKeys::value(number, &charCode, &keyCode, &modifiers);
    return {charCode, keyCode, modifiers};
}

} // namespace

// The row starts with its desktop shortcut's combination, or with no key if it mirrors none.
// Nothing is written here, and the table's default stays in defaultKey until fillListFromSystem or
// a restore uses it.
BVPHotkeyModel::BVPHotkeyModel(const HotkeyElement& element, BVPHotkeyProduct product)
    : product(this, product),
      defaultKey(this, defaultKeyOf(element)),
      symbolicHotkey(element.symbolicHotkey),
      _key(this, element.symbolicHotkey ? symbolicValue(*element.symbolicHotkey) : BVPHotkeyKey::empty()) {
    identifier = element.identifier;
    modifiersOnly = element.modifiersOnly.value_or(false);
}

void BVPHotkeyModel::setKey(const BVPHotkeyKey& key) {
    _key.set(key);
    applyHotkey();
}

void BVPHotkeyModel::showKey(const BVPHotkeyKey& key) { _key.set(key); }

std::optional<QString> BVPHotkeyModel::hotkeyDisplayString() const {
    const BVPHotkeyKey& k = _key.get();
    QString text;
    if (modifiersOnly) {
        // Shift (0x20000) is left out of the text, so two modifiers-only rows that differ only in
        // Shift show the same text and count as a conflict.
        text = Platform::KeyNames::textForModifiers(k.modifiers & ~Platform::KeyFlags::Shift);
    } else {
        text = Platform::KeyNames::textForCombination(k.charCodeOrNone(), k.keyCodeOrNone(), k.modifiers);
    }
    if (text.isEmpty()) return std::nullopt;
    return text;
}

void BVPHotkeyModel::applyHotkey() {
    const BVPHotkeyKey& k = _key.get();
    const std::uint16_t charCode = k.charCodeOrNone();
    const std::uint16_t keyCode = k.keyCodeOrNone();
    switch (product.get()) {
    case BVPHotkeyProduct::accessibilityReader:
        if (symbolicHotkey) {
            // Modifiers alone do not count as a key here: {0xFFFF, 0xFFFF, modifiers} turns the
            // desktop shortcut off, as a cleared combination does.
            const bool hasKey = charCode != BVPHotkeyKey::none || keyCode != BVPHotkeyKey::none;
            Platform::SymbolicHotKeys::setEnabled(*symbolicHotkey, hasKey);
            Platform::SymbolicHotKeys::setValue(*symbolicHotkey, charCode, keyCode, k.modifiers);
        }
        BVAccessibilityReaderSetHotkey(identifier.get(), charCode, keyCode, k.modifiers);
        break;
    case BVPHotkeyProduct::zoom:
        BVZoomSetHotkey(identifier.get(), charCode, keyCode, k.modifiers);
        // Posted instead of called, because rows are also written while shared() is still making
        // its list, and entering shared() again during that initialization would be undefined
        // behavior.
        Platform::Scheduler::main().post([] { BVPZoomHotkeysModel::shared().checkConflicts(); });
        break;
    }
}

bool BVPHotkeyModel::isForced() const {
    switch (product.get()) {
    case BVPHotkeyProduct::accessibilityReader: return BVAccessibilityReaderHotkeysAreForced();
    case BVPHotkeyProduct::zoom: return BVZoomHotkeysAreForced();
    }
    return false;
}

BVPHotkeyModel* hotkeyInList(const BVPHotkeyList& hotkeys, const QString& identifier) {
    for (const auto& row : hotkeys)
        if (row->identifier.get() == identifier) return row.get();
    return nullptr;
}

void checkConflictsInList(const BVPHotkeyList& hotkeys) {
    // Rows are grouped by displayed text, so combinations that differ in their codes but read the
    // same still conflict.
    QHash<QString, std::vector<BVPHotkeyModel*>> byText;
    for (const auto& row : hotkeys) {
        const auto text = row->hotkeyDisplayString();
        if (text && !text->isEmpty()) byText[*text].push_back(row.get());
    }
    // With two rows showing "Ctrl+Alt+P" and one showing another text, the first two are marked
    // and the third has its mark removed.
    for (const auto& rows : std::as_const(byText))
        for (BVPHotkeyModel* row : rows) row->conflicted = rows.size() > 1;
}

namespace {

// Unlike the key test in applyHotkey, modifiers alone count as a combination here, so a
// modifiers-only row is not given its default in place of the modifiers it holds.
bool isNoKey(const BVPHotkeyKey& key) {
    return key.charCodeOrNone() == BVPHotkeyKey::none && key.keyCodeOrNone() == BVPHotkeyKey::none && key.modifiers == 0;
}

// Sets a row's combination, which writes it; while management forces the
// product's combinations only shows it (the write would be refused).
void put(BVPHotkeyModel& row, const BVPHotkeyKey& key) {
    if (row.isForced()) row.showKey(key);
    else row.setKey(key);
}

} // namespace

void fillListFromSystem(const BVPHotkeyList& hotkeys, BVPHotkeyProduct product, bool writeBack) {
    const bool zoom = product == BVPHotkeyProduct::zoom;
    // The rows written as read are write-backs: once one is refused, the
    // others, and those of a list read again after the refusal, are not tried.
    std::optional<Platform::PreferenceStore::WriteBack> writingBack;
    // Lives until the function returns, so it spans the writes of both loops.
    if (writeBack) writingBack.emplace();
    const auto place = [writeBack](BVPHotkeyModel& row, const BVPHotkeyKey& key) {
        if (writeBack) put(row, key);
        else row.showKey(key);
    };
    const auto get = zoom ? BVZoomGetHotkey : BVAccessibilityReaderGetHotkey;
    const auto set = zoom ? BVZoomSetHotkey : BVAccessibilityReaderSetHotkey;
    // The stored combinations.
    std::vector<bool> stored(hotkeys.size(), false);
    for (std::size_t i = 0; i < hotkeys.size(); ++i) {
        BVPHotkeyModel& row = *hotkeys[i];
        const QString& identifier = row.identifier.get();
        // For a reader row these start as no key and then take what the desktop shortcut holds. A
        // combination stored under the identifier replaces them.
        std::uint16_t charCode = zoom ? 0 : BVPHotkeyKey::none, keyCode = zoom ? 0 : BVPHotkeyKey::none;
        std::uint32_t modifiers = 0;
        if (!zoom && row.symbolicHotkey)
            Platform::SymbolicHotKeys::value(*row.symbolicHotkey, &charCode, &keyCode, &modifiers);
        // A row without an identifier has nothing to look up, so the desktop shortcut's
        // combination is all it can take. It is not marked as stored, so an empty one still gives
        // way to the default below.
        if (!zoom && identifier.isEmpty()) {
            place(row, {charCode, keyCode, modifiers});
        } else if (!identifier.isEmpty() && !get(identifier, &charCode, &keyCode, &modifiers)) {
            place(row, {charCode, keyCode, modifiers});
            stored[i] = true;
        }
    }
    // Rows without one take their default, and each is written once more. A
    // combination stored as no key is one the user cleared: it stays so.
    for (std::size_t i = 0; i < hotkeys.size(); ++i) {
        BVPHotkeyModel& row = *hotkeys[i];
        const BVPHotkeyKey& current = row.key().get();
        // A copy with absent codes turned into 0xFFFF. It is made before place() replaces the
        // row's own key, which current refers to.
        BVPHotkeyKey key{current.charCodeOrNone(), current.keyCodeOrNone(), current.modifiers};
        // A row holding {0xFFFF, 0xFFFF, 0} takes its default if nothing was stored for it, but
        // stays empty if exactly that was stored.
        if (isNoKey(key) && !stored[i]) {
            const BVPHotkeyKey& byDefault = row.defaultKey.get();
            key = {byDefault.charCodeOrNone(), byDefault.keyCodeOrNone(), byDefault.modifiers};
        }
        place(row, key);
        if (writeBack && !row.isForced()) set(row.identifier.get(), key.charCodeOrNone(), key.keyCodeOrNone(), key.modifiers);
    }
}

// --- The zoom list ---

BVPZoomHotkeysModel::BVPZoomHotkeysModel()
    : BVPZoomHotkeysModel(BVPHotkeyPlistLoader::load(QStringLiteral("DefaultZoomShortcutsTable"))) {}

BVPZoomHotkeysModel::BVPZoomHotkeysModel(const std::vector<HotkeyElement>& table)
    : BVPZoomHotkeysModel(table, true) {}

BVPZoomHotkeysModel::BVPZoomHotkeysModel(const std::vector<HotkeyElement>& table, bool writeBack) {
    BVPHotkeyList rows;
    for (const auto& element : table) rows.push_back(std::make_unique<BVPHotkeyModel>(element, BVPHotkeyProduct::zoom));
    fillListFromSystem(rows, BVPHotkeyProduct::zoom, writeBack);
    hotkeys = std::move(rows);
    // Checked directly, because the check a row write posts looks only at the shared list, and
    // this list may be another one.
    checkConflicts();
}

BVPZoomHotkeysModel& BVPZoomHotkeysModel::shared() {
    static BVPZoomHotkeysModel* const model = [] {  // lives until the process ends: pages keep pointers to it
        auto* made = new BVPZoomHotkeysModel;
        // Takes note of the current services, so the check below does not see them as new right
        // after the list is made.
        made->_services.follow();
        made->followStoredKeys();
        return made;
    }();
    if (model->_services.follow()) {
        model->rereadStoredKeys(true);
        // The subscription belongs to the earlier services' notification center, so it is taken
        // again from the current one.
        model->followStoredKeys();
    }
    return *model;
}

void BVPZoomHotkeysModel::followStoredKeys() {
    // A change that names its keys and names the combinations; the rows' own
    // writes show already.
    _storedKeysChanged = Platform::Services::current().distributedCenter().observe(
        QString::fromLatin1(BVNearLookSettingsDomain.changedNotification), [this](const Platform::Notification& n) {
            const QStringList keys =
                n.userInfo.value(QString::fromLatin1(Platform::PreferenceStore::changedKeysInfoKey)).toStringList();
            // Other settings in the same domain raise this notification too, and a change that
            // does not name this key leaves the rows alone.
            if (keys.contains(QStringLiteral("ZoomHotkeys"))) rereadStoredKeys(false);
        });
}

void BVPZoomHotkeysModel::rereadStoredKeys(bool writeBack) {
    // A list made now reads the installed store (and, made for new services,
    // writes its rows as any new list does); its rows match ours one for one
    // (the same table). Ours show its combinations.
    const BVPZoomHotkeysModel fresh(BVPHotkeyPlistLoader::load(QStringLiteral("DefaultZoomShortcutsTable")), writeBack);
    // Stops at the shorter list, so if the table could not be loaded this time the rows keep what
    // they show.
    for (std::size_t i = 0; i < std::min(hotkeys.size(), fresh.hotkeys.size()); ++i) {
        // Uses showKey because the combination comes from the store already, and setKey would
        // write it back. Views that hold these rows see the new value through the same objects.
        hotkeys[i]->showKey(fresh.hotkeys[i]->key().get());
        hotkeys[i]->conflicted = fresh.hotkeys[i]->conflicted.get();
    }
}

BVPHotkeyModel* BVPZoomHotkeysModel::hotkeyWithIdentifier(const QString& identifier) const {
    return hotkeyInList(hotkeys, identifier);
}

void BVPZoomHotkeysModel::restoreDefaultHotkeys() {
    for (const auto& row : hotkeys) {
        row->setKey(row->defaultKey.get());
        // The mark is removed by hand because checkConflictsInList skips rows without a text, and
        // a row whose default is no key would otherwise keep an old one.
        row->conflicted = false;
        row->applyHotkey();
    }
    // Run once all rows have their defaults, since a check in the middle would compare restored
    // rows with ones not yet restored.
    checkConflicts();
}

void BVPZoomHotkeysModel::checkConflicts() { checkConflictsInList(hotkeys); }
