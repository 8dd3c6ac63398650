#pragma once

#include <QString>
#include <functional>
#include <memory>

class SettingsHostProtocol;

// How the settings host drives the pane: all calls come on the main thread.
class SettingsProtocol {
public:
    virtual ~SettingsProtocol() = default;
    virtual std::shared_ptr<SettingsHostProtocol> settingsHost() const = 0;
    virtual void setSettingsHost(std::shared_ptr<SettingsHostProtocol> host) = 0;
    // Calls completion once, before returning.
    virtual void willSelect(const std::function<void()>& completion) = 0;
    virtual void didUnselect() = 0;
    virtual void revealElementForKey(const QString& key) = 0;
};
