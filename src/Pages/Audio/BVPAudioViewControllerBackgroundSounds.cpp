// The audio page controller's background-sound duties: the catalogue and
// its entries, the chosen sound, downloads and removals, the switch, volume
// and stop-on-lock, the timer and the tinnitus filter.

#include "Framework/BVPClassicAlert.h"
#include "Pages/Audio/BVPAudioViewController.h"
#include "Pages/Audio/BackgroundSoundClock.h"
#include "Platform/HearingLocalization.h"
#include "Platform/Localization.h"
#include "Platform/Log.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Scheduler.h"
#include "Platform/BackgroundSoundService.h"
#include "Platform/Services.h"

#include <QDateTime>
#include <QLocale>
#include <QSet>
#include <cmath>

using Platform::BackgroundSound;
using Platform::BackgroundSoundSettings;

namespace {
// Long enough after start-up for a second rebuild of the entries, which then takes in whatever
// catalogue and stored selection are there by that time.
constexpr int kBackgroundSoundsDeferredRefreshMs = 3000;

// Keeps the fraction of a second and the sign: 2,500 ms after the reference date gives 2.5, and a
// date before it gives a negative number. The timer's end time is stored in this form.
double backgroundSoundsSecondsSinceReference(const QDateTime& date) {
    return double(backgroundSoundReferenceDate().msecsTo(date)) / 1000.0;
}

// A reported progress as a fraction: not a number or below 0 counts 0.
double backgroundSoundsProgress(double reported) { return std::isnan(reported) ? 0.0 : std::max(reported, 0.0); }

// A text with one name put in, once: a "%1" inside the name stays as typed.
QString backgroundSoundsWithName(const QString& format, const QString& name) {
    // QString::arg without a matching place marker logs a warning, so a translation that has no
    // "%1" is returned as it is.
    return format.contains(QStringLiteral("%1")) ? format.arg(name) : format;
}
} // namespace

// Expects an empty catalogue, because the group defaults are appended to it. They give the page
// something to list until the server's first non-empty report replaces the whole catalogue.
void BVPAudioViewController::startBackgroundSounds() {
    // Groups are numbered from 1 up to and including kGroupCount; a group without a default sound
    // adds nothing.
    for (int group = 1; group <= BackgroundSound::kGroupCount; ++group)
        if (const auto sound = BackgroundSound::defaultSoundForGroup(group)) availableComfortSounds.push_back(*sound);
    // The callback can run on the server's reporting thread, so it works only on its arguments and
    // locals. The members are touched in the block posted to the main queue, once the token shows
    // that the controller still lives.
    backgroundSoundServer()->registerForModelUpdates(
        this, [this, alive = _lifeline.token()](const std::vector<Platform::BackgroundSoundAsset>& assets,
                                                          const QMap<QString, double>& progress) {
            // An empty report is ignored, so it can't wipe the list: the defaults or the last
            // reported catalogue stay in place, along with the last progress values.
            if (assets.empty()) return;
            // Built here, on the reporting thread; handed to the main queue whole.
            std::vector<BackgroundSound> sounds;
            // Identifiers must be unique in the catalogue: _selectedSound returns the first match,
            // while the download and removal loops act on each match and would otherwise request
            // or ask twice.
            QSet<QString> seen;
            for (const Platform::BackgroundSoundAsset& asset : assets) {
                const auto sound = BackgroundSound::fromAsset(asset);
                // An asset that can't be turned into a sound is dropped before the duplicate
                // check, so it doesn't block a later usable asset.
                if (!sound) continue;
                if (seen.contains(sound->identifier)) {
                    BVLOG_INFO() << "Background sounds: the catalogue lists " << sound->identifier
                                 << " twice; keeping the first";
                    continue;
                }
                seen.insert(sound->identifier);
                sounds.push_back(*sound);
            }
            // The sounds and the progress map are captured by value, since the references passed
            // to the callback may be gone when the main queue gets to this block.
            Platform::Scheduler::main().post([this, alive, sounds = std::move(sounds), progress] {
                if (alive) backgroundSoundModelUpdated(sounds, progress);
            });
        });
    Platform::Scheduler::main().postAfter(kBackgroundSoundsDeferredRefreshMs,
                                          [this, alive = _lifeline.token()] {
                                              // Doesn't ask the server for anything; it rebuilds
                                              // the entries from the catalogue held by then.
                                              if (alive) _updateBackgroundSoundModel();
                                          });
    _registerForChangesInBackgroundSounds();
}

// Runs on the main queue. Both members are replaced before the rebuild because each entry combines
// a sound with its progress, and mixing old and new would show a wrong download state.
void BVPAudioViewController::backgroundSoundModelUpdated(std::vector<BackgroundSound> sounds,
                                                         QMap<QString, double> progress) {
    availableComfortSounds = std::move(sounds);
    comfortSoundsDownloadProgress = std::move(progress);
    _updateBackgroundSoundModel();
}

void BVPAudioViewController::_registerForChangesInBackgroundSounds() {
    using S = BackgroundSoundSettings;
    // kTimerEndTime is deliberately absent: _updateBackgroundSoundsTimer may store it during a
    // read, and observing it would make that read start another one.
    for (const char* value : {S::kEnabled, S::kRelativeVolume, S::kSelectedSound, S::kStopOnLock, S::kTimerEnabled,
                              S::kTimerOnlyFirstSession, S::kActiveTimerEndTime, S::kTimerOption}) {
        // Any of these changes re-reads the whole page rather than one value. The block goes
        // through mainQueueBlock because the settings may report on another thread.
        backgroundSoundSettings()->registerUpdateBlock(
            QString::fromLatin1(value), mainQueueBlock([this] { readPreferences(nullptr); }), this);
    }
}

// Rebuilds each entry from the catalogue, the progress map and the stored selection, and hands the
// result to the model. It must be called again after any of these changes, as entries hold copies
// and don't follow the sounds.
void BVPAudioViewController::_updateBackgroundSoundModel() {
    if (!_audioModel) return;
    BVPBackgroundSoundEntries entries;
    for (const BackgroundSound& sound : availableComfortSounds) {
        auto entry = std::make_shared<BVPBackgroundSoundListEntry>();
        BVPBackgroundSoundListEntry& e = *entry;
        QString sizeText;
        if (sound.asset) {
            // Progress is keyed by the asset's identifier, not the sound's. A missing key stays
            // distinct from a progress of 0, because the check below treats them differently.
            const auto found = comfortSoundsDownloadProgress.constFind(sound.asset->identifier);
            const std::optional<double> progress = found != comfortSoundsDownloadProgress.constEnd()
                                                       ? std::optional(backgroundSoundsProgress(*found))
                                                       : std::nullopt;
            // The fraction is cut off, not rounded. A float holds 24 significant bits, so sizes
            // above 16,777,216 bytes can shift slightly; the value is used only for the text.
            const qint64 bytes = qint64(std::trunc(float(sound.asset->downloadSize)));
            sizeText = backgroundSoundsWithName(Platform::hearingLocalizedString(QStringLiteral("AssetInfoLabel")),
                                                QLocale().formattedDataSize(bytes));
            e.isDownloaded = sound.asset->installed;
            // Either sign is enough. With the flag set and no progress reported, the entry shows
            // 0.0; a reported 0.4 counts as downloading even without the flag; 1.0 without the
            // flag doesn't. A value above 1 is capped at 1.0 for display.
            if (sound.asset->downloading || (progress && *progress < 1.0)) {
                e.isDownloading = true;
                e.downloadProgress = float(std::min(progress.value_or(0.0), 1.0));
            }
        }
        e.name = sound.localizedName();
        e.soundID = sound.identifier;
        // The size appears only for a downloaded sound. For others the empty text also makes the
        // next statement use the bare name, so no empty size is formatted into the title.
        e.downloadSize = e.isDownloaded ? sizeText : QString();
        e.nameWithSize = e.downloadSize->isEmpty()
                             ? e.name.get()
                             : Platform::localized(QStringLiteral("audio.backgroundSoundTitleFormatter"))
                                   .arg(e.name.get(), e.downloadSize.get());
        entries.push_back(std::move(entry));
    }
    // Taken from the settings, not from the table, so a rebuild moves the table back to the stored
    // sound if the user's choice wasn't stored.
    const QString selected = backgroundSoundSettings()->selectedSound().identifier;
    BVPAudioViewModel& m = *_audioModel;
    m.updateProgrammatically([&] {
        m.backgroundListEntries = std::move(entries);
        m.backgroundSoundsTableSelectedSoundID = selected;
    });
    // Remembers the stored choice as of this rebuild; tableViewSelectionDidChange compares against
    // it before it requests a download.
    lastSelectedBackgroundSoundID = selected;
}

// Gives nothing both when no row is selected and when the selected identifier isn't in the current
// catalogue. The sound is returned as a copy, so it stays valid when the catalogue is replaced.
std::optional<BackgroundSound> BVPAudioViewController::_selectedSound() const {
    const std::optional<QString>& wanted = _audioModel->backgroundSoundsTableSelectedSoundID.get();
    if (!wanted) return std::nullopt;
    for (const BackgroundSound& sound : availableComfortSounds)
        if (sound.identifier == *wanted) return sound;
    return std::nullopt;
}

void BVPAudioViewController::tableViewSelectionDidChange(QObject*) {
    const std::optional<BackgroundSound> sound = _selectedSound();
    // A selection equal to the stored one ends here, so showing the stored sound in the table
    // doesn't write it again.
    if (!sound || *sound == backgroundSoundSettings()->selectedSound()) return;
    // A sound without an asset has nothing to download and can be stored at once, like an
    // installed one.
    if (!sound->asset || sound->asset->installed) {
        backgroundSoundSettings()->setSelectedSound(*sound);
        return;
    }
    // No second request goes out for a sound already downloading. The rebuild sets the table back
    // to the stored sound, which is why the local copy of the chosen sound is used from here on.
    if (lastSelectedBackgroundSoundID != sound->identifier && !sound->asset->downloading) {
        backgroundSoundServer()->downloadAsset(sound->asset->identifier);
        _updateBackgroundSoundModel();
    }
    // The group keeps playing its own sound while the chosen one downloads.
    if (const auto fallback = BackgroundSound::defaultSoundForGroup(sound->group))
        backgroundSoundSettings()->setSelectedSound(*fallback);
}

void BVPAudioViewController::downloadBackgroundSound(const QString& soundID) {
    if (soundID.isEmpty()) return;
    // Loops over a copy, so the iteration stays valid whatever the calls in the body do to the
    // catalogue.
    for (const BackgroundSound& sound : std::vector(availableComfortSounds)) {
        if (sound.identifier != soundID) continue;
        if (!sound.asset) {
            BVLOG_INFO() << "Background sounds: " << soundID << " has no asset to download; nothing requested";
            continue;
        }
        if (sound.asset->installed || sound.asset->downloading) continue;
        backgroundSoundServer()->downloadAsset(sound.asset->identifier);
        _updateBackgroundSoundModel();
    }
}

void BVPAudioViewController::putBackBackgroundSounds(const QStringList& keys) {
    BVSheetTakeBack& takeBack = _audioModel->backgroundSoundsTakeBack;
    // An empty list means everything the take-back holds; otherwise only the named keys are put
    // back. The page is re-read afterwards so that it shows the values now stored.
    writeQuietly([&] { return keys.isEmpty() ? takeBack.putBack() : takeBack.putBack(keys); });
    readPreferences(nullptr);
}

void BVPAudioViewController::deleteBackgroundSound(const QString& soundID) {
    if (soundID.isEmpty()) return;
    for (const BackgroundSound& sound : availableComfortSounds) {
        if (sound.identifier != soundID) continue;
        if (!sound.asset) {
            BVLOG_INFO() << "Background sounds: " << soundID << " has no asset to remove";
            continue;
        }
        BVPClassicAlert alert;
        alert.alertStyle = BVPAlertStyle::warning;
        alert.messageText = backgroundSoundsWithName(Platform::hearingLocalizedString(QStringLiteral("AssetRemoveTitle")),
                                                     sound.localizedName());
        alert.informativeText = Platform::hearingLocalizedString(QStringLiteral("AssetRemoveDescription"));
        alert.buttons = {Platform::hearingLocalizedString(QStringLiteral("AssetRemoveLabel")),
                         Platform::hearingLocalizedString(QStringLiteral("ForgetHearingAidCancel"))};
        alert.iconName = QStringLiteral("ear.and.waveform");
        // Copied out because the answer comes later, when a new report may have replaced the
        // catalogue that this sound belongs to.
        const QString assetID = sound.asset->identifier;
        _deleteAlert = alert.beginSheetModalForWindow(deepestWindow(), [this, alive = _lifeline.token(), assetID](int response) {
            // The first button is the remove button in the list above; any other answer leaves the
            // asset alone. The token is tested first, as the sheet may be answered after the
            // controller is gone.
            if (!alive || response != BVPAlertFirstButtonReturn) return;
            backgroundSoundServer()->removeAsset(assetID);
            _updateBackgroundSoundModel();
        });
    }
}

void BVPAudioViewController::toggleBackgroundSounds(QObject*) {
    backgroundSoundSettings()->setEnabled(_audioModel->backgroundSounds);
    // Called for switching off as well as on, and after the new value has been stored.
    backgroundSoundServer()->start(true);
}

void BVPAudioViewController::updateBackgroundSoundsVolume(QObject*) {
    backgroundSoundSettings()->setRelativeVolume(double(_audioModel->backgroundSoundVolume.get()));
}

void BVPAudioViewController::toggleBackgroundSoundsStopWithLockScreen(QObject*) {
    backgroundSoundSettings()->setStopOnLock(_audioModel->backgroundSoundsStopWithLockScreen);
}

// The timer.

// The two switches are told on every assignment (a Cancel of the timer sheet
// tells them again): a value management forces is not written.
void BVPAudioViewController::enableTimer(QObject*) {
    if (backgroundSoundSettings()->isForced(BackgroundSoundSettings::kTimerEnabled)) return;
    backgroundSoundSettings()->setTimerEnabled(_audioModel->backgroundSoundsTimerEnabled);
}

void BVPAudioViewController::enableTimerAlways(QObject*) {
    if (backgroundSoundSettings()->isForced(BackgroundSoundSettings::kTimerOnlyFirstSession)) return;
    // The model holds the opposite of the stored value: "always" on is stored as
    // only-first-session false. _updateBackgroundSoundsTimer inverts it again when reading, so the
    // two must change together.
    backgroundSoundSettings()->setTimerOnlyFirstSession(!_audioModel->backgroundSoundsTimerAlwaysEnabled);
}

void BVPAudioViewController::timerOptionSelected(QObject*) {
    backgroundSoundSettings()->setTimerOption(_audioModel->backgroundSoundsTimerOption);
}

void BVPAudioViewController::timerEndIntervalSelected(QObject*) {
    backgroundSoundSettings()->setTimerEndTime(
        backgroundSoundsSecondsSinceReference(_audioModel->backgroundSoundsTimerEndInterval.get()));
}

void BVPAudioViewController::timerDurationSelected(QObject*) {
    // The model counts minutes and the setting seconds: 30 is stored as 1800.
    backgroundSoundSettings()->setTimerDuration(_audioModel->duration.get() * 60.0);
}

void BVPAudioViewController::_updateBackgroundSoundsTimer() {
    // All stored values are read before the model is touched, so the update below works from one
    // set of readings.
    const bool enabled = backgroundSoundSettings()->timerEnabled();
    const int option = backgroundSoundSettings()->timerOption();
    const bool onlyFirstSession = backgroundSoundSettings()->timerOnlyFirstSession();
    const double durationSeconds = backgroundSoundSettings()->timerDuration();
    const double endTime = backgroundSoundSettings()->timerEndTime();
    // The length is read as stored, in minutes (the sheet keeps only the
    // user's own changes within what it offers); what is stored stays as it
    // is until the user changes it. An end time past what a date holds shows
    // the end last read.
    const std::optional<QDateTime> end = endTime > 0 ? backgroundSoundDate(endTime) : std::nullopt;
    BVPAudioViewModel& m = *_audioModel;
    m.updateProgrammatically([&] {
        m.backgroundSoundsTimerEnabled = enabled;
        // The model knows two options here: 0 stays 0, and any other stored number, such as 2, is
        // shown as 1 without being rewritten.
        m.backgroundSoundsTimerOption = option == 0 ? 0 : 1;
        m.backgroundSoundsTimerAlwaysEnabled = !onlyFirstSession;
        m.duration = backgroundSoundTimerMinutes(durationSeconds);
        if (end) m.backgroundSoundsTimerEndInterval = *end;
    });
    // An end time of 0 or less (none stored, or one that reads as no
    // number) is replaced by now, shown from the next read; one above 0
    // stays as it is. The end time is not observed, so storing it here does
    // not re-read. Storing it is a write-back: once refused, the reads a
    // refusal leads to do not try it again.
    if (endTime <= 0 && !backgroundSoundSettings()->isForced(BackgroundSoundSettings::kTimerEndTime)) {
        writeBack([&] {
            backgroundSoundSettings()->setTimerEndTime(backgroundSoundsSecondsSinceReference(QDateTime::currentDateTimeUtc()));
        });
    }
}

// The tinnitus filter.

void BVPAudioViewController::_updateTinnitusFilters() {
    // Only reads: the stored values are copied into the model as they are, without the clamping
    // that updateTinnitusFilterPoint applies when it writes.
    const bool enabled = backgroundSoundSettings()->tinnitusFilterEnabled();
    const QPointF point = backgroundSoundSettings()->tinnitusFilterPoint();
    const int mode = backgroundSoundSettings()->tinnitusFilterMode();
    const double balance = backgroundSoundSettings()->tinnitusBalance();
    BVPAudioViewModel& m = *_audioModel;
    m.updateProgrammatically([&] {
        m.tinnitusFilterEnabled = enabled;
        m.backgroundSoundsTinnitusFilterPoint = point;
        m.backgroundSoundsTinnitusFilterMode = mode;
        m.backgroundSoundsTinnitusBalance = float(balance);
    });
}

void BVPAudioViewController::updateTinnitusFilterEnabled(QObject*) {
    backgroundSoundSettings()->setTinnitusFilterEnabled(_audioModel->tinnitusFilterEnabled);
}

void BVPAudioViewController::updateTinnitusFilterPoint(QObject*) {
    // Each coordinate is checked for not-a-number before clamping, because std::clamp would pass
    // such a value through. A point of (1.2, NaN) is stored as (1.0, 0.0).
    const QPointF p = _audioModel->backgroundSoundsTinnitusFilterPoint.get();
    // The pad's move actions can step past an edge: the stored point stays on the pad.
    backgroundSoundSettings()->setTinnitusFilterPoint(
        QPointF(std::isnan(p.x()) ? 0.0 : std::clamp(p.x(), -1.0, 1.0), std::isnan(p.y()) ? 0.0 : std::clamp(p.y(), -1.0, 1.0)));
}

void BVPAudioViewController::updateTinnitusFilterMode(QObject*) {
    backgroundSoundSettings()->setTinnitusFilterMode(_audioModel->backgroundSoundsTinnitusFilterMode);
}

void BVPAudioViewController::updateTinnitusFilterBalance(QObject*) {
    backgroundSoundSettings()->setTinnitusBalance(double(_audioModel->backgroundSoundsTinnitusBalance.get()));
}

// Writes nothing: it brings the model back to what is stored.
void BVPAudioViewController::resetTinnitusFilters(QObject*) { _updateTinnitusFilters(); }

double BVPAudioViewController::denormalizedValueWithRange(double v, double min, double max) {
    // Shifts v to 0…2, halves it to 0…1, then scales and offsets. For 100…500, v = -1 gives 100, 0
    // gives 300 and 1 gives 500. Input isn't clamped, so v = 1.5 gives 600; callers must keep v in
    // range.
    return (v + 1.0) * 0.5 * (max - min) + min;
}
