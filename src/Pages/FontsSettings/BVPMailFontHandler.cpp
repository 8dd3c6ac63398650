/*
 * Translates between size categories and the three preferences Mail keeps. Reading first looks for
 * defaults, then for one size shared by all three, and otherwise reports Custom. Writing gives all
 * three the same body size, so that a later read finds them equal. The list font is decoded,
 * resized and encoded again, since its size cannot be stored apart from its face.
 */
#include "Pages/FontsSettings/BVPMailFontHandler.h"

#include "Platform/PropertyList.h"

#include <QFont>
#include <QFontDatabase>
#include <QMetaType>
#include <cmath>

std::unique_ptr<BVPMailFontHandler> BVPMailFontHandler::make() {
    // The constructor is private, so make_unique could not reach it. When init() fails, the
    // handler is destroyed here and the caller gets null.
    std::unique_ptr<BVPMailFontHandler> handler(new BVPMailFontHandler);
    const QString suite = QStringLiteral("com.orvelle.mail");
    if (!handler->init(suite, true,
                       {QString::fromLatin1(messageListFontKey), QString::fromLatin1(proportionalSizeKey),
                        QString::fromLatin1(fixedPitchSizeKey)},
                       suite, BVPAllFontSizes(), true))
        return nullptr;
    return handler;
}

std::optional<BVPMailFontHandler::ListFont> BVPMailFontHandler::decodeListFont(const QVariant& stored) {
    if (stored.typeId() != QMetaType::QByteArray) return std::nullopt;
    const Platform::PlistResult decoded = Platform::PropertyList::read(stored.toByteArray());
    if (!decoded.ok() || decoded.value.typeId() != QMetaType::QVariantMap) return std::nullopt;
    const QVariantMap font = decoded.value.toMap();
    const QVariant name = font.value(QStringLiteral("fontName"));
    const QVariant style = font.value(QStringLiteral("fontStyle"));
    const QVariant size = font.value(QStringLiteral("fontSize"));
    if (name.typeId() != QMetaType::QString || name.toString().isEmpty()) return std::nullopt;
    // A missing style is accepted and becomes an empty string; a style of another type rejects the
    // whole font.
    if (style.isValid() && style.typeId() != QMetaType::QString) return std::nullopt;
    // The size may be stored as a real or as an integer. Text such as "12" is rejected, not
    // converted.
    if (size.typeId() != QMetaType::Double && size.typeId() != QMetaType::LongLong) return std::nullopt;
    const double points = size.toDouble();
    if (!std::isfinite(points)) return std::nullopt;
    return ListFont{name.toString(), style.toString(), points};
}

// Gives empty bytes when the property list cannot be written, which writeMessageListFont takes as
// the sign to leave the stored font alone.
QByteArray BVPMailFontHandler::encodeListFont(const ListFont& font) {
    return Platform::PropertyList::write(QVariantMap{{QStringLiteral("fontName"), font.name},
                                                     {QStringLiteral("fontStyle"), font.style},
                                                     {QStringLiteral("fontSize"), font.size}})
        .value_or(QByteArray());
}

// An absent processing flag counts as false, so the change is then handled.
bool BVPMailFontHandler::shouldHandleDefaultsChange() {
    if (ignoreDefaultsUpdate()) return false;
    // Mail is applying a size change itself.
    return !defaults().boolean(QString::fromLatin1(processingKey)).value_or(false);
}

FontSizeCategory BVPMailFontHandler::fontSizeCategoryFromDefaults() {
    // A missing size becomes 0, which the tests below count as default, like anything under 1.
    const qint64 s = defaults().integer(QString::fromLatin1(proportionalSizeKey)).value_or(0);
    const qint64 f = defaults().integer(QString::fromLatin1(fixedPitchSizeKey)).value_or(0);
    std::optional<qint64> m;
    // m stays empty when the font cannot be decoded or its size cannot be rounded; that too counts
    // as default.
    if (const auto font = decodeListFont(defaults().value(QString::fromLatin1(messageListFontKey))))
        if (const auto rounded = BVPRoundedToEven(font->size)) m = *rounded;
    // The defaults differ by key, 12 here and 11 for the other two, so they need a test of their
    // own: 12, 11 and 11 is DEFAULT, yet would fail the equality test below. 14, 14 and 14 goes on
    // to the category lookup, and 14, 14 and 11 ends as Custom.
    const bool sDefault = s < 1 || s == 12;
    const bool fDefault = f < 1 || f == 11;
    const bool mDefault = !m || *m < 1 || *m == 11;
    if (sDefault && fDefault && mDefault) return FontSizeCategory::DEFAULT;
    if (m && s == f && f == *m)
        if (const auto size = FontSizeCategory::fromPointSizeForBody(*m)) return *size;
    return FontSizeCategory::Custom;
}

bool BVPMailFontHandler::writeToDefaults(const FontSizeCategory& category) {
    const QString proportional = QString::fromLatin1(proportionalSizeKey);
    const QString fixedPitch = QString::fromLatin1(fixedPitchSizeKey);
    if (category == FontSizeCategory::DEFAULT) {
        bool stored = defaults().remove(proportional);
        // The call stands before && so that it runs even when the previous one was refused; the
        // other way round, one refusal would leave the later keys untouched.
        stored = defaults().remove(fixedPitch) && stored;
        // The font is set to 11 and not removed, which keeps its face;
        // fontSizeCategoryFromDefaults counts 11 as default.
        return writeMessageListFont(11) && stored;
    }
    const qint64 points = category.pointSizeForBody();
    bool stored = defaults().setValue(proportional, points);
    stored = defaults().setValue(fixedPitch, points) && stored;
    return writeMessageListFont(points) && stored;
}

bool BVPMailFontHandler::writeMessageListFont(qint64 size) {
    ListFont font;
    if (const auto present = decodeListFont(defaults().value(QString::fromLatin1(messageListFontKey)))) {
        font = *present;
    } else {
        // The system font's face; its size is replaced below (a font asked
        // for at size 0 would be refused).
        const QFont system = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
        font.name = system.family();
        font.style = system.styleName();
    }
    font.size = double(size);
    const QByteArray bytes = encodeListFont(font);
    if (bytes.isEmpty()) return true;  // nothing to store; not a refusal
    return defaults().setValue(QString::fromLatin1(messageListFontKey), bytes);
}

#include "moc_BVPMailFontHandler.cpp"
