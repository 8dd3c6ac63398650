/*
 * Builds the background-sounds rows and the sheets for the sound, the timer and the filter, with
 * nothing stored in the views themselves: controls bind to the shared BVPAudioViewModel and write
 * it as the user acts. A row's choose button calls the model, and the sheet attached to that row
 * shows while its bound visibility flag is true. Edits take effect at once, so OK has little to do
 * and Cancel asks the model's delegate to put values back. Before a control is shown, its stored
 * value is checked for being forced by management, and a forced one is locked. The timer status
 * also reads the stored settings directly and counts against backgroundSoundNow, so it follows
 * virtual time under test services.
 */
#include "Pages/Audio/BackgroundSoundsView.h"

#include "Controls/BVPChartForEQ.h"
#include "Controls/BVPDetailText.h"
#include "Controls/BVPID.h"
#include "Controls/BVPNumberInputs.h"
#include "Controls/BVPRowControls.h"
#include "Controls/BVPSectionHeader.h"
#include "Controls/BVPSettingRows.h"
#include "Controls/BVPSheetForm.h"
#include "Controls/BVPSheetToolbar.h"
#include "Controls/BVPSlider.h"
#include "Controls/ChartConstants.h"
#include "Pages/Audio/AudioNavKeys.h"
#include "Pages/Audio/AudioHelpLink.h"
#include "Pages/Audio/BackgroundSoundClock.h"
#include "Platform/HearingLocalization.h"
#include "Platform/Localization.h"
#include "Platform/Observable.h"
#include "Platform/BackgroundSoundService.h"
#include "Vistra/Button.h"
#include "Vistra/LabeledContent.h"
#include "Vistra/Layout.h"
#include "Vistra/Lock.h"
#include "Vistra/List.h"
#include "Vistra/Modifiers.h"
#include "Vistra/Picker.h"
#include "Vistra/ProgressView.h"
#include "Vistra/Section.h"
#include "Vistra/StateObject.h"
#include "Vistra/Text.h"
#include "Vistra/TimePicker.h"
#include "Platform/Services.h"

#include <QLocale>
#include <cmath>

using namespace Vistra;
using Platform::BackgroundSoundSettings;

namespace {
// One tick a second matches the whole seconds that backgroundSoundsRemaining shows. A longer
// interval would make the display skip seconds.
constexpr int kBackgroundSoundsCountdownMs = 1000;
constexpr int kBackgroundSoundListMinWidth = 380;

// Looks the key up in the hearing strings table and gives a LocalizedString, for controls that
// take one. Use hearingString below where the text is needed as a plain QString, for example to
// fill in arguments or to pass through verbatim.
LocalizedString hearingText(const char* key) {
    return LocalizedString::inTable(QString::fromLatin1(key), QString::fromLatin1(Platform::kHearingStringsTable));
}
// Gives the hearing text as a finished QString, which callers wrap in verbatim so that it is not
// taken for a key and looked up again.
QString hearingString(const char* key) { return Platform::hearingLocalizedString(QString::fromLatin1(key)); }

// Whether management forces the background-sound value stored under key.
bool backgroundSoundForced(const char* key) { return Platform::Services::current().backgroundSoundSettings().isForced(key); }

// Counts the seconds left until the end; redrawn every second on the scheduler.
class BackgroundSoundsCountdownTick : public Platform::ObservableObject {
public:
    // The number itself is not shown or read for the time left. Writing a new value is what tells
    // observers to redraw, and the text is then worked out afresh from the end time, so a late or
    // missed tick cannot make the countdown drift.
    Platform::Published<qint64> tick{this, 0};
};

// Formats the time left as minutes and seconds, with hours in front only when there are some: 65
// seconds reads 1:05 and 3725 seconds reads 1:02:05. The leading part is not padded, the parts
// after it take two digits.
QString backgroundSoundsRemaining(const QDateTime& end) {
    // Adding 999 before dividing rounds a part of a second up, so 1500 ms left shows 2 and 1 ms
    // still shows 1; zero appears only once the end is reached. An end already past gives a
    // negative count, which the lower bound turns into 0.
    const qint64 left = std::max<qint64>(0, (backgroundSoundNow().msecsTo(end) + 999) / 1000);
    const qint64 h = left / 3600, m = (left % 3600) / 60, s = left % 60;
    return h > 0 ? QStringLiteral("%1:%2:%3").arg(h).arg(m, 2, 10, QLatin1Char('0')).arg(s, 2, 10, QLatin1Char('0'))
                 : QStringLiteral("%1:%2").arg(m).arg(s, 2, 10, QLatin1Char('0'));
}

// Draws the time left and keeps it moving. The tick object lives in the StateObject, so it
// survives the redraws it causes, and the end is captured by value because the content is built
// again after this function has returned.
View backgroundSoundsCountdown(const QDateTime& end) {
    return StateObject<BackgroundSoundsCountdownTick>(
        [] { return std::make_unique<BackgroundSoundsCountdownTick>(); },
        [end](BackgroundSoundsCountdownTick& state) -> View {
            // The repeating callback holds this plain pointer, so the repeat must not outlive the
            // state.
            BackgroundSoundsCountdownTick* s = &state;
            const QString left = backgroundSoundsRemaining(end);
            return VStack{HStack{Text(verbatim(left)).font(Font::MonospacedDigit)}.alignment(Alignment::Center)}
                .alignment(Alignment::Center)
                .accessibilityLabel(verbatim(hearingString("ComfortSoundTimerViewTitle")))
                .accessibilityValue(verbatim(left))
                .navigationKey(QStringLiteral("TimerCountDown"))
                .task([s] {
                    // Starts the repeat on the same scheduler that backgroundSoundNow reads, so
                    // the ticks and the time they show advance together.
                    const auto id = Platform::Scheduler::main().repeat(kBackgroundSoundsCountdownMs,
                                                                       [s] { s->tick = s->tick.get() + 1; });
                    // The task hands back its own clean-up. Without the cancel, the repeat would
                    // go on writing to a state object that may be gone.
                    return [id] { Platform::Scheduler::main().cancel(id); };
                });
        });
}

// The timer's status: off; while sounds play, a countdown to the running
// timer's end, or nothing when none lies ahead; else what it is set to (how
// long it runs, as stored, or when it stops).
View backgroundSoundsTimerStatus(const BVPAudioViewModel& m) {
    // The cases are tried in order: a timer that is off hides everything stored about it, a
    // playing sound shows the running timer, and the set length or stop time is shown only while
    // nothing plays.
    if (!m.backgroundSoundsTimerEnabled) return Text(hearingText("ComfortSoundTimerOptionOff"));
    const BackgroundSoundSettings& settings = Platform::Services::current().backgroundSoundSettings();
    if (m.backgroundSounds) {
        // The running timer has its own stored end, apart from the stop time the user picked.
        // backgroundSoundDate turns a value that is not a number or out of range into none, so
        // such a value shows nothing instead of a wild countdown.
        const std::optional<QDateTime> end = backgroundSoundDate(settings.activeTimerEndTime());
        if (end && *end > backgroundSoundNow()) return backgroundSoundsCountdown(*end);
        return View();
    }
    // Any option other than 0 counts as a length of time, the same test the timer sheet uses to
    // choose its input. Passing through backgroundSoundTimerMinutes and back to seconds looks
    // needless, but it is what turns a length that is not a number into 30 minutes, or 1800
    // seconds.
    if (m.backgroundSoundsTimerOption != 0)
        return Text(verbatim(BackgroundSoundsView::durationText(backgroundSoundTimerMinutes(settings.timerDuration()) * 60.0)));
    // Zero, a negative value and not-a-number all fail the comparison and count as no stored stop
    // time. A positive value too far off is dropped by backgroundSoundDate. In these cases the end
    // time held by the model is shown instead.
    const double stored = settings.timerEndTime();
    const std::optional<QDateTime> end = stored > 0 ? backgroundSoundDate(stored) : std::nullopt;
    // Both sources are turned into local time here, because only the time of day is printed and a
    // UTC one would be off by the zone's offset.
    const QDateTime shown = (end ? *end : m.backgroundSoundsTimerEndInterval.get()).toLocalTime();
    return Text(verbatim(QLocale().toString(shown.time(), QLocale::ShortFormat)));
}

// Whether the timer sheet's time picker has the keyboard focus.
class BackgroundSoundsTimerSheetState : public Platform::ObservableObject {
public:
    Platform::Published<bool> isPickerFocused{this, false};
};

// A row's "Choose…" button, read by assistive technology with what it chooses.
View chooseButton(const AnyNavKey& key, const char* nameKey, std::function<void()> action) {
    // The visible label is the same on every such button, so nameKey must say which setting this
    // one belongs to.
    return BVPButton(key, "global.choose", std::move(action)).accessibilityLabel(nameKey);
}

// A sound's Download or Delete button: its symbol alone, so no text of it is
// ever cut short, named (and its tooltip saying) what it does to which sound.
View backgroundSoundAssetButton(const char* nameKey, const QString& sound, const char* symbol, const QString& key,
                                std::function<void()> action) {
    // The localized text must hold a place marker, which is filled with the sound's name. The
    // result serves as both the accessible name and the tooltip, so the two cannot differ.
    const QString name = Platform::localized(QString::fromLatin1(nameKey)).arg(sound);
    return Button(verbatim(QString()), std::move(action))
        .icon(QString::fromLatin1(symbol))
        .buttonStyle(ButtonStyle::Borderless)
        .accessibilityLabel(verbatim(name))
        .help(verbatim(name))
        .navigationKey(key);
}

// Builds one catalogue row: the name with its size, and at the end a progress ring, a delete
// button or a download button. The button actions keep copies of the sound ID and a pointer to the
// model, not the entry, so they still name the right sound if the list is filled anew.
View backgroundSoundRow(BVPAudioViewModel& m, const std::shared_ptr<BVPBackgroundSoundListEntry>& entry) {
    BVPAudioViewModel* model = &m;
    const QString id = entry->soundID.get();
    const QString sound = entry->name.get();
    View trailing;
    // Downloading is tested before downloaded, so a sound that reports both shows its progress and
    // offers no button until the download is done.
    if (entry->isDownloading) {
        trailing = ProgressView(double(entry->downloadProgress.get()), ProgressStyle::SmallCircle, verbatim(sound));
    } else if (entry->isDownloaded) {
        trailing = backgroundSoundAssetButton("audio.backgroundSoundDelete.name", sound, "trash", "AX_" + id + "_TRASH",
                                              [model, id] {
                                                  // The delegate is fetched at the moment of the click
                                                  // and may be null, in which case the click does
                                                  // nothing.
                                                  if (BVPAudioViewModelDelegate* d = model->delegate()) d->deleteBackgroundSound(id);
                                              });
    } else {
        trailing = backgroundSoundAssetButton("audio.backgroundSoundDownload.name", sound, "arrow.down.circle",
                                              "AX_" + id + "_DOWNLOAD", [model, id] {
                                                  // As with deleting, the view only passes the request
                                                  // on. The row changes once the entry's own state
                                                  // does.
                                                  if (BVPAudioViewModelDelegate* d = model->delegate())
                                                      d->downloadBackgroundSound(id);
                                              });
    }
    // While management sets the sound, its assets stay as they are too.
    if (backgroundSoundForced(BackgroundSoundSettings::kSelectedSound)) trailing = BVPLockedWhenForced(trailing, true);
    const QString key = QStringLiteral("AX_SOUND.") + id;
    // The row's id is the bare sound ID because that is the value the list's selection binding
    // reads and writes. The prefixed key serves to find the text, and using it as the id would
    // break the match with the selected sound.
    return HStack{VStack{BVPID(Text(verbatim(entry->nameWithSize.get())), key)}.alignment(Alignment::Leading).spacing(2),
                  Spacer(), trailing}
        .alignment(Alignment::Center)
        .id(id);
}
} // namespace

// Gives the one-line status beside the filter's choose button. Mode 1 reads as fine and any other
// value as coarse, so an unexpected stored mode still gets a text.
QString BackgroundSoundsView::filterStatus(const BVPAudioViewModel& m) {
    if (!m.tinnitusFilterEnabled) return hearingString("ComfortSoundTimerOptionOff");
    return hearingString(m.backgroundSoundsTinnitusFilterMode == 1 ? "ComfortSoundsTinnitusFilterModeFine"
                                                                   : "ComfortSoundsTinnitusFilterModeCoarse");
}

// Splits a length into hours, minutes and seconds and joins the parts that are not zero in the
// locale's way of writing a list. For example, 5400 seconds gives 1 hour and 30 minutes, with no
// seconds part.
QString BackgroundSoundsView::durationText(double seconds) {
    // Past a thousand years every count still fits an int.
    constexpr double kLongest = 3.2e10;
    // Not-a-number fails the comparison and becomes 0, as do zero and negative lengths. An endless
    // length is cut to kLongest before rounding, since llround has no defined result for it.
    // Rounding comes before the split, so 89.6 becomes 90 and reads as 1 minute and 30 seconds,
    // not as 1 minute and 29.6.
    const qint64 total = seconds > 0 ? std::llround(std::min(seconds, kLongest)) : 0;
    // At the upper limit this gives 8,888,888 hours, well within an int, so the narrowing loses
    // nothing.
    const int hours = int(total / 3600), minutes = int(total % 3600 / 60), rest = int(total % 60);
    QStringList parts;
    if (hours) parts << Platform::localizedCount("audio.backgroundSoundTimerDuration.hours", hours);
    if (minutes) parts << Platform::localizedCount("audio.backgroundSoundTimerDuration.minutes", minutes);
    // A length of 0 would leave the list empty, so the seconds part is then added even though it
    // is zero, and the text is never blank.
    if (rest || parts.isEmpty()) parts << Platform::localizedCount("audio.backgroundSoundTimerDuration.seconds", rest);
    return QLocale().createSeparatedList(parts);
}

// Turns the point's coordinates, which run from -1 to 1 on the chart, into whole numbers for a
// screen reader: 0.25 reads 25, and -0.125 reads -13.
QString BackgroundSoundsView::filterPointDescription(const QPointF& point) {
    // Whole hundredths, halves away from zero (a point just below zero reads 0).
    const auto whole = [](double v) { return QString::number(std::lround(v * 100.0)); };
    // Both numbers are filled in by a single arg call. The order matters: x goes to the first
    // place marker and y to the second.
    return hearingString("ComfortSoundsTinnitusChartPoint").arg(whole(point.x()), whole(point.y()));
}

// Puts the six rows together from the model's present values. The values read here, such as the
// sound's name and the status texts, are plain copies, so a change shows only when the body is
// built again.
View BackgroundSoundsView::body() const {
    BVPAudioViewModel& m = model;
    // The actions and sheet builders below run after body has returned and this small view may be
    // gone. They therefore hold a pointer to the model, which has to outlive them, and not this
    // view.
    BVPAudioViewModel* target = &m;
    const View onOff = BVPSettingToggle(
        "audio.backgroundSounds", bind(m.backgroundSounds),
        backgroundSoundForced(BackgroundSoundSettings::kEnabled), AudioNavKeys::AX_BACKGROUND_SOUNDS,
        {VStack{BVPDetailText(hearingText("ComfortSoundsFooter")),
                audioHelpLink(Platform::localized("global.link.learnMore"),
                              QString::fromLatin1(kAudioHelpAnchorBackgroundSounds))
                    .font(Font::Subheadline)
                    .navigationKey(QStringLiteral("AX_BACKGROUND_SOUNDS_LEARN_MORE"))}
             .alignment(Alignment::Leading)});

    // The name is left out when the model has no selected entry, while the choose button is there
    // either way, so the user can still pick a sound.
    std::vector<View> chosen;
    if (const auto entry = m.selectedBackgroundSoundEntry()) chosen.push_back(Text(verbatim(entry->name.get())));
    chosen.push_back(chooseButton(AudioNavKeys::AX_BACKGROUND_SOUND_CHOOSE, "audio.backgroundSoundChoose.name",
                                  [target] { target->openBackgroundSoundsSheet(); }));
    const View sound = LabeledContent("audio.backgroundSoundNameTitle", HStack(std::move(chosen)).alignment(Alignment::Center))
                           .sheet(bind(m.backgroundSoundsSheetVisible),
                                  [target] { return View(BackgroundSoundsSheet{*target}); },
                                  SheetOptions{true, "audio.backgroundSoundSelect"});

    // The row is built around the inner slider of BVPVolumeSlider, so that BVPSettingSlider can
    // lock it when the volume is forced. The volume has a key of its own and is not locked by a
    // forced switch or sound.
    const View volume = BVPSettingSlider(BVPVolumeSlider("audio.backgroundSoundVolume", AudioNavKeys::AX_BACKGROUND_SOUNDS_VOLUME,
                                                         widened(bind(m.backgroundSoundVolume)))
                                             .bvpSlider,
                                         backgroundSoundForced(BackgroundSoundSettings::kRelativeVolume));

    // The choose button is not locked when filter values are forced. The sheet can still be opened
    // to look, and locks its controls one by one.
    const View filter =
        LabeledContent(VStack{Text(hearingText("ComfortSoundsTinnitusFilterTitle")),
                              BVPDetailText(hearingText("ComfortSoundsTinnitusFilterFooter"))}
                           .alignment(Alignment::Leading),
                       HStack{Text(verbatim(filterStatus(m))).navigationKey(QStringLiteral("FilterStatus")),
                              chooseButton(AudioNavKeys::AX_BACKGROUND_SOUND_FILTER_CHOOSE,
                                           "audio.backgroundSoundFilterChoose.name",
                                           [target] { target->openBackgroundSoundsFilterSheet(); })}
                           .alignment(Alignment::Center))
            .sheet(bind(m.backgroundSoundsFilterSheetVisible),
                   [target] { return View(BackgroundSoundsFilterSheet{*target}); },
                   SheetOptions{true, hearingText("ComfortSoundsTinnitusFilterTitle")});

    // The status can be an empty view, when sounds play and no timer end lies ahead. The choose
    // button then stands alone in the row.
    const View timer =
        LabeledContent(hearingText("ComfortSoundTimerViewTitle"),
                       HStack{backgroundSoundsTimerStatus(m).navigationKey(QStringLiteral("TimerStatus")),
                              chooseButton(AudioNavKeys::AX_BACKGROUND_SOUND_TIMER_CHOOSE,
                                           "audio.backgroundSoundTimerChoose.name",
                                           [target] { target->openBackgroundSoundsTimerSheet(); })}
                           .alignment(Alignment::Center))
            .sheet(bind(m.backgroundSoundsTimerSheetVisible),
                   [target] { return View(BackgroundSoundsTimerSheet{*target}); },
                   SheetOptions{true, hearingText("ComfortSoundTimerViewTitle")});

    const View lock = BVPSettingToggle("audio.backgroundSoundsStopWithLockScreen", bind(m.backgroundSoundsStopWithLockScreen),
                                       backgroundSoundForced(BackgroundSoundSettings::kStopOnLock),
                                       AudioNavKeys::AX_BACKGROUND_SOUNDS_LOCK_SCREEN,
                                       {BVPDetailText("audio.backgroundSoundsStopWithLockScreen.desc")});
    return Group{onOff, sound, volume, filter, timer, lock};
}

// The form is a closure, so the rows are made again from the current catalogue when it runs.
// Picking a row writes the model straight away, which is why OK has an empty action and Cancel has
// to undo.
View BackgroundSoundsSheet::body() const {
    BVPAudioViewModel* m = &model;
    const auto form = [m]() -> View {
        std::vector<View> rows;
        for (const auto& entry : m->backgroundListEntries.get()) rows.push_back(backgroundSoundRow(*m, entry));
        // The model keeps an optional ID while the list works with a plain string, so no choice is
        // read as an empty one. Writing goes through the model's published field, whose change is
        // what carries the choice further.
        const Binding<QString> selection(
            m, [m] { return m->backgroundSoundsTableSelectedSoundID.get().value_or(QString()); },
            [m](const QString& id) { m->backgroundSoundsTableSelectedSoundID = id; });
        // Wide enough that a row's name and its button show whole.
        const View list = List(std::move(rows))
                              .selection(selection.guardedBy(m))
                              .accessibilityLabel("audio.backgroundSoundSelect")
                              .frame(FrameSpec{.minWidth = kBackgroundSoundListMinWidth});
        // The lock on the list stops the choice itself. The rows lock their download and delete
        // buttons by the same key, so both places must change together if the key does.
        return Section{BVPLockedWhenForced(list, backgroundSoundForced(BackgroundSoundSettings::kSelectedSound))}.header(
            BVPSectionHeader("audio.backgroundSoundSelect", BackgroundSoundsSheetNavKeys::AX_BG_SOUND_SELECT_HEADER,
                             BVPSectionHeaderStyle::headline));
    };
    const View sheet = BVPID(BVPSheetForm(form), BackgroundSoundsSheetNavKeys::backgroundSoundSelect);
    // Cancel puts back the choice the sheet stored; one only another window
    // made meanwhile stays.
    return BVPSheetToolbar(sheet, [] {}, true, [m] {
        // Passing no keys asks for everything the sheet stored to be put back, unlike the filter
        // sheet's OK, which names a single key.
        if (BVPAudioViewModelDelegate* d = m->delegate()) d->putBackBackgroundSounds({});
    });
}

// Builds the timer sheet. The row in the middle depends on the chosen option, and the five values
// are locked separately, so management can force one and leave the rest to the user.
View BackgroundSoundsTimerSheet::body() const {
    BVPAudioViewModel* m = &model;
    const auto sheetRows = [m](BackgroundSoundsTimerSheetState& state) -> View {
        std::vector<View> rows;
        const QString title = hearingString("ComfortSoundTimerViewTitle");
        using Sounds = BackgroundSoundSettings;
        rows.push_back(BVPSettingToggle(verbatim(title), bind(m->backgroundSoundsTimerEnabled),
                                        backgroundSoundForced(Sounds::kTimerEnabled),
                                        AudioNavKeys::AX_BACKGROUND_SOUNDS_TIMER_TOGGLE));
        // The option numbers are the stored values: 0 stops at a time of day, 1 after a length of
        // time. The status row tests the same numbers, so they must not be renumbered here alone.
        rows.push_back(BVPSettingPicker("audio.backgroundSoundTimerOptionTitle", bind(m->backgroundSoundsTimerOption),
                                        backgroundSoundForced(Sounds::kTimerOption),
                                        {Option(hearingText("ComfortSoundTimerAtSpecificTimeLabel"), 0),
                                         Option(hearingText("ComfortSoundTimerAfterAmountOfTimeLabel"), 1)},
                                        AudioNavKeys::AX_BACKGROUND_SOUNDS_TIMER_OPTIONS));
        // Only the input that fits the option is shown. The value behind the other one is left as
        // it is, so switching back and forth loses nothing.
        if (m->backgroundSoundsTimerOption != 0) {
            rows.push_back(BVPLockedWhenForced(BVPMinutesInput{"audio.backgroundSoundTimerStopAfter",
                                                               AudioNavKeys::AX_BACKGROUND_SOUNDS_TIMER_DURATION,
                                                               {kBackgroundSoundTimerMinMinutes, kBackgroundSoundTimerMaxMinutes},
                                                               1, bind(m->duration)},
                                               backgroundSoundForced(Sounds::kTimerDuration)));
        } else {
            // Hours and minutes of the end date, kept on its day.
            const Binding<QTime> time(
                m, [m] { return m->backgroundSoundsTimerEndInterval.get().toLocalTime().time(); },
                [m](const QTime& t) {
                    // The end is held in UTC but picked in local time, so it is converted before
                    // the time is set and back afterwards. In a zone two hours ahead, picking
                    // 23:05 stores 21:05 UTC. Seconds are dropped, so the timer ends on the full
                    // minute.
                    QDateTime end = m->backgroundSoundsTimerEndInterval.get().toLocalTime();
                    end.setTime(QTime(t.hour(), t.minute()));
                    m->backgroundSoundsTimerEndInterval = end.toUTC();
                });
            // A new time clears the focus state; the field keeps the keyboard
            // focus, so the arrow keys go on stepping the time.
            BackgroundSoundsTimerSheetState* s = &state;
            rows.push_back(BVPLockedWhenForced(
                TimePicker("audio.backgroundSoundTimerStopAt", time.guardedBy(m))
                    .focused(bind(state.isPickerFocused))
                    .onChange<QDateTime>(m->backgroundSoundsTimerEndInterval,
                                         [s](const QDateTime&) { s->isPickerFocused = false; })
                    .navigationKey(QStringLiteral("AX_BACKGROUND_SOUNDS_TIMER_END")),
                backgroundSoundForced(Sounds::kTimerEndTime)));
        }
        // This switch is locked by kTimerOnlyFirstSession, since the choice between every session
        // and only the first is stored under that key.
        const QString always = hearingString("ComfortSoundTimerDoThisAlwaysLabel");
        rows.push_back(BVPSettingToggle(verbatim(always), bind(m->backgroundSoundsTimerAlwaysEnabled),
                                 backgroundSoundForced(Sounds::kTimerOnlyFirstSession),
                                 AudioNavKeys::AX_BACKGROUND_SOUNDS_TIMER_ALWAYS,
                                 {BVPDetailText(hearingText("ComfortSoundTimerDoThisAlwaysDescription"))}));
        return BVPID(Section(std::move(rows))
                         .header(BVPSectionHeader(hearingText("ComfortSoundTimerViewTitle"),
                                                  BackgroundSoundsTimerSheetNavKeys::AX_BG_SOUND_TIMER_HEADER,
                                                  BVPSectionHeaderStyle::headline)),
                     BackgroundSoundsTimerSheetNavKeys::backgroundSoundTimerSelect);
    };
    // Each showing of the sheet starts with a fresh focus state.
    const auto form = [sheetRows]() -> View {
        // The state is made here and handed to sheetRows on each build, so redraws share one focus
        // state. The closure holds sheetRows by value because it runs after body has returned.
        return StateObject<BackgroundSoundsTimerSheetState>(
            [] { return std::make_unique<BackgroundSoundsTimerSheetState>(); }, sheetRows);
    };
    // Cancel puts the five values back in this order, each only where the
    // sheet stored it: one another window or program stored since stays.
    return BVPSheetToolbar(BVPSheetForm(form), [] {}, true, [m] {
        if (BVPAudioViewModelDelegate* d = m->delegate()) d->putBackBackgroundSounds({});
    });
}

// Builds the filter sheet and the reactions that link its values. Moving the point turns on the
// sounds and the filter, and changing the mode recentres the point. Switching the filter off also
// turns the sounds off, but only if they were off before, were turned on in this sheet and are not
// forced.
View BackgroundSoundsFilterSheet::body() const {
    BVPAudioViewModel* m = &model;
    const auto form = [m]() -> View {
        const QString title = hearingString("ComfortSoundsTinnitusFilterTitle");
        std::vector<View> sections;
        sections.push_back(
            Section{BVPSettingToggle(verbatim(title), bind(m->tinnitusFilterEnabled),
                                     backgroundSoundForced(BackgroundSoundSettings::kTinnitusFilterEnabled),
                                     AudioNavKeys::AX_BACKGROUND_SOUNDS_FILTER, {BVPDetailText(hearingText("ComfortSoundsTinnitusFilterFooter"))})}
                .header(BVPSectionHeader("audio.backgroundSounds", BackgroundSoundsFilterSheetNavKeys::AX_BG_SOUND_FILTER_HEADER,
                                         BVPSectionHeaderStyle::headline)));
        // The chart and the mode appear only while the filter is on. The balance further down
        // stays outside this test and can be set either way.
        if (m->tinnitusFilterEnabled) {
            const int mode = m->backgroundSoundsTinnitusFilterMode;
            // The chart may read whether the mode is coarse but not change it, hence the empty
            // setter. The mode is a copy taken when the form is built, so the chart learns of a
            // new mode through a new build of the form.
            const Binding<bool> coarse(m, [mode] { return mode == 0; }, [](const bool&) {});
            // The chart carries its own help; forced, the reason follows it
            // there (the lock below adds it to the frame around the chart).
            const bool pointForced = backgroundSoundForced(BackgroundSoundSettings::kTinnitusFilterPoint);
            QString chartHelp = hearingString("ComfortSoundsTinnitusChartNarraLineLabel");
            if (pointForced) chartHelp = withLockReason(chartHelp, Platform::localized("global.setByAdministrator"));
            // Both axes run from -1 to 1 with the centre at 0. The move actions give a way to
            // shift the point without dragging: a step of 0.1 changes the spoken position by 10,
            // for example from 25 to 35.
            const View chart = BVPChartForEQ(bind(m->backgroundSoundsTinnitusFilterPoint), bind(m->isActive), coarse,
                                             false, ChartConstants::defaultChartPoint, QPointF(-1, -1), QPointF(1, 1),
                                             ChartConstants::defaultGridBackgroundColor(),
                                             BVPChartForEQ::Configuration::corbix())
                                   .moveActions({{hearingString("ComfortSoundsTinnitusChartCustomActionMoveLeft"), {-0.1, 0}},
                                                 {hearingString("ComfortSoundsTinnitusChartCustomActionMoveRight"), {0.1, 0}},
                                                 {hearingString("ComfortSoundsTinnitusChartCustomActionMoveUp"), {0, 0.1}},
                                                 {hearingString("ComfortSoundsTinnitusChartCustomActionMoveDown"), {0, -0.1}}})
                                   .help(verbatim(chartHelp))
                                   .accessibilityValue(verbatim(BackgroundSoundsView::filterPointDescription(
                                       m->backgroundSoundsTinnitusFilterPoint.get())))
                                   .navigationKey(QStringLiteral("AX_BACKGROUND_SOUNDS_FILTER_CHART"))
                                   .frame({.width = 350, .height = 250});
            // A mode other than 0 or 1 gets an empty key here instead of falling back to the
            // coarse description, unlike filterStatus, which calls it coarse.
            const char* description = mode == 0   ? "ComfortSoundsTinnitusFilterModeCoarseDescription"
                                      : mode == 1 ? "ComfortSoundsTinnitusFilterModeFineDescription"
                                                  : "";
            const View picker =
                BVPID(Picker(hearingText("ComfortSoundsTinnitusFilterMode"), bind(m->backgroundSoundsTinnitusFilterMode),
                             {Option(hearingText("ComfortSoundsTinnitusFilterModeCoarse"), 0),
                              Option(hearingText("ComfortSoundsTinnitusFilterModeFine"), 1)})
                          .details({BVPDetailText(hearingText(description))}),
                      BackgroundSoundsFilterSheetNavKeys::AX_BACKGROUND_SOUND_FILTER_OPTION);
            // The chart and the picker are locked by separate keys, so a forced point still leaves
            // the mode free, and the other way round.
            sections.push_back(Section{
                HStack{Spacer(),
                       BVPLockedWhenForced(chart, pointForced),
                       Spacer()},
                BVPLockedWhenForced(picker, backgroundSoundForced(BackgroundSoundSettings::kTinnitusFilterMode))});
        }
        sections.push_back(Section{BVPSettingSlider(
            BVPBalanceSlider(verbatim(hearingString("ComfortSoundsTinnitusFilterBalance")),
                             AudioNavKeys::AX_BACKGROUND_SOUNDS_FILTER_BALANCE,
                             widened(bind(m->backgroundSoundsTinnitusBalance)), {{-1, {}}, {0, {}}, {1, {}}})
                .bvpSlider,
            backgroundSoundForced(BackgroundSoundSettings::kTinnitusBalance), true)});
        return BVPID(Group(std::move(sections)), BackgroundSoundsFilterSheetNavKeys::backgroundSoundFilterSelect);
    };
    // The sheet reacts to the user's shaping only: a value the controller
    // reads again while the sheet shows (another process changed the sounds)
    // turns nothing on and moves no point.
    const View content =
        BVPSheetForm(form)
            .onChange<QPointF>(m->backgroundSoundsTinnitusFilterPoint,
                      [m](const QPointF&) {
                          // Both checks are needed: the first ignores changes while the sheet is
                          // closed, the second ignores values the model is being loaded with while
                          // it is open.
                          if (!m->backgroundSoundsFilterSheetVisible || m->updatingProgrammatically()) return;
                          // A forced switch stays as management set it.
                          using Sounds = BackgroundSoundSettings;
                          // The sounds are turned on so that the user hears the shaping at once.
                          // This write is what OK later undoes if the sounds were off before.
                          if (!m->backgroundSounds && !backgroundSoundForced(Sounds::kEnabled)) m->backgroundSounds = true;
                          if (!backgroundSoundForced(Sounds::kTinnitusFilterEnabled)) m->tinnitusFilterEnabled = true;
                      })
            .onChange<int>(m->backgroundSoundsTinnitusFilterMode,
                      [m](const int&) {
                          // A new mode starts from the centre of the chart. If this moves the
                          // point, the point reaction above runs as well and may turn the sounds
                          // on. A forced point is left where it is.
                          if (m->backgroundSoundsFilterSheetVisible && !m->updatingProgrammatically() &&
                              !backgroundSoundForced(BackgroundSoundSettings::kTinnitusFilterPoint))
                              m->backgroundSoundsTinnitusFilterPoint = QPointF(0, 0);
                      })
            .onChange<bool>(m->tinnitusFilterEnabled, [m](const bool& on) {
                // Only sounds the sheet turned on: another window's stay on.
                if (!on && !m->updatingProgrammatically() && m->backgroundSounds &&
                    !m->previouslySelectedBackgroundSoundStatus &&
                    m->backgroundSoundChangedInSheet(BackgroundSoundSettings::kEnabled) &&
                    !backgroundSoundForced(BackgroundSoundSettings::kEnabled))
                    m->backgroundSounds = false;
            });
    using Sounds = BackgroundSoundSettings;
    // OK and Cancel differ in how much goes back. If the sounds were off and moving the point
    // turned them on, OK turns them off again but keeps the new point, while Cancel puts the point
    // back too.
    return BVPSheetToolbar(
        content,
        [m] {
            // Only a switch the sheet moved goes back: one it left as it was is
            // not written again, nor one another window or program moved since.
            if (BVPAudioViewModelDelegate* d = m->delegate())
                d->putBackBackgroundSounds({QString::fromLatin1(Sounds::kEnabled)});
        },
        true,
        [m] {
            // Closing first: what goes back is not the user's shaping, so the
            // sheet's reactions stay out of it. The balance is not put back.
            m->backgroundSoundsFilterSheetVisible = false;
            if (BVPAudioViewModelDelegate* d = m->delegate()) d->putBackBackgroundSounds({});
        });
}
