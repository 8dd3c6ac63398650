#pragma once

#include "Framework/NavigationModel.h"
#include "Platform/Localization.h"
#include "Platform/NotificationCenter.h"
#include "Platform/Support/BVSettingsDomain.h"
#include "Platform/Support/BVZoomSettings.h"
#include "Support/PreferenceWriters.h"
#include "Support/TestServices.h"
#include "Vistra/HostingWidget.h"
#include "Vistra/Inspector.h"

#include <QApplication>
#include <QUndoStack>
#include <memory>

// Hosts a part of the zoom advanced sheet on screen (offscreen platform)
// under the test scheduler, observing the zoom settings and the navigation
// model, with an undo stack.
class AdvancedSheetRowsTest : public ServicesTest {
protected:
    void TearDown() override {
        _host.reset();
        auto& nav = NavigationModel::shared();
        nav.elementKeyToReveal = QString();
        nav.elementKeyToRevealMain = QString();
    }

    BVZoomSettings& settings() { return BVZoomSettings::shared(); }

    Vistra::HostingWidget& host(Vistra::HostingWidget::Body body,
                                std::vector<Platform::ObservableObject*> observed = {}) {
        observed.push_back(&settings());
        observed.push_back(&NavigationModel::shared());
        _host = std::make_unique<Vistra::HostingWidget>(std::move(body), observed);
        _host->setUndoStack(&undo);
        _host->resize(480, 900);
        _host->show();
        QApplication::setActiveWindow(_host.get());
        settle();
        return *_host;
    }
    Vistra::Inspector inspect() { return Vistra::Inspector(*_host); }
    void settle() { scheduler().runUntilIdle(); }

    // Management forces exactly these zoom values, and the settings know it at once.
    void force(const QVariantMap& values) {
        forceAccessibilityValues(services(), values);
        services().distributedCenter().post(QString::fromLatin1(BVDomainNearLookSettingsDidChangeNotification));
        settle();
    }

    static QString text(const char* key) { return Platform::localized(QString::fromUtf8(key)); }

    QUndoStack undo;
    std::unique_ptr<Vistra::HostingWidget> _host;
};
