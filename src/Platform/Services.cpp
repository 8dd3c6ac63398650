#include "Platform/Services.h"

#include "Platform/BackgroundWork.h"
#include "Platform/Log.h"

#include <atomic>
#include <cstdlib>

// The installed services. What builds, replaces and destroys the services
// themselves needs their full definitions, and those include this header:
// it lives in ServicesFactories.cpp, which no one includes.

namespace Platform {

namespace {
// Held here; read through the pointer below, which any thread may read.
std::shared_ptr<Services>& installedHolder() {
    static std::shared_ptr<Services> services;
    return services;
}
std::atomic<Services*> installedServices{nullptr};
} // namespace

Services& Services::current() {
    Services* services = installedServices.load(std::memory_order_acquire);
    if (!services) {
        BVLOG_FAULT() << "Platform: no services are installed: the program installs its services "
                         "(Services::install(Services::makeReal())) before anything reaches them";
        std::abort();
    }
    if (BackgroundWork::isRunning()) {
        BVLOG_FAULT() << "Platform: background work reached the installed services: a job is handed what it "
                         "needs before it leaves the main thread";
        Q_ASSERT_X(false, "Services::current", "reached from background work");
    }
    return *services;
}

Services* Services::installedOrNull() { return installedServices.load(std::memory_order_acquire); }

std::shared_ptr<Services> Services::install(std::shared_ptr<Services> services) {
    auto previous = std::move(installedHolder());
    installedHolder() = std::move(services);
    installedServices.store(installedHolder().get(), std::memory_order_release);
    return previous;
}

} // namespace Platform
