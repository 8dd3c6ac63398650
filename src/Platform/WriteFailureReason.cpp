/*
 * Maps the cause of a failed preference write to a localization key and returns the localized
 * text, filling in a file name for the one cause that needs it.
 */
#include "Platform/WriteFailureReason.h"

#include "Platform/Localization.h"

namespace Platform {

QString writeFailureReason(const PreferenceStore::WriteFailure& failure) {
    using Cause = PreferenceStore::WriteFailure::Cause;
    // Stays in place for Cause::Other and for a cause the switch does not list.
    const char* reason = "host.notice.notSaved.other";
    switch (failure.cause) {
    case Cause::DiskFull: reason = "host.notice.notSaved.diskFull"; break;
    case Cause::NotWritable: reason = "host.notice.notSaved.notWritable"; break;
    case Cause::FileProtected: reason = "host.notice.notSaved.fileProtected"; break;
    case Cause::NotARegularFile: reason = "host.notice.notSaved.notAFile"; break;
    case Cause::Unreadable: reason = "host.notice.notSaved.unreadable"; break;
    case Cause::Changing: reason = "host.notice.notSaved.changing"; break;
    case Cause::Locked: reason = "host.notice.notSaved.locked"; break;
    case Cause::TooLarge: reason = "host.notice.notSaved.tooLarge"; break;
    case Cause::LockFileNotAFile: reason = "host.notice.notSaved.lockFile"; break;
    case Cause::Other: break;
    }
    QString why = localized(reason);
    // Only this text takes an argument, the lock file's name: a failure.file of "a.plist" puts
    // "a.plist.lock" into it.
    if (failure.cause == Cause::LockFileNotAFile) why = why.arg(failure.file + QStringLiteral(".lock"));
    return why;
}

} // namespace Platform
