#pragma once

#include "Framework/NavigationModel.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Scheduler.h"
#include "Platform/Services.h"

#include <QString>
#include <QVariant>
#include <optional>

// Helpers every page and layer test shares. They act on the installed test
// services (ScopedTestServices, ServicesTest) and on the shared navigation
// model the pages observe.

// Runs the test scheduler until nothing is due: main-queue hops, timers
// whose virtual time has come, background work and its answers.
inline void settle() { Platform::Services::current().virtualScheduler()->runUntilIdle(); }

// Puts the shared navigation model back as a fresh process has it: no path,
// nothing to reveal, no rerouted page.
inline void resetNavigation() {
    NavigationModel& nav = NavigationModel::shared();
    nav.setPanelNavigationPath({});
    nav.endReveal();
}

// The value stored under key in domain (user scope), invalid when none.
inline QVariant stored(const QString& domain, const QString& key) {
    return Platform::Services::current().preferences().value(domain, key);
}
