/*
 * Drives the shortcut rows as a user would, with mouse, key and accessibility events on hosted
 * widgets. A double click, Return or the press action swaps a row's shortcut for a recording field
 * and puts the row's identifier in the shared name binding; an accepted key goes through the model
 * to the zoom preference and ends recording. The begin and end of recording are also posted as
 * distributed notifications, which the fixture logs. Views are rebuilt after an event, so the
 * helpers settle before a test looks at widgets again.
 */
#include "Controls/HotKeys/HotKeyTestKeys.h"
#include "Support/KeyInput.h"
#include "Controls/HotKeys/BVPHotKeyConfigRowView.h"
#include "Controls/HotKeys/BVPHotkeyConfigToggle.h"
#include "Controls/HotKeys/BVPVoiceControlConfigKeyEditor.h"
#include "Controls/HotKeys/BVPZoomHotkeysModel.h"
#include "Pages/Zoom/ZoomNavKeys.h"

#include "Platform/KeyNames.h"
#include "Platform/Localization.h"
#include "Platform/NotificationCenter.h"
#include "Platform/Support/BVHotkeys.h"
#include "Platform/Support/BVSettingsDomain.h"
#include "Support/AccessibilityAudit.h"
#include "Support/PreferenceWriters.h"
#include "Vistra/Accessibility.h"
#include "Vistra/VistraFixture.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <functional>

using namespace Vistra;
namespace KeyFlags = Platform::KeyFlags;

namespace {


// Makes a row whose default uses Ctrl+Alt. The flags are unsigned while the row's modifier field
// is signed, hence the cast.
HotkeyElement element(const char* identifier, std::uint16_t key, std::uint16_t character) {
    HotkeyElement e;
    e.identifier = QString::fromLatin1(identifier);
    e.key = key;
    e.charKey = character;
    e.modifier = std::int32_t(kCtrlAlt);
    return e;
}

// Holds one list of two zoom rows and the log of recording notifications. The tests switch between
// showing and recording through the base fixture's model.name.
class HotkeyRowTest : public VistraTest {
protected:
    void SetUp() override {
        // The list is made and settled before the observers are added, so the log starts empty and
        // holds only what the test itself causes.
        list = std::make_unique<BVPZoomHotkeysModel>(std::vector<HotkeyElement>{
            element("AX_ZOOM_TOGGLE_FS_AND_PIP", 35, u'p'), element("AX_ZOOM_MONITOR_SELECTION", 2, u'd')});
        settle();
        for (const char* name : {BVDomainHotkeyConfigBeginNotification, BVDomainHotkeyConfigEndedNotification})
            services().distributedCenter().addObserver(this, QString::fromLatin1(name),
                                                       [this](const Platform::Notification& n) { posted << n.name; });
    }
    void TearDown() override {
        // The observers capture this, so they are removed before the base class tears down. One
        // call removes both, as both were added under the same owner.
        services().distributedCenter().removeObserver(this);
        VistraTest::TearDown();
    }
    BVPHotkeyModel* toggleStyle() { return list->hotkeyWithIdentifier(QStringLiteral("AX_ZOOM_TOGGLE_FS_AND_PIP")); }
    BVPHotkeyModel* display() { return list->hotkeyWithIdentifier(QStringLiteral("AX_ZOOM_MONITOR_SELECTION")); }
    // Both rows bind the same name, and a row records while that name equals its own identifier.
    // That keeps recording to one row at a time.
    View rows() {
        return VStack{BVPHotKeyConfigRowView{AdvancedNavKeys::AX_ZOOM_TOGGLE_FS_AND_PIP, "sample.toggleStyleShortcut", false,
                                             toggleStyle(), bind(model.name)}
                          .body(),
                      BVPHotKeyConfigRowView{AdvancedNavKeys::AX_ZOOM_MONITOR_SELECTION, "sample.displayShortcut", false,
                                             display(), bind(model.name)}
                          .body()};
    }
    // The window is made active because Qt gives keyboard focus only inside the active window;
    // without it the hasFocus checks on the field would fail.
    void showActive(HostingWidget::Body body) {
        host(std::move(body));
        QApplication::setActiveWindow(_host.get());
        settle();
    }
    // Null when no row is recording, which is how the tests see that editing has ended. Look it up
    // again after each event, since the field is created and destroyed with the recording state.
    BVPVoiceControlConfigKeyEditor* field() { return _host->findChild<BVPVoiceControlConfigKeyEditor*>(); }
    void key(QWidget* target, int key, Qt::KeyboardModifiers modifiers = {}) {
        tapKey(target, key, modifiers);
        settle();
    }
    // Sends the double-click event alone, at the middle of the widget, without the presses and
    // releases a real mouse would add.
    void doubleClick(QWidget* target) {
        const QPointF at(target->width() / 2.0, target->height() / 2.0);
        QMouseEvent event(QEvent::MouseButtonDblClick, at, target->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(target, &event);
        settle();
    }
    // Reads the preference and not the model, to prove that a recorded key reached the store.
    BVPHotkeyKey stored(const BVPHotkeyModel* row) {
        std::uint16_t c = 0, k = 0;
        std::uint32_t m = 0;
        BVZoomGetHotkey(row->identifier.get(), &c, &k, &m);
        return {c, k, m};
    }

    // The hosted rows keep plain pointers into this list, so it is not replaced while they are
    // shown.
    std::unique_ptr<BVPZoomHotkeysModel> list;
    // Notification names in order of arrival, so both order and number can be checked.
    QStringList posted;
};

} // namespace

TEST_F(HotkeyRowTest, DoubleClickRecordsACombinationFromKeyEvents) {
    showActive([this] { return rows(); });
    Row shortcut = inspect().rowWithText("Ctrl+Alt+P");
    ASSERT_TRUE(shortcut.exists());
    EXPECT_EQ(shortcut.typeName(), "HotkeyShortcut");
    EXPECT_EQ(shortcut.accessibleName(), "sample.toggleStyleShortcut, Ctrl+Alt+P");   // which shortcut, and its keys
    // Masked, so a policy that takes clicks as well as Tab also passes.
    EXPECT_EQ(shortcut.control()->focusPolicy() & Qt::TabFocus, Qt::TabFocus);
    EXPECT_EQ(inspect().row("AX_ZOOM_TOGGLE_FS_AND_PIP").control()->objectName(), "AX_ZOOM_TOGGLE_FS_AND_PIP");

    doubleClick(shortcut.widget());
    // The name binding now carries the identifier of the row being edited, and only the beginning
    // has been posted.
    EXPECT_EQ(model.name.get(), "AX_ZOOM_TOGGLE_FS_AND_PIP");
    EXPECT_EQ(posted, QStringList{BVDomainHotkeyConfigBeginNotification});
    ASSERT_NE(field(), nullptr);
    EXPECT_TRUE(field()->hasFocus());
    EXPECT_EQ(field()->accessibleName(), "sample.toggleStyleShortcut");
    EXPECT_TRUE(inspect().rowWithText("Ctrl+Alt+D").exists());  // the other row keeps showing

    // Key code 0 is the A key, and the character is stored as the plain a although Ctrl and Alt
    // are held. Accepting the key writes it at once, empties the name, posts the end and removes
    // the field.
    key(field(), Qt::Key_A, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(toggleStyle()->key().get(), (BVPHotkeyKey{u'a', 0, kCtrlAlt}));
    EXPECT_EQ(stored(toggleStyle()), (BVPHotkeyKey{u'a', 0, kCtrlAlt}));
    EXPECT_EQ(model.name.get(), "");
    EXPECT_EQ(posted, (QStringList{BVDomainHotkeyConfigBeginNotification, BVDomainHotkeyConfigEndedNotification}));
    EXPECT_EQ(field(), nullptr);
    EXPECT_TRUE(inspect().rowWithText("Ctrl+Alt+A").exists());
}

TEST_F(HotkeyRowTest, RowFieldRefusesDeleteAndTheClearButtonClears) {
    showActive([this] { return rows(); });
    ASSERT_TRUE(inspect().rowWithText("Ctrl+Alt+D").press());
    settle();
    ASSERT_NE(field(), nullptr);
    // Backspace is neither recorded nor taken as a request to clear: the old combination stays and
    // the row goes on recording.
    key(field(), Qt::Key_Backspace);
    EXPECT_EQ(display()->key().get(), (BVPHotkeyKey{u'd', 2, kCtrlAlt}));
    EXPECT_EQ(model.name.get(), "AX_ZOOM_MONITOR_SELECTION");

    // Set by hand, so the test can see that the clear button resets the flag as well as the key.
    display()->conflicted = true;
    ASSERT_TRUE(inspect().rowWithText(Platform::localized("hotkey.clear")).press());
    settle();
    // The model holds missing values while the store holds the 0xFFFF markers; the two forms mean
    // the same cleared shortcut.
    EXPECT_EQ(display()->key().get(), (BVPHotkeyKey{std::nullopt, std::nullopt, 0}));
    EXPECT_EQ(stored(display()), BVPHotkeyKey::empty());
    EXPECT_FALSE(display()->conflicted.get());
    EXPECT_EQ(model.name.get(), "");
    // Clearing also ends recording, and must announce it once, not once for the clear and again
    // for the closing field.
    EXPECT_EQ(posted.count(BVDomainHotkeyConfigEndedNotification), 1);
    Row none = inspect().rowWithText("None");
    ASSERT_TRUE(none.exists());
    EXPECT_EQ(none.text(), "None");
    EXPECT_EQ(none.accessibleValue(), "None");
}

TEST_F(HotkeyRowTest, EscapeEndsEditingAndConflictsAreMarked) {
    showActive([this] { return rows(); });
    Row shortcut = inspect().rowWithText("Ctrl+Alt+P");
    shortcut.control()->setFocus();
    key(shortcut.control(), Qt::Key_Return);  // the keyboard way to start editing
    ASSERT_NE(field(), nullptr);
    key(field(), Qt::Key_Escape);
    EXPECT_EQ(field(), nullptr);
    EXPECT_EQ(toggleStyle()->key().get(), (BVPHotkeyKey{u'p', 35, kCtrlAlt}));
    // One begin and one end: cancelling posts the end too, so listeners aren't left believing that
    // recording goes on.
    EXPECT_EQ(posted.size(), 2);

    // Counts the images in a row and everything under it. It is a std::function because the lambda
    // calls itself through its own name, which an auto variable can't do in its own initializer.
    const std::function<int(const Row&)> imagesUnder = [&imagesUnder](const Row& row) {
        int shown = row.typeName() == "Image" ? 1 : 0;
        for (const Row& part : row.children()) shown += imagesUnder(part);
        return shown;
    };
    auto conflictMarks = [this, &imagesUnder] {
        return imagesUnder(inspect().row("AX_ZOOM_TOGGLE_FS_AND_PIP")) +
               imagesUnder(inspect().row("AX_ZOOM_MONITOR_SELECTION"));
    };
    // Zero to begin with, so images found later can only be conflict marks.
    EXPECT_EQ(conflictMarks(), 0);
    // Giving one row the other's combination makes both conflict, with one mark in each row, hence
    // 2.
    display()->setKey(toggleStyle()->key().get());
    list->checkConflicts();
    settle();
    EXPECT_EQ(conflictMarks(), 2);
}

TEST_F(HotkeyRowTest, ToggleSwitchesWithAnUndoStepAndEditsItsShortcut) {
    showActive([this] {
        return BVPHotkeyConfigToggle{bind(model.invert),
                                     {AdvancedNavKeys::AX_ZOOM_TOGGLE_FS_AND_PIP, "sample.toggleStyleShortcut", false,
                                      toggleStyle(), bind(model.name)}}
            .body();
    });
    Row toggle = inspect().row("AX_ZOOM_TOGGLE_FS_AND_PIP");
    ASSERT_EQ(toggle.typeName(), "Toggle");
    // Flipping the switch adds one undo step, named after the row's title.
    ASSERT_TRUE(toggle.set(true));
    EXPECT_TRUE(model.invert.get());
    ASSERT_EQ(undo.count(), 1);
    EXPECT_EQ(undo.text(0), "sample.toggleStyleShortcut");

    ASSERT_TRUE(inspect().rowWithText("Ctrl+Alt+P").press());
    settle();
    // A function key is accepted without modifiers. It has no character, so 0xFFFF is stored
    // beside key code 97, and the text F6 comes from the key code.
    key(field(), Qt::Key_F6);
    EXPECT_EQ(toggleStyle()->key().get(), (BVPHotkeyKey{0xFFFF, 97, 0}));
    EXPECT_TRUE(inspect().rowWithText("F6").exists());
    EXPECT_EQ(undo.count(), 1);  // shortcuts are written at once, not undone
}

// A forced switch locks the switch and its shortcut; forced combinations
// lock the shortcut only. Each locked control says why in its tooltip and
// description, with the words under the row, and cannot start recording.
// A screen reader presses the shortcut as Return does: recording starts.
TEST_F(HotkeyRowTest, TheShortcutsPressActionStartsRecording) {
    showActive([this] { return rows(); });
    // Qt owns this interface. Recording replaces the control it describes, so the pointer is not
    // used after doAction.
    QAccessibleInterface* shortcut = QAccessible::queryAccessibleInterface(inspect().rowWithText("Ctrl+Alt+P").control());
    ASSERT_TRUE(shortcut && shortcut->actionInterface());
    EXPECT_EQ(shortcut->role(), QAccessible::Button);
    ASSERT_TRUE(shortcut->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    shortcut->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    settle();
    EXPECT_EQ(model.name.get(), "AX_ZOOM_TOGGLE_FS_AND_PIP");
    ASSERT_NE(field(), nullptr);
    EXPECT_TRUE(field()->hasFocus());
}

TEST_F(HotkeyRowTest, AForcedSwitchOrForcedCombinationsLockTheShortcutAndSayWhy) {
    const struct {
        const char* what;
        bool switchForced;
        bool combinationsForced;
    } cases[] = {{"free", false, false}, {"switch forced", true, false}, {"combinations forced", false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The ZoomHotkeys dictionary is empty, so no combination is replaced and the row still
        // reads Ctrl+Alt+P; being forced at all is enough to lock it.
        forceAccessibilityValues(services(), c.combinationsForced ? QVariantMap{{"ZoomHotkeys", QVariantMap()}}
                                                                  : QVariantMap{});
        // The host keeps this body for later rebuilds, so the case is captured by copy and not by
        // reference.
        showActive([this, c] {
            return BVPHotkeyConfigToggle{bind(model.invert),
                                         {AdvancedNavKeys::AX_ZOOM_TOGGLE_FS_AND_PIP, "sample.toggleStyleShortcut",
                                          false, toggleStyle(), bind(model.name)},
                                         c.switchForced}
                .body();
        });
        QWidget* toggle = inspect().row("AX_ZOOM_TOGGLE_FS_AND_PIP").control();
        Row shortcut = inspect().rowWithText("Ctrl+Alt+P");
        ASSERT_TRUE(shortcut.exists());
        // The shortcut locks for either reason, whereas the switch locks only when its own value
        // is forced.
        const bool shortcutLocked = c.switchForced || c.combinationsForced;
        EXPECT_EQ(isLockedControl(toggle), c.switchForced);
        EXPECT_EQ(AccessibilityAuditDetail::showsWhyItIsLocked(toggle), c.switchForced);
        EXPECT_EQ(isLockedControl(shortcut.control()), shortcutLocked);
        EXPECT_EQ(AccessibilityAuditDetail::showsWhyItIsLocked(shortcut.control()), shortcutLocked);
        // The description gives the reason when locked and the editing hint otherwise, so a screen
        // reader hears what applies.
        EXPECT_EQ(shortcut.control()->accessibleDescription(),
                  shortcutLocked ? "Set by your administrator" : Platform::localized("hotkey.edit"));

        // A locked shortcut doesn't offer the press action at all, so assistive software isn't
        // given an action that would do nothing.
        const QStringList actions =
            QAccessible::queryAccessibleInterface(shortcut.control())->actionInterface()->actionNames();
        EXPECT_EQ(actions.contains(QAccessibleActionInterface::pressAction()), !shortcutLocked);
        shortcut.control()->setFocus();
        if (shortcutLocked) doubleClick(shortcut.widget());  // else Return below replaces it with the field
        key(shortcut.control(), Qt::Key_Return);
        EXPECT_EQ(field() != nullptr, !shortcutLocked);
        // A locked row must not even announce a beginning, as listeners would then wait for an
        // end.
        EXPECT_EQ(posted.isEmpty(), shortcutLocked);
        // The free case ends while still recording. Without this reset the next case would start
        // with a notification in the log and with the name already marking its row as being
        // edited.
        posted.clear();
        model.name = QString();
        _host.reset();
    }
}
