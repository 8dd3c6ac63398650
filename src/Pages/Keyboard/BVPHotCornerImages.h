#pragma once

#include <QImage>
#include <QString>
#include <optional>

// The pictures of the hot-corner row: the corner marks drawn over the desktop
// thumbnail.
namespace BVPHotCornerImages {

// The corner marks: a frame with a filled square in each corner, on a
// transparent ground; none while a test has removed it.
std::optional<QImage> corners();
// The desktop-appearance service's thumbnail of name.
std::optional<QImage> defaultDesktopThumbnail(const QString& name);

// Under the installed services, corners() answers none; for tests.
void setCornersMissingForTesting(bool missing);

} // namespace BVPHotCornerImages
