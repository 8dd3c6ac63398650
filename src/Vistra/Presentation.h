#pragma once

// Sheets, alerts, confirmation dialogs and popovers opened by a node's
// presentation modifiers. Internal to the renderer and the inspector.

#include "Vistra/Element.h"

#include <QPointer>
#include <QWidget>
#include <memory>

namespace Vistra {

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

} // namespace Vistra
