/*
 * Keeps a per-thread count of live markers, so nested ones report running until the outermost is
 * destroyed.
 */
#include "Platform/BackgroundWork.h"

namespace Platform {

namespace {
thread_local int backgroundWorkDepth = 0;
} // namespace

BackgroundWork::BackgroundWork() { ++backgroundWorkDepth; }

BackgroundWork::~BackgroundWork() { --backgroundWorkDepth; }

bool BackgroundWork::isRunning() { return backgroundWorkDepth > 0; }

} // namespace Platform
