/*
 * Loads an entry from a stored user profile, changes its fields and checks what reaches the
 * caption store. A field change tells the delegate at once, and the delegate calls saveToPrefs(),
 * so a plain assignment in a test is enough to write the profile. Fonts pass through a translation
 * both ways, between the names the fields show and the faces the store keeps, and that depends on
 * the installed fonts, which the fixture scripts before it makes the profile.
 */
#include "Pages/Captions/BVPCaptioningProfileListEntry.h"
#include "Platform/FontFaces.h"
#include "Platform/Support/BVCaptionAppearance.h"
#include "Support/PageTestSupport.h"
#include "Support/TestServices.h"

#include <QObject>
#include <gtest/gtest.h>

using Caption = BVCaptionAppearance;

namespace {

// Stands in for the page controller: saves every entry it is told of.
class CaptionEntrySavingDelegate : public QObject, public BVPCaptioningProfileDelegate {
public:
    // Saving from inside the notification must not report a further change, or the exact counts in
    // the tests would not hold.
    void updatedProfile(BVPCaptioningProfileListEntry* entry) override {
        ++told;
        entry->saveToPrefs();
    }
    int told = 0;
};

class CaptionProfileEntryTest : public ServicesTest {
protected:
    // The scripted fonts matter to the tests: Courier New has no bold, DejaVu Sans calls its plain
    // face Book, and Times New Roman is left out on purpose. The profile is a created one because
    // built-in styles cannot be edited.
    void SetUp() override {
        Platform::fontFaces().script(QList<Platform::FontFaces::Face>{
            {QStringLiteral("Helvetica"), {QStringLiteral("Regular"), QStringLiteral("Bold")}},
            {QStringLiteral("Courier"), {QStringLiteral("Regular"), QStringLiteral("Bold")}},
            {QStringLiteral("Courier New"), {QStringLiteral("Regular")}},
            {QStringLiteral("DejaVu Sans"), {QStringLiteral("Book"), QStringLiteral("Bold")}},
        });
        Caption::resetToDefaults();
        id = Caption::createProfile(QString::fromLatin1(Caption::defaultProfileID)).value();
        Caption::setProfileName(id, QStringLiteral("Mine"));
    }
    // Each call reads the store afresh into a new entry. The delegate is attached after loading,
    // so the count starts with the first change a test makes.
    std::shared_ptr<BVPCaptioningProfileListEntry> load() {
        auto entry = BVPCaptioningProfileListEntry::createWithProfileID(id);
        entry->setDelegate(&delegate);
        return entry;
    }
    // Reads the raw stored value, past the Caption getters. A missing profile or key gives an
    // invalid value.
    QVariant profileValue(const QString& key) {
        return stored(QString::fromLatin1(Caption::domain), Caption::profilesKey).toMap().value(id).toMap().value(key);
    }

    QString id;
    CaptionEntrySavingDelegate delegate;
};

} // namespace

TEST_F(CaptionProfileEntryTest, TextSizesReadAndWriteByTheirTable) {
    // The sizes are numbered from 0 to 4 and stored as number times 10 plus 20, so extra small is
    // 20 and extra large 60. Anything outside the table, such as 45 or 100, reads as medium.
    const std::pair<int, BVPCaptioningTextSize> reads[] = {
        {20, BVPCaptioningTextSize::extraSmall}, {30, BVPCaptioningTextSize::small},
        {40, BVPCaptioningTextSize::medium},     {45, BVPCaptioningTextSize::medium},
        {100, BVPCaptioningTextSize::medium},    {50, BVPCaptioningTextSize::large},
        {60, BVPCaptioningTextSize::extraLarge}};
    for (const auto& [size, expected] : reads) {
        Caption::setRelativeCharacterSize(id, size);
        auto entry = load();
        EXPECT_EQ(entry->textSize.get(), expected) << size;
        entry->saveToPrefs();
        // Saving writes the table's size and not the one read: a stored 45 loads as medium, number
        // 2, and is saved as 2 * 10 + 20 = 40.
        EXPECT_EQ(Caption::relativeCharacterSize(id), int(expected) * 10 + 20) << size;
    }
    // Numbers outside 0 to 4 convert to the medium size, 40, whereas making a text size from the
    // raw number 5 gives none.
    EXPECT_EQ(BVPCaptioningTextSizeToRelativeSize(7), 40);
    EXPECT_EQ(BVPCaptioningTextSizeToRelativeSize(-1), 40);
    EXPECT_FALSE(BVPCaptioningTextSizeFromRaw(5).has_value());
}

TEST_F(CaptionProfileEntryTest, EachFieldChangeRewritesTheProfileButNotWhileUpdatingProgrammatically) {
    auto entry = load();
    entry->textSize = BVPCaptioningTextSize::extraLarge;
    EXPECT_EQ(delegate.told, 1);
    EXPECT_EQ(profileValue("RelativeCharacterSize"), 60);

    // The field does change here, but the delegate is not told, so nothing is saved and the store
    // keeps its old edge style.
    entry->updateProgrammatically([&] { entry->edgeStyle = 5; });
    EXPECT_EQ(delegate.told, 1);
    EXPECT_NE(profileValue("EdgeStyle"), 5);

    entry->cursiveFontOverride = true;
    // Style 6 is the cursive one. Going through all the styles shows that no other override was
    // switched on with it.
    for (int style = 0; style < Caption::fontStyleCount; ++style)
        EXPECT_EQ(Caption::isFontOverridden(id, style), style == 6) << style;

    // A copy keeps the delegate but tells nobody while it is made.
    auto copy = entry->copy();
    // The two are the changes of text size and cursive override; making the copy adds none.
    EXPECT_EQ(delegate.told, 2);
    EXPECT_EQ(copy->delegateObject(), &delegate);
    EXPECT_TRUE(copy->cursiveFontOverride.get());
}

TEST_F(CaptionProfileEntryTest, FontsGoThroughTheCaptionFacesAndTheSystemFontKinds) {
    auto entry = load();
    // Helvetica is stored by its bold face although Regular is installed, while DejaVu Sans
    // further down is stored by its plain face although it has a bold one.
    entry->proportionalFont = QStringLiteral("Helvetica");
    EXPECT_EQ(profileValue("Font4"), QStringLiteral("Helvetica-Bold"));
    entry->monospaceFont = BVPCaptioningProfileListEntry::systemMonoFontText();
    // The system's monospace font is kept as a kind number instead of a face name.
    EXPECT_EQ(Caption::font(id, 3).systemFontKind, 2);
    entry->casualFont = QStringLiteral("DejaVu Sans");
    EXPECT_EQ(profileValue("Font5"), QStringLiteral("DejaVuSans"));

    // A second entry, loaded from the store, must turn the stored faces and the kind back into the
    // names that were chosen.
    auto again = load();
    EXPECT_EQ(again->proportionalFont.get(), QStringLiteral("Helvetica"));
    EXPECT_EQ(again->monospaceFont.get(), BVPCaptioningProfileListEntry::systemMonoFontText());
    EXPECT_EQ(again->casualFont.get(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(postScriptNameByCaptionFace().value(QStringLiteral("IowanOldStyle-Bold")),
              QStringLiteral("IowanOldStyle-Regular"));
}

TEST_F(CaptionProfileEntryTest, SubstitutedFontsAreWrittenOnlyWithALaterChange) {
    // Courier-Bold is shown as Courier New although Courier is installed, and an empty face is
    // shown as the default of its style. Loading alone leaves the stored face as it was.
    Caption::setFont(id, 1, QStringLiteral("Courier-Bold"));
    Caption::setFont(id, 2, QString());
    auto entry = load();
    EXPECT_EQ(entry->monospaceSerifFont.get(), QStringLiteral("Courier New"));
    EXPECT_EQ(entry->proportionalSerifFont.get(), QStringLiteral("Times New Roman"));
    EXPECT_EQ(Caption::font(id, 1).postScriptName, QStringLiteral("Courier-Bold"));

    // A change to an unrelated field saves the whole entry, and the substituted font is written
    // along with it.
    entry->edgeStyle = 2;
    EXPECT_EQ(Caption::font(id, 1).postScriptName, QStringLiteral("CourierNew"));
    // Times New Roman is not installed here: no face is written for it.
    EXPECT_EQ(Caption::font(id, 2).postScriptName, QString());
}

TEST_F(CaptionProfileEntryTest, AStoredFaceThisMachineLacksSurvivesSavesOfOtherFields) {
    Caption::setFont(id, 7, QStringLiteral("SmallCapsPro-Bold"));
    auto entry = load();
    // A face that is not installed loads as an empty field. Saving that empty field must leave the
    // stored name alone, or renaming the profile would lose the user's font.
    EXPECT_EQ(entry->smallCapitalFont.get(), QString());
    entry->name = QStringLiteral("Renamed");
    EXPECT_EQ(Caption::font(id, 7).postScriptName, QStringLiteral("SmallCapsPro-Bold"));
    EXPECT_EQ(Caption::profileName(id), QStringLiteral("Renamed"));

    // Choosing a font for the style replaces it.
    entry->smallCapitalFont = QStringLiteral("Helvetica");
    EXPECT_EQ(Caption::font(id, 7).postScriptName, QStringLiteral("Helvetica-Bold"));
}
