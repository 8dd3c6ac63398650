/*
 * Converts between XML property lists and QVariant trees, and normalizes and compares such trees.
 * Reading is a recursive descent over a pull parser: prologue, one root value, epilogue, with
 * false passed up from the first error. Depending on the mode, a scalar that does not convert can
 * instead be listed and left out. Writing walks the tree in the same way and counts nesting as the
 * reader does. The writer, normalized() and equal() all classify values with kindOf(), so they
 * agree on which Qt types mean the same thing.
 */
#include "Platform/PropertyList.h"

#include <QBuffer>
#include <QDateTime>
#include <QRegularExpression>
#include <QTimeZone>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace Platform {

namespace {

// What a value is in a property list, whichever Qt type carries it. Unsupported also covers
// invalid variants, so both take the same failure path.
enum class Kind { Unsupported, Dict, Array, String, Integer, Real, Bool, Date, Data };

// Looks at the stored type and tries no conversion: the text "5" is a String, a QStringList is an
// Array and a uchar is an Integer.
Kind kindOf(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::QVariantMap:
    case QMetaType::QVariantHash: return Kind::Dict;
    case QMetaType::QVariantList:
    case QMetaType::QStringList: return Kind::Array;
    case QMetaType::QString: return Kind::String;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar: return Kind::Integer;
    case QMetaType::Double:
    case QMetaType::Float: return Kind::Real;
    case QMetaType::Bool: return Kind::Bool;
    // An invalid date-time names no instant that could be written, so it does not count as a date.
    case QMetaType::QDateTime: return v.toDateTime().isValid() ? Kind::Date : Kind::Unsupported;
    case QMetaType::QByteArray: return Kind::Data;
    default: return Kind::Unsupported;
    }
}

// Tells integerOf() which getter to use, since toLongLong() cannot represent a quint64 above 2^63
// - 1.
bool isUnsignedType(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::ULong:
    case QMetaType::UShort:
    case QMetaType::UChar: return true;
    default: return false;
    }
}

// An integer of any width: the unsigned values above the signed range are
// kept apart so that no value wraps.
struct Integer {
    bool big = false;  // above the qlonglong range: unsignedValue holds it
    qlonglong signedValue = 0;
    quint64 unsignedValue = 0;

    // Comparing member by member is enough because each number has one form: the unused field
    // stays 0 and big is set only above the signed range.
    bool operator==(const Integer&) const = default;
};

// The signedness of the source type is lost on purpose: 5 and 5u both give {false, 5, 0}, so they
// compare equal. 9223372036854775808 gives {true, 0, 9223372036854775808}.
Integer integerOf(const QVariant& v) {
    if (isUnsignedType(v)) {
        const quint64 u = v.toULongLong();
        if (u > quint64(std::numeric_limits<qlonglong>::max())) return Integer{true, 0, u};
        return Integer{false, qlonglong(u), 0};
    }
    return Integer{false, v.toLongLong(), 0};
}

// A float as the shortest decimal that reads back as it; a double as it is.
double realOf(const QVariant& v) {
    // 0.1f widens to 0.10000000149011612 as a double; shownSingle() makes it 0.1 again, which is
    // what gets written and compared.
    return v.typeId() == QMetaType::Float ? PropertyList::shownSingle(double(v.toFloat())) : v.toDouble();
}

// Gives qlonglong wherever the number fits and qulonglong only above that, which is the form
// isNormalized() accepts.
QVariant variantOf(const Integer& i) {
    return i.big ? QVariant::fromValue<qulonglong>(i.unsignedValue) : QVariant::fromValue<qlonglong>(i.signedValue);
}

// A hash has no dependable order. As a map its keys are sorted, which makes the written order
// repeatable and lets equalMaps() walk two dictionaries in step.
QVariantMap mapOf(const QVariant& v) {
    if (v.typeId() == QMetaType::QVariantHash) {
        const QVariantHash hash = v.toHash();
        QVariantMap map;
        for (auto it = hash.begin(); it != hash.end(); ++it) map.insert(it.key(), it.value());
        return map;
    }
    return v.toMap();
}

// Property-list dates count whole seconds: anything finer is dropped
// (towards the past, so a date never moves into the next second).
QDateTime wholeSeconds(const QDateTime& t) {
    const qint64 ms = t.toMSecsSinceEpoch();
    // The remainder has the sign of ms, hence the added 1000. For -1 ms it goes -1, 999, 999, and
    // the result is -1000; subtracting ms % 1000 alone would give 0, which is later than the
    // input.
    return QDateTime::fromMSecsSinceEpoch(ms - ((ms % 1000) + 1000) % 1000, Qt::UTC);
}

QDateTime utcOf(const QVariant& v) { return wholeSeconds(v.toDateTime()); }

// XML 1.0 allows tab, newline, carriage return and everything from space up,
// except lone surrogates and U+FFFE/U+FFFF.
bool isXmlText(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        // A surrogate pair is one character above U+FFFF and is stepped over whole. A low
        // surrogate met by the checks below therefore has no partner.
        if (QChar::isHighSurrogate(c)) {
            if (i + 1 >= text.size() || !QChar::isLowSurrogate(text.at(i + 1).unicode())) return false;
            ++i;
            continue;
        }
        if (QChar::isLowSurrogate(c)) return false;
        if (c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') return false;
        if (c == 0xFFFE || c == 0xFFFF) return false;
    }
    return true;
}

// parseReal() reads all of these spellings back, so NaN and the infinities survive a write and a
// read. The shortest form keeps finite values exact as well: 0.1 goes out as "0.1" and returns as
// the same double.
QString realText(double d) {
    if (std::isnan(d)) return QStringLiteral("nan");
    if (std::isinf(d)) return d > 0 ? QStringLiteral("+infinity") : QStringLiteral("-infinity");
    return QString::number(d, 'g', QLocale::FloatingPointShortest);
}

// The canonical form every property-list reader takes: "2024-05-01T12:30:00Z".
QString dateText(const QDateTime& utc) { return utc.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss'Z'")); }

// Streams one document into the given byte array. Values are checked as they are reached, so after
// a failure the array holds the start of a document and has to be dropped, as
// PropertyList::write() does.
class Writer {
public:
    explicit Writer(QByteArray* out) : _xml(out) {
        _xml.setAutoFormatting(true);
        _xml.setAutoFormattingIndent(-1);  // one tab per level
    }

    bool document(const QVariant& value) {
        _xml.writeStartDocument();
        _xml.writeStartElement(QStringLiteral("plist"));
        _xml.writeAttribute(QStringLiteral("version"), QStringLiteral("1.0"));
        if (!write(value, 0)) return false;
        _xml.writeEndElement();
        _xml.writeEndDocument();
        // The individual write calls report nothing; the stream remembers a failure, and this is
        // where it is asked.
        if (_xml.hasError()) return fail(QStringLiteral("the XML writer failed"));
        return true;
    }

    QString error() const { return _error; }

private:
    // Returns false so that callers can fail and return in one statement. The first message stays,
    // because it names the cause.
    bool fail(const QString& message) {
        if (_error.isEmpty()) _error = message;
        return false;
    }

    // Carriage returns go out as references: XML readers turn a literal one
    // into a newline.
    bool text(const QString& element, const QString& text) {
        // Tested before the start tag, as QXmlStreamWriter would not leave such characters out in
        // a way the reader could restore.
        if (!isXmlText(text)) return fail(QStringLiteral("text holds a character XML cannot carry"));
        _xml.writeStartElement(element);
        if (!text.contains(u'\r')) {
            if (!text.isEmpty()) _xml.writeCharacters(text);
        } else {
            // "a\rb" gives "a" and "b" with one reference between them. A carriage return at
            // either end gives an empty part, which writes nothing but still gets its reference.
            const QStringList parts = text.split(u'\r');
            for (qsizetype i = 0; i < parts.size(); ++i) {
                if (i > 0) _xml.writeEntityReference(QStringLiteral("#13"));
                if (!parts[i].isEmpty()) _xml.writeCharacters(parts[i]);
            }
        }
        _xml.writeEndElement();
        return true;
    }

    // depth is the number of containers around v, 0 for the root. Only dict() and array() test it,
    // so a scalar inside the deepest permitted container is still written.
    bool write(const QVariant& v, int depth) {
        switch (kindOf(v)) {
        case Kind::Dict: return dict(mapOf(v), depth + 1);
        case Kind::Array: return array(v.toList(), depth + 1);
        case Kind::String: return text(QStringLiteral("string"), v.toString());
        case Kind::Integer: {
            const Integer i = integerOf(v);
            _xml.writeTextElement(QStringLiteral("integer"),
                                  i.big ? QString::number(i.unsignedValue) : QString::number(i.signedValue));
            return true;
        }
        case Kind::Real: _xml.writeTextElement(QStringLiteral("real"), realText(realOf(v))); return true;
        case Kind::Bool: _xml.writeEmptyElement(v.toBool() ? QStringLiteral("true") : QStringLiteral("false")); return true;
        case Kind::Date: {
            const QDateTime utc = utcOf(v);
            // The text form has exactly four year digits, and parseDate() takes no other. The test
            // is on the UTC date because the conversion can move a time close to New Year into
            // another year.
            if (utc.date().year() < 1 || utc.date().year() > 9999) return fail(QStringLiteral("date out of range"));
            _xml.writeTextElement(QStringLiteral("date"), dateText(utc));
            return true;
        }
        case Kind::Data:
            _xml.writeTextElement(QStringLiteral("data"), QString::fromLatin1(v.toByteArray().toBase64()));
            return true;
        case Kind::Unsupported: break;
        }
        // A value that cannot be written fails the whole document instead of silently disappearing
        // from its container.
        return fail(QStringLiteral("a value of type %1 cannot be written")
                        .arg(QString::fromLatin1(v.isValid() ? v.typeName() : "invalid")));
    }

    bool dict(const QVariantMap& map, int depth) {
        if (depth > PropertyList::maxDepth) return fail(QStringLiteral("nesting deeper than %1").arg(PropertyList::maxDepth));
        _xml.writeStartElement(QStringLiteral("dict"));
        // Map order is key order, so the same dictionary gives the same text each time. Keys pass
        // through text() and so meet the same character check as strings.
        for (auto it = map.begin(); it != map.end(); ++it)
            if (!text(QStringLiteral("key"), it.key()) || !write(it.value(), depth)) return false;
        _xml.writeEndElement();
        return true;
    }

    bool array(const QVariantList& list, int depth) {
        if (depth > PropertyList::maxDepth) return fail(QStringLiteral("nesting deeper than %1").arg(PropertyList::maxDepth));
        _xml.writeStartElement(QStringLiteral("array"));
        for (const QVariant& item : list)
            if (!write(item, depth)) return false;
        _xml.writeEndElement();
        return true;
    }

    QXmlStreamWriter _xml;
    QString _error;
};

// Takes decimal or 0x digits with one optional sign, from -2^63 to 2^64 - 1. A number outside that
// range gives no result; it is never clamped.
std::optional<Integer> parseInteger(const QString& raw) {
    const QString s = raw.trimmed();
    bool ok = false;
    const bool negative = s.startsWith(u'-');
    const QString unsignedPart = (negative || s.startsWith(u'+')) ? s.mid(1) : s;
    // One sign has been taken off already, so another one here means text such as "+-5" or "--5".
    if (unsignedPart.isEmpty() || unsignedPart.startsWith(u'+') || unsignedPart.startsWith(u'-')) return std::nullopt;
    if (unsignedPart.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        const QString hex = unsignedPart.mid(2);
        // The sign belongs before the prefix: "-0x10" is -16, while "0x-10" is no number.
        if (hex.isEmpty() || hex.startsWith(u'+') || hex.startsWith(u'-')) return std::nullopt;
        const quint64 u = hex.toULongLong(&ok, 16);
        if (!ok) return std::nullopt;
        if (negative) {
            // The negative side reaches one further than the positive: "-0x8000000000000000" is
            // -2^63.
            if (u > quint64(std::numeric_limits<qlonglong>::max()) + 1) return std::nullopt;
            // Negated while still unsigned, where wrapping is defined. Casting 2^63 first and
            // negating then would overflow.
            return Integer{false, qlonglong(0 - u), 0};
        }
        if (u > quint64(std::numeric_limits<qlonglong>::max())) return Integer{true, 0, u};
        return Integer{false, qlonglong(u), 0};
    }
    // The signed range is tried first, so a number that gets to the last line is above it.
    // "9223372036854775808" comes out big; "-9223372036854775809" fits neither range and is
    // refused.
    const qlonglong v = s.toLongLong(&ok, 10);
    if (ok) return Integer{false, v, 0};
    if (negative) return std::nullopt;
    const quint64 u = unsignedPart.toULongLong(&ok, 10);
    if (!ok) return std::nullopt;
    return Integer{true, 0, u};
}

std::optional<double> parseReal(const QString& raw) {
    // Lower case lets "NaN" and "Infinity" match in any spelling, and reduces the exponent mark to
    // the single letter the pattern below expects.
    const QString s = raw.trimmed().toLower();
    if (s == QLatin1String("nan")) return std::numeric_limits<double>::quiet_NaN();
    if (s == QLatin1String("inf") || s == QLatin1String("+inf") || s == QLatin1String("infinity") ||
        s == QLatin1String("+infinity"))
        return std::numeric_limits<double>::infinity();
    if (s == QLatin1String("-inf") || s == QLatin1String("-infinity")) return -std::numeric_limits<double>::infinity();
    bool ok = false;
    const double d = s.toDouble(&ok);
    if (ok) return d;
    // Past the range of a double, as other readers take it: too large a
    // magnitude is an infinity, too small a zero. Anything else is no number.
    static const QRegularExpression decimal(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)(e[+-]?\\d+)?$"));
    if (!decimal.match(s).hasMatch()) return std::nullopt;
    const bool negative = s.startsWith(u'-');
    if (std::isinf(d)) return d;
    // The sign of the exponent decides: "1e-400" becomes 0 and "-1e-400" becomes -0.0, while
    // "1e400" becomes infinity.
    if (s.section(u'e', 1).startsWith(u'-')) return negative ? -0.0 : 0.0;
    return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
}

std::optional<QDateTime> parseDate(const QString& raw) {
    static const QRegularExpression pattern(
        QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})T(\\d{2}):(\\d{2}):(\\d{2})(?:\\.(\\d{1,9}))?Z$"));
    const auto m = pattern.match(raw.trimmed());
    if (!m.hasMatch()) return std::nullopt;
    // Fractional seconds are read and dropped: dates are whole seconds.
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    const QTime time(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    // The pattern checks only the number of digits. The calendar is checked here:
    // "2023-02-29T00:00:00Z" matches but is no date.
    if (!date.isValid() || !time.isValid() || date.year() < 1) return std::nullopt;
    // The trailing Z is required by the pattern, so the fields are UTC and need no conversion.
    return QDateTime(date, time, Qt::UTC);
}

std::optional<QByteArray> parseData(const QString& raw) {
    QByteArray compact = raw.toLatin1();
    // Base64 text in a file is usually wrapped and indented, and the strict decoding below would
    // stop at the first white space.
    compact.removeIf([](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
    // This looks at the original text, because toLatin1() has already replaced whatever Latin-1
    // lacks.
    for (QChar c : raw)
        if (c.unicode() > 0x7F) return std::nullopt;
    auto decoded = QByteArray::fromBase64Encoding(compact, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) return std::nullopt;
    return decoded.decoded;
}

// Reads one document. The value methods start with the parser on a start tag and, on true, leave
// it on the matching end tag; on false _error is set. Callers rely on that position, so a method
// that takes one token too many or too few shifts everything read after it.
class Reader {
public:
    // Fed through a device: in Qt 6.4 the reader takes one large addData()
    // chunk several times slower than the same bytes read from a device.
    Reader(const QByteArray& xml, PlistUnreadableValues unreadable) : _unreadable(unreadable) {
        // The data goes in before open(), since QBuffer ignores setData() while it is open.
        _input.setData(xml);
        _input.open(QIODevice::ReadOnly);
        _xml.setDevice(&_input);
    }

    PlistResult run() {
        QVariant value;
        // Each step needs the parser where the one before left it. A failure after the root still
        // discards the value, and the left-out list is handed over only on success.
        if (!prologue() || !rootValue(value) || !epilogue()) return PlistResult{QVariant(), _error, {}};
        return PlistResult{value, std::nullopt, std::move(_leftOut)};
    }

private:
    // Where the reader is: the key of each dictionary entry and the index of
    // each array item being read, from the root down.
    struct PathStep {
        const QString* key = nullptr;  // the entry's key, alive while its value is read
        qsizetype index = 0;           // the item's index when key is null
    };

    bool fail(const QString& message) {
        // The position is taken at the first failure. Later calls while the recursion unwinds do
        // not move it.
        if (!_error) _error = PlistError{message, _xml.lineNumber(), _xml.columnNumber()};
        return false;
    }

    // A value whose text does not convert: the document is refused, or the
    // value is listed and left invalid for its container to leave out.
    bool unreadable(const QString& message) {
        if (_unreadable == PlistUnreadableValues::RefuseDocument) return fail(message);
        _leftOut.push_back(PlistLeftOut{keyPath(), PlistError{message, _xml.lineNumber(), _xml.columnNumber()}});
        // Reading can go on because readText() has already reached the end tag of the bad value.
        return true;
    }

    QStringList keyPath() const {
        QStringList path;
        // The third item of the array under "a" gives "a", "[2]".
        for (const PathStep& step : _path) path << (step.key ? *step.key : QStringLiteral("[%1]").arg(step.index));
        return path;
    }

    bool xmlFailure() {
        // The token loops stop at the end of the input and after an XML error alike, so the
        // parser's own message is preferred when it has one.
        return fail(_xml.hasError() ? _xml.errorString() : QStringLiteral("unexpected end of document"));
    }

    // Up to the root element; a DOCTYPE may come on the way.
    bool prologue() {
        while (!_xml.atEnd()) {
            switch (_xml.readNext()) {
            case QXmlStreamReader::DTD:
                // entityDeclarations() lists only unparsed external entities, hence the search of
                // the DTD text for the rest. This happens before the root element, so no declared
                // entity gets as far as a value.
                if (!_xml.entityDeclarations().isEmpty() || _xml.text().contains(QLatin1String("<!ENTITY")))
                    return fail(QStringLiteral("entity declarations are not accepted"));
                break;
            case QXmlStreamReader::StartElement:
                // Only the element name counts; the version attribute is not looked at.
                if (_xml.name() != u"plist")
                    return fail(QStringLiteral("expected <plist>, found <%1>").arg(_xml.name()));
                return true;
            case QXmlStreamReader::Invalid: return xmlFailure();
            default: break;
            }
        }
        return xmlFailure();
    }

    bool rootValue(QVariant& value) {
        if (!nextElement()) return false;
        if (_xml.isEndElement()) return fail(QStringLiteral("<plist> holds no value"));
        if (!readValue(value, 0)) return false;
        // The root is invalid only after an unreadable scalar or a left-out array. Both add an
        // entry to _leftOut, so back() has one to return.
        if (!value.isValid()) return fail(_leftOut.back().error.message);  // nothing is left to read
        if (!nextElement()) return false;
        if (!_xml.isEndElement()) return fail(QStringLiteral("<plist> holds more than one value"));
        return true;
    }

    // After the root only comments, processing instructions and white space.
    bool epilogue() {
        while (!_xml.atEnd()) {
            if (_xml.readNext() == QXmlStreamReader::Invalid) return xmlFailure();
        }
        return !_xml.hasError() || xmlFailure();
    }

    // Moves to the next start or end tag; text, entities and XML errors fail.
    bool nextElement() {
        while (!_xml.atEnd()) {
            switch (_xml.readNext()) {
            case QXmlStreamReader::StartElement:
            case QXmlStreamReader::EndElement: return true;
            case QXmlStreamReader::Characters:
                // Indentation between tags arrives as characters too and must pass.
                if (!_xml.isWhitespace()) return fail(QStringLiteral("unexpected text"));
                break;
            case QXmlStreamReader::Comment:
            case QXmlStreamReader::ProcessingInstruction: break;
            case QXmlStreamReader::EntityReference:
                return fail(QStringLiteral("entity &%1; is not accepted").arg(_xml.name()));
            case QXmlStreamReader::Invalid: return xmlFailure();
            default: return fail(QStringLiteral("unexpected %1").arg(_xml.tokenString()));
            }
        }
        return xmlFailure();
    }

    // The text of the current element up to its end tag; no child elements.
    bool readText(QString& out) {
        // Copied because name() is a view into the parser that the next readNext() makes stale,
        // and the message below still needs it.
        const QString element = _xml.name().toString();
        QString text;
        while (!_xml.atEnd()) {
            switch (_xml.readNext()) {
            // Text may come in several pieces, for instance around a comment: "1", a comment and
            // "2" read as "12".
            case QXmlStreamReader::Characters: text += _xml.text(); break;
            case QXmlStreamReader::Comment:
            case QXmlStreamReader::ProcessingInstruction: break;
            // out is assigned only here, so a failed read leaves the caller's string alone.
            case QXmlStreamReader::EndElement: out = text; return true;
            case QXmlStreamReader::StartElement:
                return fail(QStringLiteral("unexpected <%1> inside <%2>").arg(_xml.name(), element));
            case QXmlStreamReader::EntityReference:
                return fail(QStringLiteral("entity &%1; is not accepted").arg(_xml.name()));
            case QXmlStreamReader::Invalid: return xmlFailure();
            default: return fail(QStringLiteral("unexpected %1").arg(_xml.tokenString()));
            }
        }
        return xmlFailure();
    }

    // Expects the parser on the start tag of the value. depth counts the containers around it, as
    // in Writer::write().
    bool readValue(QVariant& out, int depth) {
        const QStringView name = _xml.name();
        if (name == u"dict") return readDict(out, depth + 1);
        if (name == u"array") return readArray(out, depth + 1);
        if (name == u"string") {
            QString s;
            if (!readText(s)) return false;
            out = s;
            return true;
        }
        if (name == u"true" || name == u"false") {
            // Decided before readText() moves the parser on, because name is a view into the
            // current token.
            const bool value = name == u"true";
            QString s;
            if (!readText(s)) return false;
            // The element name is the value, so the content has to be empty or white space.
            // Reading it also brings the parser to the end tag.
            if (!s.trimmed().isEmpty()) return fail(QStringLiteral("a boolean holds text"));
            out = value;
            return true;
        }
        if (name == u"integer") return readScalar(out, parseInteger, QStringLiteral("not an integer: "), variantOf);
        if (name == u"real") return readScalar(out, parseReal, QStringLiteral("not a real number: "), [](double d) { return QVariant(d); });
        if (name == u"date") return readScalar(out, parseDate, QStringLiteral("not a date: "), [](const QDateTime& d) { return QVariant(d); });
        if (name == u"data") return readScalar(out, parseData, QStringLiteral("bad base64 data: "), [](const QByteArray& b) { return QVariant(b); });
        return fail(QStringLiteral("unknown element <%1>").arg(name));
    }

    // Shared by the scalars whose text needs converting. A failed conversion goes to unreadable()
    // and may be tolerated, whereas broken XML or a child element fails in readText() and refuses
    // the document in either mode.
    template <class Parse, class Wrap>
    bool readScalar(QVariant& out, Parse parse, const QString& problem, Wrap wrap) {
        QString s;
        if (!readText(s)) return false;
        const auto parsed = parse(s);
        // The quoted text is cut to 40 characters so that a long data block does not fill the
        // message.
        if (!parsed) return unreadable(problem + s.trimmed().left(40));
        out = wrap(*parsed);
        return true;
    }

    bool readDict(QVariant& out, int depth) {
        if (depth > PropertyList::maxDepth) return fail(QStringLiteral("nesting deeper than %1").arg(PropertyList::maxDepth));
        QVariantMap map;
        while (true) {
            if (!nextElement()) return false;
            if (_xml.isEndElement()) break;
            if (_xml.name() != u"key") return fail(QStringLiteral("expected <key> in <dict>, found <%1>").arg(_xml.name()));
            QString key;
            if (!readText(key) || !nextElement()) return false;
            // After a key the next tag must open its value. Another key, or the end of the
            // dictionary, means there is none.
            if (_xml.isEndElement() || _xml.name() == u"key")
                return fail(QStringLiteral("key \"%1\" has no value").arg(key.left(40)));
            QVariant value;
            // The step points at the local key, so it is popped before either return; otherwise
            // _path would keep a dangling pointer.
            _path.push_back(PathStep{&key, 0});
            const bool read = readValue(value, depth);
            _path.pop_back();
            if (!read) return false;
            // insert() replaces, so of two readable values under one key the later stays.
            if (value.isValid()) map.insert(key, value);
        }
        out = map;
        return true;
    }

    bool readArray(QVariant& out, int depth) {
        if (depth > PropertyList::maxDepth) return fail(QStringLiteral("nesting deeper than %1").arg(PropertyList::maxDepth));
        QVariantList list;
        // Marks where the entries of this array begin, so that those listed earlier for other
        // parts of the document are kept.
        const std::size_t leftOutBefore = _leftOut.size();
        bool itemLeftOut = false;
        for (qsizetype index = 0;; ++index) {
            if (!nextElement()) return false;
            if (_xml.isEndElement()) break;
            QVariant value;
            _path.push_back(PathStep{nullptr, index});
            const bool read = readValue(value, depth);
            _path.pop_back();
            if (!read) return false;
            if (value.isValid()) list.append(value);
            else itemLeftOut = true;
        }
        // Dropping one item would shift the index of those after it, so the whole array goes. Its
        // invalid result makes an enclosing array go too, until a dictionary drops the entry or
        // the root fails.
        if (itemLeftOut) {
            leaveOutWholeArray(_leftOut, leftOutBefore, keyPath());
            out = QVariant();
            return true;
        }
        out = list;
        return true;
    }

    // Declared before _xml and so destroyed after it, as the stream reader keeps a pointer to this
    // device.
    QBuffer _input;
    QXmlStreamReader _xml;
    PlistUnreadableValues _unreadable;
    std::optional<PlistError> _error;
    std::vector<PathStep> _path;
    std::vector<PlistLeftOut> _leftOut;
};

bool equalMaps(const QVariantMap& a, const QVariantMap& b) {
    // Maps that share their storage cannot differ, which spares the walk for copies of one tree.
    if (a.isSharedWith(b)) return true;
    if (a.size() != b.size()) return false;
    // Both maps are sorted and of equal size, so equal maps show the same key at each step and jt
    // cannot run past the end.
    for (auto it = a.begin(), jt = b.begin(); it != a.end(); ++it, ++jt)
        if (it.key() != jt.key() || !PropertyList::equal(it.value(), jt.value())) return false;
    return true;
}

bool equalLists(const QVariantList& a, const QVariantList& b) {
    if (a.isSharedWith(b)) return true;
    // The size is compared first because this form of std::equal reads as many items from b as a
    // has.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](const QVariant& x, const QVariant& y) { return PropertyList::equal(x, y); });
}

// Whether value already is what normalized() makes of it: the types the
// reader gives, integers as qlonglong (qulonglong above its range), dates in
// UTC whole seconds.
bool isNormalized(const QVariant& value) {
    // Containers count only if everything in them does. QStringList, QVariantHash and the narrower
    // number types fall to the default and are converted, even though kindOf() accepts them.
    switch (value.typeId()) {
    case QMetaType::QVariantMap: {
        const QVariantMap map = value.toMap();
        return std::all_of(map.cbegin(), map.cend(), [](const QVariant& v) { return isNormalized(v); });
    }
    case QMetaType::QVariantList: {
        const QVariantList list = value.toList();
        return std::all_of(list.cbegin(), list.cend(), [](const QVariant& v) { return isNormalized(v); });
    }
    case QMetaType::QString:
    case QMetaType::LongLong:
    case QMetaType::Double:
    case QMetaType::Bool:
    case QMetaType::QByteArray: return true;
    // A small number held as qulonglong is not in final form: 5 has to become a qlonglong, the one
    // type PropertyList::integer() takes.
    case QMetaType::ULongLong: return value.toULongLong() > quint64(std::numeric_limits<qlonglong>::max());
    case QMetaType::QDateTime: {
        const QDateTime t = value.toDateTime();
        // The remainder of a time before 1970 is negative but still nonzero when there is a
        // fraction, so this test needs no correction of the sign.
        return t.isValid() && t.timeSpec() == Qt::UTC && t.toMSecsSinceEpoch() % 1000 == 0;
    }
    default: return false;
    }
}

} // namespace

// Replaces the entries from index from onwards by a single one for the array at path, keeping the
// first cause and its position. With path "a" and a first entry at "a", "[1]", "b", the new
// message begins with "[1]/b: ".
void leaveOutWholeArray(std::vector<PlistLeftOut>& leftOut, std::size_t from, const QStringList& path) {
    if (from >= leftOut.size()) return;
    // A copy, because the erase below destroys the entry.
    const PlistLeftOut first = leftOut[from];
    leftOut.erase(leftOut.begin() + qsizetype(from), leftOut.end());
    const QString item = first.keyPath.mid(path.size()).join(u'/');
    leftOut.push_back(PlistLeftOut{path, PlistError{item + QStringLiteral(": ") + first.error.message, first.error.line,
                                                    first.error.column}});
}

PlistResult PropertyList::read(const QByteArray& xml, PlistUnreadableValues unreadable) {
    return Reader(xml, unreadable).run();
}

std::optional<QByteArray> PropertyList::write(const QVariant& value, QString* error) {
    QByteArray out;
    Writer writer(&out);
    if (!writer.document(value)) {
        // error may be null, and it is left untouched on success.
        if (error) *error = writer.error();
        return std::nullopt;
    }
    return out;
}

QVariant PropertyList::normalized(const QVariant& value) {
    // A value read from a file (most of what is written back) is kept as it
    // is, shared rather than copied.
    if (isNormalized(value)) return value;
    switch (kindOf(value)) {
    case Kind::Dict: {
        QVariantMap out;
        const QVariantMap in = mapOf(value);
        for (auto it = in.begin(); it != in.end(); ++it) {
            QVariant v = normalized(it.value());
            // One value that cannot be converted makes the whole result invalid, so a caller does
            // not get a tree with entries quietly missing.
            if (!v.isValid()) return {};
            out.insert(it.key(), v);
        }
        return out;
    }
    case Kind::Array: {
        QVariantList out;
        for (const QVariant& item : value.toList()) {
            QVariant v = normalized(item);
            if (!v.isValid()) return {};
            out.append(v);
        }
        return out;
    }
    case Kind::String: return value.toString();
    // An int 5 comes back as qlonglong 5, the type the reader would give for it.
    case Kind::Integer: return variantOf(integerOf(value));
    case Kind::Real: return realOf(value);
    case Kind::Bool: return value.toBool();
    case Kind::Date: return utcOf(value);
    case Kind::Data: return value.toByteArray();
    case Kind::Unsupported: break;
    }
    return {};
}

// The kinds must agree first, so integer 1, real 1.0 and true are three different values. Within a
// kind the Qt type does not matter: int 5 equals qulonglong 5, and a hash can equal a map.
bool PropertyList::equal(const QVariant& a, const QVariant& b) {
    const Kind kind = kindOf(a);
    if (kind != kindOf(b)) return false;
    switch (kind) {
    case Kind::Dict: return equalMaps(mapOf(a), mapOf(b));
    case Kind::Array: return equalLists(a.toList(), b.toList());
    case Kind::String: return a.toString() == b.toString();
    case Kind::Integer: return integerOf(a) == integerOf(b);
    case Kind::Real: {
        const double x = realOf(a), y = realOf(b);
        // NaN is unequal to itself, so without the second test a tree holding one would seem
        // changed at each comparison.
        return x == y || (std::isnan(x) && std::isnan(y));
    }
    case Kind::Bool: return a.toBool() == b.toBool();
    // Compared as they would be written: 12:30:00.2 and 12:30:00.9 are the same date.
    case Kind::Date: return utcOf(a) == utcOf(b);
    case Kind::Data: return a.toByteArray() == b.toByteArray();
    case Kind::Unsupported: break;
    }
    // Two invalid values are equal; two values of a type the format lacks are not.
    return !a.isValid() && !b.isValid();
}

// The test the writer applies to strings and keys, so text that passes here is not refused there.
bool PropertyList::canHoldText(const QString& text) { return isXmlText(text); }

double PropertyList::shownSingle(double value) {
    const float single = float(value);
    // Only a double that is exactly a float is changed: 0.10000000149011612 becomes 0.1. The
    // double 0.1 is not a float value and comes back as it is, as do NaN and the infinities.
    if (!std::isfinite(value) || double(single) != value) return value;
    // The shortest form of a float is far below 32 characters, so the conversion cannot run out of
    // room.
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, single);  // the shortest that reads back
    double shown = value;
    std::from_chars(text, written.ptr, shown);
    return shown;
}

// Expects a map as the reader or normalized() gives it, since a plain int is not accepted. An
// absent key, another type, a negative number and one above max all give no result; max itself is
// allowed.
std::optional<qlonglong> PropertyList::integer(const QVariantMap& map, const QString& name, qlonglong max) {
    const QVariant v = map.value(name);
    if (v.typeId() != QMetaType::LongLong) return std::nullopt;
    const qlonglong n = v.toLongLong();
    if (n < 0 || n > max) return std::nullopt;
    return n;
}

} // namespace Platform
