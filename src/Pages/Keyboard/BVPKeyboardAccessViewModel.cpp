#include "Pages/Keyboard/BVPKeyboardAccessViewModel.h"

#include "Pages/Keyboard/BVPKeyboardAccessViewController.h"

namespace {
constexpr BVFieldTells kKeyboardAccessEvery = BVFieldTells::onEveryAssignment;
} // namespace

using FKAController = BVPKeyboardAccessViewController;

BVPKeyboardAccessViewModel::BVPKeyboardAccessViewModel(QObject* parent)
    : BVPModel(parent),
      fullKeyboardAccessToggle(this, false, action<bool>(&FKAController::toggleFullKeyboardAccessEnabled),
                               kKeyboardAccessEvery),
      autoHideEnabled(this, true, action<bool>(&FKAController::toggleAutoHide), kKeyboardAccessEvery),
      autoHideDelay(this, 0.0, action<double>(&FKAController::editAutoHideDelay), kKeyboardAccessEvery),
      increaseSize(this, true, action<bool>(&FKAController::toggleIncreaseSizeCheckbox), kKeyboardAccessEvery),
      highContrast(this, true, action<bool>(&FKAController::toggleHighContrastCheckbox), kKeyboardAccessEvery),
      colorVistra(this, QColor(Qt::white), action<std::optional<QColor>>(&FKAController::updateColor),
                  kKeyboardAccessEvery) {}

template <class T>
std::function<void(const T&)> BVPKeyboardAccessViewModel::action(void (Controller::*method)(QObject*)) {
    return [this, method](const T&) {
        if (Controller* c = controller()) (c->*method)(nullptr);
    };
}

BVPKeyboardAccessViewController* BVPKeyboardAccessViewModel::controller() const { return delegate<Controller>(); }

void BVPKeyboardAccessViewModel::initializeCuratedColorsWithColors(const QList<std::pair<QString, QColor>>& table) {
    QList<NamedColor> colors;
    for (const auto& [name, color] : table) colors.append({name, color});
    curatedColors = sortedByName(colors);
}
