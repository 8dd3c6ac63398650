#pragma once

#include "Platform/PreferenceStore.h"

#include <QStringList>

#include <cerrno>

// While it lives every write of store fails (the disk full); told collects the
// keys each failure told to the user names.
class RefusingStore {
public:
    explicit RefusingStore(Platform::PreferenceStore& store) : _store(store) {
        _store.setWriteFailureObserver(
            [this](const Platform::PreferenceStore::WriteFailure& failure) { told << failure.keys; });
        _store.setWriteErrorForTesting([](const QString&) { return ENOSPC; });
    }
    ~RefusingStore() {
        _store.setWriteErrorForTesting({});
        _store.setWriteFailureObserver({});
    }
    RefusingStore(const RefusingStore&) = delete;
    RefusingStore& operator=(const RefusingStore&) = delete;

    QStringList told;

private:
    Platform::PreferenceStore& _store;
};
