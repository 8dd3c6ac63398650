#include "Platform/Support/BVSpeech.h"

#include "Platform/PreferenceStore.h"
#include "Platform/Services.h"

void BVSpeakSelectionSyncEnabledPref(bool enabled) {
    Platform::Services::current().preferences().setValue(QString::fromLatin1(BVSpeechSynthesisDomain),
                                                         QString::fromLatin1(BVSpeakSelectionHotKeyActiveKey), enabled);
}

bool BVSpeakSelectionHotKeyIsActive() {
    const QVariant stored = Platform::Services::current().preferences().value(
        QString::fromLatin1(BVSpeechSynthesisDomain), QString::fromLatin1(BVSpeakSelectionHotKeyActiveKey));
    return stored.typeId() == QMetaType::Bool ? stored.toBool() : BVSpeakSelectionIsEnabled();
}
