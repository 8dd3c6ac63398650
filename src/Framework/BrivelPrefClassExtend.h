#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

// The process-wide holder of the host window, kept weakly: it becomes none
// by itself when that window goes away.
class BrivelPrefClassExtend : public QObject {
    Q_OBJECT
public:
    static BrivelPrefClassExtend& shared();

    QWidget* currentWindow() const { return _internalWindow.data(); }
    QWidget* internalWindow() const { return _internalWindow.data(); }
    void setInternalWindow(QWidget* window) { _internalWindow = window; }

private:
    BrivelPrefClassExtend() = default;
    QPointer<QWidget> _internalWindow;
};
