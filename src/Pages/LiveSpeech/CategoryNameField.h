#pragma once

#include "Pages/LiveSpeech/BVPLiveSpeechViewModel.h"

#include <QLineEdit>

// The name field of the category sheet: the model's selectedCategoryName,
// cut to maxLength user-perceived characters as it is typed, shown as
// centred bold title text (white on dark palettes, black on light ones) on
// a rounded, faint background, with the name prompt while empty.
class CategoryNameField : public QLineEdit {
    Q_OBJECT
public:
    CategoryNameField(BVPLiveSpeechViewModel& model, int maxLength, QWidget* parent = nullptr);

    // The first count user-perceived characters of text.
    static QString truncated(const QString& text, int count);
    // The field's text colour and background for a palette.
    static QColor textColor(const QPalette& palette);
    static QColor backgroundColor(const QPalette& palette);

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void applyLook();
    void show(const QString& name);
    BVPLiveSpeechViewModel& _model;
    int _maxLength;
    bool _showing = false;
};
