#pragma once

#include "Platform/Support/BVShortcutWorkflow.h"

#include <QDialog>
#include <QStringList>
#include <functional>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;

// The support library's shortcut picker: a sheet listing the user's
// automation shortcuts, shown on a window with open() and answered once
// through its completion (whether the user confirmed, and the shortcuts
// chosen, in list order). Return chooses, Escape cancels; Choose needs a
// selection. Main thread only.
class BVShortcutPickerWindowController : public QDialog {
    Q_OBJECT
public:
    using Completion = std::function<void(bool confirmed, const std::vector<BVShortcutWorkflow>& chosen)>;

    // Shows the picker on window (window-modal; a window of its own without
    // one) with the shortcuts of identifiers selected; it deletes itself
    // once closed.
    static BVShortcutPickerWindowController* showOnWindow(QWidget* window, const QStringList& identifiers,
                                                          bool allowsMultiple, const QString& prompt,
                                                          Completion completionHandler);

    QListWidget* shortcutList() const { return _list; }
    QPushButton* chooseButton() const { return _choose; }
    QPushButton* cancelButton() const { return _cancel; }
    QLabel* emptyLabel() const { return _empty; }

private:
    BVShortcutPickerWindowController(QWidget* window, const QStringList& identifiers, bool allowsMultiple,
                                     const QString& prompt, Completion completionHandler);
    std::vector<BVShortcutWorkflow> chosenShortcuts() const;

    Completion _completion;
    QListWidget* _list;
    QLabel* _empty;
    QPushButton* _choose;
    QPushButton* _cancel;
};
