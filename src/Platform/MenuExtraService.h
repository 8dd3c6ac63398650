#pragma once

#include <QString>
#include <memory>

namespace Platform {

// The status menus shown in the menu bar. This machine has no status-menu
// host: the real service answers that no menu is there and fails every add
// or remove. Tests script it.
class MenuExtraService {
public:
    struct LookUp {
        bool succeeded = false;  // the look-up call itself worked
        bool present = false;    // the menu is in the menu bar
    };

    virtual ~MenuExtraService() = default;
    // Whether the menu with that identifier is in the menu bar.
    virtual LookUp lookUp(const QString& identifier) = 0;
    // Adds the menu of the bundle at path; empty when added, else the error.
    virtual QString add(const QString& bundlePath, int position, int flags) = 0;
    // Removes the menu; empty when removed, else the error.
    virtual QString remove(const QString& identifier) = 0;

    static std::unique_ptr<MenuExtraService> makeReal();
};

} // namespace Platform
