#pragma once

#include <QStringList>

// The system's pointer registry: unregistering and registering every pointer
// rebuilds them with the current pointer colours. Nothing draws pointers
// here, so each call is logged at debug level and recorded (per installed
// services) for tests.
void BVCursorUnregisterAll();
void BVCursorRegisterAll();
// "unregister" and "register", oldest first, since the last clear.
QStringList BVCursorRegistryCalls();
void BVCursorRegistryClearCalls();
