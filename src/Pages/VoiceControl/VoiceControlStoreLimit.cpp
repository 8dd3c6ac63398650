#include "Pages/VoiceControl/VoiceControlStoreLimit.h"

#include "Platform/Log.h"
#include "Platform/PreferenceStore.h"
#include "Platform/PropertyList.h"
#include "Platform/Services.h"

bool VoiceControlStoreLimit::fits(const QString& domain, const QString& key, const QVariant& value) {
    QVariantMap values = Platform::Services::current().preferences().values(domain);
    values.insert(key, value);
    // A value the file cannot hold at all is refused by the write itself.
    const std::optional<QByteArray> file = Platform::PropertyList::write(values);
    if (!file) return true;
    const qint64 size = file->size();
    if (size <= Platform::PreferenceStore::maxFileSize) return true;
    BVLOG_ERROR() << "VoiceControl: " << key << " of " << domain << " would make its file " << size
                  << " bytes, more than the " << Platform::PreferenceStore::maxFileSize << " the store reads";
    return false;
}
