/*
 * Builds the device-assignment window on first use and switches it between steps by arranging
 * different views in one vertical layout. Each step starts with reset(), which removes the
 * previous views and stops the busy indicator and capture, so a step that captures must turn both
 * on afterwards. Button clicks and captured descriptions are passed to the controller's delegate,
 * which decides what comes next. Separately, it fills the facial-expression menu, marking
 * expressions that other switches use.
 */
#include "Pages/SwitchControl/BVPDeviceAssignmentWindowController.h"

#include "Framework/BVPUtilities.h"
#include "Platform/MotionTracker.h"
#include "Platform/ServicesBound.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>
#include <mutex>

namespace {

QPushButton* assignmentButton(QWidget* parent, QHBoxLayout* row, const char* titleKey, const char* identifier) {
    auto* button = new QPushButton(BVPLOCSTR(titleKey), parent);
    button->setObjectName(QString::fromLatin1(identifier));
    button->setAccessibleName(BVPLOCSTR(titleKey));
    // Push buttons inside a QDialog are auto-default unless told otherwise, which would let Return
    // press them.
    button->setAutoDefault(false);
    row->addWidget(button);
    return button;
}

// Hands back the hidden row widget and, through the out parameter, its layout for adding buttons.
// The stretch comes first, so the buttons gather at the trailing edge.
QWidget* assignmentButtonRow(QWidget* parent, QHBoxLayout** row) {
    auto* view = new QWidget(parent);
    *row = new QHBoxLayout(view);
    (*row)->setContentsMargins(0, 0, 0, 0);
    (*row)->addStretch();
    view->hide();
    return view;
}

// Cached list of expressions, held per services instance through perServices and filled by
// supportedAndOrderedExpressions.
struct AssignmentExpressionOrder {
    QList<unsigned> offered;
};

} // namespace

BVPDeviceAssignmentWindowController::BVPDeviceAssignmentWindowController(
    BVPDeviceAssignmentWindowControllerDelegate* delegate, QObject* parent)
    : QObject(parent), _delegate(delegate) {}

BVPDeviceAssignmentWindowController::~BVPDeviceAssignmentWindowController() {
    if (_window) {
        // The filter and delegate links are cut first, since tearing down the window can still
        // send it events such as Hide, which would call back into this object.
        _window->removeEventFilter(this);
        _window->setAssignmentDelegate(nullptr);
    }
    // The views are deleted wherever they are parented now. A QPointer whose widget has already
    // gone reads null, and deleting null does nothing.
    for (QPointer<QWidget>* view : {&_instructionView, &_conflictView, &_confirmation1, &_confirmation2, &_confirmation3})
        delete view->data();
}

BVPDeviceAssignmentWindow* BVPDeviceAssignmentWindowController::window() {
    // The view accessors call this first, because the view pointers are set only in load().
    if (!_window) load();
    return _window.get();
}

void BVPDeviceAssignmentWindowController::load() {
    _window = std::make_unique<BVPDeviceAssignmentWindow>();
    BVPDeviceAssignmentWindow* w = _window.get();
    w->setAssignmentDelegate(this);
    w->setWindowTitle(BVPLOCSTR("switch.deviceAssignment.title"));
    w->setSizeGripEnabled(false);
    _stack = new QVBoxLayout(w);
    _stack->setAlignment(Qt::AlignTop);
    // The dialog keeps to the layout's size hint, so it grows and shrinks as steps swap their
    // views.
    _stack->setSizeConstraint(QLayout::SetFixedSize);

    _instructionView = new QWidget(w);
    auto* instructionLayout = new QVBoxLayout(_instructionView);
    _instruction = new QLabel(_instructionView);
    _instruction->setWordWrap(true);
    _busy = new QProgressBar(_instructionView);
    // An empty range makes QProgressBar show an indefinite busy animation.
    _busy->setRange(0, 0);
    _busy->setTextVisible(false);
    _busy->setAccessibleName(BVPLOCSTR("switch.deviceAssignment.waiting"));
    _busy->hide();
    instructionLayout->addWidget(_instruction);
    instructionLayout->addWidget(_busy);
    _instructionView->hide();

    _conflictView = new QWidget(w);
    auto* conflictLayout = new QVBoxLayout(_conflictView);
    _conflictLabel = new QLabel(_conflictView);
    _conflictLabel->setWordWrap(true);
    conflictLayout->addWidget(_conflictLabel);
    _conflictView->hide();

    QHBoxLayout* row = nullptr;
    _confirmation1 = assignmentButtonRow(w, &row);
    _reassign = assignmentButton(_confirmation1, row, "switch.button.reassign", "AX_DEVICE_ASSIGNMENT_REASSIGN");
    _cancel1 = assignmentButton(_confirmation1, row, "global.button.cancel", "AX_DEVICE_ASSIGNMENT_CANCEL");
    _done = assignmentButton(_confirmation1, row, "global.button.done", "AX_DEVICE_ASSIGNMENT_DONE");
    _confirmation2 = assignmentButtonRow(w, &row);
    _cancel2 = assignmentButton(_confirmation2, row, "global.button.cancel", "AX_DEVICE_ASSIGNMENT_CANCEL");
    _ok = assignmentButton(_confirmation2, row, "global.button.ok", "AX_DEVICE_ASSIGNMENT_OK");
    // The warning's OK sits beside the conflict text's Cancel.
    _confirmation3 = assignmentButtonRow(w, &row);
    _next = assignmentButton(_confirmation3, row, "global.button.next", "AX_DEVICE_ASSIGNMENT_NEXT");
    _nextTitle = _next->text();

    // Makes a click handler for one delegate message. The handler holds its own copies of this and
    // the member pointer, so it outlives load(), and it looks at _delegate when clicked, not when
    // connected.
    auto tell = [this](void (BVPDeviceAssignmentWindowControllerDelegate::*message)(BVPDeviceAssignmentWindowController&)) {
        return [this, message] {
            if (_delegate) (_delegate->*message)(*this);
        };
    };
    connect(_ok, &QPushButton::clicked, this, tell(&BVPDeviceAssignmentWindowControllerDelegate::deviceAssignmentWindowControllerOK));
    connect(_done, &QPushButton::clicked, this, tell(&BVPDeviceAssignmentWindowControllerDelegate::deviceAssignmentWindowControllerDone));
    connect(_cancel1, &QPushButton::clicked, this, tell(&BVPDeviceAssignmentWindowControllerDelegate::deviceAssignmentWindowControllerCancel));
    connect(_cancel2, &QPushButton::clicked, this, tell(&BVPDeviceAssignmentWindowControllerDelegate::deviceAssignmentWindowControllerCancel));
    connect(_next, &QPushButton::clicked, this, tell(&BVPDeviceAssignmentWindowControllerDelegate::deviceAssignmentWindowControllerNext));
    connect(_reassign, &QPushButton::clicked, this,
            tell(&BVPDeviceAssignmentWindowControllerDelegate::deviceAssignmentWindowControllerReassign));
    // Installed last, once the buttons and layout that eventFilter and reset() use exist.
    w->installEventFilter(this);
}

QWidget* BVPDeviceAssignmentWindowController::deviceAssignmentConfirmationView1() {
    window();
    return _confirmation1;
}
QWidget* BVPDeviceAssignmentWindowController::deviceAssignmentConfirmationView2() {
    window();
    return _confirmation2;
}
QWidget* BVPDeviceAssignmentWindowController::deviceAssignmentConfirmationView3() {
    window();
    return _confirmation3;
}
QWidget* BVPDeviceAssignmentWindowController::pressSwitchInstructionView() {
    window();
    return _instructionView;
}
QWidget* BVPDeviceAssignmentWindowController::conflictView() {
    window();
    return _conflictView;
}

bool BVPDeviceAssignmentWindowController::isBusyIndicatorRunning() const { return _busy && !_busy->isHidden(); }

void BVPDeviceAssignmentWindowController::reset() {
    // Before the window is built there is nothing to undo, and this call does not build it.
    if (!_window) return;
    for (QWidget* view : std::as_const(_arranged)) {
        // Removing a widget from a layout neither hides nor deletes it, hence the separate hide. A
        // view passed to configureArrangedViews must therefore stay alive for as long as it is
        // arranged.
        _stack->removeWidget(view);
        view->hide();
    }
    _arranged.clear();
    _busy->hide();
    _window->enableCapture(false);
}

void BVPDeviceAssignmentWindowController::configureArrangedViews(const QList<QWidget*>& views) {
    window();
    reset();
    for (QWidget* view : views) {
        if (!view) continue;
        // Changing the parent hides a widget, so show() has to come after this.
        if (view->window() != _window.get()) view->setParent(_window.get());
        _stack->addWidget(view);
        view->show();
        _arranged.append(view);
    }
    // The Next button is measured only when its row is shown, so the possible titles must be set
    // before that step is arranged.
    if (views.contains(_confirmation3)) configureNextButton();
}

void BVPDeviceAssignmentWindowController::configureForExternalInputAssignment() {
    configureArrangedViews({pressSwitchInstructionView(), deviceAssignmentConfirmationView1()});
    // The indicator and capture start after the views are arranged, because arranging goes through
    // reset(), which would switch both off again.
    _busy->show();
    _window->enableCapture(true);
    _instruction->setText(BVPLOCSTR("switch.deviceAssigment.instruction"));
    // Nothing has been captured yet, so Done is disabled and Reassign hidden, which leaves Cancel
    // as the button to focus.
    configureDoneViewAllowingDone(false, false);
    _cancel1->setFocus(Qt::OtherFocusReason);
}

void BVPDeviceAssignmentWindowController::configureDoneViewAllowingDone(bool allowDone, bool allowReassign) {
    window();
    _done->setEnabled(allowDone);
    _reassign->setVisible(allowReassign);
}

void BVPDeviceAssignmentWindowController::configureForWarning(const QString& text) {
    window();
    // An empty text keeps the message already in the label.
    if (!text.isEmpty()) _conflictLabel->setText(text);
    configureArrangedViews({_conflictView, _confirmation2});
    _ok->setFocus(Qt::OtherFocusReason);
}

void BVPDeviceAssignmentWindowController::setConfirmationView3NextButtonTitle(const QString& title) {
    window();
    _nextTitle = title;
    _next->setText(title);
    _next->setAccessibleName(title);
}

// Fixes the button's width to the widest of its possible titles, so that it does not jump when the
// title changes. With width hints of 64, 80 and 72 the button becomes 80 wide.
void BVPDeviceAssignmentWindowController::configureNextButton() {
    // Lifts the width fixed by an earlier call; with no possible titles widest stays 0 and the
    // button keeps its natural size.
    _next->setMinimumWidth(0);
    _next->setMaximumWidth(QWIDGETSIZE_MAX);
    const QString current = _next->text();
    int widest = 0;
    for (const QString& title : std::as_const(_possibleNextTitles)) {
        _next->setText(title);
        widest = std::max(widest, _next->sizeHint().width());
    }
    if (widest > 0) _next->setFixedWidth(widest);
    // Measuring put each title on the button in turn, so the real one is restored.
    _next->setText(current);
}

bool BVPDeviceAssignmentWindowController::eventFilter(QObject* watched, QEvent* event) {
    // Escape, at any step, is the Cancel the step shows (the delegate is told).
    if (watched == _window.get() && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape && !(key->modifiers() & ~Qt::KeypadModifier)) {
            // A Cancel in a hidden row is not visible, so at most the one in the current step is
            // clicked. Returning true keeps QDialog from also rejecting on Escape; with neither
            // showing, the key goes on to the dialog.
            for (QPushButton* cancel : {_cancel1, _cancel2})
                if (cancel && cancel->isVisible() && cancel->isEnabled()) {
                    cancel->click();
                    return true;
                }
        }
    }
    // A close is usually followed by a hide, so this can run twice; the second pass finds no
    // arranged views and sets the same title again.
    if (watched == _window.get() && (event->type() == QEvent::Hide || event->type() == QEvent::Close)) {
        reset();
        setConfirmationView3NextButtonTitle(BVPLOCSTR("global.button.next"));
    }
    return QObject::eventFilter(watched, event);
}

void BVPDeviceAssignmentWindowController::deviceAssignmentWindowDidUpdateDeviceAssignment(BVPDeviceAssignmentWindow&,
                                                                                          const BVSwitchDescription& description) {
    if (_delegate) _delegate->deviceAssignmentWindowControllerDidUpdateDeviceAssignment(*this, description);
}

QList<unsigned> BVPDeviceAssignmentWindowController::supportedAndOrderedExpressions() {
    auto& order = Platform::perServices<AssignmentExpressionOrder>();
    // One lock covers both the filling and the copy returned, so a caller on another thread cannot
    // see a half-filled list.
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    // An empty result is not kept, so the tracker is asked again on the next call; once something
    // is found, the list stays as it is.
    if (order.offered.isEmpty()) {
        const QList<unsigned> supported = Platform::BVMotionTracker::current().supportedExpressions();
        // Sets the menu order and drops codes not listed here: support for 1, 2, 8 and 9 gives 2,
        // 1, 9, 8.
        for (unsigned code : {3u, 2u, 4u, 1u, 5u, 6u, 7u, 9u, 8u})
            if (supported.contains(code)) order.offered.append(code);
    }
    return order.offered;
}

bool BVPDeviceAssignmentWindowController::configureFacialExpressionPopUpButton(
    QComboBox* popUp, const QList<BVUserSwitch>& switches, const std::optional<BVUserSwitch>& editing,
    bool editedSwitchEnabled, bool* outAllMenuItemsDisabled, BVPSwitchError* error) {
    popUp->clear();
    const QList<unsigned> offered = supportedAndOrderedExpressions();
    // On this failure the menu is left empty and outAllMenuItemsDisabled is not written.
    if (offered.isEmpty()) {
        if (error) *error = BVPSwitchError{BVPUserSwitchErrorDomain, 0, {}};
        return false;
    }
    QList<std::pair<QString, QString>> used;  // expression name → action name, later ones replace
    for (const BVUserSwitch& other : switches) {
        // The switch being edited is skipped so that its own expression does not count as taken.
        if (!other.isExpression() || (editing && other == *editing) || !other.expression) continue;
        const QString name = Platform::BVMotionTracker::expressionName(*other.expression);
        used.removeIf([&](const auto& entry) { return entry.first == name; });
        used.append({name, bvp_actionName(other).value_or(QString())});
    }
    for (unsigned code : offered) popUp->addItem(Platform::BVMotionTracker::expressionName(code), code);
    // Measured with the plain names, before the longer "already assigned" texts replace some of
    // them.
    popUp->setMinimumWidth(popUp->sizeHint().width());
    auto* model = qobject_cast<QStandardItemModel*>(popUp->model());
    for (const auto& [name, action] : used) {
        const int index = popUp->findText(name);
        if (index < 0) continue;
        // A taken expression is blocked only while the edited switch is enabled; otherwise it can
        // still be chosen and just shows who uses it.
        if (editedSwitchEnabled && model) model->item(index)->setEnabled(false);
        if (!action.isEmpty())
            popUp->setItemText(index, BVPLOCSTR("alternateMouseButtons.error.alreadyAssigned").arg(name, action));
    }
    const bool editingExpression = editing && editing->isExpression();
    if (editingExpression && editing->expression) {
        // Looked up by code, since the item's text may have been replaced above. The switch keeps
        // its own expression selected even when that item is disabled.
        const int index = popUp->findData(*editing->expression);
        if (index >= 0) popUp->setCurrentIndex(index);
    }
    int firstEnabled = -1;
    for (int i = 0; i < popUp->count() && firstEnabled < 0; ++i)
        if (!model || model->item(i)->isEnabled()) firstEnabled = i;
    // Any other case starts on the first free item: with item 0 disabled and item 1 enabled, index
    // 1 is chosen.
    if (firstEnabled >= 0 && !editingExpression) popUp->setCurrentIndex(firstEnabled);
    // QComboBox selects an item by itself when first filled, so an empty selection has to be set
    // explicitly.
    if (firstEnabled < 0 && !editingExpression) popUp->setCurrentIndex(-1);
    if (outAllMenuItemsDisabled) *outAllMenuItemsDisabled = firstEnabled < 0;
    return true;
}

#include "moc_BVPDeviceAssignmentWindowController.cpp"
