#pragma once

#include "Framework/BVPOptionsViewController.h"

#include <QPointer>

class QLabel;

// The legacy pane's first page ("Overview"): an image and three short texts
// on what the pane offers for vision, motor skills and hearing.
class BVPOverviewViewController : public BVPOptionsViewController {
    Q_OBJECT
public:
    explicit BVPOverviewViewController(QObject* parent = nullptr);

    QString helpAnchorForCurrentState() const override;

    QLabel* vitoImage() const { return _vitoImage; }
    void setVitoImage(QLabel* image) { _vitoImage = image; }
    QLabel* visonText() const { return _visonText; }
    void setVisonText(QLabel* text) { _visonText = text; }
    QLabel* motorText() const { return _motorText; }
    void setMotorText(QLabel* text) { _motorText = text; }
    QLabel* hearingText() const { return _hearingText; }
    void setHearingText(QLabel* text) { _hearingText = text; }

private:
    QPointer<QLabel> _vitoImage;
    QPointer<QLabel> _visonText;
    QPointer<QLabel> _motorText;
    QPointer<QLabel> _hearingText;
};

// The overview's anchor in the pane's help book.
inline constexpr char BVPHelpAnchorOverview[] = "brivel-overview";
