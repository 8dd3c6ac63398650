#pragma once

#include "Pages/PointerControl/BVPPointerControlViewModel.h"
#include "Vistra/Modifiers.h"
#include "Vistra/View.h"

#include <QString>

// The head pointer's camera: the camera pop-up and live preview (classic
// views the camera options window controller keeps, hosted as they are),
// and one sensitivity pop-up per facial expression. A sensitivity is stored
// as soon as it is chosen; OK only closes, Cancel has the page controller
// put back the camera and the expression sensitivities.
struct CameraOptionsSheet {
    BVPPointerControlViewModel& model;

    Vistra::View body() const;
    operator Vistra::View() const { return body(); }

    // The camera options buttons of the head-pointer and alternate-pointer
    // sheets: the page controller (when there is one) prepares the camera
    // options, the model lists the expressions, then this sheet shows.
    static void open(BVPPointerControlViewModel& model);
    // How the sheet is presented: named with the camera options' own title
    // (not after the sheet it opens over), letting the application quit.
    static Vistra::SheetOptions presentation();

    // The identifier of an expression's row: "AX_EXPRESSION_LIST_" and the
    // title upper-cased, spaces made underscores.
    static QString expressionRowIdentifier(const QString& expressionTitle);
};
