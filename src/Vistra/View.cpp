#include "Vistra/View.h"

#include "Vistra/Modifiers.h"

namespace Vistra {

namespace {
const std::shared_ptr<const Modifiers>& noModifiers() {
    static const auto none = std::make_shared<const Modifiers>();
    return none;
}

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
    return [field, value](Environment& e) { e.*field = value; };
}
} // namespace

View::View() : _modifiers(noModifiers()) {}

View::View(std::shared_ptr<const Element> element) : _element(std::move(element)), _modifiers(noModifiers()) {}

const Modifiers& View::modifiers() const { return *_modifiers; }

Modifiers& View::editModifiers() {
    if (_modifiers.use_count() != 1 || _modifiers == noModifiers())
        _modifiers = std::make_shared<Modifiers>(*_modifiers);
    return const_cast<Modifiers&>(*_modifiers);
}

Element& View::editElementBase() {
    if (_element.use_count() != 1) _element = cloneElement(*_element);
    return const_cast<Element&>(*_element);
}

#define VISTRA_MODIFY(body) \
    View v = *this;         \
    auto& m = v.editModifiers(); \
    body;                   \
    return v

View View::navigationKey(const QString& key) const { VISTRA_MODIFY(m.navigationKey = key); }
View View::id(const QString& key) const { VISTRA_MODIFY(m.id = key); }
View View::accessibilityLabel(LocalizedString label) const { VISTRA_MODIFY(m.accessibilityLabel = std::move(label)); }
View View::accessibilityValue(LocalizedString value) const { VISTRA_MODIFY(m.accessibilityValue = std::move(value)); }
View View::accessibilityTraits(const AccessibilityTraits& traits) const { VISTRA_MODIFY(m.accessibilityTraits = traits); }
View View::help(LocalizedString text) const { VISTRA_MODIFY(m.help = std::move(text)); }
View View::disabled(bool on) const { VISTRA_MODIFY(m.disabled = m.disabled || on); }
View View::locked(bool on) const { VISTRA_MODIFY(m.locked = m.locked || on); }
View View::hidden(bool on) const { VISTRA_MODIFY(m.hidden = m.hidden || on); }
View View::absent(bool on) const { VISTRA_MODIFY(m.absent = m.absent || on); }
View View::highlight(bool flash) const { VISTRA_MODIFY(m.highlight = flash); }
namespace {
// An action added to a view that already has one runs after it: a wrapper
// or a tag adding its step never silences what the view itself does.
std::function<void()> addedAfter(std::function<void()> earlier, std::function<void()> action) {
    if (!earlier) return action;
    if (!action) return earlier;
    return [earlier = std::move(earlier), action = std::move(action)] {
        earlier();
        action();
    };
}
} // namespace

View View::onAppear(std::function<void()> action) const {
    VISTRA_MODIFY(m.onAppear = addedAfter(std::move(m.onAppear), std::move(action)));
}
View View::onDisappear(std::function<void()> action) const {
    VISTRA_MODIFY(m.onDisappear = addedAfter(std::move(m.onDisappear), std::move(action)));
}
View View::onHover(std::function<void(bool)> action) const { VISTRA_MODIFY(m.onHover = std::move(action)); }
View View::onChange(const QVariant& value, std::function<void(const QVariant&)> action) const {
    VISTRA_MODIFY(m.onChange.push_back({value, std::move(action)}));
}
View View::onFieldChange(Platform::ObservableObject* owner, const void* field, std::function<void()> action) const {
    VISTRA_MODIFY(m.onFieldChange.push_back({owner, field, std::move(action)}));
}
View View::task(std::function<std::function<void()>()> start) const { VISTRA_MODIFY(m.task = std::move(start)); }
View View::focused(Binding<bool> isFocused) const { VISTRA_MODIFY(m.focused = std::move(isFocused)); }
View View::contextMenu(std::vector<MenuItem> items) const { VISTRA_MODIFY(m.contextMenu = std::move(items)); }
View View::keyboardShortcut(const QKeySequence& shortcut) const { VISTRA_MODIFY(m.keyboardShortcut = shortcut); }
View View::defaultAction() const { VISTRA_MODIFY(m.isDefaultAction = true); }
View View::cancelAction() const { VISTRA_MODIFY(m.isCancelAction = true); }
View View::presentationAllowsQuit() const { VISTRA_MODIFY(m.presentationAllowsQuit = true); }

View View::sheet(Binding<bool> isPresented, std::function<View()> content) const {
    return sheet(std::move(isPresented), std::move(content), SheetOptions{});
}
View View::sheet(Binding<bool> isPresented, std::function<View()> content, const SheetOptions& options) const {
    VISTRA_MODIFY(m.presentations.push_back(
        presentation(Modifiers::Presentation::Sheet, std::move(isPresented), std::move(content), {}, options)));
}
View View::alert(Binding<bool> isPresented, const Alert& alert) const {
    VISTRA_MODIFY(m.presentations.push_back(presentation(Modifiers::Presentation::Alert, std::move(isPresented), {}, alert)));
}
View View::confirmationDialog(Binding<bool> isPresented, const Alert& dialog) const {
    VISTRA_MODIFY(
        m.presentations.push_back(presentation(Modifiers::Presentation::Confirmation, std::move(isPresented), {}, dialog)));
}
View View::popover(Binding<bool> isPresented, std::function<View()> content) const {
    VISTRA_MODIFY(
        m.presentations.push_back(presentation(Modifiers::Presentation::Popover, std::move(isPresented), std::move(content))));
}
View View::toolbarItem(ToolbarPlacement placement, std::function<View()> content) const {
    VISTRA_MODIFY(m.toolbar.push_back({placement, std::move(content)}));
}

View View::environment(std::function<void(Environment&)> change) const {
    VISTRA_MODIFY(m.environment.push_back(std::move(change)));
}
View View::controlSize(ControlSize size) const { return environment(setting(&Environment::controlSize, size)); }
View View::pickerStyle(PickerStyle style) const { return environment(setting(&Environment::pickerStyle, style)); }
View View::buttonStyle(ButtonStyle style) const { return environment(setting(&Environment::buttonStyle, style)); }
View View::toggleStyle(ToggleStyle style) const { return environment(setting(&Environment::toggleStyle, style)); }
View View::labelsHidden(bool on) const { return environment(setting(&Environment::labelsHidden, on)); }
View View::font(Font font) const { return environment(setting(&Environment::font, font)); }
View View::foregroundStyle(Foreground style) const { return environment(setting(&Environment::foreground, style)); }
View View::layoutDirection(Qt::LayoutDirection direction) const {
    return environment(setting(&Environment::layoutDirection, direction));
}
View View::undoStack(QUndoStack* stack) const { return environment(setting(&Environment::undoStack, stack)); }

View View::padding(int all) const { return padding(QMargins(all, all, all, all)); }
View View::padding(const QMargins& margins) const { return makePadding(*this, margins); }
View View::frame(const FrameSpec& frameSpec) const { return makeFrame(*this, frameSpec); }

#undef VISTRA_MODIFY

} // namespace Vistra
