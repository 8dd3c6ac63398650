#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstddef>
#include <optional>
#include <vector>

namespace Platform {

// Where and why a property list failed to read or write. Line and column are
// those of the reader when it stopped (1-based line); a write error has none.
struct PlistError {
    QString message;
    qint64 line = 0;
    qint64 column = 0;
};

// A value a lenient read left out: its text does not make a value of its
// element's type that the codec can hold (an integer beyond 64 bits, a date
// out of range, data that is not base64, ...). An array never loses one item
// alone, which would move the later ones up: an array with an item left out
// is left out whole, listed once with the first such item named in its
// message ("[1]: not an integer: ...").
struct PlistLeftOut {
    // From the root down: the dictionary keys, and "[n]" for the nth item of
    // an array ("Commands", "en_US", "[2]", "Count").
    QStringList keyPath;
    PlistError error;
};

// For the readers: the entries listed from `from` on, all inside the array
// at path, become the one entry for that array.
void leaveOutWholeArray(std::vector<PlistLeftOut>& leftOut, std::size_t from, const QStringList& path);

// The value read, or an error and no value: a failed read never hands out
// part of a document. A lenient read may succeed with values left out.
struct PlistResult {
    QVariant value;
    std::optional<PlistError> error;
    std::vector<PlistLeftOut> leftOut;

    bool ok() const { return !error.has_value(); }
};

// What a read does with a value it cannot hold.
enum class PlistUnreadableValues {
    RefuseDocument,  // the whole read fails
    LeaveOut,        // the dictionary entry or array item is left out and listed; the rest is read
};

// The XML property-list codec, on QXmlStreamReader and QXmlStreamWriter.
//
// Element   <-> QVariant
//   dict        QVariantMap (QVariantHash is written too)
//   array       QVariantList (QStringList is written too)
//   string      QString
//   integer     qlonglong (quint64 above the signed range; any integer type is written)
//   real        double (a float is written and normalised as the shortest
//               decimal that reads back as that float: 0.4f as 0.4); not a
//               number and the infinities are read and written ("nan",
//               "+infinity"), a decimal past the range of a double reads as
//               an infinity (or, too small, as zero), in both forms alike
//   true/false  bool
//   date        QDateTime in UTC, whole seconds ("2024-05-01T12:30:00Z"; fractional
//               seconds are read and dropped, never written)
//   data        QByteArray (base64)
//
// The writer emits the XML declaration and <plist version="1.0"> with no
// DOCTYPE. The reader takes documents with or without a DOCTYPE but refuses
// entity declarations and never expands entities of its own. A document that
// is not well-formed XML or not a property list (unknown elements, a key
// without a value, text between elements, ...) is always refused; only values
// whose text does not convert can be left out (PlistUnreadableValues).
//
// The binary form ("bplist00", what many standard tools write) is read only
// (readBinary), into the same types. Values the XML form has no element for
// (sets, identifiers, null), integers beyond 64 bits and dates out of range
// are values that cannot be held, as above (reals that are not finite are
// held, as in XML); a malformed structure (offsets
// out of the file, an object that contains itself, a key that is not text,
// more values than the file could describe without sharing containers) is
// refused. An error's position is line 1 and the byte offset + 1 as column.
class PropertyList {
public:
    static constexpr int maxDepth = 512;

    static PlistResult read(const QByteArray& xml,
                            PlistUnreadableValues unreadable = PlistUnreadableValues::RefuseDocument);
    // Whether bytes start as a binary property list does.
    static bool isBinary(const QByteArray& bytes);
    static PlistResult readBinary(const QByteArray& bytes,
                                  PlistUnreadableValues unreadable = PlistUnreadableValues::RefuseDocument);
    // The document for value, or an error for a value a property list cannot
    // hold (an unsupported type, text with characters XML forbids, nesting
    // deeper than maxDepth). Nothing partial is returned.
    static std::optional<QByteArray> write(const QVariant& value, QString* error = nullptr);

    // value in the types read() returns (qlonglong, double, UTC QDateTime in
    // whole seconds, QVariantMap, QVariantList, ...), or an invalid QVariant
    // when the value cannot be written.
    static QVariant normalized(const QVariant& value);
    // Whether text holds only characters XML 1.0 can carry.
    static bool canHoldText(const QString& text);
    // The value a single-precision control shows for a real: a finite value
    // that is exactly a float (a float widened to double) becomes the double
    // nearest the shortest decimal that reads back as that float
    // (0.4000000059604645 becomes 0.4); any other value is returned as it is.
    static double shownSingle(double value);
    // Deep equality by property-list type: the integer 1, the real 1.0 and
    // true are three different values; int and qlonglong 1 are the same.
    static bool equal(const QVariant& a, const QVariant& b);
    // The integer stored under name in a dictionary read from a property
    // list, when it is one and lies within 0 … max; none otherwise.
    static std::optional<qlonglong> integer(const QVariantMap& map, const QString& name, qlonglong max);
};

} // namespace Platform
