/*
 * Converts between a QColor and its stored dictionary of four reals. Decoding builds a colour only
 * when all four components pass the same check, so a partly valid dictionary gives no colour at
 * all. An empty dictionary gives the same answer, but without a log line.
 */
#include "Platform/Support/BVColorCodec.h"

#include "Platform/Log.h"

#include <QVariant>
#include <cmath>

namespace {

const QString kColorCodecRed = QStringLiteral("red");
const QString kColorCodecGreen = QStringLiteral("green");
const QString kColorCodecBlue = QStringLiteral("blue");
const QString kColorCodecAlpha = QStringLiteral("alpha");

std::optional<double> colorComponent(const QVariantMap& dict, const QString& name) {
    const auto it = dict.constFind(name);
    if (it == dict.constEnd()) return std::nullopt;
    const QVariant& v = *it;
    const bool numeric = v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float ||
                         v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int ||
                         v.typeId() == QMetaType::ULongLong || v.typeId() == QMetaType::UInt;
    if (!numeric) return std::nullopt;
    const double d = v.toDouble();
    // Out of range is rejected, not clamped: a red of 1.2 makes the whole colour undecodable.
    if (!std::isfinite(d) || d < 0 || d > 1) return std::nullopt;
    return d;
}

} // namespace

namespace BVColorCodec {

QVariantMap encode(const std::optional<QColor>& color) {
    // An invalid QColor would otherwise be stored as opaque black; as an empty dictionary it reads
    // back as no colour.
    if (!color || !color->isValid()) return {};
    const QColor rgb = color->toRgb();
    return {{kColorCodecRed, double(rgb.redF())},
            {kColorCodecGreen, double(rgb.greenF())},
            {kColorCodecBlue, double(rgb.blueF())},
            {kColorCodecAlpha, double(rgb.alphaF())}};
}

std::optional<QColor> decode(const QVariantMap& dict, const QString& what) {
    if (dict.isEmpty()) return std::nullopt;
    const auto r = colorComponent(dict, kColorCodecRed), g = colorComponent(dict, kColorCodecGreen),
               b = colorComponent(dict, kColorCodecBlue), a = colorComponent(dict, kColorCodecAlpha);
    if (!r || !g || !b || !a) {
        BVLOG_ERROR() << "BrivelPrefs: the stored colour " << what
                      << " does not decode (each of red, green, blue and alpha must be a number from 0 to 1);"
                      << " using no colour";
        return std::nullopt;
    }
    return QColor::fromRgbF(float(*r), float(*g), float(*b), float(*a));
}

} // namespace BVColorCodec
