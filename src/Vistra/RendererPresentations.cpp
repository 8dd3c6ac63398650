#include "Vistra/DynamicProperty.h"
#include "Vistra/FocusChoice.h"
#include "Vistra/HostingWidget.h"
#include "Vistra/Layout.h"
#include "Vistra/ReadingOrder.h"
#include "Vistra/Renderer.h"
#include "Vistra/ShownName.h"
#include "Vistra/WidgetSupport.h"
#include "Vistra/WindowFocus.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBoxLayout>
#include <QDialog>
#include <QEvent>
#include <QFrame>
#include <QMessageBox>
#include <QPushButton>
#include <QPointer>
#include <QScrollArea>
#include <QSet>
#include <algorithm>
#include <vector>

namespace Vistra {

using Presentation = Modifiers::Presentation;

namespace {

// The window a sheet belongs to: below its sheet, or the sheets under it.
QWidget* windowUnderSheets(QWidget* window);

// The content of a sheet: it asks for all the room its content wants, and
// scrolls it only where the window gives the sheet less (its own forms
// scroll first, down to a few rows).
class SheetContentArea final : public QScrollArea {
public:
    SheetContentArea() {
        setWidgetResizable(true);
        setFrameShape(QFrame::NoFrame);
        setFocusPolicy(Qt::NoFocus);
    }
    QSize sizeHint() const override {
        if (!widget()) return QScrollArea::sizeHint();
        return widget()->sizeHint().expandedTo(widget()->minimumSizeHint());
    }

protected:
    // The scroll area does not tell the sheet when its content wants another
    // size: the content asks for a new layout, itself or through the viewport.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == widget() && event->type() == QEvent::LayoutRequest) updateGeometry();
        return QScrollArea::eventFilter(watched, event);
    }
    bool viewportEvent(QEvent* event) override {
        if (event->type() == QEvent::LayoutRequest) updateGeometry();
        return QScrollArea::viewportEvent(event);
    }
};

// A sheet: window-modal, opened with open(). Escape presses the cancel
// button when there is one and otherwise closes the sheet through its flag.
// It takes the size its content wants within the window it belongs to, as
// it opens and whenever what its content wants changes; only a window too
// small for it makes it scroll.
class SheetDialog final : public QDialog {
public:
    SheetDialog(QWidget* parent, PresentationState* state, std::function<void()> dismiss,
                std::function<bool()> presented)
        : QDialog(parent), _state(state), _dismiss(std::move(dismiss)), _presented(std::move(presented)) {}
    void reject() override { cancelSheet(*_state); }
    void dismissNow() {
        QDialog::reject();
        if (_dismiss) _dismiss();
    }
    // Hides the sheet once its flag is down, before the next pass closes it.
    void hideWhenDismissed() {
        if (isVisible() && _presented && !_presented()) QDialog::reject();
    }

    // Measures the content afresh (widgets made while the sheet was hidden
    // keep the measure of their empty layouts) and fits the sheet to it.
    void fitAsOpened() {
        for (QWidget* w : findChildren<QWidget*>()) w->updateGeometry();
        fitToContent();
    }
    void fitToContent() {
        QWidget* window = windowUnderSheets(parentWidget());
        if (!window) return;
        // Its frame, too, lies within the window.
        const QPoint frameBefore = geometry().topLeft() - frameGeometry().topLeft();
        const QSize frame = frameGeometry().size() - geometry().size();
        const QSize room = (window->size() - frame).expandedTo(QSize(0, 0));
        const QSize wanted = sizeHint().expandedTo(minimumSizeHint()).boundedTo(room);
        if (wanted == _fitted) return;
        _fitted = wanted;
        // Centred over the window beneath, inside the window it belongs to.
        const QRect over = parentWidget()->geometry();
        const QRect within = window->geometry();
        const int left = within.left() + frameBefore.x(), top = within.top() + frameBefore.y();
        const int right = within.right() - (frame.width() - frameBefore.x()) - wanted.width() + 1;
        const int bottom = within.bottom() - (frame.height() - frameBefore.y()) - wanted.height() + 1;
        QPoint at(over.center().x() - wanted.width() / 2, over.center().y() - wanted.height() / 2);
        at.setX(std::clamp(at.x(), left, std::max(left, right)));
        at.setY(std::clamp(at.y(), top, std::max(top, bottom)));
        setGeometry(QRect(at, wanted));
    }

protected:
    bool event(QEvent* event) override {
        const bool handled = QDialog::event(event);
        if (event->type() == QEvent::LayoutRequest && isVisible()) fitToContent();
        return handled;
    }

private:
    PresentationState* _state;
    std::function<void()> _dismiss;
    std::function<bool()> _presented;  // whether its flag is still set
    QSize _fitted;
};

QWidget* windowUnderSheets(QWidget* window) {
    while (window && dynamic_cast<SheetDialog*>(window->window()) && window->window()->parentWidget())
        window = window->window()->parentWidget();
    return window ? window->window() : nullptr;
}

// Whether dialog is a sheet or alert open over its parent window: modal,
// and shown, or a sheet about to show (one made in this pass shows once the
// one beneath it has); a dialog hidden to close, dismissed by the user while
// its flag could not follow, or kept hidden for later, is none.
bool isOpenOver(const QWidget* dialog) {
    if (!qobject_cast<const QDialog*>(dialog) || !dialog->isWindow() || dialog->windowModality() == Qt::NonModal)
        return false;
    return dialog->isVisible() ||
           (dynamic_cast<const SheetDialog*>(dialog) && !dialog->testAttribute(Qt::WA_WState_ExplicitShowHide));
}

// The window a sheet or alert a view of window presents opens over: window
// itself, or the topmost sheet or alert open over it, so a view beneath a
// sheet (a page's second sheet, opened from its first) opens over that
// sheet, which it blocks and whose keyboard it takes, not beside it.
QWidget* windowToOpenOver(QWidget* window) {
    for (bool found = true; found;) {
        found = false;
        const QObjectList children = window->children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            auto* over = qobject_cast<QWidget*>(*it);
            if (over && isOpenOver(over)) {
                window = over;
                found = true;
                break;
            }
        }
    }
    return window;
}

// Closes a popover through its flag when it hides on its own (a click outside).
class PopoverWatcher final : public QObject {
public:
    PopoverWatcher(QWidget* popup, PresentationState* state, std::function<void()> dismiss)
        : QObject(popup), _state(state), _dismiss(std::move(dismiss)) {
        popup->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Hide && !_state->closing && _dismiss) _dismiss();
        return false;
    }

private:
    PresentationState* _state;
    std::function<void()> _dismiss;
};

std::function<void()> dismissFor(RenderNode& node, std::size_t index) {
    RenderNode* n = &node;
    return [n, index] {
        const auto& list = n->mods().presentations;
        if (index < list.size()) n->commit(list[index].isPresented, false);
    };
}

std::shared_ptr<const Environment> contentEnvironment(RenderNode& node, std::function<void()> dismiss, QWidget* window) {
    auto env = std::make_shared<Environment>(*node.env);
    env->dismiss = std::move(dismiss);
    env->window = window;
    return env;
}

// The toolbar items of the sheet's own content (not of sheets it opens), at
// any depth, so a view that keeps state (a state object) can place them.
void collectToolbarItems(const RenderNode& node, std::vector<const Modifiers::ToolbarItem*>& items) {
    if (!node.isPresent()) return;
    for (const auto& item : node.mods().toolbar) items.push_back(&item);
    for (const auto& child : node.children) collectToolbarItems(*child, items);
}

// The toolbar of a sheet: its content's toolbar items, cancellation and
// destructive ones before the confirmation ones.
View toolbarOf(const RenderNode& root) {
    std::vector<const Modifiers::ToolbarItem*> found;
    collectToolbarItems(root, found);
    std::vector<View> items{Spacer()};
    for (auto placement : {ToolbarPlacement::Destructive, ToolbarPlacement::Automatic, ToolbarPlacement::Cancellation,
                           ToolbarPlacement::Confirmation})
        for (const auto* item : found)
            if (item->placement == placement && item->content) items.push_back(item->content());
    return HStack(std::move(items));
}

// Whether a view of the sheet's own content (not of sheets it opens) asks to let the application quit.
bool contentAllowsQuit(const RenderNode& node) {
    if (!node.isPresent()) return false;
    if (node.mods().presentationAllowsQuit) return true;
    return std::any_of(node.children.begin(), node.children.end(),
                       [](const auto& child) { return contentAllowsQuit(*child); });
}

void refreshSheet(Renderer& renderer, RenderNode& node, std::size_t index, PresentationState& state) {
    const Presentation& shown = node.mods().presentations[index];
    const View content = shown.content ? shown.content() : View();
    auto env = contentEnvironment(node, dismissFor(node, index), state.window);
    renderer.reconcile(*state.root, content, env);
    renderer.reconcile(*state.toolbar, toolbarOf(*state.root), env);
    state.window->setProperty("vistraAllowsQuit", shown.options.allowsQuit || contentAllowsQuit(*state.root));
}

QString withoutEllipsis(QString text) {
    text = text.trimmed();
    if (text.endsWith(QChar(0x2026))) text.chop(1);
    else if (text.endsWith(QStringLiteral("..."))) text.chop(3);
    return text.trimmed();
}

// The title of the one action button (not a switch, check box or radio
// button) inside a view, as assistive technology names it; empty when the
// view holds none or several.
QString onlyActionButtonTitle(const QWidget* view) {
    if (!view) return {};
    QString title;
    int count = 0;
    for (const QAbstractButton* button : view->findChildren<QAbstractButton*>()) {
        if (button->isCheckable() || !button->isVisibleTo(view)) continue;
        if (++count > 1) return {};
        title = button->accessibleName().isEmpty() ? button->text() : button->accessibleName();
    }
    return withoutEllipsis(title);
}

// The name of a sheet: its own title, else the title of the button or menu
// item whose press opened it (or that a reveal opened it for), else that of
// the button that presents it, else that of the one action button of the
// view that presents it (the information button beside a switch), else the
// name of the page (or window) it is shown over.
QString sheetTitle(const RenderNode& node, const Presentation& shown) {
    if (!shown.options.title.isEmpty()) return shown.options.title.resolved();
    // Opened by a button inside the view that presents it ("Advanced…" in its
    // section), or by an item of its menu ("Import…").
    if (const QString pressed = withoutEllipsis(titlePressedWithin(node.widget)); !pressed.isEmpty()) return pressed;
    // Opened by a reveal for a row of its page, as that row's button would.
    for (QWidget* w = node.widget; w; w = w->parentWidget()) {
        if (auto* host = qobject_cast<HostingWidget*>(w)) {
            const QString opener = withoutEllipsis(host->takeSheetOpener());
            if (!opener.isEmpty()) return opener;
            break;
        }
    }
    if (qobject_cast<QAbstractButton*>(node.control.data())) {
        const QString title = withoutEllipsis(node.element().text(node));
        if (!title.isEmpty()) return title;
    }
    // Opened from elsewhere in its window (a sheet's toolbar button).
    if (node.widget) {
        const QString pressed = withoutEllipsis(titlePressedWithin(node.widget->window()));
        if (!pressed.isEmpty()) return pressed;
    }
    if (const QString only = onlyActionButtonTitle(node.widget); !only.isEmpty()) return only;
    for (const QWidget* w = node.widget; w; w = w->parentWidget()) {
        if (!w->accessibleName().isEmpty() && qobject_cast<const HostingWidget*>(w)) return w->accessibleName();
        if (w->isWindow()) return w->windowTitle();
    }
    return {};
}

void openSheet(Renderer& renderer, RenderNode& node, std::size_t index, PresentationState& state) {
    RenderNode* presenter = &node;
    auto* dialog = new SheetDialog(windowToOpenOver(node.widget->window()), &state, dismissFor(node, index),
                                   [presenter, index] {
                                       const auto& list = presenter->mods().presentations;
                                       return index < list.size() && list[index].isPresented.get();
                                   });
    dialog->setWindowModality(Qt::WindowModal);
    // A dialog named by its title; its first control takes the focus once laid out.
    dialog->setWindowTitle(sheetTitle(node, node.mods().presentations[index]));
    dialog->setProperty("vistraFocusFirst", true);
    auto* layout = new QVBoxLayout(dialog);
    auto* area = new SheetContentArea;
    auto* inner = new QWidget;
    auto* content = new QVBoxLayout(inner);
    content->setContentsMargins(0, 0, 0, 0);
    area->setWidget(inner);
    auto* bar = new QHBoxLayout;
    layout->addWidget(area, 1);
    layout->addLayout(bar);
    state.window = dialog;
    state.root = std::make_shared<RenderNode>();
    state.root->renderer = &renderer;
    state.root->rootLayout = content;
    state.toolbar = std::make_shared<RenderNode>();
    state.toolbar->renderer = &renderer;
    state.toolbar->rootLayout = bar;
    refreshSheet(renderer, node, index, state);
    const auto show = [dialog = QPointer<SheetDialog>(dialog)] {
        if (!dialog) return;
        dialog->open();
        dialog->fitAsOpened();
        Q_EMIT SheetActivity::shared().sheetsChanged();
    };
    // A sheet opened over a sheet that opens in the same pass shows once
    // that one has shown, over it, and takes the focus from it.
    if (auto* beneath = dynamic_cast<SheetDialog*>(dialog->parentWidget()); beneath && !beneath->isVisible())
        renderer.queue(show);
    else
        show();
}

void openPopover(Renderer& renderer, RenderNode& node, std::size_t index, PresentationState& state) {
    auto* popup = new QFrame(node.widget->window(), Qt::Popup);
    popup->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(popup);
    state.window = popup;
    state.root = std::make_shared<RenderNode>();
    state.root->renderer = &renderer;
    state.root->rootLayout = layout;
    new PopoverWatcher(popup, &state, dismissFor(node, index));
    const Presentation& shown = node.mods().presentations[index];
    renderer.reconcile(*state.root, shown.content ? shown.content() : View(),
                       contentEnvironment(node, dismissFor(node, index), popup));
    popup->adjustSize();
    popup->move(node.control->mapToGlobal(QPoint(0, node.control->height())));
    popup->show();
}

QMessageBox::ButtonRole roleFor(ButtonRole role) {
    switch (role) {
    case ButtonRole::Cancel: return QMessageBox::RejectRole;
    case ButtonRole::Destructive: return QMessageBox::DestructiveRole;
    case ButtonRole::Default: return QMessageBox::AcceptRole;
    case ButtonRole::Normal: break;
    }
    return QMessageBox::ActionRole;
}

void fillAlert(QMessageBox& box, const Alert& alert) {
    const QString title = alert.title.resolved();
    showInAlert(box, {title, alert.wholeTitle.isEmpty() ? title : alert.wholeTitle}, alert.message.resolved());
}

void openAlert(RenderNode& node, std::size_t index, PresentationState& state) {
    const Presentation& shown = node.mods().presentations[index];
    auto* box = new QMessageBox(windowToOpenOver(node.widget->window()));
    box->setWindowModality(Qt::WindowModal);
    box->setIcon(shown.kind == Presentation::Confirmation ? QMessageBox::Question : QMessageBox::Warning);
    fillAlert(*box, shown.alert);
    std::vector<AlertButton> buttons = shown.alert.buttons;
    if (buttons.empty()) buttons.push_back({"global.button.ok", ButtonRole::Cancel, {}});
    QAbstractButton* fallbackDefault = nullptr;
    for (std::size_t b = 0; b < buttons.size(); ++b) {
        QPushButton* button = box->addButton(buttons[b].title.resolved(), roleFor(buttons[b].role));
        button->setProperty("vistraButtonIndex", int(b));
        if (buttons[b].role == ButtonRole::Default) box->setDefaultButton(button);
        if (buttons[b].role == ButtonRole::Cancel) box->setEscapeButton(button);
        // Return never confirms a destructive choice unless it is marked default.
        if (!fallbackDefault && buttons[b].role == ButtonRole::Normal) fallbackDefault = button;
    }
    if (!fallbackDefault) fallbackDefault = box->escapeButton();
    if (!box->defaultButton() && fallbackDefault) box->setDefaultButton(static_cast<QPushButton*>(fallbackDefault));
    RenderNode* n = &node;
    PresentationState* s = &state;
    const bool hasExplicit = !shown.alert.buttons.empty();
    QObject::connect(box, &QMessageBox::buttonClicked, box, [n, index, s, hasExplicit](QAbstractButton* button) {
        if (s->closing) return;
        const auto& list = n->mods().presentations;
        if (index >= list.size()) return;
        const int b = dynamicProperty(button, "vistraButtonIndex").toInt();
        const auto& current = list[index].alert.buttons;
        if (hasExplicit && b < int(current.size()) && current[b].action) n->perform(current[b].action);
        n->commit(list[index].isPresented, false);
    });
    state.window = box;
    showAlertBox(box);
}

void close(Renderer& renderer, PresentationState& state) {
    const bool sheet = dynamic_cast<SheetDialog*>(state.window.data()) != nullptr;
    // What views outside this window opened over it closes first, so none
    // goes with it unclosed; one whose flag is still set opens again, over
    // what is left, in the next pass. (What its own views opened closes with
    // them.)
    if (state.window) {
        QSet<const RenderNode*> own;
        for (const auto& tree : {state.root, state.toolbar})
            if (tree) Renderer::forEachNode(*tree, [&own](RenderNode& n) { own.insert(&n); return true; });
        std::vector<std::pair<RenderNode*, std::size_t>> over;
        renderer.forEachNode([&](RenderNode& n) {
            if (own.contains(&n)) return true;
            for (std::size_t i = 0; i < n.presentations.size(); ++i)
                if (const auto& p = n.presentations[i];
                    p && p.get() != &state && p->window && p->window->parentWidget() == state.window)
                    over.emplace_back(&n, i);
            return true;
        });
        bool stillWanted = false;
        for (auto it = over.rbegin(); it != over.rend(); ++it) {
            auto& [n, i] = *it;
            close(renderer, *n->presentations[i]);
            stillWanted = stillWanted || (i < n->mods().presentations.size() && n->mods().presentations[i].isPresented.get());
        }
        if (stillWanted && !renderer.isFrozen()) renderer.requestRebuild();
    }
    state.closing = true;
    if (state.root) renderer.destroy(*state.root);
    if (state.toolbar) renderer.destroy(*state.toolbar);
    state.root.reset();
    state.toolbar.reset();
    if (state.window) {
        state.window->hide();
        delete state.window.data();
    }
    state.closing = false;
    if (sheet) Q_EMIT SheetActivity::shared().sheetsChanged();
}

} // namespace

void updatePresentations(Renderer& renderer, RenderNode& node) {
    const auto& specs = node.mods().presentations;
    while (node.presentations.size() > specs.size()) {
        close(renderer, *node.presentations.back());
        node.presentations.pop_back();
    }
    node.presentations.resize(specs.size());
    // Those no longer wanted close before any opens, so none opens over one
    // that closes in the same pass.
    for (std::size_t i = 0; i < specs.size(); ++i) {
        auto& slot = node.presentations[i];
        if (!slot) slot = std::make_unique<PresentationState>();
        PresentationState& state = *slot;
        if (state.window && (state.kind != specs[i].kind || !specs[i].isPresented.get())) close(renderer, state);
        state.kind = specs[i].kind;
    }
    for (std::size_t i = 0; i < specs.size(); ++i) {
        PresentationState& state = *node.presentations[i];
        if (!specs[i].isPresented.get()) continue;
        if (!state.window) {
            switch (specs[i].kind) {
            case Presentation::Sheet: openSheet(renderer, node, i, state); break;
            case Presentation::Popover: openPopover(renderer, node, i, state); break;
            case Presentation::Alert:
            case Presentation::Confirmation: openAlert(node, i, state); break;
            }
            continue;
        }
        switch (specs[i].kind) {
        case Presentation::Sheet: refreshSheet(renderer, node, i, state); break;
        case Presentation::Popover:
            renderer.reconcile(*state.root, specs[i].content ? specs[i].content() : View(),
                               contentEnvironment(node, dismissFor(node, i), state.window));
            break;
        case Presentation::Alert:
        case Presentation::Confirmation: fillAlert(*static_cast<QMessageBox*>(state.window.data()), specs[i].alert); break;
        }
        // Dismissed by the user while the flag could not follow: show it again.
        if (state.window->isHidden()) {
            if (auto* dialog = qobject_cast<QDialog*>(state.window.data()))
                dialog->open();
            else
                state.window->show();
        }
    }
}

void closePresentations(Renderer& renderer, RenderNode& node) {
    for (auto& p : node.presentations)
        if (p) close(renderer, *p);
    node.presentations.clear();
}

bool openSheetsAllowQuit() {
    const auto windows = QApplication::topLevelWidgets();
    return std::all_of(windows.begin(), windows.end(), [](QWidget* w) {
        return !dynamic_cast<SheetDialog*>(w) || !w->isVisible() || dynamicProperty(w, "vistraAllowsQuit").toBool();
    });
}

bool isSheetOpenOver(const QWidget* window) {
    if (!window) return false;
    const QWidget* top = window->window();
    const auto windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(), [top](QWidget* w) {
        return dynamic_cast<SheetDialog*>(w) && w->isVisible() && w->parentWidget() &&
               w->parentWidget()->window() == top;
    });
}

namespace {
QAbstractButton* toolbarButton(PresentationState& sheet, bool cancel) {
    QAbstractButton* found = nullptr;
    if (!sheet.toolbar) return nullptr;
    Renderer::forEachNode(*sheet.toolbar, [&](RenderNode& n) {
        if (found) return false;
        if (n.isPresent() && (cancel ? n.mods().isCancelAction : n.mods().isDefaultAction))
            found = qobject_cast<QAbstractButton*>(n.control);
        return !found;
    });
    if (!found && !cancel && sheet.window) {
        for (auto* b : sheet.window->findChildren<QPushButton*>())
            if (b->isDefault()) return b;
    }
    return found;
}
} // namespace

QAbstractButton* sheetDefaultButton(PresentationState& sheet) { return toolbarButton(sheet, false); }

namespace {
QWidget* sheetContent(const PresentationState& sheet) {
    return sheet.root && sheet.root->rootLayout ? sheet.root->rootLayout->parentWidget() : nullptr;
}
} // namespace

void focusFirstOfSheet(PresentationState& sheet) {
    QWidget* window = sheet.window;
    if (!window) return;
    const bool opening = dynamicProperty(window, "vistraFocusFirst").toBool();
    const bool late = dynamicProperty(window, "vistraFocusFirstLate").toBool();
    if (!opening && !late) return;
    window->setProperty("vistraFocusFirst", false);
    window->setProperty("vistraFocusFirstLate", false);
    QWidget* content = sheetContent(sheet);
    if (late) {
        // Only while the focus is where opening placed it, outside the
        // content, and the user has not chosen it since.
        QWidget* focus = QApplication::focusWidget();
        if (!content || !focus || focus->window() != window || content->isAncestorOf(focus) ||
            focusChosenByUser(focus))
            return;
    }
    if (content && focusFirstControl(content)) return;
    window->setProperty("vistraFocusFirstLate", true);
    if (late) return;
    if (QAbstractButton* button = toolbarButton(sheet, false);
        button && button->isVisible() && button->isEnabled()) {
        placeFocus(button);
        return;
    }
    focusFirstControl(window);
}

bool pressSheetDefault(PresentationState& sheet) {
    QAbstractButton* button = toolbarButton(sheet, false);
    if (!button || !button->isEnabled()) return false;
    button->click();
    return true;
}

bool dismissOpenSheets(Renderer& renderer) {
    std::vector<PresentationState*> open;
    renderer.forEachNode([&](RenderNode& n) {
        for (auto& p : n.presentations)
            if (p && p->window && p->kind == Presentation::Sheet && p->window->isVisible()) open.push_back(p.get());
        return true;
    });
    // Sheets opened over other sheets go first.
    for (auto it = open.rbegin(); it != open.rend(); ++it) cancelSheet(**it);
    return !open.empty();
}

void cancelSheet(PresentationState& sheet) {
    const QPointer<SheetDialog> dialog = dynamic_cast<SheetDialog*>(sheet.window.data());
    if (QAbstractButton* button = toolbarButton(sheet, true); button && button->isEnabled()) {
        button->click();
        // A Cancel that closed the sheet hides it at once, as closing a sheet
        // without Cancel does: a window or the application closing through it
        // (QDialog's close) is not refused while the sheet waits for the pass
        // that removes it.
        if (dialog) dialog->hideWhenDismissed();
        return;
    }
    if (dialog) dialog->dismissNow();
}

} // namespace Vistra
