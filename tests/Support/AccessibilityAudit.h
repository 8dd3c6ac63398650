#pragma once

// The accessibility audit every page family runs on its built page and on
// each of its sheets: it walks the tree assistive technology reads (through
// QAccessible, in-process) and fails, naming the widget, on
//   - an interactive control without a name;
//   - a heading without text, or read after content shown below it;
//   - a value exposed in other units than the row shows (a slider read in
//     its text's unit apart), outside its exposed range, read as the text
//     of another value, or read as another number than its value text
//     says, there or at the ends of its range;
//   - a control Tab cannot reach;
//   - controls drawn over each other (a squeezed row whose controls overlap);
//   - a radio button, check box, switch, button or control title narrower
//     than its minimum size, a title cut short of its lines, or a control
//     whose one-line text is drawn elided while its row has room for it;
//   - a control inside a locked view (a radio button of a forced group) that
//     reads as available, offers an action that would change it, or does
//     not say why as its row does;
//   - a slider whose page shows its value in a label of its own beside it
//     and that reads another value, or that reads a bare number where its
//     row shows no value (value texts against the shown text or the unit);
//   - a pop-up (editable or not) whose list of choices is not read as its
//     child list with an entry per choice;
//   - a pop-up button whose value is not the choice it shows, or whose list
//     does not read that choice as selected (before it was ever opened); an
//     editable one whose text field has no name;
//   - an element (cells and open menus included) of which the accessibility
//     bus would pass a property question on to the toolkit for an interface
//     it does not carry (a table's row count asked of a list row);
//   - a text field (editable text, a key-combination field), locked or not,
//     whose text interface is missing or reads other than the text it shows;
//   - a row of a locked list that reads as available or does not say why;
//     a row named by why a control in it is locked, or showing it under itself;
//   - an entry of a pop-up's or any other list without a name, a row read
//     with its button's title, a menu button named as one of its items;
//   - a forced row (its key given by the test) that is not locked: refusing
//     changes and read as unavailable, still a Tab stop, and saying why in
//     its accessible description, its tooltip and under it on screen.
//
//   EXPECT_TRUE(passesAccessibilityAudit(page, Vistra::Inspector(*page), {"AX_ZOOM_STYLE_POPUP"}));
//   EXPECT_TRUE(passesAccessibilityAudit(inspect().sheet().window(), inspect().sheet()));
//
// A test that opens a sheet by a reveal checks its name with
// passesRevealedSheetNameAudit: named as its own button names it.
//
// The page or sheet must be shown (offscreen), so that geometry and the
// Tab chain are in place.
//
// A further audit operates the controls, so a test runs it last (or on a
// page of its own); the forced sweep (ForcedSweep.h) runs it too:
//   - passesControlsAudit(root): check boxes in lists and tables expose their
//     checked state; every menu button opens its menu through its show-menu
//     action, read as its child with named items; every toggle, press and
//     set-value action does what a click or a key does; every menu a control
//     opens, whatever made it, is exposed that way, and Down on its button
//     opens it with an item read as focused.

#include "Platform/Localization.h"
#include "Platform/Scheduler.h"
#include "Platform/Services.h"
#include "Support/PostedEvents.h"
#include "Vistra/Accessibility.h"
#include "Vistra/HostingWidget.h"
#include "Vistra/Inspector.h"
#include "Vistra/ItemViewAccessibility.h"
#include "Vistra/Lock.h"
#include "Vistra/PendingLayout.h"
#include "Vistra/Slider.h"
#include "Vistra/Text.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSlider>
#include <QStringList>
#include <QTextEdit>
#include <QToolButton>
#include <QWidget>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <algorithm>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace AccessibilityAuditDetail {

struct AuditEntry {
    QAccessibleInterface* iface = nullptr;
    QWidget* widget = nullptr;
    int parent = -1;   // index of the parent entry
    int end = 0;       // one past the last entry of its subtree
};

bool isInteractiveRole(QAccessible::Role role);

QString describe(const QWidget* w, QAccessibleInterface* iface = nullptr);

void walk(QAccessibleInterface* iface, int parent, std::vector<AuditEntry>& out);

// Runs the test scheduler until nothing is due.
void settleQueue();

bool hasName(QAccessibleInterface* iface);

// The widgets Tab stops at in the window of root, going round once.
std::set<const QWidget*> tabStops(QWidget* root);

// What a forced row says on screen and to assistive technology.
QString setByAdministratorText();

// Whether w shows the reason text: it is that text, or holds it among
// nothing but text (a wrapper around the reason), no control.
bool showsReasonAlone(const QWidget* w, const QString& reason);

// A locked row says why where sighted users look: in the tooltip shown over
// its control (the control's own, else that of the nearest widget around it
// that has one), and in a text shown beside the row or beside the nearest
// locked view around it that carries one (a list's reason, under the list
// and its bar; a section's, under the section), however deep the control
// sits in it. Another row's reason does not count.
bool showsWhyItIsLocked(const QWidget* control);

bool reachable(const QWidget* control, const std::set<const QWidget*>& stops);

// The reason a locked control around w gives (its description); empty when none does.
QString lockReasonAround(const QWidget* w);

// The actions that change a control (as opposed to moving the focus to it).
QStringList changingActionsOf(QAccessibleInterface* iface);

// What a control inside a locked view must read: unavailable, no action
// that would change it, and why, as the row around it says (empty: fine).
QStringList lockedPartFaults(QAccessibleInterface* iface, const QWidget* w);

// The text a page shows beside a slider as its value, apart from the slider
// (a label on the slider's line, after it, outside the slider's own row of
// end views); empty when there is none.
QString valueTextShownBeside(const QWidget* slider);

// Whether text is a number alone, with no unit or word ("0.50", "8").
bool isBareNumber(const QString& text);

// The value texts of sliders against what their rows show (empty: fine): a
// slider whose page shows its value in a label of its own beside it (not
// through the slider's value text) must read that text; one whose row shows
// no value must read it in its unit or in words, never as the toolkit's
// bare number (a position, a fraction, a table's step); a value the page
// gives the control itself stands.
QStringList sliderValueTextFaults(const std::vector<AuditEntry>& entries);

// The values of sliders, steppers and other ranges (empty: fine): each
// reads a current value within its exposed minimum and maximum, and the
// number its value text says (whoever gives the text: "50%" read as 50, not
// 0.5; "0.9 seconds" as 0.9, not the position; a side's distance signed by
// its side), at the ends of its range too; a value the view layer exposes
// reads the text the control gives that current value (not the text of
// another value, as a handle held at its end while its text says a stored
// value past it). A text in words alone, or a time, stands.
QStringList valueRangeFaults(const std::vector<AuditEntry>& entries);

// A control or title narrower than it needs to be read: below its minimum
// size (its text cut), or drawn elided while its row has the room its whole
// text asks for (empty: fine).
int roomBeside(const QWidget* w);

QString narrowFault(const QWidget* w);

// What a pop-up button reads against what it shows (empty: fine).
QStringList popUpFaults(QAccessibleInterface* iface, const QComboBox* popUp);

// Property questions a screen reader may ask of any object over the
// accessibility bus, each of an interface the element may not carry: those
// the bus guard passes on to the toolkit's adaptor must find the element's
// interface they call through (empty: fine).
QStringList foreignPropertyFaults(QAccessibleInterface* iface);

// The text a text field shows: a line edit's shown text, a text edit's
// text, else the text of the labels shown inside it (a key-combination
// field); nullopt when w is no text field.
std::optional<QString> shownFieldText(const QWidget* w, QAccessibleInterface* iface);

// A text field whose text interface is missing, or reads other than the
// text the field shows (empty: fine).
QStringList fieldTextFaults(QAccessibleInterface* iface, const QWidget* w);

// Each row of a locked list (its view locked, inside a locked view, or its
// selection locked) reads as unavailable; a locked list that gives no reason
// fails too (empty: fine).
QStringList lockedListRowFaults(QWidget* root);

// Calls visit with each cell of each shown list and table under root (root
// too), and the row it is in.
void forEachShownCell(QWidget* root,
                      const std::function<void(QAbstractItemView* view, QAccessibleInterface* list, int row,
                                               QAccessibleInterface* cell)>& visit);

// Rows of lists and tables holding a locked control (a forced phrase's
// field): a row is read by what it holds, never named by why its control is
// locked, and the reason shows once for the list, never under each row; a
// list that management locks says so once, on the list: no row says it, in
// its description or in what it holds (empty: fine).
QStringList lockReasonInRowFaults(QWidget* root);

// Controls read by a wrong name (empty: fine): an entry of a pop-up's list
// without a name (a separator must read as one), a row of a list or table
// read with the title of a button in it ("Balanced Noise Download"), a menu
// button named as one of its own items (by its choice, not by what it does).
QStringList misnamedFaults(QWidget* root);

// Tab stops under root on text that is nothing but a link, read as text
// holding the link rather than as the link (empty: fine).
QStringList textTabStopFaults(QWidget* root, const std::set<const QWidget*>& stops);

} // namespace AccessibilityAuditDetail

::testing::AssertionResult passesAccessibilityAudit(QWidget* root, const Vistra::Inspector& inspector,
                                                    const QStringList& forcedKeys = {});

// --- The name of a sheet opened by a reveal -------------------------------

namespace AccessibilityAuditDetail {

// The button that opens a sheet from the row holding control: the control
// itself, or the one action button of the nearest container around it that
// has one (the options beside a switch).
QAbstractButton* openingButton(const QWidget* view, QWidget* control);

} // namespace AccessibilityAuditDetail

// The names buttons gave the sheets they open, remembered while one set of
// gates and states holds (one machine of a sweep): the name a button gives
// its sheet does not depend on which key was revealed before, so each
// button need open its sheet once. A button is the same while the widget
// lives and reads as it did (its row, its name); context tells the states
// apart (a reveal state that changes what a sheet shows).
class SheetNamesByOpener {
public:
    // Which button, as it reads before it is pressed, under context.
    struct Opener {
        QPointer<const QAbstractButton> button;
        QString identity;
    };
    static Opener opener(const QAbstractButton* button, const QString& context) {
        return {button, context + u'\n' + AccessibilityAuditDetail::describe(button) + u'\n' + button->text()};
    }
    // What the button gave: the sheet's name, or nullopt when it opened no
    // sheet (an alert); nullptr when it is not known yet.
    const std::optional<QString>* find(const Opener& opener) const {
        for (const Entry& e : _entries)
            if (e.opener.button && e.opener.button == opener.button && e.opener.identity == opener.identity) return &e.name;
        return nullptr;
    }
    void remember(Opener opener, std::optional<QString> name) {
        if (opener.button) _entries.push_back({std::move(opener), std::move(name)});
    }

private:
    struct Entry {
        Opener opener;
        std::optional<QString> name;
    };
    std::vector<Entry> _entries;
};

// A sheet a reveal opened (no button pressed, the focus on the row that
// opens it) is named as when its own button opens it: not left without a
// name, nor named after its page (pageTitle). Closes the sheet and opens it
// again with that button, which it leaves open. Passes when no sheet is open
// or more than one is (a sheet over a sheet is named by its own opener).
// With known, a button whose sheet's name it holds (under the same context)
// is not pressed again: the revealed sheet is compared with that name and
// left closed; a button pressed is remembered there.
//
//   EXPECT_TRUE(passesRevealedSheetNameAudit(*view, page.localizedTitle()));
::testing::AssertionResult passesRevealedSheetNameAudit(Vistra::HostingWidget& view, const QString& pageTitle,
                                                        SheetNamesByOpener* known = nullptr,
                                                        const QString& context = {});

// The value range check of passesAccessibilityAudit on its own
// (valueRangeFaults).
::testing::AssertionResult passesValueRangeAudit(QWidget* root);

// The slider value text check of passesAccessibilityAudit on its own.
::testing::AssertionResult passesSliderValueTextAudit(QWidget* root);

// The audit of a classic window or widget: it has no declarative rows, so
// no row is looked up and no key is forced.
::testing::AssertionResult passesClassicAccessibilityAudit(QWidget* root);

// --- The controls audit ---------------------------------------------------

namespace AccessibilityAuditDetail {

// Every interface under iface that shows, also inside controls, the cells
// of lists and tables and open menus.
void walkAll(QAccessibleInterface* iface, std::vector<QAccessibleInterface*>& out, int depth = 0);

QWidget* widgetOf(QAccessibleInterface* iface);

// Whether the user can change the control now: shown, enabled, not locked.
bool isOperable(QAccessibleInterface* iface);

bool hasAction(QAccessibleInterface* iface, const QString& action);

// A menu a button shows itself, in a nested event loop (QToolButton::setMenu,
// QPushButton::setMenu): the show-menu action of assistive technology waits
// for it to close, and its items never appear in the tree.
QMenu* nestedLoopMenuOf(const QWidget* w);

// The check box or switch a row of a list or table holds, when it holds one.
QAbstractButton* checkBoxInRow(const QWidget* holder);

void auditItemViewCheckBoxes(QWidget* root, QStringList& faults);

// The open menu among the children of a menu button's interface.
QAccessibleInterface* openMenuChild(QAccessibleInterface* button);

void auditMenus(const std::vector<QAccessibleInterface*>& all, QStringList& faults);

// Every menu a control under root opens (a menu held by a button, or given
// to one to show in a nested event loop), whatever made it: the button reads
// as a menu button whose show-menu action opens it as its child, with items
// that are named and can be chosen, and Down on the button opens it with an
// item read as focused.
void auditMenusExposed(QWidget* root, QStringList& faults);

bool isRadio(QAccessibleInterface* iface);
bool isCheckBoxLike(QAccessibleInterface* iface);

// Whether the control's interface is the view layer's own (its press clicks
// at once): Qt's own button interface presses with an animated click that
// ends only on a later turn of the Qt event loop.
bool pressesAtOnce(const QWidget* w);

// A toggle, press or set-value action, against what a click or a key does.
void auditActions(const std::vector<QAccessibleInterface*>& all, QStringList& faults);

} // namespace AccessibilityAuditDetail

// The audit of what assistive technology can do with the controls of a page
// or sheet (shown): check boxes in lists and tables expose their checked
// state and can be toggled; menus open through their show-menu action and
// are read with their items; toggle and set-value actions do what a click or
// a key does, and buttons offer their press action. It operates controls
// and puts them back: run it last, or on a page of its own.
::testing::AssertionResult passesControlsAudit(QWidget* root);
