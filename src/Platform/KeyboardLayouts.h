#pragma once

#include <QStringList>
#include <utility>

namespace Platform {

// Identifiers of the layouts of the attached physical keyboards, as the
// keyboard settings name them ("U.S." for the "us" layout). Read from the
// session's keyboard layouts (XKB_DEFAULT_LAYOUT, else the system's
// keyboard configuration); a layout without a name of ours is its XKB name.
QStringList attachedKeyboardLayoutIdentifiers();

// The XKB layout and variant the session types with now: the first of its
// layouts (empty names: none is configured).
std::pair<QString, QString> sessionKeyboardLayoutAndVariant();

// Under the installed services, the session's XKB layouts are these instead;
// for tests.
void setSessionKeyboardLayoutsForTesting(const QStringList& xkbLayouts);

} // namespace Platform
