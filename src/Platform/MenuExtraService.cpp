/*
 * Stands in for a status-menu host on a desktop that has none.
 */
#include "Platform/MenuExtraService.h"

namespace Platform {

namespace {

class AbsentMenuExtraService final : public MenuExtraService {
public:
    // The look-up succeeds and reports absence, so callers can tell "not there" from a failed
    // query.
    LookUp lookUp(const QString&) override { return {true, false}; }
    QString add(const QString&, int, int) override { return QStringLiteral("this desktop has no status-menu host"); }
    QString remove(const QString&) override { return QStringLiteral("this desktop has no status-menu host"); }
};

} // namespace

std::unique_ptr<MenuExtraService> MenuExtraService::makeReal() { return std::make_unique<AbsentMenuExtraService>(); }

} // namespace Platform
