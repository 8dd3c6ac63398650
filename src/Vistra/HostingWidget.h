#pragma once

#include "Vistra/Environment.h"
#include "Vistra/View.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Platform {
class ObservableObject;
}

namespace Vistra {

class Renderer;

// Tells when a sheet opens or closes, in any window.
class SheetActivity : public QObject {
    Q_OBJECT
public:
    static SheetActivity& shared();
Q_SIGNALS:
    void sheetsChanged();
};

// Shows the view tree a body function returns, and keeps it current: when
// an observed object announces a change, one rebuild is scheduled on the
// main queue for the turn (however many changes came), and only while the
// widget is visible; a hidden widget remembers that it is out of date and
// rebuilds when shown. Nodes appear and disappear with its visibility.
// A hosting widget shown inside another inherits the host's environment
// (undo stack, increased contrast) where it sets none of its own. After each
// render its widgets are read and reached with Tab in layout order; hidden
// while its window stays shown (another page), it closes its open sheets.
// A render that takes away (or hides) the control with the window's focus
// leaves the focus in this widget: on its first control, else on the widget
// itself, never on nothing.
// Once an observed object is destroyed the widget is frozen: its body and
// its views' closures may reach that object, so it never rebuilds again,
// keeps what it shows, runs none of its controls' closures, closes its
// sheets and alerts without answering them, and is disabled.
class HostingWidget : public QWidget {
    Q_OBJECT
public:
    using Body = std::function<View()>;
    // When a new hosting widget first renders: at once, or when it is first
    // shown or its renderer first asked for. A widget that is placed in its
    // window and given its environment before it shows renders once, with
    // that environment, rather than once made and again when shown.
    enum class FirstRender { Now, WhenNeeded };

    explicit HostingWidget(Body body, std::vector<Platform::ObservableObject*> observed = {},
                           QWidget* parent = nullptr, FirstRender first = FirstRender::Now);
    ~HostingWidget() override;

    void observe(Platform::ObservableObject* object);

    // Environment the host provides; what is not set here comes from the
    // enclosing hosting widget, if any.
    void setUndoStack(QUndoStack* stack);
    QUndoStack* undoStack() const { return _undoStack; }
    void setIncreasedContrast(bool on);
    Environment environment() const;
    // The hosting widget this one is shown in, if any.
    HostingWidget* enclosingHost() const;

    // Schedules one rebuild (coalesced); a hidden widget only marks itself.
    void setNeedsRebuild();
    // Rebuilds at once.
    void rebuildNow();
    // Renders now unless it has rendered (see FirstRender::WhenNeeded).
    void renderIfNeverRendered();
    bool needsRebuild() const { return _dirty || _scheduled; }
    // Whether an observed object was destroyed (see above).
    bool isFrozen() const { return _frozen; }
    int rebuildCount() const { return _rebuildCount; }

    // Scrolls the row carrying the navigation key to the top of its form
    // and, when asked, flashes its highlight ring. False when no row has it.
    bool scrollTo(const QString& navigationKey, bool flash = false);

    // A sheet opened without a press (a reveal asked the page for it) is
    // named as if button, titled title, had been pressed, when the next
    // render of this widget opens it. That render forgets the button.
    void setSheetOpener(QWidget* button, const QString& title);
    // That title (empty: none, or the button is not in this widget), for the
    // sheet opening now; the button takes the page's focus, as a pressed one.
    QString takeSheetOpener();

    Renderer& renderer() {
        renderIfNeverRendered();
        return *_renderer;
    }

    // Whether the application may quit now: true unless a sheet that does
    // not allow quitting (SheetOptions::allowsQuit) is open in any window.
    static bool openSheetsAllowQuit();
    // Whether a sheet is open over the window: the window's navigation waits
    // until it closes (SheetActivity tells when that changes).
    static bool isSheetOpenOver(const QWidget* window);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // After each render: reading and Tab order, focus in sheets just opened.
    void orderForReadingAfterRender();
    // After a render that began with the window's focus on had, in this widget.
    void keepFocusAfterRender(const QPointer<QWidget>& had);
    // The focus widget when it is in a sheet this page presents (null: not).
    QWidget* focusInOwnSheet() const;
    // Gives the focus to the control the render showed in place of had,
    // which it hid or disabled; false when had is still usable or none is.
    bool focusInPlaceOfHidden(const QPointer<QWidget>& had);
    void freeze();
    // The environment changed: this tree and the trees hosted inside it rebuild.
    void environmentChanged();

    Body _body;
    std::unique_ptr<Renderer> _renderer;
    QUndoStack* _undoStack = nullptr;
    std::optional<bool> _increasedContrast;
    bool _dirty = false;
    bool _scheduled = false;
    bool _frozen = false;
    int _rebuildCount = 0;
    QPointer<QWidget> _sheetOpener;
    QString _sheetOpenerTitle;
    quint64 _sheetOpenerSerial = 0;
};

} // namespace Vistra
