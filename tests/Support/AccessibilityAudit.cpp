/*
 * Compares what Qt's accessibility interfaces report for a widget tree with what the widgets show,
 * and turns each mismatch into a line of a test failure. The main audit lays out pending geometry,
 * flattens the tree into AuditEntry records with walk, collects the window's Tab stops, and passes
 * these to check functions that each return a list of faults; an empty total is a pass. The
 * controls audit acts as well as reads: it opens menus, toggles boxes and sets values, then puts
 * them back, so it lets queued work finish and asks for interfaces again between steps. The sheet
 * audit closes an open sheet and presses its opener to compare the two titles. The entries hold
 * raw pointers, so the checks that use them must leave the tree as it is.
 */
#include "Support/AccessibilityAudit.h"

#include "Vistra/AccessibilityBusGuard.h"

#include <QAbstractSpinBox>
#include <QDBusMessage>
#include <QKeyEvent>
#include <QLayout>
#include <QListView>
#include <QProgressBar>
#include <QSet>

#include <map>

namespace AccessibilityAuditDetail {

// Decides two things at once: which elements need a name and a Tab stop, and where walk stops
// descending. Adding a role here therefore also takes the children of such elements out of the
// checks that run over the entries.
bool isInteractiveRole(QAccessible::Role role) {
    switch (role) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::Slider:
    case QAccessible::SpinBox:
    case QAccessible::EditableText:
    case QAccessible::Link:
    case QAccessible::PageTab:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::ButtonDropGrid:
    case QAccessible::Dial:
    case QAccessible::List:
    case QAccessible::Table:
    case QAccessible::Tree:
    case QAccessible::HotkeyField: return true;
    default: return false;
    }
}

// Builds the label a fault is found by, such as QPushButton 'save' "Save" in 'toolbar': class,
// object name, accessible name, nearest named ancestor. Ancestors whose names begin with qt_ are
// passed over because Qt gives such names to its own inner widgets. Without a widget the result is
// "(no widget)", even when the interface has a name; without an interface the name comes from the
// widget's own property.
QString describe(const QWidget* w, QAccessibleInterface* iface) {
    if (!w) return QStringLiteral("(no widget)");
    QString text = QString::fromLatin1(w->metaObject()->className());
    if (!w->objectName().isEmpty()) text += QStringLiteral(" '") + w->objectName() + u'\'';
    const QString name = iface ? iface->text(QAccessible::Name) : w->accessibleName();
    if (!name.isEmpty()) text += QStringLiteral(" \"") + name + u'"';
    // The nearest named ancestor, so an unnamed control can be found.
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (!p->objectName().isEmpty() && !p->objectName().startsWith(QLatin1String("qt_"))) {
            text += QStringLiteral(" in '") + p->objectName() + u'\'';
            break;
        }
    return text;
}

// Flattens the tree in reading order, parents before children. The descendants of entry i are then
// the entries from i + 1 up to, not including, its end, and end - i is the size of its subtree. A
// root with a heading and a button gives indices 0, 1, 2 with ends 3, 2, 3. An invisible element
// drops out with everything below it.
void walk(QAccessibleInterface* iface, int parent, std::vector<AuditEntry>& out) {
    if (!iface || !iface->isValid() || iface->state().invisible) return;
    // An index rather than a reference, because the recursive calls push to the same vector and
    // may move its storage.
    const int index = int(out.size());
    QObject* object = iface->object();
    // The end is 0 until the children have been added. An element without a widget of its own
    // keeps a null widget, which the checks must allow for.
    out.push_back({iface, object && object->isWidgetType() ? static_cast<QWidget*>(object) : nullptr, parent, 0});
    // A control's insides (a spin box's field, a list's cells) are its own business.
    if (!isInteractiveRole(iface->role()))
        for (int i = 0; i < iface->childCount(); ++i) walk(iface->child(i), index, out);
    // The vector has grown by exactly the visible descendants, so its size is one past the last of
    // them.
    out[std::size_t(index)].end = int(out.size());
}

// Runs queued work to its end when the current services have a virtual scheduler. Where they have
// none this does nothing, so callers cannot take it as a wait on real time.
void settleQueue() {
    if (Platform::VirtualScheduler* scheduler = Platform::Services::current().virtualScheduler()) scheduler->runUntilIdle();
}

// An element may be named by its own text or by an element tied to it through a Label relation,
// such as a caption beside a field. White space alone counts as no name in both places.
bool hasName(QAccessibleInterface* iface) {
    if (!iface->text(QAccessible::Name).trimmed().isEmpty()) return true;
    for (const auto& relation : iface->relations(QAccessible::Label))
        if (relation.first && !relation.first->text(QAccessible::Name).trimmed().isEmpty()) return true;
    return false;
}

// Follows the focus chain of the whole window, not just of root, so callers that care about root
// alone have to filter the result. A widget with click focus only is left out, since its policy
// lacks the TabFocus bit.
std::set<const QWidget*> tabStops(QWidget* root) {
    std::set<const QWidget*> stops;
    QWidget* start = root->window();
    QWidget* w = start;
    // The chain is a ring, so the walk normally ends on coming back to the start. The bound ends
    // it if the chain never leads back there.
    for (int guard = 0; guard < 100000; ++guard) {
        w = w->nextInFocusChain();
        if (w == start) break;
        if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) stops.insert(w);
    }
    return stops;
}

QString setByAdministratorText() { return Platform::localized(QStringLiteral("global.setByAdministrator")); }

// True when w is a visible label with exactly this text, or a container that shows such a label
// and nothing visible that takes focus, labels aside. Text that merely contains the reason does
// not count.
bool showsReasonAlone(const QWidget* w, const QString& reason) {
    if (!w->isVisible()) return false;
    if (auto* label = qobject_cast<const QLabel*>(w)) return label->text() == reason;
    bool found = false;
    for (const QWidget* inside : w->findChildren<QWidget*>()) {
        if (!inside->isVisible()) continue;
        auto* label = qobject_cast<const QLabel*>(inside);
        // Something else here can be operated, so the text may explain that control. The whole
        // container is refused, even if a matching label was already found.
        if (!label && inside->focusPolicy() != Qt::NoFocus) return false;
        if (label && label->text() == reason) found = true;
    }
    return found;
}

// Asks for the reason in two places: in the tooltip that applies to the control, and as a text of
// its own beside the control or beside one of the widgets around it.
bool showsWhyItIsLocked(const QWidget* control) {
    const QString reason = setByAdministratorText();
    // The nearest tooltip that is not empty decides, as it is the one shown on hover. A control
    // with a different tooltip of its own fails even where a parent's tooltip gives the reason.
    const QWidget* tipped = control;
    while (tipped && tipped->toolTip().isEmpty()) tipped = tipped->parentWidget();
    if (!tipped || !tipped->toolTip().contains(reason)) return false;
    // Climbs towards the window and looks at the siblings of each step, so the text may stand
    // beside the control, beside its row or beside a wider group. The window itself has no
    // siblings to search.
    for (const QWidget* branch = control; branch && !branch->isWindow(); branch = branch->parentWidget()) {
        const QWidget* around = branch->parentWidget();
        if (!around) break;
        for (const QWidget* beside : around->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (beside != branch && showsReasonAlone(beside, reason)) return true;
    }
    return false;
}

// Accepts a control that is a Tab stop itself, shares a radio group with one, hands its focus to
// one, or contains one. Checks that demand a Tab stop use this rather than searching the set
// directly.
bool reachable(const QWidget* control, const std::set<const QWidget*>& stops) {
    if (stops.count(control)) return true;
    // A radio button of a group: the group is one Tab stop, the arrows reach the rest.
    if (auto* choice = qobject_cast<const QAbstractButton*>(control); choice && choice->isCheckable()) {
        QList<QAbstractButton*> group;
        // An explicit button group wins. Without one, Qt treats checkable siblings with
        // autoExclusive under one parent as a group, and the search below mirrors that rule.
        if (choice->group()) group = choice->group()->buttons();
        else if (choice->autoExclusive() && choice->parentWidget())
            for (QAbstractButton* sibling :
                 choice->parentWidget()->findChildren<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly))
                if (sibling->autoExclusive()) group << sibling;
        for (const QAbstractButton* member : group)
            if (stops.count(member)) return true;
    }
    // A composite control often passes its focus to an inner field; the field is then the stop
    // that stands for it.
    if (control->focusProxy() && stops.count(control->focusProxy())) return true;
    for (const QWidget* stop : stops)
        if (control->isAncestorOf(stop)) return true;   // a group of radio buttons
    return false;
}

// The search starts at w itself and goes outwards. A locked widget without a description is passed
// over, so a locked container further out can still give the reason; an empty result means that
// none does.
QString lockReasonAround(const QWidget* w) {
    for (const QWidget* p = w; p; p = p->parentWidget())
        if (Vistra::isLockedControl(p) && !p->accessibleDescription().isEmpty()) return p->accessibleDescription();
    return {};
}

// Lists just the actions that would alter a value or state. Showing a menu or taking focus is not
// among them, so a locked control may go on offering those.
QStringList changingActionsOf(QAccessibleInterface* iface) {
    QStringList changing;
    if (QAccessibleActionInterface* actions = iface->actionInterface())
        for (const QString& name : actions->actionNames())
            if (name == QAccessibleActionInterface::toggleAction() || name == QAccessibleActionInterface::pressAction() ||
                name == QAccessibleActionInterface::increaseAction() ||
                name == QAccessibleActionInterface::decreaseAction())
                changing << name;
    return changing;
}

// Returns fragments such as "reads as available", which the caller completes with a prefix and the
// description of the control. A missing reason is reported only where some locked widget around
// the control gives one to compare with.
QStringList lockedPartFaults(QAccessibleInterface* iface, const QWidget* w) {
    QStringList faults;
    if (!iface->state().disabled) faults << QStringLiteral("reads as available");
    if (const QStringList changing = changingActionsOf(iface); !changing.isEmpty())
        faults << QStringLiteral("offers %1").arg(changing.join(QStringLiteral(", ")));
    const QString reason = lockReasonAround(w);
    // The description has to contain the reason, not equal it, so a control may have help text of
    // its own before or after it.
    if (!reason.isEmpty() && !iface->text(QAccessible::Description).contains(reason))
        faults << QStringLiteral("does not say why (\"%1\")").arg(reason);
    return faults;
}

// Finds the value label by geometry alone: the nearest visible text label that starts to the right
// of the slider, within 48 pixels and roughly on its line. Labels inside the slider's own parent
// widget are not considered. An empty result means that no value is shown.
QString valueTextShownBeside(const QWidget* slider) {
    const QWidget* own = slider->parentWidget();
    if (!own || !slider->isVisible()) return {};
    // Global coordinates, since the slider and the labels usually have different parents and their
    // own positions could not be compared.
    const QRect s(slider->mapToGlobal(QPoint(0, 0)), slider->size());
    const QWidget* window = slider->window();
    const QLabel* nearest = nullptr;
    int nearestGap = 0;
    const auto others = window->findChildren<QSlider*>();
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        if (!label->isVisible() || own->isAncestorOf(label) || label->text().trimmed().isEmpty()) continue;
        // A label with a picture is an icon, not a value.
        if (!label->pixmap().isNull()) continue;
        const QRect l(label->mapToGlobal(QPoint(0, 0)), label->size());
        // QRect::right() is left + width - 1, so a label that touches the slider has a gap of 1.
        // For a slider at x 100 and 200 wide, right() is 299: a label at 347 has a gap of 48 and
        // still counts, one at 348 does not.
        const int gap = l.left() - s.right();
        if (gap < 0 || gap > 48) continue;
        // On the slider's line: within a slider's height of it, its title above included.
        if (l.bottom() < s.top() - s.height() || l.top() > s.bottom() + s.height()) continue;
        // A label over or under another slider (its title, its end label) is no value of this one.
        if (std::any_of(others.cbegin(), others.cend(), [&](const QSlider* other) {
                // Hidden sliders take no labels away, and the slider in question must not rule out
                // its own.
                if (other == slider || !other->isVisible()) return false;
                const QRect o(other->mapToGlobal(QPoint(0, 0)), other->size());
                // Only the horizontal position is compared: a label that starts between 4 pixels
                // left of the other slider and its right edge is taken to belong to that slider.
                return l.left() >= o.left() - 4 && l.left() <= o.right();
            }))
            continue;
        // With equal gaps the label found first stays, since only a smaller gap replaces it.
        if (!nearest || gap < nearestGap) {
            nearest = label;
            nearestGap = gap;
        }
    }
    if (!nearest) return {};
    // The comparison is with what a screen reader hears for the label, so its accessible name is
    // preferred over the raw text, which may contain markup. The query takes a mutable object,
    // hence the cast; nothing is changed through it.
    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(const_cast<QLabel*>(nearest));
    return read ? read->text(QAccessible::Name).trimmed() : nearest->text().trimmed();
}

// True for text of digits, spaces, separators and signs with at least one digit in it: "1,000.5"
// and "-3" are bare, while "50%", "0.75 seconds", "21:30" and empty text are not.
bool isBareNumber(const QString& text) {
    static const QRegularExpression bare(QStringLiteral(R"(^[\s\d.,'+\-\x{2212}]*\d[\s\d.,'+\-\x{2212}]*$)"));
    return bare.match(text).hasMatch();
}

// Handles the sliders that have no shown value text registered; the main audit compares the others
// directly. A slider with a label beside it must read exactly like that label. One without must
// not read as a bare number, unless the page set an accessible value on it.
QStringList sliderValueTextFaults(const std::vector<AuditEntry>& entries) {
    QStringList faults;
    for (const AuditEntry& e : entries) {
        if (e.iface->role() != QAccessible::Slider || !e.widget || !Vistra::shownValueText(e.widget).isEmpty()) continue;
        // A pad of two values (the tinnitus filter's chart) reads both; the
        // labels around it name its axes.
        if (!qobject_cast<const QAbstractSlider*>(e.widget)) continue;
        // With "0.75 s" beside it, a slider that reads "0.75" is a fault here, although the number
        // is right: the two texts are compared whole.
        const QString beside = valueTextShownBeside(e.widget);
        const QString read = e.iface->text(QAccessible::Value).trimmed();
        if (!beside.isEmpty() && read != beside)
            faults << QStringLiteral("slider value read as \"%1\" while \"%2\" shows beside it: ").arg(read, beside) +
                          describe(e.widget, e.iface);
        // Where the page shows no value, the toolkit's bare number says
        // nothing of what it measures (a position, a fraction, a table's
        // step): the value is read in its unit or its own words. A value the
        // page gives the control itself (the text it shows under the title,
        // a number its Part gives) stands.
        else if (beside.isEmpty() && isBareNumber(read) && !Vistra::accessibilityValueOf(e.widget).isValid())
            faults << QStringLiteral("slider value read as the bare number \"%1\", where its row shows none: read it "
                                     "in its unit (\"0.75 seconds\", \"50%\"): ")
                              .arg(read) +
                          describe(e.widget, e.iface);
    }
    return faults;
}

// A stepper says its title, its value and its unit as words are read:
// "Inactivity duration (15.00 seconds)", "Pointer speed (100%)"; never a
// number run into a word ("15.00seconds") nor a zero with a sign ("-0").
QStringList stepperDescriptionFaults(const std::vector<AuditEntry>& entries) {
    // Matches a digit followed directly by a letter, right after an opening parenthesis:
    // "(15.00seconds" matches, while "(15.00 seconds)" and "(100%)" do not, as neither a space nor
    // a percent sign is a letter.
    static const QRegularExpression runTogether(QStringLiteral(R"(\([-\x{2212}]?[\d.,]*\d\p{L})"));
    // Matches a zero with a minus sign, with or without decimals: "(-0)" and "(-0.00 s)". The
    // look-ahead refuses "(-0.5" and "(-0.05", where further digits make it a real negative
    // number.
    static const QRegularExpression signedZero(QStringLiteral(R"(\([-\x{2212}]0(?:[.,]0+)?(?![\d.,]))"));
    QStringList faults;
    for (const AuditEntry& e : entries) {
        // The cast gives null for an entry without a widget too, so both kinds are skipped here.
        if (!qobject_cast<const QAbstractSpinBox*>(e.widget)) continue;
        const QString said = e.iface->text(QAccessible::Description);
        if (runTogether.match(said).hasMatch() || signedZero.match(said).hasMatch())
            faults << QStringLiteral("stepper described as \"%1\": ").arg(said) + describe(e.widget, e.iface);
    }
    return faults;
}

namespace {

// The number a value text says ("100,000 seconds": 100000, "Left 20%": 20)
// and the last digit it shows (1, or 0.001 for "1.125 seconds"); none where
// it says none.
struct SaidNumber {
    double number = 0;
    double unit = 1;
};

// Takes the first number in the text and works out how finely it is written. With a point as the
// decimal sign, "1.125 seconds" gives the digits "1.125": 5 characters, the point at position 1,
// so 5 - 1 - 1 = 3 decimals and a unit of 0.001.
std::optional<SaidNumber> numberSaid(const QString& text) {
    // A time ("21:30") says no one number.
    static const QRegularExpression time(QStringLiteral(R"(\d:\d)"));
    if (text.contains(time)) return std::nullopt;
    // The no-break spaces are accepted inside a number because some locales group thousands with
    // them. An ordinary space ends the number, so the unit or word after it is not drawn in.
    static const QRegularExpression number(QStringLiteral("[-\\x{2212}]?\\d[\\d.,\\x{00A0}\\x{202F}]*"));
    const auto match = number.match(text);
    if (!match.hasMatch()) return std::nullopt;
    QString digits = match.captured(0).trimmed();
    // The typographic minus becomes the ASCII one before parsing, so both spellings of a negative
    // number give the same digits.
    digits.replace(QChar(0x2212), u'-');
    while (!digits.isEmpty() && !digits.back().isDigit()) digits.chop(1);   // "5," ending a sentence
    bool parsed = false;
    // Parsed by the default locale, which decides whether a comma groups thousands or begins the
    // decimals. Text that does not parse counts as saying no number, and the caller then lets it
    // stand.
    const double said = QLocale().toDouble(digits, &parsed);
    if (!parsed) return std::nullopt;
    // Without a decimal point the last digit shown counts whole units.
    const qsizetype point = digits.lastIndexOf(QLocale().decimalPoint());
    return SaidNumber{said, point < 0 ? 1.0 : std::pow(10.0, -double(digits.size() - point - 1))};
}

// Whether value is read as text says it, to the last digit the text shows.
// A slider's side and distance from its middle ("Left 20%") is read with the
// side as its sign.
bool readAsSaid(const QString& text, double value, bool sided) {
    // Returns true whenever there is no number to compare, so this check cannot find a fault in a
    // text of words alone or in a time.
    const std::optional<SaidNumber> said = numberSaid(text);
    if (!said) return true;   // words alone stand
    static const QRegularExpression word(QStringLiteral(R"(\p{L})"));
    // "Left 20%" on a slider at -20 is compared as 20 with 20, since the word carries the side. A
    // text without letters keeps its sign and is compared with the signed value.
    const double read = sided && text.contains(word) ? std::abs(value) : value;
    // The difference must stay below one unit of the last digit shown, which accepts a rounded
    // text and a cut-off one alike: "1.1" stands for 1.16 as well as for 1.14. A whole unit is a
    // fault, and the small factor keeps floating-point error from letting that through.
    return std::abs(said->number - read) < said->unit * (1 - 1e-9);
}

} // namespace

// Checks in turn that the value lies in its range, that its text says the same number, that the
// texts at both ends of the range do, and that the text is the one the range's own function gives.
// The last two apply only to widgets with an AccessibleRange that has such a function.
QStringList valueRangeFaults(const std::vector<AuditEntry>& entries) {
    QStringList faults;
    for (const AuditEntry& e : entries) {
        QAccessibleValueInterface* value = e.iface->valueInterface();
        if (!value || !e.widget) continue;
        // A progress bar that knows no end (busy) reads no value.
        if (auto* bar = qobject_cast<const QProgressBar*>(e.widget); bar && bar->minimum() == bar->maximum()) continue;
        // The three numbers come from the accessibility interface, not from the widget, as these
        // are what a screen reader is given.
        const double current = value->currentValue().toDouble();
        const double minimum = value->minimumValue().toDouble();
        const double maximum = value->maximumValue().toDouble();
        // The slack grows with the span so that rounding in large ranges is forgiven: a range of 0
        // to 100 allows 1e-7. The lower bound covers ranges that are tiny or empty.
        const double slack = std::max(1e-9, std::abs(maximum - minimum) * 1e-9);
        if (current < minimum - slack || current > maximum + slack)
            faults << QStringLiteral("value %1 read outside its range %2 to %3: ").arg(current).arg(minimum).arg(maximum) +
                          describe(e.widget, e.iface);
        // A value is read as the number its text says, in the text's unit,
        // whoever gives the text (the view layer, from the text the row shows
        // or reads; the page itself): a fraction read as "50%" is 50, a
        // position read as "0.9 seconds" 0.9, a table's step its entry, a
        // stepper showing 5,000 ms not 500. A text in words alone stands.
        const bool sided = qobject_cast<const QAbstractSlider*>(e.widget);
        // This is the text as read now. It is compared first with the number, and further down
        // with what textAt gives for that number.
        const QString read = e.iface->text(QAccessible::Value);
        if (!readAsSaid(read, current, sided))
            faults << QStringLiteral("value %1 read while its text says \"%2\": ").arg(current).arg(read) +
                          describe(e.widget, e.iface);
        const Vistra::AccessibleRange* range = Vistra::accessibleRangeOf(e.widget);
        // A value the page set itself replaces the text that textAt would give, so comparing with
        // textAt would report the page's own wording as a fault.
        if (!range || !range->textAt || Vistra::accessibilityValueOf(e.widget).isValid()) continue;
        // So are the ends of its range, whatever value is stored now.
        for (const double end : {minimum, maximum})
            if (const QString atEnd = range->textAt(end); !readAsSaid(atEnd, end, sided))
                faults << QStringLiteral("value %1, an end of its range, read while its text there says \"%2\": ")
                                  .arg(end)
                                  .arg(atEnd) +
                              describe(e.widget, e.iface);
        // An exact comparison, stricter than the numeric one above: it also finds a wrong unit or
        // wording, and a text left over from an earlier value.
        const QString atCurrent = range->textAt(current);
        if (read != atCurrent)
            faults << QStringLiteral("value %1 read with the text \"%2\", which is \"%3\" at that value: ")
                              .arg(current)
                              .arg(read, atCurrent) +
                          describe(e.widget, e.iface);
    }
    return faults;
}

// Returns the width left over on the widget's own line of its parent. Visible children that
// overlap it vertically count, the widget itself among them, and so do the gaps between them. A
// content width of 300 with children of 100 and 80 and a spacing of 10 leaves 300 - 180 - 10 =
// 110. The result is negative when the line is overfull.
int roomBeside(const QWidget* w) {
    const QWidget* row = w->parentWidget();
    if (!row) return 0;
    const QRect mine = w->geometry();
    int used = 0, shown = 0;
    for (const QWidget* other : row->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!other->isVisible() || other->isWindow()) continue;
        const QRect r = other->geometry();
        if (r.bottom() < mine.top() || r.top() > mine.bottom()) continue;   // not on its line
        used += r.width();
        ++shown;
    }
    // A layout may report a negative spacing when it has no single value for it; that counts as
    // none.
    const int spacing = row->layout() ? std::max(0, row->layout()->spacing()) : 0;
    // One gap fewer than there are widgets, and none for an empty line.
    return row->contentsRect().width() - used - spacing * std::max(0, shown - 1);
}

// Looks only at buttons with text and at labels marked with the vistraTitle property; other
// widgets may be as narrow as they like. The tests go from worst to mildest and the first that
// applies is returned, so a widget gives at most one fault.
QString narrowFault(const QWidget* w) {
    if (!w->isVisible() || w->width() <= 0) return {};
    auto* button = qobject_cast<const QAbstractButton*>(w);
    auto* label = qobject_cast<const QLabel*>(w);
    const bool title = label && label->property("vistraTitle").toBool();
    if (!(button && !button->text().isEmpty()) && !title) return {};
    // The minimum size hint is the least width at which the widget says it can be read.
    const int minimum = w->minimumSizeHint().width();
    if (w->width() < minimum)
        return QStringLiteral("%1 px wide, narrower than the %2 px it needs to be read").arg(w->width()).arg(minimum);
    // Wrapped titles need height too: the lines required at the present width are compared with
    // the height given.
    if (title && label->height() < label->heightForWidth(label->width()))
        return QStringLiteral("%1 px high, cut short of the %2 px its lines need")
            .arg(label->height())
            .arg(label->heightForWidth(label->width()));
    // A button below its preferred width is a fault only if its line has the space to spare. At 60
    // pixels with 90 wanted, 30 free pixels make it a fault; with 20 free, the shortened text is
    // accepted.
    const int wanted = w->sizeHint().width();
    if (button && w->width() < wanted && roomBeside(w) >= wanted - w->width())
        return QStringLiteral("drawn elided in %1 px while its row has room for the %2 px it asks for")
            .arg(w->width())
            .arg(wanted);
    return {};
}

// Checks three things: the list of choices is a child, the value reads as the current text, and
// the current choice reads as selected. An editable box returns before the last two, since there
// the text is whatever was typed.
QStringList popUpFaults(QAccessibleInterface* iface, const QComboBox* popUp) {
    QStringList faults;
    // Its list, editable or not: a child read as a list, with an entry per
    // choice it offers.
    QAccessibleInterface* choices = nullptr;
    // The list is recognised by its object being the box's view, not by its position or name. The
    // search stops at the first match.
    for (int i = 0; i < iface->childCount() && !choices; ++i)
        if (QAccessibleInterface* child = iface->child(i); child && child->object() == popUp->view()) choices = child;
    // The role and the table interface are both required, since entries can only be counted and
    // reached through the latter. The counts are compared only when there are choices.
    if (!choices || choices->role() != QAccessible::List || !choices->tableInterface())
        faults << QStringLiteral("its list of choices is not among its children");
    else if (popUp->count() > 0 && choices->tableInterface()->rowCount() != popUp->count())
        faults << QStringLiteral("its list reads %1 entries for its %2 choices")
                      .arg(choices->tableInterface()->rowCount())
                      .arg(popUp->count());
    if (popUp->isEditable()) {
        // Its field is read on its own: it says which pop-up it is.
        QAccessibleInterface* field = popUp->lineEdit() ? QAccessible::queryAccessibleInterface(popUp->lineEdit()) : nullptr;
        if (field && !hasName(field)) faults << QStringLiteral("its text field has no name");
        return faults;
    }
    const QString shown = popUp->currentText();
    if (iface->text(QAccessible::Value) != shown)
        faults << QStringLiteral("value read as \"%1\" while \"%2\" shows").arg(iface->text(QAccessible::Value), shown);
    // With an index below 0 nothing is chosen, so no entry has to read as selected.
    if (popUp->currentIndex() < 0) return faults;
    QAccessibleInterface* list = iface->childCount() > 0 ? iface->child(0) : nullptr;
    QAccessibleTableInterface* table = list ? list->tableInterface() : nullptr;
    // The index of the current choice is used as the row, in the first column.
    QAccessibleInterface* chosen = table ? table->cellAt(popUp->currentIndex(), 0) : nullptr;
    if (!chosen || !chosen->state().selected) faults << QStringLiteral("its list does not read \"%1\" as selected").arg(shown);
    return faults;
}

// Builds the property requests a screen reader could make about this element and asks the bus
// guard which of them it answers itself. A request it passes on is a fault if the element lacks
// the interface the toolkit would answer it through.
QStringList foreignPropertyFaults(QAccessibleInterface* iface) {
    // Each interface's properties, and whether the element has what the
    // toolkit answers them through.
    using Has = bool (*)(QAccessibleInterface*);
    // The last member of each row says whether the toolkit can answer for a given element. Where
    // it returns true for every element the row cannot give a fault; where it returns false for
    // every element, any request passed on is one. To cover another property, add it to the row of
    // its interface.
    static const struct {
        const char* interface;
        std::vector<const char*> properties;
        Has has;
    } asked[] = {
        {"Accessible", {"Name", "Description", "Parent", "ChildCount", "Locale"}, [](QAccessibleInterface*) { return true; }},
        {"Application", {"ToolkitName", "Version", "Id"},
         [](QAccessibleInterface* i) { return i->role() == QAccessible::Application; }},
        {"Action", {"NActions"}, [](QAccessibleInterface*) { return true; }},
        {"Text", {"CharacterCount", "CaretOffset"}, [](QAccessibleInterface* i) { return i->textInterface() != nullptr; }},
        {"EditableText", {"CharacterCount"}, [](QAccessibleInterface* i) { return i->editableTextInterface() != nullptr; }},
        {"Value", {"CurrentValue", "MinimumValue", "MaximumValue", "MinimumIncrement", "Text"},
         [](QAccessibleInterface* i) { return i->valueInterface() != nullptr; }},
        {"Table", {"NRows", "NColumns", "Caption", "Summary", "NSelectedRows"},
         [](QAccessibleInterface* i) { return i->tableInterface() != nullptr; }},
        {"TableCell", {"Position", "RowSpan", "Table"}, [](QAccessibleInterface* i) { return i->tableCellInterface() != nullptr; }},
        {"Image", {"ImageDescription"}, [](QAccessibleInterface* i) { return i->imageInterface() != nullptr; }},
        {"Selection", {"NSelectedChildren"}, [](QAccessibleInterface*) { return false; }},
        {"Document", {"PageCount"}, [](QAccessibleInterface*) { return false; }},
        {"Collection", {"Nothing"}, [](QAccessibleInterface*) { return false; }},
    };
    QStringList faults;
    // Each element has an object path that ends in its unique id, and the requests have to name
    // that path to be taken as being about this element.
    const QString path =
        QStringLiteral("/org/a11y/atspi/accessible/%1").arg(QAccessible::uniqueId(iface));
    for (const auto& [interface, properties, has] : asked)
        for (const char* property : properties) {
            QDBusMessage get = QDBusMessage::createMethodCall(QStringLiteral("org.a11y.atspi"), path,
                                                              QStringLiteral("org.freedesktop.DBus.Properties"),
                                                              QStringLiteral("Get"));
            get.setArguments({QStringLiteral("org.a11y.atspi.") + QLatin1String(interface), QLatin1String(property)});
            // An invalid message, which is what a default-constructed QDBusMessage is, stands for
            // the guard having no answer of its own. An error reply has another type and counts as
            // an answer.
            const bool passedOn = Vistra::AccessibilityBusGuard::ownAnswer(get).type() == QDBusMessage::InvalidMessage;
            if (passedOn && !has(iface))
                faults << QStringLiteral("%1.%2 asked over the bus reaches the toolkit, which lacks that interface")
                              .arg(QLatin1String(interface), QLatin1String(property));
        }
    return faults;
}

// Tells two kinds of emptiness apart: no value means that this is not a text field, while an empty
// string means a field that shows nothing and must read as empty.
std::optional<QString> shownFieldText(const QWidget* w, QAccessibleInterface* iface) {
    if (!w) return std::nullopt;
    // displayText gives what is on screen, so a password field is expected to read as its masking
    // characters and not as its contents.
    if (auto* line = qobject_cast<const QLineEdit*>(w)) return line->displayText();
    if (auto* text = qobject_cast<const QTextEdit*>(w)) return text->toPlainText();
    if (auto* plain = qobject_cast<const QPlainTextEdit*>(w)) return plain->toPlainText();
    // Fields drawn from other widgets are known by their role alone. Their text is put together
    // from the labels visible inside them, joined by spaces in the order findChildren gives them.
    const QAccessible::Role role = iface ? iface->role() : QAccessible::NoRole;
    if (role != QAccessible::EditableText && role != QAccessible::HotkeyField) return std::nullopt;
    QStringList shown;
    for (const QLabel* label : w->findChildren<QLabel*>())
        if (label->isVisibleTo(w) && !label->text().isEmpty()) shown << label->text();
    return shown.join(u' ');
}

// Returns at most one fault. Hidden fields are skipped; a visible field without a text interface
// fails even when it is empty, since its text could not be read at all.
QStringList fieldTextFaults(QAccessibleInterface* iface, const QWidget* w) {
    const std::optional<QString> shown = shownFieldText(w, iface);
    if (!shown || !w->isVisible()) return {};
    QAccessibleTextInterface* text = iface->textInterface();
    if (!text) return {QStringLiteral("field shows \"%1\" and has no text interface").arg(*shown)};
    // Reads the whole field through the text interface, the way a screen reader does, not through
    // the name or the value.
    const QString read = text->text(0, text->characterCount());
    if (read != *shown) return {QStringLiteral("field text read as \"%1\" while \"%2\" shows").arg(read, *shown)};
    return {};
}

} // namespace AccessibilityAuditDetail

namespace AccessibilityAuditDetail {

// For each shown list that is locked by itself, by a widget around it or in its selection only,
// the list must give a reason and every cell must read as disabled. Otherwise a screen reader
// would offer rows that cannot be changed.
QStringList lockedListRowFaults(QWidget* root) {
    QStringList faults;
    QList<QAbstractItemView*> views = root->findChildren<QAbstractItemView*>();
    // findChildren returns descendants only, so a root that is a view itself has to be added.
    if (auto* self = qobject_cast<QAbstractItemView*>(root)) views << self;
    for (QAbstractItemView* view : views) {
        if (!view->isVisible() || !view->model()) continue;
        const bool locked = Vistra::isLockedControl(view) || Vistra::isWithinLockedWidget(view) ||
                            Vistra::isSelectionLocked(view);
        if (!locked) continue;
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(view);
        QAccessibleTableInterface* table = list ? list->tableInterface() : nullptr;
        if (!table) continue;
        QString reason = lockReasonAround(view);
        if (reason.isEmpty() && Vistra::isLockedControl(view)) reason = view->accessibleDescription();
        // A list with only its selection locked need not count as a locked control, in which case
        // the search above passes it by. Its own description is then taken as the reason.
        if (reason.isEmpty() && Vistra::isSelectionLocked(view)) reason = view->accessibleDescription();
        // Built once per list and reused for its cells, as a long list may add many faults.
        const QString what = describe(view, list);
        if (reason.trimmed().isEmpty()) faults << QStringLiteral("locked list that does not say why: ") + what;
        // Goes through the accessible table rather than the model, since it is the reading of each
        // cell that counts. Cells the table does not provide are passed over.
        for (int r = 0; r < table->rowCount(); ++r)
            for (int c = 0; c < table->columnCount(); ++c) {
                QAccessibleInterface* cell = table->cellAt(r, c);
                if (cell && !cell->state().disabled)
                    faults << QStringLiteral("row %1 (\"%2\") of a locked list reads as available: ")
                                      .arg(r)
                                      .arg(cell->text(QAccessible::Name)) +
                                  what;
            }
    }
    return faults;
}

// The lists and tables shown under root (root too), each with its model.
QList<QAbstractItemView*> shownItemViews(QWidget* root) {
    // Used wherever rows are visited or changed, so that these checks agree on which views count.
    // The root is added by hand because findChildren leaves it out.
    QList<QAbstractItemView*> views = root->findChildren<QAbstractItemView*>();
    if (auto* self = qobject_cast<QAbstractItemView*>(root)) views << self;
    views.removeIf([](QAbstractItemView* view) { return !view->isVisible() || !view->model(); });
    return views;
}

// Calls visit for each cell in row order, view by view. A view without a table interface gives no
// calls, and the interface passed to visit is never null.
void forEachShownCell(QWidget* root,
                      const std::function<void(QAbstractItemView* view, QAccessibleInterface* list, int row,
                                               QAccessibleInterface* cell)>& visit) {
    for (QAbstractItemView* view : shownItemViews(root)) {
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(view);
        QAccessibleTableInterface* table = list ? list->tableInterface() : nullptr;
        for (int r = 0; table && r < table->rowCount(); ++r)
            for (int c = 0; c < table->columnCount(); ++c)
                if (QAccessibleInterface* cell = table->cellAt(r, c)) visit(view, list, r, cell);
    }
}

// Makes two passes over the cells. The first counts how often the administrator text turns up
// inside rows, where once for the whole list is wanted. The second takes the reasons of the locked
// controls in each row and finds rows that are named by one or repeat one underneath.
QStringList lockReasonInRowFaults(QWidget* root) {
    // Whether text is why one of the locked controls says it is locked (the
    // whole description, or its last sentence).
    const auto saysWhy = [](const QString& text, const QStringList& reasons) {
        // With the reason "Dims the screen. Locked here", both the whole text and "Locked here"
        // match. The ". " in front keeps a text from matching in the middle of a sentence.
        const QString t = text.trimmed();
        if (t.isEmpty()) return false;
        for (const QString& reason : reasons)
            if (reason == t || reason.endsWith(QStringLiteral(". ") + t)) return true;
        return false;
    };
    QStringList faults;
    // Where the rows of each list say why management locks it: in a row's
    // description, or a description or text of what a row holds.
    const QString forcedReason = setByAdministratorText();
    // times counts texts and rows counts distinct rows, so a row with the reason in its
    // description and in a label adds 2 to the first and 1 to the second.
    struct Said {
        QAccessibleInterface* list = nullptr;
        int times = 0;
        QSet<int> rows;
    };
    // Keyed by pointer, so the order of these faults follows addresses and not the order on
    // screen.
    std::map<QAbstractItemView*, Said> saidInRows;
    forEachShownCell(root, [&](QAbstractItemView* view, QAccessibleInterface* list, int r, QAccessibleInterface* cell) {
        // Creates the record on the first cell of a view, whether or not any text is found; the
        // report below therefore tests times.
        Said& said = saidInRows[view];
        said.list = list;
        const auto count = [&](const QString& text) {
            if (!text.contains(forcedReason)) return;
            ++said.times;
            said.rows.insert(r);
        };
        count(cell->text(QAccessible::Description));
        // Where a cell holds a widget, that widget is read as its first child. A cell of plain
        // text has none, and counting its description is then enough.
        QAccessibleInterface* held = cell->childCount() > 0 ? cell->child(0) : nullptr;
        auto* within = held ? qobject_cast<QWidget*>(held->object()) : nullptr;
        if (!within) return;
        QList<QWidget*> parts = within->findChildren<QWidget*>();
        parts.prepend(within);
        for (QWidget* part : parts) {
            // isVisibleTo asks whether a part would show if the row did, so rows scrolled out of
            // sight are still searched. The row's own widget is let through without that test.
            if (!part->isVisibleTo(within) && part != within) continue;
            // A label counts by the text it shows and any other part by the description it reads.
            if (auto* label = qobject_cast<QLabel*>(part)) count(label->text());
            else if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(part))
                count(iface->text(QAccessible::Description));
        }
    });
    for (const auto& [view, said] : saidInRows)
        if (said.times > 0)
            faults << QStringLiteral("says why it is locked %1 times in %2 of its rows, not once for the list: ")
                              .arg(said.times)
                              .arg(said.rows.size()) +
                          describe(view, said.list);
    forEachShownCell(root, [&](QAbstractItemView* view, QAccessibleInterface* list, int r, QAccessibleInterface* cell) {
        QAccessibleInterface* inside = cell->childCount() > 0 ? cell->child(0) : nullptr;
        auto* holder = inside ? qobject_cast<QWidget*>(inside->object()) : nullptr;
        if (!holder) return;
        QStringList reasons;
        int lockedBottom = 0;   // below the locked controls, in the holder
        for (QWidget* w : holder->findChildren<QWidget*>())
            if (Vistra::isLockedControl(w) && !w->accessibleDescription().trimmed().isEmpty()) {
                reasons << w->accessibleDescription().trimmed();
                // The lower edge of the lowest locked control, in the holder's coordinates: one at
                // y 10 with a height of 20 gives 30. A label starting at 30 or further down is
                // under the row, one higher up is beside the controls and accepted.
                lockedBottom = std::max(lockedBottom, w->mapTo(holder, QPoint(0, w->height())).y());
            }
        // Without a locked control that has a description there is no reason for this row to
        // repeat.
        if (reasons.isEmpty()) return;
        const QString name = cell->text(QAccessible::Name);
        const QString what = QStringLiteral("row %1 (\"%2\") of ").arg(r).arg(name.left(80)) + describe(view, list);
        // The name of a row is heard each time it is reached, so it should tell the row apart; a
        // reason shared by many rows cannot do that.
        if (saysWhy(name, reasons)) faults << QStringLiteral("named by why it is locked: ") + what;
        // Under the row: a row the height of a line (a table's) may say it beside its title.
        for (const QLabel* label : holder->findChildren<QLabel*>())
            if (label->isVisibleTo(holder) && saysWhy(label->text(), reasons) &&
                label->mapTo(holder, QPoint(0, 0)).y() >= lockedBottom) {
                faults << QStringLiteral("shows why it is locked (\"%1\") under the row: ").arg(label->text()) + what;
                break;
            }
    });
    return faults;
}

// Where Tab stops on text that is nothing but a link, a screen reader hears
// that link, not text holding it.
QStringList textTabStopFaults(QWidget* root, const std::set<const QWidget*>& stops) {
    QStringList faults;
    for (const QWidget* stop : stops) {
        // The stops cover the whole window, so those outside root are dropped here.
        if (stop != root && !root->isAncestorOf(stop)) continue;
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(const_cast<QWidget*>(stop));
        if (!iface || iface->role() != QAccessible::StaticText) continue;
        QStringList links;
        for (int i = 0; i < iface->childCount(); ++i)
            if (QAccessibleInterface* child = iface->child(i); child && child->role() == QAccessible::Link)
                links << child->text(QAccessible::Name).trimmed();
        // Links named "Terms" and "Privacy" join to "Terms Privacy"; a text with exactly that name
        // is nothing but its links and is a fault. "See Terms" has words of its own and may take
        // the stop.
        if (!links.isEmpty() && links.join(u' ') == iface->text(QAccessible::Name).trimmed())
            faults << QStringLiteral("Tab stops on text, not on its link: ") + describe(stop, iface);
    }
    return faults;
}

// Gathers three kinds of naming fault: pop-up entries without a name, rows that read a button's
// title along with their content, and menu buttons named after the item now chosen.
QStringList misnamedFaults(QWidget* root) {
    QStringList faults;
    // The entries of every pop-up's list: each named (a separator reads as one).
    QList<QComboBox*> popUps = root->findChildren<QComboBox*>();
    if (auto* self = qobject_cast<QComboBox*>(root)) popUps << self;
    for (QComboBox* popUp : popUps) {
        if (!popUp->isVisible()) continue;
        QAccessibleInterface* list = popUp->view() ? QAccessible::queryAccessibleInterface(popUp->view()) : nullptr;
        QAccessibleTableInterface* table = list ? list->tableInterface() : nullptr;
        if (!table) continue;
        // Hidden rows can be asked for only on a QListView. With another kind of view the pointer
        // is null and each row is checked.
        const auto* rows = qobject_cast<const QListView*>(popUp->view());
        for (int r = 0; r < table->rowCount(); ++r) {
            if (rows && rows->isRowHidden(r)) continue;   // not offered
            QAccessibleInterface* entry = table->cellAt(r, 0);
            if (entry && entry->role() == QAccessible::ListItem && entry->text(QAccessible::Name).trimmed().isEmpty())
                faults << QStringLiteral("entry %1 of a pop-up's list without a name: ").arg(r) + describe(popUp);
        }
    }
    // Rows of lists and tables: named by what they show, not with the
    // titles of the buttons in them.
    QList<QAbstractItemView*> views = root->findChildren<QAbstractItemView*>();
    for (QAbstractItemView* view : views) {
        if (!view->isVisible() || !view->model()) continue;
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(view);
        QAccessibleTableInterface* table = list ? list->tableInterface() : nullptr;
        if (!table) continue;
        for (int r = 0; r < table->rowCount(); ++r)
            for (int c = 0; c < table->columnCount(); ++c) {
                QAccessibleInterface* cell = table->cellAt(r, c);
                // Only a cell with exactly one child, itself a widget, is taken as a row built
                // from a widget.
                QAccessibleInterface* holder = cell && cell->childCount() == 1 ? cell->child(0) : nullptr;
                QWidget* inside = holder ? widgetOf(holder) : nullptr;
                if (!inside) continue;
                const QString name = cell->text(QAccessible::Name).trimmed();
                for (QAbstractButton* button : inside->findChildren<QAbstractButton*>()) {
                    if (!button->isVisibleTo(inside)) continue;
                    QAccessibleInterface* b = QAccessible::queryAccessibleInterface(button);
                    const QString title = b ? b->text(QAccessible::Name).trimmed() : QString();
                    // A row named by nothing but the title is accepted, since a row may consist of
                    // just that button.
                    if (title.isEmpty() || name == title) continue;
                    // The space makes it a whole word at either end: "Printer Remove" with a
                    // button "Remove" is a fault, "Printer Removed" is not.
                    if (name.endsWith(u' ' + title) || name.startsWith(title + u' '))
                        faults << QStringLiteral("row \"%1\" read with the title of its button \"%2\": ").arg(name, title) +
                                      describe(view, list);
                }
            }
    }
    // A menu button named as one of its own items: named by its choice, not
    // by what it chooses.
    for (QMenu* menu : root->findChildren<QMenu*>()) {
        // The menus are found through their parent; one whose parent is not a visible button is
        // not judged here.
        auto* button = qobject_cast<QAbstractButton*>(menu->parentWidget());
        if (!button || !button->isVisible()) continue;
        QAccessibleInterface* b = QAccessible::queryAccessibleInterface(button);
        const QString name = b ? b->text(QAccessible::Name).trimmed() : QString();
        if (name.isEmpty()) continue;
        // Ampersands are stripped first, because "&Large" in an action is read as "Large".
        // Separators and disabled items are not compared.
        for (QAction* action : menu->actions())
            if (!action->isSeparator() && action->isEnabled() && QString(action->text()).remove(u'&').trimmed() == name)
                faults << QStringLiteral("menu button named as its item \"%1\": ").arg(name) + describe(button, b);
    }
    return faults;
}

} // namespace AccessibilityAuditDetail

::testing::AssertionResult passesAccessibilityAudit(QWidget* root, const Vistra::Inspector& inspector,
                                                    const QStringList& forcedKeys) {
    using namespace AccessibilityAuditDetail;
    if (!root) return ::testing::AssertionFailure() << "accessibility audit: nothing to audit";
    // Geometry as the user sees it: what the last changes asked to be laid
    // out is laid out first.
    Vistra::layOutPending();
    // Each check adds to this list and none stops at its first fault, so one run reports
    // everything that is wrong.
    QStringList faults;
    std::vector<AuditEntry> entries;
    // The entries keep raw interface and widget pointers until the function ends. Anything added
    // below that uses them must not rebuild or delete widgets.
    walk(QAccessible::queryAccessibleInterface(root), -1, entries);
    const std::set<const QWidget*> stops = tabStops(root);

    for (std::size_t i = 0; i < entries.size(); ++i) {
        const AuditEntry& e = entries[i];
        const QAccessible::Role role = e.iface->role();
        const QString what = describe(e.widget, e.iface);

        if (isInteractiveRole(role)) {
            // A name is needed whether or not the control is enabled; the Tab stop is asked only
            // of enabled ones.
            if (!hasName(e.iface)) faults << QStringLiteral("control without a name: ") + what;
            if (e.widget && e.widget->isEnabled() && !reachable(e.widget, stops))
                faults << QStringLiteral("control Tab cannot reach: ") + what;
        }

        if (role == QAccessible::Heading) {
            if (e.iface->text(QAccessible::Name).trimmed().isEmpty())
                faults << QStringLiteral("heading without text: ") + describe(e.widget);
            // Its section: the nearest ancestor holding more than the heading.
            int section = e.parent;
            // Compares subtree sizes: an ancestor at most one larger than the heading's subtree
            // holds nothing but the heading and itself. A heading at 5 with end 6 has size 1. A
            // wrapper at 4 with end 6 has size 2 and is climbed past; a layout at 2 with end 9 has
            // size 7 and is the section.
            while (section >= 0 && entries[std::size_t(section)].end - section <= e.end - int(i) + 1)
                section = entries[std::size_t(section)].parent;
            const QRect heading = e.iface->rect();
            if (section >= 0 && heading.isValid()) {
                // These are the elements of the section that are read before the heading.
                for (int j = section + 1; j < int(i); ++j) {
                    const AuditEntry& before = entries[std::size_t(j)];
                    if (before.end > int(i)) continue;   // an ancestor of the heading
                    const QRect r = before.iface->rect();
                    // An element starting at or below the heading's lower edge is seen after it,
                    // so reading it first is the wrong order. Empty rectangles have no place on
                    // screen and are skipped, and one such element per heading is reported.
                    if (r.isValid() && !r.isEmpty() && r.top() >= heading.bottom()) {
                        faults << QStringLiteral("heading read after its content: ") + what +
                                      QStringLiteral(" after ") + describe(before.widget, before.iface);
                        break;
                    }
                }
            }
        }

        // A control locked with the view around it reads as its row does.
        if (isInteractiveRole(role) && e.widget && Vistra::isWithinLockedWidget(e.widget))
            for (const QString& fault : lockedPartFaults(e.iface, e.widget))
                faults << QStringLiteral("locked control %1: ").arg(fault) + what;
        // A field's text, forced or not, is read as it shows.
        for (const QString& fault : fieldTextFaults(e.iface, e.widget)) faults << fault + QStringLiteral(": ") + what;
        // The role is tested as well, so a combo box exposed as some other kind of element is not
        // held to the pop-up rules.
        if (auto* popUp = qobject_cast<QComboBox*>(e.widget); popUp && role == QAccessible::ComboBox)
            for (const QString& fault : popUpFaults(e.iface, popUp))
                faults << QStringLiteral("pop-up %1: ").arg(fault) + what;
        // A slider that shows its value beside it is read as it shows it.
        if (e.widget && !Vistra::shownValueText(e.widget).isEmpty()) {
            const QString shown = Vistra::shownValueText(e.widget);
            const QString read = e.iface->text(QAccessible::Value);
            if (read != shown)
                faults << QStringLiteral("value read as \"%1\" while \"%2\" shows: ").arg(read, shown) + what;
        }
        // A number: read in the row's own units, as the row shows it.
        else if (QAccessibleValueInterface* value = e.iface->valueInterface(); value && e.widget) {
            // The row gives the number the page works with, a source independent of the control's
            // own interface.
            const Vistra::Row row = inspector.rowForControl(e.widget);
            bool numeric = false;
            // numeric stays false when there is no row or its value is not a number, and the
            // comparisons below are then skipped.
            const double shown = row.exists() ? row.value().toDouble(&numeric) : 0;
            const QString text = e.iface->text(QAccessible::Value);
            // A slider read in a unit of its text ("50%" for 0.5, "0.9
            // seconds" for a position, a table's entry for a step) is read in
            // the numbers its text says (valueRangeFaults), not its row's.
            const bool sliderInUnits = qobject_cast<const QAbstractSlider*>(e.widget) && !isBareNumber(text);
            if (numeric && !sliderInUnits) {
                const double current = value->currentValue().toDouble();
                const double step = value->minimumStepSize().toDouble();
                // Half a step separates one position from the next: with steps of 0.1, a
                // difference of up to 0.05 passes. A control that reports no step has to match
                // almost exactly.
                const double tolerance = std::max(1e-6, step > 0 ? step / 2 : 1e-6);
                if (std::abs(current - shown) > tolerance)
                    faults << QStringLiteral("value %1 exposed for %2 shown: ").arg(current).arg(shown) + what;
                else if (current < value->minimumValue().toDouble() || current > value->maximumValue().toDouble())
                    faults << QStringLiteral("value %1 outside its exposed range: ").arg(current) + what;
                // Takes the first number in the text, along with spaces and separators inside it,
                // which allows for grouped thousands.
                static const QRegularExpression number(QStringLiteral(R"([-−]?\d[\d.,\s]*)"));
                const auto match = number.match(text);
                bool parsed = false;
                // A text without any number leaves parsed false. That is a fault below unless the
                // page supplied the wording itself.
                const double read = match.hasMatch() ? QLocale().toDouble(match.captured(0).trimmed(), &parsed) : 0;
                // A page may give the control a spoken value of its own in
                // words (a named level): that text stands. A bare number must
                // still be the one shown.
                static const QRegularExpression word(QStringLiteral(R"(\p{L})"));
                const bool spokenByThePage =
                    Vistra::accessibilityValueOf(e.widget).isValid() && text.contains(word);
                if (!spokenByThePage && (!parsed || std::abs(read - shown) > tolerance))
                    faults << QStringLiteral("value text \"%1\" for %2 shown: ").arg(text).arg(shown) + what;
            }
        }
    }

    // Controls drawn over each other: neither can be read or hit where it
    // shows. Nested controls (a check box in a group box) are one inside
    // the other, not over it.
    std::vector<std::pair<const AuditEntry*, QRect>> shown;
    for (const AuditEntry& e : entries) {
        if (!e.widget || !e.widget->isVisible() || !isInteractiveRole(e.iface->role())) continue;
        // Where it shows: its own rectangle clipped by every widget around
        // it (a row scrolled under a sheet's buttons is hidden, not over them).
        QRect r(e.widget->mapToGlobal(QPoint(0, 0)), e.widget->size());
        for (const QWidget* p = e.widget->parentWidget(); p && !r.isEmpty(); p = p->parentWidget())
            r &= QRect(p->mapToGlobal(QPoint(0, 0)), p->size());
        if (r.isEmpty()) continue;
        for (const auto& [other, otherRect] : shown) {
            const QRect both = r.intersected(otherRect);
            // Overlaps less than 3 pixels wide or high are let through, as frames of neighbouring
            // controls may touch.
            if (both.width() < 3 || both.height() < 3) continue;
            if (e.widget->isAncestorOf(other->widget) || other->widget->isAncestorOf(e.widget)) continue;
            faults << QStringLiteral("controls drawn over each other: ") + describe(e.widget, e.iface) + QStringLiteral(" and ") +
                          describe(other->widget, other->iface);
        }
        shown.emplace_back(&e, r);
    }

    // Controls and titles narrower than they need to be read.
    for (const AuditEntry& e : entries)
        if (e.widget)
            if (const QString fault = narrowFault(e.widget); !fault.isEmpty())
                faults << QStringLiteral("cut: ") + describe(e.widget, e.iface) + QStringLiteral(", ") + fault;

    // These three reuse the entries; the checks after them search root again, because walk does
    // not go inside lists and other controls.
    faults << sliderValueTextFaults(entries);
    faults << stepperDescriptionFaults(entries);
    faults << valueRangeFaults(entries);
    faults << lockedListRowFaults(root);
    faults << lockReasonInRowFaults(root);
    faults << misnamedFaults(root);
    faults << textTabStopFaults(root, stops);
    {
        // Every element a screen reader can reach, cells and open menus too.
        std::vector<QAccessibleInterface*> all;
        // walkAll goes inside controls as well, so cells and list entries missing from the entries
        // are covered here.
        walkAll(QAccessible::queryAccessibleInterface(root), all);
        for (QAccessibleInterface* element : all) {
            for (const QString& fault : foreignPropertyFaults(element))
                faults << QStringLiteral("bus question %1: ").arg(fault) + describe(widgetOf(element), element);
            // An entry of any list (a separator reads as one) says what it is.
            if (element->role() == QAccessible::ListItem && element->text(QAccessible::Name).trimmed().isEmpty())
                faults << QStringLiteral("list entry without a name: ") + describe(widgetOf(element), element);
        }
    }
    // Each forced key must lead to a row that refuses changes, reads as unavailable, can still be
    // reached with Tab, and both says and shows why.
    for (const QString& key : forcedKeys) {
        const Vistra::Row row = inspector.row(key);
        if (!row.exists()) {
            faults << QStringLiteral("forced row not found: ") + key;
            continue;
        }
        QWidget* control = row.control();
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control);
        const QString what = describe(control, iface);
        if (!row.isDisabled()) faults << QStringLiteral("forced row not locked (takes changes): ") + what;
        if (!iface || !iface->state().disabled)
            faults << QStringLiteral("forced row not read as unavailable: ") + what;
        // The stops contain only enabled widgets, so a forced control has to be locked in another
        // way than by disabling its widget. Otherwise Tab would pass it by and its reason would
        // not be heard.
        if (!control->isVisibleTo(root) || !reachable(control, stops))
            faults << QStringLiteral("forced row not a Tab stop: ") + what;
        // The visible reason is examined only once there is a spoken one, so a control missing
        // both gives one fault, not two.
        if (!iface || iface->text(QAccessible::Description).trimmed().isEmpty())
            faults << QStringLiteral("forced row does not say why it is locked: ") + what;
        else if (!showsWhyItIsLocked(control))
            faults << QStringLiteral("forced row does not show why it is locked (tooltip and text under it): ") + what;
    }

    if (faults.isEmpty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "accessibility audit of " << describe(root).toStdString() << ":\n  "
                                         << faults.join(QStringLiteral("\n  ")).toStdString();
}

namespace AccessibilityAuditDetail {

// Finds the button that stands for the focused control: the control itself if it is a plain
// button, else the only visible plain button in the closest widget around it that has any. The
// view itself is not searched, and a null control gives null.
QAbstractButton* openingButton(const QWidget* view, QWidget* control) {
    auto* own = qobject_cast<QAbstractButton*>(control);
    if (own && !own->isCheckable()) return own;
    for (QWidget* around = control; around && around != view; around = around->parentWidget()) {
        QAbstractButton* only = nullptr;
        for (QAbstractButton* b : around->findChildren<QAbstractButton*>()) {
            // Checkable buttons change a state rather than open something, so they are no
            // candidates.
            if (b->isCheckable() || !b->isVisible()) continue;
            // Two candidates leave it open which one is meant. Climbing further would not help,
            // since every wider widget contains both.
            if (only) return nullptr;
            only = b;
        }
        if (only) return only;
    }
    return nullptr;
}

} // namespace AccessibilityAuditDetail

::testing::AssertionResult passesRevealedSheetNameAudit(Vistra::HostingWidget& view, const QString& pageTitle,
                                                        SheetNamesByOpener* known,
                                                        const QString& context) {
    using namespace AccessibilityAuditDetail;
    // Compares the title of a sheet that is already open with the title the same sheet gets when
    // its button opens it. Without an open sheet there is nothing to compare and the audit passes.
    Vistra::Inspector inspect(view);
    if (!inspect.sheet().isOpen()) return ::testing::AssertionSuccess();
    const QString revealed = inspect.sheet().window()->windowTitle();
    // A sheet named like the page, or not at all, fails at once; the comparison by pressing is not
    // needed for that.
    if (revealed.isEmpty() || revealed == pageTitle)
        return ::testing::AssertionFailure() << "its sheet is named \"" << revealed.toStdString() << '"';
    // With several sheets open only the name test above applies, and nothing is closed.
    if (inspect.openSheetCount() > 1) return ::testing::AssertionSuccess();
    // Closing the sheet should bring the focus back to the row that opens it, which is how the
    // opener is found. Queued work has to finish first, or the focus could be read too early. The
    // sheet stays closed when the title comes from known; pressing the button may leave one open.
    inspect.sheet().cancel();
    settleQueue();
    QWidget* focus = view.window()->focusWidget();
    QAbstractButton* opener = openingButton(&view, focus);
    if (!opener)
        return ::testing::AssertionFailure() << "the focus is not on the row that opens its sheet but on "
                                             << (focus ? describe(focus).toStdString() : std::string("nothing"));
    // The key is made before the click, so the button is not needed again should the click rebuild
    // its row.
    const SheetNamesByOpener::Opener which = SheetNamesByOpener::opener(opener, context);
    std::optional<QString> pressed;
    // There are two levels here: a null pointer means that this opener has not been tried, while a
    // pointer to an empty optional means that it was and opened no sheet.
    if (const std::optional<QString>* name = known ? known->find(which) : nullptr) {
        pressed = *name;
    } else {
        opener->click();
        settleQueue();
        if (inspect.sheet().isOpen()) pressed = inspect.sheet().window()->windowTitle();
        // Stored even when no sheet opened, so the same button is not pressed again for later
        // sheets.
        if (known) known->remember(which, pressed);
    }
    if (!pressed) return ::testing::AssertionSuccess();   // its button opens something else (an alert)
    if (*pressed == revealed) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "its sheet is named \"" << revealed.toStdString() << "\", and \""
                                         << pressed->toStdString() << "\" when its button opens it";
}

namespace {

// An audit of the accessible entries under root: what faults finds in them.
::testing::AssertionResult entryAudit(QWidget* root, const char* what,
                                      QStringList (*faultsOf)(const std::vector<AccessibilityAuditDetail::AuditEntry>&)) {
    using namespace AccessibilityAuditDetail;
    // Runs one check of the entries by itself, with the same layout step and tree walk as the full
    // audit, so its faults agree with the full audit's.
    if (!root) return ::testing::AssertionFailure() << what << ": nothing to audit";
    // Needed before the walk because a check may go by position, as the search for a label beside
    // a slider does.
    Vistra::layOutPending();
    std::vector<AuditEntry> entries;
    walk(QAccessible::queryAccessibleInterface(root), -1, entries);
    const QStringList faults = faultsOf(entries);
    if (faults.isEmpty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << what << " of " << describe(root).toStdString() << ":\n  "
                                         << faults.join(QStringLiteral("\n  ")).toStdString();
}

} // namespace

::testing::AssertionResult passesValueRangeAudit(QWidget* root) {
    return entryAudit(root, "value range audit", AccessibilityAuditDetail::valueRangeFaults);
}

::testing::AssertionResult passesSliderValueTextAudit(QWidget* root) {
    return entryAudit(root, "slider value text audit", AccessibilityAuditDetail::sliderValueTextFaults);
}

::testing::AssertionResult passesClassicAccessibilityAudit(QWidget* root) {
    // An Inspector needs a hosting widget to look into. This one holds a single text and none of
    // root's controls, so the comparisons with row values do not apply to them, and no forced keys
    // are passed.
    Vistra::HostingWidget noRows([] { return Vistra::View(Vistra::Text(Vistra::verbatim(QString()))); });
    return passesAccessibilityAudit(root, Vistra::Inspector(noRows));
}

namespace AccessibilityAuditDetail {

// Unlike walk this goes inside controls too, so cells, entries and open menus are included.
// Invisible branches are dropped whole, and the depth limit stops the recursion if the interfaces
// ever form a loop.
void walkAll(QAccessibleInterface* iface, std::vector<QAccessibleInterface*>& out, int depth) {
    if (!iface || !iface->isValid() || iface->state().invisible || depth > 64) return;
    out.push_back(iface);
    for (int i = 0; i < iface->childCount(); ++i) walkAll(iface->child(i), out, depth + 1);
}

// Null for elements that are not widgets, such as list cells and entries, as well as for a null
// interface.
QWidget* widgetOf(QAccessibleInterface* iface) {
    QObject* object = iface ? iface->object() : nullptr;
    return object && object->isWidgetType() ? static_cast<QWidget*>(object) : nullptr;
}

// Asks the widget, its accessible state and its lock separately, because a locked control can
// still be an enabled widget. The audits that run actions use this to leave such controls alone.
bool isOperable(QAccessibleInterface* iface) {
    QWidget* w = widgetOf(iface);
    if (!w || !w->isVisible() || !w->isEnabled()) return false;
    const QAccessible::State state = iface->state();
    return !state.disabled && !state.invisible && !Vistra::isWithinLockedWidget(w) && !Vistra::isLockedControl(w);
}

bool hasAction(QAccessibleInterface* iface, const QString& action) {
    QAccessibleActionInterface* actions = iface ? iface->actionInterface() : nullptr;
    return actions && actions->actionNames().contains(action);
}

// Finds a menu attached with setMenu. Qt opens such a menu in a blocking loop, so showing it from
// the audit would not return until the menu closed; callers report it and move on without opening
// it.
QMenu* nestedLoopMenuOf(const QWidget* w) {
    if (auto* tool = qobject_cast<const QToolButton*>(w)) return tool->menu();
    if (auto* push = qobject_cast<const QPushButton*>(w)) return push->menu();
    return nullptr;
}

// Returns the box only if the row has exactly one. A cell exposes a single checked state, which
// could not stand for two. Radio-like buttons are left out because they belong to a group.
QAbstractButton* checkBoxInRow(const QWidget* holder) {
    QAbstractButton* found = nullptr;
    for (QAbstractButton* b : holder->findChildren<QAbstractButton*>()) {
        if (!b->isCheckable() || b->autoExclusive() || !b->isVisibleTo(holder)) continue;
        if (found) return nullptr;
        found = b;
    }
    return found;
}

// Goes by the model and its index widgets, not the accessible table, so that a box whose cell is
// missing from the table is still found. Only rows directly under the view's root index are
// visited.
void auditItemViewCheckBoxes(QWidget* root, QStringList& faults) {
    for (QAbstractItemView* view : shownItemViews(root)) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(view);
        QAccessibleTableInterface* table = iface ? iface->tableInterface() : nullptr;
        QAbstractItemModel* model = view->model();
        for (int r = 0; r < model->rowCount(view->rootIndex()); ++r)
            for (int c = 0; c < model->columnCount(view->rootIndex()); ++c) {
                QWidget* holder = view->indexWidget(model->index(r, c, view->rootIndex()));
                QAbstractButton* box = holder ? checkBoxInRow(holder) : nullptr;
                if (!box) continue;
                QAccessibleInterface* cell = table ? table->cellAt(r, c) : nullptr;
                const QAccessible::State state = cell ? cell->state() : QAccessible::State();
                // A missing cell, one that is not checkable and one with the wrong state are all
                // the same fault: the listener cannot learn whether the box is checked.
                if (!cell || !state.checkable || bool(state.checked) != box->isChecked())
                    faults << QStringLiteral("check box in row %1 of a list or table does not expose its checked state: ")
                                      .arg(r) +
                                  describe(view) + (cell ? QStringLiteral(" \"") + cell->text(QAccessible::Name) + u'"' : QString());
                else if (hasAction(cell, QAccessibleActionInterface::toggleAction()) == false)
                    faults << QStringLiteral("check box in row %1 of a list or table has no toggle action: ").arg(r) +
                                  describe(view);
                else if (hasAction(cell, QAccessibleActionInterface::pressAction()) && box->isEnabled()) {
                    // Pressing the row does what a click on it does: it
                    // chooses the row and leaves its check box alone.
                    const QPointer<QAbstractButton> kept(box);
                    const bool before = box->isChecked();
                    // The press may rebuild the row and delete the box. The guarded pointer is
                    // then null and the comparison is left out.
                    cell->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
                    settleQueue();
                    if (kept && kept->isChecked() != before) {
                        faults << QStringLiteral("pressing row %1 of a list or table toggles its check box, where a click "
                                                 "chooses the row: ").arg(r) + describe(view);
                        // Puts the box back so that the later checks start from the state the page
                        // had.
                        kept->click();
                        settleQueue();
                    }
                }
            }
    }
}

// A menu counts as read under its button only while it is among the button's children, so this is
// meant to be called after it was shown.
QAccessibleInterface* openMenuChild(QAccessibleInterface* button) {
    for (int i = 0; i < button->childCount(); ++i)
        if (QAccessibleInterface* child = button->child(i); child && child->role() == QAccessible::PopupMenu) return child;
    return nullptr;
}

// Opens the menu of each operable menu button through its accessible action, looks at the name and
// the items, and closes it again before the next one.
void auditMenus(const std::vector<QAccessibleInterface*>& all, QStringList& faults) {
    for (QAccessibleInterface* iface : all) {
        QWidget* w = widgetOf(iface);
        if (!w || !w->isVisible()) continue;
        // Tested before any action is run, since opening this kind of menu would block the audit.
        if (nestedLoopMenuOf(w)) {
            faults << QStringLiteral("menu opened in a nested event loop, out of reach of its show-menu action: ") +
                          describe(w, iface);
            continue;
        }
        if (iface->role() != QAccessible::ButtonMenu || !isOperable(iface)) continue;
        if (!hasAction(iface, QAccessibleActionInterface::showMenuAction())) {
            faults << QStringLiteral("menu button without a show-menu action: ") + describe(w, iface);
            continue;
        }
        iface->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
        // Queued work is not run in between, so the menu has to be up by the time the action
        // returns.
        QAccessibleInterface* menu = openMenuChild(iface);
        if (!menu) {
            faults << QStringLiteral("menu not read as the child of its button once shown: ") + describe(w, iface);
            // Something may have opened without being read as a child. It is hidden so that it
            // does not stay over the page during the next checks.
            if (QWidget* popup = QApplication::activePopupWidget()) popup->hide();
            continue;
        }
        if (menu->text(QAccessible::Name).trimmed().isEmpty())
            faults << QStringLiteral("menu without a name: ") + describe(w, iface);
        int items = 0;
        for (int i = 0; i < menu->childCount(); ++i) {
            QAccessibleInterface* item = menu->child(i);
            // Separators and other elements have other roles; they neither count as items nor need
            // a name.
            if (!item || item->role() != QAccessible::MenuItem) continue;
            ++items;
            if (item->text(QAccessible::Name).trimmed().isEmpty())
                faults << QStringLiteral("menu item without a name in: ") + describe(w, iface);
        }
        if (items == 0) faults << QStringLiteral("menu without items: ") + describe(w, iface);
        if (QWidget* popup = widgetOf(menu)) popup->hide();
        settleQueue();
    }
}

// Starts from the menus that exist instead of from the roles, which also finds a button that opens
// a menu but is not exposed as a menu button. Each menu is then tried by action and by keyboard.
void auditMenusExposed(QWidget* root, QStringList& faults) {
    // Collected in full before anything is opened, and held by guarded pointers, because showing a
    // menu may delete or replace buttons further down the list.
    std::vector<std::pair<QPointer<QAbstractButton>, QPointer<QMenu>>> openers;
    for (QMenu* menu : root->findChildren<QMenu*>()) {
        auto* button = qobject_cast<QAbstractButton*>(menu->parentWidget());
        if (button && button->isVisible()) openers.emplace_back(button, menu);
    }
    // Adds menus attached to a button but owned by something else. Those owned by the button were
    // found above, and the parent test keeps them from being listed twice.
    for (QAbstractButton* button : root->findChildren<QAbstractButton*>())
        if (QMenu* nested = nestedLoopMenuOf(button); nested && nested->parentWidget() != button && button->isVisible())
            openers.emplace_back(button, nested);
    for (const auto& [button, menu] : openers) {
        // Checked again at each turn, as an earlier menu may have removed or hidden this one.
        if (!button || !menu || !button->isVisible()) continue;
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(button.data());
        if (!iface || !isOperable(iface)) continue;
        const QString what = describe(button, iface);
        if (nestedLoopMenuOf(button)) {
            faults << QStringLiteral("menu opened in a nested event loop, out of reach of its show-menu action: ") + what;
            continue;
        }
        if (iface->role() != QAccessible::ButtonMenu || !hasAction(iface, QAccessibleActionInterface::showMenuAction())) {
            faults << QStringLiteral("menu a control opens is not exposed (no menu button with a show-menu action): ") +
                          what;
            continue;
        }
        iface->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
        QAccessibleInterface* shown = openMenuChild(iface);
        // The child has to be this very menu, not just any pop-up menu.
        if (!shown || shown->object() != menu.data()) {
            faults << QStringLiteral("menu not read as the child of its button once shown: ") + what;
        } else {
            int actionable = 0;
            for (int i = 0; i < shown->childCount(); ++i) {
                QAccessibleInterface* item = shown->child(i);
                // Disabled items cannot be chosen, so neither a name nor an action is asked of
                // them.
                if (!item || item->role() != QAccessible::MenuItem || item->state().disabled) continue;
                if (item->text(QAccessible::Name).trimmed().isEmpty())
                    faults << QStringLiteral("menu item without a name in: ") + what;
                // An item that opens a further menu offers to show it instead of being pressed,
                // and both count as something to choose.
                if (hasAction(item, QAccessibleActionInterface::pressAction()) ||
                    hasAction(item, QAccessibleActionInterface::showMenuAction()))
                    ++actionable;
                else
                    faults << QStringLiteral("menu item without a press action in: ") + what;
            }
            if (actionable == 0) faults << QStringLiteral("menu without an item to choose: ") + what;
        }
        if (menu) menu->hide();
        settleQueue();
        // Closing the menu and running queued work can delete the button, so this must come before
        // the key is sent to it.
        if (!button) continue;
        // From the keyboard: Down opens it with an item read as focused.
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        // Delivered straight to the button, so the result does not depend on which widget has the
        // focus.
        QApplication::sendEvent(button.data(), &down);
        bool focused = false;
        // If the key opened no menu, focused stays false and the fault below covers that case too.
        if (menu && menu->isVisible())
            if (QAccessibleInterface* open = QAccessible::queryAccessibleInterface(menu.data()))
                for (int i = 0; i < open->childCount() && !focused; ++i)
                    if (QAccessibleInterface* item = open->child(i)) focused = item->state().focused;
        if (!focused)
            faults << QStringLiteral("after Down on a menu button, no item of its menu reads as focused: ") + what;
        if (menu) menu->hide();
        settleQueue();
    }
}

bool isRadio(QAccessibleInterface* iface) { return iface->role() == QAccessible::RadioButton; }

// Counts any checkable button that does not read as a radio button, so switches and toggle buttons
// are tested like check boxes.
bool isCheckBoxLike(QAccessibleInterface* iface) {
    auto* b = qobject_cast<QAbstractButton*>(widgetOf(iface));
    return b && b->isCheckable() && !isRadio(iface);
}

bool pressesAtOnce(const QWidget* w) { return w->property("vistraAccessible").toBool(); }

// Runs the toggle and set-value actions of each operable control, checks the effect, and puts the
// earlier state back. Plain buttons are only asked whether they offer a press, as pressing them
// could start anything.
void auditActions(const std::vector<QAccessibleInterface*>& all, QStringList& faults) {
    // Widgets are kept by guarded pointers and described beforehand. An action may destroy
    // controls further on, and the interfaces in all cannot be relied on once that has happened.
    std::vector<std::pair<QPointer<QWidget>, QString>> controls;
    for (QAccessibleInterface* iface : all)
        if (QWidget* w = widgetOf(iface); w && isOperable(iface)) controls.emplace_back(w, describe(w, iface));
    for (const auto& [control, what] : controls) {
        if (!control || !control->isVisible()) continue;
        // Asked for afresh, since the actions on earlier controls may have changed or locked this
        // one.
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control.data());
        if (!iface || !isOperable(iface)) continue;
        auto* button = qobject_cast<QAbstractButton*>(control.data());
        if (button && (isCheckBoxLike(iface) || isRadio(iface))) {
            if (isRadio(iface) && button->isChecked()) continue;   // a chosen radio button toggles nothing
            if (!hasAction(iface, QAccessibleActionInterface::toggleAction())) {
                faults << QStringLiteral("check box or radio button without a toggle action: ") + what;
                continue;
            }
            // A radio button cannot be unchecked by pressing it again, so the button chosen before
            // is remembered in order to go back. A button group is asked first, then the checked
            // siblings under the same parent.
            QAbstractButton* chosenBefore = nullptr;
            if (isRadio(iface) && button->group()) chosenBefore = button->group()->checkedButton();
            if (isRadio(iface) && !chosenBefore && button->parentWidget())
                for (QAbstractButton* sibling : button->parentWidget()->findChildren<QAbstractButton*>(
                         QString(), Qt::FindDirectChildrenOnly))
                    if (sibling->isChecked()) chosenBefore = sibling;
            const bool before = button->isChecked();
            iface->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
            settleQueue();
            if (!control) continue;
            // Compares the state once queued work is done, so a change that the page takes back
            // counts as not made.
            const bool tookAction = button->isChecked() != before;
            if (!tookAction) {
                // A click decides whose fault it is. If the click changes the state where the
                // action did not, the action is wrong; if neither does, the page refuses the
                // change and nothing is reported.
                button->click();   // what a click does
                settleQueue();
                if (control && button->isChecked() != before) {
                    faults << QStringLiteral("the toggle action does not do what a click does (not kept): ") + what;
                    if (isCheckBoxLike(iface)) button->click();
                }
            } else if (isCheckBoxLike(iface)) {
                // The second toggle undoes the first. The interface is fetched again because
                // queued work ran in between.
                iface = QAccessible::queryAccessibleInterface(control.data());
                iface->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
            }
            // Choosing the earlier button again unchecks this one. Where none was chosen before,
            // the new choice stays.
            if (isRadio(iface) && chosenBefore && chosenBefore != button) chosenBefore->click();
            settleQueue();
            continue;
        }
        if (button && !button->isCheckable() && iface->role() != QAccessible::ButtonMenu) {
            if (!hasAction(iface, QAccessibleActionInterface::pressAction()))
                faults << QStringLiteral("button without a press action: ") + what;
            continue;   // pressing every button is left to the page's own tests
        }
        if (QAccessibleValueInterface* value = iface->valueInterface()) {
            const double before = value->currentValue().toDouble();
            const double minimum = value->minimumValue().toDouble();
            const double maximum = value->maximumValue().toDouble();
            // Keeps the tolerance below above zero for a control that reports no step.
            const double step = std::max(1e-9, value->minimumStepSize().toDouble());
            // A range without width has no other value to try.
            if (maximum <= minimum) continue;
            // Picks an end that differs from the present value, so that success cannot be mistaken
            // for no change: in a range of 0 to 10, a control at 4 is set to 0 and one at 0 is set
            // to 10.
            const double target = before > minimum ? minimum : maximum;
            value->setCurrentValue(target);
            settleQueue();
            if (!control) continue;
            iface = QAccessible::queryAccessibleInterface(control.data());
            value = iface->valueInterface();
            if (!value) continue;
            // Half a step allows for rounding to the control's own positions, but not for landing
            // on a neighbouring one.
            if (std::abs(value->currentValue().toDouble() - target) > step / 2) {
                faults << QStringLiteral("the set-value action does not take the value %1 (reads %2): ")
                                  .arg(target)
                                  .arg(value->currentValue().toDouble()) +
                              what;
                continue;
            }
            // Puts back the value read before the test, so later controls meet the page as it was.
            value->setCurrentValue(before);
            settleQueue();
        }
    }
}

} // namespace AccessibilityAuditDetail

::testing::AssertionResult passesControlsAudit(QWidget* root) {
    using namespace AccessibilityAuditDetail;
    // The order matters: boxes in lists and the menus come first, and the actions last, over a
    // list of elements gathered anew.
    if (!root) return ::testing::AssertionFailure() << "controls audit: nothing to audit";
    QStringList faults;
    auditItemViewCheckBoxes(root, faults);
    std::vector<QAccessibleInterface*> all;
    walkAll(QAccessible::queryAccessibleInterface(root), all);
    auditMenus(all, faults);
    auditMenusExposed(root, faults);
    // Opening menus and running queued work may have rebuilt parts of the page, so the earlier
    // pointers are thrown away and not used again.
    all.clear();
    walkAll(QAccessible::queryAccessibleInterface(root), all);
    auditActions(all, faults);
    if (faults.isEmpty()) return ::testing::AssertionSuccess();
    // Both menu checks report a menu with a nested event loop in the same words, and one line for
    // it is enough.
    faults.removeDuplicates();
    return ::testing::AssertionFailure() << "controls audit of " << describe(root).toStdString() << ":\n  "
                                         << faults.join(QStringLiteral("\n  ")).toStdString();
}
