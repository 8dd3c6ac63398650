#pragma once

#include "Framework/BVPModel.h"
#include "Platform/Dictation/AudioInputDevices.h"
#include "Platform/Scheduler.h"
#include "Platform/ServicesBound.h"
#include "Platform/Subscription.h"

#include <QComboBox>
#include <QLabel>
#include <QMutex>
#include <QPointer>
#include <QString>
#include <cstddef>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

class BVPVoiceControlMicrophonePopUpButton;

// What the microphone pop-up may ask of its delegate; both are optional
// (the defaults answer nothing and do nothing).
class BVPVoiceControlMicrophonePopUpButtonDelegate {
public:
    virtual ~BVPVoiceControlMicrophonePopUpButtonDelegate() = default;
    // A microphone that takes precedence over the stored preferred one.
    virtual std::optional<QString> preferredMicrophoneIdentifier(BVPVoiceControlMicrophonePopUpButton*) {
        return std::nullopt;
    }
    // Told at the end of every rebuild.
    virtual void didUpdateMicrophonePopUpButton(BVPVoiceControlMicrophonePopUpButton*) {}
};

// The pop-up that chooses voice control's microphone: an automatic entry
// named after the microphone it resolves to, a separator, then one item per
// input source. It rebuilds 0.25 s after the last of a burst of device or
// lid changes and after each choice; a choice is checked before the action
// runs, so the action reads the new selection. Starts disabled, with no
// items until the first buildPopUpButton().
class BVPVoiceControlMicrophonePopUpButton : public QComboBox {
    Q_OBJECT
public:
    static constexpr int kRebuildDelayMs = 250;
    static constexpr int kNotFound = std::numeric_limits<int>::max();

    explicit BVPVoiceControlMicrophonePopUpButton(QWidget* parent = nullptr);
    ~BVPVoiceControlMicrophonePopUpButton() override;

    void buildPopUpButton();

    // The device of the selected item; none while the automatic entry is selected.
    std::optional<QString> selectedMicrophoneIdentifier() const;
    // The selected source's name, else its device's; none for the automatic entry.
    std::optional<QString> selectedMicrophoneName() const;
    // The automatic entry counts as the device it resolved to at the last build.
    std::optional<QString> selectedOrResolvedAutomaticMicrophoneIdentifier() const;
    // The first checked item; kNotFound when none is.
    int indexOfSelectedItem() const;

    // Weak: a QObject that implements the delegate interface.
    BVPVoiceControlMicrophonePopUpButtonDelegate* delegate() const { return _delegate.get(); }
    template <class C>
    void setDelegate(C* delegate) {
        _delegate = delegate;
    }
    void setDelegate(std::nullptr_t) { _delegate.clear(); }
    bool containsCautionaryInfo() const { return _containsCautionaryInfo; }
    bool suppressCautionaryInfo() const { return _suppressCautionaryInfo; }
    void setSuppressCautionaryInfo(bool suppress) { _suppressCautionaryInfo = suppress; }
    QLabel* cautionaryImageView() const;
    void setCautionaryImageView(QLabel* view);
    QLabel* cautionaryExplanation() const;
    void setCautionaryExplanation(QLabel* field);

    // The target's action, run when the user chooses an item.
    void setAction(std::function<void()> action) { _action = std::move(action); }
    // What the user does: chooses the item at index (a separator is refused).
    void chooseItem(int index);

private:
    struct BVPMicItem {
        std::optional<Platform::Dictation::AudioInputSource> source;
        bool checked = false;
        bool separator = false;
    };
    void _initCommon();
    void _initializeCautionIconView();
    std::optional<Platform::Dictation::AudioInputSource> _selectedAudioSourceUsingResolvedAutomaticSelection(
        bool resolved) const;
    std::optional<Platform::Dictation::AudioInputDevice> _selectedAudioDevice() const;
    void _popUpMenuWillSendAction(int index);
    void _popUpMenuDidSendAction();
    void _audioDeviceRecievedNotification();
    void showCheckedItem();

    mutable QMutex _lock;
    std::vector<BVPMicItem> _items;
    BVPDelegateLink<BVPVoiceControlMicrophonePopUpButtonDelegate> _delegate;
    bool _containsCautionaryInfo = false;
    bool _suppressCautionaryInfo = false;
    QPointer<QLabel> _cautionaryImageView;
    QPointer<QLabel> _cautionaryExplanation;
    std::function<void()> _action;
    Platform::Subscription _hardwareChanged;
    Platform::Subscription _lidChanged;
    std::optional<Platform::Scheduler::TimerId> _pendingRebuild;
    Platform::ServicesBinding _services;
};
