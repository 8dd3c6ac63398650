#pragma once

#include <QByteArray>
#include <vector>

// A binary property list of objects (each its encoded bytes), with one-byte
// offsets and references: enough for files under 256 bytes. top is the
// index of the root object.
inline QByteArray binaryPlist(const std::vector<QByteArray>& objects, int top = 0) {
    QByteArray out = "bplist00";
    QByteArray offsets;
    for (const QByteArray& object : objects) {
        offsets += char(out.size());
        out += object;
    }
    const int table = int(out.size());
    out += offsets;
    out += QByteArray(6, '\0') + char(1) + char(1);
    for (const qint64 n : {qint64(objects.size()), qint64(top), qint64(table)})
        for (int shift = 56; shift >= 0; shift -= 8) out += char((n >> shift) & 0xFF);
    return out;
}
