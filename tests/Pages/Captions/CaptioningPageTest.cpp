/*
 * Drives the captions page as the registry builds it: its style list, the bar under it, the editor
 * sheet, the alerts and the switches. Tests store styles through Caption or as raw dictionaries,
 * open the page with showPage(), work its rows by key, and compare what the rows show with what
 * the store holds. Steps that queue work are followed by settle(), and delayed work runs when the
 * scheduler is advanced. Many tests pin down what must not be written or told, such as an
 * untouched editor writing values back or a cancelled one undoing another program's change.
 */
#include "Pages/Captions/BVPCaptioningPreviewTextView.h"
#include "Pages/Captions/BVPCaptioningViewController.h"
#include "Pages/Captions/BVPCaptioningViewVistra.h"
#include "Pages/Captions/OptionsSheet.h"
#include "Platform/FontFaces.h"
#include "Platform/Localization.h"
#include "Platform/Support/BVCaptionAppearance.h"
#include "Platform/Support/BVCaptionSettings.h"
#include "Support/AccessibilityAudit.h"
#include "Support/ClassicAlerts.h"
#include "Support/PageFixture.h"
#include "Support/KeyInput.h"
#include "Support/PreferenceFileBytes.h"
#include "Support/PostedEvents.h"
#include "Support/PreferenceWriters.h"
#include "Support/RefusingStore.h"
#include "Vistra/WindowFocus.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <functional>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QTemporaryDir>
#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <gtest/gtest.h>

using Caption = BVCaptionAppearance;
using Vistra::Inspector;

namespace {

class CaptioningPageTest : public PageTest<> {
protected:
    void SetUp() override {
        // One scripted family with two faces gives the page known fonts to offer, whatever the
        // machine has installed.
        Platform::fontFaces().script(QList<Platform::FontFaces::Face>{
            {QStringLiteral("Helvetica"), {QStringLiteral("Regular"), QStringLiteral("Bold")}}});
        Caption::resetToDefaults();
    }
    // The page as the registry builds it, around the controller it shares.
    Inspector showPage(QSize size = QSize(600, 700)) {
        // Sets controller, which is null until then, so a test must call showPage() before using
        // it. It is the registry's own object, the one the page works with, so its state can be
        // compared with the rows.
        controller = &registeredOwner<BVPCaptioningViewController>();
        return openRegisteredPage(BVPPanel::captions, size);
    }
    Inspector page() { return pageInspector(); }
    QString addStored(const QString& name) {
        const QString id = Caption::createProfile(QString::fromLatin1(Caption::defaultProfileID)).value();
        Caption::setProfileName(id, name);
        return id;
    }
    // The page over a style of the user's, active, with its editor open.
    Inspector editActiveStoredStyle(const QString& id) {
        // The style has to be active before Edit is pressed: with the default style selected there
        // is no Edit row.
        Caption::setActiveProfileID(id);
        const Inspector p = showPage();
        EXPECT_TRUE(p.row("AX_EDIT").press());
        settle();
        return p.sheet();
    }
    BVPCaptioningViewController* controller = nullptr;
};

// An icon theme of the test's own while it lives.
struct CaptionsScopedIconTheme {
    // The icon theme is a setting of the whole process, so the old path list and name are read in
    // the initialisers, before the body replaces them; the destructor puts them back for the tests
    // that follow.
    CaptionsScopedIconTheme(const QString& searchPath, const QString& name)
        : _paths(QIcon::themeSearchPaths()), _name(QIcon::themeName()) {
        QIcon::setThemeSearchPaths({searchPath});
        QIcon::setThemeName(name);
    }
    ~CaptionsScopedIconTheme() {
        QIcon::setThemeName(_name);
        QIcon::setThemeSearchPaths(_paths);
    }
    QStringList _paths;
    QString _name;
};

} // namespace

TEST_F(CaptioningPageTest, OnlyTheSelectedEditableStyleHasEditAndOnlyItCanBeRemoved) {
    const QString mine = addStored(QStringLiteral("Mine"));
    const Inspector p = showPage();
    auto* list = qobject_cast<QListWidget*>(p.row("AX_CAPTIONING_PROFILE_LIST").control());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->count(), 5);
    EXPECT_EQ(p.row("AX_CAPTIONING_PROFILE_LIST").value().toString(), QStringLiteral("Default"));
    EXPECT_FALSE(p.row("AX_EDIT").exists());  // a built-in style is selected
    EXPECT_TRUE(p.row("AX_CAPTIONING_REMOVE_PROFILE").isDisabled());

    // The list takes and reports style identifiers, not the names it shows; choosing one also
    // makes it active in the store.
    ASSERT_TRUE(p.row("AX_CAPTIONING_PROFILE_LIST").set(mine));
    settle();
    EXPECT_EQ(Caption::activeProfileID(), mine);
    EXPECT_TRUE(p.row("AX_EDIT").isShown());
    EXPECT_FALSE(p.row("AX_CAPTIONING_REMOVE_PROFILE").isDisabled());
    EXPECT_TRUE(p.row("AX_CAPTIONING_PREFER_SDH").isShown());
    EXPECT_TRUE(passesAccessibilityAudit(&pageWidget(), p));
}

// Two styles whose long names are cut alike where they show: the alert
// that asks before removing the selected one is read with its name whole,
// not the other's, and Delete removes it.
TEST_F(CaptioningPageTest, TheRemoveAlertIsReadWithTheSelectedStylesWholeName) {
    const QString common = QString(200, u'a');
    const QString ending = QString(30, u'z');
    // 200 + 26 + 30 makes 256 characters, and the two names differ only in the 26 before the
    // ending. A cut name that keeps just its ends looks the same for both, so the text shown
    // cannot tell which style is about to go.
    const QString first = common + QString(26, u'1') + ending;
    const QString second = common + QString(26, u'2') + ending;
    ASSERT_EQ(first.size(), 256);
    const QString firstID = addStored(first);
    const QString secondID = addStored(second);
    const Inspector p = showPage();
    ASSERT_TRUE(p.row("AX_CAPTIONING_PROFILE_LIST").set(firstID));
    settle();
    ASSERT_TRUE(p.row("AX_CAPTIONING_REMOVE_PROFILE").press());
    settle();
    QMessageBox* alert = visibleClassicAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_FALSE(alert->text().contains(first));   // shown cut
    // Gathers what a screen reader is told for each label of the alert. That has to be the full
    // name, since the text on screen is cut.
    QString read;
    for (QLabel* label : alert->findChildren<QLabel*>())
        if (QAccessibleInterface* text = QAccessible::queryAccessibleInterface(label))
            read += text->text(QAccessible::Name) + u'\n';
    EXPECT_TRUE(read.contains(first)) << read.toStdString();
    EXPECT_FALSE(read.contains(second)) << read.toStdString();
    EXPECT_TRUE(clickAlertButton(alert, Platform::localized("global.button.delete")));
    settle();
    EXPECT_FALSE(Caption::profileName(firstID).has_value());
    EXPECT_EQ(Caption::profileName(secondID), second);
}

TEST_F(CaptioningPageTest, TheKeyboardEditsTheSelectedStyle) {
    const QString mine = addStored(QStringLiteral("Mine"));
    const Inspector p = showPage();
    QWidget* list = p.row("AX_CAPTIONING_PROFILE_LIST").control();
    tapKey(list, Qt::Key_Return);  // a built-in style: nothing to edit
    settle();
    EXPECT_FALSE(p.sheet().isOpen());

    ASSERT_TRUE(p.row("AX_CAPTIONING_PROFILE_LIST").set(mine));
    settle();
    auto* edit = qobject_cast<QAbstractButton*>(p.row("AX_EDIT").control());
    ASSERT_NE(edit, nullptr);
    // F2 works as the button's shortcut, and Return on the list has to open the same editor; the
    // Return sent earlier, with a built-in style selected, opened none.
    EXPECT_EQ(edit->shortcut(), QKeySequence(Qt::Key_F2));
    EXPECT_TRUE(edit->focusPolicy() & Qt::TabFocus);
    tapKey(list, Qt::Key_Return);
    settle();
    EXPECT_TRUE(p.sheet().isOpen());
}

TEST_F(CaptioningPageTest, TheAccessoryButtonsShowTheirSymbols) {
    // A fixed icon theme: the desktop's names of the two symbols, drawn by us.
    QTemporaryDir themes;
    ASSERT_TRUE(themes.isValid());
    ASSERT_TRUE(QDir(themes.path()).mkpath(QStringLiteral("captionstest/actions")));
    QFile index(themes.filePath(QStringLiteral("captionstest/index.theme")));
    ASSERT_TRUE(index.open(QIODevice::WriteOnly));
    // A theme needs its index file to be found. One scalable directory covering 8 to 512 pixels
    // lets any ordinary button size match the icons in it.
    index.write("[Icon Theme]\nName=captionstest\nDirectories=actions\n\n[actions]\nSize=16\nType=Scalable\n"
                "MinSize=8\nMaxSize=512\n");
    index.close();
    ASSERT_TRUE(QFile::copy(QStringLiteral(":/Icons/plus.svg"), themes.filePath(QStringLiteral("captionstest/actions/list-add.svg"))));
    ASSERT_TRUE(
        QFile::copy(QStringLiteral(":/Icons/minus.svg"), themes.filePath(QStringLiteral("captionstest/actions/list-remove.svg"))));
    // Declared after the temporary directory, so it is destroyed first and the old theme is back
    // before the files go. It is also set before the page is built, so that the buttons look their
    // icons up in it.
    const CaptionsScopedIconTheme theme(themes.path(), QStringLiteral("captionstest"));
    const Inspector p = showPage();
    for (const char* key : {"AX_CAPTIONING_ADD_PROFILE", "AX_CAPTIONING_REMOVE_PROFILE"}) {
        auto* button = qobject_cast<QAbstractButton*>(p.row(key).control());
        ASSERT_NE(button, nullptr) << key;
        EXPECT_FALSE(button->icon().isNull()) << key;
        EXPECT_FALSE(p.row(key).accessibleName().isEmpty()) << key;
    }
}

TEST_F(CaptioningPageTest, TheEditorIsWideEnoughAndItsOverrideBoxesAreNamedAfterTheirRows) {
    const QString mine = addStored(QStringLiteral("Mine"));
    Caption::setActiveProfileID(mine);
    const Inspector p = showPage(QSize(900, 700));  // room for the editor: a sheet keeps within its window
    ASSERT_TRUE(p.row("AX_EDIT").press());
    settle();
    const Inspector sheet = p.sheet();
    ASSERT_TRUE(sheet.isOpen());
    EXPECT_GE(sheet.window()->width(), int(OptionsSheet::kMinimumWidth * OptionsSheet::widthFactor()));
    // The text a box shows does not say which row it belongs to, so its accessible name has to
    // carry the row's label: the text color box reads "Text color: allow video to override".
    const std::pair<const char*, const char*> boxes[] = {
        {"AX_CAPTIONING_BACKGROUND_COLOR_OVERRIDE", "Background color"},
        {"AX_CAPTIONING_BACKGROUND_OPACITY_OVERRIDE", "Background opacity"},
        {"AX_CAPTIONING_TEXT_COLOR_OVERRIDE", "Text color"},
        {"AX_CAPTIONING_TEXT_SIZE_OVERRIDE", "Text size"},
        {"AX_CAPTIONING_FONT_DEFAULT_OVERRIDE", "Font"},
        {"AX_CAPTIONING_TEXT_OPACITY_OVERRIDE", "Text opacity"},
        {"AX_CAPTIONING_EDGE_STYLE_OVERRIDE", "Text edge style"},
        {"AX_CAPTIONING_WINDOW_COLOR_OVERRIDE", "Highlight color"},
        {"AX_CAPTIONING_WINDOW_OPACITY_OVERRIDE", "Highlight opacity"},
    };
    for (const auto& [key, row] : boxes)
        EXPECT_EQ(sheet.row(key).accessibleName(), QString::fromUtf8(row) + QStringLiteral(": allow video to override"))
            << key;
    EXPECT_EQ(sheet.row("AX_CAPTIONING_TEXT_COLOR_OVERRIDE").text(), QStringLiteral("Allow video to override"));
    EXPECT_TRUE(passesAccessibilityAudit(sheet.window(), sheet));
}

TEST_F(CaptioningPageTest, TheSwitchesWriteAndAreLockedWhenForced) {
    // Forced before the page opens, so the row is built with the administrator's value: on, though
    // the user stored nothing, and not changeable.
    forceAccessibilityValues(services(), {{QStringLiteral("automaticSubtitlesShowWhenLanguageMismatch"), true}});
    const Inspector p = showPage();
    ASSERT_TRUE(p.row("AX_CAPTIONING_PREFER_SDH").set(true));
    EXPECT_TRUE(BVPreferAccessibilityCaptionsIsEnabled());
    EXPECT_TRUE(p.row("AX_CAPTIONING_LANGUAGE_MISMATCH").isOn());
    EXPECT_TRUE(p.row("AX_CAPTIONING_LANGUAGE_MISMATCH").isDisabled());
    EXPECT_TRUE(passesAccessibilityAudit(&pageWidget(), p, {QStringLiteral("AX_CAPTIONING_LANGUAGE_MISMATCH")}));
}

// Management forces the active style: the list's choice is locked and says
// why, as other forced rows do; neither a key nor an action moves it. Adding
// a style (which chooses it) is locked too; editing the chosen one is not.
TEST_F(CaptioningPageTest, AForcedActiveStyleLocksTheChoiceOfStyle) {
    const QString mine = addStored(QStringLiteral("Mine"));
    Caption::setActiveProfileID(mine);
    forceValues(services(), {{QString::fromLatin1(Caption::domain), {{QString::fromLatin1(Caption::activeProfileKey), mine}}}});
    const Inspector p = showPage();
    const auto list = p.row("AX_CAPTIONING_PROFILE_LIST");
    EXPECT_EQ(list.value().toString(), mine);
    EXPECT_TRUE(list.isDisabled());
    EXPECT_FALSE(p.row("AX_CAPTIONING_PROFILE_LIST").set(QString::fromLatin1(Caption::defaultProfileID)));
    // Home would move a free list to its first row, the default style, so an unchanged value shows
    // that the key did nothing.
    tapKey(list.control(), Qt::Key_Home);
    settle();
    EXPECT_EQ(list.value().toString(), mine);
    EXPECT_EQ(Caption::activeProfileID(), mine);
    EXPECT_FALSE(p.row("AX_CAPTIONING_ADD_PROFILE").press());
    EXPECT_TRUE(passesAccessibilityAudit(&pageWidget(), p, {QStringLiteral("AX_CAPTIONING_PROFILE_LIST")}));
    // One reason for the list and its bar, said once under them.
    const QString reason = Platform::localized("global.setByAdministrator");
    int shownReasons = 0;
    // Held in a std::function so that the lambda can call itself by name. It walks the whole tree
    // of rows and counts the shown Text rows that carry the reason: two would mean that the list
    // and the bar each say it.
    std::function<void(const Vistra::Row&)> count = [&](const Vistra::Row& row) {
        if (row.typeName() == "Text" && row.text() == reason && row.isShown()) ++shownReasons;
        for (const Vistra::Row& child : row.children()) count(child);
    };
    count(p.root());
    EXPECT_EQ(shownReasons, 1);
    // Editing changes the values of the forced style, not which style is active, so it stays open
    // to the user.
    EXPECT_FALSE(p.row("AX_EDIT").isDisabled());
    ASSERT_TRUE(p.row("AX_EDIT").press());
    settle();
    Inspector sheet = p.sheet();
    ASSERT_TRUE(sheet.isOpen());
    EXPECT_EQ(sheet.row("AX_CAPTIONING_STYLE_NAME").value().toString(), QStringLiteral("Mine"));
    sheet.cancel();
    settle();
    EXPECT_EQ(Caption::activeProfileID(), mine);
    clearForcedValues(services());
}

// An active style no listed style holds, or one of another type, is replaced
// by the default style, shown and stored, whether the page opens on it or
// re-reads it.
TEST_F(CaptioningPageTest, AnActiveStyleNoStyleHoldsIsReplacedByTheDefaultStyle) {
    const QString mine = addStored(QStringLiteral("Mine"));
    services().preferences().setValue(Caption::domain, Caption::activeProfileKey, QStringLiteral("Gone"));
    const Inspector p = showPage();
    Vistra::Row list = p.row("AX_CAPTIONING_PROFILE_LIST");
    EXPECT_EQ(list.value().toString(), QStringLiteral("Default"));
    // The repair is stored and not just shown; otherwise the stored value would go on naming a
    // style that does not exist.
    EXPECT_EQ(stored(Caption::domain, Caption::activeProfileKey), QVariant(QStringLiteral("Default")));

    // A name no style has, an integer, a double far beyond any integer, and a list. The list holds
    // a valid identifier, which must not be dug out of it: the value's type is wrong, so the
    // default takes over.
    const QVariant cases[] = {QStringLiteral("Gone"), 42, 1e300, QVariantList{mine}};
    for (const QVariant& active : cases) {
        SCOPED_TRACE(active.toString().toStdString());
        // Each round starts from the user's style, so that the default shown afterwards is the
        // result of this round's repair and not left over from the one before.
        ASSERT_TRUE(list.set(mine));
        settle();
        EXPECT_EQ(stored(Caption::domain, Caption::activeProfileKey), QVariant(mine));
        services().preferences().setValue(Caption::domain, Caption::activeProfileKey, active);
        Caption::setEdgeStyle(mine, active == cases[0] ? 3 : 2);  // posts the change another writer's would
        scheduler().advance(BVPCaptioningViewController::kReReadDelayMs + 1);
        EXPECT_EQ(list.value().toString(), QStringLiteral("Default"));
        EXPECT_FALSE(p.row("AX_EDIT").exists());
        EXPECT_EQ(stored(Caption::domain, Caption::activeProfileKey), QVariant(QStringLiteral("Default")));
    }
}

// Replacing an active style no style holds is a repair made on reading: with
// the store refusing it is not told as the user's change; choosing a style is.
TEST_F(CaptioningPageTest, ARefusedRepairOfTheActiveStyleIsNotToldAsTheUsersChange) {
    const QString mine = addStored(QStringLiteral("Mine"));
    auto& store = services().preferences();
    store.setValue(Caption::domain, Caption::activeProfileKey, QStringLiteral("Gone"));
    // Created after the unknown identifier is stored, because writes are refused while it lives.
    // The repair made on opening then fails, which is why the store is still expected to hold
    // "Gone".
    const RefusingStore refusing(store);
    const Inspector p = showPage();
    settle();
    EXPECT_EQ(refusing.told, QStringList()) << "told on opening";
    EXPECT_EQ(stored(Caption::domain, Caption::activeProfileKey), QVariant(QStringLiteral("Gone")));

    ASSERT_TRUE(p.row("AX_CAPTIONING_PROFILE_LIST").set(mine));
    settle();
    // Exactly one key, and only now: the user's own choice could not be saved, which has to be
    // told, while the failed repair before it was not.
    EXPECT_EQ(refusing.told, QStringList{QString::fromLatin1(Caption::activeProfileKey)});
}

// With the store refusing every write, a style's editor opened and
// cancelled untouched writes nothing, so it tells nothing.
TEST_F(CaptioningPageTest, AStylesEditorCancelledUntouchedTellsNothingWhileTheStoreRefuses) {
    const QString mine = addStored(QStringLiteral("Mine"));
    Caption::setActiveProfileID(mine);
    const RefusingStore refusing(services().preferences());
    const Inspector p = showPage();
    settle();
    ASSERT_TRUE(p.row("AX_EDIT").press());
    settle();
    ASSERT_TRUE(p.sheet().isOpen());
    p.sheet().cancel();
    settle();
    EXPECT_FALSE(p.sheet().isOpen());
    EXPECT_EQ(refusing.told, QStringList());
}

// A stored style list of another type is kept aside when the page reads it,
// and the built-in styles are listed; adding a style then works.
TEST_F(CaptioningPageTest, AStyleListOfAnotherTypeIsKeptAsideAndTheBuiltInStylesListed) {
    const QVariant list = QVariantList{QStringLiteral("not a dictionary")};
    services().preferences().setValue(Caption::domain, Caption::profilesKey, list);
    // The active style is made unknown too, so the page has to recover both values in one opening.
    Caption::setActiveProfileID(QStringLiteral("Gone"));
    const Inspector p = showPage();
    EXPECT_EQ(controller->profileIDs().value(0), QString::fromLatin1(Caption::defaultProfileID));
    EXPECT_GT(controller->profileIDs().size(), 1);
    EXPECT_EQ(p.row("AX_CAPTIONING_PROFILE_LIST").value().toString(), QStringLiteral("Default"));
    EXPECT_EQ(Caption::activeProfileID(), QString::fromLatin1(Caption::defaultProfileID));
    // The original key is emptied, and the value has to turn up under a key starting with
    // "Profiles.setAside-". The rest of that key is not fixed, so the loop looks at the start of
    // each key and compares the value.
    EXPECT_FALSE(stored(Caption::domain, Caption::profilesKey).isValid());
    bool keptAside = false;
    const QVariantMap after = services().preferences().values(Caption::domain);
    for (auto it = after.cbegin(); it != after.cend(); ++it)
        keptAside = keptAside || (it.key().startsWith(QStringLiteral("Profiles.setAside-")) && it.value() == list);
    EXPECT_TRUE(keptAside);

    // Adding shows that styles can be stored again after the odd value was moved away; the name is
    // the bare one, as no stored style has taken it.
    ASSERT_TRUE(p.row("AX_CAPTIONING_ADD_PROFILE").press());
    settle();
    const QString added = controller->activeProfile().value();
    EXPECT_EQ(Caption::profileName(added), QStringLiteral("New Style"));
    p.sheet().cancel();
    settle();
}

// Add while the styles cannot be saved makes nothing to edit: it says so and
// why in an alert, before any editor opens (none opens over the style shown),
// and lists nothing new. Once they can be saved, Add opens the editor.
TEST_F(CaptioningPageTest, AddWhileTheStylesCannotBeSavedSaysWhyAndOpensNoEditor) {
    const Inspector p = showPage();
    // Compared after the failed Add, to show that no half-made style was left in the list.
    const QStringList before = controller->profileIDs();
    {
        // The refusal lasts as long as this block. Once it ends the same button must work, with
        // nothing of the failed attempt left behind: the new style still gets the bare name "New
        // Style", not a numbered one.
        const RefusingStore refusing(services().preferences());
        ASSERT_TRUE(p.row("AX_CAPTIONING_ADD_PROFILE").press());
        settle();
        EXPECT_FALSE(p.sheet().isOpen());
        Vistra::AlertInspector alert = p.alert();
        ASSERT_TRUE(alert.isOpen());
        EXPECT_EQ(alert.title(), Platform::localized("caption.addStyle.notSaved.title"));
        EXPECT_TRUE(alert.message().contains(QStringLiteral("the disk is full"))) << alert.message().toStdString();
        EXPECT_EQ(controller->profileIDs(), before);
        EXPECT_EQ(Caption::activeProfileID(), QString::fromLatin1(Caption::defaultProfileID));
        EXPECT_EQ(p.row("AX_CAPTIONING_PROFILE_LIST").value().toString(), QStringLiteral("Default"));
        ASSERT_TRUE(alert.press(QStringLiteral("OK")));
        settle();
        EXPECT_FALSE(p.alert().isOpen());
        EXPECT_FALSE(p.sheet().isOpen());
    }
    ASSERT_TRUE(p.row("AX_CAPTIONING_ADD_PROFILE").press());
    settle();
    ASSERT_TRUE(p.sheet().isOpen());
    EXPECT_EQ(p.sheet().row("AX_CAPTIONING_STYLE_NAME").value().toString(), QStringLiteral("New Style"));
    EXPECT_FALSE(p.alert().isOpen());
    p.sheet().cancel();
    settle();
}

// An edit of one style keeps every other stored entry, even one the page
// cannot list.
TEST_F(CaptioningPageTest, AnEditOfOneStyleKeepsTheStylesThePageCannotList) {
    const QString mine = addStored(QStringLiteral("Mine"));
    QVariantMap all = stored(Caption::domain, Caption::profilesKey).toMap();
    // One entry is a dictionary whose name is a number, the other is no dictionary at all. The
    // page can list neither, yet both lie in the same stored map as the style being edited, so
    // writing back just the styles it can read would drop them.
    all.insert(QStringLiteral("Nameless"), QVariantMap{{"Name", 12}});
    all.insert(QStringLiteral("Odd"), 7);
    services().preferences().setValue(Caption::domain, Caption::profilesKey, all);
    Caption::setActiveProfileID(mine);
    const Inspector p = showPage();
    EXPECT_EQ(stored(Caption::domain, Caption::profilesKey), QVariant(all));
    ASSERT_TRUE(p.row("AX_EDIT").press());
    settle();
    ASSERT_TRUE(p.sheet().row("AX_CAPTIONING_EDGE_STYLE").set(3));
    ASSERT_TRUE(p.sheet().pressDefault());
    settle();
    const QVariantMap after = stored(Caption::domain, Caption::profilesKey).toMap();
    EXPECT_EQ(Caption::edgeStyle(mine), 3);
    EXPECT_EQ(after.value(QStringLiteral("Nameless")), all.value(QStringLiteral("Nameless")));
    EXPECT_EQ(after.value(QStringLiteral("Odd")), all.value(QStringLiteral("Odd")));
}

TEST_F(CaptioningPageTest, AnAddedStyleIsEditedWithThePreviewFollowingAndStaysAfterCancel) {
    const Inspector p = showPage();
    ASSERT_TRUE(p.row("AX_CAPTIONING_ADD_PROFILE").press());
    settle();
    Inspector sheet = p.sheet();
    ASSERT_TRUE(sheet.isOpen());
    // restoreProfile() deletes a style that is still marked as new. The mark has to be gone by the
    // time the sheet is open, or Cancel further down would remove the style instead of undoing the
    // edits.
    const QString added = controller->activeProfile().value();
    // The new style is no longer marked as being added once the sheet opens.
    EXPECT_FALSE(controller->editingNewProfile().has_value());
    EXPECT_EQ(sheet.row("AX_CAPTIONING_STYLE_NAME").value().toString(), QStringLiteral("New Style"));
    EXPECT_TRUE(passesAccessibilityAudit(sheet.window(), sheet));
    const std::optional<QColor> textColorBefore = Caption::color(added, Caption::Layer::text);
    ASSERT_FALSE(Caption::isOverridden(added, Caption::Attribute::edgeStyle));

    BVPCaptioningPreviewView* preview = controller->model()->previewTextViewSheet.get();
    ASSERT_NE(preview, nullptr);
    const int renders = preview->textView()->renderCount();
    ASSERT_TRUE(sheet.row("AX_CAPTIONING_TEXT_COLOR").set(QColor(Qt::yellow).name(QColor::HexArgb)));
    ASSERT_TRUE(sheet.row("AX_CAPTIONING_EDGE_STYLE_OVERRIDE").set(true));
    EXPECT_EQ(Caption::color(added, Caption::Layer::text), QColor(Qt::yellow));
    EXPECT_TRUE(Caption::isOverridden(added, Caption::Attribute::edgeStyle));
    // The preview may wait for the scheduler before it draws again, so time has to pass before the
    // count is compared.
    scheduler().advance(150);
    EXPECT_GT(preview->textView()->renderCount(), renders);

    // Cancel puts back what the sheet changed; the new style stays listed and active.
    sheet.cancel();
    settle();
    EXPECT_FALSE(p.sheet().isOpen());
    EXPECT_EQ(Caption::profileName(added), QStringLiteral("New Style"));
    EXPECT_TRUE(controller->profileIDs().contains(added));
    EXPECT_EQ(Caption::activeProfileID(), added);
    EXPECT_EQ(p.row("AX_CAPTIONING_PROFILE_LIST").value().toString(), added);
    EXPECT_EQ(Caption::color(added, Caption::Layer::text), textColorBefore);
    EXPECT_FALSE(Caption::isOverridden(added, Caption::Attribute::edgeStyle));
}

// The editor's preview fills its row and shows the sample as the editor
// opens, each time, with nothing changed: events and main-queue turns come
// as the application's loop brings them.
TEST_F(CaptioningPageTest, TheEditorsPreviewIsDrawnAcrossItsRowAsItOpens) {
    const Inspector p = showPage(QSize(900, 700));
    // The preview belongs to the model and exists before any editor opens. The same view is then
    // looked at in each opening, which is why both ways into the editor are tried.
    BVPCaptioningPreviewView* preview = controller->model()->previewTextViewSheet.get();
    ASSERT_NE(preview, nullptr);
    // Five turns of events and 20 ms, then 200 ms more: 300 ms in all. It stands in for settle()
    // in this test, so that a drawing that depends on the order of events and timers shows up.
    const auto runLoop = [this] {
        for (int turn = 0; turn < 5; ++turn) {
            deliverPostedEvents();
            scheduler().advance(20);
        }
        scheduler().advance(200);
    };
    // Order matters: Add leaves its style listed and active even after Cancel, and without that
    // there would be no Edit row for the second round.
    const std::pair<const char*, const char*> openings[] = {{"Add", "AX_CAPTIONING_ADD_PROFILE"}, {"Edit", "AX_EDIT"}};
    for (const auto& [what, button] : openings) {
        SCOPED_TRACE(what);
        ASSERT_TRUE(p.row(button).press());
        runLoop();
        ASSERT_TRUE(p.sheet().isOpen());
        const int rowWidth = preview->parentWidget() ? preview->parentWidget()->width() : 0;
        EXPECT_GT(preview->width(), p.sheet().window()->width() / 2);
        EXPECT_EQ(preview->width(), rowWidth);
        EXPECT_EQ(preview->height(), 100);
        // The picture and the view have to agree in size: a picture made before the layout gave
        // the view its width would not match.
        EXPECT_EQ(preview->textView()->imageLayerContents().size(), preview->size());
        EXPECT_EQ(preview->lastRenderedFrame().size(), QSizeF(preview->size()));
        p.sheet().cancel();
        runLoop();
    }
}

TEST_F(CaptioningPageTest, OkKeepsAnAddedStyleAndALaterCancelOnlyPutsItsEditsBack) {
    const Inspector p = showPage();
    ASSERT_TRUE(p.row("AX_CAPTIONING_ADD_PROFILE").press());
    settle();
    const QString added = controller->activeProfile().value();
    ASSERT_TRUE(p.sheet().pressDefault());
    settle();
    EXPECT_FALSE(p.sheet().isOpen());
    EXPECT_FALSE(controller->editingNewProfile().has_value());

    // After OK the style is an ordinary one. The second editor's Cancel therefore undoes its edit,
    // edge style 3 back to 1, and does not delete the style.
    ASSERT_TRUE(p.row("AX_EDIT").press());
    settle();
    ASSERT_TRUE(p.sheet().row("AX_CAPTIONING_EDGE_STYLE").set(3));
    p.sheet().cancel();
    settle();
    EXPECT_EQ(Caption::profileName(added), QStringLiteral("New Style"));
    EXPECT_EQ(Caption::activeProfileID(), added);
    EXPECT_EQ(Caption::edgeStyle(added), 1);
}

TEST_F(CaptioningPageTest, CancelPutsBackOnlyWhatTheSheetChanged) {
    const QString mine = addStored(QStringLiteral("Mine"));
    // Stored without a text opacity: a full write would add one.
    QVariantMap all = stored(Caption::domain, Caption::profilesKey).toMap();
    QVariantMap profile = all.value(mine).toMap();
    profile.remove(QStringLiteral("TextOpacity"));
    all.insert(mine, profile);
    services().preferences().setValue(Caption::domain, Caption::profilesKey, all);
    Caption::setActiveProfileID(mine);
    const Inspector p = showPage();
    const QVariant storedBefore = stored(Caption::domain, Caption::profilesKey);

    // Opening the editor and cancelling it unchanged writes nothing.
    int posts = 0;
    // A write of equal values would not show when the stored values are compared, so the change
    // notices are counted as well.
    auto counting = services().systemCenter().observe(Caption::changedNotification, [&](auto&) { ++posts; });
    ASSERT_TRUE(p.row("AX_EDIT").press());
    settle();
    ASSERT_TRUE(p.sheet().isOpen());
    p.sheet().cancel();
    settle();
    EXPECT_EQ(stored(Caption::domain, Caption::profilesKey), storedBefore);
    EXPECT_EQ(posts, 0);

    ASSERT_TRUE(p.row("AX_EDIT").press());
    settle();
    Inspector sheet = p.sheet();
    ASSERT_TRUE(sheet.row("AX_CAPTIONING_TEXT_COLOR").set(QColor(Qt::yellow).name(QColor::HexArgb)));
    ASSERT_TRUE(sheet.row("AX_CAPTIONING_WINDOW_OPACITY_OVERRIDE").set(true));
    ASSERT_TRUE(sheet.row("AX_CAPTIONING_STYLE_NAME").set(QStringLiteral("Evening")));
    // Meanwhile another process changes the edge style of the same style.
    QVariantMap changed = stored(Caption::domain, Caption::profilesKey).toMap();
    // Starts from what is stored now, which already has the sheet's color, flag and name, so the
    // other process's write differs from it in the edge style alone.
    QVariantMap theirs = changed.value(mine).toMap();
    theirs.insert(Caption::attributeKey(Caption::Attribute::edgeStyle), 4);
    changed.insert(mine, theirs);
    writeAsAnotherProcess(services(), Caption::domain, {{Caption::profilesKey, changed}});
    settle();
    // Cancel has to merge: the three values the sheet changed go back, the edge style of 4 that it
    // did not touch stays, and TextOpacity is still absent. Writing the whole copy back would
    // restore the old edge style and add the opacity.
    sheet.cancel();
    settle();
    EXPECT_EQ(Caption::profileName(mine), QStringLiteral("Mine"));
    EXPECT_EQ(Caption::color(mine, Caption::Layer::text), QColor(Qt::white));
    EXPECT_FALSE(Caption::isOverridden(mine, Caption::Attribute::windowOpacity));
    EXPECT_EQ(Caption::edgeStyle(mine), 4);
    EXPECT_FALSE(stored(Caption::domain, Caption::profilesKey).toMap().value(mine).toMap().contains(
        QStringLiteral("TextOpacity")));
}

namespace {
// A style as another program stores it: a family this machine lacks, a
// size no choice holds, colours no choice holds to the last digit, and no
// override flags at all.
QVariantMap captionsForeignStyle() {
    // The color parts show up a rewrite. QColor keeps 16 bits for each part, so 0.123456789 *
    // 65535 is about 8090.7, kept as 8091, and reads back as about 0.12346. A style that passed
    // through QColor and was stored again would no longer match.
    return {{"Name", "Foreign"},
            {"Font0", "No Such Family Sans"},
            {"RelativeCharacterSize", 37},
            {"TextOpacity", 1.0},
            {"TextColor", QVariantMap{{"red", 0.123456789}, {"green", 0.5}, {"blue", 0.987654321}, {"alpha", 1.0}}},
            {"BackgroundColor", QVariantMap{{"red", 0.01}, {"green", 0.02}, {"blue", 0.03}, {"alpha", 0.9}}}};
}
} // namespace

// Opening the editor writes nothing, and Cancel leaves the style byte for
// byte, also after edits.
TEST_F(CaptioningPageTest, TheEditorOpenedAndCancelledLeavesAStyleAsAnotherProgramStoredIt) {
    services().preferences().setValue(Caption::domain, Caption::profilesKey, QVariantMap{{"foreign", captionsForeignStyle()}});
    Caption::setActiveProfileID(QStringLiteral("foreign"));
    const Inspector p = showPage();
    // Taken once the page is open, so that what follows measures the editor alone. Comparing bytes
    // also catches a rewrite that comparing values could miss, such as a whole number stored as
    // another numeric type.
    const PreferenceFileBytes before = preferenceFileBytes();
    ASSERT_TRUE(p.row("AX_EDIT").press());
    settle();
    ASSERT_TRUE(p.sheet().isOpen());
    EXPECT_EQ(preferenceFileChanges(before, preferenceFileBytes()), QStringList());
    p.sheet().cancel();
    settle();
    EXPECT_EQ(preferenceFileChanges(before, preferenceFileBytes()), QStringList());

    ASSERT_TRUE(p.row("AX_EDIT").press());
    settle();
    Inspector sheet = p.sheet();
    // The picker's option 4 is stored as a relative size of 60, and the style had 37, which no
    // option holds. Cancel must bring back 37 itself, not a size the picker offers.
    ASSERT_TRUE(sheet.row("AX_CAPTIONING_TEXT_SIZE").set(4));
    ASSERT_TRUE(sheet.row("AX_CAPTIONING_TEXT_COLOR").set(QColor(Qt::yellow).name(QColor::HexArgb)));
    // The style was stored without override flags, so Cancel has to remove the flag again; storing
    // it as off would leave a key that was not there before.
    ASSERT_TRUE(sheet.row("AX_CAPTIONING_FONT_DEFAULT_OVERRIDE").set(true));
    EXPECT_EQ(Caption::relativeCharacterSize(QStringLiteral("foreign")), 60);
    sheet.cancel();
    settle();
    EXPECT_EQ(preferenceFileChanges(before, preferenceFileBytes()), QStringList());
    EXPECT_TRUE(before == preferenceFileBytes());
}

// The editor of a stored style, which no sweep opens (with nothing stored
// only the built-in styles, locked, are listed).
TEST_F(CaptioningPageTest, WhereEveryWriteFailsTheEditorOpenedAndClosedUntouchedTellsNothing) {
    const struct {
        const char* name;
        std::function<void()> store;
    } cases[] = {
        {"another program's style",
         [this] {
             services().preferences().setValue(Caption::domain, Caption::profilesKey,
                                               QVariantMap{{"foreign", captionsForeignStyle()}});
             Caption::setActiveProfileID(QStringLiteral("foreign"));
         }},
        {"a style of the user's", [this] { Caption::setActiveProfileID(addStored(QStringLiteral("Mine"))); }},
    };
    for (const auto& c : cases) {
        for (const bool cancel : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (cancel ? ", Cancel" : ", OK"));
            // Two cases times two ways of closing make four rounds in one test. Each starts by
            // hand with TearDown() and a reset, since SetUp() does not run again between them. The
            // framework calls TearDown() once more at the end, so it has to bear repeated calls.
            TearDown();
            Caption::resetToDefaults();
            c.store();
            // Created after the style is stored, and destroyed at the end of the round, so that
            // the next round can store its own.
            RefusingStore refusing(services().preferences());
            const Inspector p = showPage();
            ASSERT_TRUE(p.row("AX_EDIT").press());
            settle();
            ASSERT_TRUE(p.sheet().isOpen());
            if (cancel) p.sheet().cancel();
            else ASSERT_TRUE(p.sheet().pressDefault());
            settle();
            EXPECT_EQ(refusing.told, QStringList{});
        }
    }
}

// An edit writes the field the user changed, not the whole style: another
// program's change made while the editor is open stays, after Cancel too.
TEST_F(CaptioningPageTest, AnEditWritesOnlyItsFieldSoAnotherProgramsChangeStays) {
    services().preferences().setValue(Caption::domain, Caption::profilesKey, QVariantMap{{"foreign", captionsForeignStyle()}});
    Caption::setActiveProfileID(QStringLiteral("foreign"));
    const Inspector p = showPage();
    ASSERT_TRUE(p.row("AX_EDIT").press());
    settle();
    QVariantMap theirs = captionsForeignStyle();
    theirs.insert(QStringLiteral("TextOpacity"), 0.5);
    writeAsAnotherProcess(services(), Caption::domain, {{Caption::profilesKey, QVariantMap{{"foreign", theirs}}}});
    settle();
    Inspector sheet = p.sheet();
    ASSERT_TRUE(sheet.row("AX_CAPTIONING_EDGE_STYLE").set(3));
    // What has to be stored is the other program's version plus the one edited key. After Cancel
    // the EdgeStyle key must be gone again, not set to some default, because the style had none to
    // begin with.
    QVariantMap expected = theirs;
    expected.insert(QStringLiteral("EdgeStyle"), 3);
    EXPECT_EQ(stored(Caption::domain, Caption::profilesKey).toMap().value("foreign"), QVariant(expected));
    sheet.cancel();
    settle();
    EXPECT_EQ(stored(Caption::domain, Caption::profilesKey).toMap().value("foreign"), QVariant(theirs));
}

TEST_F(CaptioningPageTest, AnOverrideBoxIsOneUndoStepNamedAsTheBox) {
    const QString mine = addStored(QStringLiteral("Mine"));
    Caption::setActiveProfileID(mine);
    const Inspector p = showPage();
    ASSERT_TRUE(p.row("AX_EDIT").press());
    settle();
    // The steps are counted from here, so that one box makes exactly one: if the flag took two
    // steps, a single undo would not put everything back.
    const int before = undo.count();
    ASSERT_TRUE(p.sheet().row("AX_CAPTIONING_TEXT_COLOR_OVERRIDE").set(true));
    EXPECT_TRUE(Caption::isOverridden(mine, Caption::Attribute::textColor));
    EXPECT_EQ(undo.count(), before + 1);
    EXPECT_EQ(undo.undoText(), Platform::localized("caption.override"));
    undo.undo();
    settle();
    EXPECT_FALSE(Caption::isOverridden(mine, Caption::Attribute::textColor));
    EXPECT_FALSE(p.sheet().row("AX_CAPTIONING_TEXT_COLOR_OVERRIDE").isOn());
}

TEST_F(CaptioningPageTest, OkRefusesBlankAndDuplicateNamesAndClosesOnAGoodOne) {
    addStored(QStringLiteral("Cinema"));
    const QString mine = addStored(QStringLiteral("Mine"));
    Caption::setActiveProfileID(mine);
    const Inspector p = showPage(QSize(900, 700));  // room for the editor: a sheet keeps within its window
    ASSERT_TRUE(p.row("AX_EDIT").press());
    settle();
    Inspector sheet = p.sheet();
    ASSERT_TRUE(sheet.isOpen());

    // Each refusal has its own message, which the alert carries as its title. The second quotes
    // the name as typed, "cinema", though the stored style is called "Cinema".
    const std::pair<QString, QString> refused[] = {
        {QStringLiteral("   "), QStringLiteral("Please enter a name for this style.")},
        {QStringLiteral("cinema"), QStringLiteral("A style named “cinema” already exists. Please choose another name.")},
    };
    for (const auto& [name, message] : refused) {
        ASSERT_TRUE(sheet.row("AX_CAPTIONING_STYLE_NAME").set(name));
        ASSERT_TRUE(sheet.pressDefault());
        settle();
        EXPECT_TRUE(p.alert().isOpen()) << name.toStdString();
        EXPECT_EQ(p.alert().title(), message);
        p.alert().press(p.alert().buttons().front());
        settle();
        EXPECT_TRUE(p.sheet().isOpen());
    }
    // Blanks at the ends are ignored when names are compared but kept when the name is saved, so
    // the stored name still has them.
    ASSERT_TRUE(sheet.row("AX_CAPTIONING_STYLE_NAME").set(QStringLiteral(" Evening ")));
    ASSERT_TRUE(sheet.pressDefault());
    settle();
    EXPECT_FALSE(p.sheet().isOpen());
    EXPECT_EQ(Caption::profileName(mine), QStringLiteral(" Evening "));
}

TEST_F(CaptioningPageTest, RevealingAnEditorKeyOpensThePageOnlyAndWritesNothing) {
    const QString mine = addStored(QStringLiteral("Mine"));
    QVariantMap all = stored(Caption::domain, Caption::profilesKey).toMap();
    QVariantMap profile = all.value(mine).toMap();
    profile.remove(QStringLiteral("TextOpacity"));  // a write of the whole style would add it
    all.insert(mine, profile);
    services().preferences().setValue(Caption::domain, Caption::profilesKey, all);
    Caption::setActiveProfileID(mine);
    showPage();
    // The whole domain is compared after the editor's keys were revealed, so a write to any of its
    // keys would show, such as the TextOpacity taken out above coming back.
    const QVariantMap before = services().preferences().values(Caption::domain);
    // Both keys belong to the editor, which is a sheet and not part of the page itself. Revealing
    // them goes no further than the page, with the style list in view.
    for (const char* key : {"ax_captioning_font_small_capital", "ax_captioning_style_name"}) {
        reveal(QString::fromLatin1(key));
        EXPECT_FALSE(page().sheet().isOpen()) << key;
        EXPECT_TRUE(page().row("AX_CAPTIONING_PROFILE_LIST").isShown()) << key;
        resetNavigation();
        settle();
    }
    EXPECT_EQ(services().preferences().values(Caption::domain), before);
    reveal(QStringLiteral("ax_captioning_prefer_sdh"));
    EXPECT_FALSE(page().sheet().isOpen());
    EXPECT_TRUE(page().row("AX_CAPTIONING_PREFER_SDH").isShown());
}

// Every picker of the editor is bound to the style as stored: a value none
// of its options holds shows no option chosen and says so, stays stored
// through opening and cancelling, and the option the user then picks (the
// one that used to be shown for it, say) is written.
TEST_F(CaptioningPageTest, TheEditorsPickersShowNoOptionForAStoredValueNoneHoldsAndWriteThePickedOne) {
    const QString mine = addStored(QStringLiteral("Mine"));
    Caption::setActiveProfileID(mine);
    // The four values stored here are ones no option holds: mid grey, opacity 0.3, edge style 0
    // and an unknown face for font 5. The text size and background color keep values that options
    // do hold, to show that those pickers still name their option.
    Caption::setColor(mine, Caption::Layer::text, QColor(0x80, 0x80, 0x80));
    Caption::setOpacity(mine, Caption::Layer::text, 0.3);
    Caption::setEdgeStyle(mine, 0);
    Caption::setFont(mine, 5, QStringLiteral("NoSuchFace"));
    // The color, opacity and edge readers turn a missing value into one that matches no expected
    // value, an invalid color or -1, so the comparison fails instead of throwing.
    const auto textColor = [&] { return QVariant(Caption::color(mine, Caption::Layer::text).value_or(QColor())); };
    const auto textOpacity = [&] { return QVariant(Caption::opacity(mine, Caption::Layer::text).value_or(-1)); };
    const auto edge = [&] { return QVariant(Caption::edgeStyle(mine).value_or(-1)); };
    // A font setting is read either as a system font kind or as a PostScript name. Folding both
    // into one string, such as "system 0" or "NoSuchFace", lets the table compare it like the
    // other values.
    const auto casualFont = [&] {
        const Caption::FontSetting font = Caption::font(mine, 5);
        return QVariant(font.systemFontKind ? QStringLiteral("system %1").arg(*font.systemFontKind) : font.postScriptName);
    };
    // One row for each picker: the stored value no option shows, the option picked later, and what
    // that pick has to store, for example the label for white and QColor(Qt::white).
    struct Case {
        const char* key;
        const char* name;
        std::function<QVariant()> stored;
        QVariant odd;
        QString picked;       // an option the user picks
        QVariant pickedStored;
    } cases[] = {
        {"AX_CAPTIONING_TEXT_COLOR", "Text color", textColor, QColor(0x80, 0x80, 0x80),
         Platform::localized("caption.color.white"), QColor(Qt::white)},
        {"AX_CAPTIONING_TEXT_OPACITY", "Text opacity", textOpacity, 0.3,
         Platform::localized("profile.transparency.text.semitransparent"), 0.5},
        {"AX_CAPTIONING_EDGE_STYLE", "Text edge style", edge, 0, Platform::localized("profile.edgeStyle.normal"), 1},
        {"AX_CAPTIONING_FONT_CASUAL", "Casual font", casualFont, QStringLiteral("NoSuchFace"),
         BVPCaptioningProfileListEntry::systemFontText(), QStringLiteral("system 0")},
    };
    const auto popUp = [](const Inspector& sheet, const char* key) {
        return qobject_cast<QComboBox*>(sheet.row(QString::fromLatin1(key)).control());
    };
    {
        // In this first pass nothing is picked, so each picker must be blank and the odd values
        // must outlive Cancel. The page is dropped at the end so that the second pass opens a new
        // one on the same stored style.
        const Inspector p = showPage(QSize(900, 700));
        ASSERT_TRUE(p.row("AX_EDIT").press());
        settle();
        Inspector sheet = p.sheet();
        for (const Case& c : cases) {
            SCOPED_TRACE(c.key);
            QComboBox* combo = popUp(sheet, c.key);
            ASSERT_NE(combo, nullptr);
            EXPECT_EQ(combo->accessibleName(), c.name);
            EXPECT_EQ(combo->currentText(), QString());
            EXPECT_EQ(combo->accessibleDescription(), "No option chosen");
            EXPECT_TRUE(combo->findText(c.picked) >= 0);
        }
        // Values an option holds show it.
        EXPECT_EQ(popUp(sheet, "AX_CAPTIONING_TEXT_SIZE")->currentText(), Platform::localized("profile.fontSize.medium"));
        EXPECT_EQ(popUp(sheet, "AX_CAPTIONING_BACKGROUND_COLOR")->currentText(), Platform::localized("caption.color.black"));
        EXPECT_TRUE(passesAccessibilityAudit(sheet.window(), sheet));
        sheet.cancel();
        settle();
        for (const Case& c : cases) EXPECT_EQ(c.stored(), c.odd) << c.key;
        dropRegisteredPage();
    }
    const Inspector p = showPage(QSize(900, 700));
    ASSERT_TRUE(p.row("AX_EDIT").press());
    settle();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        QComboBox* combo = popUp(p.sheet(), c.key);
        ASSERT_NE(combo, nullptr);
        const int row = combo->findText(c.picked);
        combo->setCurrentIndex(row);
        // setCurrentIndex() alone emits no activated(), which QComboBox sends only for a choice
        // made by the user, so the test emits it to have the pick treated as one.
        Q_EMIT combo->activated(row);
        settle();
        EXPECT_EQ(c.stored(), c.pickedStored);
        EXPECT_EQ(popUp(p.sheet(), c.key)->currentText(), c.picked);
    }
    ASSERT_TRUE(p.sheet().pressDefault());
    settle();
}

// However the editor closes after Add (Escape, Cancel, OK), the page's window
// has the keyboard and Add the focus, not the list's first row: adding a
// style lists one more row, and the bar under the list stays as it was.
TEST_F(CaptioningPageTest, AfterAddTheEditorClosingGivesTheFocusBackToAdd) {
    const Inspector p = showPage(QSize(900, 700));
    // Escape goes to the widget that has the focus, as a real key press would, or to the sheet's
    // window when none has. The ASSERT_TRUE in the OK entry returns from its lambda only, so the
    // loop checks again that the sheet has closed.
    const std::pair<const char*, std::function<void(Inspector)>> closings[] = {
        {"Escape", [](Inspector sheet) { tapKey(QApplication::focusWidget() ? QApplication::focusWidget() : sheet.window(), Qt::Key_Escape); }},
        {"Cancel", [](Inspector sheet) { sheet.cancel(); }},
        {"OK", [](Inspector sheet) { ASSERT_TRUE(sheet.pressDefault()); }},
    };
    for (const auto& [what, close] : closings) {
        QWidget* add = p.row("AX_CAPTIONING_ADD_PROFILE").control();
        ASSERT_NE(add, nullptr) << what;
        Vistra::activateNow(&pageWidget());
        // The sheet is opened with the keyboard from a focused Add button, so there is a definite
        // place for the focus to return to.
        add->setFocus(Qt::TabFocusReason);
        tapKey(add, Qt::Key_Space);
        settle();
        ASSERT_TRUE(p.sheet().isOpen()) << what;
        EXPECT_EQ(QApplication::activeWindow(), p.sheet().window()) << what;
        close(p.sheet());
        settle();
        ASSERT_FALSE(p.sheet().isOpen()) << what;
        EXPECT_EQ(QApplication::activeWindow(), &pageWidget()) << what;
        EXPECT_EQ(QApplication::focusWidget(), p.row("AX_CAPTIONING_ADD_PROFILE").control()) << what;
    }
}

// Two windows edit one style: what the other stores shows in this editor's
// pickers, as it does in its preview, and this editor's OK keeps it.
TEST_F(CaptioningPageTest, TheEditorShowsAnotherWindowsChangeOfItsStyle) {
    const QString mine = addStored(QStringLiteral("Mine"));
    Inspector sheet = editActiveStoredStyle(mine);
    ASSERT_EQ(QColor::fromString(sheet.row("AX_CAPTIONING_TEXT_COLOR").value().toString()), QColor(Qt::white));
    BVPCaptioningPreviewView* preview = controller->model()->previewTextViewSheet.get();
    ASSERT_NE(preview, nullptr);
    const int renders = preview->textView()->renderCount();

    // The other window's version is built on what is stored, with the text color turned from white
    // to full red and the edge style set to 4.
    QVariantMap profiles = stored(Caption::domain, Caption::profilesKey).toMap();
    QVariantMap theirs = profiles.value(mine).toMap();
    theirs.insert(Caption::attributeKey(Caption::Attribute::textColor),
                  QVariantMap{{"red", 1.0}, {"green", 0.0}, {"blue", 0.0}, {"alpha", 1.0}});
    theirs.insert(Caption::attributeKey(Caption::Attribute::edgeStyle), 4);
    profiles.insert(mine, theirs);
    // The other window's write comes with two notices: the captions one sent system-wide, and the
    // store's own, which names the changed key. The editor has to end up right with both arriving
    // for a single change.
    PostedNotices notices;
    notices.systemWide.push_back({QString::fromLatin1(Caption::changedNotification), {}});
    notices.distributed.push_back(
        {Platform::PreferenceStore::defaultNotificationName(QString::fromLatin1(Caption::domain)),
         {{QString::fromLatin1(Platform::PreferenceStore::changedKeysInfoKey), QStringList{Caption::profilesKey}}}});
    writeAsAnotherWindow(services(), {{{QString::fromLatin1(Caption::domain), Platform::PreferenceScope::User},
                                       {{Caption::profilesKey, profiles}}}},
                         notices);
    settle();
    scheduler().advance(BVPCaptioningViewController::kReReadDelayMs + 100);
    settle();
    EXPECT_GT(preview->textView()->renderCount(), renders);
    EXPECT_EQ(QColor::fromString(sheet.row("AX_CAPTIONING_TEXT_COLOR").value().toString()), QColor(Qt::red));
    EXPECT_EQ(sheet.row("AX_CAPTIONING_EDGE_STYLE").value().toInt(), 4);

    // OK is pressed without an edit here. An editor that wrote back the values it opened with
    // would turn red into white again, and so lose the other window's change.
    ASSERT_TRUE(sheet.pressDefault());
    settle();
    EXPECT_EQ(Caption::color(mine, Caption::Layer::text), QColor(Qt::red));
    EXPECT_EQ(Caption::edgeStyle(mine), 4);
}
