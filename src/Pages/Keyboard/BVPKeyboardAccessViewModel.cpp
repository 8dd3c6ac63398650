#include "Pages/Keyboard/BVPKeyboardAccessViewModel.h"

#include "Platform/Support/BVKeyboardAccessCommands.h"

namespace {
constexpr BVFieldTells kKeyboardAccessEvery = BVFieldTells::onEveryAssignment;
} // namespace

BVPKeyboardAccessViewModel::BVPKeyboardAccessViewModel(QObject* parent)
    : BVPModelOf(parent),
      commandKeyboardMap(this, BVKeyboardAccessCommandMap()),
      fullKeyboardAccessToggle(this, false, tells(&Delegate::toggleFullKeyboardAccessEnabled),
                               kKeyboardAccessEvery),
      autoHideEnabled(this, true, tells(&Delegate::toggleAutoHide), kKeyboardAccessEvery),
      autoHideDelay(this, 0.0, tells(&Delegate::editAutoHideDelay), kKeyboardAccessEvery),
      increaseSize(this, true, tells(&Delegate::toggleIncreaseSizeCheckbox), kKeyboardAccessEvery),
      highContrast(this, true, tells(&Delegate::toggleHighContrastCheckbox), kKeyboardAccessEvery),
      colorVistra(this, QColor(Qt::white), tells(&Delegate::updateColor),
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

void BVPKeyboardAccessViewModel::initializeCuratedColorsWithColors(const QList<std::pair<QString, QColor>>& table) {
    QList<NamedColor> colors;
    for (const auto& [name, color] : table) colors.append({name, color});
    curatedColors = sortedByName(colors);
}
