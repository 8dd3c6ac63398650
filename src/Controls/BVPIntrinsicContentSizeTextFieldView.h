#pragma once

#include <QLineEdit>

// A text field that layouts size to its current text (its placeholder
// while empty) rather than to a fixed number of characters.
class BVPIntrinsicContentSizeTextFieldView : public QLineEdit {
    Q_OBJECT
public:
    explicit BVPIntrinsicContentSizeTextFieldView(QWidget* parent = nullptr);

    QSize sizeHint() const override;
};
