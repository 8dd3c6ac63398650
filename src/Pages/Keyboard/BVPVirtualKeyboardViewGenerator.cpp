/*
 * Turns a plain QObject into the hosted section; null or a model of another class gives a null
 * widget, which callers must expect.
 */
#include "Pages/Keyboard/BVPVirtualKeyboardViewGenerator.h"

#include "Pages/Keyboard/BVPVirtualKeyboardViewVistra.h"
#include "Vistra/HostingWidget.h"

QWidget* BVPVirtualKeyboardViewGenerator::viewWithModel(QObject* model) {
    auto* keyboardModel = dynamic_cast<BVPVirtualKeyboardViewModel*>(model);
    if (!keyboardModel) return nullptr;
    const BVPVirtualKeyboardViewVistra section{*keyboardModel};
    return new Vistra::HostingWidget([section] { return section.body(); }, {keyboardModel});
}
