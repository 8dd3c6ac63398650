/*
 * Checks shortcut lists from plist table to stored preference, calling the models directly without
 * widgets. The loader tests decode rows; the model tests build rows in memory, make a zoom or
 * reader list from them, and compare what each row shows with what the preference getters return.
 * Making a list already reads and writes the store, so a test sets stored, forced or desktop
 * values before it constructs the list. Zoom writes may leave a conflict check on the scheduler,
 * which tests run to idle or inspect. The character or key code 0xFFFF stands for none in stored
 * combinations.
 */
#include "Controls/HotKeys/HotKeyTestKeys.h"
#include "Controls/HotKeys/BVPAccessibilityReaderHotkeysModel.h"
#include "Controls/HotKeys/BVPHotkeyPlistLoader.h"
#include "Controls/HotKeys/BVPZoomHotkeysModel.h"

#include "Platform/KeyNames.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Support/BVPreferences.h"
#include "Platform/Support/BVHotkeys.h"
#include "Platform/SymbolicHotKeys.h"
#include "Platform/Log.h"
#include "Support/PreferenceWriters.h"
#include "Support/TestServices.h"

#include <cerrno>
#include <functional>

namespace KeyFlags = Platform::KeyFlags;
using Platform::SymbolicHotKeys;

namespace {


// Builds a table row in memory, so model tests don't depend on the plist loader. An argument left
// out stays nullopt, which is different from 0: a row with no key has no default, while key code 0
// is the A key.
HotkeyElement row(const QString& identifier, std::optional<std::uint16_t> key = {},
                  std::optional<std::int32_t> modifier = {}, std::optional<std::uint16_t> charKey = {}) {
    HotkeyElement e;
    e.identifier = identifier;
    e.key = key;
    e.modifier = modifier;
    e.charKey = charKey;
    return e;
}

// Wraps row fragments in a complete plist document whose root is an array, the root that decode
// accepts. Callers can join several fragments to make a table of several rows.
QByteArray table(const QString& rows) {
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><array>") + rows +
            QStringLiteral("</array></plist>"))
        .toUtf8();
}

// What a preference getter answered. The flag none is its return value, and it is false for a
// cleared shortcut as well, because clearing stores a combination of 0xFFFF markers instead of
// removing the entry.
struct Stored {
    bool none;
    BVPHotkeyKey key;
};

// Reads the preference itself and not a model, so a test can tell what was written from what is
// shown. The locals start at 0, and key code 0 is also the A key, so check none before relying on
// the key.
Stored storedZoom(const QString& identifier) {
    std::uint16_t c = 0, k = 0;
    std::uint32_t m = 0;
    const bool none = BVZoomGetHotkey(identifier, &c, &k, &m);
    return {none, {c, k, m}};
}

Stored storedReader(const QString& identifier) {
    std::uint16_t c = 0, k = 0;
    std::uint32_t m = 0;
    const bool none = BVAccessibilityReaderGetHotkey(identifier, &c, &k, &m);
    return {none, {c, k, m}};
}

// Gives the model tests the services and scheduler they share with the code under test. The loader
// tests need neither and use plain TEST.
class HotkeyModelTest : public ServicesTest {};

} // namespace

// One bad row makes decode give no value for the whole table, and load turns a table it can't find
// into an empty list, so callers of load have no separate failure to handle.
TEST(HotkeyPlistLoader, DecodesRowsAndEmptiesTheTableForAnyBadRow) {
    // The first row fills every field the test reads. Its desktop shortcut number comes from the
    // key sybmolichotkey, in exactly that spelling, and the additional key named other does not
    // make the row bad.
    const auto good = BVPHotkeyPlistLoader::decode(table(QStringLiteral(
        "<dict><key>identifier</key><string>A</string><key>key</key><integer>35</integer>"
        "<key>modifier</key><integer>786432</integer><key>charKey</key><integer>112</integer>"
        "<key>modifiersOnly</key><false/><key>sybmolichotkey</key><integer>15</integer><key>other</key><string/></dict>"
        "<dict><key>identifier</key><string>B</string></dict>")));
    ASSERT_TRUE(good);
    ASSERT_EQ(good->size(), 2u);
    EXPECT_EQ(good->at(0).identifier, "A");
    EXPECT_EQ(good->at(0).key, 35);
    EXPECT_EQ(good->at(0).modifier, 786432);
    EXPECT_EQ(good->at(0).charKey, 112);
    EXPECT_EQ(good->at(0).modifiersOnly, false);
    EXPECT_EQ(good->at(0).symbolicHotkey, 15u);
    // Keys missing from a row stay unset instead of becoming 0 or false, so later code can tell no
    // default from key code 0.
    EXPECT_FALSE(good->at(1).key);
    EXPECT_FALSE(good->at(1).modifiersOnly);

    // A good row goes in front of each bad one, which shows that rows already decoded are dropped
    // too and no partial table is returned.
    const QString valid = QStringLiteral("<dict><key>identifier</key><string>OK</string></dict>");
    // In order: no identifier, an identifier of the wrong type, a key one above the 16-bit maximum
    // of 65535, a negative modifier, text for a character code, an integer where a boolean is
    // needed, and an array entry that is no dictionary.
    for (const char* bad : {"<dict><key>key</key><integer>1</integer></dict>",
                            "<dict><key>identifier</key><integer>1</integer></dict>",
                            "<dict><key>identifier</key><string>X</string><key>key</key><integer>65536</integer></dict>",
                            "<dict><key>identifier</key><string>X</string><key>modifier</key><integer>-1</integer></dict>",
                            "<dict><key>identifier</key><string>X</string><key>charKey</key><string>a</string></dict>",
                            "<dict><key>identifier</key><string>X</string><key>modifiersOnly</key><integer>1</integer></dict>",
                            "<string>not a row</string>"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(BVPHotkeyPlistLoader::decode(table(valid + QString::fromUtf8(bad))));
    }
    // Well-formed plist, but the root is a dictionary where an array of rows is needed.
    EXPECT_FALSE(BVPHotkeyPlistLoader::decode("<plist version=\"1.0\"><dict/></plist>"));
    EXPECT_TRUE(BVPHotkeyPlistLoader::load(QStringLiteral("NoSuchTable")).empty());
}

// The identifiers are compared as a list, so a row that is renamed, added, removed or moved in the
// bundled zoom table fails here.
TEST(HotkeyPlistLoader, BundledTablesHoldTheRowsThePagesLookUp) {
    const auto zoom = BVPHotkeyPlistLoader::load(QStringLiteral("DefaultZoomShortcutsTable"));
    QStringList ids;
    for (const auto& e : zoom) ids << e.identifier;
    EXPECT_EQ(ids, (QStringList{"AX_ZOOM_TOGGLE_FS_AND_PIP", "AX_ZOOM_MONITOR_SELECTION", "AX_ZOOM_TEMP_TOGGLE",
                                "AX_ZOOM_TEMP_DETACH", "AX_ZOOM_FREEZE_PANNING"}));
    // Index 2 is AX_ZOOM_TEMP_TOGGLE in the order checked above. A row that leaves modifiersOnly
    // out counts as false.
    EXPECT_TRUE(zoom.at(2).modifiersOnly.value_or(false));
    const auto reader = BVPHotkeyPlistLoader::load(QStringLiteral("DefaultAccessibilityReaderShortcutsTable"));
    ASSERT_EQ(reader.size(), 1u);
    EXPECT_EQ(reader.at(0).identifier, "AX_READER_HOTKEY_VIEW_IN_READER");
}

TEST_F(HotkeyModelTest, DisplayStringFollowsCharacterThenKeyCode) {
    BVPHotkeyModel model(row(QStringLiteral("X")), BVPHotkeyProduct::zoom);
    // The character is tried first: p with key 35 gives P. When it is 0xFFFF, missing or a
    // surrogate, the key code names the key, as 36 gives Return. With neither there is no text,
    // even if modifiers are set. A modifiers-only shortcut leaves Shift out, so Shift with Alt
    // shows Alt and Shift alone shows nothing.
    struct Case {
        BVPHotkeyKey key;
        bool modifiersOnly;
        std::optional<QString> text;
    } cases[] = {
        {{u'p', 35, kCtrlAlt}, false, QStringLiteral("Ctrl+Alt+P")},
        {{0xFFFF, 36, 0}, false, QStringLiteral("Return")},
        {{0xD800, 36, KeyFlags::Command}, false, QStringLiteral("Super+Return")},  // a surrogate is passed over
        {{std::nullopt, 96, KeyFlags::Shift}, false, QStringLiteral("Shift+F5")},
        {{0xFFFF, 0xFFFF, 0}, false, std::nullopt},
        {{std::nullopt, std::nullopt, kCtrlAlt}, false, std::nullopt},
        {{0xFFFF, 0xFFFF, KeyFlags::Shift | KeyFlags::Option}, true, QStringLiteral("Alt")},
        {{0xFFFF, 0xFFFF, KeyFlags::Shift}, true, std::nullopt},
    };
    for (const auto& c : cases) {
        // One model serves all the cases, so the flag is set each time; otherwise a modifiers-only
        // case would carry over into the next.
        model.modifiersOnly = c.modifiersOnly;
        model.setKey(c.key);
        EXPECT_EQ(model.hotkeyDisplayString(), c.text);
    }
}

// Making a list writes every row to the system: a stored combination as it
// is, one the user cleared still cleared, the table's default where nothing
// is stored (no key for a row the table gives none).
TEST_F(HotkeyModelTest, MakingAListWritesEveryRowStoredClearedOrByDefault) {
    // Both products go through the same steps by way of these function pointers. make moves the
    // rows out of a temporary model, so the rows must keep showing and writing after the model
    // that made them is gone.
    const struct {
        const char* name;
        void (*set)(const QString&, std::uint16_t, std::uint16_t, std::uint32_t);
        Stored (*stored)(const QString&);
        std::function<BVPHotkeyList(const std::vector<HotkeyElement>&)> make;
    } lists[] = {
        {"zoom", BVZoomSetHotkey, storedZoom,
         [](const std::vector<HotkeyElement>& t) { return std::move(BVPZoomHotkeysModel(t).hotkeys); }},
        {"reader", BVAccessibilityReaderSetHotkey, storedReader,
         [](const std::vector<HotkeyElement>& t) { return std::move(BVPDefaultHotkeysModel(t).hotkeys); }},
    };
    for (const auto& list : lists) {
        SCOPED_TRACE(list.name);
        // Stored before the list is made, because the constructor reads the store. Both values
        // differ from the default p with key 35, so a row that wrongly took its default would be
        // noticed.
        list.set(QStringLiteral("STORED"), u'z', 6, KeyFlags::Command);
        list.set(QStringLiteral("CLEARED"), 0xFFFF, 0xFFFF, 0);
        const BVPHotkeyList rows =
            list.make({row(QStringLiteral("STORED"), 35, kCtrlAlt, u'p'), row(QStringLiteral("CLEARED"), 35, kCtrlAlt, u'p'),
                       row(QStringLiteral("DEFAULT"), 35, kCtrlAlt, u'p'), row(QStringLiteral("BARE"))});
        ASSERT_EQ(rows.size(), 4u);
        // Expected keys by row index: the stored z, the cleared combination, the default p, and
        // empty for BARE, which has no default to fall back on.
        const BVPHotkeyKey shown[] = {{u'z', 6, KeyFlags::Command}, BVPHotkeyKey::empty(), {u'p', 35, kCtrlAlt},
                                      BVPHotkeyKey::empty()};
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const QString id = rows[i]->identifier.get();
            EXPECT_EQ(rows[i]->key().get(), shown[i]) << id.toStdString();
            // Holds for CLEARED and BARE too: having no key is itself stored, so the next list
            // reads it as the user's state and doesn't put a default back.
            EXPECT_FALSE(list.stored(id).none) << id.toStdString();
            EXPECT_EQ(list.stored(id).key, shown[i]) << id.toStdString();
        }
        // A cleared row answers nullopt, not an empty string.
        EXPECT_EQ(rows[1]->hotkeyDisplayString(), std::nullopt);
        scheduler().runUntilIdle();

        // A combination the user records is written at once.
        rows[2]->setKey(BVPHotkeyKey{u'x', 7, kCtrlAlt});
        EXPECT_EQ(list.stored("DEFAULT").key, (BVPHotkeyKey{u'x', 7, kCtrlAlt}));
        scheduler().runUntilIdle();
    }
}

// Writing each row back as a list reads it is a write-back: with the store
// refusing every write (the disk full), making a list tries one write, told
// to no one as the user's change, and shows what it read; making it again
// (as a page reading again after the refusal does) tries none.
TEST_F(HotkeyModelTest, AListWhoseRowsAreRefusedTriesOneWriteAndShowsWhatItRead) {
    auto& store = services().preferences();
    std::vector<Platform::PreferenceStore::WriteFailure> told;
    // Collects the failures reported as a failed change by the user. It must stay empty here,
    // since nobody changed a shortcut.
    store.setWriteFailureObserver([&told](const Platform::PreferenceStore::WriteFailure& f) { told.push_back(f); });
    int attempts = 0;
    // Stands in for a full disk: the hook is asked on each attempted write, counts it and refuses
    // it with an error number.
    store.setWriteErrorForTesting([&attempts](const QString&) {
        ++attempts;
        return ENOSPC;
    });
    const std::vector<HotkeyElement> table{row(QStringLiteral("ONE"), 35, kCtrlAlt, u'p'),
                                           row(QStringLiteral("TWO"), 36, kCtrlAlt, u'q'),
                                           row(QStringLiteral("THREE"), 37, kCtrlAlt, u'r')};
    // Taken as a baseline, so the later check counts only refusals caused by this test.
    const quint64 refused = store.refusedWriteCount();
    {
        // The first list and its queued work are finished before the second list is made, so each
        // one's attempts can be counted separately.
        BVPZoomHotkeysModel list(table);
        EXPECT_EQ(list.hotkeys[1]->key().get(), (BVPHotkeyKey{u'q', 36, kCtrlAlt}));
        scheduler().runUntilIdle();
    }
    // Three rows but one attempt: after the first refusal the remaining rows are not tried.
    EXPECT_EQ(attempts, 1);
    EXPECT_EQ(store.refusedWriteCount(), refused + 1);
    BVPZoomHotkeysModel again(table);
    scheduler().runUntilIdle();
    EXPECT_EQ(attempts, 1);
    EXPECT_TRUE(told.empty());
    // Both callbacks hold references to locals of this test, so they are taken out of the store
    // before those locals go.
    store.setWriteErrorForTesting({});
    store.setWriteFailureObserver({});
}

// While management forces a product's shortcuts, a list shows the forced
// combinations and tries no write the store would refuse.
TEST_F(HotkeyModelTest, AListOfForcedShortcutsShowsThemAndWritesNothing) {
    // Forced before the list is made, since the rows read their values while being constructed.
    // The forced dictionary names FORCED but not OTHER.
    forceAccessibilityValues(services(),
                             {{"ZoomHotkeys", QVariantMap{{"FORCED", QVariantMap{{"charCode", 0xFFFF},
                                                                                 {"keyCode", 96},
                                                                                 {"modifiers", int(kCtrlAlt)}}}}}});
    // Capturing starts before construction, when a refused write would happen.
    Platform::LogCapture log;
    BVPZoomHotkeysModel list({row(QStringLiteral("FORCED"), 35, kCtrlAlt, u'p'), row(QStringLiteral("OTHER"), 2, kCtrlAlt)});
    // The forced key 96 replaces the table's 35. OTHER has no forced entry and shows its default
    // key 2, with 0xFFFF because its row gives no character.
    EXPECT_EQ(list.hotkeys[0]->key().get(), (BVPHotkeyKey{0xFFFF, 96, kCtrlAlt}));
    EXPECT_EQ(list.hotkeys[1]->key().get(), (BVPHotkeyKey{0xFFFF, 2, kCtrlAlt}));
    EXPECT_FALSE(log.containsPrefix("BrivelPrefs: ZoomHotkeys")) << log.texts().join(u'\n').toStdString();
    EXPECT_FALSE(scheduler().hasPending());  // nothing applied, so no conflict check queued
}

// The process-wide lists, made for the installed services on first use,
// write every row of their bundled tables.
TEST_F(HotkeyModelTest, TheSharedListsWriteEveryRowOfTheirTables) {
    const BVPZoomHotkeysModel& zoom = BVPZoomHotkeysModel::shared();
    const BVPDefaultHotkeysModel& reader = BVPAccessibilityReaderHotkeysModel::shared();
    ASSERT_EQ(zoom.hotkeys.size(), 5u);
    for (const auto& row : zoom.hotkeys) {
        // Compares the store with what the row shows instead of with fixed keys, so changing a
        // default combination in the table doesn't break this test.
        const Stored stored = storedZoom(row->identifier.get());
        EXPECT_FALSE(stored.none) << row->identifier.get().toStdString();
        EXPECT_EQ(stored.key, row->key().get()) << row->identifier.get().toStdString();
    }
    ASSERT_EQ(reader.hotkeys.size(), 1u);
    EXPECT_FALSE(storedReader(reader.hotkeys[0]->identifier.get()).none);
    scheduler().runUntilIdle();
}

TEST_F(HotkeyModelTest, ConflictsFollowTheShownTextAndRestoreClearsThem) {
    // Two rows share the identifier A, to show that lookup returns the earlier one, while
    // conflicts are judged row by row.
    BVPZoomHotkeysModel list({row(QStringLiteral("A"), 35, kCtrlAlt, u'p'), row(QStringLiteral("B"), 2, kCtrlAlt, u'd'),
                              row(QStringLiteral("A"), 1, kCtrlAlt, u's')});
    BVPHotkeyModel* a = list.hotkeys[0].get();
    BVPHotkeyModel* b = list.hotkeys[1].get();
    EXPECT_EQ(list.hotkeyWithIdentifier(QStringLiteral("A")), a);  // the first of two
    EXPECT_EQ(list.hotkeyWithIdentifier(QStringLiteral("none")), nullptr);

    // Both rows now read Ctrl+Alt+P and are flagged; the third reads Ctrl+Alt+S and is not,
    // although it has the same identifier as the first. The check is called directly, so the
    // result doesn't wait for the scheduler.
    b->setKey(a->key().get());
    list.checkConflicts();
    EXPECT_TRUE(a->conflicted.get());
    EXPECT_TRUE(b->conflicted.get());
    EXPECT_FALSE(list.hotkeys[2]->conflicted.get());

    // Moving one row away clears the flag on both, including the one whose key did not change.
    b->setKey(BVPHotkeyKey{u'x', 7, kCtrlAlt});
    list.checkConflicts();
    EXPECT_FALSE(a->conflicted.get());
    EXPECT_FALSE(b->conflicted.get());

    // A row without text keeps its flag.
    b->setKey(BVPHotkeyKey::empty());
    // Set by hand, because a row without text can't gain the flag from the check.
    b->conflicted = true;
    list.checkConflicts();
    EXPECT_TRUE(b->conflicted.get());

    // Goes back to the table's default d with key 2, drops the flag that the check left alone, and
    // writes the default to the store.
    list.restoreDefaultHotkeys();
    EXPECT_EQ(b->key().get(), (BVPHotkeyKey{u'd', 2, kCtrlAlt}));
    EXPECT_FALSE(b->conflicted.get());
    EXPECT_EQ(storedZoom("B").key, (BVPHotkeyKey{u'd', 2, kCtrlAlt}));
}

TEST_F(HotkeyModelTest, ReaderRowsKeepTheirDesktopShortcutInStep) {
    // The desktop shortcut is set before the list exists, because the constructor looks it up. Its
    // r with key 15 differs from the row's default v with key 9, so the result shows which of them
    // won.
    SymbolicHotKeys::setValue(300, u'r', 15, kCtrlAlt);
    HotkeyElement mirrored = row(QStringLiteral("READ"), 9, kCtrlAlt, u'v');
    mirrored.symbolicHotkey = 300;
    BVPAccessibilityReaderHotkeysModel list({mirrored});
    BVPHotkeyModel* reader = list.hotkeyWithIdentifier(QStringLiteral("READ"));
    ASSERT_NE(reader, nullptr);
    // Nothing stored for the reader yet: the desktop shortcut's value shows,
    // and is written to both.
    EXPECT_EQ(reader->key().get(), (BVPHotkeyKey{u'r', 15, kCtrlAlt}));
    EXPECT_EQ(storedReader("READ").key, (BVPHotkeyKey{u'r', 15, kCtrlAlt}));
    EXPECT_TRUE(SymbolicHotKeys::isEnabled(300));

    // Clearing a row switches its desktop shortcut off, and the missing character and key code are
    // stored as 0xFFFF markers.
    reader->setKey(BVPHotkeyKey{std::nullopt, std::nullopt, 0});
    EXPECT_FALSE(SymbolicHotKeys::isEnabled(300));
    EXPECT_EQ(storedReader("READ").key, BVPHotkeyKey::empty());

    // Recording a new combination switches the disabled desktop shortcut on again and gives it the
    // new key and modifiers.
    reader->setKey(BVPHotkeyKey{0xFFFF, 96, KeyFlags::Command});
    EXPECT_TRUE(SymbolicHotKeys::isEnabled(300));
    std::uint16_t c = 0, k = 0;
    std::uint32_t m = 0;
    ASSERT_TRUE(SymbolicHotKeys::value(300, &c, &k, &m));
    EXPECT_EQ(k, 96);
    EXPECT_EQ(m, KeyFlags::Command);
    EXPECT_FALSE(scheduler().hasPending());  // reader writes queue nothing
}
