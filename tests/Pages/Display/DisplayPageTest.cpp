/*
 * Drives the display page through its rows and checks what reaches the preference store, the model
 * and the screen. A typical test prepares stored values, forced values or feature flags, opens the
 * page, changes a row, settles and then reads the setting back through its BV getter. Changes from
 * outside take the other way: a value is written, its notification is posted and the row must
 * follow. Several tests stand between the page and its settings file (a write error, a held lock,
 * a truncated file, a named pipe) to see that a refused change is not shown as saved. Flags and
 * forced values come before showPage, because the page is built under them.
 */
#include "DisplayFixture.h"

#include "Pages/Display/BVPDisplayColorFilterSection.h"
#include "Pages/Display/BVPDisplayViewVistra.h"
#include "Pages/Display/BVPHueSlider.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Support/BVCursorRegistry.h"
#include "Platform/Support/BVDisplaySettings.h"
#include "Platform/Support/BVPreferences.h"
#include "Platform/Support/BVColorCodec.h"
#include "Support/AccessibilityAudit.h"
#include "Support/RowGeometry.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QColor>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QSlider>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <functional>
#include <map>
#include <gtest/gtest.h>

#include "Support/QtPrinters.h"

using Vistra::Inspector;

namespace {

class DisplayPageTest : public DisplayTest {
protected:
    Inspector showPage() { return openRegisteredPage(BVPPanel::display, QSize(700, 2400)); }
    // Answers null while the page holds no hue slider, so tests assert on the result before using
    // it.
    BVPHueSlider* hueSlider() { return pageWidget().findChild<BVPHueSlider*>(); }
};

} // namespace

TEST_F(DisplayPageTest, EveryRowShowsAndThePagePassesTheAudit) {
    Inspector page = showPage();
    for (const char* key :
         {"text", "pointer", "colorFilters", "AX_INVERT_COLOR", "AX_INVERT_COLOR_MODE", "AX_INCREASE_CONTRAST",
          "AX_REDUCE_TRANSPARENCY", "AX_DIFFERENTIATE_WITHOUT_COLOR", "AX_SHOW_WINDOW_TITLEBAR_ICONS",
          "AX_SHOW_TOOLBAR_BUTTON_SHAPES", "AX_MENU_FONT_SIZE", "AX_ENHANCE_CONTRAST", "AX_PREFERS_HORIZ_TEXT_LAYOUT",
          "AX_FIND_CURSOR", "AX_CURSOR_SIZE", "AX_POINTER_OUTLINE_COLOR", "AX_POINTER_FILL_COLOR",
          "AX_POINTER_RESET_COLOR", "AX_DISPLAY_FILTER_ENABLED", "AX_DISPLAY_FILTER_TYPE",
          "AX_DISPLAY_FILTER_INTENSITY"})
        EXPECT_TRUE(page.row(key).isShown()) << key;
    // A row that is not on the page can still be asked for: isShown answers false, which is how
    // absence is tested here.
    EXPECT_FALSE(page.row("AX_DIM_FLASHING").isShown()) << "photosensitivity is not allowed by default";
    EXPECT_FALSE(page.row("AX_DISPLAY_FILTER_TINT_COLOR").isShown());
    EXPECT_TRUE(page.row("AX_INVERT_COLOR_MODE").isDisabled()) << "inversion is off";
    EXPECT_TRUE(passesAccessibilityAudit(page.root().widget(), page));
}

TEST_F(DisplayPageTest, ForcedRowsLockAndTheAuditFindsThemLocked) {
    forceAccessibilityValues(services(), {{BVWhiteOnBlackKey, false},
                                          {BVContrastKey, 0.25},
                                          {BVCursorScaleKey, 2.0},
                                          {BVReduceTransparencyKey, true}});
    // The type is forced along with the hue because the tint row shows for one filter type alone;
    // the assertion below confirms that this one brings it up.
    forceDomainValues(QString::fromLatin1(BVColorFiltersDomain), {{"singleColorHue", 0.25}, {"type-1", 16}});
    Inspector page = showPage();
    ASSERT_TRUE(page.row("AX_DISPLAY_FILTER_TINT_COLOR").isShown());
    for (const char* key : {"AX_INVERT_COLOR", "AX_ENHANCE_CONTRAST", "AX_CURSOR_SIZE", "AX_REDUCE_TRANSPARENCY",
                            "AX_DISPLAY_FILTER_TYPE", "AX_DISPLAY_FILTER_TINT_COLOR"})
        EXPECT_TRUE(page.row(key).isDisabled()) << key;
    // A locked row refuses the change itself: set answers false instead of passing the value on.
    EXPECT_FALSE(page.row("AX_INVERT_COLOR").set(true));
    ASSERT_NE(hueSlider(), nullptr);
    // The hue is stored as a share of the wheel and the slider counts degrees: 0.25 * 360 = 90.
    EXPECT_EQ(hueSlider()->value(), 90);
    // The keys passed along are rows the audit has to find locked; the page tests without forced
    // values call it with no such list.
    EXPECT_TRUE(passesAccessibilityAudit(page.root().widget(), page,
                                         {"AX_INVERT_COLOR", "AX_ENHANCE_CONTRAST", "AX_CURSOR_SIZE",
                                          "AX_REDUCE_TRANSPARENCY", "AX_DISPLAY_FILTER_TINT_COLOR"}));
}

TEST_F(DisplayPageTest, RowsWriteThroughTheControllerAndFollowAnotherProcess) {
    Inspector page = showPage();
    ASSERT_TRUE(page.row("AX_REDUCE_TRANSPARENCY").set(true));
    EXPECT_TRUE(BVAppearanceReduceTransparency());
    ASSERT_TRUE(page.row("AX_INVERT_COLOR").set(true));
    settle();
    EXPECT_TRUE(BVWhiteOnBlackIsEnabled());
    // The mode row is disabled while inversion is off, so turning inversion on has to free it
    // without the page being opened again.
    EXPECT_FALSE(page.row("AX_INVERT_COLOR_MODE").isDisabled());

    // Stores the value and posts the notification in one step, as a change from outside arrives;
    // the page's own rows are not touched.
    writeAsAnotherProcess(services(), {{BVIncreaseContrastKey, true}},
                          BVAppearanceIncreaseContrastStatusDidChangeNotification);
    settle();
    EXPECT_TRUE(page.row("AX_INCREASE_CONTRAST").isOn());
    EXPECT_TRUE(page.row("AX_REDUCE_TRANSPARENCY").isOn());
    EXPECT_TRUE(page.row("AX_REDUCE_TRANSPARENCY").isDisabled()) << "increased contrast holds it on";
    // The greyed row says why, and stops saying so once contrast is back to normal.
    const QString why = "On while Increase contrast is on.";
    EXPECT_TRUE(page.rowWithText(why).isShown());
    // Reduce transparency was switched on by the user earlier in this test, so what ends here is
    // the hold on the row, not necessarily the setting.
    ASSERT_TRUE(page.row("AX_INCREASE_CONTRAST").set(false));
    settle();
    EXPECT_FALSE(page.row("AX_REDUCE_TRANSPARENCY").isDisabled());
    EXPECT_FALSE(page.rowWithText(why).isShown());
}

// A change the store refuses (the disk full, another program holding the
// file's lock) is not shown as saved: the contrast slider, moved by key or
// by an assistive action, shows the stored contrast again, and still does
// once the store would take a write again.
TEST_F(DisplayPageTest, ASliderWhoseWriteIsRefusedShowsTheStoredValueAgain) {
    auto& store = services().preferences();
    const QString file = store.filePath(QString::fromLatin1(BVPreferencesDomain));
    // Each case brings its own way to block the store and hands back the function that undoes it,
    // so the loop body is the same for both and decides when writes pass again.
    struct Case {
        const char* name;
        std::function<std::function<void()>()> refuse;   // answers what lets writes through again
    };
    const Case cases[] = {
        {"the disk full",
         [&] {
             // The hook answers an errno for a file about to be written; ENOSPC stands in for a
             // full disk without filling one.
             store.setWriteErrorForTesting([](const QString&) { return ENOSPC; });
             return std::function<void()>([&] { store.setWriteErrorForTesting({}); });
         }},
        {"the lock held by another program",
         [&] {
             // Shortens the wait for the lock, so the store gives up quickly instead of holding up
             // the test for its normal time.
             store.setLockWaitForTesting(1);
             // An flock lock belongs to the open file description, not to the process, so this
             // separate open conflicts with the store's own even though both are in one program.
             const int held = ::open(QFile::encodeName(file + ".lock").constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
             EXPECT_EQ(::flock(held, LOCK_EX), 0);
             // The descriptor is captured by value because the local is gone when the function
             // runs; closing it releases the lock, as no other descriptor shares it.
             return std::function<void()>([&store, held] {
                 ::close(held);
                 // Puts the normal waiting time back, or later writes in this test would run with
                 // the shortened one.
                 store.setLockWaitForTesting(Platform::PreferenceStore::lockWaitMs);
             });
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Has to come before the refusal starts, while the store still takes writes. It also
        // resets the second round, as the first ends with 0.3 stored.
        BVEnhanceContrastSetLevel(0.0);
        Inspector page = showPage();
        auto* slider = qobject_cast<QSlider*>(page.row("AX_ENHANCE_CONTRAST").control());
        ASSERT_TRUE(slider);
        // From here until letThrough is called, writes to the settings are refused.
        const std::function<void()> letThrough = c.refuse();
        slider->setFocus();
        // Right would raise the slider from 0, so a value of 0 after settling shows that the move
        // was taken back.
        QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
        QApplication::sendEvent(slider, &right);
        settle();
        EXPECT_EQ(slider->value(), 0);
        EXPECT_EQ(page.row("AX_ENHANCE_CONTRAST").accessibleValue(), "0%");
        // The row accepts the value and set answers true; the refusal comes from the store, and
        // the slider returns to 0 once the page has settled.
        ASSERT_TRUE(page.row("AX_ENHANCE_CONTRAST").set(0.3));
        settle();
        EXPECT_EQ(slider->value(), 0);
        EXPECT_DOUBLE_EQ(model().displayContrast.get(), 0.0);
        letThrough();
        // Gives a delayed retry time to run after the block is lifted: the refused 0.3 must not
        // turn up late, on the slider or in the store.
        scheduler().advance(3000);
        EXPECT_EQ(slider->value(), 0);
        EXPECT_DOUBLE_EQ(BVEnhanceContrastLevel(), 0.0);
        ASSERT_TRUE(page.row("AX_ENHANCE_CONTRAST").set(0.3));   // the store takes it again
        settle();
        EXPECT_NEAR(BVEnhanceContrastLevel(), 0.3, 1e-6);
        EXPECT_EQ(page.row("AX_ENHANCE_CONTRAST").accessibleValue(), "30%");
    }
}

// Another program rewrites the settings file in place (truncates it, then
// writes it again) and the user's change comes in between: it is refused,
// the switch shows what was last read, and once the file holds its old bytes
// again the switch shows what they say.
TEST_F(DisplayPageTest, AChangeRefusedWhileAnotherProgramRewritesTheFileLeavesTheSwitchShowingTheFile) {
    auto& store = services().preferences();
    const QString file = store.filePath(QString::fromLatin1(BVPreferencesDomain));
    // Written before the page opens, so the file exists with real content that can be saved here
    // and put back later.
    BVReduceTransparencySetEnabled(true);
    Inspector page = showPage();
    ASSERT_TRUE(page.row("AX_REDUCE_TRANSPARENCY").isOn());
    QFile held(file);
    ASSERT_TRUE(held.open(QIODevice::ReadOnly));
    const QByteArray bytes = held.readAll();
    held.close();

    writeFile(file, QByteArray());  // truncated: the other program is about to write
    // The count is taken just before the change, so the comparison below covers this one refusal
    // and not earlier ones.
    const quint64 refused = store.refusedWriteCount();
    // The result of set is left unchecked; the refusal count and the row's state after settling
    // are what matter.
    page.row("AX_REDUCE_TRANSPARENCY").set(false);
    settle();
    EXPECT_EQ(store.refusedWriteCount(), refused + 1);
    EXPECT_TRUE(page.row("AX_REDUCE_TRANSPARENCY").isOn()) << "as last read";

    writeFile(file, bytes);  // the same bytes again
    // Called directly, so the test does not depend on when a file system event would arrive.
    store.checkForOutsideChanges();  // what the folder watcher runs
    settle();
    EXPECT_TRUE(page.row("AX_REDUCE_TRANSPARENCY").isOn());
    EXPECT_TRUE(BVAppearanceReduceTransparency());
    // Lets later scheduled work run: the refused change must not be written after the file is
    // whole again.
    scheduler().advance(5000);
    EXPECT_TRUE(page.row("AX_REDUCE_TRANSPARENCY").isOn());
    // The empty file was a passing state of someone else's write, so the store must not have
    // treated it as damaged and moved it away.
    EXPECT_TRUE(store.setAsideFiles().empty());
}

// With something other than a file where the settings file should be (a
// named pipe), opening the page tells nothing (what it writes on its own is
// not the user's change), and the user's change is told naming that setting
// and what is wrong.
TEST_F(DisplayPageTest, WithAPipeForTheSettingsFileOnlyTheUsersChangeIsToldAsNotSaved) {
    auto& store = services().preferences();
    const QString file = store.filePath(QString::fromLatin1(BVPreferencesDomain));
    // The folder has to exist before mkfifo, which creates the pipe but not its parent
    // directories.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(file).absolutePath()));
    // The pipe is made before the page opens, so the first read of the settings already meets it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
    QStringList told;
    // Notes the refused keys of each failure, joined by commas. A cause other than NotARegularFile
    // adds a suffix, so the plain comparison below checks key and cause together.
    store.setWriteFailureObserver([&told](const Platform::PreferenceStore::WriteFailure& failure) {
        told << failure.keys.join(u',') + (failure.cause == Platform::PreferenceFileCause::NotARegularFile
                                               ? QString()
                                               : QStringLiteral(" (another cause)"));
    });
    Inspector page = showPage();
    settle();
    EXPECT_EQ(told, QStringList()) << "told on opening";

    page.row("AX_REDUCE_TRANSPARENCY").set(true);
    settle();
    EXPECT_FALSE(page.row("AX_REDUCE_TRANSPARENCY").isOn());
    // One entry with one key: the failure is told once, and settings the page writes on its own
    // are not mixed in.
    EXPECT_EQ(told, QStringList{BVReduceTransparencyKey});
    // The observer holds a reference to the local list and the store outlives this test body, so
    // it is taken off before the list goes.
    store.setWriteFailureObserver({});
    ::unlink(QFile::encodeName(file).constData());
}

TEST_F(DisplayPageTest, TheTintRowShowsOnlyForTheTintAndItsSliderWritesTheHue) {
    Inspector page = showPage();
    // Starts from a type without a tint, so that the row's appearance below is caused by the
    // change of type.
    ASSERT_TRUE(page.row("AX_DISPLAY_FILTER_TYPE").set(kBVColorFilterRed));
    settle();
    EXPECT_FALSE(page.row("AX_DISPLAY_FILTER_TINT_COLOR").isShown());
    ASSERT_TRUE(page.row("AX_DISPLAY_FILTER_TYPE").set(kBVColorFilterSingleColor));
    settle();
    ASSERT_TRUE(page.row("AX_DISPLAY_FILTER_TINT_COLOR").isShown());
    // A larger top means further down: the tint row stands below the intensity row.
    EXPECT_GT(topOf(page.row("AX_DISPLAY_FILTER_TINT_COLOR")), topOf(page.row("AX_DISPLAY_FILTER_INTENSITY")));
    BVPHueSlider* slider = hueSlider();
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->value(), 180) << "the stored default hue, half the wheel";
    EXPECT_EQ(slider->accessibleName(), QStringLiteral("Color"));

    slider->setFocus();
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    // One key press is one degree, from 180 to 181. The model keeps degrees while the stored hue
    // is the fraction 181/360.
    QApplication::sendEvent(slider, &right);
    EXPECT_DOUBLE_EQ(model().displayFilterTintHue.get(), 181.0);
    EXPECT_DOUBLE_EQ(BVColorFilterSingleColorHue(), 181.0 / 360.0);
    // Moving the slider in code takes the same path to the store as a key press: 180/360 = 0.5.
    slider->setValue(180);
    EXPECT_DOUBLE_EQ(BVColorFilterSingleColorHue(), 0.5);

    // Another process's hue moves the slider.
    services().preferences().setValue(QString::fromLatin1(BVColorFiltersDomain), "singleColorHue", 0.25);
    // The value alone is not enough for the page: the post tells it to read the hue again, and
    // 0.25 of the wheel puts the slider at 90.
    services().systemCenter().post(QString::fromLatin1(BVColorFilterSettingsDidChangeNotification));
    settle();
    EXPECT_EQ(slider->value(), 90);
}

TEST_F(DisplayPageTest, AnUpsideDownIntensityRangeDisablesTheRowAtItsValue) {
    // The lower end, 0.9, lies above the upper end, 0.1, so no position on a slider would be
    // valid. Set before the page opens, since the row is built from this range.
    BVColorFilterSimulateIntensityRange(kBVColorFilterGreen, 0.9, 0.1);
    storeFilters({{"type-1", kBVColorFilterGreen}, {"greenColorCorrectionIntensity", 0.5}});
    Inspector page = showPage();
    EXPECT_TRUE(page.row("AX_DISPLAY_FILTER_INTENSITY").isDisabled());
    // The stored 0.5 is shown as it is, not pulled to either end of the reversed range.
    EXPECT_DOUBLE_EQ(page.row("AX_DISPLAY_FILTER_INTENSITY").value().toDouble(), 0.5);
}

TEST_F(DisplayPageTest, IntensityMarksDivideTheTypesRangeInSix) {
    // Six equal steps need seven marks: (0.8 - 0.2) / 6 = 0.1, which gives 0.2, 0.3 and so on up
    // to 0.8.
    const auto marks = BVPDisplayColorFilterSection::intensityMarks(0.2, 0.8);
    ASSERT_EQ(marks.size(), 7u);
    for (int k = 0; k < 7; ++k) EXPECT_NEAR(marks[k].value, 0.2 + k * 0.1, 1e-12) << k;
    EXPECT_EQ(marks.front().label.raw(), QStringLiteral("display.colorFilter.intensity.low"));
    EXPECT_EQ(marks.back().label.raw(), QStringLiteral("display.colorFilter.intensity.high"));
    // The five inner marks carry no text; the labels belong to the two ends.
    for (int k = 1; k < 6; ++k) EXPECT_TRUE(marks[k].label.isEmpty()) << k;
}

TEST_F(DisplayPageTest, PointerColoursLoadWhenShownAndSendOnlyTheUsersPick) {
    BVAppearanceSetCursorOutlineColor(QColor(Qt::yellow));
    BVAppearanceSetCursorFillColor(QColor(Qt::darkBlue));
    // Setting the two colours above may itself be recorded, so the record is emptied here and what
    // follows counts from the opening of the page.
    BVCursorRegistryClearCalls();
    Inspector page = showPage();
    EXPECT_EQ(page.row("AX_POINTER_OUTLINE_COLOR").value().value<QColor>(), QColor(Qt::yellow));
    EXPECT_EQ(page.row("AX_POINTER_FILL_COLOR").value().value<QColor>(), QColor(Qt::darkBlue));
    EXPECT_TRUE(BVCursorRegistryCalls().isEmpty()) << "loading sends no colour";

    ASSERT_TRUE(page.row("AX_POINTER_FILL_COLOR").set(QColor(Qt::green)));
    EXPECT_EQ(BVAppearanceCopyCursorFillColor(), QColor(Qt::green));
    // The order matters: the old cursor is unregistered before the new one is registered, once for
    // a single pick.
    EXPECT_EQ(BVCursorRegistryCalls(), (QStringList{"unregister", "register"}));

    // Another process's colours show while the section is on screen.
    writeAsAnotherProcess(services(), {{BVCursorOutlineColorKey, BVColorCodec::encode(QColor(Qt::red))}},
                          BVAppearanceCursorStatusDidChangeNotification);
    settle();
    EXPECT_EQ(page.row("AX_POINTER_OUTLINE_COLOR").value().value<QColor>(), QColor(Qt::red));

    // By now the fill is green and the outline red, so the reset has real changes to undo: the
    // fill returns to black and no override remains.
    ASSERT_TRUE(page.row("AX_POINTER_RESET_COLOR").press());
    settle();
    EXPECT_EQ(page.row("AX_POINTER_FILL_COLOR").value().value<QColor>(), QColor(Qt::black));
    EXPECT_FALSE(BVAppearanceCursorIsOverridden());
}

TEST_F(DisplayPageTest, TextSizeAnchorsHaveNoTargetAndTheMenuKeyScrollsToTheLegacyPicker) {
    Inspector page = showPage();
    // The view is made straight from the model, so its anchor lookup can be asked without going
    // through navigation.
    const BVPDisplayViewVistra view(model());
    for (const char* anchor : {"AX_FONT_SIZE", "ax_font_size", "AX_MENU_FONT_SIZE", "AX_MENU_BAR_FONT_SIZE_MAX"})
        EXPECT_FALSE(view.deepLinkTarget(QString::fromLatin1(anchor)).has_value()) << anchor;
    // Goes through the navigation itself, in lower case. Without custom fonts the key leads to a
    // row on the page, so no sheet may open.
    reveal(QStringLiteral("ax_menu_font_size"));
    EXPECT_TRUE(page.row("AX_MENU_FONT_SIZE").isShown());
    EXPECT_EQ(page.openSheetCount(), 0);
}

TEST_F(DisplayPageTest, PhotosensitivityShowsWithItsFlagUnderItsOwnTitle) {
    enableFlag(AccessibilityRuntimeFeatureFlag::PhotosensitiveMitigation);
    Inspector page = showPage();
    ASSERT_TRUE(page.row("AX_DIM_FLASHING").isShown());
    EXPECT_EQ(page.row("AX_DIM_FLASHING").text(), QStringLiteral("Dim flashing lights"));
    ASSERT_TRUE(page.row("AX_DIM_FLASHING").set(true));
    EXPECT_TRUE(BVSettingsPhotosensitiveMitigationEnabled());
}

TEST_F(DisplayPageTest, UnderCustomFontsWithMenusCoveredTheLegacyMenuPickerStaysAwayForTheLifeOfThePage) {
    enableFlag(AccessibilityRuntimeFeatureFlag::CustomFonts);
    enableFlag(AccessibilityRuntimeFeatureFlag::LargeMenus);
    Inspector page = showPage();
    EXPECT_FALSE(page.row("AX_MENU_FONT_SIZE").isShown());
    EXPECT_TRUE(page.row("AX_PREFERS_HORIZ_TEXT_LAYOUT").isShown());
    // Menus stop being covered while the page is open. If the choice were made again at the
    // rebuild below, the legacy picker would come up in the middle of use.
    BVSetIncludeMenus(false);
    model().showWindowTitlebarIcons = true;  // a change that rebuilds the page
    settle();
    EXPECT_FALSE(page.row("AX_MENU_FONT_SIZE").isShown());
}

TEST_F(DisplayPageTest, UnderCustomFontsTheTextSizeRowShowsAndItsAnchorsOpenItsSheets) {
    enableFlag(AccessibilityRuntimeFeatureFlag::CustomFonts);
    enableFlag(AccessibilityRuntimeFeatureFlag::LargeMenus);
    Inspector page = showPage();
    ASSERT_TRUE(page.row("AX_FONT_SIZE").isShown());
    EXPECT_TRUE(passesAccessibilityAudit(page.root().widget(), page));

    const BVPDisplayViewVistra view(model());
    // Pairs an anchor with the row whose sheet it leads to. Several anchors share a target, and a
    // null target means that the key belongs to an ordinary row without a sheet.
    const struct {
        const char* anchor;
        const char* target;  // none: nullptr
    } links[] = {
        {"AX_FONT_SIZE", "AX_FONT_SIZE"},
        {"ax_font_size_slider", "AX_FONT_SIZE"},
        {"AX_MENU_FONT_SIZE", "AX_MENU_FONT_SIZE"},
        {"menuoptions", "AX_MENU_FONT_SIZE"},
        {"AX_MENU_BAR_FONT_SIZE_MAX", "AX_MENU_FONT_SIZE"},
        {"AX_INVERT_COLOR", nullptr},
        {"colorFilters", nullptr},
    };
    for (const auto& link : links) {
        const auto target = view.deepLinkTarget(QString::fromLatin1(link.anchor));
        // Asserted, not just expected, because the target is dereferenced below and an empty
        // optional must not get that far.
        ASSERT_EQ(target.has_value(), link.target != nullptr) << link.anchor;
        if (link.target) {
            EXPECT_EQ(target->text(), QString::fromLatin1(link.target)) << link.anchor;
        }
    }
    // The menu options sheet's keys name its row whether LargeMenus is on or not.
    enableFlag(AccessibilityRuntimeFeatureFlag::LargeMenus, false);
    // Asks the same view again after the flag has changed, and in lower case, so the answer may
    // depend neither on LargeMenus nor on the spelling of the key.
    const auto withoutLargeMenus = view.deepLinkTarget(QStringLiteral("ax_menu_bar_font_size_max"));
    ASSERT_TRUE(withoutLargeMenus.has_value());
    EXPECT_EQ(withoutLargeMenus->text(), QStringLiteral("AX_MENU_FONT_SIZE"));
    // Put back on for the second half, which opens the menu options sheet.
    enableFlag(AccessibilityRuntimeFeatureFlag::LargeMenus);

    reveal(QStringLiteral("ax_font_size_slider"));
    EXPECT_EQ(page.openSheetCount(), 1);
    page.sheet().cancel();
    settle();
    // Clears the first link before the second is followed, so the count of two below comes from
    // the new link alone and not from a sheet left open.
    resetNavigation();
    settle();
    reveal(QStringLiteral("ax_menu_font_size"));
    EXPECT_EQ(page.openSheetCount(), 2) << "the menu options over the text-size sheet";
}

namespace {

// Every preference file below root, with its bytes.
std::map<QString, QByteArray> displayPreferenceFiles(const QString& root) {
    // Keyed by path, so comparing two of these maps finds a file added or removed as well as one
    // whose bytes changed. A file that cannot be opened is left out.
    std::map<QString, QByteArray> files;
    QDirIterator it(root, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        if (f.open(QIODevice::ReadOnly)) files[path] = f.readAll();
    }
    return files;
}

// The texts a person reads or hears on a page: titles, labels, names and descriptions.
QStringList displayShownTexts(const QWidget* root) {
    QStringList texts;
    // Walks the descendants whether they are visible or not; the root's own texts are not
    // included.
    for (const QWidget* w : root->findChildren<QWidget*>()) {
        if (const auto* b = qobject_cast<const QAbstractButton*>(w)) texts << b->text();
        if (const auto* l = qobject_cast<const QLabel*>(w)) texts << l->text();
        texts << w->accessibleName() << w->accessibleDescription() << w->toolTip();
    }
    // Widgets without a name, description or tooltip add empty strings, which are removed together
    // here.
    texts.removeAll(QString());
    return texts;
}

} // namespace

TEST_F(DisplayPageTest, OnAFreshProfileTheFilterTypeIsTheDefaultOneAndTheIntensitySliderWritesIt) {
    Inspector page = showPage();
    EXPECT_EQ(page.row("AX_DISPLAY_FILTER_TYPE").value().toInt(), kBVColorFilterGrayscale);
    EXPECT_EQ(page.row("AX_DISPLAY_FILTER_TYPE").accessibleValue(), QStringLiteral("Grayscale"));
    // The intensity is stored under a key of the current type, so with grayscale showing it must
    // land in grayscaleIntensity.
    ASSERT_TRUE(page.row("AX_DISPLAY_FILTER_INTENSITY").set(0.4));
    settle();
    EXPECT_EQ(storedFilter("grayscaleIntensity"), QVariant(0.4));  // as the slider shows it
    EXPECT_FALSE(storedFilter("type-1").isValid()) << "the default type is not written for the user";

    // A stored type shows as stored, and its intensity is the one written.
    storeFilters({{"type-1", kBVColorFilterBlue}});
    services().systemCenter().post(QString::fromLatin1(BVColorFilterSettingsDidChangeNotification));
    settle();
    EXPECT_EQ(page.row("AX_DISPLAY_FILTER_TYPE").value().toInt(), kBVColorFilterBlue);
    ASSERT_TRUE(page.row("AX_DISPLAY_FILTER_INTENSITY").set(0.6));
    settle();
    EXPECT_EQ(storedFilter("blueColorCorrectionIntensity"), QVariant(0.6));
    // Changing blue's intensity leaves the earlier grayscale value alone, as each type keeps its
    // own.
    EXPECT_EQ(storedFilter("grayscaleIntensity"), QVariant(0.4));  // as the slider shows it
}

TEST_F(DisplayPageTest, OpeningThePageWritesNothing) {
    enableFlag(AccessibilityRuntimeFeatureFlag::CustomFonts);
    enableFlag(AccessibilityRuntimeFeatureFlag::LargeMenus);
    enableFlag(AccessibilityRuntimeFeatureFlag::PhotosensitiveMitigation);
    // Increased contrast holds reduce transparency on, and it is on already.
    services().preferences().setValue("com.orvelle.brivel", BVIncreaseContrastKey, true);
    // Both values are stored in advance, so the rule that ties them already holds and opening the
    // page has nothing to correct.
    services().preferences().setValue("com.orvelle.brivel", BVReduceTransparencyKey, true);
    // Taken after the set-up has written its values and before the page is made; a snapshot any
    // earlier would count the set-up as a change.
    const auto before = displayPreferenceFiles(root());
    Inspector page = showPage();
    ASSERT_TRUE(page.row("AX_FONT_SIZE").isShown());
    ASSERT_TRUE(page.row("AX_FONT_SIZE").press());
    settle();
    // Closes the text-size sheet by its default button with nothing altered in it, so confirming
    // an untouched sheet must not write either.
    page.sheet().pressDefault();
    settle();
    EXPECT_EQ(displayPreferenceFiles(root()), before);
}

TEST_F(DisplayPageTest, ThePageSpeaksOneSpelling) {
    Inspector page = showPage();
    // The tint brings one more row onto the page, so its texts are searched too.
    ASSERT_TRUE(page.row("AX_DISPLAY_FILTER_TYPE").set(kBVColorFilterSingleColor));
    settle();
    QStringList british;
    for (const QString& text : displayShownTexts(&pageWidget()))
        if (text.contains(QStringLiteral("colour"), Qt::CaseInsensitive) ||
            text.contains(QStringLiteral("grey"), Qt::CaseInsensitive))
            british << text;
    EXPECT_TRUE(british.isEmpty()) << british.join(u'|').toStdString();
    EXPECT_EQ(page.row("colorFilters").text(), QStringLiteral("Color filters"));
}

TEST_F(DisplayPageTest, ARadioButtonChosenThroughItsAccessibleActionIsSaved) {
    Inspector page = showPage();
    // The mode row is disabled until inversion is on, and its radio button could not be chosen
    // before that.
    ASSERT_TRUE(page.row("AX_INVERT_COLOR").set(true));
    settle();
    // The saved function reads the stored setting and not the button, so a button that merely
    // looks checked does not pass.
    const struct {
        const char* row;
        const char* option;
        std::function<bool()> saved;
    } radios[] = {
        {"AX_INVERT_COLOR_MODE", "Classic invert (inverts everything)", [] { return BVAppearanceClassicInvert(); }},
        {"AX_MENU_FONT_SIZE", "Large", [] { return BVPDisplayViewController::_menubarFontSize() == 2; }},
    };
    for (const auto& r : radios) {
        SCOPED_TRACE(r.row);
        // The option must not be in force yet, or the check after the action would prove nothing.
        ASSERT_FALSE(r.saved());
        QRadioButton* radio = nullptr;
        // Finds the button by its visible text within the row; if no option has that text, the
        // pointer stays null and the assertion below stops the test.
        for (QRadioButton* b : page.row(r.row).widget()->findChildren<QRadioButton*>())
            if (b->text() == QString::fromLatin1(r.option)) radio = b;
        ASSERT_NE(radio, nullptr);
        QAccessibleInterface* access = QAccessible::queryAccessibleInterface(radio);
        ASSERT_TRUE(access && access->actionInterface());
        const QStringList actions = access->actionInterface()->actionNames();
        // Checkable buttons may offer toggle instead of press, so the action is taken from what
        // the button lists, with toggle preferred.
        const QString action = actions.contains(QAccessibleActionInterface::toggleAction())
                                   ? QAccessibleActionInterface::toggleAction()
                                   : QAccessibleActionInterface::pressAction();
        ASSERT_TRUE(actions.contains(action)) << actions.join(u',').toStdString();
        // Runs the action through the accessibility interface, as assistive technology does, with
        // no mouse or key event. This must save the choice as well as check the button.
        access->actionInterface()->doAction(action);
        settle();
        EXPECT_TRUE(r.saved());
        EXPECT_TRUE(radio->isChecked());
    }
}
