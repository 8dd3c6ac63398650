#pragma once

#include <QRect>
#include <QWidget>

// A frameless, always-on-top frame drawn around a rectangle of the desktop.
// Only its border belongs to the window, so it never covers what it frames,
// takes no focus and lets the pointer through.
class HighlightWindow final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kBorderWidth = 6;

    HighlightWindow();

    // Frames rect (desktop coordinates); an empty rect hides the frame.
    void showHighlight(const QRect& rect);
    void hideHighlight();
    // Where the frame stands; empty while hidden.
    QRect frame() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};
