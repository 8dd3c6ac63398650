#pragma once

#include <QImage>
#include <QString>
#include <optional>

namespace Platform {

// The desktop-appearance service: thumbnails of desktop pictures. This machine
// keeps no desktop pictures, so the default one is drawn: a 10 × 7 sky over
// hills, scaled to the size asked for. Only "DefaultDesktop10x7" is known.
std::optional<QImage> defaultDesktopThumbnail(const QString& name);

// Under the installed services, the service answers no thumbnail; for tests.
void setDesktopThumbnailsMissingForTesting(bool missing);

} // namespace Platform
