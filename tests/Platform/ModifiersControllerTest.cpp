/*
 * Drives the modifiers controller through the combo box it is built on and checks both what the
 * combo shows and what the shared zoom settings hold. The settings are the source: update() brings
 * their value into the combo, while a choice from the list or a finished key chord goes the other
 * way and is stored. Key events are sent straight to the combo, so no window has to be shown.
 */
#include "Platform/KeyNames.h"
#include "Platform/Support/BVModifiersController.h"
#include "Platform/Support/BVZoom.h"
#include "Platform/Support/BVZoomSettings.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <gtest/gtest.h>

#include "Support/PreferenceWriters.h"
#include "Support/TestServices.h"

namespace {

class ModifiersControllerTest : public ServicesTest {
protected:
    BVZoomSettings& settings() { return BVZoomSettings::shared(); }
    QComboBox combo;
    BVModifiersController* controller = nullptr;

    void SetUp() override { controller = new BVModifiersController(&combo); }

    // sendEvent delivers before it returns, so text and settings can be checked on the next line,
    // and the event may live on the stack. The modifiers are whatever the caller passes; nothing
    // tracks held keys between calls.
    void key(QEvent::Type type, int key, Qt::KeyboardModifiers modifiers) {
        QKeyEvent event(type, key, modifiers);
        QApplication::sendEvent(&combo, &event);
    }
};

QString text(std::uint32_t flags) { return Platform::KeyNames::textForModifiers(flags); }

} // namespace

TEST_F(ModifiersControllerTest, ShowsTheStoredKeysAndOffersTheSingleModifiers) {
    EXPECT_EQ(combo.lineEdit(), controller->modifiersFieldEditor());
    EXPECT_EQ(combo.count(), 3);
    EXPECT_EQ(combo.currentText(), text(BVModifierControl));

    // Two flags together match none of the three single entries, so no index is current and only
    // the text can show the pair.
    settings().scrollZoomModifiers = BVModifierControl | BVModifierOption;
    controller->update();
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_EQ(combo.currentText(), text(BVModifierControl | BVModifierOption));

    const int command = combo.findData(BVModifierCommand);
    ASSERT_GE(command, 0);
    combo.setCurrentIndex(command);
    // Qt emits activated only for a user's choice, not for setCurrentIndex, so the test emits it
    // by hand.
    Q_EMIT combo.activated(command);
    EXPECT_EQ(settings().scrollZoomModifiers.get(), BVModifierCommand);
    EXPECT_EQ(combo.currentText(), text(BVModifierCommand));
}

TEST_F(ModifiersControllerTest, TheFieldRecordsTheKeysHeldTogether) {
    key(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
    key(QEvent::KeyPress, Qt::Key_Alt, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(combo.currentText(), text(BVModifierControl | BVModifierOption));
    key(QEvent::KeyRelease, Qt::Key_Alt, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(settings().scrollZoomModifiers.get(), BVModifierControl);  // still held: nothing stored yet
    key(QEvent::KeyRelease, Qt::Key_Control, Qt::ControlModifier);
    // Releasing the last key stores the fullest chord reached, Control with Option, not the
    // Control that was left at the end.
    EXPECT_EQ(settings().scrollZoomModifiers.get(), BVModifierControl | BVModifierOption);

    // Letters are refused; Escape gives up and shows what is stored.
    key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    key(QEvent::KeyPress, Qt::Key_Meta, Qt::MetaModifier);
    EXPECT_EQ(combo.currentText(), text(BVModifierCommand));
    key(QEvent::KeyPress, Qt::Key_Escape, Qt::MetaModifier);
    // Escape has already ended the recording, so this release must not store Command.
    key(QEvent::KeyRelease, Qt::Key_Meta, Qt::MetaModifier);
    EXPECT_EQ(settings().scrollZoomModifiers.get(), BVModifierControl | BVModifierOption);
    EXPECT_EQ(combo.currentText(), text(BVModifierControl | BVModifierOption));
}

TEST_F(ModifiersControllerTest, AForcedCombinationCannotBeChanged) {
    forceAccessibilityValues(services(), {{"zoomScrollZoomModifiers", qlonglong(BVModifierCommand)}});
    // The forced value is announced as a settings change before update() is asked to show it.
    services().distributedCenter().post(QString::fromLatin1(BVDomainNearLookSettingsDidChangeNotification));
    controller->update();
    EXPECT_FALSE(combo.isEnabled());
    EXPECT_EQ(combo.currentText(), text(BVModifierCommand));
}
