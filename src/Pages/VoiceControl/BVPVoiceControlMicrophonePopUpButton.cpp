/*
 * Keeps a combo box of input sources in step with the devices, the stored preference and the
 * delegate's wish. Device and lid notifications share one delayed timer, while a user's choice
 * runs through check, action and rebuild; both paths end in buildPopUpButton(), which works out
 * the checked item anew. The checked flag in _items is the selection, the combo's current index
 * mirrors it, and positions in the two lists match. _lock is not recursive, so helpers that take
 * it are called with it released.
 */
#include "Pages/VoiceControl/BVPVoiceControlMicrophonePopUpButton.h"

#include "Framework/BVPUtilities.h"
#include "Platform/Dictation/DictationServices.h"
#include "Platform/NotificationCenter.h"
#include "Platform/Services.h"

#include <QMutexLocker>
#include <QStandardItemModel>
#include <QStyle>

using Platform::Dictation::AudioInputDevice;
using Platform::Dictation::AudioInputDevices;
using Platform::Dictation::AudioInputSource;

BVPVoiceControlMicrophonePopUpButton::BVPVoiceControlMicrophonePopUpButton(QWidget* parent) : QComboBox(parent) {
    _initCommon();
}

void BVPVoiceControlMicrophonePopUpButton::_initCommon() {
    setEnabled(false);
    _services.follow();
    Platform::NotificationCenter& center = Platform::Services::current().localCenter();
    _hardwareChanged = center.observe(AudioInputDevices::hardwareChangedNotification,
                                      [this](const Platform::Notification&) { _audioDeviceRecievedNotification(); });
    _lidChanged = center.observe(AudioInputDevices::lidStateChangedNotification,
                                 [this](const Platform::Notification&) { _audioDeviceRecievedNotification(); });
    // The user's choice: checked first (the action reads it), then the rebuild.
    connect(this, qOverload<int>(&QComboBox::activated), this, [this](int index) { chooseItem(index); });
}

BVPVoiceControlMicrophonePopUpButton::~BVPVoiceControlMicrophonePopUpButton() {
    // A timer id belongs to the scheduler that issued it, so the cancel runs only while the same
    // services are current.
    if (_pendingRebuild && _services.isCurrent()) Platform::Services::current().scheduler().cancel(*_pendingRebuild);
}

void BVPVoiceControlMicrophonePopUpButton::chooseItem(int index) {
    {
        QMutexLocker locker(&_lock);
        if (index < 0 || index >= int(_items.size()) || _items[size_t(index)].separator) {
            // showCheckedItem() takes the lock itself and would deadlock if it were still held. It
            // puts the combo back on the checked item after a refused index.
            locker.unlock();
            showCheckedItem();
            return;
        }
    }
    _popUpMenuWillSendAction(index);
    // Runs unlocked, so the action can call the selection getters, which lock.
    if (_action) _action();
    _popUpMenuDidSendAction();
}

void BVPVoiceControlMicrophonePopUpButton::_popUpMenuWillSendAction(int index) {
    {
        QMutexLocker locker(&_lock);
        for (size_t i = 0; i < _items.size(); ++i) _items[i].checked = int(i) == index;
    }
    showCheckedItem();
}

// The rebuild asks the delegate and the stored preference again, so a choice the action has not
// recorded there loses its check.
void BVPVoiceControlMicrophonePopUpButton::_popUpMenuDidSendAction() { buildPopUpButton(); }

void BVPVoiceControlMicrophonePopUpButton::_audioDeviceRecievedNotification() {
    if (!_services.isCurrent()) return;
    Platform::Scheduler& scheduler = Platform::Services::current().scheduler();
    // Each notification restarts the wait: with changes at 0, 100 and 200 ms, the single rebuild
    // runs at 450 ms.
    if (_pendingRebuild) scheduler.cancel(*_pendingRebuild);
    QPointer<BVPVoiceControlMicrophonePopUpButton> self(this);
    _pendingRebuild = scheduler.postAfter(kRebuildDelayMs, [self] {
        if (!self) return;
        // This timer has fired, so its id is dropped before the rebuild and nobody cancels it
        // later.
        self->_pendingRebuild.reset();
        self->buildPopUpButton();
    });
}

void BVPVoiceControlMicrophonePopUpButton::buildPopUpButton() {
    Platform::Dictation::DictationServices& dictation = Platform::Services::current().dictation();
    Platform::Dictation::DictationPreferences& preferences = dictation.preferences();

    std::optional<QString> preferred;
    if (auto* d = delegate()) preferred = d->preferredMicrophoneIdentifier(this);
    // An empty answer from the delegate counts as none and falls back to the stored identifier.
    if (!preferred || preferred->isEmpty()) {
        const QString stored = preferences.preferredMicrophoneIdentifier();
        preferred = stored.isEmpty() ? std::nullopt : std::optional<QString>(stored);
    }
    QString explanation;
    const QString best = preferences.bestMicrophoneIdentifier(preferred.value_or(QString()), &explanation);
    // If "usb" is preferred and also best, its own item gets the check. If "usb" is preferred but
    // "builtin" comes back as best, the automatic entry is checked and named after "builtin".
    const bool automatic = !(preferred && best == *preferred);
    // No explanation is requested here, so the caution text remains the one about the preference.
    const QString resolved = automatic ? best : preferences.bestMicrophoneIdentifier(QString());

    {
        QMutexLocker locker(&_lock);
        _items.clear();
        QStringList titles;
        // Checked from the start, so the automatic entry stays selected when no source matches
        // below.
        _items.push_back({std::nullopt, true, false});
        titles << BVPLOCSTR("AutomaticMicrophoneSelectionTitle");
        AudioInputDevices& devices = dictation.audioInputDevices();
        devices.rescan();
        for (const AudioInputSource& source : devices.inputSources()) {
            QString title = !source.name.isEmpty() ? source.name : source.device.name;
            if (title.isEmpty()) title = QStringLiteral("Unknown Microphone");
            _items.push_back({source, false, false});
            titles << title;
            // Matching is by device identifier, so when two sources share a device the later one
            // wins, here and in the check below.
            if (!resolved.isEmpty() && source.device.identifier == resolved) {
                titles[0] = BVPLOCSTR("AutomaticMicrophoneSelectionFormat").arg(title);
                _items[0].source = source;
            }
            if (!best.isEmpty() && !automatic && source.device.identifier == best) {
                for (BVPMicItem& item : _items) item.checked = false;
                _items.back().checked = true;
            }
        }
        // Sources A and B give automatic, separator, A, B; the blank title keeps titles aligned
        // with _items. Without sources the automatic entry stands alone.
        if (_items.size() > 1) {
            _items.insert(_items.begin() + 1, BVPMicItem{std::nullopt, false, true});
            titles.insert(1, QString());
        }
        const QSignalBlocker blocker(this);
        clear();
        for (size_t i = 0; i < _items.size(); ++i) {
            if (_items[i].separator) insertSeparator(int(i));
            else addItem(titles[int(i)]);
        }
    }
    showCheckedItem();

    // Recorded even while cautions are suppressed; suppression only leaves the labels untouched.
    _containsCautionaryInfo = !explanation.isEmpty();
    if (!_suppressCautionaryInfo) {
        if (_cautionaryExplanation) {
            _cautionaryExplanation->setText(explanation);
            _cautionaryExplanation->setHidden(explanation.isEmpty());
        }
        // Must precede the next line, because it hides the label when it first gives it an icon.
        _initializeCautionIconView();
        if (_cautionaryImageView) _cautionaryImageView->setHidden(explanation.isEmpty());
    }
    // Comes last and unlocked, so the delegate can read the finished selection and caution state.
    if (auto* d = delegate()) d->didUpdateMicrophonePopUpButton(this);
}

void BVPVoiceControlMicrophonePopUpButton::showCheckedItem() {
    const int index = indexOfSelectedItem();
    const QSignalBlocker blocker(this);
    setCurrentIndex(index == kNotFound ? -1 : index);
}

void BVPVoiceControlMicrophonePopUpButton::_initializeCautionIconView() {
    if (!_cautionaryImageView || !_cautionaryImageView->pixmap().isNull()) return;
    _cautionaryImageView->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(16, 16));
    _cautionaryImageView->hide();
}

int BVPVoiceControlMicrophonePopUpButton::indexOfSelectedItem() const {
    QMutexLocker locker(&_lock);
    for (size_t i = 0; i < _items.size(); ++i)
        if (_items[i].checked) return int(i);
    return kNotFound;
}

std::optional<AudioInputSource> BVPVoiceControlMicrophonePopUpButton::_selectedAudioSourceUsingResolvedAutomaticSelection(
    bool resolved) const {
    const int index = indexOfSelectedItem();
    QMutexLocker locker(&_lock);
    if (index == kNotFound) return std::nullopt;
    // Index 0 is the automatic entry. With resolved set, its source is returned instead, which is
    // empty if no source matched at the last build.
    if (!resolved && index == 0) return std::nullopt;
    return _items[size_t(index)].source;
}

std::optional<AudioInputDevice> BVPVoiceControlMicrophonePopUpButton::_selectedAudioDevice() const {
    const auto source = _selectedAudioSourceUsingResolvedAutomaticSelection(false);
    if (!source) return std::nullopt;
    return source->device;
}

std::optional<QString> BVPVoiceControlMicrophonePopUpButton::selectedMicrophoneIdentifier() const {
    const auto device = _selectedAudioDevice();
    if (!device) return std::nullopt;
    return device->identifier;
}

std::optional<QString> BVPVoiceControlMicrophonePopUpButton::selectedMicrophoneName() const {
    const auto source = _selectedAudioSourceUsingResolvedAutomaticSelection(false);
    if (!source) return std::nullopt;
    // Both names can be empty; the result is then an empty string, not the placeholder title in
    // the menu.
    return source->name.isEmpty() ? source->device.name : source->name;
}

std::optional<QString> BVPVoiceControlMicrophonePopUpButton::selectedOrResolvedAutomaticMicrophoneIdentifier() const {
    const auto source = _selectedAudioSourceUsingResolvedAutomaticSelection(true);
    if (!source) return std::nullopt;
    return source->device.identifier;
}

QLabel* BVPVoiceControlMicrophonePopUpButton::cautionaryImageView() const {
    QMutexLocker locker(&_lock);
    return _cautionaryImageView;
}
void BVPVoiceControlMicrophonePopUpButton::setCautionaryImageView(QLabel* view) {
    QMutexLocker locker(&_lock);
    // Held weakly, so it reads as null once the label is destroyed. Its icon and visibility are
    // set at the next unsuppressed rebuild.
    _cautionaryImageView = view;
}
QLabel* BVPVoiceControlMicrophonePopUpButton::cautionaryExplanation() const {
    QMutexLocker locker(&_lock);
    return _cautionaryExplanation;
}
void BVPVoiceControlMicrophonePopUpButton::setCautionaryExplanation(QLabel* field) {
    QMutexLocker locker(&_lock);
    _cautionaryExplanation = field;
}

#include "moc_BVPVoiceControlMicrophonePopUpButton.cpp"
