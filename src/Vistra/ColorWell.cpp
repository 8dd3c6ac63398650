/*
 * Shows a title and a button painted with the bound colour, and lets the user pick another in a
 * dialog. A click opens the dialog, and its accepted colour goes through choose() to the binding;
 * input() joins the same path without a dialog. update() reads the binding back and repaints the
 * swatch. The node's state keeps the widgets, the open dialog and the colour last painted.
 */
#include "Vistra/ColorWell.h"

#include "Vistra/WidgetSupport.h"

#include <QBoxLayout>
#include <QColorDialog>
#include <QPushButton>

namespace Vistra {

namespace {

struct ColorWellState : NodeState {
    QLabel* title = nullptr;
    QPushButton* swatch = nullptr;
    // The dialog deletes itself on closing, which clears this pointer; openChooser() then makes a
    // new one.
    QPointer<QColorDialog> chooser;
    QColor shown;
};

class ColorWellElement : public ElementBase<ColorWellElement> {
public:
    LocalizedString title;
    Binding<QColor> color;

    const char* typeName() const override { return "ColorWell"; }
    QWidget* create(RenderNode& node) const override {
        auto& s = node.stateAs<ColorWellState>();
        auto* w = new QWidget;
        auto* row = new QHBoxLayout(w);
        row->setContentsMargins(0, 0, 0, 0);
        s.title = makeTitleLabel();
        row->addWidget(s.title);
        row->addStretch(1);
        s.swatch = new QPushButton;
        s.swatch->setIconSize(QSize(24, 12));
        row->addWidget(s.swatch);
        node.control = s.swatch;
        RenderNode* n = &node;
        QObject::connect(s.swatch, &QPushButton::clicked, s.swatch, [n] { openChooser(*n); });
        return w;
    }
    void update(RenderNode& node, const Element*) const override {
        auto& s = node.stateAs<ColorWellState>();
        updateTitleLabel(node, s.title, title.resolved(), s.swatch);
        const QColor c = color.get();
        // Compared with the colour last painted, not with the previous element, because the bound
        // value can change while the binding stays the same.
        if (c != s.shown) {
            s.shown = c;
            s.swatch->setIcon(swatchIcon(c));
            s.swatch->setProperty("vistraAccessibleValue", c.name());
            node.touch(s.swatch);
        }
        node.shownValue = c;
    }
    void willDestroy(RenderNode& node) const override {
        auto& s = node.stateAs<ColorWellState>();
        // The dialog is a child of the window, not of this node's widget, so it would otherwise
        // stay open after the node has gone. Deleting null does nothing.
        delete s.chooser.data();
    }
    QString text(const RenderNode&) const override { return title.resolved(); }
    bool input(RenderNode& node, const QVariant& v) const override {
        const QColor c = v.value<QColor>();
        if (!c.isValid()) return false;
        choose(node, c);
        return true;
    }
    bool press(RenderNode& node) const override {
        node.stateAs<ColorWellState>().swatch->click();
        return true;
    }

private:
    static void choose(RenderNode& node, QColor c) {
        // Colours from input() can carry opacity even though the dialog offers none: an alpha of
        // 128 is stored as 255.
        c.setAlpha(255);
        node.shownValue = c;
        node.commit(node.elementAs<ColorWellElement>().color, c);
    }
    static void openChooser(RenderNode& node) {
        auto& s = node.stateAs<ColorWellState>();
        if (!s.chooser) {
            s.chooser = new QColorDialog(node.widget->window());
            s.chooser->setOption(QColorDialog::ShowAlphaChannel, false);
            s.chooser->setWindowModality(Qt::WindowModal);
            s.chooser->setAttribute(Qt::WA_DeleteOnClose);
            RenderNode* n = &node;
            QObject::connect(s.chooser, &QColorDialog::colorSelected, s.swatch, [n](const QColor& c) { choose(*n, c); });
        }
        // Set at each opening, so a dialog still open also goes back to the bound colour.
        s.chooser->setCurrentColor(node.elementAs<ColorWellElement>().color.get());
        s.chooser->open();
    }
};

} // namespace

ColorWell::ColorWell(LocalizedString title, Binding<QColor> color) : View(std::make_shared<ColorWellElement>()) {
    auto& e = editElement<ColorWellElement>();
    e.title = std::move(title);
    e.color = std::move(color);
}

} // namespace Vistra
