#pragma once

#include <QPointer>
#include <QPushButton>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

class QMenu;
class VoiceControlCommandItem;

// One entry of a custom command's action menu.
struct ActionMenuEntry {
    QString text;        // already localised
    QString identifier;  // the tag the command item gets when it is chosen
    std::optional<std::vector<ActionMenuEntry>> subItems;
    bool separator = false;
    bool available = true;
    bool operator==(const ActionMenuEntry&) const = default;
};

// The action pop-up of a custom command: its first item shows the chosen
// action (or "Choose"), then a separator and the action entries, built
// afresh each time it shows; choosing a leaf gives its tag to the command.
class VoiceControlActionPopup : public QPushButton {
public:
    VoiceControlActionPopup(VoiceControlCommandItem* command, std::function<std::vector<ActionMenuEntry>()> actions,
                            QWidget* parent = nullptr);

    // Rebuilds the title and the menu from the command and the entries now.
    void rebuild();
    // The entries' action of that title (depth first), for tests and assistive use.
    QAction* actionTitled(const QString& title) const;
    // The name it is read by: "Perform:" and the action shown.
    static QString performName(const QString& action);

private:
    void addEntries(QMenu* menu, const std::vector<ActionMenuEntry>& entries);

    QPointer<VoiceControlCommandItem> _command;
    std::function<std::vector<ActionMenuEntry>()> _actions;
    QMenu* _menu;
};
