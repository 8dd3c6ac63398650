#pragma once

#include "Framework/BVPOptionsViewController.h"
#include "Platform/Scheduler.h"

#include <memory>
#include <optional>

class BVPVoiceControlCommandPreferencesViewController;

// The older dictation page controller, named only by the legacy pane's page
// table (so the extension never makes it): it hosts the dictation
// framework's own command-preferences view once its own view is empty, and
// the voice-control page is built around a command-preferences controller
// of its own, beside the one the extension's pages share.
class BVPDictationViewController : public BVPOptionsViewController {
    Q_OBJECT
public:
    static constexpr int kSetUpDelayMs = 100;

    explicit BVPDictationViewController(QObject* parent = nullptr);
    ~BVPDictationViewController() override;

    void _finalizeRecognizerPlugInViewSetUp();
    void _show();
    void _close();

    // Its own command-preferences controller, made on first ask.
    BVPVoiceControlCommandPreferencesViewController& commandPreferences();

private:
    void scheduleSetUp();
    std::unique_ptr<BVPVoiceControlCommandPreferencesViewController> _commandPreferences;
    Platform::ServicesBinding _binding;
    std::optional<Platform::Scheduler::TimerId> _setUpTimer;
};
