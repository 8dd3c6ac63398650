#include "Pages/Keyboard/BVPKeyboardAccessViewModel.h"

#include "Platform/Support/BVKeyboardAccessCommands.h"
#include "Platform/Support/BVSetting.h"

#include <QVariantList>
#include <QVariantMap>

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
        if (!listening && commandKeyboardMap.get()) BVPStoreKeyboardCommandMapChanges(*commandKeyboardMap.get());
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

namespace {
// The stored table with the entries of the commands whose chord map changes;
// none when it changes none.
std::optional<QVariantMap> keyboardCommandTableChangedBy(const Platform::KeyboardCommandMap& map, const QVariant& current) {
    using Platform::KeyboardCommand;
    using Platform::KeyboardCommandMap;
    using Platform::KeyChord;
    QVariantMap table = current.typeId() == QMetaType::QVariantMap ? current.toMap() : QVariantMap();
    const KeyboardCommandMap stored = KeyboardCommandMap::fromStoredForm(table, map.availableCommands());
    bool changed = false;
    for (const KeyboardCommand& command : map.availableCommands()) {
        const std::optional<KeyChord> chord = map.chordForCommand(command);
        if (chord == stored.chordForCommand(command)) continue;
        changed = true;
        if (chord == KeyboardCommandMap::defaultChord(command)) {
            table.remove(command.storedName());
            continue;
        }
        QVariantList keys;  // none: cleared
        if (chord)
            for (const QString& key : chord->keys()) keys << key;
        table.insert(command.storedName(), keys);
    }
    if (!changed) return std::nullopt;
    return table;
}
} // namespace

bool BVPStoreKeyboardCommandMapChanges(const Platform::KeyboardCommandMap& map) {
    // A store asked to write, even what it holds, counts as a write.
    if (!keyboardCommandTableChangedBy(map, BVSettingStore::value(BVKeyboardAccessCommandMapKey,
                                                                  BVKeyboardAccessSettingsDomain)))
        return true;
    return BVSettingStore::update(BVKeyboardAccessCommandMapKey, BVKeyboardAccessSettingsDomain,
                                  [&map](const QVariant& current) {
                                      const std::optional<QVariantMap> table = keyboardCommandTableChangedBy(map, current);
                                      return table ? QVariant(*table) : current;
                                  });
}

#include "moc_BVPKeyboardAccessViewModel.cpp"
