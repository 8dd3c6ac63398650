/*
 * Asks the preference store whether one key's new value would still fit the domain's file, and
 * logs the key, the domain and the size limit when it would not.
 */
#include "Pages/VoiceControl/VoiceControlStoreLimit.h"

#include "Platform/Log.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Services.h"

bool VoiceControlStoreLimit::fits(const QString& domain, const QString& key, const QVariant& value) {
    if (Platform::Services::current().preferences().wouldFit(domain, {{key, value}})) return true;
    BVLOG_ERROR() << "VoiceControl: " << key << " of " << domain << " would make its file larger than the "
                  << Platform::PreferenceStore::maxFileSize << " bytes the store reads";
    return false;
}
