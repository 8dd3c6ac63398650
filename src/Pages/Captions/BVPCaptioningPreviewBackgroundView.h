#pragma once

#include <QWidget>

class BVPCaptioningPreviewCloudView;
class BVPCaptioningPreviewBottomBorderView;

// The caption preview's backdrop: the clouds with the bottom shade above them.
class BVPCaptioningPreviewBackgroundView : public QWidget {
    Q_OBJECT
public:
    explicit BVPCaptioningPreviewBackgroundView(QWidget* parent = nullptr);

    void startAnimation();
    BVPCaptioningPreviewCloudView* cloudView() const { return _cloudView; }

    // Pins view to every edge of this one.
    void centerView(QWidget* view);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    BVPCaptioningPreviewCloudView* _cloudView;
    BVPCaptioningPreviewBottomBorderView* _border;
};
