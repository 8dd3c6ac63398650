#pragma once

#include "Platform/Authorizer.h"
#include "Platform/PrivilegedFiles.h"
#include "Platform/Scheduler.h"

#include <QObject>
#include <QString>
#include <cstdint>

class BVPSecureFileAuthenticationManager;

// Every report is optional: the defaults do nothing.
class BVPSecureFileAuthenticationManagerDelegate {
public:
    virtual ~BVPSecureFileAuthenticationManagerDelegate() = default;
    virtual void secureFileAuthenticationManagerUpdatedSecureTapEnabled(BVPSecureFileAuthenticationManager*, bool) {}
    virtual void secureFileAuthenticationManagerUpdatedPlatformSwitchingEnabled(BVPSecureFileAuthenticationManager*,
                                                                                bool) {}
    // true: the controls that need authorisation may be enabled.
    virtual void secureFileAuthenticationManagerUpdatedUIRequiringAuthentication(BVPSecureFileAuthenticationManager*,
                                                                                 bool) {}
    // The change of file to requested was not made because the administrator
    // authorisation did not give the right (refused, cancelled by the user, or
    // not to be asked here: result says which). Sent after the state report.
    virtual void secureFileAuthenticationManagerWasNotAuthorized(BVPSecureFileAuthenticationManager*,
                                                                 Platform::PrivilegedFile /*file*/, bool /*requested*/,
                                                                 Platform::Authorizer::Result) {}
};

// A machine-wide permission that is on exactly while its read-only flag file
// exists. Changing it asks for the administrator right, has the privileged
// writer create or remove the file, then polls until the file really matches.
class BVPSecureFileAuthenticationManager : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kRight = "system.preferences.accessibility";
    static constexpr int kPollIntervalMs = 250;
    static constexpr std::int64_t kMaxExtraPolls = 16;

    explicit BVPSecureFileAuthenticationManager(QObject* parent = nullptr);
    ~BVPSecureFileAuthenticationManager() override;

    bool secureTapEnabled() const { return _permStateForType(0); }
    bool platformSwitchingEnabled() const { return _permStateForType(1); }
    void setSecureTapEnabled(bool enabled) { _updatePermission(0, enabled); }
    void setPlatformSwitchingEnabled(bool enabled) { _updatePermission(1, enabled); }

    void dismissAuthorization();
    bool isAuthorizing() const { return _isAuthorizing; }
    void setIsAuthorizing(bool authorizing);

    BVPSecureFileAuthenticationManagerDelegate* delegate() const { return _delegate; }
    void setDelegate(BVPSecureFileAuthenticationManagerDelegate* delegate) { _delegate = delegate; }

    // The absolute path of a permission type's file; empty for unknown types.
    static QString _fileForPermissionType(std::int64_t type);
    static bool _permStateForType(std::int64_t type);

private:
    void _updatePermission(std::int64_t type, bool enabled);
    void _updateDelegatePermissionType(std::int64_t type, bool state);
    void _fileMutationRequestedWithSuccess(bool success);
    void _authorizationEnded(Platform::Authorizer::Result result);
    void _timerCheckFileActuallyUpdated();
    void _finalizeAuthorization();
    void _dropAuthorization();

    bool _isAuthorizing = false;
    bool _updatingToEnabled = false;
    BVPSecureFileAuthenticationManagerDelegate* _delegate = nullptr;
    bool _systemAuth = false;                       // an authorisation request is held
    Platform::Authorizer* _adminAuth = nullptr;     // the authenticator in use
    std::int64_t _type = 0;
    QString _userChange;  // the user's change that asked for the permission (PreferenceStore::UserChange)
    std::int64_t _checkFileCount = 0;
    Platform::Scheduler::TimerId _pendingCheck = 0;
};
