/*
 * Builds the controls that tune transparency mode. The sliders share one path: a getter and a
 * setter of the model become a binding, the binding drives a slider, and the finished row is
 * locked while the stored dictionary is forced and then keyed. Balance and tone also need spoken
 * texts for the present value, so they should be made through balanceAccessibilityTexts and
 * toneAccessibilityTexts; built directly with those strings left empty, they would read nothing at
 * that value. Conversation boost is a switch with a forced key of its own and bypasses the slider
 * path.
 */
#include "Pages/Audio/BVPTransparencyControls.h"

#include "Controls/BVPRowControls.h"
#include "Controls/BVPSettingRows.h"
#include "Controls/BVPSlider.h"
#include "Platform/PersonalAudio.h"
#include "Pages/Audio/AudioNavKeys.h"
#include "Pages/Audio/BVPPersonalAudioTexts.h"
#include "Platform/Support/BVPreferences.h"
#include "Vistra/PlainNumber.h"
#include "Vistra/Text.h"
#include "Platform/Services.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <functional>

using namespace Vistra;

namespace {

using TransparencyGetter = float (BVPAudioViewModel::*)() const;
using TransparencySetter = void (BVPAudioViewModel::*)(float);

// A 0-to-1 binding over one transparency value of the model.
Binding<double> transparencyBinding(BVPAudioViewModel& model, TransparencyGetter get, TransparencySetter set) {
    // Values change between the model's float and the slider's double here and are not clamped: a
    // stored 1.5 reaches the slider as 1.5, which the spoken text has to allow for.
    BVPAudioViewModel* m = &model;
    return Binding<double>(m, [m, get] { return double((m->*get)()); },
                           [m, set](const double& v) { (m->*set)(float(v)); });
}

LocalizedString transparencyTitle(LocalizedString title, bool inOnboardingUI) {
    return inOnboardingUI ? LocalizedString() : title;
}

// The static is built on the first call and lives until the program ends, so the returned
// reference stays valid.
const BVPSliderEndSymbol& transparencyVolumeDown() {
    static const BVPSliderEndSymbol symbol{QStringLiteral("speaker.fill"), "global.volume.decrease"};
    return symbol;
}

const BVPSliderEndSymbol& transparencyVolumeUp() {
    static const BVPSliderEndSymbol symbol{QStringLiteral("speaker.wave.3.fill"), "global.volume.increase"};
    return symbol;
}

// The distance of value from the centre, also past the slider's range, as
// the spoken percentage; "0" where there is no number to format plainly.
QString transparencyCentreDistance(float value) {
    const double v = double(value);
    // The subtraction is turned round at the centre so that the distance is not negative: 0.25 and
    // 0.75 both give "25" and the locale's percent sign, and 1.5 gives 100. A NaN fails the
    // comparison and stays NaN; the check below must come before std::lround, whose result for
    // such a value is unspecified.
    const double distance = v > 0.5 ? v - 0.5 : 0.5 - v;
    if (!Vistra::isPlainNumber(distance * 100)) return QStringLiteral("0");
    return QLocale().toString(std::lround(distance * 100)) + QLocale().percent();
}

// The looked-up text needs a numbered place marker, which QString::arg replaces with the
// percentage.
QString transparencySideText(const char* key, const QString& percentage) {
    return Platform::personalAudioLocalizedString(QString::fromLatin1(key)).arg(percentage);
}

// What a slider over the two sides of its centre reads: at the value now
// (also stored past an end, the handle at the nearer end) the text of its
// side given for it (lowNow or highNow), and at another value as it moves the
// same text of that value: its distance from the centre in its side's text
// (the centre itself the low side's).
std::function<QString(double)> transparencySideValueText(double now, const QString& lowNow, const QString& highNow,
                                                         const char* lowKey, const char* highKey) {
    // The two texts are copied into the closure, but the keys are kept as bare pointers, so
    // callers must pass strings that outlive it, such as literals.
    return [now, lowNow, highNow, lowKey, highKey](double value) {
        // The second comparison covers a value stored past an end. With 1.5 stored the handle sits
        // at 1.0, which equals the clamped value, so the text made for 1.5 (100 percent) is read
        // and not the 50 percent that 1.0 itself would give. Moved to 0.75, neither comparison
        // holds and the high side's text is made with 25 percent.
        if (value == now || value == std::clamp(now, 0.0, 1.0)) return now > 0.5 ? highNow : lowNow;
        return transparencySideText(value > 0.5 ? highKey : lowKey, transparencyCentreDistance(float(value)));
    };
}

// A slider over a transparency value with the volume symbols at its ends.
BVPVolumeSliderForTransparencyMode transparencyVolumeSlider(BVPAudioViewModel& model, const LocalizedString& title,
                                                            bool inOnboardingUI, HeadphoneAccommodationNavKeys key,
                                                            TransparencyGetter get, TransparencySetter set) {
    // The getter and setter must belong to the same value, or the slider would show one value and
    // change another.
    return BVPVolumeSliderForTransparencyMode(transparencyTitle(title, inOnboardingUI), key,
                                              transparencyBinding(model, get, set), {}, transparencyVolumeDown(),
                                              transparencyVolumeUp());
}

// Every transparency value of a device lives in one stored dictionary:
// forced, each control of it is locked. The controls come and go with the
// headphones' version: each row carries its key, so none binds to another's
// widgets.
View lockedWhenTransparencyForced(const View& row, HeadphoneAccommodationNavKeys key) {
    // The id is set last, on the locked result, so that it names the whole row.
    return BVPLockedWhenForced(row, Platform::Services::current().personalAudio().isForced(
                                        Platform::PersonalAudioSettings::kTransparencyAmplification))
        .id(rawValue(key));
}

} // namespace

// The key is given twice, to the slider and to the row as its id; the two must agree.
View TransparencyAmplificationSliderView::body() const {
    return lockedWhenTransparencyForced(transparencyVolumeSlider(model, personalAudioText("PersonalAudioTransparencyAmplification"), inOnboardingUI,
                                    HeadphoneAccommodationNavKeys::AX_QTA_AMPLIFICATION,
                                    &BVPAudioViewModel::amplification, &BVPAudioViewModel::setAmplification),
                                        HeadphoneAccommodationNavKeys::AX_QTA_AMPLIFICATION);
}

View TransparencyBalanceSliderView::body() const {
    const BVPLeftAndRightbalanceSlider slider(
        transparencyTitle(hearingLibraryText("PersonalAudioTransparencyBalance"), inOnboardingUI),
        HeadphoneAccommodationNavKeys::AX_QTA_BALANCE,
        transparencyBinding(model, &BVPAudioViewModel::balance, &BVPAudioViewModel::setBalance));
    // The inner slider is taken out of its wrapper because the spoken text is set on it; the
    // wrapper itself is not placed in the row.
    return lockedWhenTransparencyForced(
        slider.bvpVolumeSliderBase.bvpSlider
            .readAs(transparencySideValueText(double(model.balance()), leftAXValue, rightAXValue,
                                              "PersonalAudioTransparencyBalanceValueLeft",
                                              "PersonalAudioTransparencyBalanceValueRight"))
            .body(true),
        HeadphoneAccommodationNavKeys::AX_QTA_BALANCE);
}

View TransparencyToneSliderView::body() const {
    const BVPToneSlider slider(
        transparencyTitle(hearingLibraryText("PersonalAudioTransparencyTone"), inOnboardingUI),
        HeadphoneAccommodationNavKeys::AX_QTA_TONE,
        transparencyBinding(model, &BVPAudioViewModel::tone, &BVPAudioViewModel::setTone));
    // The two keys must match those in toneAccessibilityTexts: the text at the present value comes
    // from there, the text at other values from here, and a mismatch would change the wording as
    // the handle moves.
    return lockedWhenTransparencyForced(
        slider.bvpVolumeSliderBase.bvpSlider
            .readAs(transparencySideValueText(double(model.tone()), darkAXValue, brightAXValue,
                                              "PersonalAudioTransparencyToneDarkValue",
                                              "PersonalAudioTransparencyToneBrightValue"))
            .body(),
        HeadphoneAccommodationNavKeys::AX_QTA_TONE);
}

View TransparencyNoiseSupressorSliderView::body() const {
    // Without support an empty view is returned before any slider or lock is made, so the caller
    // can list this row unconditionally.
    if (!model.currentDeviceSupportsVersionTwo && !BVShowAllPrefPaneUIForDebugging()) return View();
    return lockedWhenTransparencyForced(BVPVolumeSliderThatAlignsWithTransparencyMode{transparencyVolumeSlider(
        model, personalAudioText("PersonalAudioTransparencyNoiseSuppressor"), inOnboardingUI,
        HeadphoneAccommodationNavKeys::AX_QTA_NOISE_SUPPRESSOR, &BVPAudioViewModel::noiseSupressor,
        &BVPAudioViewModel::setNoiseSupressor)}, HeadphoneAccommodationNavKeys::AX_QTA_NOISE_SUPPRESSOR);
}

View TransparencyOwnVoiceAmplificationSliderView::body() const {
    // With the debug switch off, headphones that support version two but not version four get the
    // noise suppressor and conversation boost, but not this row.
    if (!model.currentDeviceSupportsVersionFour && !BVShowAllPrefPaneUIForDebugging()) return View();
    return lockedWhenTransparencyForced(BVPVolumeSliderThatAlignsWithTransparencyMode{transparencyVolumeSlider(
        model, personalAudioText("PersonalAudioTransparencyVoiceAmplification"), inOnboardingUI,
        HeadphoneAccommodationNavKeys::AX_QTA_OWN_VOICE_AMPLIFICATION, &BVPAudioViewModel::ownVoiceAmplification,
        &BVPAudioViewModel::setOwnVoiceAmplification)},
        HeadphoneAccommodationNavKeys::AX_QTA_OWN_VOICE_AMPLIFICATION);
}

View TransparencyConversationBoostView::body() const {
    if (!model.currentDeviceSupportsVersionTwo && !BVShowAllPrefPaneUIForDebugging()) return View();
    BVPAudioViewModel* m = &model;
    const Binding<bool> boost = Binding<bool>(m, [m] { return m->conversationBoostEnabled(); },
                                              [m](const bool& on) { m->setConversationBoostEnabled(on); });
    // Title and footer are shown whatever inOnboardingUI says. The row does not pass through
    // lockedWhenTransparencyForced, so it asks for its own forced key and sets its own id.
    const LocalizedString title = personalAudioText("PersonalAudioTransparencyBeamforming");
    return BVPSettingToggle(title, boost,
                            Platform::Services::current().personalAudio().isForced(
                                Platform::PersonalAudioSettings::kTransparencyBeamforming),
                            HeadphoneAccommodationNavKeys::AX_QTA_BEAM_FORMING,
                            {Text(personalAudioText("PersonalAudioTransparencyBeamformingFooter"))})
        .id(rawValue(HeadphoneAccommodationNavKeys::AX_QTA_BEAM_FORMING));
}

// Both sides get the same percentage, and the slider later picks one by the value: a balance of
// 0.75 fills both texts with 25 percent and the right one is read. The texts are a snapshot, so
// the view must be made anew after the balance changes.
TransparencyBalanceSliderView balanceAccessibilityTexts(BVPAudioViewModel& model, bool inOnboardingUI) {
    const QString p = transparencyCentreDistance(model.balance());
    return TransparencyBalanceSliderView{model, inOnboardingUI,
                                         transparencySideText("PersonalAudioTransparencyBalanceValueLeft", p),
                                         transparencySideText("PersonalAudioTransparencyBalanceValueRight", p)};
}

// Works as for balance, with dark as the low side: a tone of 0.25 reads as 25 percent dark, and
// exactly 0.5 as 0 percent dark.
TransparencyToneSliderView toneAccessibilityTexts(BVPAudioViewModel& model, bool inOnboardingUI) {
    const QString p = transparencyCentreDistance(model.tone());
    return TransparencyToneSliderView{model, inOnboardingUI,
                                      transparencySideText("PersonalAudioTransparencyToneDarkValue", p),
                                      transparencySideText("PersonalAudioTransparencyToneBrightValue", p)};
}
