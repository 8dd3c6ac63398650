/*
 * Converts the live-captions settings between their stored forms and what the page shows. Elements
 * are told apart by comparing pointers, not text, so callers must pass the constants defined here.
 * For null or an element an operation does not handle, the getters return a fallback. The font
 * size is kept in two places, a setting of its own and an entry in the font map, and the font
 * operations carry it from one to the other.
 */
#include "Pages/Captions/BVPSystemTranscriptionStoredForms.h"

#include "Platform/Log.h"
#include "Platform/Support/BVColorCodec.h"
#include "Platform/Support/BVPreferences.h"
#include "Platform/Support/BVSetting.h"
#include "Platform/Support/BVSystemTranscription.h"

#include <algorithm>
#include <cmath>

// Unlike the element constants, this one is compared by its text, as a font family.
const char* const kSystemTranscriptionDefaultKey = "global.default";
const char* const kSystemTranscriptionFontFamilyAxId_transcriptionView = "AX_SYSTEM_TRANSCRIPTION_TEXT_FONT_FAMILY_MAIN";
const char* const kSystemTranscriptionFontSizeAxId_transcriptionView = "AX_SYSTEM_TRANSCRIPTION_TEXT_FONT_SIZE_MAIN";
const char* const kSystemTranscriptionFontColorAxId_transcriptionView = "AX_SYSTEM_TRANSCRIPTION_TEXT_COLOR_MAIN";
const char* const kSystemTranscriptionBackgroundColorAxId_transcriptionView =
    "AX_SYSTEM_TRANSCRIPTION_BACKGROUND_COLOR_MAIN";

namespace {
constexpr double kSystemTranscriptionMinimumShownFontSize = 14.0;
constexpr char kSystemTranscriptionFontNameKey[] = "fontName";
constexpr char kSystemTranscriptionFontSizeKey[] = "fontSize";
} // namespace

// A stored 9.5 shows as 14 and a stored 17.8 as 17.
double BVPSystemTranscriptionStoredForms::shownFontSize() {
    const BVSetting<double>& setting = BVSystemTranscriptionTranscriptionViewFontSizeSetting();
    // Absent, of another type (logged there), NaN or past what a field can
    // write as a plain number: the default. Anything else shows as it is,
    // raised to the smallest size.
    double size = setting.defaultValue;
    // NaN has to be dropped here: std::max below would return it, since every comparison with NaN
    // is false.
    if (const std::optional<double> stored = setting.stored()) {
        if (!std::isnan(*stored) && *stored <= largestPlainFontSize) size = *stored;
        else BVLOG_ERROR() << "Live captions: the stored font size" << *stored << "is no size a field shows; showing the default";
    }
    return std::trunc(std::max(size, kSystemTranscriptionMinimumShownFontSize));
}

void BVPSystemTranscriptionStoredForms::setFontPreference(const QString& family, const char* element) {
    if (element != kSystemTranscriptionFontFamilyAxId_transcriptionView) return;
    BVSystemTranscriptionRefreshState();
    if (family == QLatin1String(kSystemTranscriptionDefaultKey)) {
        // The default is not stored as a font name. The update returns an invalid QVariant
        // whatever was there, and getFontForElement gives the default key again when it finds no
        // name.
        BVSettingStore::update(BVSystemTranscriptionTranscriptionViewCopyFontSetting().key,
                               BVSystemTranscriptionSettingsDomain, [](const QVariant&) { return QVariant(); });
    } else {
        // The font is written as a whole, so the current size goes in along with the new family.
        BVSystemTranscriptionTranscriptionViewSetFont(
            {{QString::fromLatin1(kSystemTranscriptionFontNameKey), family},
             {QString::fromLatin1(kSystemTranscriptionFontSizeKey), BVSystemTranscriptionTranscriptionViewFontSize()}});
    }
    BVSystemTranscriptionRefreshState();
}

// The size setting is written whatever the element is; only the family element goes on to update
// the size inside the font map as well.
void BVPSystemTranscriptionStoredForms::setFontSize(double size, const char* element) {
    BVSystemTranscriptionTranscriptionViewSetFontSize(size);
    if (element != kSystemTranscriptionFontFamilyAxId_transcriptionView) return;
    // Starts from the stored font, so its family survives the change of size.
    QVariantMap font = BVSystemTranscriptionTranscriptionViewCopyFont();
    font.insert(QString::fromLatin1(kSystemTranscriptionFontSizeKey), size);
    BVSystemTranscriptionRefreshState();
    BVSystemTranscriptionTranscriptionViewSetFont(font);
    BVSystemTranscriptionRefreshState();
}

QString BVPSystemTranscriptionStoredForms::getFontForElement(const char* element) {
    if (element == kSystemTranscriptionFontFamilyAxId_transcriptionView) {
        const QVariant name =
            BVSystemTranscriptionTranscriptionViewCopyFont().value(QString::fromLatin1(kSystemTranscriptionFontNameKey));
        // A missing name, an empty one or a value that is not a string falls through to the
        // default key.
        if (name.typeId() == QMetaType::QString && !name.toString().isEmpty()) return name.toString();
    }
    return QString::fromLatin1(kSystemTranscriptionDefaultKey);
}

double BVPSystemTranscriptionStoredForms::getFontSizeForElement(const char* element) {
    // Zero cannot be mistaken for a real size, as shown sizes start at 14.
    if (element != kSystemTranscriptionFontSizeAxId_transcriptionView) return 0;
    return shownFontSize();
}

void BVPSystemTranscriptionStoredForms::setColorPref(const std::optional<QColor>& color, const char* element) {
    // No colour is encoded too and written like any other, so clearing a colour takes the same
    // path as setting one.
    const QVariantMap stored = BVColorCodec::encode(color);
    if (element == kSystemTranscriptionFontColorAxId_transcriptionView)
        BVSystemTranscriptionTranscriptionViewSetCustomFontColor(stored);
    else if (element == kSystemTranscriptionBackgroundColorAxId_transcriptionView)
        BVSystemTranscriptionTranscriptionViewSetCustomBackgroundColor(stored);
}

std::optional<QColor> BVPSystemTranscriptionStoredForms::colorPrefForElement(const char* element) {
    QVariantMap stored;
    if (element == kSystemTranscriptionFontColorAxId_transcriptionView)
        stored = BVSystemTranscriptionTranscriptionViewCopyCustomFontColor();
    else if (element == kSystemTranscriptionBackgroundColorAxId_transcriptionView)
        stored = BVSystemTranscriptionTranscriptionViewCopyCustomBackgroundColor();
    else
        return std::nullopt;
    // An empty map means that no custom colour is stored, so there is nothing to decode.
    if (stored.isEmpty()) return std::nullopt;
    return BVColorCodec::decode(stored, QString::fromLatin1(element));
}

BVPSystemTranscriptionStoredForms::ColorTable BVPSystemTranscriptionStoredForms::getColors() { return {}; }

// Derived from getColors, so it is empty as long as that table is.
QList<QColor> BVPSystemTranscriptionStoredForms::getSortedColorKeys() { return colorsOf(sortedByName(getColors())); }
