/*
 * Tests the hover-text options sheet from both sides of the preference store. Some tests call the
 * controller's static helpers, which turn stored font and colour dictionaries into values and
 * back. Others drive the dialog's controls, found by identifier, and read the result through the
 * BVHoverText functions. Preferences seeded by a test reach the controls through prepareToShow, so
 * it is called again after each batch of outside changes. One last test covers the slider class on
 * its own, without services.
 */
#include "Pages/HoverText/HoverDefaults.h"
#include "Pages/HoverText/BVPHoverTextDefaultFontSizeSlider.h"
#include "Pages/HoverText/BVPHoverTextOptionsSheetController.h"
#include "Platform/Log.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Support/BVHoverText.h"
#include "Platform/Support/BVPreferences.h"
#include "Vistra/Accessibility.h"

#include <QCheckBox>
#include <QCollator>
#include <QColorDialog>
#include <QComboBox>
#include <QDialog>
#include <QFontDatabase>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include "Support/QtPrinters.h"
#include "Support/TestServices.h"

using namespace Platform;
using Sheet = BVPHoverTextOptionsSheetController;

namespace {


// The stored form of a colour, with each component as a double. Values pass through unchecked, so
// colorDict(2, 0, 0, 1) can stand for a bad entry in the decoding test.
QVariantMap colorDict(double r, double g, double b, double a) {
    return {{"red", r}, {"green", g}, {"blue", b}, {"alpha", a}};
}

class HoverTextOptionsSheetTest : public ServicesTest {
protected:
    PreferenceStore& store() { return services().preferences(); }
    QVariant stored(const char* key) { return store().value(BVPreferencesDomain, key); }

    // A missing control, or one of another widget class, records a failure naming the identifier
    // and returns null. The check is not fatal because gtest's ASSERT macros work only in
    // functions returning void.
    template <class W>
    W* control(const char* identifier) {
        // The search is by object name through the whole widget tree, so the identifiers must be
        // set as object names.
        auto* w = sheet.window()->findChild<W*>(QString::fromLatin1(identifier));
        EXPECT_NE(w, nullptr) << identifier;
        return w;
    }
    // The user picks item `index` of a pop-up.
    void choose(QComboBox* popup, int index) {
        // QComboBox emits activated only for a user's choice, not for setCurrentIndex, so the
        // signal is emitted by hand once the index is in place.
        popup->setCurrentIndex(index);
        Q_EMIT popup->activated(index);
    }
    // Picks by item data rather than position, so tests do not depend on the order of the items.
    // The first match wins.
    void chooseData(QComboBox* popup, const QVariant& data) {
        for (int i = 0; i < popup->count(); ++i)
            if (popup->itemData(i) == data) return choose(popup, i);
        ADD_FAILURE() << "no item for " << data.toString();
    }
    // Setting the text of a line edit does not emit editingFinished. Emitting it stands for Return
    // or loss of focus, the moment at which the typed size is taken.
    void typeFontSize(const QString& text) {
        auto* size = control<QComboBox>("AX_HOVER_TEXT_FONT_SIZE");
        size->lineEdit()->setText(text);
        Q_EMIT size->lineEdit()->editingFinished();
    }

    // A member of the derived fixture, so it is built after the ServicesTest base and destroyed
    // before it.
    Sheet sheet;
};

} // namespace

TEST_F(HoverTextOptionsSheetTest, EightNamedColoursSortedByTheirNames) {
    const QList<NamedColor> colors = Sheet::getColors();
    ASSERT_EQ(colors.size(), 8);
    EXPECT_EQ(colors[1].name, "Blue");
    EXPECT_EQ(colors[1].color, QColor::fromRgbF(0, 0, 1));
    EXPECT_EQ(colors[4].color, QColor::fromRgbF(1, 0, 1));

    // The sorted list holds colours alone, so each is matched back to its name before the order
    // can be checked.
    const QList<QColor> sorted = Sheet::getSortedColorKeys();
    ASSERT_EQ(sorted.size(), 8);
    QStringList names;
    for (const QColor& c : sorted)
        for (const NamedColor& named : colors)
            if (named.color == c) names << named.name;
    // The expected list is a sorted copy of the names found, so comparing the two proves order
    // only. The size check after it catches a colour that has no name: with one such colour, names
    // would hold 7 entries.
    QStringList expected = names;
    QCollator collator;
    std::sort(expected.begin(), expected.end(), [&](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
    EXPECT_EQ(names, expected);
    EXPECT_EQ(names.size(), 8);
}

// The three features keep separate fonts and styles but must follow the same rules, so one body
// runs over a table of their functions.
TEST_F(HoverTextOptionsSheetTest, FontPreferencesOfEachFeature) {
    struct Feature {
        const char* name;
        QString (*get)();
        void (*set)(const QString&);
        void (*setStyle)(const BVHoverTextFontStyle&);
        BVHoverTextFontStyle (*style)();
        void (*setFont)(const std::optional<QVariantMap>&);
        std::optional<QVariantMap> (*font)();
    };
    const Feature features[] = {
        {"text", Sheet::getFontFromPreferences, Sheet::setFontPreference, BVHoverTextSetFontStyle,
         BVHoverTextCurrentFontStyle, BVHoverTextSetFont, BVHoverTextCopyFont},
        {"typing", Sheet::getHoverTypingFontFromPreferences, Sheet::setHoverTypingFontPreference,
         BVHoverTypingSetFontStyle, BVHoverTypingCurrentFontStyle, BVHoverTypingSetFont, BVHoverTypingCopyFont},
        {"colour", Sheet::getHoverColorFontFromPreferences, Sheet::setHoverColorFontPreference,
         BVHoverColorSetFontStyle, BVHoverColorCurrentFontStyle, BVHoverColorSetFont, BVHoverColorCopyFont},
    };
    // Qt gives a point size of -1 for a font sized in pixels. In that case the stored font is
    // expected to fall back to 13.
    const double systemSize = QFontDatabase::systemFont(QFontDatabase::GeneralFont).pointSizeF();
    for (const Feature& f : features) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(f.get(), kDefault);

        // Choosing a family writes two things: the font dictionary and style 2, the custom style.
        // Without the style the family would read back as the default, as the next step shows.
        f.set("Serif");
        EXPECT_EQ(f.style(), 2);
        ASSERT_TRUE(f.font().has_value());
        EXPECT_EQ(f.font()->value("fontName"), QVariant("Serif"));
        EXPECT_EQ(f.font()->value("fontSize").toDouble(), systemSize > 0 ? systemSize : 13.0);
        EXPECT_EQ(f.get(), "Serif");

        f.setStyle(1);  // a stored family counts only with the custom style
        EXPECT_EQ(f.get(), kDefault);
        f.setStyle(2);
        f.setFont(QVariantMap{{"fontName", ""}});
        EXPECT_EQ(f.get(), kDefault);
        // A number could be converted to the text "7", so this holds only if the reader checks the
        // type of the stored name instead of converting it.
        f.setFont(QVariantMap{{"fontName", 7}});
        EXPECT_EQ(f.get(), kDefault);

        // Going back to the default removes the dictionary as well as resetting the style to 1, so
        // no old family is left to return with a later style change.
        f.set(kDefault);
        EXPECT_FALSE(f.font().has_value());
        EXPECT_EQ(f.style(), 1);
    }
}

TEST_F(HoverTextOptionsSheetTest, StoredColoursDecodeOnlyWithAllFourComponents) {
    struct Case {
        const char* what;
        QVariantMap stored;
        std::optional<QColor> expected;
    };
    // Integers count as numbers, but the text "1" does not, though a QVariant could convert it. A
    // component of 2 makes the whole colour unreadable; it is not cut down to 1.
    const Case cases[] = {
        {"complete", colorDict(1, 0.5, 0, 0.25), QColor::fromRgbF(1, 0.5f, 0, 0.25f)},
        {"integers", {{"red", 1}, {"green", 0}, {"blue", 0}, {"alpha", 1}}, QColor::fromRgbF(1, 0, 0, 1)},
        {"no alpha", {{"red", 1.0}, {"green", 0.0}, {"blue", 0.0}}, std::nullopt},
        {"empty", {}, std::nullopt},
        {"text component", {{"red", "1"}, {"green", 0.0}, {"blue", 0.0}, {"alpha", 1.0}}, std::nullopt},
        {"out of range", colorDict(2, 0, 0, 1), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BVHoverTextSetBorderColor(c.stored);
        EXPECT_EQ(Sheet::colorPrefForPopup(kHoverTextBorderColorAxId), c.expected);
    }
    // An unknown identifier gives no colour. The foreground identifier of Hover Color has no
    // getter here either, as this sheet has no slot for it.
    EXPECT_FALSE(Sheet::colorPrefForPopup("AX_HOVER_TEXT_NOT_A_SLOT").has_value());
    EXPECT_EQ(Sheet::_colorDictPrefGetterForPopup("AX_HOVER_COLOR_FG_COLOR"), nullptr);
}

TEST_F(HoverTextOptionsSheetTest, EachSlotStoresItsOwnColourAndNoneStoresTheEmptyDictionary) {
    const char* slots[] = {kHoverTextForegroundColorAxId,   kHoverTextBackgroundColorAxId,
                           kHoverTextBorderColorAxId,       kHoverTextElementHighlightColorAxId,
                           kHoverTypingForegroundColorAxId, kHoverTextInsertionPointColorAxId,
                           kHoverTypingBackgroundColorAxId, kHoverTypingBorderColorAxId,
                           kHoverTypingElementHighlightColorAxId};
    // Each slot gets its own red, from 0.0 for the first to 0.8 for the last. A slot that shared a
    // key with another would read back the later one's red.
    for (int i = 0; i < 9; ++i) Sheet::setColorPref(QColor::fromRgbF(i / 10.0f, 0, 1, 1), slots[i]);
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(slots[i]);
        const std::optional<QColor> c = Sheet::colorPrefForPopup(slots[i]);
        ASSERT_TRUE(c.has_value());
        // QColor keeps 16 bits a channel, in steps of about 0.000015, so tenths come back slightly
        // off and need a tolerance.
        EXPECT_NEAR(c->redF(), i / 10.0, 1e-4);
    }
    // The insertion point is slot 5, so its red is 5 / 10 = 0.5. Reading it through the cursor
    // colour function ties the slot to that preference.
    EXPECT_NEAR(BVHoverTextCopyCustomCursorColor()->value("red").toDouble(), 0.5, 1e-4);

    // No colour is stored as an empty dictionary, which decodes as no colour because all four
    // components are missing.
    Sheet::setColorPref(std::nullopt, kHoverTextBorderColorAxId);
    EXPECT_EQ(BVHoverTextCopyBorderColor(), QVariantMap());
    EXPECT_FALSE(Sheet::colorPrefForPopup(kHoverTextBorderColorAxId).has_value());

    const QVariantMap before = store().values(BVPreferencesDomain);
    Sheet::setColorPref(QColor(Qt::red), "AX_HOVER_COLOR_FG_COLOR");  // not a slot: nothing is written
    EXPECT_EQ(store().values(BVPreferencesDomain), before);
}

TEST_F(HoverTextOptionsSheetTest, TheSheetLoadsItsControlsWithIdentifiersAndNames) {
    QDialog* window = sheet.window();
    ASSERT_NE(window, nullptr);
    // The dialog is made once and then kept, so control pointers taken earlier stay usable after
    // further calls to window().
    EXPECT_EQ(sheet.window(), window);
    for (const char* id : {"AX_HOVER_TEXT_FONT_SIZE", "AX_HOVER_TEXT_FONT_FAMILY", "AX_HOVER_TEXT_MODIFIER",
                           "AX_HOVER_TYPING_ENTRY_LOCATION", "AX_HOVER_TEXT_FG_COLOR", "AX_HOVER_TEXT_INSERTION_COLOR",
                           "AX_HOVER_TEXT_BG_COLOR", "AX_HOVER_TEXT_BORDER_COLOR", "AX_HOVER_TEXT_ELEMENT_COLOR"}) {
        auto* popup = control<QComboBox>(id);
        ASSERT_NE(popup, nullptr);
        EXPECT_FALSE(popup->accessibleName().isEmpty()) << id;
        // The spoken name must be real text for the user, not the identifier passed on.
        EXPECT_NE(popup->accessibleName(), QString::fromLatin1(id));
        EXPECT_NE(popup->focusPolicy() & Qt::TabFocus, 0) << id;
    }
    EXPECT_EQ(control<QCheckBox>("AX_HOVER_TEXT_ACTIVATION_LOCK_MODE")->accessibleName(),
              "Activation lock");
    control<QPushButton>("AX_HOVER_TEXT_COLORS_DISCLOSURE");
    control<QPushButton>("AX_HOVER_TEXT_COLORS_BUTTON");

    auto* sizes = control<QComboBox>("AX_HOVER_TEXT_FONT_SIZE");
    ASSERT_EQ(sizes->count(), 7);
    EXPECT_EQ(sizes->itemText(0), "14 pt");
    EXPECT_EQ(sizes->itemText(6), "128 pt");
    auto* modifier = control<QComboBox>("AX_HOVER_TEXT_MODIFIER");
    EXPECT_EQ(modifier->itemText(2), "Super");
    auto* family = control<QComboBox>("AX_HOVER_TEXT_FONT_FAMILY");
    EXPECT_EQ(family->itemData(0), QVariant(kDefault));
    // Two items come before the families, so the first family is at index 2;
    // ChoicesAreWrittenAtOnce relies on this.
    EXPECT_EQ(family->count(), 2 + testFontFamilies().size());
    auto* text = control<QComboBox>("AX_HOVER_TEXT_FG_COLOR");
    // A separator counts as an item in a QComboBox: 1 default + 8 colours + 1 separator + 1 custom
    // = 11, which puts the custom item at index 10.
    ASSERT_EQ(text->count(), 11);  // default, eight colours, separator, custom
    EXPECT_EQ(text->itemText(0), "Default");
    EXPECT_EQ(text->itemData(10), QVariant("global.custom"));
    EXPECT_FALSE(text->itemIcon(1).isNull());
}

TEST_F(HoverTextOptionsSheetTest, ControlsShowThePreferences) {
    // Several seeded values are ones the controls cannot show as they stand: size 500 is shown as
    // 400, modifier 5 as 2, and lock mode 3 as unchecked.
    BVHoverTextSetFontSize(500);
    BVHoverTextSetModifier(5);
    BVHoverTextSetActivationLockMode(3);
    BVHoverTextSetTypingWindowPosition(4);
    BVHoverTextSetCustomFontColor(colorDict(1, 1, 0, 1));       // yellow
    BVHoverTextSetCustomBackgroundColor(colorDict(0.2, 0.3, 0.4, 1));  // not a named colour
    sheet.prepareToShow();

    EXPECT_EQ(control<QComboBox>("AX_HOVER_TEXT_FONT_SIZE")->currentText(), "400 pt");
    EXPECT_EQ(control<QComboBox>("AX_HOVER_TEXT_MODIFIER")->currentData(), QVariant(2));  // 5 reads as Super
    EXPECT_FALSE(control<QCheckBox>("AX_HOVER_TEXT_ACTIVATION_LOCK_MODE")->isChecked());
    EXPECT_EQ(control<QComboBox>("AX_HOVER_TYPING_ENTRY_LOCATION")->currentData(), QVariant(100));  // typing off
    EXPECT_EQ(control<QComboBox>("AX_HOVER_TEXT_FG_COLOR")->currentText(), "Yellow");
    // A stored colour that matches none of the named ones selects the custom item, and that last
    // item gets a swatch as its icon.
    auto* background = control<QComboBox>("AX_HOVER_TEXT_BG_COLOR");
    EXPECT_EQ(background->currentData(), QVariant("global.custom"));
    EXPECT_FALSE(background->itemIcon(background->count() - 1).isNull());
    EXPECT_EQ(control<QComboBox>("AX_HOVER_TEXT_BORDER_COLOR")->currentText(), "Default");

    // The colour rows show because colours are customised.
    EXPECT_FALSE(background->parentWidget()->isHidden());
    // The dialog is not open here, so isVisible would be false for every row. isHidden tells
    // whether the row itself was hidden. This row and the colour rows take turns: one shows while
    // the other is hidden.
    EXPECT_TRUE(control<QPushButton>("AX_HOVER_TEXT_COLORS_BUTTON")->parentWidget()->isHidden());
    EXPECT_TRUE(control<QPushButton>("AX_HOVER_TEXT_COLORS_DISCLOSURE")->isChecked());

    // The stored position 4 has not changed since the first load. Turning typing on is what makes
    // the pop-up show it instead of 100.
    BVHoverTypingSetEnabled(true);
    BVHoverTextSetActivationLockMode(1);
    BVHoverTextSetCustomBackgroundColor({});
    sheet.prepareToShow();
    EXPECT_EQ(control<QComboBox>("AX_HOVER_TYPING_ENTRY_LOCATION")->currentData(), QVariant(4));
    EXPECT_TRUE(control<QCheckBox>("AX_HOVER_TEXT_ACTIVATION_LOCK_MODE")->isChecked());
    EXPECT_EQ(background->currentText(), "Default");
    EXPECT_TRUE(background->itemIcon(background->count() - 1).isNull());  // the custom swatch goes
}

// With no custom colours stored, the rows start folded away. The button unfolds them and
// disappears with its own row; the disclosure folds them again.
TEST_F(HoverTextOptionsSheetTest, ColourRowsStartHiddenAndTheButtonsToggleThem) {
    sheet.prepareToShow();
    auto* rowOfText = control<QComboBox>("AX_HOVER_TEXT_FG_COLOR")->parentWidget();
    auto* colours = control<QPushButton>("AX_HOVER_TEXT_COLORS_BUTTON");
    EXPECT_TRUE(rowOfText->isHidden());
    EXPECT_FALSE(colours->parentWidget()->isHidden());
    colours->click();
    EXPECT_FALSE(rowOfText->isHidden());
    EXPECT_TRUE(colours->parentWidget()->isHidden());
    control<QPushButton>("AX_HOVER_TEXT_COLORS_DISCLOSURE")->click();
    EXPECT_TRUE(rowOfText->isHidden());
}

TEST_F(HoverTextOptionsSheetTest, TypedFontSizesAreWrittenWithinTheFontBounds) {
    sheet.prepareToShow();
    // The order matters for "big": the size before it is 400, so the 12 shows that unreadable text
    // gives the lower bound and does not keep the old size. The "pt" suffix is accepted with or
    // without a space.
    const std::pair<const char*, double> cases[] = {{"8", 12}, {"13", 13}, {"500 pt", 400}, {"big", 12}, {" 24pt", 24}};
    for (const auto& [typed, written] : cases) {
        SCOPED_TRACE(typed);
        typeFontSize(typed);
        EXPECT_EQ(BVHoverTextFontSize(), written);
    }
    // The field is rewritten in its standard form after each entry: " 24pt" becomes "24 pt", and
    // 500 becomes the 400 that was written.
    EXPECT_EQ(control<QComboBox>("AX_HOVER_TEXT_FONT_SIZE")->currentText(), "24 pt");
    typeFontSize("500");
    EXPECT_EQ(control<QComboBox>("AX_HOVER_TEXT_FONT_SIZE")->currentText(), "400 pt");
}

// Each choice is read back from the preferences straight after it is made, with no press of OK in
// between.
TEST_F(HoverTextOptionsSheetTest, ChoicesAreWrittenAtOnce) {
    sheet.prepareToShow();
    chooseData(control<QComboBox>("AX_HOVER_TEXT_MODIFIER"), 2);
    EXPECT_EQ(BVHoverTextCurrentModifier(), 2);
    control<QCheckBox>("AX_HOVER_TEXT_ACTIVATION_LOCK_MODE")->click();
    EXPECT_EQ(BVHoverTextCurrentActivationLockMode(), 1);

    auto* family = control<QComboBox>("AX_HOVER_TEXT_FONT_FAMILY");
    // A machine with no font families has only the two leading items, so there is nothing to pick.
    if (family->count() > 2) {
        choose(family, 2);
        EXPECT_EQ(Sheet::getFontFromPreferences(), family->itemText(2));
        choose(family, 0);
        EXPECT_EQ(Sheet::getFontFromPreferences(), kDefault);
    }

    // Typing must be on first, since with it off the pop-up shows 100 whatever position is stored.
    BVHoverTypingSetEnabled(true);
    auto* location = control<QComboBox>("AX_HOVER_TYPING_ENTRY_LOCATION");
    chooseData(location, 2);
    EXPECT_EQ(BVHoverTextCurrentTypingWindowPosition(), 2);
    chooseData(location, 100);
    EXPECT_EQ(BVHoverTextCurrentTypingWindowPosition(), 100);

    auto* border = control<QComboBox>("AX_HOVER_TEXT_BORDER_COLOR");
    chooseData(border, QColor::fromRgbF(0, 1, 1));
    EXPECT_EQ(Sheet::colorPrefForPopup(kHoverTextBorderColorAxId), QColor::fromRgbF(0, 1, 1));
    EXPECT_EQ(border->currentText(), "Cyan");
    chooseData(border, kDefault);
    EXPECT_EQ(BVHoverTextCopyBorderColor(), QVariantMap());
}

TEST_F(HoverTextOptionsSheetTest, CustomColoursComeFromTheColourPanel) {
    sheet.prepareToShow();
    auto* highlight = control<QComboBox>("AX_HOVER_TEXT_ELEMENT_COLOR");
    // Choosing the custom item only opens the panel. Until a colour is accepted, the pop-up must
    // go on showing the stored choice.
    chooseData(highlight, "global.custom");
    EXPECT_FALSE(BVHoverTextCopyElementHighlightColor().has_value());  // nothing written yet
    EXPECT_EQ(highlight->currentText(), "Default");                     // back to what is stored

    auto* panel = sheet.window()->findChild<QColorDialog*>("colorPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    const QColor picked(64, 128, 192);
    // The colour is set before the panel is dismissed, so this shows that moving through colours
    // writes nothing and only accepting does.
    panel->setCurrentColor(picked);
    panel->reject();   // Escape keeps nothing
    EXPECT_FALSE(BVHoverTextCopyElementHighlightColor().has_value());
    EXPECT_EQ(highlight->currentText(), "Default");
    // The same panel pointer is used for the second round, so the controller must keep the panel
    // after a dismissal.
    chooseData(highlight, "global.custom");
    panel->setCurrentColor(picked);
    panel->accept();
    // This comparison is exact, so the 8-bit channels must survive being stored as fractions and
    // read back.
    EXPECT_EQ(Sheet::colorPrefForPopup(kHoverTextElementHighlightColorAxId), picked);
    EXPECT_EQ(highlight->currentData(), QVariant("global.custom"));
}

TEST_F(HoverTextOptionsSheetTest, OkClosesTheSheetAndWritesNothing) {
    sheet.prepareToShow();
    // open() returns at once, where exec() would block the test. The snapshot is taken after it,
    // so the comparison covers only the click.
    sheet.window()->open();
    const QVariantMap before = store().values(BVPreferencesDomain);
    control<QPushButton>("OK")->click();
    EXPECT_FALSE(sheet.window()->isVisible());
    EXPECT_EQ(sheet.window()->result(), QDialog::Accepted);
    EXPECT_EQ(store().values(BVPreferencesDomain), before);
}

// The value is the number itself, not a share of the range: 36 between 12 and 400 must read as
// "36", not as about 6 percent.
TEST(HoverTextDefaultFontSizeSlider, AccessibilityValueIsTheNumber) {
    BVPHoverTextDefaultFontSizeSlider slider;
    slider.setRange(12, 400);
    slider.setValue(36);
    EXPECT_EQ(slider.accessibilityValueDescription(), "36");
    EXPECT_EQ(Vistra::accessibilityValueOf(&slider), QVariant("36"));
}
