#pragma once

#include "Platform/ScriptedDelivery.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <mutex>
#include <vector>

namespace Platform {

// The update blocks a simulated settings object runs when one of its values
// changes: each registered for a value name while its listener lives, and
// run through the object's delivery. Safe on any thread.
class UpdateBlocks {
public:
    void add(std::function<void()> block, const QString& valueName, QObject* listener) {
        std::lock_guard lock(_mutex);
        _registrations.push_back({valueName, listener, std::move(block)});
    }
    // Runs every block of valueName whose listener still lives.
    void fire(const QString& valueName, ScriptedDelivery& delivery) {
        std::vector<std::function<void()>> blocks;
        {
            std::lock_guard lock(_mutex);
            std::erase_if(_registrations, [](const Registration& r) { return !r.listener; });
            for (const Registration& r : _registrations)
                if (r.valueName == valueName) blocks.push_back(r.block);
        }
        for (auto& block : blocks) delivery.deliver(block);
    }

private:
    struct Registration {
        QString valueName;
        QPointer<QObject> listener;
        std::function<void()> block;
    };
    std::mutex _mutex;
    std::vector<Registration> _registrations;
};

} // namespace Platform
