#pragma once

#include "Controls/NamedColor.h"
#include "Framework/BVPModel.h"
#include "Platform/KeyboardCommands.h"

#include <QColor>
#include <QList>
#include <QString>
#include <optional>
#include <utility>

// What the full-keyboard-access model and view ask of their controller.
class BVPKeyboardAccessViewModelDelegate {
public:
    virtual ~BVPKeyboardAccessViewModelDelegate() = default;
    // The settings' actions.
    virtual void toggleFullKeyboardAccessEnabled(QObject* sender) = 0;
    virtual void toggleAutoHide(QObject* sender) = 0;
    virtual void editAutoHideDelay(QObject* sender) = 0;
    virtual void toggleIncreaseSizeCheckbox(QObject* sender) = 0;
    virtual void toggleHighContrastCheckbox(QObject* sender) = 0;
    virtual void updateColor(QObject* sender) = 0;
    virtual void pressOpenKeyboardPreferences(QObject* sender) = 0;
    // Commands and their chords.
    virtual void pressRestoreDefaults(QObject* sender) = 0;
    virtual void beginEditingCommand(const Platform::KeyboardCommand& command) = 0;
    // Gives the command its default chord; without a command it only ends the capture.
    virtual void restoreDefaultForCommand(const std::optional<Platform::KeyboardCommand>& command) = 0;
    virtual void endEditing() = 0;
};

// The full-keyboard-access section of the keyboard page and its options
// sheet. Every assignment of a setting outside updateProgrammatically() sends
// the controller its action, also of the value the field holds.
class BVPKeyboardAccessViewModel : public BVPModelOf<BVPKeyboardAccessViewModelDelegate> {
    Q_OBJECT
public:
    explicit BVPKeyboardAccessViewModel(QObject* parent = nullptr);

    // The focus-ring colours the picker offers, in the order of their names.
    QList<NamedColor> curatedColors;
    // The categories of the map's available commands (buildCategories()).
    QList<Platform::KeyboardCommandCategory> commandCategories;

    // The map shown; each new map rebuilds the categories.
    Platform::Published<Platform::KeyboardCommandMapRef> commandKeyboardMap;
    Platform::Published<bool> isUSKeyboard{this, true};
    // The command of the edit sheet, kept after it closes.
    Platform::Published<std::optional<Platform::KeyboardCommand>> editingCommand{this, std::nullopt};
    // A chord capture runs. Every assignment of false, also inside
    // updateProgrammatically(), stores commandKeyboardMap
    // (BVPStoreKeyboardCommandMap).
    class ListeningFlag : public Platform::Published<bool> {
    public:
        explicit ListeningFlag(Platform::ObservableObject* owner) : Platform::Published<bool>(owner, false) {
            announceEveryAssignment();
        }
        using Platform::Published<bool>::operator=;
    };
    ListeningFlag listeningForCommand{this};
    Platform::Published<bool> showEditCommandSheet{this, false};
    // Why the last chord for the edited command was refused (which command
    // holds it, or Tab refused); the edit sheet shows it until the next capture.
    Platform::Published<std::optional<QString>> chordRefusal{this, std::nullopt};
    Platform::Published<std::optional<QString>> detailedInstruction{this, std::nullopt};
    Platform::Published<bool> fullKeyboardAccessToggleAllowed{this, true};
    BVField<bool> fullKeyboardAccessToggle;
    BVField<bool> autoHideEnabled;
    BVField<double> autoHideDelay;
    BVField<bool> increaseSize;
    BVField<bool> highContrast;
    // The focus-ring colour; none is the default colour.
    BVField<std::optional<QColor>> colorVistra;
    Platform::Published<bool> showingFullKeyboardAccessSheet{this, false};

    // The colour as the controller reads and sets it (through colorVistra).
    std::optional<QColor> color() const { return colorVistra.get(); }
    void setColor(const std::optional<QColor>& value) { colorVistra = value; }

    // Names and colours, kept in the order of the names as the locale sorts them.
    void initializeCuratedColorsWithColors(const QList<std::pair<QString, QColor>>& table);

    // The categories for the available commands of commandKeyboardMap.
    void buildCategories();
    // The command's chord as the list shows it; empty when it has none.
    QString chordText(const Platform::KeyboardCommand& command) const;
};

// Stores map entry by entry: the entry of each of its available commands as
// the map holds it (a chord that differs from the default as its keys, a
// default chord as no entry), so one that does not decode is replaced; every
// other stored entry stays as it is (commands we do not know or that are not
// available). A stored value that is no dictionary, or none, is replaced by
// one. The store is asked to write also when nothing changes. False when
// refused, and at once while management forces the map.
bool BVPStoreKeyboardCommandMap(const Platform::KeyboardCommandMap& map);
