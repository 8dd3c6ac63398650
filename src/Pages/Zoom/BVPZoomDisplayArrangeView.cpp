/*
 * Draws the connected displays as a small map on which one can be highlighted and chosen by mouse,
 * keyboard or assistive technology, and reports both to a delegate. Display rectangles reach the
 * view through one scale and a pair of offsets, which painting works out from the list and the
 * view's size and which pointer handling inverts. Input ends in highlightDisplayWithID(), which
 * keeps the highlighted item, and chooseHighlightedDisplay(), which tells the delegate. The choice
 * is not stored here but read back through BVZoomDisplayID(). Accessibility items keep a display
 * ID rather than a list item, because the list is rebuilt under them.
 */
#include "Pages/Zoom/BVPZoomDisplayArrangeView.h"

#include "Framework/BVPUtilities.h"
#include "Pages/Zoom/BVPHardwareDisplay.h"
#include "Platform/Services.h"
#include "Platform/Support/BVZoom.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWindow>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {

// One display of the arrangement as an item of its list.
class AccessibleArrangedDisplay final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    AccessibleArrangedDisplay(BVPZoomDisplayArrangeView* view, Platform::DisplayID displayID)
        : _view(view), _displayID(displayID) {}

    // A display that goes away or becomes a mirror drops out of accessibleDisplays(); its item
    // stays registered and reports itself invalid.
    bool isValid() const override { return display() != nullptr; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return _view ? _view->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(_view.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    void setText(QAccessible::Text, const QString&) override {}

    QString text(QAccessible::Text t) const override {
        if (!_view || t != QAccessible::Name) return {};
        return _view->displayName(_displayID);
    }
    QAccessible::State state() const override {
        QAccessible::State s;
        const auto item = display();
        if (!item) {
            s.invalid = true;
            return s;
        }
        s.selectable = true;
        s.focusable = true;
        // Selection follows the stored zoom display and focus follows the highlight, so two
        // different items can carry them at the same time.
        s.selected = BVDisplayID(_displayID) == BVZoomDisplayID();
        s.focused = _view->hasFocus() && _view->highlightedDisplay() == item;
        return s;
    }
    QRect rect() const override {
        const auto item = display();
        if (!item) return {};
        // Uses the scale and offsets left by the last paint. Only the corner is moved to screen
        // coordinates, since the move does not change the size.
        const QRect local = _view->_scaledRectForDisplay(*item).toAlignedRect();
        return QRect(_view->mapToGlobal(local.topLeft()), local.size());
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        // The cast must come before the conversion to void*: the action interface is a second base
        // class, so its address differs from that of the object.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
    void doAction(const QString& name) override {
        // Goes through the view, so the display is highlighted first. Where the view refuses the
        // highlight, as with a single display, nothing is chosen.
        if (name == pressAction() && _view) _view->chooseDisplayWithID(_displayID);
    }

    Platform::DisplayID displayID() const { return _displayID; }

private:
    // Searches by ID on each call because updateDisplayProxies() replaces the item objects; a kept
    // pointer would outlive its place in the list.
    std::shared_ptr<BVPDisplayItem> display() const {
        if (!_view) return nullptr;
        for (const auto& d : _view->accessibleDisplays())
            if (d->displayID() == _displayID) return d;
        return nullptr;
    }

    QPointer<BVPZoomDisplayArrangeView> _view;
    Platform::DisplayID _displayID;
};

// Read by assistive technology as a list of the displays whose value is the
// chosen display; its one action chooses the highlighted display.
class AccessibleArrangeView final : public QAccessibleWidget {
public:
    explicit AccessibleArrangeView(BVPZoomDisplayArrangeView* view) : QAccessibleWidget(view, QAccessible::List) {}
    ~AccessibleArrangeView() override {
        // The registry owns the items made by childFor(), and this call both unregisters and
        // deletes them. Without it they would stay registered after the list is gone.
        for (const QAccessible::Id id : std::as_const(_children)) QAccessible::deleteAccessibleInterface(id);
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return view()->chosenDisplayName();
        if (t == QAccessible::Description) return BVPLOCSTR("zoom.display.arrangement.keyboardHint");
        return QAccessibleWidget::text(t);
    }
    // Child indices are positions in accessibleDisplays(), so mirrors are not counted. The focus
    // event sent by highlightDisplayWithID() uses the same numbering.
    int childCount() const override { return int(view()->accessibleDisplays().size()); }
    QAccessibleInterface* child(int index) const override {
        const auto displays = view()->accessibleDisplays();
        if (index < 0 || index >= int(displays.size())) return nullptr;
        return childFor(displays[std::size_t(index)]->displayID());
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        // A null pointer or an interface of another class fails the cast and gives -1. Items are
        // then compared by display ID, not by address.
        const auto* item = dynamic_cast<const AccessibleArrangedDisplay*>(child);
        if (!item) return -1;
        const auto displays = view()->accessibleDisplays();
        for (std::size_t i = 0; i < displays.size(); ++i)
            if (displays[i]->displayID() == item->displayID()) return int(i);
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        // The point and the rectangles are both in screen coordinates. Where rectangles overlap,
        // the first display in list order wins.
        for (int i = 0; i < childCount(); ++i)
            if (QAccessibleInterface* c = child(i); c && c->rect().contains(x, y)) return c;
        return nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        const auto& highlighted = view()->highlightedDisplay();
        // Uses the same two conditions as the focused state of an item, so the list and its items
        // agree on where focus is.
        if (!highlighted || !view()->hasFocus()) return nullptr;
        return childFor(highlighted->displayID());
    }
    QStringList actionNames() const override { return QAccessibleWidget::actionNames() << pressAction(); }
    void doAction(const QString& name) override {
        if (name != pressAction()) return QAccessibleWidget::doAction(name);
        // Takes the path of the real key: keyPressEvent() calls the private
        // chooseHighlightedDisplay(). sendEvent() delivers before it returns, so an event on the
        // stack is enough.
        QKeyEvent choose(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(view(), &choose);
    }

private:
    BVPZoomDisplayArrangeView* view() const { return static_cast<BVPZoomDisplayArrangeView*>(widget()); }
    // Item interfaces are registered once per display and kept while the view lives.
    QAccessibleInterface* childFor(Platform::DisplayID displayID) const {
        auto found = _children.constFind(displayID);
        if (found == _children.constEnd()) {
            auto* item = new AccessibleArrangedDisplay(view(), displayID);
            // The registry takes ownership of the item; only its ID is kept here, for lookup and
            // for the destructor.
            found = _children.insert(displayID, QAccessible::registerAccessibleInterface(item));
        }
        return QAccessible::accessibleInterface(*found);
    }

    mutable QHash<Platform::DisplayID, QAccessible::Id> _children;
};

QAccessibleInterface* accessibleArrangeView(const QString& className, QObject* object) {
    // Null for other classes lets Qt go on to its other factories. The name check is also what
    // makes the downcast below valid.
    if (className != QLatin1String("BVPZoomDisplayArrangeView") || !object || !object->isWidgetType()) return nullptr;
    return new AccessibleArrangeView(static_cast<BVPZoomDisplayArrangeView*>(object));
}

QColor calibrated(double red, double green, double blue) { return QColor::fromRgbF(float(red), float(green), float(blue)); }

QPointF centerOf(const BVPDisplayItem& display) { return display.screenRect().center(); }

} // namespace

BVPZoomDisplayArrangeView::BVPZoomDisplayArrangeView(QWidget* parent) : QWidget(parent) {
    // The static initializer runs once per process, so further views do not install the factory
    // again. The comma expression only gives the variable a value.
    static const bool factoryInstalled = (QAccessible::installFactory(accessibleArrangeView), true);
    (void)factoryInstalled;
    // Without tracking, move events arrive only while a button is held down, and pointing alone
    // would highlight nothing.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(BVPLOCSTR("zoom.display.arrangement.title"));
}

void BVPZoomDisplayArrangeView::setUp() {
    _mapNeedsUpdate = true;
    _displaysList = std::make_unique<BVPDisplaysList>();
    // Starting scale until the first paint fits the map: a 1920 by 1080 display would measure 240
    // by 135.
    _scaleX = _scaleY = 0.125;
    _offsetX = _offsetY = 0;
    _menuBarHeight = 7.0;
    // The highlighted item belongs to the list just replaced, so it is dropped. The delegate is
    // not told.
    _highlightedDisplay.reset();
    updateDisplayProxies();
}

void BVPZoomDisplayArrangeView::updateDisplayProxies() {
    // Cleared before the query, so the map is empty if the online displays cannot be read.
    _displaysList->removeAllDisplays();
    const auto online = Platform::Services::current().displays().onlineDisplays();
    if (!online) return;
    qCInfo(Platform::logDisplayPanel()).noquote().nospace()
        << QStringLiteral("%1 -- Found %2 displays")
               .arg(QLatin1String("-[BVPZoomDisplayArrangeView updateDisplayProxies]"))
               .arg(online->size());
    for (const Platform::DisplayID id : *online)
        if (auto item = BVPDisplayItem::makeWithDisplayID(id)) _displaysList->addDisplay(item);
    _displaysList->correctDisplaysWithSnapRange(0);
    _displaysList->updateZOrdersForDisplay(nullptr);
    _mapNeedsUpdate = true;
    // Only schedules a paint; the scale and offsets are fitted to the new rectangles there, not
    // here.
    update();
}

void BVPZoomDisplayArrangeView::highlightDisplayWithID(Platform::DisplayID displayID) {
    // Pointer moves within one display end here, so they neither repaint nor notify. With nothing
    // highlighted there is no such shortcut, and each call with 0 tells the delegate 0 again.
    if (_highlightedDisplay && _highlightedDisplay->displayID() == displayID) return;
    const auto found = _displaysList->displayWithID(displayID);
    if (_highlightedDisplay) _highlightedDisplay->setSelected(false);
    _highlightedDisplay.reset();
    // Highlighting needs at least two displays that are not mirrors. Otherwise, or for an unknown
    // ID, the highlight stays cleared and the delegate is told 0 instead of the ID passed in.
    if (found && _displaysList->nonMirroredCount() >= 2) {
        found->setSelected(true);
        _highlightedDisplay = found;
    } else {
        displayID = 0;
    }
    update();
    if (_highlightedDisplay && hasFocus()) {
        // The highlighted display is the list's focused item.
        const auto displays = accessibleDisplays();
        const auto at = std::find(displays.begin(), displays.end(), _highlightedDisplay);
        // A mirror is not among the list's items, so highlighting one sends no focus event.
        if (at != displays.end()) {
            QAccessibleEvent focus(this, QAccessible::Focus);
            focus.setChild(int(at - displays.begin()));
            QAccessible::updateAccessibility(&focus);
        }
    }
    // Comes last, so a delegate that asks the view for its highlight gets the new one.
    if (_delegate) _delegate->zoomDisplayArrangeViewHighlightedDisplayID(this, displayID);
}

QString BVPZoomDisplayArrangeView::highlightedDisplayName() const {
    if (!_highlightedDisplay) return {};
    return displayName(_highlightedDisplay->displayID());
}

QString BVPZoomDisplayArrangeView::displayName(Platform::DisplayID id) const {
    // A name given through setDisplayNames() wins, then the product name, then a general text for
    // an unknown display.
    if (_displayNames.contains(id)) return _displayNames.value(id);
    const auto base = BVPBaseDisplayNameForDisplay(id);
    return base && !base->isEmpty() ? *base : BVPLOCSTR("zoom.display.name.unknownDisplay");
}

QString BVPZoomDisplayArrangeView::chosenDisplayName() const {
    const BVDisplayID chosen = BVZoomDisplayID();
    // A stored display that is not in the map is read as all displays, just like a stored 0.
    if (chosen == 0 || !_displaysList->displayWithID(Platform::DisplayID(chosen)))
        return BVPLOCSTR("zoom.display.message.selectedZoomDisplay.all");
    return displayName(Platform::DisplayID(chosen));
}

std::vector<std::shared_ptr<BVPDisplayItem>> BVPZoomDisplayArrangeView::accessibleDisplays() const {
    std::vector<std::shared_ptr<BVPDisplayItem>> out;
    for (const auto& d : _displaysList->displayItems())
        if (!d->isMirror()) out.push_back(d);
    return out;
}

void BVPZoomDisplayArrangeView::chooseDisplayWithID(Platform::DisplayID displayID) {
    highlightDisplayWithID(displayID);
    // Relies on the highlight just made: if it was refused, there is none and this does nothing.
    chooseHighlightedDisplay();
}

QPointF BVPZoomDisplayArrangeView::_coordinateMap(const QPointF& point) const {
    // Rounding loses detail. With scale 0.125 and offset 10, both 1000 and 1001 map to 135, and
    // 135 maps back to 1000.
    return QPointF(std::round(_offsetX + _scaleX * point.x()), std::round(_offsetY + _scaleY * point.y()));
}

QPointF BVPZoomDisplayArrangeView::_coordinateUnmap(const QPointF& point) const {
    return QPointF(std::round((point.x() - _offsetX) / _scaleX), std::round((point.y() - _offsetY) / _scaleY));
}

// The view's y axis points down like the displays', so the mapped top-left
// corner is the rectangle's origin.
QRectF BVPZoomDisplayArrangeView::_scaledRectForRect(const QRectF& rect) const {
    const QPointF topLeft = _coordinateMap(rect.topLeft());
    // The size is rounded on its own rather than taken from a mapped right edge, so the edges of
    // neighbouring displays can be a point apart or overlap by one.
    return QRectF(topLeft.x(), topLeft.y(), std::round(_scaleX * rect.width()),
                  std::round(std::abs(_scaleY) * rect.height()));
}

QRectF BVPZoomDisplayArrangeView::_scaledRectForDisplay(const BVPDisplayItem& display) const {
    return _scaledRectForRect(display.screenRect());
}

void BVPZoomDisplayArrangeView::_updateMap() {
    const auto& displays = _displaysList->displayItems();
    if (displays.empty()) return;
    double sumW = 0, sumH = 0, maxW = 0, maxH = 0;
    double minX = std::numeric_limits<double>::max(), minY = std::numeric_limits<double>::max();
    double maxRight = std::numeric_limits<double>::lowest(), maxBottom = std::numeric_limits<double>::lowest();
    // Mirrors are counted as well, so they add to the sums and make the scale smaller.
    for (const auto& d : displays) {
        const QRectF& r = d->screenRect();
        sumW += r.width();
        sumH += r.height();
        maxW = std::max(maxW, r.width());
        maxH = std::max(maxH, r.height());
        minX = std::min(minX, r.x());
        minY = std::min(minY, r.y());
        maxRight = std::max(maxRight, r.x() + r.width());
        maxBottom = std::max(maxBottom, r.y() + r.height());
    }
    // The wide margin keeps a single display to at most half the view.
    const double viewWidth = width();
    const double viewHeight = height();
    // Two 1920 by 1080 displays side by side in a 360 by 200 view give 360 / 5760 = 0.0625 and 200
    // / 3240 = 0.0617. The smaller one is taken, so the map fits both ways.
    const double scale = std::min(viewWidth / (maxW + sumW), viewHeight / (maxH + sumH));
    _scaleX = _scaleY = scale;
    // The bar has a fixed height in the view, so the list gets it in display units: 7 / 0.0617 is
    // about 113.
    _displaysList->setScaledMenubarHeight(_menuBarHeight / std::abs(scale));
    // Puts the middle of the arrangement at the middle of the view. A negative minX, from a
    // display left of the origin, needs no special case.
    _offsetX = (viewWidth - scale * (minX + maxRight)) * 0.5 + rect().x();
    _offsetY = (viewHeight - scale * (minY + maxBottom)) * 0.5 + rect().y();
}

void BVPZoomDisplayArrangeView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    _drawAllDisplaysUpdatingMap(painter, _mapNeedsUpdate);
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.setBrush(Qt::NoBrush);
        // Drawn after the map so that it lies on top, and inset by 1 because a pen 2 wide would
        // otherwise be half cut off at the edge.
        painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
}

void BVPZoomDisplayArrangeView::_drawAllDisplaysUpdatingMap(QPainter& painter, bool updateMap) {
    _drawRect(painter, rect(), Background, false);
    // Must come before drawing, since the display rectangles below go through the map.
    if (updateMap) _updateMap();
    // Sources first, each mirror above its source and a little further down
    // and right, so mirrors show as a stack.
    auto displays = _displaysList->displayItems();
    // Sorts a copy: the list's own order numbers the accessible items and must not change.
    // Displays of equal z-order keep their list order.
    std::stable_sort(displays.begin(), displays.end(),
                     [](const auto& a, const auto& b) { return a->zOrder() < b->zOrder(); });
    for (const auto& d : displays) {
        const std::int64_t z = d->zOrder();
        // Whole-number division gives the step: z-orders 2 and 3 give 1, and 4 gives 2, which
        // _drawDisplay() turns into 3 and 6 points. 100 and negative values are not shifted.
        _drawDisplay(painter, *d, z == 100 || z < 0 ? 0 : z / 2);
    }
}

void BVPZoomDisplayArrangeView::_drawDisplay(QPainter& painter, const BVPDisplayItem& display,
                                             std::int64_t mirrorOffset) {
    QRectF r = _scaledRectForDisplay(display);
    r.translate(3.0 * double(mirrorOffset), 3.0 * double(mirrorOffset));
    _drawRect(painter, r, Display, display.selected());
    // The bar's height is in view points and is not scaled, so it looks the same however small the
    // map is.
    if (display.mainDisplay()) _drawRect(painter, QRectF(r.x(), r.y(), r.width(), _menuBarHeight), MenuBar, display.selected());
}

void BVPZoomDisplayArrangeView::_drawRect(QPainter& painter, const QRectF& rect, int mode, bool selected) {
    const auto frame = [&](const QRectF& r) {
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(Qt::NoBrush);
        // A one-wide outline reaches one pixel past the rectangle on the right and bottom, so it
        // is drawn one smaller.
        painter.drawRect(r.adjusted(0, 0, -1, -1));
    };
    switch (mode) {
    case Background:
        painter.fillRect(rect, QColor(255, 255, 255, 0));
        break;
    case Display:
        painter.fillRect(rect, calibrated(0.32, 0.54, 0.8));
        if (selected) {
            painter.setPen(QPen(QColor(255, 0, 0), 3));
            painter.setBrush(Qt::NoBrush);
            // The total inset of 1.5 is half the pen's width, so the red line covers the outer 3
            // points and stays inside the display.
            painter.drawRect(rect.adjusted(1, 1, -1, -1).adjusted(0.5, 0.5, -0.5, -0.5));
        }
        // Comes after the red outline, so the outermost line stays black on a selected display.
        frame(rect);
        break;
    case MenuBar:
        painter.fillRect(rect, selected ? calibrated(0.5, 0.72, 0.98) : QColor(Qt::white));
        frame(rect);
        break;
    default:
        break;
    }
}

void BVPZoomDisplayArrangeView::mouseMoveEvent(QMouseEvent* event) {
    const QPointF point = _coordinateUnmap(event->position());
    const auto display = _displaysList->displayAtPoint(point);
    // Between displays the ID is 0, which clears the highlight.
    highlightDisplayWithID(display ? display->displayID() : 0);
}

// The position of the click is not used; mouse tracking has already moved the highlight to the
// display under the pointer.
void BVPZoomDisplayArrangeView::mouseReleaseEvent(QMouseEvent*) { chooseHighlightedDisplay(); }

void BVPZoomDisplayArrangeView::chooseHighlightedDisplay() {
    if (!_highlightedDisplay || !_delegate) return;
    _delegate->zoomDisplayArrangeViewSelectedDisplayID(this, _highlightedDisplay->displayID());
    // The delegate has acted on the choice by now, so the name announced is read from the setting
    // after it.
    QAccessibleValueChangeEvent changed(this, chosenDisplayName());
    QAccessible::updateAccessibility(&changed);
}

void BVPZoomDisplayArrangeView::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        moveHighlight(event->key());
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        chooseHighlightedDisplay();
        break;
    default:
        // The base class ignores keys it does not use, so they go on to the parent widget.
        QWidget::keyPressEvent(event);
    }
}

// The first arrow highlights the main display; later ones move to the
// nearest display in the arrow's direction, if there is one.
void BVPZoomDisplayArrangeView::moveHighlight(int key) {
    if (_displaysList->nonMirroredCount() < 2) return;
    if (!_highlightedDisplay) {
        auto start = _displaysList->mainDisplay();
        // Mirrors cannot be reached by the arrows, so a mirrored main display is replaced by its
        // source.
        if (start && start->isMirror()) start = _displaysList->displayWithID(start->mirrorID());
        if (start) highlightDisplayWithID(start->displayID());
        return;
    }
    const QPointF from = centerOf(*_highlightedDisplay);
    std::shared_ptr<BVPDisplayItem> best;
    double bestScore = std::numeric_limits<double>::max();
    for (const auto& d : _displaysList->displayItems()) {
        if (d->isMirror() || d == _highlightedDisplay) continue;
        const QPointF delta = centerOf(*d) - from;
        double along = 0, across = 0;
        // Splits the distance into a part along the arrow and a part across it. Y grows downwards,
        // so up is negative; the default case is the down arrow.
        switch (key) {
        case Qt::Key_Left: along = -delta.x(); across = delta.y(); break;
        case Qt::Key_Right: along = delta.x(); across = delta.y(); break;
        case Qt::Key_Up: along = -delta.y(); across = delta.x(); break;
        default: along = delta.y(); across = delta.x(); break;
        }
        // Displays behind, or level with, the current centre are not candidates.
        if (along <= 0) continue;
        // Sideways distance counts double. For the right arrow, a centre at (2000, 0) scores 2000
        // and beats one at (1500, 600), which scores 2700. On a tie the earlier display in the
        // list stays.
        const double score = along + 2 * std::abs(across);
        if (score < bestScore) {
            bestScore = score;
            best = d;
        }
    }
    if (best) highlightDisplayWithID(best->displayID());
}

#include "moc_BVPZoomDisplayArrangeView.cpp"
