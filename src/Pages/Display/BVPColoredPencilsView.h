#pragma once

#include <QWidget>

// The colour-filter section's decorative picture: a fan of coloured pencils,
// drawn to the widget's width. It takes no focus, and assistive technology
// does not see it (its interface reads as invisible, with no role).
class BVPColoredPencilsView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPictureWidth = 350;

    explicit BVPColoredPencilsView(QWidget* parent = nullptr);
    QSize sizeHint() const override { return {kPictureWidth, 64}; }

protected:
    void paintEvent(QPaintEvent* event) override;
};
