#pragma once

#include "Vistra/Element.h"

#include <QSet>
#include <functional>
#include <memory>
#include <vector>

class QAbstractButton;

namespace Vistra {

// Turns view trees into widgets and reconciles rebuilt trees with them:
// a row is matched by its .id, else its navigation key, else its slot;
// values are written with signals blocked and only where they differ,
// events reach the current closures through one trampoline per widget,
// and presentations (sheets, alerts, popovers) open and close with their
// flags.
class Renderer {
public:
    explicit Renderer(std::function<void()> requestRebuild);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Reconciles the root with view, placing its widget in layout.
    void render(const View& view, const Environment& env, QBoxLayout* layout);
    RenderNode& root() { return *_root; }

    // On-screen state: nodes appear and disappear with it.
    void setOnScreen(bool onScreen);
    bool isOnScreen() const { return _onScreen; }

    void requestRebuild() {
        if (_requestRebuild && *_requestRebuild) (*_requestRebuild)();
    }
    // Asks for a rebuild while the renderer lives and is not frozen (undo
    // steps hold it: once it has gone they do nothing).
    std::weak_ptr<std::function<void()>> rebuildHook() const { return _requestRebuild; }

    // A frozen renderer runs none of its views' closures again (actions,
    // binding writes, hover, appear and disappear, on-change): a model they
    // reach may be gone; its undo steps do nothing. Its open presentations
    // close without answering.
    // Cancelling a running task still runs: it only lets go of what the
    // task holds.
    void freeze();
    bool isFrozen() const { return _frozen; }

    // Widgets whose shown state the last pass wrote (created ones included).
    const QSet<QWidget*>& touched() const { return _touched; }
    void touch(QWidget* w) { _touched.insert(w); }

    // Building blocks used by presentations.
    void reconcile(RenderNode& node, const View& next, const std::shared_ptr<const Environment>& parentEnv);
    void destroy(RenderNode& node, bool deleteWidget = true);
    void runPending();
    void queue(std::function<void()> action) { _pending.push_back(std::move(action)); }

    // Rows of long lists are made as they come into view (see
    // Element::isChildDeferred). Making every row serves the inspector and a
    // reveal of a row not yet made; it holds until set back.
    void setMakesEveryRow(bool on) { _makesEveryRow = on; }
    bool makesEveryRow() const { return _makesEveryRow; }
    // Whether some view in the trees waits to be made.
    bool hasDeferredRows();
    // Makes every row that waits, in place (no new pass over the views),
    // and every row from now on.
    void makeDeferredRows();

    // Every node, depth first, including presented trees.
    void forEachNode(const std::function<bool(RenderNode&)>& visit);
    static void forEachNode(RenderNode& from, const std::function<bool(RenderNode&)>& visit);
    RenderNode* findByNavigationKey(const QString& key);

private:
    class RowLayoutHold;
    void create(RenderNode& node, const View& next);
    void update(RenderNode& node, const View& next);
    void reconcileChildren(RenderNode& node, const std::vector<View>* previous, RowLayoutHold* hold = nullptr);
    void applyModifiers(RenderNode& node, const Modifiers* previous);
    void place(RenderNode& node);
    void appear(RenderNode& node);
    void disappear(RenderNode& node);
    void setTreeOnScreen(RenderNode& node, bool onScreen);
    void closeEveryPresentation(RenderNode& node);
    void makeDeferredRowsIn(RenderNode& node);
    std::shared_ptr<const Environment> environmentFor(const View& view, const std::shared_ptr<const Environment>& parent);

    std::shared_ptr<std::function<void()>> _requestRebuild;
    std::shared_ptr<RenderNode> _root;
    std::vector<std::function<void()>> _pending;
    QSet<QWidget*> _touched;
    bool _onScreen = false;
    bool _makesEveryRow = false;
    bool _frozen = false;
    int _depth = 0;
};

// ---- Presentations ----
// Sheets, alerts, confirmation dialogs and popovers opened by a node's
// presentation modifiers: the renderer's own part (RendererPresentations.cpp),
// used by the renderer, the hosting widget and the inspector.

struct PresentationState {
    int kind = 0;                     // Modifiers::Presentation::Kind
    QPointer<QWidget> window;         // the dialog, message box or popup
    std::shared_ptr<RenderNode> root; // content (sheets, popovers)
    std::shared_ptr<RenderNode> toolbar;
    bool closing = false;             // closed by the renderer: do not write the flag back
    ~PresentationState();
};

// Opens, refreshes and closes the node's presentations to match their flags.
void updatePresentations(Renderer& renderer, RenderNode& node);
void closePresentations(Renderer& renderer, RenderNode& node);

// Whether every open sheet, in any window, lets the application quit.
bool openSheetsAllowQuit();
// Whether a sheet is open over the window.
bool isSheetOpenOver(const QWidget* window);
// Closes the open sheets of the renderer's tree as Escape would (their
// cancel buttons, or their flags). Returns whether there were any.
bool dismissOpenSheets(Renderer& renderer);

// The user's ways out of a sheet: Return (the default button) and Escape
// (the cancel button, or closing the sheet).
bool pressSheetDefault(PresentationState& sheet);
void cancelSheet(PresentationState& sheet);
// The button Return presses in a sheet (null: none).
QAbstractButton* sheetDefaultButton(PresentationState& sheet);
// Gives a sheet just opened its first focus: the first control of its
// content; a sheet whose content has none (a shortcut's details), its
// default button, as an alert, never the first button of its bar (Delete).
// A first control the content shows only after opening (what it edits is
// set as it opens) takes the focus then, unless the user has chosen
// another. Called after each render; does nothing once settled.
void focusFirstOfSheet(PresentationState& sheet);

} // namespace Vistra
