#pragma once

// What List and Table share: the widget that holds the item view with the
// accessory bar below it, the holders of row and cell widgets, and the
// selection of row ids.

#include "Vistra/Element.h"

#include <QAbstractItemView>
#include <QBoxLayout>
#include <optional>

namespace Vistra {

// The item-data role that holds a row's id in lists and tables.
inline constexpr int kIdRole = Qt::UserRole + 1;

// The selection of a list or table: one row id, several, or none.
struct RowSelection {
    std::optional<Binding<QString>> single;
    std::optional<Binding<QStringList>> multiple;
    bool locked = false;   // the selection shows but refuses changes

    QAbstractItemView::SelectionMode mode() const;
    // The ids the binding holds.
    QStringList selectedIds() const;
    // What the view shows as its value for ids: the list, or the one id.
    QVariant valueOf(const QStringList& ids) const;
    // A value given as the user would (a list of ids, or one id); false
    // when the view selects nothing or its selection is locked.
    bool input(RenderNode& node, const QVariant& value) const;
    // The user selected ids in the view (not while locked: the caller shows
    // the bound selection again).
    void userSelected(RenderNode& node, const QStringList& ids) const;
};

// The outer widget of a list or table: view fills it, the accessory bar
// goes below. Answers the outer layout.
QBoxLayout* makeItemViewFrame(RenderNode& node, QAbstractItemView* view);
// A holder the item view owns for a widget the renderer owns: the view
// deletes the widgets of rows it takes out, so the renderer's widget sits
// inside, and a row that moves is not deleted behind the renderer's back.
QWidget* makeHolder(QBoxLayout::Direction direction, const QMargins& margins);
// Takes child out of the outer layout if it is there; true when it was.
bool removeFromFrame(QBoxLayout* outer, QWidget* child);
// Long lists and tables make their rows' widgets as they come into view:
// the first kViewRowsMadeAtFirst before the view is on screen (about twice
// what a view of the usual height shows); when it shows or grows, once the
// row after the last one shown is not made, up to kRowsMadeAheadAtFirst past
// that row; as it scrolls, up to kRowsMadeAhead past it (see rowsToMake).
// Rows not yet made keep their place (an item of the view), so scrolling and
// selection work on the whole list.
inline constexpr std::size_t kViewRowsMadeAtFirst = 16;
inline constexpr std::size_t kRowsMadeAhead = 20;
// A section of more than kRowsMadeAtFirst rows in a scrolling form makes
// them as they come into view: at first (kRowsMadeAtFirst while the form is
// not on screen) only the rows its viewport shows, measured by its first
// kRowsMeasuredAtFirst rows, and kRowsMadeAheadAtFirst rows' height below
// it (a Tab past the last row shown finds its row made; scrolling to it
// makes kRowsMadeAhead more).
inline constexpr std::size_t kRowsMadeAtFirst = 40;
inline constexpr std::size_t kRowsMeasuredAtFirst = 4;
inline constexpr std::size_t kRowsMadeAheadAtFirst = 3;
// Calls check whenever target changes size or is shown, while owner lives.
void watchResizeAndShow(QWidget* target, QObject* owner, std::function<void()> check);
// Calls shown(last row index of the view on screen, whether it scrolled)
// whenever the view scrolls, or shows or changes size or length, while visible.
void watchShownRows(QAbstractItemView* view, std::function<void(int lastShownRow, bool scrolled)> shown);
// The rows of a long list or table to be made, made of them so far, when
// the row in slot lastShown is the last one shown (see above): made when
// no more are needed.
std::size_t rowsToMake(std::size_t made, std::size_t lastShown, bool scrolled);

// What a row of a list or a cell of a table is read as: the texts it
// shows, leaving out its controls (a Download or Edit button is read as a
// control of its own, by its own name); where it shows none, its controls'
// titles. A text or control given an accessibility label (a name shown
// cut, read whole) is read by it; a text that says why a control of the row is
// locked (the control's help says it too) names nothing.
QString itemNameOf(const RenderNode& row);

// The accessory bar: the buttons side by side, then space.
View accessoryBarView(std::vector<View> buttons);

} // namespace Vistra
