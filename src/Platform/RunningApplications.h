#pragma once

#include <QString>
#include <optional>

namespace Platform::RunningApplications {

// Whether pid is this process.
bool isOwnProcess(qint64 pid);

// The desktop-entry id ("org.example.Editor") of the application a process
// of this user was launched from, as the launcher recorded it in the
// process's environment; none when it is not known, the process is gone, or
// it belongs to another user.
std::optional<QString> desktopEntryIdForProcess(qint64 pid);

} // namespace Platform::RunningApplications
