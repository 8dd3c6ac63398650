#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <memory>

// The one owner of a widget another widget may show: a controller's page or
// classic view shown in the legacy pane's holder or a tab, a control a page
// hosts, a container a sheet lays out. Whatever shows it never owns it: a
// parent that goes first hands it back (hidden, without a parent), and the
// holder deletes it when reset or gone, wherever it is then shown.
class BVPWidgetKeeper : public QObject {
    Q_OBJECT
public:
    explicit BVPWidgetKeeper(QWidget* widget);
    ~BVPWidgetKeeper() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Follows the widget's parent, to take the widget back before it goes.
    void watchParent();

    QPointer<QWidget> _widget;
    QMetaObject::Connection _parentGoing;
};

template <class T>
class BVPOwnedWidget {
public:
    BVPOwnedWidget() = default;
    explicit BVPOwnedWidget(T* widget) { reset(widget); }
    ~BVPOwnedWidget() { reset(); }
    BVPOwnedWidget(const BVPOwnedWidget&) = delete;
    BVPOwnedWidget& operator=(const BVPOwnedWidget&) = delete;

    // Deletes the widget held so far and holds widget instead.
    void reset(T* widget = nullptr) {
        if (widget == _widget.data()) return;
        _keeper.reset();
        delete _widget.data();
        _widget = widget;
        if (widget) _keeper = std::make_unique<BVPWidgetKeeper>(widget);
    }
    BVPOwnedWidget& operator=(T* widget) {
        reset(widget);
        return *this;
    }

    T* get() const { return _widget.data(); }
    T* data() const { return _widget.data(); }
    T* operator->() const { return _widget.data(); }
    T& operator*() const { return *_widget; }
    operator T*() const { return _widget.data(); }
    explicit operator bool() const { return !_widget.isNull(); }

private:
    QPointer<T> _widget;
    std::unique_ptr<BVPWidgetKeeper> _keeper;
};
