#pragma once

#include "Pages/Zoom/BVPDisplaysList.h"

#include <QHash>
#include <memory>
#include <vector>
#include <QWidget>

class BVPZoomDisplayArrangeView;

// Told which display the user points at and which one they choose.
class BVPZoomDisplayArrangeViewDelegate {
public:
    virtual ~BVPZoomDisplayArrangeViewDelegate() = default;
    // 0: no display is highlighted.
    virtual void zoomDisplayArrangeViewHighlightedDisplayID(BVPZoomDisplayArrangeView* view,
                                                            Platform::DisplayID displayID) = 0;
    virtual void zoomDisplayArrangeViewSelectedDisplayID(BVPZoomDisplayArrangeView* view,
                                                         Platform::DisplayID displayID) = 0;
};

// A miniature of the connected displays. Pointing at a display (or moving
// to it with the arrow keys) highlights it; a click (or Return or Space)
// chooses it. With a single display nothing is highlighted.
//
// Assistive technology reads it as a list named "Display Arrangement" whose
// value is the chosen display (the stored zoom display; "All Displays" when
// none is), whose description says how to use it from the keyboard, and
// whose items are the displays (mirrors stand with their source): each named,
// selected when it is the chosen one, focused when highlighted, and chosen
// by its press action.
class BVPZoomDisplayArrangeView : public QWidget {
    Q_OBJECT
public:
    explicit BVPZoomDisplayArrangeView(QWidget* parent = nullptr);

    // Initial scale, offsets and menu-bar height, then the displays.
    void setUp();
    // Rebuilds the map from the online displays and straightens it out.
    void updateDisplayProxies();
    void highlightDisplayWithID(Platform::DisplayID displayID);

    // Not owned; the delegate outlives the view or clears itself.
    BVPZoomDisplayArrangeViewDelegate* delegate() const { return _delegate; }
    void setDelegate(BVPZoomDisplayArrangeViewDelegate* delegate) { _delegate = delegate; }

    // The names read to assistive technology for each display; a display
    // without one is read by its product name.
    void setDisplayNames(const QHash<Platform::DisplayID, QString>& names) { _displayNames = names; }
    // The highlighted display's name (empty when none is highlighted).
    QString highlightedDisplayName() const;
    // The name read for a display.
    QString displayName(Platform::DisplayID displayID) const;
    // The name of the chosen display, as the list's value.
    QString chosenDisplayName() const;
    // The displays read as the list's items, in the map's order.
    std::vector<std::shared_ptr<BVPDisplayItem>> accessibleDisplays() const;
    // Highlights the display and chooses it, as a click on it does.
    void chooseDisplayWithID(Platform::DisplayID displayID);

    BVPDisplaysList& displaysList() { return *_displaysList; }
    const std::shared_ptr<BVPDisplayItem>& highlightedDisplay() const { return _highlightedDisplay; }

    // Display space to view and back, rounded to whole points.
    QPointF _coordinateMap(const QPointF& point) const;
    QPointF _coordinateUnmap(const QPointF& point) const;
    QRectF _scaledRectForRect(const QRectF& rect) const;
    QRectF _scaledRectForDisplay(const BVPDisplayItem& display) const;
    // Fits the arrangement into the view and centres it.
    void _updateMap();

    QSize sizeHint() const override { return QSize(360, 200); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    enum DrawMode { Background = 0, Display = 1, MenuBar = 2 };
    void _drawAllDisplaysUpdatingMap(QPainter& painter, bool updateMap);
    void _drawDisplay(QPainter& painter, const BVPDisplayItem& display, std::int64_t mirrorOffset);
    void _drawRect(QPainter& painter, const QRectF& rect, int mode, bool selected);
    void chooseHighlightedDisplay();
    void moveHighlight(int key);

    bool _mapNeedsUpdate = true;
    BVPZoomDisplayArrangeViewDelegate* _delegate = nullptr;
    std::unique_ptr<BVPDisplaysList> _displaysList = std::make_unique<BVPDisplaysList>();
    double _scaleX = 0.125;
    double _scaleY = 0.125;
    double _offsetX = 0;
    double _offsetY = 0;
    double _menuBarHeight = 7.0;
    std::shared_ptr<BVPDisplayItem> _highlightedDisplay;
    QHash<Platform::DisplayID, QString> _displayNames;
};
