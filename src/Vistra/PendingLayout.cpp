/*
 * Delivers posted layout requests synchronously, in bounded passes.
 */
#include "Vistra/PendingLayout.h"

#include <QCoreApplication>
#include <QEvent>

namespace Vistra {

void layOutPending() {
    constexpr int kPasses = 8;
    // Null matches every receiver in this thread; other event types stay queued.
    for (int pass = 0; pass < kPasses; ++pass) QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

} // namespace Vistra
