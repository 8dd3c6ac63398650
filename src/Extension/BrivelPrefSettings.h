#pragma once

#include "Framework/BVPPanel.h"
#include "Framework/Host/SettingsProtocol.h"
#include "Platform/ServicesBound.h"

#include <QHash>
#include <QString>
#include <functional>
#include <optional>

class NavigationModel;

// The settings object the host talks to: it keeps the host, clears the
// navigation path on select, and turns search and deep-link keys into the
// page to show and the element to reveal.
class BrivelPrefSettings : public SettingsProtocol {
public:
    static BrivelPrefSettings& shared();

    std::shared_ptr<SettingsHostProtocol> settingsHost() const override { return _settingsHost; }
    void setSettingsHost(std::shared_ptr<SettingsHostProtocol> host) override { _settingsHost = std::move(host); }
    void willSelect(const std::function<void()>& completion) override;
    void didUnselect() override;
    void revealElementForKey(const QString& key) override;

    // Lower-cased search key → page: the page's raw value, its feature key
    // and the keys its search lists (the text size's menu options only while
    // their feature flag is on). Built as the object is made, while the pane
    // starts, and not changed afterwards.
    const QHash<QString, BVPPanel>& navigationTargets() const;

    // For tests: a settings object on its own navigation model.
    explicit BrivelPrefSettings(NavigationModel& model);

private:
    void revealOnMainQueue(const QString& key);
    // The page shown instead of one hidden on this device, for the pages
    // that have one.
    static std::optional<BVPPanel> rerouteTarget(BVPPanel page);

    static QHash<QString, BVPPanel> makeNavigationTargets();

    NavigationModel& _model;
    std::shared_ptr<SettingsHostProtocol> _settingsHost;
    mutable QHash<QString, BVPPanel> _navigationTargets;
    mutable Platform::ServicesBinding _services;
};
