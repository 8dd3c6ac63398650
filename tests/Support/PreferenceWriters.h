#pragma once

#include "Platform/NotificationCenter.h"
#include "Platform/PreferenceStore.h"
#include "Platform/PropertyList.h"
#include "Platform/Services.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

// The accessibility domain, where most pages keep their settings.
inline constexpr char kAccessibilityTestDomain[] = "com.orvelle.brivel";

// Writes values of domain as another process would: through a store of its
// own, whose posts never reach this process. Nothing is announced: the
// caller posts what that process would post, or lets the file watcher look.
void writeValuesAsAnotherProcess(Platform::Services& services, const QString& domain, const QVariantMap& values,
                                 Platform::PreferenceScope scope = Platform::PreferenceScope::User);

// Removes keys of domain as another process would; nothing is announced.
void removeKeysAsAnotherProcess(Platform::Services& services, const QString& domain, const QStringList& keys,
                                Platform::PreferenceScope scope = Platform::PreferenceScope::User);

// writeValuesAsAnotherProcess, then the domain's change notification (its default name) on
// this process's distributed centre.
void writeAsAnotherProcess(Platform::Services& services, const QString& domain, const QVariantMap& values);

// Values of the accessibility domain, announced with notification on this
// process's distributed centre.
void writeAsAnotherProcess(Platform::Services& services, const QVariantMap& values, const char* notification);

// Values of several files: {domain, scope} → key → value.
using FileValues = std::map<std::pair<QString, Platform::PreferenceScope>, QVariantMap>;

// Notices posted on this process's distributed and system-wide centres.
struct PostedNotices {
    std::vector<Platform::Notification> distributed, systemWide;
};

// Every notice posted on the distributed and the system-wide centre while
// it lives, each once (by name and user info), in the order first posted.
class PostRecorder {
public:
    explicit PostRecorder(Platform::Services& services);
    PostedNotices take() { return std::exchange(_posted, {}); }

private:
    PostedNotices _posted;
    Platform::Subscription _distributed, _systemWide;
};

// Another window of this program on the same home changes values: it
// writes each file through a store of its own (a temporary file renamed over
// it), then what it posts arrives on this process's centres, as another
// process's posts do, before any folder watcher looks: notices (what the
// same change posted here, as PostRecorder took it), then each domain's
// default change notification not among them.
void writeAsAnotherWindow(Platform::Services& services, const FileValues& files, const PostedNotices& notices = {});

// writeAsAnotherWindow, then the time any page takes to read again after a
// post; then the folder watcher looks, and that time passes again.
void writeAsAnotherWindowThenWatcherLooks(Platform::Services& services, const FileValues& files,
                                          const PostedNotices& notices = {});

// Whether storing `after` over `before` adds an entry to a list or dictionary.
bool addsAnEntry(const QVariant& before, const QVariant& after);

// Values management forces: domain → key → value.
using ForcedValues = std::map<QString, QVariantMap>;

// The one way tests force values: management forces, in the managed folder
// of services, exactly the values given for each domain named (an empty map:
// nothing of that domain); domains not named keep what was forced before.
// A domain name the store would refuse fails the test. The store's cached
// copy of each file written is dropped, so the next read sees the new
// values even when the file changed within one tick of the file clock
// (the plain file write this replaced left that to the file's identity).
void forceValues(Platform::Services& services, const ForcedValues& forced);

// Management forces exactly these values of domain.
void forceValues(Platform::Services& services, const QString& domain, const QVariantMap& values);

// Management forces exactly these values of the accessibility domain.
void forceAccessibilityValues(Platform::Services& services, const QVariantMap& values);

// Management forces nothing more: every domain forced before is not.
void clearForcedValues(Platform::Services& services);

// Management forces exactly these values, nothing else: the forced sweep's
// rounds, one set after the other.
void forceOnly(Platform::Services& services, const ForcedValues& forced);
