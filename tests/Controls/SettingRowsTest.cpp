#include "ControlsFixture.h"

#include "Controls/BVPForcedReason.h"
#include "Controls/BVPSettingRows.h"
#include "Controls/BVPSlider.h"
#include "Framework/Host/SettingsHostFramework.h"
#include "Pages/Display/DisplayNavKeys.h"
#include "Platform/Log.h"
#include "Platform/NotificationCenter.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Support/BVField.h"
#include "Support/AccessibilityAudit.h"
#include "Support/PageTestSupport.h"
#include "Support/PreferenceWriters.h"
#include "Vistra/Layout.h"
#include "Vistra/Picker.h"
#include "Vistra/Section.h"
#include "Vistra/Toggle.h"

#include <QAccessible>
#include <QRadioButton>
#include <QSlider>
#include <cerrno>
#include <functional>
#include <memory>
#include <gtest/gtest.h>

namespace {
const BVSettingsDomain kRowsDomain{"com.orvelle.brivel.rowsTestSettingsDidChange"};

class RowsModel : public BVFieldOwner {
public:
    BVField<bool> flag{this, "rowsTestFlag", kRowsDomain, false};
    BVField<int> choice{this, "rowsTestChoice", kRowsDomain, 0};
    BVField<double> level{this, "rowsTestLevel", kRowsDomain, 0.0};
    RowsModel() { loadStoredFields(); }
};

class SettingRowsTest : public ControlsTest {
protected:
    void showRows(RowsModel& m) {
        host([&m] {
            return Vistra::View(Vistra::Section{
                BVPSettingToggle("Flag", m.flag, DisplayNavKeys::AX_INVERT_COLOR),
                BVPSettingPicker("Choice", m.choice, {Vistra::Option("One", 0), Vistra::Option("Two", 1)},
                                 DisplayNavKeys::AX_REDUCE_TRANSPARENCY),
                BVPSettingSlider(BVPSlider{"Level", DisplayNavKeys::AX_INCREASE_CONTRAST, {}, {0, 1}, {}, {}, {}, {}}, m.level),
            });
        },
             {&m});
    }
    int writesPosted() const { return _writes; }
    void countWrites() {
        services().distributedCenter().addObserver(this, QString::fromLatin1(kRowsDomain.changedNotification),
                                                   [this](const Platform::Notification&) { ++_writes; });
    }
    void TearDown() override {
        services().distributedCenter().removeObserver(this);
        ControlsTest::TearDown();
    }

private:
    int _writes = 0;
};
} // namespace

TEST_F(SettingRowsTest, EveryKindOfRowIsLockedWithItsReasonWhileItsKeyIsForced) {
    forceAccessibilityValues(services(), {{"rowsTestFlag", true}, {"rowsTestChoice", 1}, {"rowsTestLevel", 0.75}});
    RowsModel m;
    showRows(m);
    const struct {
        const char* key;
        QVariant shown;
    } rows[] = {{"AX_INVERT_COLOR", true}, {"AX_REDUCE_TRANSPARENCY", 1}, {"AX_INCREASE_CONTRAST", 0.75}};
    for (const auto& expected : rows) {
        Vistra::Row row = inspect().row(QString::fromLatin1(expected.key));
        ASSERT_TRUE(row.isShown()) << expected.key;
        EXPECT_EQ(row.value(), expected.shown) << expected.key;
        EXPECT_TRUE(row.isDisabled()) << expected.key;
        // Locked, not disabled: Tab still stops on it, and it reads as unavailable.
        EXPECT_TRUE(row.control()->isEnabled()) << expected.key;
        EXPECT_TRUE(row.control()->focusPolicy() & Qt::TabFocus) << expected.key;
        EXPECT_TRUE(QAccessible::queryAccessibleInterface(row.control())->state().disabled) << expected.key;
        EXPECT_EQ(row.control()->accessibleDescription(), "Set by your administrator") << expected.key;
        EXPECT_FALSE(row.set(QVariant())) << expected.key;
    }
}

TEST_F(SettingRowsTest, RowsOfFreeKeysAreEnabledAndSayNothingOfAnAdministrator) {
    forceAccessibilityValues(services(), {{"rowsTestChoice", 1}});
    RowsModel m;
    showRows(m);
    EXPECT_FALSE(inspect().row("AX_INVERT_COLOR").isDisabled());
    EXPECT_TRUE(inspect().row("AX_INVERT_COLOR").control()->accessibleDescription().isEmpty());
    EXPECT_TRUE(inspect().row("AX_REDUCE_TRANSPARENCY").isDisabled());
    EXPECT_TRUE(inspect().row("AX_INVERT_COLOR").set(true));
    EXPECT_TRUE(BVSetting<bool>({"rowsTestFlag", kRowsDomain, false}).get());
}

// A stored choice no option holds (another program's, or one written by
// hand) shows as the setting's default, in a pop-up and in a radio group
// alike, logged once per key; it stays stored until the user picks.
TEST_F(SettingRowsTest, AStoredChoiceNoOptionHoldsShowsTheDefaultUntilTheUserPicks) {
    class ModeModel : public BVFieldOwner {
    public:
        BVField<int> mode{this, "rowsTestMode", kRowsDomain, 2};
        ModeModel() { loadStoredFields(); }
    };
    const QString domain = QString::fromLatin1(kAccessibilityTestDomain);
    writeValuesAsAnotherProcess(services(), domain, {{"rowsTestMode", 99}});
    Platform::LogCapture log;
    ModeModel m;
    countWrites();
    const std::vector<Vistra::PickerItem> options{Vistra::Option("One", 1), Vistra::Option("Two", 2),
                                                  Vistra::Option("Three", 3)};
    host([&m, options] {
        return Vistra::View(Vistra::Section{
            BVPSettingPicker("Menu", m.mode, options, DisplayNavKeys::AX_INVERT_COLOR),
            BVPSettingPicker("Radios", m.mode, options, DisplayNavKeys::AX_REDUCE_TRANSPARENCY,
                             Vistra::PickerStyle::RadioGroup),
        });
    },
         {&m});
    EXPECT_EQ(inspect().row("AX_INVERT_COLOR").value(), QVariant(2));
    EXPECT_EQ(inspect().row("AX_INVERT_COLOR").accessibleValue(), "Two");
    EXPECT_EQ(inspect().row("AX_REDUCE_TRANSPARENCY").value(), QVariant(2));
    QRadioButton* checked = nullptr;
    for (auto* radio : inspect().row("AX_REDUCE_TRANSPARENCY").widget()->findChildren<QRadioButton*>())
        if (radio->isChecked()) checked = radio;
    ASSERT_NE(checked, nullptr);
    EXPECT_EQ(checked->text(), "Two");

    // Two rows over the key, each shown more than once: logged once.
    EXPECT_EQ(log.count("BrivelPrefs: rowsTestMode holds 99, none of the choices offered; showing 2"), 1);

    // Nothing goes back until the user picks, even the choice shown.
    EXPECT_EQ(writesPosted(), 0);
    EXPECT_EQ(stored(domain, "rowsTestMode"), QVariant(99));
    ASSERT_TRUE(inspect().row("AX_REDUCE_TRANSPARENCY").set(2));
    settle();
    EXPECT_EQ(stored(domain, "rowsTestMode"), QVariant(2));
}

// A drag writes each value it passes through as it comes, so that the
// services follow it, each write its own undo step.
TEST_F(SettingRowsTest, ADragWritesEachValueItPassesThroughEachAnUndoStep) {
    RowsModel m;
    showRows(m);
    countWrites();
    auto* slider = qobject_cast<QSlider*>(inspect().row("AX_INCREASE_CONTRAST").control());
    ASSERT_TRUE(slider);
    const BVSetting<double> stored{"rowsTestLevel", kRowsDomain, 0.0};

    slider->setSliderDown(true);
    for (int step = 1; step <= 5; ++step) {
        slider->setValue(slider->maximum() * step / 10);
        EXPECT_DOUBLE_EQ(stored.get(), step / 10.0);
        EXPECT_EQ(writesPosted(), step);
    }
    slider->setSliderDown(false);
    settle();
    EXPECT_EQ(writesPosted(), 5);
    EXPECT_EQ(undo.count(), 5);
    undo.undo();
    EXPECT_DOUBLE_EQ(stored.get(), 0.4);
}

namespace {
const BVSetting<double> kActedSetting{"rowsTestActed", kRowsDomain, 0.0};
// A field the page alone holds, whose action writes the setting (as a
// controller does); it counts the times it was asked to show what is stored.
class ActingModel : public BVFieldOwner {
public:
    BVField<double> level{this, 0.0, [](const double& v) { kActedSetting.set(v); }};
    int showedStored = 0;
    void showStoredAfterRefusal() override {
        ++showedStored;
        BVFieldOwner::showStoredAfterRefusal();
    }
};
} // namespace

// A change whose write the store refuses (here the disk is full) takes back
// the value before it, and the owner is asked to show what is stored.
TEST_F(SettingRowsTest, AFieldWhoseActionsWriteIsRefusedTakesBackItsValue) {
    ActingModel m;
    services().preferences().setWriteErrorForTesting([](const QString&) { return ENOSPC; });
    m.level = 0.4;
    EXPECT_DOUBLE_EQ(m.level.get(), 0.0);
    EXPECT_EQ(m.showedStored, 1);
    services().preferences().setWriteErrorForTesting({});
    m.level = 0.4;
    EXPECT_DOUBLE_EQ(m.level.get(), 0.4);
    EXPECT_DOUBLE_EQ(kActedSetting.get(), 0.4);
    EXPECT_EQ(m.showedStored, 1);
}

namespace {
class EveryKindModel : public BVFieldOwner {
public:
    BVField<bool> flag{this, "rowsTestFlag", kRowsDomain, false};
    BVField<int> choice{this, "rowsTestChoice", kRowsDomain, 0};
    BVField<int> radio{this, "rowsTestRadio", kRowsDomain, 0};
    BVField<double> level{this, "rowsTestLevel", kRowsDomain, 0.0};
    BVField<int> count{this, "rowsTestCount", kRowsDomain, 1};
    BVField<QString> name{this, "rowsTestName", kRowsDomain, QString()};
    // Written by a controller: the row asks the stored setting whether it is forced.
    Platform::Published<bool> written{this, false};
    EveryKindModel() { loadStoredFields(); }
};
const BVSetting<bool> kWrittenSetting{"rowsTestWritten", kRowsDomain, false};
} // namespace

// Every kind of row the helpers make, over a field or over a binding and
// the setting behind it, shows why it is locked where sighted users look:
// its tooltip and the text under it; a free row shows no such text.
TEST_F(SettingRowsTest, EveryKindOfHelperRowShowsWhyItIsLockedOnScreen) {
    forceAccessibilityValues(services(), {{"rowsTestFlag", true},
                                          {"rowsTestChoice", 1},
                                          {"rowsTestRadio", 1},
                                          {"rowsTestLevel", 0.5},
                                          {"rowsTestCount", 3},
                                          {"rowsTestName", "Ada"},
                                          {"rowsTestWritten", true}});
    EveryKindModel m;
    host([&m] {
        using namespace Vistra;
        return View(Section{
            BVPSettingToggle("Flag", m.flag, DisplayNavKeys::AX_INVERT_COLOR),
            BVPSettingPicker("Choice", m.choice, {Option("One", 0), Option("Two", 1)}, DisplayNavKeys::AX_REDUCE_TRANSPARENCY),
            BVPSettingPicker("Radio", m.radio, {Option("One", 0), Option("Two", 1)}, DisplayNavKeys::AX_DIM_FLASHING,
                             PickerStyle::RadioGroup),
            BVPSettingSlider(BVPSlider{"Level", DisplayNavKeys::AX_INCREASE_CONTRAST, {}, {0, 1}, {}, {}, {}, {}}, m.level),
            BVPSettingStepper(BVPStepperWithUnit("Count", DisplayNavKeys::AX_DIFFERENTIATE_WITHOUT_COLOR, {},
                                                 BVPClosedRange{1, 9}, 1, "global.unit.fontSize.point", 0),
                              m.count),
            BVPSettingTextField(BVPTextField{{}, {}, DisplayNavKeys::AX_FIND_CURSOR, "Name", {}}, m.name),
            BVPSettingToggle("Written", bind(m.written), kWrittenSetting, DisplayNavKeys::AX_CURSOR_SIZE),
        });
    },
         {&m});
    for (const char* key : {"AX_INVERT_COLOR", "AX_REDUCE_TRANSPARENCY", "AX_DIM_FLASHING", "AX_INCREASE_CONTRAST",
                            "AX_DIFFERENTIATE_WITHOUT_COLOR", "AX_FIND_CURSOR", "AX_CURSOR_SIZE"}) {
        Vistra::Row row = inspect().row(QString::fromLatin1(key));
        ASSERT_TRUE(row.isShown()) << key;
        EXPECT_TRUE(row.isDisabled()) << key;
        EXPECT_TRUE(AccessibilityAuditDetail::showsWhyItIsLocked(row.control())) << key;
        EXPECT_TRUE(row.control()->accessibleDescription().endsWith("Set by your administrator")) << key;
    }
    EXPECT_EQ(inspect().row("AX_DIM_FLASHING").value(), 1);
    EXPECT_EQ(inspect().row("AX_DIFFERENTIATE_WITHOUT_COLOR").value(), 3);

    forceAccessibilityValues(services(), {});
    m.loadStoredFields();
    settle();
    EXPECT_FALSE(inspect().row("AX_INVERT_COLOR").isDisabled());
    for (QLabel* label : _host->findChildren<QLabel*>())
        EXPECT_FALSE(label->isVisible() && label->text() == "Set by your administrator");
}

namespace {
// The identifiers of the settings icon views under row.
QStringList settingsIconsUnder(const Vistra::Row& row) {
    QStringList found;
    if (row.typeName() == "SettingsIcon") found << row.value().toString();
    for (const Vistra::Row& child : row.children()) found << settingsIconsUnder(child);
    return found;
}
} // namespace

// A switch row with an icon, the larger switch and an undo name of its own
// keeps all three whether it is forced or not, and a forced one still shows
// why beside its icon.
TEST_F(SettingRowsTest, ASwitchRowKeepsItsIconSizeAndUndoNameForcedOrNot) {
    const QString icon = QStringLiteral("com.orvelle.accessibility-settings.icon.rows");
    for (const bool forced : {false, true}) {
        SCOPED_TRACE(forced ? "forced" : "free");
        forceAccessibilityValues(services(), forced ? QVariantMap{{"rowsTestFlag", true}} : QVariantMap{});
        RowsModel m;
        host([&m, icon] {
            return Vistra::View(Vistra::Section{BVPSettingToggle(
                "Flag", m.flag, DisplayNavKeys::AX_INVERT_COLOR, {},
                {.icon = SettingsHostFramework::iconView(icon, SettingsIconStyle::formLarge),
                 .largeControlSize = true,
                 .undoActionTitle = QString()})});
        },
             {&m});
        const Vistra::Row row = inspect().row("AX_INVERT_COLOR");
        ASSERT_TRUE(row.isShown());
        EXPECT_EQ(settingsIconsUnder(inspect().root()), QStringList{icon});
        EXPECT_TRUE(row.control()->property("vistraSmall").toBool());
        EXPECT_EQ(row.isDisabled(), forced);
        EXPECT_EQ(AccessibilityAuditDetail::showsWhyItIsLocked(row.control()), forced);
        EXPECT_TRUE(passesAccessibilityAudit(_host.get(), inspect(),
                                             forced ? QStringList{"AX_INVERT_COLOR"} : QStringList{}));
        if (!forced) {
            ASSERT_TRUE(inspect().row("AX_INVERT_COLOR").set(true));
            EXPECT_TRUE(m.flag.get());
            ASSERT_EQ(undo.count(), 1);
            EXPECT_TRUE(undo.text(0).isEmpty());
        }
        _host.reset();
        undo.clear();
    }
}

// The reason goes on the control itself, whatever padding or frame wraps
// it, after the help the control (or its wrapper) had.
TEST_F(SettingRowsTest, AForcedRowSaysWhyOnItsControlThroughAnyWrapper) {
    using namespace Vistra;
    const struct {
        const char* what;
        std::function<View(View)> wrap;
        const char* help;
    } cases[] = {
        {"bare", [](View v) { return v; }, nullptr},
        {"framed", [](View v) { return v.frame({.infiniteMaxWidth = true}); }, nullptr},
        {"framed, with help", [](View v) { return v.help(verbatim("Own help")).frame({.width = 200}); }, "Own help"},
        {"padded in a frame", [](View v) { return v.padding(4).frame({.minWidth = 100}); }, nullptr},
        {"help on the frame", [](View v) { return v.frame({.width = 200}).help(verbatim("Own help")); }, "Own help"},
        // A help that ends its sentence is not given a second full stop.
        {"help ending a sentence", [](View v) { return v.help(verbatim("Own help.")); }, "Own help"},
        {"help ending a question", [](View v) { return v.help(verbatim("Own help?")); }, "Own help?"},
    };
    forceAccessibilityValues(services(), {{"rowsTestFlag", true}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RowsModel m;
        host([&m, &c] {
            return View(Section{BVPLockedWhenForced(
                c.wrap(Toggle("Flag", bind(m.flag)).navigationKey(QStringLiteral("AX_FLAG"))), m.flag.canSet)});
        },
             {&m});
        QWidget* control = inspect().row("AX_FLAG").control();
        ASSERT_TRUE(control);
        const QString help = QString::fromUtf8(c.help ? c.help : "");
        const QString expected = help.isEmpty()          ? QStringLiteral("Set by your administrator")
                                 : help.endsWith(u'?') ? help + QStringLiteral(" Set by your administrator")
                                                       : help + QStringLiteral(". Set by your administrator");
        EXPECT_EQ(control->accessibleDescription(), expected);
        EXPECT_EQ(control->toolTip(), expected);
        EXPECT_TRUE(AccessibilityAuditDetail::showsWhyItIsLocked(control));
        EXPECT_TRUE(Vistra::isLockedControl(control));
        EXPECT_FALSE(inspect().row("AX_FLAG").set(false));
        _host.reset();
    }
}

// Rows locked inside a locked list (its check boxes, its bar's buttons)
// keep their own tooltip and description, but the reason shows on screen
// once, under the list, not under each of them; rows locked on their own
// each still show it.
TEST_F(SettingRowsTest, RowsLockedInsideALockedListShowTheReasonOnceUnderIt) {
    using namespace Vistra;
    bool listForced = true;
    host([&listForced] {
        std::vector<View> rows;
        for (const char* key : {"AX_A", "AX_B", "AX_C"})
            rows.push_back(BVPLockedWhenForced(
                Toggle(verbatim(QString::fromLatin1(key)), constant(true)).navigationKey(QString::fromLatin1(key)), true));
        return View(Section{
            BVPLockedWhenForced(View(VStack(std::move(rows))).navigationKey(QStringLiteral("AX_LIST")), listForced),
            BVPLockedWhenForced(Toggle(verbatim("Alone"), constant(true)).navigationKey(QStringLiteral("AX_ALONE")), true)});
    });
    const auto reasonsShown = [this] {
        int shown = 0;
        for (QLabel* label : _host->findChildren<QLabel*>())
            if (label->isVisible() && label->text() == "Set by your administrator") ++shown;
        return shown;
    };
    EXPECT_EQ(reasonsShown(), 2);   // under the list and under the row alone
    for (const char* key : {"AX_A", "AX_B", "AX_C", "AX_ALONE"}) {
        QWidget* control = inspect().row(QString::fromLatin1(key)).control();
        ASSERT_TRUE(control) << key;
        EXPECT_EQ(control->accessibleDescription(), "Set by your administrator") << key;
        EXPECT_TRUE(AccessibilityAuditDetail::showsWhyItIsLocked(control)) << key;
    }

    // The list free again: each row forced inside it says why under itself.
    listForced = false;
    _host->rebuildNow();
    settle();
    EXPECT_EQ(reasonsShown(), 4);
}

// A section locked as a whole says why once, under it; the audit finds that
// reason for each control locked inside it however deep the control sits,
// and never takes another row's reason for a control's own.
TEST_F(SettingRowsTest, TheAuditFindsTheReasonOfTheNearestLockedViewThatCarriesOne) {
    using namespace Vistra;
    host([] {
        View deep = BVPLockedControl(Toggle(verbatim("Deep"), constant(true)).navigationKey(QStringLiteral("AX_DEEP")), true);
        for (int level = 0; level < 4; ++level) deep = HStack{VStack{deep}};
        return View(VStack{
            BVPExplainedWhenForced(Section{deep, Toggle(verbatim("Free"), constant(true))}, true),
            Section{BVPLockedWhenForced(Toggle(verbatim("Alone"), constant(true)).navigationKey(QStringLiteral("AX_ALONE")), true),
                    BVPLockedControl(Toggle(verbatim("Unexplained"), constant(true)).navigationKey(QStringLiteral("AX_NO_REASON")),
                                     true)}});
    });
    int shown = 0;
    for (QLabel* label : _host->findChildren<QLabel*>())
        if (label->isVisible() && label->text() == "Set by your administrator") ++shown;
    EXPECT_EQ(shown, 2);   // under the section and under the row alone
    EXPECT_TRUE(AccessibilityAuditDetail::showsWhyItIsLocked(inspect().row("AX_DEEP").control()));
    EXPECT_TRUE(AccessibilityAuditDetail::showsWhyItIsLocked(inspect().row("AX_ALONE").control()));
    EXPECT_FALSE(AccessibilityAuditDetail::showsWhyItIsLocked(inspect().row("AX_NO_REASON").control()));
}
