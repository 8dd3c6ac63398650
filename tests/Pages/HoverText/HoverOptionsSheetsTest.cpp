/*
 * Works the three options sheets row by row: what they show, what a choice writes, and how they
 * treat stored values they cannot offer. A test opens a sheet from the page, changes rows through
 * set() and compares the row, the page's model and the stored preference. Hover Text and Hover
 * Color share their font and its size but keep separate activation keys, so some tests write in
 * one sheet and read in the other. Unusable stored values are replaced on screen only, and the
 * stored value has to survive opening and accepting the sheet.
 */
#include "Support/RowGeometry.h"
#include "Pages/HoverText/HoverDefaults.h"
#include "HoverPageFixture.h"

#include "Pages/HoverText/BVPHoverTextOptionsSheetController.h"
#include "Platform/Log.h"
#include "Platform/Support/BVHoverText.h"
#include "Support/PreferenceWriters.h"

#include <QDoubleSpinBox>
#include <cmath>
#include <QWidget>
#include <gtest/gtest.h>

using namespace Platform;
using Sheet = BVPHoverTextOptionsSheetController;
using Vistra::Row;

namespace {


class HoverSheetsTest : public HoverPageTest {
protected:
    // The sheets are reached through the page's options buttons, so the page has to be up before
    // any test body runs.
    void SetUp() override { showPage(); }
    // A failed ASSERT leaves only this helper; the calling test records the failure and carries
    // on.
    void open(const QString& rowTitle) {
        ASSERT_TRUE(pressOptions(rowTitle));
        ASSERT_TRUE(sheet().isOpen());
    }
    // Closes by the default button, so the sheet is accepted and not cancelled. Tests that compare
    // stored values afterwards rely on this to show that accepting alone writes nothing.
    void close() {
        ASSERT_TRUE(sheet().pressDefault());
        settle();
    }
    // Returns what the row itself answered, taken before settle() lets the change reach the model.
    // Tests of out-of-range input ignore it and compare the value that was kept.
    bool set(const QString& key, const QVariant& value) {
        const bool done = sheet().row(key).set(value);
        settle();
        return done;
    }
};
} // namespace

TEST_F(HoverSheetsTest, EachSheetShowsItsSectionsAndRowsInOrderWithLocalisedNames) {
    struct Case {
        const char* row;
        QStringList keys;  // headers and rows, top to bottom
        QStringList absent;
        QString secondLine;
    };
    const Case cases[] = {
        {"Hover Text",
         {"hoverTextSettings", "AX_HOVER_TEXT_MODIFIER", "AX_HOVER_TEXT_ACTIVATION_LOCK_MODE", "hoverTextColors",
          "AX_HOVER_TEXT_FONT_SIZE", "AX_HOVER_TEXT_FONT_FAMILY", "AX_HOVER_TEXT_FG_COLOR", "AX_HOVER_TEXT_BG_COLOR",
          "AX_HOVER_TEXT_BORDER_COLOR", "AX_HOVER_TEXT_ELEMENT_COLOR"},
         {},
         "Shared with Hover Color."},
        {"Hover Typing",
         {"hoverTypingSettings", "AX_HOVER_TYPING_FONT_SIZE", "AX_HOVER_TYPING_FONT_FAMILY",
          "AX_HOVER_TYPING_ENTRY_LOCATION", "hoverTypingColors", "AX_HOVER_TYPING_FG_COLOR",
          "AX_HOVER_TYPING_INSERTION_COLOR", "AX_HOVER_TYPING_BG_COLOR", "AX_HOVER_TYPING_BORDER_COLOR",
          "AX_HOVER_TYPING_ELEMENT_COLOR"},
         {},
         {}},
        {"Hover Color",
         {"hoverColorSettings", "AX_HOVER_COLOR_MODIFIER", "hoverColorAppearance", "AX_HOVER_COLOR_FONT_SIZE",
          "AX_HOVER_COLOR_FONT_FAMILY", "AX_HOVER_COLOR_FG_COLOR", "AX_HOVER_COLOR_BG_COLOR",
          "AX_HOVER_COLOR_BORDER_COLOR"},
         {"AX_HOVER_COLOR_ACTIVATION_LOCK_MODE", "AX_HOVER_TEXT_ELEMENT_COLOR", "AX_HOVER_TEXT_ACTIVATION_LOCK_MODE"},
         "Shared with Hover Text."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        open(c.row);
        // Starts below zero so that a first row placed at 0 still counts as lower than its
        // predecessor.
        int previousTop = -1;
        for (const QString& key : c.keys) {
            const Row row = sheet().row(key);
            ASSERT_TRUE(row.isShown()) << key.toStdString();
            // Strictly greater, so two rows at the same height fail just as rows in the wrong
            // order do.
            EXPECT_GT(topOf(row), previousTop) << key.toStdString();
            previousTop = topOf(row);
            // Every name is a localised title, never a key. A colour picker
            // keeps its pop-up inside the state it owns.
            const Row control = row.typeName() == "StateObject" ? row.children().front() : row;
            // Keys that begin with a lowercase h are section headers and are read by their text.
            // The AX_ keys are rows, read by the accessible name of their control.
            const QString name = key.startsWith(u'h') ? row.text() : control.accessibleName();
            EXPECT_FALSE(name.isEmpty()) << key.toStdString();
            // A key shown in place of its title would give itself away here:
            // AX_HOVER_TEXT_MODIFIER, for one, contains underscores.
            EXPECT_FALSE(name.contains(u'.') || name.contains(u'_')) << key.toStdString() << " " << name.toStdString();
        }
        for (const QString& key : c.absent) EXPECT_FALSE(sheet().row(key).exists()) << key.toStdString();
        // Hover Typing leaves this empty, as it has no row that is marked as shared with another
        // sheet.
        if (!c.secondLine.isEmpty()) {
            EXPECT_TRUE(sheet().rowWithText(c.secondLine).isShown());
        }
        close();
    }
}

// A stored activation key none of the three options holds is the Super key,
// as the page's description says: the sheet's picker shows it too, each key
// logged once and kept stored until the user picks one.
TEST_F(HoverSheetsTest, AnActivationKeyNoOptionHoldsShowsAsSuperOnThePageAndItsSheetLogged) {
    LogCapture log;
    // Written before any sheet is open, so the page's descriptions have to fall back to Super by
    // themselves. The sheets are checked afterwards against the same stored values.
    writeAsAnotherProcess(services(), {{"hoverTextModifier", 77}, {"hoverColorModifier", -4}},
                          BVDomainHoverTextSettingsDidChangeNotification);
    settle();
    EXPECT_TRUE(model().hoverTextDescription->startsWith("Hold Super")) << model().hoverTextDescription->toStdString();
    EXPECT_TRUE(model().hoverColorDescription->startsWith("Hold Super")) << model().hoverColorDescription->toStdString();
    struct Case {
        const char* row;
        const char* picker;
        const char* storedKey;
        int stored;
        const char* logged;
    };
    const Case cases[] = {
        {"Hover Text", "AX_HOVER_TEXT_MODIFIER", "hoverTextModifier", 77,
         "BrivelPrefs: hoverTextModifier holds 77, none of the choices offered; showing 2"},
        {"Hover Color", "AX_HOVER_COLOR_MODIFIER", "hoverColorModifier", -4,
         "BrivelPrefs: hoverColorModifier holds -4, none of the choices offered; showing 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        open(c.row);
        EXPECT_EQ(sheet().row(c.picker).value().toInt(), kBVHoverTextModifierCommand);
        EXPECT_EQ(sheet().row(c.picker).accessibleValue(), "Super");
        close();
        // By now the page and the sheet have both shown the substitute, and still only one line
        // may have been logged for the key.
        EXPECT_EQ(log.count(c.logged), 1) << log.texts().join('\n').toStdString();
        // Checked after close(), so accepting the sheet must not have written the displayed Super
        // over 77 or -4.
        EXPECT_EQ(stored().value(c.storedKey), QVariant(c.stored));
    }
}

TEST_F(HoverSheetsTest, TheColourSheetEditsHoverTextsFontSizeWithinItsBounds) {
    open("Hover Color");
    // Entered in the Hover Color sheet, but expected in the model and preference of Hover Text,
    // and then in that sheet's own row after reopening.
    ASSERT_TRUE(set("AX_HOVER_COLOR_FONT_SIZE", 36.0));
    EXPECT_EQ(model().hoverTextFontSize.get(), 36);
    EXPECT_EQ(BVHoverTextFontSize(), 36);
    close();
    open("Hover Text");
    EXPECT_EQ(sheet().row("AX_HOVER_TEXT_FONT_SIZE").value().toDouble(), 36);

    struct Case {
        double entered, kept;
    };
    // One sheet stays open for all four, so the size goes from 36 to 400, 12, 400 and 12. Each
    // entry is therefore a real change, and the last two show that the bounds themselves are
    // allowed.
    for (const Case c : {Case{500, 400}, Case{5, 12}, Case{400, 400}, Case{12, 12}}) {
        SCOPED_TRACE(c.entered);
        set("AX_HOVER_TEXT_FONT_SIZE", c.entered);
        EXPECT_EQ(model().hoverTextFontSize.get(), c.kept);
        EXPECT_EQ(BVHoverTextFontSize(), c.kept);
    }
}

TEST_F(HoverSheetsTest, StoredFontSizesShowWithinTheBoundsOrAsTheDefaultLoggedAndKept) {
    struct Case {
        QVariant stored;
        double shown;
    };
    // Finite numbers move to the nearest bound: 1e308 shows 400 and -5 shows 12. NaN, both
    // infinities and a text have no usable size and show the default of 60, so positive infinity
    // does not become 400.
    const Case cases[] = {{1e308, 400}, {-5.0, 12}, {std::nan(""), 60}, {INFINITY, 60}, {-INFINITY, 60},
                          {"large", 60}};
    LogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.toString().toStdString());
        writeValuesAsAnotherProcess(services(), QString::fromLatin1(BVPreferencesDomain), {{"hoverTypingFontSize", c.stored}});
        open("Hover Typing");
        EXPECT_EQ(sheet().row("AX_HOVER_TYPING_FONT_SIZE").value().toDouble(), c.shown);
        EXPECT_EQ(model().hoverTypingFontSize.get(), c.shown);
        close();
        const QVariant kept = services().preferences().value(BVPreferencesDomain, "hoverTypingFontSize");
        // NaN is unequal even to itself, so a plain comparison would fail although the stored
        // value had been kept.
        if (c.stored.typeId() == QMetaType::Double && std::isnan(c.stored.toDouble())) EXPECT_TRUE(std::isnan(kept.toDouble()));
        else EXPECT_EQ(kept, c.stored) << "stays stored until the user changes it";
    }
    EXPECT_EQ(log.count("BrivelPrefs: hoverTypingFontSize holds 1e+308, outside 12 to 400; showing 400"), 1)
        << "logged once";
}

TEST_F(HoverSheetsTest, FontSizeInputsSpeakTitleValueAndUnit) {
    open("Hover Typing");
    // The cast gives null if the control is another kind of widget, and the ASSERT below stops the
    // test before the pointer is used.
    auto* spin = qobject_cast<QDoubleSpinBox*>(sheet().row("AX_HOVER_TYPING_FONT_SIZE").control());
    ASSERT_NE(spin, nullptr);
    // The field holds the bare number; the unit is only spoken, through the description that joins
    // title, value and unit.
    EXPECT_EQ(spin->text(), "60");
    EXPECT_EQ(spin->accessibleDescription(), "Text size (60 pt)");
}

TEST_F(HoverSheetsTest, ColourPickersWriteTheirOwnSlotAndDefaultWritesNone) {
    open("Hover Typing");
    const Row insertion = sheet().row("AX_HOVER_TYPING_INSERTION_COLOR");
    const QStringList options = insertion.options();
    // Nine is "Default" plus the eight named colours compared below. Further options may follow
    // them without failing the test.
    ASSERT_GE(options.size(), 9);
    EXPECT_EQ(options.first(), "Default");
    EXPECT_EQ(options.mid(1, 8), QStringList({"Black", "Blue", "Cyan", "Green", "Magenta", "Red", "White", "Yellow"}));

    // The value is a position in the list: 0 is Default, Black is 1, and so on up to Red at 6.
    ASSERT_TRUE(set("AX_HOVER_TYPING_INSERTION_COLOR", 6));  // Red
    EXPECT_EQ(model().hoverTextInsertionPointColor.get(), QColor(Qt::red));
    EXPECT_EQ(Sheet::colorPrefForPopup(kHoverTextInsertionPointColorAxId), QColor(Qt::red));
    // The foreground slot must still be unset, which shows that the choice went to the insertion
    // point alone.
    EXPECT_FALSE(Sheet::colorPrefForPopup(kHoverTypingForegroundColorAxId).has_value());

    ASSERT_TRUE(set("AX_HOVER_TYPING_INSERTION_COLOR", 0));  // Default
    // Choosing Default leaves no colour at all: the model holds an empty optional and the
    // preference reads back as an empty map.
    EXPECT_FALSE(model().hoverTextInsertionPointColor->has_value());
    EXPECT_EQ(BVHoverTextCopyCustomCursorColor(), QVariantMap());
}

TEST_F(HoverSheetsTest, PickersAndTheLockSwitchShowAndWriteTheStoredChoices) {
    // Stored through the preference functions before a sheet opens, so the pickers have to pick
    // the values up from there.
    BVHoverTextSetTypingWindowPosition(2);
    BVHoverTextSetModifier(2);
    open("Hover Typing");
    const Row location = sheet().row("AX_HOVER_TYPING_ENTRY_LOCATION");
    EXPECT_EQ(location.value().toInt(), 2);
    EXPECT_EQ(location.options(),
              QStringList({"Near the line", "Top left", "Top right", "Bottom left", "Bottom right", "Custom"}));
    ASSERT_TRUE(set("AX_HOVER_TYPING_ENTRY_LOCATION", 4));
    EXPECT_EQ(BVHoverTextCurrentTypingWindowPosition(), 4);
    close();

    open("Hover Text");
    const Row modifier = sheet().row("AX_HOVER_TEXT_MODIFIER");
    EXPECT_EQ(modifier.value().toInt(), 2);
    EXPECT_EQ(modifier.options(), QStringList({"Ctrl", "Alt", "Super"}));
    ASSERT_TRUE(set("AX_HOVER_TEXT_MODIFIER", 0));
    EXPECT_EQ(BVHoverTextCurrentModifier(), 0);
    // The switch works with true and false, while the preference behind it is a number: 1 for on
    // and 0 for off.
    ASSERT_TRUE(set("AX_HOVER_TEXT_ACTIVATION_LOCK_MODE", true));
    EXPECT_EQ(BVHoverTextCurrentActivationLockMode(), 1);
    ASSERT_TRUE(set("AX_HOVER_TEXT_ACTIVATION_LOCK_MODE", false));
    EXPECT_EQ(BVHoverTextCurrentActivationLockMode(), 0);
    close();

    open("Hover Color");
    ASSERT_TRUE(set("AX_HOVER_COLOR_MODIFIER", 2));
    EXPECT_EQ(BVHoverColorCurrentModifier(), 2);
    // Still the 0 chosen in the Hover Text sheet: the two activation keys are stored apart, unlike
    // the shared font size.
    EXPECT_EQ(BVHoverTextCurrentModifier(), 0);
}

TEST_F(HoverSheetsTest, FontPickersListTheMachinesFamiliesOnceEachAndWriteTheChoice) {
    const QStringList families = testFontFamilies();
    open("Hover Typing");
    const Row family = sheet().row("AX_HOVER_TYPING_FONT_FAMILY");
    // "Default" comes first, followed by the machine's families in the same order and without
    // repeats.
    EXPECT_EQ(family.options(), QStringList{"Default"} + families);
    EXPECT_EQ(family.value().toString(), kDefault);

    ASSERT_TRUE(set("AX_HOVER_TYPING_FONT_FAMILY", families.last()));
    EXPECT_EQ(Sheet::getHoverTypingFontFromPreferences(), families.last());
    // The typing font has its own entry, so the font of Hover Text must still be the default.
    EXPECT_EQ(Sheet::getFontFromPreferences(), kDefault);
    // One choice gives one undo step, named after the row, even if choosing a font stores more
    // than one value.
    ASSERT_EQ(undo.count(), 1);
    EXPECT_EQ(undo.text(0), "Text font");

    ASSERT_TRUE(set("AX_HOVER_TYPING_FONT_FAMILY", kDefault));
    // Going back to Default is judged by the font style, which has to leave custom again.
    EXPECT_EQ(BVHoverTypingCurrentFontStyle(), kBVHoverTextFontStyleDefault);
}

TEST_F(HoverSheetsTest, AStoredFontThatDoesNotDecodeShowsDefaultAndOneNotInstalledShowsAsItselfBothKept) {
    PreferenceStore& store = services().preferences();
    const QString missing = QStringLiteral("No Such Family 7f3a");
    // Guards the third case below: if a family of this name were installed, showing it would prove
    // nothing about missing fonts.
    ASSERT_FALSE(testFontFamilies().contains(missing));
    struct Case {
        const char* row;
        const char* familyKey;
        const char* storedKey;
        QVariant storedValue;
        QString shown;
        QString logPrefix;  // empty: nothing to log
    };
    // Three kinds of trouble: a text where a map belongs, a map whose font name is a number, and a
    // sound map naming a font that is not installed. Only the last is shown as stored and needs no
    // log line. The Hover Color row uses hoverTextFont, the entry it shares with Hover Text.
    const Case cases[] = {
        {"Hover Typing", "AX_HOVER_TYPING_FONT_FAMILY", "hoverTypingFont", QStringLiteral("Serif"), kDefault,
         "BrivelPrefs: hoverTypingFont of com.orvelle.brivel holds a value of type QString"},
        {"Hover Text", "AX_HOVER_TEXT_FONT_FAMILY", "hoverTextFont", QVariantMap{{"fontName", 12}}, kDefault,
         "BrivelPrefs: a stored hover font name is not a text"},
        {"Hover Color", "AX_HOVER_COLOR_FONT_FAMILY", "hoverTextFont", QVariantMap{{"fontName", missing}}, missing, {}},
    };
    // With both styles set to custom, the stored font entries matter; under the default style the
    // pickers could show Default whatever was stored.
    BVHoverTextSetFontStyle(kBVHoverTextFontStyleCustom);
    BVHoverTypingSetFontStyle(kBVHoverTextFontStyleCustom);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        // A new capture for each case, so a line logged for one sheet cannot satisfy the check for
        // the next.
        LogCapture log;
        ASSERT_TRUE(store.setValue(BVPreferencesDomain, c.storedKey, c.storedValue));
        open(c.row);
        EXPECT_EQ(sheet().row(c.familyKey).value().toString(), c.shown);
        if (!c.logPrefix.isEmpty()) {
            EXPECT_TRUE(log.containsPrefix(c.logPrefix)) << log.texts().join('\n').toStdString();
        }
        close();
        EXPECT_EQ(stored().value(c.storedKey), c.storedValue);  // nothing the user had is lost
    }
}
