#include "Pages/Captions/BVPCaptioningPreviewTextView.h"
#include "Pages/Captions/BVPCaptioningViewController.h"
#include "Pages/Captions/BVPCaptioningViewVistra.h"
#include "Platform/FontFaces.h"
#include "Platform/Support/BVCaptionAppearance.h"
#include "Platform/Support/BVCaptionSettings.h"
#include "Support/AccessibilityAudit.h"
#include "Support/PageFixture.h"
#include "Support/PreferenceWriters.h"

#include <QListWidget>
#include <gtest/gtest.h>

using Caption = BVCaptionAppearance;
using Vistra::Inspector;

namespace {

class CaptioningPageTest : public PageTest<> {
protected:
    void SetUp() override {
        Platform::fontFaces().script(QList<Platform::FontFaces::Face>{
            {QStringLiteral("Helvetica"), {QStringLiteral("Regular"), QStringLiteral("Bold")}}});
        Caption::resetToDefaults();
    }
    void TearDown() override {
        PageTest<>::TearDown();
        controller.reset();
    }
    Inspector showPage() {
        controller = std::make_unique<BVPCaptioningViewController>();
        return openPage<BVPCaptioningViewVistra>(*controller->model());
    }
    Inspector page() { return pageInspector(); }
    QString addStored(const QString& name) {
        const QString id = Caption::createProfile(QString::fromLatin1(Caption::defaultProfileID)).value();
        Caption::setProfileName(id, name);
        return id;
    }
    std::unique_ptr<BVPCaptioningViewController> controller;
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

    ASSERT_TRUE(p.row("AX_CAPTIONING_PROFILE_LIST").set(mine));
    settle();
    EXPECT_EQ(Caption::activeProfileID(), mine);
    EXPECT_TRUE(p.row("AX_EDIT").isShown());
    EXPECT_FALSE(p.row("AX_CAPTIONING_REMOVE_PROFILE").isDisabled());
    EXPECT_TRUE(p.row("AX_CAPTIONING_PREFER_SDH").isShown());
    EXPECT_TRUE(passesAccessibilityAudit(&pageWidget(), p));
}

TEST_F(CaptioningPageTest, TheSwitchesWriteAndAreLockedWhenForced) {
    forceAccessibilityValues(services(), {{QStringLiteral("automaticSubtitlesShowWhenLanguageMismatch"), true}});
    const Inspector p = showPage();
    ASSERT_TRUE(p.row("AX_CAPTIONING_PREFER_SDH").set(true));
    EXPECT_TRUE(BVPreferAccessibilityCaptionsIsEnabled());
    EXPECT_TRUE(p.row("AX_CAPTIONING_LANGUAGE_MISMATCH").isOn());
    EXPECT_TRUE(p.row("AX_CAPTIONING_LANGUAGE_MISMATCH").isDisabled());
    EXPECT_TRUE(passesAccessibilityAudit(&pageWidget(), p, {QStringLiteral("AX_CAPTIONING_LANGUAGE_MISMATCH")}));
}

TEST_F(CaptioningPageTest, AnAddedStyleIsEditedWithThePreviewFollowingAndCancelKeepsIt) {
    const Inspector p = showPage();
    ASSERT_TRUE(p.row("AX_CAPTIONING_ADD_PROFILE").press());
    settle();
    Inspector sheet = p.sheet();
    ASSERT_TRUE(sheet.isOpen());
    const QString added = controller->activeProfile().value();
    EXPECT_EQ(sheet.row("AX_CAPTIONING_STYLE_NAME").value().toString(), QStringLiteral("New Style"));
    EXPECT_TRUE(passesAccessibilityAudit(sheet.window(), sheet));

    BVPCaptioningPreviewView* preview = controller->model()->previewTextViewSheet.get();
    ASSERT_NE(preview, nullptr);
    const int renders = preview->textView()->renderCount();
    ASSERT_TRUE(sheet.row("AX_CAPTIONING_TEXT_COLOR").set(QColor(Qt::yellow).name()));
    ASSERT_TRUE(sheet.row("AX_CAPTIONING_EDGE_STYLE_OVERRIDE").set(true));
    EXPECT_EQ(Caption::color(added, Caption::Layer::text), QColor(Qt::yellow));
    EXPECT_TRUE(Caption::isOverridden(added, Caption::Attribute::edgeStyle));
    scheduler().advance(150);
    EXPECT_GT(preview->textView()->renderCount(), renders);

    // The page cleared the new-style mark: Cancel writes the opening copy back.
    sheet.cancel();
    settle();
    EXPECT_FALSE(p.sheet().isOpen());
    EXPECT_TRUE(Caption::profileName(added).has_value());
    EXPECT_EQ(Caption::color(added, Caption::Layer::text), QColor(Qt::white));
    EXPECT_FALSE(Caption::isOverridden(added, Caption::Attribute::edgeStyle));
}

TEST_F(CaptioningPageTest, OkRefusesBlankAndDuplicateNamesAndClosesOnAGoodOne) {
    addStored(QStringLiteral("Cinema"));
    const QString mine = addStored(QStringLiteral("Mine"));
    Caption::setActiveProfileID(mine);
    const Inspector p = showPage();
    ASSERT_TRUE(p.row("AX_EDIT").press());
    settle();
    Inspector sheet = p.sheet();
    ASSERT_TRUE(sheet.isOpen());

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
    ASSERT_TRUE(sheet.row("AX_CAPTIONING_STYLE_NAME").set(QStringLiteral(" Evening ")));
    ASSERT_TRUE(sheet.pressDefault());
    settle();
    EXPECT_FALSE(p.sheet().isOpen());
    EXPECT_EQ(Caption::profileName(mine), QStringLiteral(" Evening "));
}

TEST_F(CaptioningPageTest, RevealingAnEditorKeyOpensTheSheetAndASwitchKeyShowsItsRow) {
    showPage();
    reveal(QStringLiteral("ax_captioning_font_small_capital"));
    EXPECT_TRUE(page().sheet().isOpen());
    EXPECT_TRUE(page().sheet().row("AX_CAPTIONING_FONT_SMALL_CAPITAL").isShown());
    page().sheet().cancel();
    settle();
    resetNavigation();
    reveal(QStringLiteral("ax_captioning_prefer_sdh"));
    EXPECT_FALSE(page().sheet().isOpen());
    EXPECT_TRUE(page().row("AX_CAPTIONING_PREFER_SDH").isShown());
}
