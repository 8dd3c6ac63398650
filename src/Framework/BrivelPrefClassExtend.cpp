/*
 * Creates the one window holder on first use and keeps it for the life of the process.
 */
#include "Framework/BrivelPrefClassExtend.h"

BrivelPrefClassExtend& BrivelPrefClassExtend::shared() {
    static auto* instance = new BrivelPrefClassExtend;  // never released
    return *instance;
}

#include "moc_BrivelPrefClassExtend.cpp"
