#include "Pages/Keyboard/BVPKeyboardAccessViewModel.h"

#include "Pages/Keyboard/BVPKeyboardAccessViewController.h"
#include "Platform/Support/BVKeyboardAccessCommands.h"

namespace {
constexpr BVFieldTells kKeyboardAccessEvery = BVFieldTells::onEveryAssignment;
} // namespace

using FKAController = BVPKeyboardAccessViewController;

BVPKeyboardAccessViewModel::BVPKeyboardAccessViewModel(QObject* parent)
    : BVPModel(parent),
      commandKeyboardMap(this, BVKeyboardAccessCommandMap()),
      fullKeyboardAccessToggle(this, false, action<bool>(&FKAController::toggleFullKeyboardAccessEnabled),
                               kKeyboardAccessEvery),
      autoHideEnabled(this, true, action<bool>(&FKAController::toggleAutoHide), kKeyboardAccessEvery),
      autoHideDelay(this, 0.0, action<double>(&FKAController::editAutoHideDelay), kKeyboardAccessEvery),
      increaseSize(this, true, action<bool>(&FKAController::toggleIncreaseSizeCheckbox), kKeyboardAccessEvery),
      highContrast(this, true, action<bool>(&FKAController::toggleHighContrastCheckbox), kKeyboardAccessEvery),
      colorVistra(this, QColor(Qt::white), action<std::optional<QColor>>(&FKAController::updateColor),
                  kKeyboardAccessEvery) {
    commandKeyboardMap.onChange(this, [this](const Platform::KeyboardCommandMapRef&) { buildCategories(); });
    listeningForCommand.onChange(this, [this](const bool& listening) {
        if (!listening && commandKeyboardMap.get()) BVKeyboardAccessSetCommandMap(*commandKeyboardMap.get());
    });
    buildCategories();
}

void BVPKeyboardAccessViewModel::buildCategories() {
    const Platform::KeyboardCommandMapRef& map = commandKeyboardMap.get();
    commandCategories = map ? Platform::KeyboardCommandCategory::categoriesForCommands(map->availableCommands())
                            : QList<Platform::KeyboardCommandCategory>();
}

QString BVPKeyboardAccessViewModel::chordText(const Platform::KeyboardCommand& command) const {
    const Platform::KeyboardCommandMapRef& map = commandKeyboardMap.get();
    const std::optional<Platform::KeyChord> chord = map ? map->chordForCommand(command) : std::nullopt;
    return chord ? chord->displayText(1, isUSKeyboard.get()) : QString();
}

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
