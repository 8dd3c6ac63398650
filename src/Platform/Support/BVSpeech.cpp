/*
 * Extracts whole numbers from stored variants and keeps the flag that says whether the
 * speak-selection key acts. The flag has its own key in the speech-synthesis domain, apart from
 * the speak-selection setting it falls back on.
 */
#include "Platform/Support/BVSpeech.h"

#include "Platform/PreferenceStore.h"
#include "Platform/Services.h"

#include <cmath>

std::optional<std::int64_t> BVSpeechWholeNumber(const QVariant& stored) {
    switch (stored.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
        return stored.toLongLong();
    case QMetaType::Double: case QMetaType::Float: {
        const double value = stored.toDouble();
        // The bound lies just under 2^53, so the cast below is in range and exact: 3.0 gives 3,
        // while 3.5 and 1e16 give none.
        if (!std::isfinite(value) || std::trunc(value) != value || std::abs(value) > 9.0e15) return std::nullopt;
        return std::int64_t(value);
    }
    default:
        return std::nullopt;
    }
}

void BVSpeakSelectionSyncEnabledPref(bool enabled) {
    Platform::Services::current().preferences().setValue(QString::fromLatin1(BVSpeechSynthesisDomain),
                                                         QString::fromLatin1(BVSpeakSelectionHotKeyActiveKey), enabled);
}

bool BVSpeakSelectionHotKeyIsActive() {
    const QVariant stored = Platform::Services::current().preferences().value(
        QString::fromLatin1(BVSpeechSynthesisDomain), QString::fromLatin1(BVSpeakSelectionHotKeyActiveKey));
    // Only a stored boolean counts; with nothing stored, or another type, the setting decides.
    return stored.typeId() == QMetaType::Bool ? stored.toBool() : BVSpeakSelectionIsEnabled();
}
