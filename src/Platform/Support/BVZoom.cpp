/*
 * Supplies the "zoom" category that zoom code logs under.
 */
#include "Platform/Support/BVZoom.h"

#include "Platform/Log.h"

const QLoggingCategory& BVZoomLog() { return Platform::logCategory("zoom"); }
