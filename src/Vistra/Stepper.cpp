#include "Vistra/DynamicProperty.h"
#include "Vistra/Stepper.h"

#include "Vistra/Accessibility.h"
#include "Vistra/PlainNumber.h"
#include "Vistra/WidgetSupport.h"

#include <QBoxLayout>
#include <QDoubleSpinBox>
#include <QEvent>

#include <algorithm>
#include <cmath>

namespace Vistra {

namespace {

// Shows the number in the new locale as soon as the locale changes: the
// field carries the locale it was given, so the change reaches the row
// around it, which passes it on.
class LocaleFollower final : public QObject {
public:
    LocaleFollower(QDoubleSpinBox* spin, QWidget* row) : QObject(row), _spin(spin) { row->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::LocaleChange && _spin->locale() != QLocale()) _spin->setLocale(QLocale());
        return false;
    }

private:
    QDoubleSpinBox* _spin;
};

struct StepperState : NodeState {
    QLabel* title = nullptr;
    QDoubleSpinBox* spin = nullptr;
    QLabel* unit = nullptr;
};

class StepperElement : public ElementBase<StepperElement> {
public:
    LocalizedString title;
    Binding<double> bound;
    StepperOptions options;

    const char* typeName() const override { return "Stepper"; }
    QWidget* create(RenderNode& node) const override {
        auto& s = node.stateAs<StepperState>();
        QBoxLayout* row = makeBoxWidget(QBoxLayout::LeftToRight);
        QWidget* w = row->parentWidget();
        s.title = makeTitleLabel();
        row->addWidget(s.title, 0, Qt::AlignBaseline);
        s.spin = new QDoubleSpinBox;
        s.spin->setKeyboardTracking(false);
        s.spin->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
        row->addWidget(s.spin, 0, Qt::AlignBaseline);
        s.unit = new QLabel;
        row->addWidget(s.unit, 0, Qt::AlignBaseline);
        row->addStretch(1);
        new LocaleFollower(s.spin, w);
        node.control = s.spin;
        RenderNode* n = &node;
        // The user's step or typed number, into the range: the field reaches
        // a stored value past it, so a step from there can land outside.
        QObject::connect(s.spin, &QDoubleSpinBox::valueChanged, s.spin, [n](double v) {
            const auto& e = n->elementAs<StepperElement>();
            auto* spin = n->stateAs<StepperState>().spin;
            const double within = e.withinRange(v);
            if (within != v) {
                QSignalBlocker blocker(spin);
                spin->setValue(within);
            }
            exposeValue(*n);
            n->commit(e.bound, within);
        });
        QObject::connect(s.spin, &QDoubleSpinBox::editingFinished, s.spin, [n] {
            if (const auto& f = n->elementAs<StepperElement>().options.onEditingChanged) f(false);
        });
        return w;
    }
    // The node goes now and the spin box later, with its row: nothing it
    // signals meanwhile (its editing ending as the focus leaves) reaches the node.
    void willDestroy(RenderNode& node) const override {
        QDoubleSpinBox* spin = node.stateAs<StepperState>().spin;
        QObject::disconnect(spin, nullptr, spin, nullptr);
    }
    void update(RenderNode& node, const Element*) const override {
        auto& s = node.stateAs<StepperState>();
        updateTitleLabel(node, s.title, title.resolved(), s.spin);
        setLabelText(node, s.unit, options.unit.resolved());
        applyTextStyleSecondary(node, s.unit);
        QSignalBlocker b(s.spin);
        if (s.spin->locale() != QLocale()) {
            s.spin->setLocale(QLocale());
            node.touch(s.spin);
        }
        if (s.spin->decimals() != options.digits) {
            s.spin->setDecimals(options.digits);
            node.touch(s.spin);
        }
        // The field shows the stored value as it is, also past the range
        // (the value in force), so its own range reaches that value; one
        // that cannot be shown plainly shows at the nearer end. Reading
        // writes nothing back.
        const double v = shownAsStored(bound.get(), options.minimum, options.maximum);
        const double low = std::min(options.minimum, v);
        const double high = std::max({options.minimum, options.maximum, v});
        if (s.spin->minimum() != low || s.spin->maximum() != high) {
            s.spin->setRange(low, high);
            node.touch(s.spin);
        }
        if (s.spin->singleStep() != options.step) s.spin->setSingleStep(options.step);
        const int width = options.fieldWidth;
        if ((width >= 0 ? width : -1) != dynamicProperty(s.spin, "vistraWidth").toInt() - 1) {
            s.spin->setProperty("vistraWidth", width + 1);
            if (width >= 0)
                s.spin->setFixedWidth(width);
            else
                s.spin->setMinimumWidth(0), s.spin->setMaximumWidth(QWIDGETSIZE_MAX);
        }
        // Compare what is shown: the field shows options.digits fraction digits.
        if (s.spin->textFromValue(s.spin->value()) != s.spin->textFromValue(v)) {
            s.spin->setValue(v);
            node.touch(s.spin);
        }
        exposeValue(node);
    }
    QString text(const RenderNode&) const override { return title.resolved(); }
    QVariant value(const RenderNode& node) const override {
        return const_cast<RenderNode&>(node).stateAs<StepperState>().spin->value();
    }
    bool input(RenderNode& node, const QVariant& value) const override {
        auto* spin = node.stateAs<StepperState>().spin;
        const double given = value.toDouble();
        if (std::isnan(given)) return false;
        const double v = withinRange(given);
        {
            QSignalBlocker b(spin);
            spin->setValue(v);
        }
        exposeValue(node);
        node.commit(bound, v);
        return true;
    }

    double withinRange(double v) const { return std::clamp(v, options.minimum, std::max(options.minimum, options.maximum)); }

private:
    // What the stepper reads at value: the number as the field shows it,
    // then the unit shown beside it.
    static QString valueTextAt(const RenderNode& node, double value) {
        const auto* spin = const_cast<RenderNode&>(node).stateAs<StepperState>().spin;
        QString text = spin->textFromValue(value);
        const QString unit = node.elementAs<StepperElement>().options.unit.resolved();
        if (!unit.isEmpty()) text += u' ' + unit;
        return text;
    }
    // What assistive technology reads: the number the field shows; the
    // range is the one steps keep to, reaching a stored value the field
    // shows past it (as the field's own range does).
    static void exposeValue(RenderNode& node) {
        auto& s = node.stateAs<StepperState>();
        const auto& e = node.elementAs<StepperElement>();
        const double v = s.spin->value();
        RenderNode* n = &node;
        exposeRange(s.spin, {std::min(e.options.minimum, v), std::max({e.options.minimum, e.options.maximum, v}),
                             s.spin->singleStep(), v, valueTextAt(node, v),
                             [n](double value) { n->element().input(*n, value); },
                             [n](double value) { return valueTextAt(*n, value); }});
    }
    static void applyTextStyleSecondary(const RenderNode& node, QLabel* unit) {
        if (dynamicProperty(unit, "vistraSecondary").toBool()) return;
        unit->setProperty("vistraSecondary", true);
        QPalette p = unit->palette();
        p.setColor(QPalette::WindowText, secondaryTextColor(p));
        unit->setPalette(p);
    }
};

} // namespace

Stepper::Stepper(LocalizedString title, Binding<double> value, StepperOptions options)
    : View(std::make_shared<StepperElement>()) {
    auto& e = editElement<StepperElement>();
    e.title = std::move(title);
    e.bound = std::move(value);
    e.options = std::move(options);
}

} // namespace Vistra
