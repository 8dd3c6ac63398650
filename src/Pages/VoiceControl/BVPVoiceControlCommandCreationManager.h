#pragma once

#include "Framework/BVPModel.h"
#include "Pages/VoiceControl/BVPVoiceControlCommandCreationWindowController.h"
#include "Pages/VoiceControl/BVPVoiceControlCommandEditingViewController.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <cstddef>
#include <optional>
#include <vector>

// The caller that asked for command creation windows.
class BVPVoiceControlCommandCreationManagerDelegate {
public:
    virtual ~BVPVoiceControlCommandCreationManagerDelegate() = default;
    // The last open creation window has closed.
    virtual void noEditorsRemain() = 0;
};

// Opens one command creation window per request from another program and
// keeps the open ones, in opening order. A request is checked before any
// window opens: menu titles are texts; clipboard and text payloads are
// dictionaries of a text type and byte data; file locations are absolute
// local paths; web addresses parse. At most maxSpecifiers specifiers of
// maxItemsPerSpecifier items and maxRequestBytes in all; other types are
// ignored. A malformed request is refused and logged and opens nothing.
class BVPVoiceControlCommandCreationManager : public QObject,
                                              public BVPVoiceControlCommandCreationWindowControllerDelegate {
    Q_OBJECT
public:
    static constexpr int maxSpecifiers = 16;
    static constexpr int maxItemsPerSpecifier = 1000;
    static constexpr qint64 maxRequestBytes = 16 * 1024 * 1024;

    static BVPVoiceControlCommandCreationManager& sharedManager();
    BVPVoiceControlCommandCreationManager() = default;
    ~BVPVoiceControlCommandCreationManager() override;

    // Answers whether a window opened.
    bool startCreatingCommandForAppPID(qint64 pid, const std::vector<BVPVoiceControlNounSpecifier>& specifiers);
    // A window it opened has closed.
    void finishedCreatingCommandWithWindowController(BVPVoiceControlCommandCreationWindowController* controller) override;
    void cancelAllActiveEditors();
    const std::vector<BVPVoiceControlCommandCreationWindowController*>& activeEditors() const { return _activeEditors; }

    // Weak: a QObject that implements the delegate interface.
    template <class C>
    void setDelegate(C* delegate) {
        _delegate = delegate;
    }
    void setDelegate(std::nullptr_t) { _delegate.clear(); }

    // Why a request is refused, or none when it may open a window. Items of
    // web addresses and file locations given as text come back as addresses.
    static std::optional<QString> refusalReason(std::vector<BVPVoiceControlNounSpecifier>& specifiers);

private:
    std::vector<BVPVoiceControlCommandCreationWindowController*> _activeEditors;
    BVPDelegateLink<BVPVoiceControlCommandCreationManagerDelegate> _delegate;
};
