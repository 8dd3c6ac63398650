#pragma once

#include <QString>
#include <QVariant>

// The preference store keeps a domain as one file and refuses a write that
// would make it larger than it reads back (PreferenceStore::maxFileSize).
// Imports ask here first, so that they refuse with their own message what
// the store would refuse at the write.
class VoiceControlStoreLimit {
public:
    // Whether domain, with key holding value, still fits in its file, as the
    // store measures it (PreferenceStore::wouldFit); a refusal is logged.
    static bool fits(const QString& domain, const QString& key, const QVariant& value);
};
