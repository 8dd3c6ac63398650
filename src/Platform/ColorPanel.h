#pragma once

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QColorDialog;

namespace Platform {

// The process's one colour panel: a non-modal colour chooser that stays
// open beside the window. Whoever opened it last is its delegate and
// target; the action goes to the target when the user commits a colour (or,
// with continuous updating, on every change), the cancel action when the
// user dismisses the panel without committing (Cancel, Escape, closing it).
class ColorPanel {
public:
    ColorPanel();
    ~ColorPanel();
    ColorPanel(const ColorPanel&) = delete;
    ColorPanel& operator=(const ColorPanel&) = delete;

    static QString defaultTitle() { return QStringLiteral("Colors"); }

    QObject* delegate() const { return _delegate; }
    void setDelegate(QObject* delegate) { _delegate = delegate; }
    QObject* target() const { return _target; }
    void setTarget(QObject* target) { _target = target; }
    bool hasAction() const { return bool(_action); }
    void setAction(std::function<void(ColorPanel&)> action) { _action = std::move(action); }
    bool hasCancelAction() const { return bool(_cancelAction); }
    void setCancelAction(std::function<void(ColorPanel&)> action) { _cancelAction = std::move(action); }

    bool isContinuous() const { return _continuous; }
    void setContinuous(bool on) { _continuous = on; }
    QString title() const;
    void setTitle(const QString& title);
    // Whether the panel offers an opacity (alpha) control; off at first.
    bool showsAlpha() const { return _showsAlpha; }
    void setShowsAlpha(bool on);
    QColor color() const;
    void setColor(const QColor& color);

    // Shows the panel and brings it to the front, without blocking.
    void makeKeyAndOrderFront();
    void close();
    bool isVisible() const;

    // The user picks color and confirms it, as with the panel's own button.
    void commitColor(const QColor& color);
    // The user dismisses the panel without committing, as with Escape.
    void cancel();

private:
    QColorDialog& dialog();
    void send();

    QPointer<QObject> _delegate;
    QPointer<QObject> _target;
    std::function<void(ColorPanel&)> _action;
    std::function<void(ColorPanel&)> _cancelAction;
    bool _continuous = true;
    bool _showsAlpha = false;
    QString _title = defaultTitle();
    QColor _color = Qt::white;
    QPointer<QColorDialog> _dialog;
};

} // namespace Platform
