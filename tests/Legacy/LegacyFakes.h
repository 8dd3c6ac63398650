#pragma once

#include "Platform/MenuExtraService.h"
#include "Platform/SessionLogout.h"

#include <QString>
#include <QStringList>
#include <memory>

// Records log-out requests and answers with a scripted error; never ends a session.
class RecordingSessionLogout final : public Platform::SessionLogout {
public:
    struct Record {
        int requests = 0;
        QString error;  // what the next request answers
    };
    explicit RecordingSessionLogout(std::shared_ptr<Record> record) : _record(std::move(record)) {}
    void logOut(std::function<void(const QString&)> done) override {
        ++_record->requests;
        if (done) done(_record->error);
    }

private:
    std::shared_ptr<Record> _record;
};

// A status-menu host as scripted: whether the look-up works, whether the
// menu is there, and the errors of add and remove.
class ScriptedMenuExtras final : public Platform::MenuExtraService {
public:
    struct Script {
        bool lookUpWorks = true;
        bool present = false;
        QString addError;
        QString removeError;
        QStringList calls;
    };
    explicit ScriptedMenuExtras(std::shared_ptr<Script> script) : _script(std::move(script)) {}
    LookUp lookUp(const QString& identifier) override {
        _script->calls << QStringLiteral("lookUp ") + identifier;
        return {_script->lookUpWorks, _script->present};
    }
    QString add(const QString& path, int position, int flags) override {
        _script->calls << QStringLiteral("add %1 %2 %3").arg(path).arg(position).arg(flags);
        if (_script->addError.isEmpty()) _script->present = true;
        return _script->addError;
    }
    QString remove(const QString& identifier) override {
        _script->calls << QStringLiteral("remove ") + identifier;
        if (_script->removeError.isEmpty()) _script->present = false;
        return _script->removeError;
    }

private:
    std::shared_ptr<Script> _script;
};
