// The reader of the binary property-list form (see PropertyList.h).
#include "Platform/PropertyList.h"

#include <QDateTime>
#include <QTimeZone>
#include <cmath>
#include <cstring>
#include <limits>

namespace Platform {

namespace {

// Turns the bytes of a binary property list into a QVariant tree, starting from the last 32 bytes,
// which say where the table of object offsets lies and which object is the root. From there
// object() recurses: a reference is looked up in the table, the marker byte at that offset picks
// the type, and containers call back into object() for their items. False means the read has
// stopped with an error; true with an invalid value means the value was left out and listed. The
// trailer has to be checked first, since each later lookup relies on its sizes.
constexpr char kBinaryMagic[] = "bplist00";
// Leaves out the terminating zero, which the array above holds as a ninth byte.
constexpr qsizetype kBinaryMagicSize = 8;
constexpr qsizetype kBinaryTrailerSize = 32;
// Seconds from 1970-01-01 to 2001-01-01, where binary dates count from.
constexpr qint64 kBinaryDateEpoch = 978307200;

class BinaryReader {
public:
    // Keeps a reference to bytes, so they must outlive the reader.
    BinaryReader(const QByteArray& bytes, PlistUnreadableValues unreadable)
        : _bytes(bytes), _unreadable(unreadable), _budget(bytes.size()) {}

    PlistResult run() {
        QVariant value;
        if (!trailer() || !object(_top, value, 0)) return PlistResult{QVariant(), _error, {}};
        // An invalid root can only come from a lenient read that left the root itself out. Its
        // entry is the last one listed, and it becomes the error of the whole read.
        if (!value.isValid()) return PlistResult{QVariant(), _leftOut.back().error, {}};  // nothing is left to read
        return PlistResult{value, std::nullopt, std::move(_leftOut)};
    }

private:
    // One step down from the root: a dictionary key, or an array index when key is null. The
    // pointer refers to a local of dict(), which pops the step before that key goes away.
    struct PathStep {
        const QString* key = nullptr;
        qsizetype index = 0;
    };

    // Returns false so that callers can return it directly. The first error is kept, so a later
    // one cannot hide the cause.
    bool fail(const QString& message, qint64 offset) {
        if (!_error) _error = PlistError{message + QStringLiteral(" (at byte %1)").arg(offset), 1, offset + 1};
        return false;
    }

    // A value the codec cannot hold: the document fails, or the value is
    // listed and left invalid for its container to leave out.
    bool unreadable(const QString& message, qint64 offset) {
        // In the strict mode this ends the read with false. In the lenient mode it returns true
        // without touching the caller's value, so true alone does not mean that a value was read.
        if (_unreadable == PlistUnreadableValues::RefuseDocument) return fail(message, offset);
        _leftOut.push_back(
            PlistLeftOut{keyPath(), PlistError{message + QStringLiteral(" (at byte %1)").arg(offset), 1, offset + 1}});
        return true;
    }

    QStringList keyPath() const {
        QStringList path;
        for (const PathStep& step : _path) path << (step.key ? *step.key : QStringLiteral("[%1]").arg(step.index));
        return path;
    }

    const uchar* at(qint64 offset) const { return reinterpret_cast<const uchar*>(_bytes.constData()) + offset; }

    // A big-endian unsigned number of size bytes (1 to 8) at offset.
    quint64 number(qint64 offset, int size) const {
        quint64 n = 0;
        for (int i = 0; i < size; ++i) n = (n << 8) | at(offset)[i];
        return n;
    }

    bool trailer() {
        const qsizetype size = _bytes.size();
        // The smallest size accepted is 8 + 1 + 32 = 41 bytes: the magic, one byte and the
        // trailer.
        if (size < kBinaryMagicSize + 1 + kBinaryTrailerSize || !PropertyList::isBinary(_bytes))
            return fail(QStringLiteral("not a binary property list"), 0);
        const qint64 t = size - kBinaryTrailerSize;
        // Bytes 6 and 7 of the trailer give the width of a table entry and of a reference. Three
        // 8-byte numbers follow: object count, root object and table offset.
        _offsetSize = at(t)[6];
        _refSize = at(t)[7];
        const quint64 count = number(t + 8, 8), top = number(t + 16, 8), table = number(t + 24, 8);
        if (_offsetSize < 1 || _offsetSize > 8 || _refSize < 1 || _refSize > 8)
            return fail(QStringLiteral("bad sizes in the trailer"), t);
        // The objects lie between the header and the offset table, which ends at the trailer.
        if (count < 1 || top >= count || table < quint64(kBinaryMagicSize) || table > quint64(t) ||
            count > (quint64(t) - table) / quint64(_offsetSize))
            return fail(QStringLiteral("bad object table in the trailer"), t);
        // The checks above bound these by the file size, so the casts to signed lose nothing. They
        // also guarantee that the entry of any reference below _count lies before the trailer.
        _count = qint64(count);
        _top = qint64(top);
        _table = qint64(table);
        _onPath.assign(std::size_t(_count), false);
        return true;
    }

    // Turns an object number into its byte offset; from is only the position an error reports. An
    // offset that passes lies before the table, so the marker byte there can be read without
    // another check.
    bool offsetOf(qint64 ref, qint64& offset, qint64 from) {
        // An 8-byte reference with its top bit set arrives here as a negative number, hence the
        // test below zero.
        if (ref < 0 || ref >= _count) return fail(QStringLiteral("reference to object %1 of %2").arg(ref).arg(_count), from);
        const quint64 o = number(_table + ref * _offsetSize, _offsetSize);
        if (o < quint64(kBinaryMagicSize) || o >= quint64(_table))
            return fail(QStringLiteral("object %1 lies outside the objects").arg(ref), _table + ref * _offsetSize);
        offset = qint64(o);
        return true;
    }

    // Whether size bytes from offset lie among the objects.
    bool within(qint64 offset, quint64 size) const {
        return offset >= 0 && offset <= _table && quint64(_table - offset) >= size;
    }

    // The count of a container, string or data: the marker's low nibble, or
    // an integer object after it when that is 0xF. body is where its content starts.
    bool length(qint64 offset, qint64& count, qint64& body) {
        const int low = at(offset)[0] & 0x0F;
        body = offset + 1;
        if (low != 0x0F) {
            count = low;
            return true;
        }
        if (!within(body, 1) || (at(body)[0] & 0xF0) != 0x10) return fail(QStringLiteral("bad length"), body);
        const int size = 1 << (at(body)[0] & 0x0F);
        if (size > 8 || !within(body + 1, size)) return fail(QStringLiteral("bad length"), body);
        const quint64 n = number(body + 1, size);
        // Nothing can hold more items than there are bytes before the table. This also keeps the
        // cast below from turning negative.
        if (n > quint64(_table)) return fail(QStringLiteral("length past the end of the file"), body);
        count = qint64(n);
        body += 1 + size;
        return true;
    }

    // Reads one value of any type. out must come in invalid, since a value left out is reported by
    // leaving it so. depth is the number of containers around this value.
    bool object(qint64 ref, QVariant& out, int depth) {
        qint64 offset = 0;
        if (!offsetOf(ref, offset, _table)) return false;
        // Each visit counts, including repeated ones to a shared object. Thirty arrays that each
        // name the next one twice fit in a few hundred bytes but describe over a billion values;
        // they hold no cycle, so _onPath would not stop them.
        if (--_budget < 0) return fail(QStringLiteral("more values than the file holds"), offset);
        const uchar marker = at(offset)[0];
        const int low = marker & 0x0F;
        switch (marker >> 4) {
        case 0x0:
            if (marker == 0x08 || marker == 0x09) {
                out = marker == 0x09;
                return true;
            }
            if (marker == 0x00) return unreadable(QStringLiteral("a null value"), offset);
            return fail(QStringLiteral("unknown object 0x%1").arg(marker, 2, 16, QLatin1Char('0')), offset);
        case 0x1: return integer(offset, low, out);
        case 0x2: {
            if (low != 2 && low != 3) return fail(QStringLiteral("bad real size"), offset);
            const int size = 1 << low;
            if (!within(offset + 1, size)) return fail(QStringLiteral("real past the objects"), offset);
            const quint64 bits = number(offset + 1, size);
            if (size == 4) {
                float f;
                const quint32 b = quint32(bits);
                std::memcpy(&f, &b, sizeof f);
                // A single is shown by its shortest decimal, so a stored 0.4f comes out as 0.4,
                // the same as from the XML form.
                out = PropertyList::shownSingle(double(f));
            } else {
                double d;
                std::memcpy(&d, &bits, sizeof d);
                out = d;
            }
            return true;
        }
        case 0x3: return date(offset, marker, out);
        case 0x4: {
            qint64 count = 0, body = 0;
            if (!length(offset, count, body)) return false;
            if (!within(body, quint64(count))) return fail(QStringLiteral("data past the objects"), offset);
            // This constructor copies the bytes, so the result does not depend on the input
            // staying alive.
            out = QByteArray(_bytes.constData() + body, qsizetype(count));
            return true;
        }
        case 0x5:
        case 0x6: {
            QString text;
            if (!string(offset, text)) return false;
            if (!PropertyList::canHoldText(text)) return unreadable(QStringLiteral("text XML cannot carry"), offset);
            out = text;
            return true;
        }
        case 0x8: return unreadable(QStringLiteral("an identifier"), offset);
        case 0xA: return array(ref, offset, out, depth + 1);
        case 0xB:
        case 0xC: return unreadable(QStringLiteral("a set"), offset);
        case 0xD: return dict(ref, offset, out, depth + 1);
        default: return fail(QStringLiteral("unknown object 0x%1").arg(marker, 2, 16, QLatin1Char('0')), offset);
        }
    }

    bool integer(qint64 offset, int low, QVariant& out) {
        if (low > 4) return fail(QStringLiteral("bad integer size"), offset);
        const int size = 1 << low;
        if (!within(offset + 1, size)) return fail(QStringLiteral("integer past the objects"), offset);
        if (size < 8) {  // 1, 2 and 4 bytes are unsigned
            // The single byte FF is 255 here, while eight bytes of FF are -1 in the branch below.
            out = QVariant::fromValue<qlonglong>(qlonglong(number(offset + 1, size)));
            return true;
        }
        if (size == 8) {  // signed
            out = QVariant::fromValue<qlonglong>(qlonglong(number(offset + 1, 8)));
            return true;
        }
        // 16 bytes, signed: what fits in 64 bits, signed or not, is read.
        const quint64 high = number(offset + 1, 8), lowPart = number(offset + 9, 8);
        if (high == 0) {
            if (lowPart > quint64(std::numeric_limits<qlonglong>::max()))
                out = QVariant::fromValue<qulonglong>(lowPart);
            else
                out = QVariant::fromValue<qlonglong>(qlonglong(lowPart));
            return true;
        }
        // A negative number fits when its upper half is pure sign extension and the lower half has
        // its top bit set. With that bit clear the number is below -2^63 and cannot be held.
        if (high == ~quint64(0) && (lowPart >> 63) == 1) {
            out = QVariant::fromValue<qlonglong>(qlonglong(lowPart));
            return true;
        }
        return unreadable(QStringLiteral("an integer beyond 64 bits"), offset);
    }

    bool date(qint64 offset, uchar marker, QVariant& out) {
        if (marker != 0x33 || !within(offset + 1, 8)) return fail(QStringLiteral("bad date"), offset);
        const quint64 bits = number(offset + 1, 8);
        double seconds;
        std::memcpy(&seconds, &bits, sizeof seconds);
        // Whole seconds, towards the past; years 1 to 9999 (about ±3.2e11 s from 2001).
        if (!std::isfinite(seconds) || std::fabs(seconds) > 4e11) return unreadable(QStringLiteral("a date out of range"), offset);
        // floor() rather than truncation: -0.5 becomes -1, so the date is 2000-12-31T23:59:59Z and
        // not the first second of 2001.
        const qint64 whole = qint64(std::floor(seconds)) + kBinaryDateEpoch;
        const QDateTime date = QDateTime::fromSecsSinceEpoch(whole, QTimeZone::utc());
        if (!date.isValid() || date.date().year() < 1 || date.date().year() > 9999)
            return unreadable(QStringLiteral("a date out of range"), offset);
        out = date;
        return true;
    }

    bool string(qint64 offset, QString& out) {
        const uchar marker = at(offset)[0];
        qint64 count = 0, body = 0;
        if (!length(offset, count, body)) return false;
        if ((marker >> 4) == 0x5) {  // one byte per character
            if (!within(body, quint64(count))) return fail(QStringLiteral("text past the objects"), offset);
            out = QString::fromLatin1(_bytes.constData() + body, qsizetype(count));
            return true;
        }
        // count is in UTF-16 units of two bytes, so a character outside the basic plane counts
        // twice.
        if (quint64(count) > quint64(_table) / 2 || !within(body, quint64(count) * 2))
            return fail(QStringLiteral("text past the objects"), offset);
        out.resize(qsizetype(count));
        for (qint64 i = 0; i < count; ++i) out[qsizetype(i)] = QChar(char16_t(number(body + 2 * i, 2)));
        return true;
    }

    // The references of a container, after checking they lie among the objects.
    bool references(qint64 offset, qint64 count, qint64 body, std::vector<qint64>& refs) {
        // Tested before the resize, so a false count cannot ask for more memory than the file's
        // size justifies.
        if (quint64(count) > quint64(_table) / quint64(_refSize) || !within(body, quint64(count) * quint64(_refSize)))
            return fail(QStringLiteral("references past the objects"), offset);
        refs.resize(std::size_t(count));
        for (qint64 i = 0; i < count; ++i) refs[std::size_t(i)] = qint64(number(body + i * _refSize, _refSize));
        return true;
    }

    // Marks ref as being read for the time of a container's read: a
    // container inside itself would never end.
    bool enter(qint64 ref, qint64 offset, int depth) {
        if (depth > PropertyList::maxDepth)
            return fail(QStringLiteral("nesting deeper than %1").arg(PropertyList::maxDepth), offset);
        if (_onPath[std::size_t(ref)]) return fail(QStringLiteral("a container holds itself"), offset);
        _onPath[std::size_t(ref)] = true;
        return true;
    }

    bool array(qint64 ref, qint64 offset, QVariant& out, int depth) {
        qint64 count = 0, body = 0;
        std::vector<qint64> refs;
        if (!length(offset, count, body) || !references(offset, count, body, refs) || !enter(ref, offset, depth))
            return false;
        QVariantList list;
        // Entries listed from this index on belong to this array, including those from containers
        // deeper inside it.
        const std::size_t leftOutBefore = _leftOut.size();
        bool itemLeftOut = false;
        for (std::size_t i = 0; i < refs.size(); ++i) {
            QVariant value;
            _path.push_back(PathStep{nullptr, qsizetype(i)});
            const bool read = object(refs[i], value, depth);
            _path.pop_back();
            if (!read) return false;
            // Reading goes on after an item is left out, so a malformed structure in a later item
            // still refuses the document.
            if (value.isValid()) list.append(value);
            else itemLeftOut = true;
        }
        _onPath[std::size_t(ref)] = false;
        // The flag is needed because new entries alone do not mean a lost item: a dictionary item
        // that lost one entry is still valid and keeps its place. A nested array left out is
        // invalid, so the arrays around it go too, up to the nearest dictionary.
        if (itemLeftOut) {
            // The item's step is already popped, so keyPath() names the array itself.
            leaveOutWholeArray(_leftOut, leftOutBefore, keyPath());
            out = QVariant();
            return true;
        }
        out = list;
        return true;
    }

    bool dict(qint64 ref, qint64 offset, QVariant& out, int depth) {
        qint64 count = 0, body = 0;
        std::vector<qint64> refs;
        if (!length(offset, count, body)) return false;
        // Tested before count is doubled for the key and value references.
        if (quint64(count) > quint64(_table) / 2) return fail(QStringLiteral("references past the objects"), offset);
        // The references hold the keys first, then the values in the same order. With two entries
        // they are key 0, key 1, value 0, value 1, so the value of key 1 is at index 2 + 1 = 3.
        if (!references(offset, count * 2, body, refs) || !enter(ref, offset, depth)) return false;
        QVariantMap map;
        for (qint64 i = 0; i < count; ++i) {
            qint64 keyOffset = 0;
            if (!offsetOf(refs[std::size_t(i)], keyOffset, offset)) return false;
            const int type = at(keyOffset)[0] >> 4;
            if (type != 0x5 && type != 0x6) return fail(QStringLiteral("a dictionary key that is not text"), keyOffset);
            // Keys are read here and not through object(), so they are charged to the budget
            // separately.
            if (--_budget < 0) return fail(QStringLiteral("more values than the file holds"), keyOffset);
            QString key;
            if (!string(keyOffset, key)) return false;
            // Fails in the lenient mode too: a value left out is listed under its key, but a bad
            // key leaves no name to list.
            if (!PropertyList::canHoldText(key)) return fail(QStringLiteral("a key XML cannot carry"), keyOffset);
            QVariant value;
            _path.push_back(PathStep{&key, 0});
            const bool read = object(refs[std::size_t(count + i)], value, depth);
            _path.pop_back();
            if (!read) return false;
            // An entry left out is just missing from the map, and the dictionary stays valid even
            // if it ends up empty. When a key repeats, the later value that could be read replaces
            // the earlier one.
            if (value.isValid()) map.insert(key, value);
        }
        _onPath[std::size_t(ref)] = false;
        out = map;
        return true;
    }

    const QByteArray& _bytes;
    PlistUnreadableValues _unreadable;
    // Values still to be made: without shared containers a file describes
    // fewer values than it has bytes, so more is a file built to blow up.
    qint64 _budget;
    // Widths in bytes, each 1 to 8 once trailer() has succeeded. The zeros here must not reach the
    // divisions by them.
    int _offsetSize = 0, _refSize = 0;
    qint64 _count = 0, _top = 0, _table = 0;
    // One flag per object, set while that container is being read.
    std::vector<bool> _onPath;
    std::optional<PlistError> _error;
    std::vector<PathStep> _path;
    std::vector<PlistLeftOut> _leftOut;
};

} // namespace

// Looks at the first eight bytes only, so true says nothing about the rest of the data; shorter
// input gives false.
bool PropertyList::isBinary(const QByteArray& bytes) { return bytes.startsWith(QByteArrayView(kBinaryMagic, kBinaryMagicSize)); }

PlistResult PropertyList::readBinary(const QByteArray& bytes, PlistUnreadableValues unreadable) {
    // The reader is used for a single read, as its budget, path and error are not reset.
    return BinaryReader(bytes, unreadable).run();
}

} // namespace Platform
