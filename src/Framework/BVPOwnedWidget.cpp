/*
 * Follows one widget through an event filter and moves a destroyed-signal connection to each new
 * parent, so the widget is detached before that parent deletes its children.
 */
#include "Framework/BVPOwnedWidget.h"

#include <QEvent>

BVPWidgetKeeper::BVPWidgetKeeper(QWidget* widget) : _widget(widget) {
    widget->installEventFilter(this);
    watchParent();
}

BVPWidgetKeeper::~BVPWidgetKeeper() {
    QObject::disconnect(_parentGoing);
    if (_widget) _widget->removeEventFilter(this);
}

bool BVPWidgetKeeper::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _widget && event->type() == QEvent::ParentChange) watchParent();
    // False lets the event continue to the widget; the filter only observes.
    return false;
}

void BVPWidgetKeeper::watchParent() {
    QObject::disconnect(_parentGoing);
    _parentGoing = {};
    QWidget* parent = _widget ? _widget->parentWidget() : nullptr;
    if (!parent) return;
    // A widget emits its destroyed signal before it deletes its children.
    _parentGoing = connect(parent, &QObject::destroyed, this, [this, parent] {
        if (!_widget || _widget->parent() != parent) return;
        _widget->hide();
        _widget->setParent(nullptr);
    });
}

#include "moc_BVPOwnedWidget.cpp"
