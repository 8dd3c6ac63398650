/*
 * Converts the voice chosen per language between the variant map in the store and a typed map of
 * texts. Reading takes the raw stored value, so an absent map gives none while a stored empty map
 * gives an empty selection; writing goes through the generated setter.
 */
#include "Platform/Support/BVLiveSpeech.h"

#include "Platform/Log.h"

#include <QMap>

std::optional<QMap<QString, QString>> BVLiveSpeechLanguageVoiceSelections() {
    const char* key = BVLiveSpeechLanguageVoiceSelectionsValueSetting().key;
    const QVariant stored = BVSettingStore::value(key);
    if (!stored.isValid()) return std::nullopt;
    if (stored.typeId() != QMetaType::QVariantMap) {
        BVSettingStore::reportUndecodable(key, stored);
        return std::nullopt;
    }
    QMap<QString, QString> selections;
    const QVariantMap map = stored.toMap();
    for (auto it = map.begin(); it != map.end(); ++it) {
        if (it.value().typeId() != QMetaType::QString) {
            // One entry of another type rejects the whole map, so callers get no partial
            // selection.
            BVSettingStore::reportUndecodable(key, stored);
            return std::nullopt;
        }
        selections.insert(it.key(), it.value().toString());
    }
    return selections;
}

void BVLiveSpeechSetLanguageVoiceSelections(const QMap<QString, QString>& selections) {
    QVariantMap map;
    for (auto it = selections.begin(); it != selections.end(); ++it) map.insert(it.key(), it.value());
    BVLiveSpeechSetLanguageVoiceSelectionsValue(map);
}
