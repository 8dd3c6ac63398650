#include "Platform/BackgroundJob.h"

#include <QPointer>

namespace Platform {

void JobStart::start(Scheduler& scheduler, QObject* owner, JobCancellation cancellation,
                     std::function<void(const JobCancellation&)> work, std::function<void()> done) {
    // The owner's going sets the cancellation at once, so work still running
    // on another thread can see it; the connection goes with the owner.
    auto connection = std::make_shared<QMetaObject::Connection>();
    QPointer<QObject> watched(owner);
    if (owner)
        *connection = QObject::connect(owner, &QObject::destroyed, [cancellation] { cancellation.cancel(); });
    scheduler.runInBackground(
        [cancellation, work = std::move(work)] {
            if (!cancellation.isCancelled()) work(cancellation);
        },
        [cancellation, watched, hadOwner = owner != nullptr, connection, done = std::move(done)] {
            if (watched) QObject::disconnect(*connection);
            if (cancellation.isCancelled() || (hadOwner && !watched)) return;
            done();
        });
}

} // namespace Platform
