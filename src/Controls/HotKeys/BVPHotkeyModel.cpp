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

namespace {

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
            const bool hasKey = charCode != BVPHotkeyKey::none || keyCode != BVPHotkeyKey::none;
            Platform::SymbolicHotKeys::setEnabled(*symbolicHotkey, hasKey);
            Platform::SymbolicHotKeys::setValue(*symbolicHotkey, charCode, keyCode, k.modifiers);
        }
        BVAccessibilityReaderSetHotkey(identifier.get(), charCode, keyCode, k.modifiers);
        break;
    case BVPHotkeyProduct::zoom:
        BVZoomSetHotkey(identifier.get(), charCode, keyCode, k.modifiers);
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
    QHash<QString, std::vector<BVPHotkeyModel*>> byText;
    for (const auto& row : hotkeys) {
        const auto text = row->hotkeyDisplayString();
        if (text && !text->isEmpty()) byText[*text].push_back(row.get());
    }
    for (const auto& rows : std::as_const(byText))
        for (BVPHotkeyModel* row : rows) row->conflicted = rows.size() > 1;
}

void showStoredKeysInList(const BVPHotkeyList& hotkeys, BVPHotkeyGetter get) {
    for (const auto& row : hotkeys) {
        const QString& identifier = row->identifier.get();
        std::uint16_t charCode = BVPHotkeyKey::none, keyCode = BVPHotkeyKey::none;
        std::uint32_t modifiers = 0;
        if (!identifier.isEmpty() && !get(identifier, &charCode, &keyCode, &modifiers)) {
            row->showKey({charCode, keyCode, modifiers});
            continue;
        }
        const BVPHotkeyKey& read = row->key().get();
        if (read.charCodeOrNone() == BVPHotkeyKey::none && read.keyCodeOrNone() == BVPHotkeyKey::none &&
            read.modifiers == 0) {
            const BVPHotkeyKey& byDefault = row->defaultKey.get();
            row->showKey({byDefault.charCodeOrNone(), byDefault.keyCodeOrNone(), byDefault.modifiers});
        }
    }
}

// --- The zoom list ---

BVPZoomHotkeysModel::BVPZoomHotkeysModel()
    : BVPZoomHotkeysModel(BVPHotkeyPlistLoader::load(QStringLiteral("DefaultZoomShortcutsTable"))) {}

BVPZoomHotkeysModel::BVPZoomHotkeysModel(const std::vector<HotkeyElement>& table) {
    BVPHotkeyList rows;
    for (const auto& element : table) rows.push_back(std::make_unique<BVPHotkeyModel>(element, BVPHotkeyProduct::zoom));
    showStoredKeysInList(rows, BVZoomGetHotkey);
    hotkeys = std::move(rows);
    checkConflicts();
}

BVPZoomHotkeysModel& BVPZoomHotkeysModel::shared() {
    static BVPZoomHotkeysModel* const model = [] {  // lives until the process ends: pages keep pointers to it
        auto* made = new BVPZoomHotkeysModel;
        made->_services.follow();
        made->followStoredKeys();
        return made;
    }();
    if (model->_services.follow()) {
        model->rereadStoredKeys();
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
            if (keys.contains(QStringLiteral("ZoomHotkeys"))) rereadStoredKeys();
        });
}

void BVPZoomHotkeysModel::rereadStoredKeys() {
    // A list made now reads the installed store; its rows match ours one for
    // one (the same table). Ours show its combinations.
    const BVPZoomHotkeysModel fresh;
    for (std::size_t i = 0; i < std::min(hotkeys.size(), fresh.hotkeys.size()); ++i) {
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
        row->conflicted = false;
        row->applyHotkey();
    }
    checkConflicts();
}

void BVPZoomHotkeysModel::checkConflicts() { checkConflictsInList(hotkeys); }
