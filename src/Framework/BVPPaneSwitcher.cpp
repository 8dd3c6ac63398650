/*
 * Holds one process-wide pointer, null until install(), which replaces it without deleting the
 * previous switcher.
 */
#include "Framework/BVPPaneSwitcher.h"

namespace {
BVPPaneSwitcher*& slot() {
    static BVPPaneSwitcher* switcher = nullptr;
    return switcher;
}
} // namespace

void BVPPaneSwitcher::install(BVPPaneSwitcher* switcher) { slot() = switcher; }

BVPPaneSwitcher* BVPPaneSwitcher::installed() { return slot(); }
