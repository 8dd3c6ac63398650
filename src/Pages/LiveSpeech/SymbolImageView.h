#pragma once

#include "Platform/Observable.h"
#include "Vistra/Binding.h"
#include "Vistra/View.h"

#include <QAbstractButton>
#include <QColor>
#include <QImage>
#include <QString>
#include <functional>

class QPainter;
class QPalette;

// Gives a view the selected state for assistive technology when selected
// is true, and takes it away when it is false.
Vistra::View AccessibilityConditionallySelected(const Vistra::View& view, bool selected);

// One cell of the symbol grid: a single button named by the symbol's spoken
// name, selected when it is the chosen symbol; choosing runs action. It
// draws a 48-point ring (a 3-point blue line when selected), a 32-point
// inner circle in the selection fill of the palette's scheme, and the symbol
// at 20 points, blue when selected and secondary otherwise.
struct SymbolImageView {
    QString symbol;
    bool isSelected = false;
    std::function<void()> action;
    // The chosen symbol, which the cell follows while it shows (the grid
    // makes each cell once).
    const Platform::Published<QString>* chosenSymbol = nullptr;

    Vistra::View body() const;
    operator Vistra::View() const { return body(); }

    // The inner circle's fills, made once.
    static QColor selectedFillLight();
    static QColor selectedFillDark();
    static QColor unselectedFill(bool dark);
    static QColor innerFill(bool selected, bool dark);
    // The ring's and the selected symbol's blue.
    static QColor selectionBlue(bool dark);
    // Whether the palette is a dark one.
    static bool isDark(const QPalette& palette);
    // Draws the cell centred in rect.
    static void paint(QPainter& painter, const QRectF& rect, const QString& symbol, bool selected,
                      const QPalette& palette);
    // The symbol in one colour, size points square: its drawing's dark ink
    // takes the colour and its light details stay clear, so symbols that
    // differ only inside their outline (the "!" and "?" bubbles) still look
    // different. Null when there is no such symbol.
    static QImage tinted(const QString& symbol, int size, const QColor& color, qreal devicePixelRatio);
};

// The button SymbolImageView shows.
class SymbolImageCell : public QAbstractButton {
    Q_OBJECT
public:
    // The cell's side: the ring's.
    static constexpr int side = 48;
    SymbolImageCell(QString symbol, bool selected, QWidget* parent = nullptr);
    const QString& symbol() const { return _symbol; }
    bool isSymbolSelected() const { return _selected; }
    void setSymbolSelected(bool selected);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString _symbol;
    bool _selected = false;
};

// The large preview of the chosen symbol: a grey 64-point circle with the
// symbol in white; one image with no name of its own.
struct SymbolPlatter {
    Vistra::Binding<QString> symbolName;
    Vistra::View body() const;
    operator Vistra::View() const { return body(); }
    // The platter as drawn, 64 points square.
    static QPixmap image(const QString& symbol, qreal devicePixelRatio = 2.0);
    static QColor platterGrey();
};
