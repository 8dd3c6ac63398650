#pragma once

#include "Vistra/View.h"

#include <QMainWindow>
#include <QUndoStack>
#include <functional>

class NavigationModel;
class QAction;
class QLineEdit;
class QToolButton;
class SettingsProtocol;

namespace Vistra {
class HostingWidget;
}

namespace Host {

class NoticeBar;
class SearchResults;
class SettingsSearch;

// The window that holds the pane: a back button bound to the navigation
// path, the search field, notices, the root view, and Edit ▸ Undo/Redo on
// the undo stack that the view tree's undoable bindings register with.
// The search field lists what matches its words (SettingsSearch) in
// SearchResults; choosing a result reveals its key. The window title names
// the page shown. Showing the window selects the pane (willSelect), hiding it unselects it
// (didUnselect); minimising does neither. Pages hosted in views of their own
// (nested HostingWidgets) inherit the window's undo stack through their
// environment. The window does not
// close while a sheet that does not let the application quit is open, and
// does not go back while any sheet is open over it.
class SettingsWindow : public QMainWindow {
    Q_OBJECT
public:
    using RootBody = std::function<Vistra::View()>;

    SettingsWindow(SettingsProtocol& settings, NavigationModel& navigation, RootBody root, QWidget* parent = nullptr);
    ~SettingsWindow() override;

    // The deep link: sent to revealElementForKey once the pane is selected
    // (at once when it already is).
    void revealWhenSelected(const QString& key);
    // The pane asked the host to open another pane.
    void showPaneRequest(const QString& paneIdentifier);
    // A help link was followed; there is no help book to open it in.
    void showHelp(const QString& anchor);

    bool isSelected() const { return _selected; }
    Vistra::HostingWidget& hostingWidget() const { return *_hosting; }
    QUndoStack& undoStack() { return _undoStack; }
    QAction* undoAction() const { return _undoAction; }
    QAction* redoAction() const { return _redoAction; }
    QToolButton* backButton() const { return _back; }
    QLineEdit* searchField() const { return _search; }
    SearchResults* searchResults() const { return _results; }
    NoticeBar* notice() const { return _notice; }
    // The title of the page shown (as the window's title names it); empty
    // on the main page.
    QString pageTitle() const;

    // The root renders once, in its place with the window's undo stack, as
    // the window first shows; its widgets then show with the window.
    void setVisible(bool visible) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* makeHeader();
    void makeEditMenu();
    void search();
    void updateSearchResults();
    void reveal(const QString& key);
    void goBack();
    void updateBackButton();
    void updateTitle();
    void unselect();

    SettingsProtocol& _settings;
    NavigationModel& _navigation;
    QUndoStack _undoStack;
    QToolButton* _back = nullptr;
    QLineEdit* _search = nullptr;
    NoticeBar* _notice = nullptr;
    SearchResults* _results = nullptr;
    Vistra::HostingWidget* _hosting = nullptr;
    QAction* _undoAction = nullptr;
    QAction* _redoAction = nullptr;
    QString _pendingReveal;
    bool _selected = false;
};

} // namespace Host
