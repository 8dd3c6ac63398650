#pragma once

#include "Framework/BVPOptionsViewController.h"
#include "Pages/Captions/BVPSystemTranscriptionStoredForms.h"
#include "Pages/Captions/BVPSystemTranscriptionViewModel.h"

#include <QColor>
#include <QString>
#include <memory>
#include <optional>

// The live-captions page controller: reads the live-captions settings into
// its model, writes the switches and the font size (around refreshes of the
// live-captions service) and re-reads on the live-captions and call-captions
// notifications. It offers the page's stored forms as its own.
class BVPSystemTranscriptionViewController : public BVPOptionsViewController,
                                             public BVPSystemTranscriptionViewModelDelegate,
                                             public BVPSystemTranscriptionStoredForms {
    Q_OBJECT
public:
    explicit BVPSystemTranscriptionViewController(QObject* parent = nullptr);
    ~BVPSystemTranscriptionViewController() override;

    BVPSystemTranscriptionViewModel* model() const { return _pageModel.get(); }
    BVPModel* _model() const override { return _pageModel.get(); }

    void readPreferences(QObject* sender) override;
    void pressEnableSystemTranscription(QObject* sender) override;
    void pressEnableChatLensTranscription(QObject* sender) override;
    void selectTranscriptionViewFontSize(QObject* sender) override;

    // The page is listed: live captions run here, or every page shows for debugging.
    static bool shouldShowUI();

private:
    void _updateUIFromPreferences();
    void _setTranscriptionEnable(bool on);
    void _setChatLensTranscriptionEnable(bool on);

    std::unique_ptr<BVPSystemTranscriptionViewModel> _pageModel;
};
