#pragma once

#include <QString>
#include <QVariant>

// The preference store keeps a domain as one file and sets aside, unread, a
// file larger than PreferenceStore::maxFileSize: every setting in it would
// read as its default. Imports ask here first and refuse what would pass it.
class VoiceControlStoreLimit {
public:
    // Whether domain, with key holding value, still fits in its file,
    // measured as the store writes it. Values that management forces are
    // counted as if stored: the bound errs on the safe side. A value no
    // file can hold is left to the write, which refuses it.
    static bool fits(const QString& domain, const QString& key, const QVariant& value);
};
