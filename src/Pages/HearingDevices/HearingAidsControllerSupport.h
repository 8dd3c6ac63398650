#pragma once

// Shared by the sources of BVPHearingAidsViewController only: the services
// the controller reaches, its log line and two small text helpers.

#include "Platform/Log.h"
#include "Platform/HearingAids.h"
#include "Platform/Services.h"

#include <QString>
#include <QVariantMap>

#define BVP_HEARING_LOG() BVLOG_AREA_INFO(Platform::kHearingAidsLogArea)

namespace HearingAidsControllerSupport {

inline Platform::HearingAidServer& hearingAidServer() { return Platform::Services::current().hearingAidServer(); }
inline Platform::HearingAidSettings& hearingAidSettings() { return Platform::Services::current().hearingAidSettings(); }

QString hearingMapText(const QVariantMap& map);

// Substitutes each argument once, so a name holding "%1" shows as typed.
inline QString hearingFormat(const QString& format, const QString& argument) { return format.arg(argument); }

} // namespace HearingAidsControllerSupport
