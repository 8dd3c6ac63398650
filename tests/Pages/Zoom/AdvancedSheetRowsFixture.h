#pragma once

#include "Controls/ControlsFixture.h"
#include "Platform/Localization.h"
#include "Platform/NotificationCenter.h"
#include "Platform/Support/BVSettingsDomain.h"
#include "Platform/Support/BVZoomSettings.h"
#include "Support/PreferenceWriters.h"

#include <QApplication>
#include <QKeyEvent>

// Presses and releases a key on target, as the keyboard does.
inline void typeKey(QWidget* target, int key, Qt::KeyboardModifiers modifiers = {}) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(target, &press);
    QApplication::sendEvent(target, &release);
}

// Hosts rows of the zoom advanced sheet in an active window that also
// observes the zoom settings.
class AdvancedSheetRowsTest : public ControlsTest {
protected:
    BVZoomSettings& settings() { return BVZoomSettings::shared(); }

    Vistra::HostingWidget& host(Vistra::HostingWidget::Body body,
                                std::vector<Platform::ObservableObject*> observed = {}) {
        observed.push_back(&settings());
        Vistra::HostingWidget& shown = ControlsTest::host(std::move(body), std::move(observed));
        QApplication::setActiveWindow(&shown);
        settle();
        return shown;
    }

    // Management forces exactly these zoom values, and the settings know it at once.
    void force(const QVariantMap& values) {
        forceAccessibilityValues(services(), values);
        services().distributedCenter().post(QString::fromLatin1(BVDomainNearLookSettingsDidChangeNotification));
        settle();
    }

    static QString text(const char* key) { return Platform::localized(key); }
};
