#pragma once

#include "Framework/BVPOptionsViewController.h"
#include "Platform/Scheduler.h"

#include <optional>

// The older dictation page controller, named only by the legacy pane's page
// table (so the extension never makes it): it hosts the dictation
// framework's own command-preferences view once its own view is empty.
class BVPDictationViewController : public BVPOptionsViewController {
    Q_OBJECT
public:
    static constexpr int kSetUpDelayMs = 100;

    explicit BVPDictationViewController(QObject* parent = nullptr);
    ~BVPDictationViewController() override;

    void _finalizeRecognizerPlugInViewSetUp();
    void _show();
    void _close();

private:
    void scheduleSetUp();
    Platform::ServicesBinding _binding;
    std::optional<Platform::Scheduler::TimerId> _setUpTimer;
};
