#include "Pages/Captions/BVPSystemTranscriptionViewController.h"

#include "Pages/Captions/BVPSystemTranscriptionViewVistra.h"
#include "Platform/Log.h"
#include "Platform/Support/BVColorCodec.h"
#include "Platform/Support/BVPreferences.h"
#include "Platform/Support/BVSystemTranscription.h"

#include <cmath>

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

BVPSystemTranscriptionViewController::BVPSystemTranscriptionViewController(QObject* parent)
    : BVPOptionsViewController(parent), _pageModel(std::make_unique<BVPSystemTranscriptionViewModel>()) {
    setVistraViewGeneratorClass(&BVPSystemTranscriptionViewGenerator::viewWithModel);
    _pageModel->setDelegate(this);
    _updateUIFromPreferences();
    setNotificationOfInterest(QString::fromLatin1(BVDomainSystemTranscriptionSettingsDidChangeNotification));
    registerForTessixNotifications({QString::fromLatin1(BVSettingsCallCaptionsDidChangeNotification)});
    startListeningForChanges();
    readPreferences(nullptr);
}

BVPSystemTranscriptionViewController::~BVPSystemTranscriptionViewController() = default;

void BVPSystemTranscriptionViewController::readPreferences(QObject* sender) {
    BVPOptionsViewController::readPreferences(sender);
    _updateUIFromPreferences();
}

double BVPSystemTranscriptionViewController::shownFontSize() {
    const BVSetting<double>& setting = BVSystemTranscriptionTranscriptionViewFontSizeSetting();
    const QVariant raw = BVSettingStore::value(setting.key);
    double size = setting.defaultValue;
    if (raw.isValid()) {
        const std::optional<double> stored = setting.stored();  // text is logged there
        if (stored && std::isfinite(*stored)) {
            size = *stored;
        } else {
            if (stored) BVLOG_ERROR() << "Live captions: the stored font size is not a number; showing 14";
            size = kSystemTranscriptionMinimumShownFontSize;
        }
    }
    return std::trunc(std::max(size, kSystemTranscriptionMinimumShownFontSize));
}

void BVPSystemTranscriptionViewController::_updateUIFromPreferences() {
    const bool enabled = BVSystemTranscriptionEnabled();
    const double size = shownFontSize();
    const QString family = getFontForElement(kSystemTranscriptionFontFamilyAxId_transcriptionView);
    _pageModel->updateProgrammatically([&] {
        _pageModel->systemTranscriptionToggle = enabled;
        _pageModel->systemTranscriptionTranscriptionViewFontSize = size;
        _pageModel->systemTranscriptionTranscriptionViewFontFamily = family;
        _pageModel->chatLensTranscriptionToggle = BVSettingsCallCaptionsEnabled();
    });
    BVSystemTranscriptionRefreshState();
}

void BVPSystemTranscriptionViewController::pressEnableSystemTranscription(QObject*) {
    _setTranscriptionEnable(_pageModel->systemTranscriptionToggle.get());
}

void BVPSystemTranscriptionViewController::pressEnableChatLensTranscription(QObject*) {
    _setChatLensTranscriptionEnable(_pageModel->chatLensTranscriptionToggle.get());
}

void BVPSystemTranscriptionViewController::_setTranscriptionEnable(bool on) {
    stopListeningForChanges();
    BVSystemTranscriptionRefreshState();
    BVSystemTranscriptionSetEnabled(on);
    BVSystemTranscriptionRefreshState();
    startListeningForChanges();
    _updateUIFromPreferences();
}

void BVPSystemTranscriptionViewController::_setChatLensTranscriptionEnable(bool on) {
    stopListeningForChanges();
    BVSettingsSetCallCaptionsEnabled(on);
    startListeningForChanges();
    _updateUIFromPreferences();
}

void BVPSystemTranscriptionViewController::selectTranscriptionViewFontSize(QObject*) {
    const double size = _pageModel->systemTranscriptionTranscriptionViewFontSize.get();
    stopListeningForChanges();
    BVSystemTranscriptionRefreshState();
    setFontSize(size, nullptr);
    BVSystemTranscriptionRefreshState();
    startListeningForChanges();
    _updateUIFromPreferences();
}

void BVPSystemTranscriptionViewController::setFontPreference(const QString& family, const char* element) {
    if (element != kSystemTranscriptionFontFamilyAxId_transcriptionView) return;
    BVSystemTranscriptionRefreshState();
    if (family == QLatin1String(kSystemTranscriptionDefaultKey)) {
        BVSettingStore::update(BVSystemTranscriptionTranscriptionViewCopyFontSetting().key,
                               BVSystemTranscriptionSettingsDomain, [](const QVariant&) { return QVariant(); });
    } else {
        BVSystemTranscriptionTranscriptionViewSetFont(
            {{QString::fromLatin1(kSystemTranscriptionFontNameKey), family},
             {QString::fromLatin1(kSystemTranscriptionFontSizeKey), BVSystemTranscriptionTranscriptionViewFontSize()}});
    }
    BVSystemTranscriptionRefreshState();
}

void BVPSystemTranscriptionViewController::setFontSize(double size, const char* element) {
    BVSystemTranscriptionTranscriptionViewSetFontSize(size);
    if (element != kSystemTranscriptionFontFamilyAxId_transcriptionView) return;
    QVariantMap font = BVSystemTranscriptionTranscriptionViewCopyFont();
    font.insert(QString::fromLatin1(kSystemTranscriptionFontSizeKey), size);
    BVSystemTranscriptionRefreshState();
    BVSystemTranscriptionTranscriptionViewSetFont(font);
    BVSystemTranscriptionRefreshState();
}

QString BVPSystemTranscriptionViewController::getFontForElement(const char* element) {
    if (element == kSystemTranscriptionFontFamilyAxId_transcriptionView) {
        const QVariant name =
            BVSystemTranscriptionTranscriptionViewCopyFont().value(QString::fromLatin1(kSystemTranscriptionFontNameKey));
        if (name.typeId() == QMetaType::QString && !name.toString().isEmpty()) return name.toString();
    }
    return QString::fromLatin1(kSystemTranscriptionDefaultKey);
}

double BVPSystemTranscriptionViewController::getFontSizeForElement(const char* element) {
    if (element != kSystemTranscriptionFontSizeAxId_transcriptionView) return 0;
    return shownFontSize();
}

void BVPSystemTranscriptionViewController::setColorPref(const std::optional<QColor>& color, const char* element) {
    const QVariantMap stored = BVColorCodec::encode(color);
    if (element == kSystemTranscriptionFontColorAxId_transcriptionView)
        BVSystemTranscriptionTranscriptionViewSetCustomFontColor(stored);
    else if (element == kSystemTranscriptionBackgroundColorAxId_transcriptionView)
        BVSystemTranscriptionTranscriptionViewSetCustomBackgroundColor(stored);
}

std::optional<QColor> BVPSystemTranscriptionViewController::colorPrefForElement(const char* element) {
    QVariantMap stored;
    if (element == kSystemTranscriptionFontColorAxId_transcriptionView)
        stored = BVSystemTranscriptionTranscriptionViewCopyCustomFontColor();
    else if (element == kSystemTranscriptionBackgroundColorAxId_transcriptionView)
        stored = BVSystemTranscriptionTranscriptionViewCopyCustomBackgroundColor();
    else
        return std::nullopt;
    if (stored.isEmpty()) return std::nullopt;
    return BVColorCodec::decode(stored, QString::fromLatin1(element));
}

BVPSystemTranscriptionViewController::ColorTable BVPSystemTranscriptionViewController::getColors() { return {}; }

QList<QColor> BVPSystemTranscriptionViewController::getSortedColorKeys() { return colorsOf(sortedByName(getColors())); }

bool BVPSystemTranscriptionViewController::shouldShowUI() {
    return BVSystemTranscriptionsAreSupported() || BVShowAllPrefPaneUIForDebugging();
}
