/*
 * Drives the captions view controller without a page and checks it against the styles held in the
 * preference store. A test stores its styles through Caption or as a raw dictionary before make(),
 * so that the controller's first reading finds them. It then acts on the controller or its model
 * and reads the outcome back from both the model and the store. Queued work runs when settle() is
 * called, and delayed re-reads run when the scheduler is advanced.
 */
#include "Pages/Captions/BVPCaptioningViewController.h"
#include "Platform/FontFaces.h"
#include "Platform/Log.h"
#include "Platform/NotificationCenter.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Support/BVCaptionAppearance.h"
#include "Platform/Support/BVCaptionSettings.h"
#include "Support/ClassicAlerts.h"
#include "Support/PageTestSupport.h"
#include "Support/PreferenceWriters.h"
#include "Support/TestServices.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <gtest/gtest.h>

using Caption = BVCaptionAppearance;

namespace {

class CaptioningControllerTest : public ServicesTest {
protected:
    void SetUp() override {
        Platform::fontFaces().script(QList<Platform::FontFaces::Face>{});
        Caption::resetToDefaults();
    }
    // Copies the default style and renames the copy, so a stored style has the default's values
    // until a test changes them. The returned identifier, not the name, is what the list and the
    // active style go by.
    QString addStored(const QString& name) {
        const QString id = Caption::createProfile(QString::fromLatin1(Caption::defaultProfileID)).value();
        Caption::setProfileName(id, name);
        return id;
    }
    std::unique_ptr<BVPCaptioningViewController> make() {
        auto controller = std::make_unique<BVPCaptioningViewController>();
        settle();
        return controller;
    }
    // A listed identifier without a readable name becomes a question mark, so the comparison fails
    // with the whole list printed instead of stopping at a missing value.
    QStringList names(const BVPCaptioningViewController& c) {
        QStringList out;
        for (const QString& id : c.profileIDs()) out << Caption::profileName(id).value_or(QStringLiteral("?"));
        return out;
    }
    // Lets every pending re-read run.
    void afterReReads() { scheduler().advance(BVPCaptioningViewController::kReReadDelayMs + 1); }
};

} // namespace

TEST_F(CaptioningControllerTest, BuiltInsComeFirstThenTheUsersStylesInNaturalOrder) {
    addStored(QStringLiteral("style 10"));
    addStored(QStringLiteral("Style 9"));
    addStored(QStringLiteral("Aardvark"));
    const QString unnamed = Caption::createProfile(QString::fromLatin1(Caption::defaultProfileID)).value();
    QVariantMap all = stored(Caption::domain, Caption::profilesKey).toMap();
    QVariantMap p = all.value(unnamed).toMap();
    // Taking the Name key out of the raw dictionary leaves a stored style that has its other
    // values but cannot be listed.
    p.remove(QStringLiteral("Name"));
    all.insert(unnamed, p);
    services().preferences().setValue(Caption::domain, Caption::profilesKey, all);

    auto c = make();
    // The 9 and the 10 compare as numbers: comparing character by character without regard to case
    // would put "style 10" before "Style 9", because 1 sorts before 9.
    EXPECT_EQ(names(*c), (QStringList{"Default", "Classic", "Large Text", "Outline Text", "Aardvark", "Style 9",
                                      "style 10"}));
    EXPECT_FALSE(c->profileIDs().contains(unnamed));
    ASSERT_EQ(c->model()->profileListEntries.get().size(), c->profileIDs().size());
    EXPECT_EQ(c->model()->selectedProfileID.get(), QStringLiteral("Default"));
}

TEST_F(CaptioningControllerTest, OneUnreadableStyleLeavesTheBuiltInsListedAndIsLogged) {
    services().preferences().setValue(Caption::domain, Caption::profilesKey,
                                      QVariantMap{{"Mine", QVariantMap{{"Name", 12}}}});
    Platform::LogCapture log;
    auto c = make();
    EXPECT_EQ(names(*c), (QStringList{"Default", "Classic", "Large Text", "Outline Text"}));
    EXPECT_EQ(c->model()->selectedProfileID.get(), QStringLiteral("Default"));
    EXPECT_TRUE(log.containsPrefix(QStringLiteral("Caption profiles: the stored profile Mine is skipped")));
}

TEST_F(CaptioningControllerTest, AddingNamesTheNewStyleAfterTheTakenNamesAndEditsIt) {
    addStored(QStringLiteral("New Style"));
    addStored(QStringLiteral("New Style 2"));
    addStored(QStringLiteral("new style 3"));  // differs in case only: not taken
    auto c = make();
    // The bare name and the 2 are taken, so the search goes on to 3; "new style 3" does not block
    // it, since this comparison heeds case, unlike checkHasDuplicateName().
    c->pressAddButton(nullptr);
    const QString added = c->activeProfile().value();
    EXPECT_EQ(Caption::profileName(added), QStringLiteral("New Style 3"));
    EXPECT_EQ(Caption::activeProfileID(), added);
    EXPECT_EQ(c->model()->selectedProfileID.get(), added);
    // Cancel works from these two values: which style was just made, and so is deleted rather than
    // written back, and which style to select again afterwards.
    EXPECT_EQ(c->editingNewProfile(), added);
    EXPECT_EQ(c->selectionBeforeEditingProfile(), QStringLiteral("Default"));

    // Cancel while the new style is being edited deletes it again.
    auto original = c->model()->selectedProfileObject()->copy();
    c->restoreProfile(original.get());
    EXPECT_FALSE(Caption::profileName(added).has_value());
    EXPECT_EQ(c->activeProfile(), QStringLiteral("Default"));
    EXPECT_EQ(c->model()->selectedProfileID.get(), QStringLiteral("Default"));
    EXPECT_FALSE(c->editingNewProfile().has_value());
}

TEST_F(CaptioningControllerTest, CancelOfAnEditWritesTheCopyBackWithItsFlags) {
    const QString mine = addStored(QStringLiteral("Mine"));
    Caption::setActiveProfileID(mine);
    auto c = make();
    auto entry = c->model()->selectedProfileObject();
    ASSERT_TRUE(entry);
    // The copy must be taken before any edit: assigning to the entry's fields writes through to
    // the store at once, as the override flag checked below shows, so later there would be no old
    // values left to copy.
    auto original = entry->copy();
    c->openedProfileEditor(entry.get());
    entry->edgeStyle = 5;
    entry->textColorOverride = true;
    entry->name = QStringLiteral("Changed");
    EXPECT_TRUE(Caption::isOverridden(mine, Caption::Attribute::textColor));
    c->restoreProfile(original.get());
    EXPECT_EQ(Caption::profileName(mine), QStringLiteral("Mine"));
    EXPECT_FALSE(Caption::isOverridden(mine, Caption::Attribute::textColor));
    EXPECT_NE(Caption::edgeStyle(mine), 5);
}

TEST_F(CaptioningControllerTest, DuplicateNamesAreFoundInTheStoreIgnoringCaseAndBlanks) {
    addStored(QStringLiteral("Cinema"));
    const QString mine = addStored(QStringLiteral("Mine"));
    auto c = make();
    // The entry is tied to a stored style by its identifier alone. That identifier lets the check
    // pass over the style's own stored name, so "Mine" is no duplicate of itself.
    BVPCaptioningProfileListEntry entry;
    entry.profileID = mine;
    // Case and surrounding blanks do not count, so the padded "Cinema" matches the stored one, and
    // "default" matches a built-in style. A name with nothing left is reported as a duplicate too.
    const std::pair<QString, bool> cases[] = {
        {QStringLiteral("cinema"), true},   {QStringLiteral("  Cinema \n"), true}, {QStringLiteral("   "), true},
        {QString(), true},                  {QStringLiteral("Mine"), false},      {QStringLiteral("default"), true},
        {QStringLiteral("Cinema 2"), false}};
    for (const auto& [name, duplicate] : cases) {
        entry.name = name;
        EXPECT_EQ(c->checkHasDuplicateName(&entry), duplicate) << name.toStdString();
    }
}

TEST_F(CaptioningControllerTest, DeletingTheActiveStyleAsksThenMakesTheFirstActive) {
    const QString mine = addStored(QStringLiteral("Mine"));
    Caption::setActiveProfileID(mine);
    auto c = make();

    // A built-in style is never deleted.
    c->model()->selectedProfileID = QStringLiteral("Default");
    c->pressRemoveButton(nullptr);
    EXPECT_EQ(c->deleteAlert(), nullptr);

    // Selecting through the model also makes the style active in the store, so the deletion below
    // removes the active style and the controller has to choose another.
    c->model()->selectedProfileID = mine;
    EXPECT_EQ(Caption::activeProfileID(), mine);
    c->pressRemoveButton(nullptr);
    QMessageBox* box = c->deleteAlert();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->text().contains(QStringLiteral("“Mine”")));
    ASSERT_TRUE(clickAlertButton(box, QStringLiteral("Delete")));
    settle();
    EXPECT_FALSE(Caption::profileName(mine).has_value());
    EXPECT_FALSE(c->profileIDs().contains(mine));
    EXPECT_EQ(c->activeProfile(), QStringLiteral("Default"));
    EXPECT_EQ(Caption::activeProfileID(), QStringLiteral("Default"));
}

TEST_F(CaptioningControllerTest, AStyleNameIsNeverReadAsAFormat) {
    // QString::arg() replaces markers such as %1, so a name put into the text before a later arg()
    // call would lose its own %1. The name has to come out exactly as stored.
    const QString mine = addStored(QStringLiteral("%@ %1 %n"));
    Caption::setActiveProfileID(mine);
    auto c = make();
    c->pressRemoveButton(nullptr);
    ASSERT_NE(c->deleteAlert(), nullptr);
    EXPECT_TRUE(c->deleteAlert()->text().contains(QStringLiteral("“%@ %1 %n”")));
    ASSERT_TRUE(clickAlertButton(c->deleteAlert(), QStringLiteral("Cancel")));
    settle();
    EXPECT_TRUE(Caption::profileName(mine).has_value());
}

// Each post has a re-read of its own, half a second later, into the entries
// listed: the editor holds the list's entry, which shows the style as stored.
TEST_F(CaptioningControllerTest, EachChangeNotificationReReadsHalfASecondLaterIntoTheEntryTheEditorHolds) {
    const QString mine = addStored(QStringLiteral("Mine"));
    Caption::setActiveProfileID(mine);
    auto c = make();
    // Runs the re-reads that setting up may have caused, so that those timed below come from the
    // two posts alone.
    afterReReads();
    auto editing = c->model()->selectedProfileObject();
    // Writes the new name without posting the notification, so that the test itself decides when a
    // re-read is started.
    const auto renameQuietly = [&](const QString& name) {
        QVariantMap all = stored(Caption::domain, Caption::profilesKey).toMap();
        QVariantMap style = all.value(mine).toMap();
        style.insert(QStringLiteral("Name"), name);
        all.insert(mine, style);
        writeValuesAsAnotherProcess(services(), Caption::domain, {{Caption::profilesKey, all}});
    };

    // Another writer renames the style, then posts twice, 0.2 s apart.
    renameQuietly(QStringLiteral("Renamed"));
    services().systemCenter().post(Caption::changedNotification);
    scheduler().advance(200);
    services().systemCenter().post(Caption::changedNotification);
    // With a delay of 500 ms, this advance ends at 490 ms, before the first re-read is due; the
    // next 20 ms pass it at 510. The second post, made at 200, is due at 700, which the last
    // advance of 200 ms passes at 710.
    scheduler().advance(BVPCaptioningViewController::kReReadDelayMs - 210);
    EXPECT_EQ(editing->name.get(), QStringLiteral("Mine"));
    scheduler().advance(20);
    EXPECT_EQ(editing->name.get(), QStringLiteral("Renamed"));
    // The second post's re-read is its own: not merged into the first.
    renameQuietly(QStringLiteral("Again"));
    scheduler().advance(200);
    EXPECT_EQ(editing->name.get(), QStringLiteral("Again"));

    EXPECT_EQ(c->model()->selectedProfileObject(), editing);
    editing->edgeStyle = 2;
    EXPECT_EQ(Caption::edgeStyle(mine), 2);
}

TEST_F(CaptioningControllerTest, TheSwitchesReadWriteAndFollowOtherWriters) {
    auto c = make();
    c->model()->preferAccessibilityCaptionsToggle = true;
    EXPECT_TRUE(BVPreferAccessibilityCaptionsIsEnabled());
    c->model()->automaticSubtitlesShowWhenLanguageMismatch = true;
    EXPECT_TRUE(BVAutomaticSubtitlesShowWhenLanguageMismatch());

    // This write goes around the model, so the switch is looked at only after settle() has let the
    // change reach it.
    BVPreferAccessibilityCaptionsSetEnabled(false);
    settle();
    EXPECT_FALSE(c->model()->preferAccessibilityCaptionsToggle.get());
}
