#pragma once

#include "Controls/HotKeys/BVPHotkeyKey.h"
#include "Controls/HotKeys/BVPHotkeyPlistLoader.h"
#include "Platform/Observable.h"
#include "Platform/ServicesBound.h"
#include "Platform/Subscription.h"

#include <QString>
#include <memory>
#include <optional>
#include <vector>

// One shortcut the user can change: its owner, the identifier the support
// library stores it under, its current and default combinations, and, for
// some rows, the desktop shortcut it mirrors. Every combination set with
// setKey is written to the system at once; one only read from the system
// (showKey) is not written back.
class BVPHotkeyModel : public Platform::ObservableObject {
public:
    BVPHotkeyModel(const HotkeyElement& element, BVPHotkeyProduct product);

    Platform::Published<BVPHotkeyProduct> product;
    Platform::Published<QString> identifier{this, QString()};
    // Another row of the same list shows the same text.
    Platform::Published<bool> conflicted{this, false};
    // The shortcut is a set of modifier keys alone.
    bool modifiersOnly = false;

    const Platform::Published<BVPHotkeyKey>& key() const { return _key; }
    // Stores the combination and applies it, also when it is unchanged.
    void setKey(const BVPHotkeyKey& key);
    // Shows a combination the system already holds (or the row's default,
    // which the system uses while none is stored), writing nothing.
    void showKey(const BVPHotkeyKey& key);

    Platform::Published<BVPHotkeyKey> defaultKey;
    // The desktop shortcut this row mirrors (read when the row is made;
    // reader rows write their combination to it).
    std::optional<std::uint32_t> symbolicHotkey;

    // The combination as text ("Ctrl+Alt+P"); none when it has none.
    std::optional<QString> hotkeyDisplayString() const;
    // Writes the combination to the system.
    void applyHotkey();
    // Management forces the combinations of the row's product: a change
    // would be refused.
    bool isForced() const;

private:
    Platform::Published<BVPHotkeyKey> _key;
};

using BVPHotkeyList = std::vector<std::unique_ptr<BVPHotkeyModel>>;

// The first row with the identifier; null when none has it.
BVPHotkeyModel* hotkeyInList(const BVPHotkeyList& hotkeys, const QString& identifier);
// Marks the rows that show the same text as another row; rows without a
// text keep their flag.
void checkConflictsInList(const BVPHotkeyList& hotkeys);
// Fills a new list's rows from the system and writes each back, as making a
// list does: each row takes its stored combination (a reader row first what
// its desktop shortcut holds; one without an identifier only that), a row
// still without one its default, then each row's combination is set (so
// applied) and written to the support library once more. A combination
// stored as no key is one the user cleared, and stays cleared. While
// management forces the product's combinations nothing is written; nor is
// it when `writeBack` is false, where the rows only show what they read.
void fillListFromSystem(const BVPHotkeyList& hotkeys, BVPHotkeyProduct product, bool writeBack = true);

// The zoom list is declared with its rows: a zoom row written to the system
// has the shared list check its conflicts again.
// The zoom shortcuts, filled from the table "DefaultZoomShortcutsTable" and
// the stored combinations; creating it writes every row
// (fillListFromSystem).
class BVPZoomHotkeysModel {
public:
    BVPZoomHotkeysModel();
    explicit BVPZoomHotkeysModel(const std::vector<HotkeyElement>& table);

    // The process-wide list, made on first use. When other services were
    // installed since the last call, a list is made for them (writing its
    // rows, as any new list does) and the rows (the same objects) show its
    // combinations. When the stored combinations change under them (another
    // writer, or a sheet's Cancel putting the file back) they show what is
    // stored, writing nothing.
    static BVPZoomHotkeysModel& shared();

    BVPHotkeyList hotkeys;

    BVPHotkeyModel* hotkeyWithIdentifier(const QString& identifier) const;
    // Every shortcut back to its table default, written to the system.
    void restoreDefaultHotkeys();
    void checkConflicts();

private:
    // With `writeBack` false, made without writing: the rows show what is
    // stored.
    BVPZoomHotkeysModel(const std::vector<HotkeyElement>& table, bool writeBack);
    void rereadStoredKeys(bool writeBack);
    void followStoredKeys();

    Platform::ServicesBinding _services;
    Platform::Subscription _storedKeysChanged;
};
