#pragma once

#include "Framework/BVPOptionsViewController.h"
#include "Pages/General/BVPOvikViewModel.h"

#include <QString>
#include <memory>

// Controller of the voice-assistant page: reads and writes the assistant's
// typing and atypical-speech preferences and opens the assistant's own
// settings. It listens for no change notification: it reads when made and
// when the shell asks.
class BVPOvikViewController : public BVPOptionsViewController, public BVPOvikViewModelDelegate {
    Q_OBJECT
public:
    explicit BVPOvikViewController(QObject* parent = nullptr);

    BVPOvikViewModel* model() const { return _pageModel.get(); }
    BVPModel* _model() const override { return _pageModel.get(); }

    void readPreferences(QObject* sender) override;
    // Whether the atypical-speech switch is offered (its system switch).
    static bool offersAtypicalSpeech();
    void pressTypeToOvik(QObject* sender) override;
    void pressAtypicalSpeech(QObject* sender) override;
    void pressOpenOvikPreferences(QObject* sender) override;

    // What the classic description field would show (it is not shown here).
    const QString& descriptionText() const { return _descriptionText; }

private:
    std::unique_ptr<BVPOvikViewModel> _pageModel;
    QString _descriptionText;
};
