#include "Framework/BVPUtilities.h"
#include "Pages/General/BVPShortcutViewController.h"
#include "Pages/General/BVPShortcutViewVistra.h"
#include "Platform/Localization.h"
#include "Platform/Simulated/SimulatedBiometricDeviceService.h"
#include "Platform/Support/BVKeyboardSettingsDomains.h"
#include "Platform/Support/BVPointerControlSettingsDomain.h"
#include "Platform/Support/BVPreferences.h"
#include "Platform/Support/BVShortcutExposedFeatures.h"
#include "Platform/Support/BVShortcutManager.h"
#include "Support/AccessibilityAudit.h"
#include "Support/KeyInput.h"
#include "Support/PageFixture.h"
#include "Support/PreferenceWriters.h"
#include "Support/RefusingStore.h"
#include "Vistra/Inspector.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QScrollArea>
#include <gtest/gtest.h>
#include <memory>

using Vistra::Inspector;

namespace {

class AccessibilityShortcutPageTest : public PageTest<> {
protected:
    void SetUp() override {
        _posts = services().distributedCenter().observe(QString::fromLatin1(BVDomainExposedFeaturesDidChangeNotification),
                                                        [this](const Platform::Notification&) { ++posts; });
    }
    Inspector open() {
        dropRegisteredPage();   // each opening as a new process makes it
        return openRegisteredPage(BVPPanel::shortcut);
    }
    BVPShortcutViewController& controller() { return registeredOwner<BVPShortcutViewController>(); }
    static QStringList allowed() { return BVPShortcutViewController::_featuresIDsAllowedToBeVisibleInTripleClick(); }
    QVariant stored() { return services().preferences().value(BVPreferencesDomain, BVAXShortcutExposedFeatures); }
    static QString rowKey(const QString& id) { return QStringLiteral("AX_") + id; }

    int posts = 0;

private:
    Platform::Subscription _posts;
};

} // namespace

TEST_F(AccessibilityShortcutPageTest, WithNothingStoredEveryFeatureIsOfferedAndUncheckingOneStoresThemAll) {
    ASSERT_GE(allowed().size(), 3);
    const Inspector page = open();
    for (const QString& id : allowed()) EXPECT_TRUE(page.row(rowKey(id)).isOn()) << id.toStdString();
    EXPECT_FALSE(stored().isValid()) << "reading writes nothing";
    EXPECT_EQ(posts, 0);
    // The help and the list's label, joined through the strings table's
    // pattern (one space between them in English).
    const QString pattern = QStringLiteral("shortcut.description.withTableDescription");
    ASSERT_TRUE(Platform::hasLocalization(pattern));
    const QString help =
        Platform::localized("shortcut.description.keyboardOnly.formatString").arg(BVPStringForSymbolicKey(162));
    EXPECT_EQ(page.row("AX_SHORTCUT_DESC").text(), help + u' ' + Platform::localized("shortcut.tableDescription"));
    EXPECT_TRUE(passesAccessibilityAudit(&pageWidget(), page));

    const QString off = allowed().at(1);
    ASSERT_TRUE(page.row(rowKey(off)).set(false));
    settle();
    QVariantMap expected;
    for (const QString& id : allowed()) expected.insert(id, id != off);
    EXPECT_EQ(stored().toMap(), expected);
    EXPECT_EQ(posts, 1);
    EXPECT_FALSE(page.row(rowKey(off)).isOn());
}

TEST_F(AccessibilityShortcutPageTest, AStoredMapKeepsFeaturesNotOfferedHereAndNewOnesShowUnchecked) {
    const QString kept = allowed().at(0);
    // Entries another version of the system wrote, for features not offered here.
    const QVariantMap unknown{{QStringLiteral("futureFeature"), true}, {QStringLiteral("futureOption"), "x"}};
    QVariantMap storedMap = unknown;
    storedMap.insert(kept, true);
    services().preferences().setValue(BVPreferencesDomain, BVAXShortcutExposedFeatures, storedMap);
    const Inspector page = open();
    QVariantMap expected = unknown;
    for (const QString& id : allowed()) expected.insert(id, id == kept);
    EXPECT_EQ(stored().toMap(), expected);
    EXPECT_TRUE(page.row(rowKey(kept)).isOn());
    EXPECT_FALSE(page.row(rowKey(allowed().at(1))).isOn());
    EXPECT_FALSE(page.row(QStringLiteral("AX_futureFeature")).exists());

    // A check box changes its own entry and nothing else.
    ASSERT_TRUE(page.row(rowKey(allowed().at(1))).set(true));
    settle();
    expected[allowed().at(1)] = true;
    EXPECT_EQ(stored().toMap(), expected);

    // Another process changes the map; a pointer-control change re-reads the page.
    expected[kept] = false;
    writeAsAnotherProcess(services(), {{QString::fromLatin1(BVAXShortcutExposedFeatures), expected}},
                          BVDomainPointerControlSettingsDidChangeNotification);
    settle();
    EXPECT_FALSE(page.row(rowKey(kept)).isOn());
    // Each read stores the map and announces it, also when nothing changed.
    for (int read = 1; read <= 2; ++read) {
        const int before = posts;
        services().distributedCenter().post(QString::fromLatin1(BVDomainAssistiveControlSettingsDidChangeNotification));
        settle();
        EXPECT_EQ(posts, before + 1) << read;
        EXPECT_EQ(stored().toMap(), expected) << read;
    }
}

// Storing the map on reading is not the user's change: refused, it is not
// told, and not tried again on the next read; the user's own toggle is told.
TEST_F(AccessibilityShortcutPageTest, ARefusedStoringOfTheMapOnReadingIsNotToldNorTriedAgain) {
    auto& store = services().preferences();
    store.setValue(BVPreferencesDomain, BVAXShortcutExposedFeatures, QVariantMap{{allowed().at(0), true}});
    const RefusingStore refusing(store);
    const Inspector page = open();
    settle();
    EXPECT_EQ(refusing.told, QStringList()) << "told on opening";
    const quint64 refused = store.refusedWriteCount();
    EXPECT_GT(refused, 0u);
    services().distributedCenter().post(QString::fromLatin1(BVDomainAssistiveControlSettingsDidChangeNotification));
    settle();
    EXPECT_EQ(store.refusedWriteCount(), refused) << "tried again on reading";

    ASSERT_TRUE(page.row(rowKey(allowed().at(1))).set(true));
    settle();
    EXPECT_EQ(refusing.told, QStringList{QString::fromLatin1(BVAXShortcutExposedFeatures)});
    EXPECT_FALSE(page.row(rowKey(allowed().at(1))).isOn());
}

TEST_F(AccessibilityShortcutPageTest, TheDescriptionNamesTheFingerprintSensorOnlyWhereItIsBuiltIn) {
    auto& biometric = dynamic_cast<Platform::SimulatedBiometricDeviceService&>(services().biometricDevices());
    biometric.addFingerprintAccessory({QStringLiteral("keyboard"), true});
    biometric.addFingerprintAccessory({QStringLiteral("sensor"), false});
    open();
    EXPECT_EQ(controller().model()->activationHelpString.get(),
              Platform::localized("shortcut.description.withTapSeal.formatString").arg(BVPStringForSymbolicKey(162)));
}

TEST_F(AccessibilityShortcutPageTest, AForcedMapLocksTheFeaturesAndARefusedWriteShowsWhatIsInForce) {
    QVariantMap forced;
    for (const QString& id : allowed()) forced.insert(id, false);
    forceAccessibilityValues(services(), {{QString::fromLatin1(BVAXShortcutExposedFeatures), forced}});
    const Inspector page = open();
    EXPECT_TRUE(page.row("AX_SHORTCUT_FEATURES").isDisabled());
    EXPECT_TRUE(passesAccessibilityAudit(&pageWidget(), page, {"AX_SHORTCUT_FEATURES"}));
    // Each feature is locked and says why in its tooltip and to assistive
    // technology; the reason shows once, under the list, not under each.
    const QString reason = Platform::localized("global.setByAdministrator");
    for (const QString& id : allowed()) {
        Vistra::Row row = page.row(rowKey(id));
        EXPECT_TRUE(row.isDisabled()) << id.toStdString();
        EXPECT_TRUE(row.control()->toolTip().contains(reason)) << id.toStdString();
        EXPECT_TRUE(row.control()->accessibleDescription().contains(reason)) << id.toStdString();
    }
    int reasons = 0;
    for (const QLabel* label : pageWidget().findChildren<QLabel*>())
        if (label->isVisibleTo(&pageWidget()) && label->text() == reason) ++reasons;
    EXPECT_EQ(reasons, 1);
    // Asked through the controller as a row would: refused, and the rows re-read.
    controller().toggleFeatureID(allowed().at(0), true);
    settle();
    EXPECT_FALSE(page.row(rowKey(allowed().at(0))).isOn());
    EXPECT_EQ(posts, 0);
}

TEST_F(AccessibilityShortcutPageTest, AValueThatIsNoMapReadsAsTheDefaultAndEntriesThatAreNoBooleansAsAbsent) {
    services().preferences().setValue(BVPreferencesDomain, BVAXShortcutExposedFeatures, QStringLiteral("all"));
    const Inspector page = open();
    for (const QString& id : allowed()) EXPECT_TRUE(page.row(rowKey(id)).isOn()) << id.toStdString();
    EXPECT_EQ(stored(), QVariant(QStringLiteral("all"))) << "replaced by the next toggle only";
    ASSERT_TRUE(page.row(rowKey(allowed().at(0))).set(false));
    settle();
    EXPECT_EQ(stored().toMap().value(allowed().at(0)), QVariant(false));
    EXPECT_EQ(stored().toMap().size(), allowed().size());

    QVariantMap odd;
    for (const QString& id : allowed()) odd.insert(id, true);
    odd[allowed().at(2)] = QStringLiteral("yes");
    services().preferences().setValue(BVPreferencesDomain, BVAXShortcutExposedFeatures, odd);
    controller().readPreferences(nullptr);
    settle();
    EXPECT_EQ(stored().toMap().value(allowed().at(2)), QVariant(false));
    EXPECT_FALSE(page.row(rowKey(allowed().at(2))).isOn());
}

// The page as the user meets it (no inspector, which makes every row): Tab
// and the arrows from the first feature reach every feature in order, and
// each row the focus reaches is scrolled into view, in the list and in the page.
TEST_F(AccessibilityShortcutPageTest, TabAndTheArrowsReachEveryFeatureInOrderAndEachFocusedRowShows) {
    registeredOwner<BVPShortcutViewController>();
    for (const int key : {int(Qt::Key_Tab), int(Qt::Key_Down)}) {
        std::unique_ptr<QWidget> page(BrivelPrefClass::makePage(BVPPanel::shortcut));
        page->resize(600, 500);
        page->show();
        settle();
        page->activateWindow();
        QApplication::setActiveWindow(page.get());
        auto* list = page->findChild<QListWidget*>();
        ASSERT_NE(list, nullptr);
        QScrollArea* form = nullptr;   // the page's own scrolling, if any
        for (QWidget* w = list->parentWidget(); w && !form; w = w->parentWidget()) form = qobject_cast<QScrollArea*>(w);
        QWidget* first = page->findChild<QWidget*>(rowKey(allowed().at(0)));
        ASSERT_NE(first, nullptr);
        first->setFocus(Qt::TabFocusReason);
        settle();
        QStringList reached{rowKey(allowed().at(0))};
        for (qsizetype i = 1; i < allowed().size(); ++i) {
            ASSERT_NE(QApplication::focusWidget(), nullptr) << key << " " << i;
            tapKey(QApplication::focusWidget(), key);
            settle();
            QWidget* focus = QApplication::focusWidget();
            ASSERT_NE(focus, nullptr) << key << " " << i;
            reached << focus->objectName();
            if (!list->viewport()->isAncestorOf(focus)) break;   // out of the list: the order below tells
            // Wholly inside the list's visible area, and that area inside the window's.
            const QRect inList(focus->mapTo(list->viewport(), QPoint(0, 0)), focus->size());
            EXPECT_TRUE(list->viewport()->rect().contains(inList)) << key << " " << focus->objectName().toStdString();
            if (form) {
                const QRect inForm(focus->mapTo(form->viewport(), QPoint(0, 0)), focus->size());
                EXPECT_TRUE(form->viewport()->rect().contains(inForm)) << key << " " << focus->objectName().toStdString();
            }
        }
        QStringList expected;
        for (const QString& id : allowed()) expected << rowKey(id);
        EXPECT_EQ(reached, expected) << key;
    }
}

// A feature the shortcut starts is named as the page or the row that turns
// it on names it (letter case aside: the list is in title case), so the user
// finds "NarraLine" here and on the root page alike.
TEST(AccessibilityShortcutFeatureNames, EachFeatureIsNamedAsItsPageOrRowNamesIt) {
    ScopedTestServices services;
    const std::pair<const char*, QString> named[] = {
        {"zoom", BVPPanel(BVPPanel::zoom).localizedTitle()},
        {"screenReader", BVPPanel(BVPPanel::narraLine).localizedTitle()},
        {"hoverText", BVPPanel(BVPPanel::hoverText).localizedTitle()},
        {"liveCaptions", BVPPanel(BVPPanel::systemTranscription).localizedTitle()},
        {"voiceControl", BVPPanel(BVPPanel::voiceControl).localizedTitle()},
        {"switchControl", BVPPanel(BVPPanel::switchControl).localizedTitle()},
        {"liveSpeech", BVPPanel(BVPPanel::liveSpeech).localizedTitle()},
        {"invertColors", Platform::localized("display.invertColors")},
        {"increaseContrast", Platform::localized("display.increaseContrast")},
        {"reduceTransparency", Platform::localized("display.reduceTransparency")},
        {"fullKeyboardAccess", Platform::localized("keyboard.access.toggle")},
        {"accessibilityKeyboard", Platform::localized("keyboard.virtual")},
        {"stickyKeys", Platform::localized("keyboard.physical.stickyKeys")},
        {"slowKeys", Platform::localized("keyboard.physical.slowKeys")},
        {"mouseKeys", Platform::localized("pointerControl.mouseKeys")},
        {"headPointer", Platform::localized("pointerControl.headPointer")},
        {"speakSelection", Platform::localized("spokenContent.speakSelection")},
    };
    for (const auto& [identifier, title] : named)
        EXPECT_EQ(BVShortcutManager::localizedTitle(QString::fromLatin1(identifier)).toCaseFolded(), title.toCaseFolded())
            << identifier;
}
