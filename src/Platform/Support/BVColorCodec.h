#pragma once

#include <QColor>
#include <QString>
#include <QVariantMap>
#include <optional>

// Stored colours: a dictionary {"red", "green", "blue", "alpha"} of reals from
// 0 to 1 (sRGB). The empty dictionary stores "no colour". Hover text's colour
// slots, the pointer colours, the focus ring and the caption colours all keep
// their colours this way.
namespace BVColorCodec {

// The dictionary of a colour; none gives the empty dictionary.
QVariantMap encode(const std::optional<QColor>& color);

// The colour a dictionary stores. None for the empty dictionary, and for one
// that does not decode (a component missing, not a number, or outside 0 to 1):
// that is logged, naming `what` (the key or slot it came from).
std::optional<QColor> decode(const QVariantMap& dict, const QString& what);

} // namespace BVColorCodec
