/*
 * Pins down the property-list codec: which values it writes, which XML and binary input it reads,
 * and how it reports what it cannot hold. Most tests pass bytes or a QVariant through write(),
 * read() or readBinary() and compare the result by equal(), which follows property-list types and
 * not Qt's. A strict read fails as a whole on a value that does not convert, while a lenient one
 * drops the value and records its path, message and line in leftOut. XML input is mostly wrapped
 * by plist(), and binary input is put together from hand-made objects, so the expected lines and
 * references depend on those layouts.
 */
#include "Platform/PropertyList.h"

#include <QDateTime>
#include <QPoint>
#include <QRegularExpression>
#include <QSize>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

#include "Support/BinaryPropertyList.h"
#include "Support/QtPrinters.h"

using namespace Platform;

namespace {

QByteArray plist(const char* body) {
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n") + body + "\n</plist>\n";
}

// Besides the limits of each type this holds a key with a carriage return, because keys need the
// same escaping as strings, and a date with 125 ms, which the written file cannot carry. The value
// read back is thus equal to this one under equal() but not in every millisecond.
QVariantMap everyType() {
    return QVariantMap{
        {"string", QStringLiteral("tab\t newline\n cr\r <&> \"q\" 'a' ünï 😀")},
        {"empty", QString()},
        {"integer", qlonglong(-42)},
        {"big", qlonglong(std::numeric_limits<qlonglong>::min())},
        {"unsigned", QVariant::fromValue<qulonglong>(std::numeric_limits<qulonglong>::max())},
        {"real", 0.1},
        {"tiny", 5e-324},
        {"infinite", -std::numeric_limits<double>::infinity()},
        {"yes", true},
        {"no", false},
        {"date", QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58, 125), Qt::UTC)},
        {"data", QByteArray("\x00\x01\xFF binary", 10)},
        {"list", QVariantList{qlonglong(1), QStringLiteral("two"), QVariantList{}, QVariantMap{}}},
        {"nested", QVariantMap{{"inner", QVariantMap{{"deep", 3.5}}}}},
        {"key with\rcr", true},
    };
}

} // namespace

TEST(PropertyList, EveryTypeRoundTrips) {
    const QVariantMap original = everyType();
    const auto bytes = PropertyList::write(original);
    ASSERT_TRUE(bytes);
    const PlistResult back = PropertyList::read(*bytes);
    ASSERT_TRUE(back.ok()) << back.error->message;
    EXPECT_TRUE(PropertyList::equal(back.value, original)) << bytes->toStdString();

    // Read back in the codec's own types.
    const QVariantMap map = back.value.toMap();
    // equal() treats integer types of the same value alike, so it would not notice a changed type.
    // These checks fix it: what fits a signed 64-bit integer comes back as LongLong, and 2^64-1,
    // which does not, as ULongLong.
    EXPECT_EQ(map["integer"].typeId(), QMetaType::LongLong);
    EXPECT_EQ(map["unsigned"].typeId(), QMetaType::ULongLong);
    EXPECT_EQ(map["real"].typeId(), QMetaType::Double);
    EXPECT_EQ(map["date"].toDateTime().timeSpec(), Qt::UTC);
    EXPECT_EQ(map["date"].toDateTime(), QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58), Qt::UTC));  // whole seconds
    EXPECT_EQ(map["string"].toString(), original["string"].toString());
    EXPECT_EQ(map["data"].toByteArray(), original["data"].toByteArray());
}

TEST(PropertyList, WritesDeclarationAndPlistWithoutDoctype) {
    const auto bytes = PropertyList::write(QVariantMap{{"a", 1}, {"when", QDateTime(QDate(2024, 5, 1), QTime(12, 30), Qt::UTC)}});
    ASSERT_TRUE(bytes);
    EXPECT_TRUE(bytes->startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">"));
    EXPECT_FALSE(bytes->contains("DOCTYPE"));
    EXPECT_TRUE(bytes->contains("<key>a</key>"));
    EXPECT_TRUE(bytes->contains("<integer>1</integer>"));
    EXPECT_TRUE(bytes->contains("<date>2024-05-01T12:30:00Z</date>"));
}

// Other readers refuse a file whose dates carry fractional seconds: dates go
// out in the one canonical form, whole seconds in UTC, and both forms read.
TEST(PropertyList, DatesAreWrittenInWholeSecondsInTheCanonicalForm) {
    // The second value is 06:13:36.999 one hour ahead of UTC: the hour comes off and the fraction
    // is cut, not rounded up to 37. The third lies half a second before 1970, where cutting toward
    // zero would give midnight of the next day; the right second is the earlier one, 23:59:59.
    // Year 5 has to be padded to four digits.
    const struct {
        QDateTime value;
        const char* text;
    } cases[] = {
        {QDateTime(QDate(2026, 12, 15), QTime(5, 13, 36, 387), Qt::UTC), "2026-12-15T05:13:36Z"},
        {QDateTime(QDate(2026, 12, 15), QTime(6, 13, 36, 999), Qt::OffsetFromUTC, 3600), "2026-12-15T05:13:36Z"},
        {QDateTime(QDate(1969, 12, 31), QTime(23, 59, 59, 500), Qt::UTC), "1969-12-31T23:59:59Z"},
        {QDateTime(QDate(5, 1, 2), QTime(3, 4, 5), Qt::UTC), "0005-01-02T03:04:05Z"},
    };
    static const QRegularExpression canonical(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2}Z$"));
    static const QRegularExpression element(QStringLiteral("<date>([^<]*)</date>"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto bytes = PropertyList::write(QVariantMap{{"when", c.value}});
        ASSERT_TRUE(bytes);
        const QString text = element.match(QString::fromUtf8(*bytes)).captured(1);
        EXPECT_EQ(text, QString::fromLatin1(c.text));
        EXPECT_TRUE(canonical.match(text).hasMatch()) << text.toStdString();
        // The Z in the format is quoted and so is mere text to Qt, which leaves the parsed value
        // in local time. setTimeSpec() below then relabels the same clock reading as UTC without
        // shifting it; converting it instead would move the time by the machine's offset.
        QDateTime strict = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd'T'HH:mm:ss'Z'"));
        ASSERT_TRUE(strict.isValid()) << text.toStdString();
        strict.setTimeSpec(Qt::UTC);
        const PlistResult back = PropertyList::read(*bytes);
        ASSERT_TRUE(back.ok());
        EXPECT_EQ(back.value.toMap()["when"].toDateTime(), strict);
        EXPECT_EQ(PropertyList::normalized(c.value).toDateTime(), strict);
        EXPECT_TRUE(PropertyList::equal(c.value, strict));  // a property list cannot tell them apart
    }

    const PlistResult fractional = PropertyList::read(plist("<date>2026-12-15T05:13:36.387Z</date>"));
    ASSERT_TRUE(fractional.ok()) << fractional.error->message;
    // A fraction in the input is accepted but dropped, so the value is exactly second 36.
    EXPECT_EQ(fractional.value.toDateTime(), QDateTime(QDate(2026, 12, 15), QTime(5, 13, 36), Qt::UTC));
}

TEST(PropertyList, ReadsWithDoctypeCommentsAndOtherSpellings) {
    // Each entry is a spelling the codec does not write itself but has to accept: hexadecimal and
    // signed integers, blanks around a number, an exponent, base64 broken over indented lines and
    // character references. The reference &#13; must survive as a carriage return, where a raw one
    // would become a newline in XML parsing.
    const QByteArray xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist SYSTEM \"file://localhost/plist.dtd\">\n"
        "<!-- comment -->\n"
        "<plist version=\"1.0\"><dict>\n"
        "  <key>hex</key><integer> 0x1F </integer>\n"
        "  <key>neg</key><integer>-0x10</integer>\n"
        "  <key>plus</key><integer>+7</integer>\n"
        "  <key>nan</key><real>nan</real>\n"
        "  <key>exp</key><real>1.5E3</real>\n"
        "  <key>whole</key><date>2001-01-01T00:00:00Z</date>\n"
        "  <key>wrapped</key><data>\n    AAEC\n    /w==\n  </data>\n"
        "  <key>empty</key><string/>\n"
        "  <key>ref</key><string>&lt;&#13;&#x41;</string>\n"
        "</dict></plist>";
    const PlistResult r = PropertyList::read(xml);
    ASSERT_TRUE(r.ok()) << r.error->message;
    const QVariantMap m = r.value.toMap();
    EXPECT_EQ(m["hex"], QVariant(qlonglong(31)));
    EXPECT_EQ(m["neg"], QVariant(qlonglong(-16)));
    EXPECT_EQ(m["plus"], QVariant(qlonglong(7)));
    EXPECT_TRUE(std::isnan(m["nan"].toDouble()));
    EXPECT_EQ(m["exp"].toDouble(), 1500.0);
    // 978307200 is the number of seconds from 1970 to the start of 2001 in UTC, so a reading in
    // local time would fail on a machine in another zone.
    EXPECT_EQ(m["whole"].toDateTime().toSecsSinceEpoch(), 978307200);
    // The two lines join to AAEC/w==, which decodes to 00 01 02 FF. The length is given because
    // the first byte is zero.
    EXPECT_EQ(m["wrapped"].toByteArray(), QByteArray("\x00\x01\x02\xFF", 4));
    EXPECT_EQ(m["empty"], QVariant(QString()));
    EXPECT_EQ(m["ref"], QVariant(QStringLiteral("<\rA")));
}

TEST(PropertyList, BadInputGivesAnErrorWithPositionAndNoValue) {
    // One level more than the limit. The message expected for it further down spells out 512, so a
    // change of maxDepth needs that text changed as well.
    QByteArray deep;
    for (int i = 0; i < PropertyList::maxDepth + 1; ++i) deep += "<array>";
    for (int i = 0; i < PropertyList::maxDepth + 1; ++i) deep += "</array>";

    const struct {
        const char* name;
        QByteArray xml;
        const char* message;  // part of the expected message; empty: any
        int line;             // 0: any line
    } cases[] = {
        {"empty input", "", "", 0},
        {"truncated", plist("<dict><key>a</key><string>x</str").left(70), "", 0},
        {"truncated after root", plist("<dict/>").chopped(4), "", 0},
        {"unknown element", plist("<dict>\n<key>a</key>\n<float>1</float></dict>"), "unknown element <float>", 5},
        {"key without value", plist("<dict><key>a</key></dict>"), "key \"a\" has no value", 0},
        {"two keys in a row", plist("<dict><key>a</key><key>b</key><true/></dict>"), "key \"a\" has no value", 0},
        {"value without key", plist("<dict><true/></dict>"), "expected <key>", 0},
        {"non-numeric integer", plist("<integer>12a</integer>"), "not an integer", 3},
        {"empty integer", plist("<integer/>"), "not an integer", 0},
        {"integer overflow", plist("<integer>-9223372036854775809</integer>"), "not an integer", 0},
        {"bad real", plist("<real>one</real>"), "not a real", 0},
        {"bad base64", plist("<data>AB$C</data>"), "bad base64", 0},
        {"bad date", plist("<date>2024-02-30T00:00:00Z</date>"), "not a date", 0},
        {"date without zone", plist("<date>2024-01-01T00:00:00</date>"), "not a date", 0},
        {"text in a dict", plist("<dict>stray</dict>"), "unexpected text", 0},
        {"element in a string", plist("<string>a<b/></string>"), "unexpected <b>", 0},
        {"boolean with text", plist("<true>yes</true>"), "boolean", 0},
        {"empty plist", plist(""), "holds no value", 0},
        {"two values", plist("<true/><false/>"), "more than one value", 0},
        {"other root", "<dict><key>a</key><true/></dict>", "expected <plist>", 0},
        {"too deep", plist(deep.constData()), "nesting deeper than 512", 0},
        {"entity declaration",
         "<?xml version=\"1.0\"?><!DOCTYPE plist [<!ENTITY x \"boom\">]><plist><string>&x;</string></plist>",
         "entity declarations", 0},
        {"undeclared entity", "<!DOCTYPE plist SYSTEM \"p.dtd\"><plist><string>&x;</string></plist>", "entity &x;", 0},
        {"mismatched tags", plist("<array></dict>"), "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PlistResult r = PropertyList::read(c.xml);
        ASSERT_FALSE(r.ok());
        // An error never comes with part of a value, so a caller cannot take a half-read document
        // for a whole one.
        EXPECT_FALSE(r.value.isValid());
        EXPECT_GE(r.error->line, 1);
        EXPECT_GE(r.error->column, 0);
        EXPECT_FALSE(r.error->message.isEmpty());
        if (*c.message) {
            EXPECT_TRUE(r.error->message.contains(QString::fromUtf8(c.message))) << r.error->message;
        }
        if (c.line) {
            EXPECT_EQ(r.error->line, c.line);
        }
    }
}

// A lenient read leaves out only the values whose text does not convert,
// names each by its path, and reads everything around them.
TEST(PropertyList, ALenientReadLeavesOutOnlyTheValuesItCannotHold) {
    const QByteArray xml = plist(
        "<dict>\n"
        "  <key>before</key><string>kept</string>\n"
        "  <key>huge</key><integer>99999999999999999999</integer>\n"
        "  <key>Commands</key><dict>\n"
        "    <key>en_US</key><array>\n"
        "      <dict><key>Count</key><integer>-9223372036854775809</integer><key>Name</key><string>n</string></dict>\n"
        "      <string>later</string>\n"
        "    </array>\n"
        "    <key>fr_FR</key><array>\n"
        "      <integer>5</integer>\n"
        "      <integer>75557863725914323419136</integer>\n"
        "      <string>keep</string>\n"
        "    </array>\n"
        "  </dict>\n"
        "  <key>when</key><date>2024-13-01T00:00:00Z</date>\n"
        "  <key>blob</key><data>AB$C</data>\n"
        "  <key>after</key><true/>\n"
        "</dict>");
    // The same input read strictly fails as a whole and names the first value that does not
    // convert.
    const PlistResult strict = PropertyList::read(xml);
    ASSERT_FALSE(strict.ok());
    EXPECT_TRUE(strict.error->message.contains("not an integer: 99999999999999999999")) << strict.error->message;

    const PlistResult r = PropertyList::read(xml, PlistUnreadableValues::LeaveOut);
    ASSERT_TRUE(r.ok()) << r.error->message;
    // A dictionary in an array loses its entry and keeps its place; an array
    // with an item that cannot be read is left out whole, so "keep" never
    // moves up to where the number was.
    const QVariantMap expected{
        {"before", QStringLiteral("kept")},
        {"Commands", QVariantMap{{"en_US", QVariantList{QVariantMap{{"Name", QStringLiteral("n")}}, "later"}}}},
        {"after", true},
    };
    EXPECT_TRUE(PropertyList::equal(r.value, expected)) << PropertyList::write(r.value)->toStdString();
    // A path stops at what was removed. For Count that is the entry itself, so the path goes
    // through the array by the index "[0]". In fr_FR the whole array goes, so the path ends there
    // and the index of the faulty item moves to the front of the message as "[1]: ".
    const struct {
        QStringList keyPath;
        const char* message;
        int line;
    } leftOut[] = {
        {{"huge"}, "not an integer: 99999999999999999999", 5},
        {{"Commands", "en_US", "[0]", "Count"}, "not an integer: -9223372036854775809", 8},
        {{"Commands", "fr_FR"}, "[1]: not an integer: 75557863725914323419136", 13},
        {{"when"}, "not a date: 2024-13-01T00:00:00Z", 17},
        {{"blob"}, "bad base64 data: AB$C", 18},
    };
    // Stops the test on a different count, since the loop indexes r.leftOut by the length of the
    // expected table.
    ASSERT_EQ(r.leftOut.size(), std::size(leftOut));
    for (size_t i = 0; i < std::size(leftOut); ++i) {
        SCOPED_TRACE(leftOut[i].message);
        EXPECT_EQ(r.leftOut[i].keyPath, leftOut[i].keyPath);
        EXPECT_EQ(r.leftOut[i].error.message, QString::fromLatin1(leftOut[i].message));
        EXPECT_EQ(r.leftOut[i].error.line, leftOut[i].line);
    }
    // What is left writes back and reads strictly.
    const auto written = PropertyList::write(r.value);
    ASSERT_TRUE(written);
    EXPECT_TRUE(PropertyList::read(*written).ok());
}

// Leniency covers values only: what is not well-formed XML or not a property
// list is refused as before, and so is a document with nothing left.
TEST(PropertyList, ALenientReadStillRefusesWhatIsNotAPropertyList) {
    // An integer out of range is normally a value to leave out, but the last document consists of
    // nothing else, so it fails as a whole. The others break the structure: an unclosed tag, an
    // unknown element, a key without a value, stray text, a boolean with content and a missing
    // <plist>.
    const QByteArray cases[] = {
        plist("<dict><key>a</key><integer>1</integer>"),
        plist("<dict><key>a</key><float>1</float></dict>"),
        plist("<dict><key>a</key></dict>"),
        plist("<dict>stray<key>a</key><true/></dict>"),
        plist("<dict><key>a</key><true>yes</true></dict>"),
        "<dict><key>a</key><true/></dict>",
        plist("<integer>99999999999999999999</integer>"),
    };
    for (const QByteArray& xml : cases) {
        SCOPED_TRACE(xml.toStdString());
        const PlistResult r = PropertyList::read(xml, PlistUnreadableValues::LeaveOut);
        EXPECT_FALSE(r.ok());
        EXPECT_FALSE(r.value.isValid());
        // The faulty integer at the root is reported as the error and not listed here too, so a
        // failed read has an empty list in these cases.
        EXPECT_TRUE(r.leftOut.empty());
    }
}

TEST(PropertyList, NestingAtTheLimitIsRead) {
    // The empty list counts as level 1 and the loop starts at 1, so the result is exactly maxDepth
    // levels deep.
    QVariant v = QVariantList{};
    for (int i = 1; i < PropertyList::maxDepth; ++i) v = QVariantList{v};
    const auto bytes = PropertyList::write(v);
    ASSERT_TRUE(bytes);
    EXPECT_TRUE(PropertyList::read(*bytes).ok());
    EXPECT_FALSE(PropertyList::write(QVariantList{v}));  // one more is refused on write too
}

TEST(PropertyList, RefusesValuesItCannotWrite) {
    // The values fail for different reasons: an invalid QVariant and Qt types with no
    // property-list counterpart, one of them buried in a list in a dictionary; control characters,
    // which XML 1.0 cannot hold even when escaped, in a string and in a key; half of a surrogate
    // pair, which is no character; and a date that was never set.
    const QVariant cases[] = {
        QVariant(),
        QVariant::fromValue(QPoint(1, 2)),
        QVariantMap{{"bad", QVariantList{QVariant::fromValue(QSize(1, 1))}}},
        QVariant(QStringLiteral("bell \a")),
        QVariant(QString(QChar(0xD800))),
        QVariantMap{{QStringLiteral("key\x01"), true}},
        QVariant(QDateTime()),
    };
    for (const QVariant& v : cases) {
        // typeName() is null for the invalid QVariant, and a null text would be no use in the
        // trace.
        SCOPED_TRACE(v.typeName() ? v.typeName() : "invalid");
        QString error;
        EXPECT_FALSE(PropertyList::write(v, &error));
        EXPECT_FALSE(error.isEmpty());
    }
}

// Integers of any width are one type, while reals and booleans are types of their own: 1 equals a
// 64-bit 1 but neither 1.0 nor true. The rule holds inside dictionaries and lists as well, and a
// QStringList counts as a list of strings.
TEST(PropertyList, EqualityFollowsPlistTypes) {
    EXPECT_TRUE(PropertyList::equal(1, qlonglong(1)));
    EXPECT_TRUE(PropertyList::equal(uint(7), qlonglong(7)));
    EXPECT_FALSE(PropertyList::equal(1, 1.0));
    EXPECT_FALSE(PropertyList::equal(1, true));
    EXPECT_FALSE(PropertyList::equal(QString("1"), 1));
    EXPECT_TRUE(PropertyList::equal(QVariantMap{{"a", QVariantList{1}}}, QVariantMap{{"a", QVariantList{qlonglong(1)}}}));
    EXPECT_FALSE(PropertyList::equal(QVariantMap{{"a", 1}}, QVariantMap{{"a", 1.0}}));
    EXPECT_TRUE(PropertyList::equal(QStringList{"x"}, QVariantList{QStringLiteral("x")}));
    // One moment in two time zones; what counts is the instant, because the file holds UTC in
    // either case.
    const QDateTime t = QDateTime::currentDateTimeUtc();
    EXPECT_TRUE(PropertyList::equal(t, t.toLocalTime()));
}

// A single-precision value is kept as the control showing it reads it:
// 0.4f goes out as 0.4, not as the double it widens to.
TEST(PropertyList, SinglePrecisionValuesAreWrittenAsTheyShow) {
    // Widened to a double, 0.4f is about 0.4000000059604645, and those digits would end up in the
    // file. 1.5f is exact in both widths and shows that such values stay as they are.
    const auto bytes = PropertyList::write(QVariantMap{{"speed", 0.4f}, {"scale", 1.5f}});
    ASSERT_TRUE(bytes);
    EXPECT_TRUE(bytes->contains("<real>0.4</real>")) << bytes->constData();
    EXPECT_TRUE(bytes->contains("<real>1.5</real>"));
    EXPECT_EQ(PropertyList::normalized(0.4f), QVariant(0.4));
    EXPECT_TRUE(PropertyList::equal(0.4f, 0.4));

    // A double that is exactly some float becomes the double nearest to that float's shortest
    // decimal. The difference 0.5f - 0.4f carries a rounding error, so it gives 0.099999994 and
    // must not be tidied up to 0.1. 16777216 is 2^24, up to which a float holds every whole
    // number.
    const struct {
        double in, out;
    } cases[] = {
        {double(0.4f), 0.4},  {double(0.05f), 0.05}, {double(0.5f - 0.4f), 0.099999994},
        {0.1, 0.1},           {0.5, 0.5},           {1.0 / 3.0, 1.0 / 3.0},  // doubles that are no float stay
        {double(16777216.0f), 16777216.0},
    };
    for (const auto& c : cases) EXPECT_EQ(PropertyList::shownSingle(c.in), c.out) << c.in;
    // NaN cannot go in the table above, since EXPECT_EQ would find it unequal to itself.
    EXPECT_TRUE(std::isnan(PropertyList::shownSingle(std::numeric_limits<double>::quiet_NaN())));
}

namespace {

// Takes ints so that values above 127 can be listed without a cast: in braces, 0xFF would not
// convert to a signed char. Appending one at a time also keeps zero bytes, at which a string
// literal would end.
QByteArray bytes(std::initializer_list<int> values) {
    QByteArray out;
    for (int v : values) out += char(v);
    return out;
}

} // namespace

// Each entry of the list is one object, referred to by its position, and object 0 is the root. The
// high half of the first byte is the type and the low half a count or size: 0xD7 is a dictionary
// of seven entries, with key references 1 to 7 followed by value references 8 to 14. Key 1, "i",
// thus goes with object 8, an array of objects 15 to 18. Inserting an object shifts the references
// to those after it.
TEST(PropertyList, ReadsTheBinaryFormIntoTheSameTypes) {
    // {"i": [1, 300, -2, 2^64-1], "r": [0.4f, 2.5], "s": "ab", "u": "é", "d": <00 ff>, "t": true, "when": 2001-01-02}
    const QByteArray file = binaryPlist({
        bytes({0xD7, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}),
        bytes({0x51, 'i'}), bytes({0x51, 'r'}), bytes({0x51, 's'}), bytes({0x51, 'u'}), bytes({0x51, 'd'}),
        bytes({0x51, 't'}), bytes({0x54, 'w', 'h', 'e', 'n'}),
        bytes({0xA4, 15, 16, 17, 18}),
        bytes({0xA2, 19, 20}),
        bytes({0x52, 'a', 'b'}),
        bytes({0x61, 0x00, 0xE9}),
        bytes({0x42, 0x00, 0xFF}),
        bytes({0x09}),
        bytes({0x33, 0x40, 0xF5, 0x18, 0x00, 0, 0, 0, 0}),  // 86400.0 s after 2001-01-01
        bytes({0x10, 1}), bytes({0x11, 0x01, 0x2C}), bytes({0x13, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE}),
        bytes({0x14, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}),
        bytes({0x22, 0x3E, 0xCC, 0xCC, 0xCD}), bytes({0x23, 0x40, 0x04, 0, 0, 0, 0, 0, 0}),
    });
    ASSERT_TRUE(PropertyList::isBinary(file));
    const PlistResult read = PropertyList::readBinary(file);
    ASSERT_TRUE(read.ok()) << read.error->message.toStdString();
    // The 300 is stored as 01 2C in two bytes. 2^64-1 needs the sixteen-byte form, because eight
    // bytes of FF read as a signed number would be -1. The 0.4 was stored in single precision and
    // is expected as it shows, not as the widened double.
    const QVariantMap expected{
        {"i", QVariantList{qlonglong(1), qlonglong(300), qlonglong(-2),
                           QVariant::fromValue<qulonglong>(std::numeric_limits<qulonglong>::max())}},
        {"r", QVariantList{0.4, 2.5}},
        {"s", "ab"},
        {"u", QStringLiteral("é")},
        {"d", QByteArray("\x00\xFF", 2)},
        {"t", true},
        {"when", QDateTime(QDate(2001, 1, 2), QTime(0, 0), Qt::UTC)},
    };
    EXPECT_TRUE(PropertyList::equal(read.value, expected)) << PropertyList::write(read.value)->constData();
    EXPECT_FALSE(PropertyList::isBinary(plist("<dict/>")));
}

// What the XML form cannot hold is a value left out, as in XML; what cannot
// be a binary property list at all is refused with a position and no value.
TEST(PropertyList, ABinaryReadLeavesOutWhatItCannotHoldAndRefusesBrokenStructures) {
    // The root pairs the keys "u", "n" and "k" with objects 4, 5 and 6: a UID, a null and the text
    // "x". XML property lists as read here have no counterpart for the first two, so a strict read
    // fails and a lenient one keeps only "k".
    const QByteArray odd = binaryPlist({bytes({0xD3, 1, 2, 3, 4, 5, 6}), bytes({0x51, 'u'}), bytes({0x51, 'n'}),
                                        bytes({0x51, 'k'}), bytes({0x80, 7}), bytes({0x00}), bytes({0x51, 'x'})});
    EXPECT_FALSE(PropertyList::readBinary(odd).ok());
    const PlistResult lenient = PropertyList::readBinary(odd, PlistUnreadableValues::LeaveOut);
    ASSERT_TRUE(lenient.ok());
    EXPECT_EQ(lenient.value, QVariant(QVariantMap{{"k", "x"}}));
    ASSERT_EQ(lenient.leftOut.size(), 2u);
    EXPECT_EQ(lenient.leftOut[0].keyPath, QStringList{"u"});
    EXPECT_EQ(lenient.leftOut[1].keyPath, QStringList{"n"});

    std::vector<QByteArray> doubling;  // 2^40 values from 41 small arrays
    // Object i is an array that holds object i + 1 twice, so the number of values doubles at each
    // level. The nesting is only about 40 deep, far below the limit of 512, so the depth check
    // alone would not refuse this file.
    for (int i = 0; i < 40; ++i) doubling.push_back(bytes({0xA2, i + 1, i + 1}));
    doubling.push_back(bytes({0x09}));
    QByteArray cutTrailer = binaryPlist({bytes({0x09})});
    // The trailer has a fixed size and is found from the end of the file, so losing one byte
    // shifts every field in it.
    cutTrailer.chop(1);
    QByteArray tableOutside = binaryPlist({bytes({0x09})});
    // The last byte is the low end of the big-endian position of the offset table. Setting it to
    // 0xF0 places the table at byte 240, beyond the end of so small a file.
    tableOutside[tableOutside.size() - 1] = char(0xF0);
    // In "holds itself deeper" object 0 contains dictionary 1, whose value is object 0 again, so a
    // check of direct children is not enough to find the loop. In "key that is not text" the
    // integer serves as both key and value. In "text past the end" the count did not fit the low
    // half of the first byte, so an integer object follows, and it claims 240 characters where one
    // is present.
    const struct {
        const char* what;
        QByteArray file;
    } broken[] = {
        {"holds itself", binaryPlist({bytes({0xA1, 0})})},
        {"holds itself deeper", binaryPlist({bytes({0xA1, 1}), bytes({0xD1, 2, 0}), bytes({0x51, 'k'})})},
        {"reference out of range", binaryPlist({bytes({0xA1, 9})})},
        {"blows up", binaryPlist(doubling)},
        {"key that is not text", binaryPlist({bytes({0xD1, 1, 1}), bytes({0x10, 1})})},
        {"text past the end", binaryPlist({bytes({0x5F, 0x10, 0xF0, 'a'})})},
        {"unknown object", binaryPlist({bytes({0x70})})},
        {"trailer cut", cutTrailer},
        {"table outside", tableOutside},
        {"magic only", QByteArray("bplist00")},
    };
    for (const auto& c : broken) {
        SCOPED_TRACE(c.what);
        // Leniency does not reach these files: both modes must fail in the same way.
        for (const auto unreadable : {PlistUnreadableValues::RefuseDocument, PlistUnreadableValues::LeaveOut}) {
            const PlistResult result = PropertyList::readBinary(c.file, unreadable);
            ASSERT_FALSE(result.ok());
            EXPECT_FALSE(result.value.isValid());
            // A binary file has no lines, yet its error follows the rule of the XML reader that a
            // line is at least 1.
            EXPECT_GE(result.error->line, 1);
        }
    }
}

// The two forms read alike: a real that is not finite is a value like any
// other (written back as it is), and an array with an item the codec cannot
// hold is left out whole in both.
TEST(PropertyList, BothFormsKeepRealsThatAreNotFiniteAndLeaveOutAnArrayWhole) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Decimal text can exceed what a double holds: 1e309 becomes infinity and 1e-400 becomes zero,
    // and both count as read, not as left out. The binary form stores the double itself, so these
    // texts have no counterpart there.
    const struct {
        const char* text;
        quint64 bits;  // the binary form's, 0 for none
        double expected;
    } reals[] = {
        {"nan", 0x7FF8000000000000, nan},  {"inf", 0x7FF0000000000000, inf},
        {"-infinity", 0xFFF0000000000000, -inf}, {"1e309", 0, inf},
        {"-1e309", 0, -inf},               {"1e-400", 0, 0.0},
    };
    for (const auto& real : reals) {
        SCOPED_TRACE(real.text);
        const QByteArray body = QByteArray("<dict><key>r</key><real>") + real.text + "</real></dict>";
        std::vector<QByteArray> files{plist(body.constData())};
        if (real.bits) {
            QByteArray object = bytes({0x23});
            // Binary property lists are big-endian, so the top byte goes first: the bits of NaN
            // are appended as 7F F8 and six zero bytes.
            for (int shift = 56; shift >= 0; shift -= 8) object += char((real.bits >> shift) & 0xFF);
            files.push_back(binaryPlist({bytes({0xD1, 1, 2}), bytes({0x51, 'r'}), object}));
        }
        for (const QByteArray& file : files) {
            for (const auto unreadable : {PlistUnreadableValues::RefuseDocument, PlistUnreadableValues::LeaveOut}) {
                // Default arguments do not apply through a function pointer, so the mode has to be
                // passed explicitly below.
                const auto read = PropertyList::isBinary(file) ? &PropertyList::readBinary : &PropertyList::read;
                const PlistResult result = read(file, unreadable);
                ASSERT_TRUE(result.ok()) << result.error->message.toStdString();
                EXPECT_TRUE(result.leftOut.empty());
                // This passes for the first row only because equal() counts NaN as equal to NaN,
                // unlike the comparison of plain doubles.
                EXPECT_TRUE(PropertyList::equal(result.value, QVariantMap{{"r", real.expected}}))
                    << PropertyList::write(result.value)->toStdString();
                // The result must also survive being written as XML, whichever form it came from.
                EXPECT_TRUE(PropertyList::equal(PropertyList::read(*PropertyList::write(result.value)).value, result.value));
            }
        }
    }

    // {"list": [5, 2^76, "keep"], "other": true}
    const QByteArray xml = plist("<dict><key>list</key><array><integer>5</integer>"
                                 "<integer>75557863725914323419136</integer><string>keep</string></array>"
                                 "<key>other</key><true/></dict>");
    // The same document as the XML above: keys 1 and 2 go with objects 3 and 4, and the array
    // holds objects 5 to 7. In the sixteen-byte integer, 0x10 is followed by nine bytes, which
    // makes it 16 times 2^72, or 2^76, the number spelled out in the XML.
    const QByteArray binary = binaryPlist({bytes({0xD2, 1, 2, 3, 4}), bytes({0x54, 'l', 'i', 's', 't'}),
                                           bytes({0x55, 'o', 't', 'h', 'e', 'r'}), bytes({0xA3, 5, 6, 7}),
                                           bytes({0x09}), bytes({0x10, 5}),
                                           bytes({0x14, 0, 0, 0, 0, 0, 0, 0x10, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
                                           bytes({0x54, 'k', 'e', 'e', 'p'})});
    for (const QByteArray& file : {xml, binary}) {
        const bool isBinary = PropertyList::isBinary(file);
        SCOPED_TRACE(isBinary ? "binary" : "XML");
        const PlistResult result = (isBinary ? &PropertyList::readBinary : &PropertyList::read)(
            file, PlistUnreadableValues::LeaveOut);
        ASSERT_TRUE(result.ok()) << result.error->message.toStdString();
        EXPECT_EQ(result.value, QVariant(QVariantMap{{"other", true}}));
        // One record covers the array as a whole; the 5 and "keep", which could be read, are not
        // reported.
        ASSERT_EQ(result.leftOut.size(), 1u);
        EXPECT_EQ(result.leftOut[0].keyPath, QStringList{"list"});
        // Indexes count from zero, so "[1]" is the number between the 5 and "keep".
        EXPECT_TRUE(result.leftOut[0].error.message.startsWith("[1]: ")) << result.leftOut[0].error.message.toStdString();
    }
}
