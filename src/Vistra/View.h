#pragma once

#include "Vistra/Binding.h"
#include "Vistra/Environment.h"
#include "Vistra/LocalizedString.h"

#include <QKeySequence>
#include <QMargins>
#include <functional>
#include <memory>
#include <vector>

namespace Vistra {

class Element;
struct Modifiers;
struct Alert;
struct SheetOptions;
struct MenuItem;
struct AccessibilityTraits;
enum class ToolbarPlacement;

struct FrameSpec {
    int minWidth = -1, width = -1, maxWidth = -1;     // -1: not constrained
    int minHeight = -1, height = -1, maxHeight = -1;
    bool infiniteMaxWidth = false;                     // grows to fill its row
};

// A view: an immutable, cheaply copied description of part of a page. The
// renderer turns a tree of views into widgets and reconciles a rebuilt tree
// with the widgets on screen. An empty view shows nothing but keeps its slot.
//
// Modifiers return a changed copy, so they chain; called on a view about to
// go (a temporary), they change it in place rather than copy its modifiers:
//   Toggle("display.invertColors", bind(model.invertColors))
//       .navigationKey("AX_INVERT_COLOR").disabled(!model.invertColorsAllowed)
class View {
public:
    View();
    explicit View(std::shared_ptr<const Element> element);

    bool isEmpty() const { return !_element; }
    const Element* element() const { return _element.get(); }
    const Modifiers& modifiers() const;

    // Identity and accessibility.
    View navigationKey(const QString& key) const&;    // objectName, accessibility identifier, search target
    View navigationKey(const QString& key) &&;
    View id(const QString& key) const&;               // identity among the rows of a dynamic list
    View id(const QString& key) &&;
    View accessibilityLabel(LocalizedString label) const&;
    View accessibilityLabel(LocalizedString label) &&;
    View accessibilityValue(LocalizedString value) const&;
    View accessibilityValue(LocalizedString value) &&;
    View accessibilityTraits(const AccessibilityTraits& traits) const&;
    View accessibilityTraits(const AccessibilityTraits& traits) &&;
    View help(LocalizedString text) const&;
    View help(LocalizedString text) &&;

    // State.
    View disabled(bool on = true) const&;
    View disabled(bool on = true) &&;
    // Shows its value but refuses every change, and looks disabled; unlike
    // disabled, Tab still stops on it. Assistive technology reads it as
    // unavailable and the inspector as disabled. Applies to everything inside.
    View locked(bool on = true) const&;
    View locked(bool on = true) &&;
    View hidden(bool on = true) const&;   // invisible, keeps its space
    View hidden(bool on = true) &&;
    View absent(bool on = true) const&;   // not there at all; its slot is kept
    View absent(bool on = true) &&;
    View highlight(bool flash) const&;    // flashes a ring when this turns true
    View highlight(bool flash) &&;

    // Events.
    // Each action added runs, in the order added (a wrapper's after the
    // wrapped view's own).
    View onAppear(std::function<void()> action) const&;
    View onAppear(std::function<void()> action) &&;
    View onDisappear(std::function<void()> action) const&;
    View onDisappear(std::function<void()> action) &&;
    View onHover(std::function<void(bool inside)> action) const&;
    View onHover(std::function<void(bool inside)> action) &&;
    // Runs action when value differs from the one of the previous render
    // (never for the first value).
    View onChange(const QVariant& value, std::function<void(const QVariant&)> action) const&;
    View onChange(const QVariant& value, std::function<void(const QVariant&)> action) &&;
    // Runs action after each change of the field, from the change itself.
    template <class T>
    View onChange(const Platform::Published<T>& field, std::function<void(const T&)> action) const& {
        return View(*this).onChange(field, std::move(action));
    }
    template <class T>
    View onChange(const Platform::Published<T>& field, std::function<void(const T&)> action) && {
        const auto* f = &field;
        return std::move(*this).onFieldChange(field.owner(), f, [f, action = std::move(action)] { action(f->get()); });
    }
    View onFieldChange(Platform::ObservableObject* owner, const void* field, std::function<void()> action) const&;
    View onFieldChange(Platform::ObservableObject* owner, const void* field, std::function<void()> action) &&;
    // Starts work when the view appears; the answer cancels it when the view goes.
    View task(std::function<std::function<void()>()> start) const&;
    View task(std::function<std::function<void()>()> start) &&;
    View focused(Binding<bool> isFocused) const&;
    View focused(Binding<bool> isFocused) &&;
    View contextMenu(std::vector<MenuItem> items) const&;
    View contextMenu(std::vector<MenuItem> items) &&;
    View keyboardShortcut(const QKeySequence& shortcut) const&;
    View keyboardShortcut(const QKeySequence& shortcut) &&;
    View defaultAction() const&;   // Return presses it (in a sheet: the default button)
    View defaultAction() &&;
    View cancelAction() const&;    // Escape presses it
    View cancelAction() &&;

    // Presentations, shown window-modal without a nested event loop.
    View sheet(Binding<bool> isPresented, std::function<View()> content) const&;
    View sheet(Binding<bool> isPresented, std::function<View()> content) &&;
    View sheet(Binding<bool> isPresented, std::function<View()> content, const SheetOptions& options) const&;
    View sheet(Binding<bool> isPresented, std::function<View()> content, const SheetOptions& options) &&;
    View alert(Binding<bool> isPresented, const Alert& alert) const&;
    View alert(Binding<bool> isPresented, const Alert& alert) &&;
    View confirmationDialog(Binding<bool> isPresented, const Alert& dialog) const&;
    View confirmationDialog(Binding<bool> isPresented, const Alert& dialog) &&;
    View popover(Binding<bool> isPresented, std::function<View()> content) const&;
    View popover(Binding<bool> isPresented, std::function<View()> content) &&;
    // The sheet this view is shown in lets the application quit while open.
    View presentationAllowsQuit() const&;
    View presentationAllowsQuit() &&;
    // Toolbar items of a sheet's content (confirmation, cancellation, destructive).
    View toolbarItem(ToolbarPlacement placement, std::function<View()> content) const&;
    View toolbarItem(ToolbarPlacement placement, std::function<View()> content) &&;

    // Environment for this view and everything inside it.
    View environment(std::function<void(Environment&)> change) const&;
    View environment(std::function<void(Environment&)> change) &&;
    View controlSize(ControlSize size) const&;
    View controlSize(ControlSize size) &&;
    View pickerStyle(PickerStyle style) const&;
    View pickerStyle(PickerStyle style) &&;
    View buttonStyle(ButtonStyle style) const&;
    View buttonStyle(ButtonStyle style) &&;
    View toggleStyle(ToggleStyle style) const&;
    View toggleStyle(ToggleStyle style) &&;
    View labelsHidden(bool on = true) const&;
    View labelsHidden(bool on = true) &&;
    View font(Font font) const&;
    View font(Font font) &&;
    View foregroundStyle(Foreground style) const&;
    View foregroundStyle(Foreground style) &&;
    View layoutDirection(Qt::LayoutDirection direction) const&;
    View layoutDirection(Qt::LayoutDirection direction) &&;
    View undoStack(QUndoStack* stack) const&;
    View undoStack(QUndoStack* stack) &&;

    // Layout (each wraps the view).
    View padding(int all = 8) const;
    View padding(const QMargins& margins) const;
    View frame(const FrameSpec& frameSpec) const;

protected:
    Modifiers& editModifiers();
    Element& editElementBase();
    template <class E>
    E& editElement() {
        return static_cast<E&>(editElementBase());
    }

private:
    std::shared_ptr<const Element> _element;
    std::shared_ptr<const Modifiers> _modifiers;
};

// A copy of an element, for a view about to change its own (Element::clone;
// defined with Element's other out-of-line code, in Renderer.cpp).
std::shared_ptr<Element> cloneElement(const Element& element);

// The wrappers View::padding and View::frame make (layout elements, Layout.cpp).
View makePadding(const View& content, const QMargins& margins);
View makeFrame(const View& content, const FrameSpec& frameSpec);

// Views of a list of items, one per item, identified by key(item).
class Group;
template <class Range, class KeyFn, class RowFn>
std::vector<View> ForEach(const Range& items, KeyFn key, RowFn row) {
    std::vector<View> views;
    for (const auto& item : items) views.push_back(View(row(item)).id(key(item)));
    return views;
}

} // namespace Vistra
