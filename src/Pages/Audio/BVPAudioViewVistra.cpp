/*
 * Builds the audio page out of the model's fields and resolves revealed keys to their sheets.
 * body() reads the model and describes the page; its switches are bound to model fields, whose
 * actions carry a change on to the delegate. content() packs body(), sheetKey() and openSheet()
 * into closures for the panel, which work on nothing but a reference to the model, so the model
 * must outlive the page. For a revealed key, sheetKey() names the hosting row and openSheet()
 * changes the model; both need two listed headphones for a headphone key, so that limit has to
 * stay the same in both.
 */
#include "Pages/Audio/BVPAudioViewVistra.h"

#include "Controls/BVPID.h"
#include "Controls/BVPRowControls.h"
#include "Controls/BVPSettingRows.h"
#include "Framework/AccessibilityRuntimeFeatureFlag.h"
#include "Pages/Audio/AudioNavKeys.h"
#include "Framework/NavigationModel.h"
#include "Pages/Audio/BVPHeadphoneAccomodationsViewVistra.h"
#include "Pages/Audio/BackgroundSoundsView.h"
#include "Pages/Audio/HeadphoneSectionView.h"
#include "Platform/Support/BVAudio.h"
#include "Platform/Support/BVPreferences.h"
#include "Vistra/Layout.h"
#include "Vistra/Modifiers.h"
#include "Vistra/Section.h"

using namespace Vistra;

bool BVPAudioViewVistra::offersHeadphoneAccommodations() {
    return isFeatureEnabled(AccessibilityRuntimeFeatureFlag::QTAEverywhere) || BVShowAllPrefPaneUIForDebugging();
}

View BVPAudioViewVistra::body() const {
    BVPAudioViewModel& m = model;
    const bool debug = BVShowAllPrefPaneUIForDebugging();
    std::vector<View> toggles;
    toggles.push_back(BVPSettingToggle("audio.screenFlash.desc", bind(m.flashScreenToggle),
                                       BVFlashScreenIsEnabledSetting(), AudioNavKeys::AX_FLASH_SCREEN));
    // The rows from here on may be absent, so each carries its key's raw value as id and stays the
    // same row when one above it comes or goes.
    if (!m.playStereoAsMonoHidden || debug)
        toggles.push_back(BVPSettingToggle("audio.playStereoAsMono", bind(m.playStereoAsMono),
                                           BVPlayStereoAsMonoIsEnabledSetting(), AudioNavKeys::AX_MONO_AUDIO)
                              .id(rawValue(AudioNavKeys::AX_MONO_AUDIO)));
    if (!m.playSystemSoundsHidden || debug) {
        // Also inactive while a change waits for its authorisation.
        const View systemSounds =
            BVPSettingToggle("audio.playSystemSounds", bind(m.playSystemSounds),
                             BVPAudioViewModel::systemSoundsForced(), AudioNavKeys::AX_PLAY_SYSTEM_SOUNDS);
        // The id is put on after the choice, so the row keeps one identity while
        // playSystemSoundsAllowed flips between the active and the disabled form.
        toggles.push_back((m.playSystemSoundsAllowed ? systemSounds : systemSounds.disabled())
                              .id(rawValue(AudioNavKeys::AX_PLAY_SYSTEM_SOUNDS)));
    }
    if (!m.spatialAudioFollowsHeadMovementsHidden || debug)
        toggles.push_back(BVPSettingToggle("audio.spatialFollowsHead", bind(m.spatialAudioFollowsHeadMovements),
                                           BVSettingsSpatialAudioHeadTrackingModeSetting(),
                                           AudioNavKeys::AX_SPATIAL_AUDIO_FOLLOWS_HEAD)
                              .id(rawValue(AudioNavKeys::AX_SPATIAL_AUDIO_FOLLOWS_HEAD)));
    BVPAudioViewModel* target = &m;
    const View soundButton = BVPButton(
        AudioNavKeys::AX_SOUND_PREFS, "global.soundPrefs",
        [target] {
            // The delegate is looked up at the press and not when the page is built, so a
            // controller set or removed in between is respected; without one the press does
            // nothing.
            if (BVPAudioViewModelDelegate* d = target->delegate()) d->pressOpenSoundPreferences(nullptr);
        },
        QStringLiteral("global.soundPrefs.description"));
    // The accommodations model is dereferenced only when the section is offered; otherwise an
    // empty view stands in its place.
    const View accommodationsSection =
        offersHeadphoneAccommodations() ? View(BVPHeadphoneAccomodationsViewVistra{m, *m.headphoneAccomodationsViewModel}) : View();
    // Sections come and go with the offered features: each carries its own
    // key so that none takes over another's widgets.
    const auto keyed = [](const View& section, const char* key) {
        // An empty section goes through without a key, so it still counts as empty in the group.
        return section.isEmpty() ? section : section.id(QString::fromLatin1(key));
    };
    return Group{keyed(Section(std::move(toggles)), "toggles"),
                 keyed(View(HeadphoneSectionView{m, m.displayedHeadphoneListEntries(), 35}), "headphones"),
                 BVPID(Section{BackgroundSoundsView{m}}.header("audio.header.backgroundSounds"),
                       AudioNavKeys::backgroundSounds),
                 keyed(Section{soundButton}, "soundPrefs"), keyed(accommodationsSection, "accommodations")};
}

std::optional<AnyNavKey> BVPAudioViewVistra::sheetKey(const QString& anchor) const {
    // A headphone key is settled here in either case: with one headphone listed the answer is
    // none, and the background-sound test below is not reached.
    if (navKeyForAnchor<HeadphoneSettingsNavKeys>(anchor)) {
        if (model.displayedHeadphoneListEntries().size() >= 2) return AnyNavKey(AudioNavKeys::headphones);
        return std::nullopt;
    }
    if (navKeyForAnchor<BackgroundSoundsSheetNavKeys>(anchor)) return AnyNavKey(AudioNavKeys::AX_BACKGROUND_SOUND_CHOOSE);
    return std::nullopt;
}

void BVPAudioViewVistra::openSheet(const QString& anchor) const {
    if (navKeyForAnchor<BackgroundSoundsSheetNavKeys>(anchor)) {
        model.openBackgroundSoundsSheet();
        return;
    }
    // For headphones the anchor is not used: the address comes from the navigation model, which
    // must still hold the revealed key at this point. Both sides are lower-cased, so
    // "AX_HEADPHONES.1A-2B" becomes "ax_headphones.1a-2b", leaves "1a-2b" without the prefix and
    // matches a device address "1A-2B".
    const QString key = NavigationModel::shared().elementKeyToReveal.get().toLower();
    const QString prefix = model.headPhonesDirectLinkPrefix.toLower();
    const BVPHeadphoneEntries entries = model.displayedHeadphoneListEntries();
    if (!key.startsWith(prefix) || entries.size() < 2) return;
    const QString wanted = QString(key).remove(prefix);
    for (const auto& entry : entries) {
        // The first entry with the address wins. When none matches, headphoneSheetHeadphones keeps
        // its value and no sheet is asked for.
        if (entry->deviceAddress.get().toLower() == wanted) {
            model.headphoneSheetHeadphones = entry;
            return;
        }
    }
}

BVPPageContent BVPAudioViewVistra::content() const {
    // The closures capture this copy and not the object itself, because make() calls content() on
    // a temporary that is gone before the panel runs them.
    const BVPAudioViewVistra page = *this;
    BVPPageContent content;
    content.typeName = QStringLiteral("BVPAudioViewVistra");
    content.body = [page] { return page.body(); };
    // Both models are observed, since the page also shows the accommodations section. These are
    // plain pointers: replacing the model's headphoneAccomodationsViewModel afterwards would leave
    // the old address here.
    content.observed = {&model, model.headphoneAccomodationsViewModel.get()};
    content.deepLinkTarget = [page](const QString& anchor) { return page.sheetKey(anchor); };
    content.openDeepLink = [page](const QString& anchor) { page.openSheet(anchor); };
    return content;
}

Vistra::HostingWidget* BVPAudioViewVistra::make(BVPAudioViewModel& model) {
    return BVPPanelView::make(BVPPanel::audio, BVPAudioViewVistra{model}.content());
}
