/*
 * Builds the section that tunes headphone audio, either for media or, with forWXJ set, for
 * transparency. A shape picker and a level slider read the model through its getters and write
 * through its setters, and one set of forced flags locks both. The media variant adds a button
 * that plays sample music on a shared player, with isSamplePlaying in the model telling which way
 * the next press goes. When the current device does not support the accommodations, the sample is
 * stopped and the flag cleared, both as the section appears and when support is lost later.
 */
#include "Pages/Audio/HeadphoneAccomodationAudioOptionsView.h"

#include "Controls/BVPForcedReason.h"
#include "Controls/BVPID.h"
#include "Controls/BVPRowControls.h"
#include "Controls/BVPSettingRows.h"
#include "Platform/PersonalAudio.h"
#include "Pages/Audio/AudioNavKeys.h"
#include "Pages/Audio/BVPPersonalAudioTexts.h"
#include "Platform/Localization.h"
#include "Platform/Log.h"
#include "Platform/PersonalAudioEnrollment.h"
#include "Vistra/Layout.h"
#include "Vistra/Modifiers.h"
#include "Vistra/Picker.h"
#include "Vistra/Section.h"
#include "Vistra/Slider.h"
#include "Vistra/Text.h"
#include "Platform/Services.h"

#include <cmath>

using namespace Vistra;

namespace {
constexpr char kAudioOptionsLogArea[] = "headphoneAccomodation";

// Joins a title and its description into a two-line label. With no description the title is
// returned alone, so no empty second line is left under it.
QString audioOptionsLabel(const QString& first, const QString& second) {
    return second.isEmpty() ? first : first + u'\n' + second;
}

// The shape number is both the source of the text and the value the picker writes back, so it must
// be one the model's setters accept.
PickerItem audioOptionsShape(int shape) {
    return Option(verbatim(Platform::personalAudioShapeDescription(shape)), shape);
}

// Sets the flag to false outright instead of flipping it, so calling this when nothing plays, or
// twice in a row, leaves the same state. toggleSamplePlayback would start the music in that case.
void audioOptionsStopSample(BVPHeadphoneAccommodationsViewModel& model) {
    Platform::PersonalAudioStimulus::sharedMusic().stop();
    model.isSamplePlaying = false;
}
} // namespace

// Maps a shape to the key of its explanation. Any other number gives an empty string, which
// callers must test before looking the text up.
QString shapeFooterKey(int shape) {
    switch (shape) {
    case 1: return QStringLiteral("PersonalAudioShapeFooterBalanced");
    case 2: return QStringLiteral("PersonalAudioShapeFooterVocalRange");
    case 3: return QStringLiteral("PersonalAudioShapeFooterBrightness");
    case BVPHeadphoneAccommodationsViewModel::audiogramShapeAndLevel:
        return QStringLiteral("PersonalAudioShapeFooterAudiogram");
    default: return QString();
    }
}

// Names the slider's position in words, as the bare numbers 1 to 3 would say little when read
// aloud. A level outside that range has no name and gives an empty string.
QString levelAccessibilityValue(const BVPHeadphoneAccommodationsViewModel& model, bool forWXJ) {
    switch (forWXJ ? model._WXJLevel.get() : model._QTALevel.get()) {
    case 1: return Platform::personalAudioLocalizedString(QStringLiteral("PersonalAudioLevelSlight"));
    case 2: return Platform::personalAudioLocalizedString(QStringLiteral("PersonalAudioLevelModerate"));
    case 3: return Platform::personalAudioLocalizedString(QStringLiteral("PersonalAudioLevelStrong"));
    default: return QString();
    }
}

// The model's flag, not the player, decides whether this press stops or starts the music. Code
// that stops the shared player elsewhere must clear the flag too, or the next press does the
// opposite of what the button says.
void toggleSamplePlayback(BVPHeadphoneAccommodationsViewModel& model) {
    BVLOG_AREA_INFO(kAudioOptionsLogArea) << "Play Sample Button is pressed";
    if (model.isSamplePlaying) {
        BVLOG_AREA_INFO(kAudioOptionsLogArea) << "Stopping sample audio";
        Platform::PersonalAudioStimulus::sharedMusic().stop();
    } else {
        BVLOG_AREA_INFO(kAudioOptionsLogArea) << "Playing sample audio";
        Platform::PersonalAudioStimulus::sharedMusic().play();
    }
    // Flipped after the branch above has used it. The change also switches the button's text
    // between play and stop.
    model.isSamplePlaying = !model.isSamplePlaying.get();
}

View HeadphoneAccomodationAudioOptionsView::body() const {
    BVPHeadphoneAccommodationsViewModel* m = &QTAModel;
    const bool transparency = forWXJ;
    const int audiogram = BVPHeadphoneAccommodationsViewModel::audiogramShapeAndLevel;
    const QString footerKey = shapeFooterKey(QTAModel._QTAShape);
    // An empty footer has two effects below: the picker's label stays on one line and no help text
    // is attached.
    const QString footer = footerKey.isEmpty() ? QString() : Platform::personalAudioLocalizedString(footerKey);

    std::vector<PickerItem> shapes;
    // The audiogram is offered first in the list, but only for media and only when the model has
    // an audiogram to use.
    const bool offersAudiogram = QTAModel.hasAudiogramConfig && !forWXJ;
    if (offersAudiogram) shapes.push_back(Option(personalAudioText("PersonalAudioFeatureAudiogram"), audiogram));
    for (int shape : {1, 2, 3}) shapes.push_back(audioOptionsShape(shape));
    // The binding picks the getter and setter for this variant each time it is used. Writing
    // through the setters, not the underscored fields, leaves any further work to the model.
    const Binding<int> shape = Binding<int>(m, [m, transparency] { return transparency ? m->WXJShape() : m->QTAShape(); },
                                            [m, transparency](const int& v) {
                                                if (transparency) m->setWXJShape(v);
                                                else m->setQTAShape(v);
                                            });
    const QString pickerTitle = Platform::localized(forWXJ ? "audio.headphone.accomodation.tuneTransparencyFor"
                                                           : "audio.headphone.accomodation.tuneAudioFor");
    // A tuning is stored with the flags that the user, not the set-up,
    // chose it: forced, any of them locks it.
    using PersonalAudio = Platform::PersonalAudioSettings;
    // One answer serves both controls, because the shape and the level belong to the same stored
    // tuning. Only the first key depends on the variant; the two flags about where the tuning came
    // from apply to both.
    const bool tuningForced =
        Platform::Services::current().personalAudio().isForced(forWXJ ? PersonalAudio::kTransparencyCustomConfiguration
                                                : PersonalAudio::kPersonalMediaConfiguration) ||
        Platform::Services::current().personalAudio().isForced(PersonalAudio::kConfigurationFromUser) ||
        Platform::Services::current().personalAudio().isForced("ConfigurationFromEnrollment");
    // Shown in two lines; read as its title, described by the second line.
    View shapePicker = BVPID(Picker(verbatim(audioOptionsLabel(pickerTitle, footer)), shape, std::move(shapes)),
                             HeadphoneAccommodationNavKeys::AX_QTA_SHAPE)
                           .accessibilityLabel(verbatim(pickerTitle));
    if (!footer.isEmpty()) shapePicker = shapePicker.help(verbatim(footer));
    const View picker = BVPLockedWhenForced(std::move(shapePicker), tuningForced);

    // Stays an empty view when media uses the audiogram, which takes the place of a level. The
    // transparency variant shows the slider for any shape.
    View level;
    if (forWXJ || QTAModel._QTAShape != audiogram) {
        SliderOptions options;
        options.minimum = 1;
        options.maximum = 3;
        options.step = 1;
        const Binding<double> value =
            Binding<double>(m, [m, transparency] { return double(transparency ? m->WXJLevel() : m->QTALevel()); },
                            [m, transparency](const double& v) {
                                // The slider works in doubles and the model in whole levels, so
                                // the fraction is cut off: 2.9 becomes 2. With the step of 1, the
                                // values expected here are 1, 2 and 3.
                                const int whole = int(std::trunc(v));
                                if (transparency) m->setWXJLevel(whole);
                                else m->setQTALevel(whole);
                            });
        // Shown in two lines; read as its title, described by the second line.
        const QString title = Platform::localized("audio.headphone.accomodation.optimization");
        const QString description =
            Platform::personalAudioLocalizedString(QStringLiteral("PersonalAudioStrengthFooter"));
        const View slider =
            BVPLockedWhenForced(BVPID(Slider(verbatim(audioOptionsLabel(title, description)), value, std::move(options)),
                                      HeadphoneAccommodationNavKeys::AX_QTA_LEVEL)
                                    .accessibilityLabel(verbatim(title))
                                    .help(verbatim(description))
                                    .accessibilityValue(verbatim(levelAccessibilityValue(QTAModel, forWXJ))),
                                tuningForced);
        // The spacers push the three names to the left end, the middle and the right end, in line
        // with the levels 1, 2 and 3. A change to the slider's range needs a change here.
        const View marks = HStack{Text(personalAudioText("PersonalAudioLevelSlight")), Spacer(),
                                  Text(personalAudioText("PersonalAudioLevelModerate")), Spacer(),
                                  Text(personalAudioText("PersonalAudioLevelStrong"))}
                               .font(Font::Caption)
                               .foregroundStyle(Foreground::Secondary);
        level = VStack{slider, marks};
    }

    // Left empty for transparency, which has no sample. For media the button is shown but disabled
    // when the current device lacks support.
    View sample;
    if (!forWXJ) {
        sample = BVPButton(HeadphoneAccommodationNavKeys::AX_QTA_SAMPLE,
                           personalAudioText(QTAModel.isSamplePlaying ? "PersonalAudioStopSample"
                                                                      : "PersonalAudioPlaySample"),
                           [m] { toggleSamplePlayback(*m); })
                     .disabled(!audioModel.currentDeviceSupportsHeadphoneAccommodations);
    }

    BVPAudioViewModel* audio = &audioModel;
    // Handles a section that appears when support is already missing, which the change handler
    // below would not notice. It captures pointers because it runs after body has returned.
    const auto stopWithoutSupport = [m, audio] {
        if (!audio->currentDeviceSupportsHeadphoneAccommodations) audioOptionsStopSample(*m);
    };
    // Forced, the tuning says why once, under its picker and slider.
    std::vector<View> rows = BVPExplainedOnceWhenForced({picker, level}, tuningForced);
    // Added after the explained rows, so the reason for the lock sits above the sample button,
    // which is not locked by it.
    rows.push_back(sample);
    return Section(std::move(rows))
        .onAppear(stopWithoutSupport)
        .onChange(audioModel.currentDeviceSupportsHeadphoneAccommodations,
                  std::function<void(const bool&)>([m](const bool& supported) {
                      if (!supported) audioOptionsStopSample(*m);
                  }));
}
