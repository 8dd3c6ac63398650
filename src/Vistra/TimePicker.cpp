/*
 * Shows a time of day as a title and an hour and minute field, and keeps that field in step with a
 * binding. The widgets are made once in create and remembered in the node's state; update then
 * carries the binding's time into the field, while the field's change signal carries an edit back
 * through commit. Both directions drop the seconds first, so a stored time with seconds does not
 * look like a change. Code that sets the field blocks its signals, which leaves the signal path to
 * the user's own edits.
 */
#include "Vistra/TimePicker.h"

#include "Vistra/WidgetSupport.h"

#include <QBoxLayout>
#include <QTimeEdit>

namespace Vistra {

namespace {

// Filled in by create and read by update, value and input, so create has to run before them. The
// pointers live with the node because the element's methods are const and a later element may take
// its place.
struct TimePickerState : NodeState {
    QLabel* title = nullptr;
    QTimeEdit* field = nullptr;
};

// Hours and minutes only: seconds are dropped.
QTime timePickerMinutes(const QTime& time) { return time.isValid() ? QTime(time.hour(), time.minute()) : QTime(0, 0); }

class TimePickerElement : public ElementBase<TimePickerElement> {
public:
    LocalizedString title;
    Binding<QTime> bound;

    const char* typeName() const override { return "TimePicker"; }
    QWidget* create(RenderNode& node) const override {
        auto& s = node.stateAs<TimePickerState>();
        QBoxLayout* row = makeBoxWidget(QBoxLayout::LeftToRight);
        QWidget* w = row->parentWidget();
        s.title = makeTitleLabel();
        row->addWidget(s.title, 0, Qt::AlignBaseline);
        s.field = new QTimeEdit;
        s.field->setDisplayFormat(QStringLiteral("HH:mm"));
        // With tracking off, typing reports a time once the entry is finished, not at each digit,
        // so half-typed hours are not committed.
        s.field->setKeyboardTracking(false);
        row->addWidget(s.field, 0, Qt::AlignBaseline);
        row->addStretch(1);
        node.control = s.field;
        // The lambda looks up the node's element when the signal comes, as the binding to write to
        // may by then belong to a newer element than this one. The node has to stay at this
        // address as long as the field lives.
        RenderNode* n = &node;
        QObject::connect(s.field, &QTimeEdit::timeChanged, s.field, [n](const QTime& t) {
            n->commit(n->elementAs<TimePickerElement>().bound, timePickerMinutes(t));
        });
        return w;
    }
    void update(RenderNode& node, const Element*) const override {
        auto& s = node.stateAs<TimePickerState>();
        updateTitleLabel(node, s.title, title.resolved(), s.field);
        // Without the blocker, setTime would emit timeChanged and commit to the binding the value
        // just read from it.
        QSignalBlocker b(s.field);
        // A bound 14:35:50 becomes 14:35 and equals a field already showing that, so nothing is
        // set. An invalid time becomes 00:00.
        const QTime t = timePickerMinutes(bound.get());
        if (s.field->time() != t) {
            s.field->setTime(t);
            node.touch(s.field);
        }
        node.shownValue = t;
    }
    QString text(const RenderNode&) const override { return title.resolved(); }
    // The cast is there only to reach the state through a const node; nothing is changed.
    QVariant value(const RenderNode& node) const override {
        return const_cast<RenderNode&>(node).stateAs<TimePickerState>().field->time();
    }
    // Sets the field silently and commits once itself; with signals on, the handler from create
    // would commit as well. A value that is no time is taken as 00:00, not refused.
    bool input(RenderNode& node, const QVariant& value) const override {
        const QTime t = timePickerMinutes(value.toTime());
        auto* field = node.stateAs<TimePickerState>().field;
        {
            QSignalBlocker b(field);
            field->setTime(t);
        }
        node.commit(bound, t);
        return true;
    }
};

} // namespace

// This view is the sole owner of the new element, so editElement fills it in place without a
// clone.
TimePicker::TimePicker(LocalizedString title, Binding<QTime> time) : View(std::make_shared<TimePickerElement>()) {
    auto& e = editElement<TimePickerElement>();
    e.title = std::move(title);
    e.bound = std::move(time);
}

} // namespace Vistra
