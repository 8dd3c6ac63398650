/*
 * Records pointer registry calls instead of acting on them: each unregister or register is logged
 * and its name appended to a list kept per installed services, so the order of calls can be read
 * back.
 */
#include "Platform/Support/BVCursorRegistry.h"

#include "Platform/Log.h"
#include "Platform/ServicesBound.h"

namespace {
struct CursorRegistryRecord {
    QStringList calls;
};

void cursorRegistryRecord(const QString& call) {
    BVLOG_DEBUG() << "BrivelPrefs: cursor registry " << call;
    Platform::perServices<CursorRegistryRecord>().calls << call;
}
} // namespace

void BVCursorUnregisterAll() { cursorRegistryRecord(QStringLiteral("unregister")); }

void BVCursorRegisterAll() { cursorRegistryRecord(QStringLiteral("register")); }

QStringList BVCursorRegistryCalls() { return Platform::perServices<CursorRegistryRecord>().calls; }

void BVCursorRegistryClearCalls() { Platform::perServices<CursorRegistryRecord>().calls.clear(); }
