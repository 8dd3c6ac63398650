#pragma once

#include <QFrame>

class QLabel;
class QToolButton;

namespace Host {

// A notice across the top of the window: text and a dismiss button, both
// reachable with Tab. It neither takes focus when shown nor blocks the
// window; showing it announces the text to assistive technology.
// text() is empty while no notice shows.
class NoticeBar : public QFrame {
    Q_OBJECT
public:
    explicit NoticeBar(QWidget* parent = nullptr);

    // Shows text, replacing any notice shown.
    void showNotice(const QString& text);
    // Changes the text of the notice shown, without announcing it again
    // (part of what it said no longer holds).
    void replaceNotice(const QString& text);
    QString text() const;
    QLabel* label() const { return _label; }
    QToolButton* dismissButton() const { return _dismiss; }

private:
    QLabel* _label;
    QToolButton* _dismiss;
};

} // namespace Host
