/*
 * Turns a permission on or off by creating or removing its flag file, and reports the outcome to
 * the delegate. A request passes from _updatePermission to a background job that writes the file,
 * then back to a polling loop that watches the file until it matches. One request runs at a time,
 * and its type and target value are kept in members that the later steps read. The file on disk is
 * the only record of the state, so reports follow what is found there.
 */
#include "Framework/BVPSecureFileAuthenticationManager.h"

#include "Platform/Authorizer.h"
#include "Platform/PreferenceStore.h"
#include "Platform/PrivilegedWriter.h"
#include "Platform/Services.h"

#include <QFileInfo>
#include <QPointer>
#include <optional>

namespace {
std::optional<Platform::PrivilegedFile> fileForType(std::int64_t type) {
    switch (type) {
    case 0: return Platform::PrivilegedFile::SecureTap;
    case 1: return Platform::PrivilegedFile::PlatformSwitching;
    default: return std::nullopt;
    }
}

bool mutateFile(Platform::PrivilegedWriter& writer, Platform::PrivilegedFile file, bool enabled) {
    return enabled ? writer.createFlagFile(file) : writer.removeFlagFile(file);
}
} // namespace

BVPSecureFileAuthenticationManager::BVPSecureFileAuthenticationManager(QObject* parent) : QObject(parent) {}

BVPSecureFileAuthenticationManager::~BVPSecureFileAuthenticationManager() {
    // The timer's callback captures a bare this, so it must not outlive the object.
    if (_pendingCheck) Platform::Scheduler::main().cancel(_pendingCheck);
}

QString BVPSecureFileAuthenticationManager::_fileForPermissionType(std::int64_t type) {
    const auto file = fileForType(type);
    if (!file) return {};
    return Platform::privilegedFilePath(Platform::Services::current().paths().systemRoot, *file);
}

bool BVPSecureFileAuthenticationManager::_permStateForType(std::int64_t type) {
    const QString path = _fileForPermissionType(type);
    // A type without a file has an empty path and so reads as off.
    return !path.isEmpty() && QFileInfo::exists(path);
}

void BVPSecureFileAuthenticationManager::dismissAuthorization() {
    Platform::Services::current().authorizer().dismissDialog();
}

void BVPSecureFileAuthenticationManager::setIsAuthorizing(bool authorizing) {
    _isAuthorizing = authorizing;
    // The flag is inverted for the delegate: while a request runs it is told false, so its
    // controls are held until the request ends.
    if (_delegate) _delegate->secureFileAuthenticationManagerUpdatedUIRequiringAuthentication(this, !authorizing);
}

void BVPSecureFileAuthenticationManager::_updateDelegatePermissionType(std::int64_t type, bool state) {
    if (!_delegate) return;
    // What the delegate writes now is the change that asked for the permission.
    const Platform::PreferenceStore::UserChange change(_userChange);
    if (type == 0) _delegate->secureFileAuthenticationManagerUpdatedSecureTapEnabled(this, state);
    else if (type == 1) _delegate->secureFileAuthenticationManagerUpdatedPlatformSwitchingEnabled(this, state);
}

void BVPSecureFileAuthenticationManager::_dropAuthorization() {
    if (_adminAuth) {
        _adminAuth->deauthenticate();
        _adminAuth = nullptr;
    }
    _systemAuth = false;
}

void BVPSecureFileAuthenticationManager::_updatePermission(std::int64_t type, bool enabled) {
    // A second request is ignored while one runs, since it would overwrite the type and target the
    // polling compares against.
    if (_isAuthorizing) return;
    // Kept now because the report comes later from a callback, when the user's change may no
    // longer be open.
    _userChange = Platform::PreferenceStore::UserChange::openName();
    _type = type;
    _updatingToEnabled = enabled;
    _checkFileCount = 0;
    // The file already matches, so the state is reported at once without asking for authorisation.
    if (_permStateForType(type) == enabled) {
        _updateDelegatePermissionType(type, enabled);
        return;
    }
    setIsAuthorizing(true);
    _dropAuthorization();

    auto& services = Platform::Services::current();
    _adminAuth = &services.authorizer();
    const auto file = fileForType(type);
    if (!file) {
        // No file backs this type: nothing to change, nothing to report.
        _finalizeAuthorization();
        return;
    }
    Platform::PrivilegedWriter* writer = &services.privilegedWriter();
    // The background job can finish after this object is gone; the completions test this guard
    // before touching it.
    QPointer<BVPSecureFileAuthenticationManager> self(this);

    if (_adminAuth->isAuthenticated()) {
        services.scheduler().runInBackground([writer, file, enabled] { mutateFile(*writer, *file, enabled); },
                                             [self] {
                                                 if (self) self->_fileMutationRequestedWithSuccess(true);
                                             });
        return;
    }
    if (!_adminAuth->canAuthorize()) {
        _authorizationEnded(Platform::Authorizer::Result::NoService);
        return;
    }
    _systemAuth = true;
    // Shared by the job, which writes it, and the completion, which reads it; it stays Refused
    // unless the job stores another result.
    auto result = std::make_shared<Platform::Authorizer::Result>(Platform::Authorizer::Result::Refused);
    Platform::Authorizer* authorizer = _adminAuth;
    services.scheduler().runInBackground(
        [authorizer, writer, file, enabled, result] {
            *result = authorizer->requestRight(QString::fromLatin1(kRight));
            if (*result == Platform::Authorizer::Result::Granted) mutateFile(*writer, *file, enabled);
        },
        [self, result] {
            if (self) self->_authorizationEnded(*result);
        });
}

void BVPSecureFileAuthenticationManager::_authorizationEnded(Platform::Authorizer::Result result) {
    if (result == Platform::Authorizer::Result::Granted) return _fileMutationRequestedWithSuccess(true);
    // Copied before reporting: the request is finalised first, so the delegate may start a new one
    // from the report and change these members, or delete this object.
    const std::int64_t type = _type;
    const bool requested = _updatingToEnabled;
    QPointer<BVPSecureFileAuthenticationManager> self(this);
    _fileMutationRequestedWithSuccess(false);
    const auto file = fileForType(type);
    if (self && _delegate && file)
        _delegate->secureFileAuthenticationManagerWasNotAuthorized(this, *file, requested, result);
}

void BVPSecureFileAuthenticationManager::_fileMutationRequestedWithSuccess(bool success) {
    if (success) {
        _checkFileCount = 0;
        _timerCheckFileActuallyUpdated();
        return;
    }
    _finalizeAuthorization();
    // The target was not reached, so the report carries the state read from the file, which lets
    // the delegate put its control back.
    _updateDelegatePermissionType(_type, _permStateForType(_type));
}

// Checks the file at once, then again every 250 ms while it differs. Counts 0 to 15 each schedule
// another check and count 16 gives up, so there are at most 17 checks over about 4 seconds.
void BVPSecureFileAuthenticationManager::_timerCheckFileActuallyUpdated() {
    auto& scheduler = Platform::Scheduler::main();
    if (_pendingCheck) {
        scheduler.cancel(_pendingCheck);
        _pendingCheck = 0;
    }
    bool state = _updatingToEnabled;
    if (_permStateForType(_type) != _updatingToEnabled) {
        const std::int64_t n = _checkFileCount++;
        if (n < kMaxExtraPolls) {
            _pendingCheck = scheduler.postAfter(kPollIntervalMs, [this] {
                // This timer has fired, so its id is cleared before the next check, which would
                // otherwise cancel it.
                _pendingCheck = 0;
                _timerCheckFileActuallyUpdated();
            });
            return;
        }
        // Polling has run out, so the file's real state is reported instead of the requested one.
        state = _permStateForType(_type);
    }
    // Reported while _isAuthorizing is still true, so a setter the delegate calls from here is
    // ignored and cannot start a nested request.
    _updateDelegatePermissionType(_type, state);
    _finalizeAuthorization();
}

void BVPSecureFileAuthenticationManager::_finalizeAuthorization() {
    dismissAuthorization();
    setIsAuthorizing(false);
    _dropAuthorization();
}

#include "moc_BVPSecureFileAuthenticationManager.cpp"
