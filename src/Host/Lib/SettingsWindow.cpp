/*
 * Assembles the settings window and routes input between the search field, the result list, the
 * navigation path and the hosted root view. Text typed in the field runs through
 * updateSearchResults into the list, and a chosen result goes through reveal to SettingsProtocol.
 * The back button and the title are worked out afresh from the navigation path whenever the model
 * signals a change, so no copy of the current page is kept here. _selected pairs willSelect with
 * didUnselect across showing, hiding and destruction, and _pendingReveal holds a key that came
 * before the first show.
 */
#include "Host/Lib/SettingsWindow.h"

#include "Framework/BVPClassicAlert.h"
#include "Framework/Host/SettingsProtocol.h"
#include "Framework/NavigationModel.h"
#include "Host/Lib/NoticeBar.h"
#include "Host/Lib/SearchResults.h"
#include "Host/Lib/SettingsSearch.h"
#include "Platform/Localization.h"
#include "Platform/Log.h"
#include "Platform/SettingsGroupNames.h"
#include "Vistra/HostingWidget.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

namespace Host {

using Platform::localized;

// The order of construction matters: updateBackButton and updateTitle need the header and the
// model, and the hosting widget needs its undo stack before setVisible renders the root.
SettingsWindow::SettingsWindow(SettingsProtocol& settings, NavigationModel& navigation, RootBody root, QWidget* parent)
    : QMainWindow(parent), _settings(settings), _navigation(navigation) {
    setWindowTitle(localized("host.window.title"));
    resize(720, 560);

    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(makeHeader());
    _results = new SearchResults;
    layout->addWidget(_results);
    // The list shares this window's eventFilter, which is what lets Up on the top row lead back to
    // the search field.
    _results->list()->installEventFilter(this);
    connect(_results, &SearchResults::chosen, this, &SettingsWindow::reveal);
    connect(_results, &SearchResults::cancelled, this, [this] {
        _results->dismiss();
        _search->setFocus(Qt::OtherFocusReason);
    });
    _notice = new NoticeBar;
    layout->addWidget(_notice);
    // Rendered as the window first shows (setVisible).
    _hosting = new Vistra::HostingWidget(std::move(root), {&_navigation}, nullptr,
                                         Vistra::HostingWidget::FirstRender::WhenNeeded);
    _hosting->setUndoStack(&_undoStack);
    // The stretch of 1 gives spare height to the root view; the rows above it have none and keep
    // to their own size.
    layout->addWidget(_hosting, 1);
    setCentralWidget(central);
    makeEditMenu();

    setTabOrder(_back, _search);
    // The changed field is not examined: a change of any field recomputes both from the path,
    // which costs little and cannot miss one.
    connect(&_navigation, &Platform::ObservableObject::fieldDidChange, this, [this] {
        updateBackButton();
        updateTitle();
    });
    // While a page's sheet is open the window does not navigate, for any input.
    connect(&Vistra::SheetActivity::shared(), &Vistra::SheetActivity::sheetsChanged, this, [this] { updateBackButton(); });
    updateBackButton();
    updateTitle();
}

void SettingsWindow::setVisible(bool visible) {
    // This comes before the base call because that call leads to showEvent, where the pane is
    // selected: the root must be rendered by then.
    if (visible) _hosting->renderIfNeverRendered();
    QMainWindow::setVisible(visible);
}

// A window destroyed while selected still ends its selection. If a hide has already done so,
// unselect returns at once.
SettingsWindow::~SettingsWindow() {
    // The base class's destructor hides the pages, and what they do as they
    // disappear must not reach this window's handlers once it is gone.
    QObject::disconnect(&_navigation, nullptr, this, nullptr);
    QObject::disconnect(&Vistra::SheetActivity::shared(), nullptr, this, nullptr);
    // Hiding during destruction no longer reaches hideEvent.
    unselect();
}

QWidget* SettingsWindow::makeHeader() {
    auto* header = new QWidget;
    auto* row = new QHBoxLayout(header);
    // The widgets start without a parent; adding them to the row further down makes the header
    // their owner.
    _back = new QToolButton;
    _back->setObjectName(QStringLiteral("back"));
    _back->setArrowType(Qt::LeftArrow);
    _back->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    _back->setText(localized("host.button.back"));
    _back->setAccessibleName(localized("host.button.back"));
    // The placeholder receives the platform's own Back shortcut in its native spelling, such as
    // Alt+Left on Linux.
    _back->setToolTip(
        localized("host.button.back.toolTip").arg(QKeySequence(QKeySequence::Back).toString(QKeySequence::NativeText)));
    _back->setShortcut(QKeySequence::Back);
    // A tool button takes focus by Tab alone by default; this adds focus by click.
    _back->setFocusPolicy(Qt::StrongFocus);
    connect(_back, &QToolButton::clicked, this, &SettingsWindow::goBack);

    _search = new QLineEdit;
    _search->setObjectName(QStringLiteral("search"));
    _search->setPlaceholderText(localized("host.search.placeholder"));
    _search->setAccessibleName(localized("host.search.accessibleName"));
    // This must precede the two loops below, since it creates the action and the button they look
    // for.
    _search->setClearButtonEnabled(true);
    // The clear button is a tool button Qt makes for the field's clear action.
    for (QAction* action : _search->actions()) {
        action->setText(localized("host.search.clear"));
        action->setToolTip(localized("host.search.clear"));
    }
    for (QToolButton* button : _search->findChildren<QToolButton*>())
        button->setAccessibleName(localized("host.search.clear"));
    _search->installEventFilter(this);
    connect(_search, &QLineEdit::returnPressed, this, &SettingsWindow::search);
    // textChanged also fires when the clear button or code empties the field, so the results go
    // away then too.
    connect(_search, &QLineEdit::textChanged, this, &SettingsWindow::updateSearchResults);

    row->addWidget(_back);
    row->addStretch(1);
    row->addWidget(_search);
    return header;
}

void SettingsWindow::makeEditMenu() {
    QMenu* edit = menuBar()->addMenu(localized("host.menu.edit"));
    // The stack keeps both actions up to date: each is enabled only while there is something to
    // undo or redo, and its text gains the command's name.
    _undoAction = _undoStack.createUndoAction(this, localized("host.menu.undo"));
    _undoAction->setShortcut(QKeySequence::Undo);
    _redoAction = _undoStack.createRedoAction(this, localized("host.menu.redo"));
    _redoAction->setShortcut(QKeySequence::Redo);
    edit->addAction(_undoAction);
    edit->addAction(_redoAction);
}

void SettingsWindow::revealWhenSelected(const QString& key) {
    if (_selected) {
        _settings.revealElementForKey(key);
        return;
    }
    // There is room for one key: a second request before the window shows replaces the first.
    _pendingReveal = key;
}

// The pane in words; its identifier is in the host's log.
void SettingsWindow::showPaneRequest(const QString& paneIdentifier) {
    const QString pane = Platform::settingsGroupName(paneIdentifier);
    _notice->showNotice(pane.isEmpty() ? localized("host.notice.paneRequest.unnamed")
                                       : localized("host.notice.paneRequest").arg(pane));
}

// There is no help book on this machine: the user is told so where they
// asked, the topic named in words (the anchor goes to the log). Asked from a
// sheet, the notice would sit under it, so an alert over the sheet says it.
void SettingsWindow::showHelp(const QString& anchor) {
    BVLOG_INFO() << "brivel-settings: help asked for anchor " << anchor;
    QString topic;
    // The loop does not stop at a match, so if two pages had the same anchor the later one would
    // name the topic.
    for (BVPPanel page : BVPPanel::allCases())
        if (page.helpAnchor() == anchor) topic = page.localizedTitle();
    const QString text =
        topic.isEmpty() ? localized("host.notice.help.unnamed") : localized("host.notice.help").arg(topic);
    // The sheet (or the sheet over a sheet) of this window the user is in.
    QWidget* modal = QApplication::activeModalWidget();
    // The walk climbs from the modal widget's parent, one window at a time. With sheet B over
    // sheet A over this window it starts in A, which is not this, then steps to A's parent, whose
    // window is this, and ends true. With no modal widget, or one belonging to another window, it
    // runs out and stays false.
    bool overThisWindow = false;
    for (QWidget* w = modal ? modal->parentWidget() : nullptr; w && !overThisWindow; w = w->window()->parentWidget())
        overThisWindow = w->window() == this;
    if (overThisWindow) {
        BVPClassicAlert alert;
        alert.alertStyle = BVPAlertStyle::informational;
        alert.messageText = text;
        alert.beginSheetModalForWindow(modal, [](int) {});
        return;
    }
    _notice->showNotice(text);
}

void SettingsWindow::closeEvent(QCloseEvent* event) {
    if (!Vistra::HostingWidget::openSheetsAllowQuit()) {
        // An ignored close event leaves the window open and the pane selected.
        event->ignore();
        _notice->showNotice(localized("host.notice.sheetOpen"));
        return;
    }
    QMainWindow::closeEvent(event);
}

void SettingsWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Coming back from minimised sends another show event while _selected is still true, and
    // willSelect must not run twice for one selection.
    if (_selected) return;
    _selected = true;
    _settings.willSelect([this] {
        if (_pendingReveal.isEmpty()) return;
        // The exchange empties _pendingReveal before the key is used, so hiding and showing the
        // window again does not jump back to it.
        _settings.revealElementForKey(std::exchange(_pendingReveal, QString()));
    });
}

void SettingsWindow::hideEvent(QHideEvent* event) {
    QMainWindow::hideEvent(event);
    // A spontaneous hide is the window being minimised or unmapped.
    if (!event->spontaneous()) unselect();
}

void SettingsWindow::unselect() {
    if (!_selected) return;
    _selected = false;
    _settings.didUnselect();
}

bool SettingsWindow::eventFilter(QObject* watched, QEvent* event) {
    // makeHeader installs this filter on the search field before _results exists, so events
    // arriving in between must pass through untouched.
    if (!_results || event->type() != QEvent::KeyPress) return QMainWindow::eventFilter(watched, event);
    if (watched == _search && event->type() == QEvent::KeyPress && _results->isVisible()) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Down:
            // Into the list, on its first result, so the screen reader reads it.
            if (_results->list()->isVisible()) {
                _results->moveCurrent(+1);
                _results->list()->setFocus(Qt::TabFocusReason);
            }
            // Down is consumed even when the results are visible but their list is not.
            return true;
        case Qt::Key_Up: return true;
        case Qt::Key_Escape:
            _results->dismiss();
            return true;
        default: break;
        }
    }
    // The test for 0 or less covers the first row and also -1, which Qt gives when no row is
    // current. On lower rows Up stays with the list.
    if (watched == _results->list() && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Up && _results->list()->currentRow() <= 0) {
        _search->setFocus(Qt::OtherFocusReason);
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void SettingsWindow::updateSearchResults() {
    const QString query = _search->text();
    // A query of blanks alone counts as empty, but any other query is passed on untrimmed.
    if (query.trimmed().isEmpty()) {
        _results->dismiss();
        return;
    }
    // Built for each query: it is cheap, and follows the feature flags that
    // decide some pages' keys.
    _results->showResults(query, SettingsSearch::build().matches(query));
}

void SettingsWindow::search() {
    if (_search->text().trimmed().isEmpty()) return;
    // Results may have been dismissed with Escape while the text stayed; they are rebuilt so that
    // Return chooses from matches for the present text.
    if (!_results->isVisible()) updateSearchResults();
    _results->chooseCurrent();
}

void SettingsWindow::reveal(const QString& key) {
    _results->dismiss();
    _settings.revealElementForKey(key);
}

QString SettingsWindow::pageTitle() const {
    const auto& path = _navigation.panelNavigationPath();
    // The last panel of the path is the one shown; back() on an empty path would be undefined,
    // hence the test.
    return path.empty() ? QString() : path.back().localizedTitle();
}

void SettingsWindow::updateTitle() {
    const QString page = pageTitle();
    setWindowTitle(page.isEmpty() ? localized("host.window.title") : localized("host.window.title.page").arg(page));
}

void SettingsWindow::goBack() {
    // The button's enabled state is only as fresh as the last signal, so the sheet test is
    // repeated here.
    if (Vistra::HostingWidget::isSheetOpenOver(this)) return;
    std::vector<BVPPanel> path = _navigation.panelNavigationPath();
    if (path.empty()) return;
    path.pop_back();
    // The path is replaced whole from an edited copy. The button and title are not touched here;
    // they follow through the fieldDidChange connection.
    _navigation.setPanelNavigationPath(std::move(path));
}

void SettingsWindow::updateBackButton() {
    _back->setEnabled(!_navigation.panelNavigationPath().empty() && !Vistra::HostingWidget::isSheetOpenOver(this));
}

} // namespace Host

#include "moc_SettingsWindow.cpp"
