/*
 * Implements views as two shared pointers, one to an element and one to a set of modifiers, copied
 * only when a shared one is about to change. A modifier comes as a pair: the form for a lasting
 * view copies it and calls the form for a temporary, which moves both pointers into a new view and
 * edits its modifiers. Style settings are stored as functions that change one field of an
 * environment, while padding and frame wrap the view in another one. Nothing is shown or run here:
 * actions, contents and environment changes are only recorded.
 */
#include "Vistra/View.h"

#include "Vistra/Modifiers.h"

#include <utility>

namespace Vistra {

namespace {
// One empty set serves all views that have no modifiers yet, so a plain view costs no allocation
// for them. Being a local static, it is made on first use, which also works for a view built
// during static initialization.
const std::shared_ptr<const Modifiers>& noModifiers() {
    static const auto none = std::make_shared<const Modifiers>();
    return none;
}

// Gathers what any kind of presentation may need; callers leave the parts their kind does not use
// at the defaults. A sheet gives content and options, a popover only content, an alert or
// confirmation only the alert.
Modifiers::Presentation presentation(Modifiers::Presentation::Kind kind, Binding<bool> isPresented,
                                     std::function<View()> content = {}, const Alert& alert = {},
                                     const SheetOptions& options = {}) {
    Modifiers::Presentation p;
    p.kind = kind;
    p.isPresented = std::move(isPresented);
    p.content = std::move(content);
    p.alert = alert;
    p.options = options;
    return p;
}

// An environment change that sets one field.
template <class T>
std::function<void(Environment&)> setting(T Environment::*field, T value) {
    // Field and value are captured by copy and applied to whatever environment is passed in later;
    // its other fields stay as they are.
    return [field, value](Environment& e) { e.*field = value; };
}
} // namespace

// Starts from the shared empty set, not a null pointer, because modifiers() dereferences it
// without a test.
View::View() : _modifiers(noModifiers()) {}

View::View(std::shared_ptr<const Element> element) : _element(std::move(element)), _modifiers(noModifiers()) {}

// The reference is good only while some view still holds this set; a later modifier may move or
// replace it.
const Modifiers& View::modifiers() const { return *_modifiers; }

// Makes the set this view's own before it is changed. The shared empty set must never be written
// to, or the change would show in every view without modifiers.
Modifiers& View::editModifiers() {
    if (_modifiers.use_count() != 1 || _modifiers == noModifiers())
        _modifiers = std::make_shared<Modifiers>(*_modifiers);
    // Casting const away is allowed because a set that gets here was created non-const by the line
    // above, in this call or an earlier one.
    return const_cast<Modifiers&>(*_modifiers);
}

// The same copy on write for the element. The view must have one: an empty view has a use count of
// 0, so it would go on to clone through a null pointer.
Element& View::editElementBase() {
    if (_element.use_count() != 1) _element = cloneElement(*_element);
    return const_cast<Element&>(*_element);
}

// A modifier on a view that stays (an lvalue) changes a copy; on a view
// about to go it takes the view over, so its modifiers are copied only when
// another view shares them. A view taken over is left empty.
#define VISTRA_MODIFY(body)                      \
    View v;                                      \
    v._element = std::move(_element);            \
    v._modifiers = std::exchange(_modifiers, noModifiers()); \
    auto& m = v.editModifiers();                 \
    body;                                        \
    return v

// In a chain the modifiers are copied once at most. For View(e).id("a").help(t), id finds the
// shared empty set and makes a new one; help then takes over that set, whose use count is 1, and
// writes into it directly. The result is a plain View, so what a subclass adds, such as
// Toggle::icon, has to come earlier in the chain.
View View::navigationKey(const QString& key) const& { return View(*this).navigationKey(key); }
View View::navigationKey(const QString& key) && { VISTRA_MODIFY(m.navigationKey = key); }
View View::id(const QString& key) const& { return View(*this).id(key); }
View View::id(const QString& key) && { VISTRA_MODIFY(m.id = key); }
View View::accessibilityLabel(LocalizedString label) const& { return View(*this).accessibilityLabel(std::move(label)); }
View View::accessibilityLabel(LocalizedString label) && { VISTRA_MODIFY(m.accessibilityLabel = std::move(label)); }
View View::accessibilityValue(LocalizedString value) const& { return View(*this).accessibilityValue(std::move(value)); }
View View::accessibilityValue(LocalizedString value) && { VISTRA_MODIFY(m.accessibilityValue = std::move(value)); }
View View::accessibilityTraits(const AccessibilityTraits& traits) const& { return View(*this).accessibilityTraits(traits); }
View View::accessibilityTraits(const AccessibilityTraits& traits) && { VISTRA_MODIFY(m.accessibilityTraits = traits); }
View View::help(LocalizedString text) const& { return View(*this).help(std::move(text)); }
View View::help(LocalizedString text) && { VISTRA_MODIFY(m.help = std::move(text)); }
// This flag and the next three (locked, hidden, absent) can only be switched on:
// disabled(true).disabled(false) stays disabled. A wrapper passing false therefore cannot undo
// what the view set for itself.
View View::disabled(bool on) const& { return View(*this).disabled(on); }
View View::disabled(bool on) && { VISTRA_MODIFY(m.disabled = m.disabled || on); }
View View::locked(bool on) const& { return View(*this).locked(on); }
View View::locked(bool on) && { VISTRA_MODIFY(m.locked = m.locked || on); }
View View::hidden(bool on) const& { return View(*this).hidden(on); }
View View::hidden(bool on) && { VISTRA_MODIFY(m.hidden = m.hidden || on); }
View View::absent(bool on) const& { return View(*this).absent(on); }
View View::absent(bool on) && { VISTRA_MODIFY(m.absent = m.absent || on); }
// Unlike the four flags before it, the last call decides, so highlight(false) does take back an
// earlier true.
View View::highlight(bool flash) const& { return View(*this).highlight(flash); }
View View::highlight(bool flash) && { VISTRA_MODIFY(m.highlight = flash); }
namespace {
// An action added to a view that already has one runs after it: a wrapper
// or a tag adding its step never silences what the view itself does.
std::function<void()> addedAfter(std::function<void()> earlier, std::function<void()> action) {
    // An empty function on either side is dropped, as calling one would throw; with both empty the
    // result is empty too.
    if (!earlier) return action;
    if (!action) return earlier;
    return [earlier = std::move(earlier), action = std::move(action)] {
        earlier();
        action();
    };
}
} // namespace

View View::onAppear(std::function<void()> action) const& { return View(*this).onAppear(std::move(action)); }
View View::onAppear(std::function<void()> action) && {
    // Moving the old action out is harmless to other views, since by now m is this view's own set.
    // The joined action is built before it is assigned back.
    VISTRA_MODIFY(m.onAppear = addedAfter(std::move(m.onAppear), std::move(action)));
}
View View::onDisappear(std::function<void()> action) const& { return View(*this).onDisappear(std::move(action)); }
View View::onDisappear(std::function<void()> action) && {
    VISTRA_MODIFY(m.onDisappear = addedAfter(std::move(m.onDisappear), std::move(action)));
}
View View::onHover(std::function<void(bool)> action) const& { return View(*this).onHover(std::move(action)); }
// A second onHover replaces the first, unlike onAppear and onDisappear, which run both.
View View::onHover(std::function<void(bool)> action) && { VISTRA_MODIFY(m.onHover = std::move(action)); }
View View::onChange(const QVariant& value, std::function<void(const QVariant&)> action) const& { return View(*this).onChange(value, std::move(action)); }
// Each call adds a pair of value and action, so several values can be watched on one view. The
// braced pair may hold a comma only because it stands inside the call's parentheses; a bare comma
// would split the macro's argument.
View View::onChange(const QVariant& value, std::function<void(const QVariant&)> action) && { VISTRA_MODIFY(m.onChange.push_back({value, std::move(action)})); }
View View::onFieldChange(Platform::ObservableObject* owner, const void* field, std::function<void()> action) const& { return View(*this).onFieldChange(owner, field, std::move(action)); }
// Owner and field are kept as plain pointers that keep neither alive, so both have to outlast the
// use of this view.
View View::onFieldChange(Platform::ObservableObject* owner, const void* field, std::function<void()> action) && { VISTRA_MODIFY(m.onFieldChange.push_back({owner, field, std::move(action)})); }
View View::task(std::function<std::function<void()>()> start) const& { return View(*this).task(std::move(start)); }
// One task per view: a later call replaces an earlier one.
View View::task(std::function<std::function<void()>()> start) && { VISTRA_MODIFY(m.task = std::move(start)); }
View View::focused(Binding<bool> isFocused) const& { return View(*this).focused(std::move(isFocused)); }
View View::focused(Binding<bool> isFocused) && { VISTRA_MODIFY(m.focused = std::move(isFocused)); }
View View::contextMenu(std::vector<MenuItem> items) const& { return View(*this).contextMenu(std::move(items)); }
View View::contextMenu(std::vector<MenuItem> items) && { VISTRA_MODIFY(m.contextMenu = std::move(items)); }
View View::keyboardShortcut(const QKeySequence& shortcut) const& { return View(*this).keyboardShortcut(shortcut); }
View View::keyboardShortcut(const QKeySequence& shortcut) && { VISTRA_MODIFY(m.keyboardShortcut = shortcut); }
View View::defaultAction() const& { return View(*this).defaultAction(); }
// There is no argument to take this back; once set, the mark stays on this view and the copies
// made from it.
View View::defaultAction() && { VISTRA_MODIFY(m.isDefaultAction = true); }
View View::cancelAction() const& { return View(*this).cancelAction(); }
View View::cancelAction() && { VISTRA_MODIFY(m.isCancelAction = true); }
View View::presentationAllowsQuit() const& { return View(*this).presentationAllowsQuit(); }
View View::presentationAllowsQuit() && { VISTRA_MODIFY(m.presentationAllowsQuit = true); }
View View::sheet(Binding<bool> isPresented, std::function<View()> content) const& { return View(*this).sheet(std::move(isPresented), std::move(content)); }
// Inside this method *this is an lvalue, so std::move is needed to reach the overload that takes
// the view over; without it the const one would be chosen and copy the modifiers.
View View::sheet(Binding<bool> isPresented, std::function<View()> content) && { return std::move(*this).sheet(std::move(isPresented), std::move(content), SheetOptions{}); }
View View::sheet(Binding<bool> isPresented, std::function<View()> content, const SheetOptions& options) const& { return View(*this).sheet(std::move(isPresented), std::move(content), options); }
// Presentations are appended, so one view can carry a sheet and an alert, or several sheets, each
// with its own binding. The content function is stored, not called.
View View::sheet(Binding<bool> isPresented, std::function<View()> content, const SheetOptions& options) && { VISTRA_MODIFY(m.presentations.push_back(
        presentation(Modifiers::Presentation::Sheet, std::move(isPresented), std::move(content), {}, options))); }
View View::alert(Binding<bool> isPresented, const Alert& alert) const& { return View(*this).alert(std::move(isPresented), alert); }
View View::alert(Binding<bool> isPresented, const Alert& alert) && { VISTRA_MODIFY(m.presentations.push_back(presentation(Modifiers::Presentation::Alert, std::move(isPresented), {}, alert))); }
View View::confirmationDialog(Binding<bool> isPresented, const Alert& dialog) const& { return View(*this).confirmationDialog(std::move(isPresented), dialog); }
View View::confirmationDialog(Binding<bool> isPresented, const Alert& dialog) && { VISTRA_MODIFY(
        m.presentations.push_back(presentation(Modifiers::Presentation::Confirmation, std::move(isPresented), {}, dialog))); }
View View::popover(Binding<bool> isPresented, std::function<View()> content) const& { return View(*this).popover(std::move(isPresented), std::move(content)); }
View View::popover(Binding<bool> isPresented, std::function<View()> content) && { VISTRA_MODIFY(
        m.presentations.push_back(presentation(Modifiers::Presentation::Popover, std::move(isPresented), std::move(content)))); }
View View::toolbarItem(ToolbarPlacement placement, std::function<View()> content) const& { return View(*this).toolbarItem(placement, std::move(content)); }
View View::toolbarItem(ToolbarPlacement placement, std::function<View()> content) && { VISTRA_MODIFY(m.toolbar.push_back({placement, std::move(content)})); }
View View::environment(std::function<void(Environment&)> change) const& { return View(*this).environment(std::move(change)); }
// Changes are kept in the order they were added, and none is applied here.
View View::environment(std::function<void(Environment&)> change) && { VISTRA_MODIFY(m.environment.push_back(std::move(change))); }
View View::controlSize(ControlSize size) const& { return View(*this).controlSize(size); }
// The style modifiers from here to undoStack have no field of their own in Modifiers; each adds a
// one-field change to the environment list. Calling one twice leaves two entries rather than
// replacing the first.
View View::controlSize(ControlSize size) && { return std::move(*this).environment(setting(&Environment::controlSize, size)); }
View View::pickerStyle(PickerStyle style) const& { return View(*this).pickerStyle(style); }
View View::pickerStyle(PickerStyle style) && { return std::move(*this).environment(setting(&Environment::pickerStyle, style)); }
View View::buttonStyle(ButtonStyle style) const& { return View(*this).buttonStyle(style); }
View View::buttonStyle(ButtonStyle style) && { return std::move(*this).environment(setting(&Environment::buttonStyle, style)); }
View View::toggleStyle(ToggleStyle style) const& { return View(*this).toggleStyle(style); }
View View::toggleStyle(ToggleStyle style) && { return std::move(*this).environment(setting(&Environment::toggleStyle, style)); }
View View::labelsHidden(bool on) const& { return View(*this).labelsHidden(on); }
View View::labelsHidden(bool on) && { return std::move(*this).environment(setting(&Environment::labelsHidden, on)); }
View View::font(Font font) const& { return View(*this).font(font); }
View View::font(Font font) && { return std::move(*this).environment(setting(&Environment::font, font)); }
View View::foregroundStyle(Foreground style) const& { return View(*this).foregroundStyle(style); }
View View::foregroundStyle(Foreground style) && { return std::move(*this).environment(setting(&Environment::foreground, style)); }
View View::layoutDirection(Qt::LayoutDirection direction) const& { return View(*this).layoutDirection(direction); }
View View::layoutDirection(Qt::LayoutDirection direction) && { return std::move(*this).environment(setting(&Environment::layoutDirection, direction)); }
View View::undoStack(QUndoStack* stack) const& { return View(*this).undoStack(stack); }
// Only the pointer is captured, so the stack must live as long as this environment change may
// still be applied.
View View::undoStack(QUndoStack* stack) && { return std::move(*this).environment(setting(&Environment::undoStack, stack)); }

// Equal margins on four sides: padding(8) gives 8 left, top, right and bottom.
View View::padding(int all) const { return padding(QMargins(all, all, all, all)); }
// Since this makes a new view around the old one, order in a chain matters: a modifier before
// padding belongs to the content, one after it to the wrapper. The same goes for frame.
View View::padding(const QMargins& margins) const { return makePadding(*this, margins); }
View View::frame(const FrameSpec& frameSpec) const { return makeFrame(*this, frameSpec); }

#undef VISTRA_MODIFY

} // namespace Vistra
