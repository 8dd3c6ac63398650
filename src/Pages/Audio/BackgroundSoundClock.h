#pragma once

#include "Platform/Scheduler.h"
#include "Platform/ServicesBound.h"

#include <QDateTime>
#include <cstdint>

// The time the background-sound timer counts against: the wall clock when
// first asked, moved on by the scheduler (virtual time under test services).
inline QDateTime backgroundSoundNow() {
    struct BackgroundSoundClockAnchor {
        QDateTime wall;
        std::int64_t schedulerMs = 0;
    };
    auto& anchor = Platform::perServices<BackgroundSoundClockAnchor>();
    const std::int64_t now = Platform::Scheduler::main().nowMs();
    if (!anchor.wall.isValid()) {
        anchor.wall = QDateTime::currentDateTimeUtc();
        anchor.schedulerMs = now;
    }
    return anchor.wall.addMSecs(now - anchor.schedulerMs);
}

// Stored end times count seconds from 2001-01-01 00:00 UTC.
inline QDateTime backgroundSoundReferenceDate() { return QDateTime(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC); }
