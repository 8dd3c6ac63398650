#include "Vistra/DynamicProperty.h"
#include "Vistra/HostingWidget.h"
#include "Vistra/WindowFocus.h"

#include "Platform/Observable.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Scheduler.h"
#include "Vistra/Accessibility.h"
#include "Vistra/FocusChoice.h"
#include "Vistra/HighlightRing.h"
#include "Vistra/ReadingOrder.h"
#include "Vistra/Renderer.h"
#include "Vistra/TextInput.h"
#include "Vistra/WidgetSupport.h"

#include <QApplication>
#include <QBoxLayout>
#include <QEvent>
#include <QHideEvent>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>

namespace Vistra {

HostingWidget::HostingWidget(Body body, std::vector<Platform::ObservableObject*> observed, QWidget* parent,
                             FirstRender first)
    : QWidget(parent), _body(std::move(body)), _renderer(std::make_unique<Renderer>([this] { setNeedsRebuild(); })) {
    answerAccessibility();
    takeWheelOnlyWithFocus();
    guardTextInput();
    watchWindowFocus();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    for (auto* object : observed) observe(object);
    if (first == FirstRender::Now)
        rebuildNow();
    else
        _dirty = true;
}

void HostingWidget::renderIfNeverRendered() {
    if (_rebuildCount == 0 && _dirty) rebuildNow();
}

HostingWidget::~HostingWidget() {
    // Widgets go before the renderer's nodes that point at them.
    _renderer.reset();
}

void HostingWidget::observe(Platform::ObservableObject* object) {
    connect(object, &Platform::ObservableObject::objectWillChange, this, &HostingWidget::setNeedsRebuild);
    connect(object, &QObject::destroyed, this, &HostingWidget::freeze);
}

void HostingWidget::freeze() {
    if (_frozen) return;
    // Closures first: disabling moves focus, and a field losing it commits.
    _frozen = true;
    if (!_renderer) return;   // going already
    _renderer->freeze();
    setEnabled(false);
}

void HostingWidget::setUndoStack(QUndoStack* stack) {
    if (_undoStack == stack) return;
    _undoStack = stack;
    environmentChanged();
}

void HostingWidget::setIncreasedContrast(bool on) {
    if (_increasedContrast == on) return;
    _increasedContrast = on;
    environmentChanged();
}

void HostingWidget::environmentChanged() {
    setNeedsRebuild();
    for (auto* inner : findChildren<HostingWidget*>()) inner->setNeedsRebuild();
}

HostingWidget* HostingWidget::enclosingHost() const {
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* host = qobject_cast<HostingWidget*>(w)) return host;
    return nullptr;
}

Environment HostingWidget::environment() const {
    Environment inherited;
    if (const HostingWidget* outer = enclosingHost()) inherited = outer->environment();
    Environment env;
    env.undoStack = _undoStack ? _undoStack : inherited.undoStack;
    env.window = const_cast<HostingWidget*>(this)->window();
    env.layoutDirection = layoutDirection();
    env.increasedContrast = _increasedContrast.value_or(inherited.increasedContrast);
    return env;
}

void HostingWidget::setNeedsRebuild() {
    if (_frozen) return;
    if (!isVisible()) {
        _dirty = true;
        return;
    }
    if (_scheduled) return;
    _scheduled = true;
    Platform::Scheduler::main().post([self = QPointer<HostingWidget>(this)] {
        if (!self) return;
        self->_scheduled = false;
        if (self->isVisible())
            self->rebuildNow();
        else
            self->_dirty = true;
    });
}

void HostingWidget::rebuildNow() {
    if (_frozen) return;
    // A render shows one state of each settings file: it is looked at once.
    const Platform::PreferenceStore::ReadPass pass;
    _dirty = false;
    ++_rebuildCount;
    const quint64 opener = _sheetOpenerSerial;
    QWidget* const focus = window()->focusWidget();
    const bool focusHere = focus && (focus == this || isAncestorOf(focus));
    const QPointer<QWidget> focused = focus;
    // The focus in a sheet of this page, which the render may hide too.
    const QPointer<QWidget> focusedInSheet = focusHere ? nullptr : focusInOwnSheet();
    const View view = _body ? _body() : View();
    _renderer->render(view, environment(), static_cast<QBoxLayout*>(layout()));
    // The render after a reveal noted a sheet's opener has opened the sheet
    // or not: the opener is spent (unless this very render noted it).
    if (_sheetOpenerSerial == opener) _sheetOpener = nullptr;
    orderForReadingAfterRender();
    if (focusHere) keepFocusAfterRender(focused);
    else if (focusedInSheet) focusInPlaceOfHidden(focusedInSheet);
}

QWidget* HostingWidget::focusInOwnSheet() const {
    QWidget* focus = QApplication::focusWidget();
    if (!focus) return nullptr;
    QWidget* found = nullptr;
    _renderer->forEachNode([&](RenderNode& node) {
        for (auto& p : node.presentations)
            if (p && p->window && p->kind == Modifiers::Presentation::Sheet && focus->window() == p->window) found = focus;
        return !found;
    });
    return found;
}

bool HostingWidget::focusInPlaceOfHidden(const QPointer<QWidget>& had) {
    // A control the render hid or disabled while it had the focus: the
    // control shown in its place (the first of the nearest view around it
    // that has one) takes it, not whatever Qt moved it to next (a button
    // of the toolbar that would discard what was just done).
    if (!had || !had->window()->isVisible()) return false;
    QWidget* hidden = nullptr;  // the outermost view hidden around it
    for (QWidget* w = had; w && !w->isWindow(); w = w->parentWidget())
        if (w->isHidden()) hidden = w;
    if (!hidden && had->isEnabled()) return false;
    for (QWidget* around = (hidden ? hidden : had.data())->parentWidget(); around; around = around->parentWidget()) {
        if (QWidget* stop = firstTabStop(around)) {
            placeFocus(stop);
            return true;
        }
        if (around->isWindow() || around == this) break;
    }
    return false;
}

void HostingWidget::keepFocusAfterRender(const QPointer<QWidget>& had) {
    if (!isVisible()) return;
    if (focusInPlaceOfHidden(had)) return;
    // Where the render left it: still on a shown control, here or elsewhere
    // (a control of the render gave it away on purpose); had is null once
    // its control is gone.
    if (QWidget* now = window()->focusWidget(); now && now->isVisible() && (now != this || now == had)) return;
    if (!focusFirstControl(this)) setFocus(Qt::OtherFocusReason);
}

void HostingWidget::setSheetOpener(QWidget* button, const QString& title) {
    _sheetOpener = button;
    _sheetOpenerTitle = title;
    ++_sheetOpenerSerial;
}

QString HostingWidget::takeSheetOpener() {
    QPointer<QWidget> button = _sheetOpener;
    _sheetOpener = nullptr;
    if (!button || !isAncestorOf(button)) return {};
    // As after a press, the page's focus is on the button, where it returns
    // when the sheet closes; after the focus the reveal gives its row.
    Platform::Scheduler::main().post([button] {
        if (button && button->isVisible() && button->isEnabled()) placeFocus(button);
    });
    return _sheetOpenerTitle;
}

void HostingWidget::orderForReadingAfterRender() {
    orderForReading(this);
    _renderer->forEachNode([](RenderNode& node) {
        for (auto& p : node.presentations) {
            if (!p || !p->window || p->kind != Modifiers::Presentation::Sheet) continue;
            orderForReading(p->window);
            focusFirstOfSheet(*p);
        }
        return true;
    });
}

void HostingWidget::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (_dirty) rebuildNow();
    _renderer->setOnScreen(true);
}

void HostingWidget::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // The page goes while its window stays (another page is shown): its
    // sheets go with it, as Escape would close them, rather than stay open
    // over a page that no longer answers them. A window that closes or is
    // minimised keeps them as they are.
    if (!event->spontaneous() && window() != this && window()->isVisible() && dismissOpenSheets(*_renderer))
        rebuildNow();
    _renderer->setOnScreen(false);
}

void HostingWidget::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Moved into another host: its environment may differ.
    if (event->type() == QEvent::LayoutDirectionChange || event->type() == QEvent::ParentChange) setNeedsRebuild();
}

bool HostingWidget::openSheetsAllowQuit() { return Vistra::openSheetsAllowQuit(); }

bool HostingWidget::isSheetOpenOver(const QWidget* window) { return Vistra::isSheetOpenOver(window); }

SheetActivity& SheetActivity::shared() {
    static SheetActivity activity;
    return activity;
}

bool HostingWidget::scrollTo(const QString& navigationKey, bool flash) {
    renderIfNeverRendered();
    RenderNode* node = _renderer->findByNavigationKey(navigationKey);
    if (!node && !_renderer->makesEveryRow() && _renderer->hasDeferredRows()) {
        // The row may be one of a long list not made yet: make them all.
        _renderer->setMakesEveryRow(true);
        rebuildNow();
        node = _renderer->findByNavigationKey(navigationKey);
    }
    if (!node) return false;
    QWidget* row = node->widget;
    for (QWidget* w = row->parentWidget(); w; w = w->parentWidget()) {
        if (auto* area = qobject_cast<QScrollArea*>(w); area && area->widget()) {
            area->widget()->adjustSize();
            area->verticalScrollBar()->setValue(row->mapTo(area->widget(), QPoint(0, 0)).y());
            break;
        }
    }
    if (flash) {
        if (!node->ring) node->ring = new HighlightRing(row);
        static_cast<HighlightRing*>(node->ring)->flash();
    }
    return true;
}

} // namespace Vistra

#include "moc_HostingWidget.cpp"
