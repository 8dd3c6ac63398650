/*
 * Casts the generic model to the keyboard-access one and hosts its section in a new widget, or
 * gives nullptr when the cast fails.
 */
#include "Pages/Keyboard/BVPKeyboardAccessViewGenerator.h"

#include "Pages/Keyboard/BVPKeyboardAccessViewVistra.h"
#include "Vistra/HostingWidget.h"

QWidget* BVPKeyboardAccessViewGenerator::viewWithModel(QObject* model) {
    auto* accessModel = dynamic_cast<BVPKeyboardAccessViewModel*>(model);
    if (!accessModel) return nullptr;
    const BVPKeyboardAccessViewVistra section{*accessModel};
    return new Vistra::HostingWidget([section] { return section.body(); }, {accessModel});
}
