/*
 * Ties the setting fields to the controller's actions, derives the command categories from the
 * current map and writes chords back to the settings store. A new map rebuilds the categories, and
 * a false assigned to listeningForCommand stores the map. Storing merges the available commands
 * into the table already there instead of replacing it.
 */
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
        // The map reference can be null, and the store function needs a real map to dereference.
        if (!listening && commandKeyboardMap.get()) BVPStoreKeyboardCommandMap(*commandKeyboardMap.get());
    });
    // The first map was set in the initializer list, before the handler above existed, so its
    // categories are built here.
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
    // The table may come in any order: sortedByName() orders the copy, which then replaces the
    // whole previous list.
    for (const auto& [name, color] : table) colors.append({name, color});
    curatedColors = sortedByName(colors);
}

namespace {
// The stored table with every available command's entry as map holds it: a
// chord other than the default as its keys (an empty list: cleared), the
// default as no entry. Every other entry stays as stored.
QVariantMap keyboardCommandTableWith(const Platform::KeyboardCommandMap& map, const QVariant& current) {
    QVariantMap table = current.typeId() == QMetaType::QVariantMap ? current.toMap() : QVariantMap();
    for (const Platform::KeyboardCommand& command : map.availableCommands()) {
        const std::optional<Platform::KeyChord> chord = map.chordForCommand(command);
        // With a default of Tab+H, a held Tab+H removes the entry, another chord stores its keys,
        // and no chord differs from Tab+H and so stores an empty list.
        if (chord == Platform::KeyboardCommandMap::defaultChord(command)) {
            table.remove(command.storedName());
            continue;
        }
        QVariantList keys;
        if (chord)
            for (const QString& key : chord->keys()) keys << key;
        table.insert(command.storedName(), keys);
    }
    return table;
}
} // namespace

bool BVPStoreKeyboardCommandMap(const Platform::KeyboardCommandMap& map) {
    if (BVKeyboardAccessCommandMapIsForced()) return false;
    // The new table is computed from the value the store hands in, so entries of other commands
    // come from there. The function holds map by reference, so it must not be run after this call
    // returns.
    return BVSettingStore::update(BVKeyboardAccessCommandMapKey, BVKeyboardAccessSettingsDomain,
                                  [&map](const QVariant& current) { return QVariant(keyboardCommandTableWith(map, current)); });
}

#include "moc_BVPKeyboardAccessViewModel.cpp"
