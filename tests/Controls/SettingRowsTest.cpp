#include "ControlsFixture.h"

#include "Controls/BVPSettingRows.h"
#include "Controls/BVPSlider.h"
#include "Framework/NavKeys/DisplayNavKeys.h"
#include "Platform/NotificationCenter.h"
#include "Platform/Support/BVField.h"
#include "Support/PreferenceWriters.h"
#include "Vistra/Layout.h"
#include "Vistra/Picker.h"
#include "Vistra/Section.h"

#include <QAccessible>
#include <QSlider>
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

TEST_F(SettingRowsTest, ADragIsWrittenWhenItSettlesAndAtReleaseAsOneUndoStep) {
    RowsModel m;
    showRows(m);
    countWrites();
    auto* slider = qobject_cast<QSlider*>(inspect().row("AX_INCREASE_CONTRAST").control());
    ASSERT_TRUE(slider);
    const BVSetting<double> stored{"rowsTestLevel", kRowsDomain, 0.0};

    slider->setSliderDown(true);
    for (int step = 1; step <= 20; ++step) slider->setValue(slider->maximum() * step / 100);
    EXPECT_EQ(writesPosted(), 0);
    EXPECT_DOUBLE_EQ(m.level.get(), 0.2);  // shown at once
    EXPECT_DOUBLE_EQ(stored.get(), 0.0);
    scheduler().advance(kBVFieldSettleMs);  // the drag pauses: written once
    EXPECT_EQ(writesPosted(), 1);
    EXPECT_DOUBLE_EQ(stored.get(), 0.2);
    for (int step = 21; step <= 50; ++step) slider->setValue(slider->maximum() * step / 100);
    slider->setSliderDown(false);  // release: written at once
    EXPECT_EQ(writesPosted(), 2);
    EXPECT_DOUBLE_EQ(stored.get(), 0.5);
    settle();
    EXPECT_EQ(writesPosted(), 2);
    EXPECT_EQ(undo.count(), 1);
    undo.undo();
    EXPECT_DOUBLE_EQ(stored.get(), 0.0);
}

TEST_F(SettingRowsTest, AHeldWriteIsNotLostWhenItsOwnerGoes) {
    auto m = std::make_unique<RowsModel>();
    m->level.holdWrites(true);
    m->level = 0.3;
    EXPECT_TRUE(m->level.hasPendingWrite());
    m.reset();
    scheduler().runAll();
    EXPECT_DOUBLE_EQ(BVSetting<double>({"rowsTestLevel", kRowsDomain, 0.0}).get(), 0.3);
}
