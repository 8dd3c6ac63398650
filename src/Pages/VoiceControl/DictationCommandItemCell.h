#pragma once

#include "Platform/Dictation/DictationCommandGroup.h"
#include "Platform/Dictation/DictationCommandItem.h"

#include <QPersistentModelIndex>
#include <QString>

// The cell of one row of the commands table: its kind ("group", "command"
// or "commandWithWarning"), its text and how it is drawn, what it stands for
// (the group of a group row, the command of a command row) and, on command
// rows, its checkbox: the row's checkable cell in the table's model, held
// weakly (it goes with the row).
class DictationCommandItemCell {
public:
    static inline const QString groupIdentifier = QStringLiteral("group");
    static inline const QString commandIdentifier = QStringLiteral("command");
    static inline const QString commandWithWarningIdentifier = QStringLiteral("commandWithWarning");

    QString identifier;
    QString text;
    bool greyed = false;  // drawn in the disabled text colour
    Platform::Dictation::DictationCommandGroupPtr group;
    Platform::Dictation::DictationCommandItemPtr command;
    // The checkbox of a command row.
    bool buttonEnabled = false;
    bool buttonOn = false;

    bool isGroup() const { return identifier == groupIdentifier; }
    QPersistentModelIndex button() const { return _button; }
    void setButton(const QPersistentModelIndex& button) { _button = button; }

private:
    QPersistentModelIndex _button;
};
