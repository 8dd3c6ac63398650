#pragma once

#include "Platform/Scheduler.h"
#include "Platform/ServicesBound.h"

#include <QDateTime>
#include <cmath>
#include <cstdint>
#include <optional>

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

// The moment a stored end time names, or none where it names no day of the
// years 1 to 9999 (not a number, or too far off to be a moment at all).
inline std::optional<QDateTime> backgroundSoundDate(double secondsSinceReference) {
    constexpr double kEarliest = -63'113'904'000.0;  // 0001-01-01
    constexpr double kLatest = 252'423'993'599.0;    // 9999-12-31 23:59:59
    if (!std::isfinite(secondsSinceReference) || secondsSinceReference < kEarliest || secondsSinceReference > kLatest)
        return std::nullopt;
    return backgroundSoundReferenceDate().addMSecs(std::int64_t(std::llround(secondsSinceReference * 1000.0)));
}

// The timer sheet offers whole minutes from 1 to 99.
inline constexpr double kBackgroundSoundTimerMinMinutes = 1;
inline constexpr double kBackgroundSoundTimerMaxMinutes = 99;
// The timer's length in minutes as stored, not rounded and not kept within
// what the sheet offers; a length that is not a number has no minutes, and
// reads as the usual half hour.
inline double backgroundSoundTimerMinutes(double seconds) {
    if (std::isnan(seconds)) return 30;
    return seconds / 60.0;
}
