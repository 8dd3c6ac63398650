#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class BVPSwitchControlInputEntity;
class QComboBox;
class QLabel;
class QLineEdit;

// The switch sheet's options view, built in code: the switch's nickname,
// its action and its press-and-hold option, and the warning shown for an
// external switch. The action pop-up has nine items by position: the custom
// item (tag -1) and its divider (tag -2), both hidden until a switch needs a
// title of its own; run 1, select 2, step 3, stop 4; a separator; open
// application 5 and run shortcut 6, whose choosers are the owner's
// (onOpenApplication, onRunShortcut). A switch item's represented object is
// its action key. The press-and-hold item at position n carries tag n.
class BVPSwitchOptionsView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTagRole = Qt::UserRole;
    static constexpr int kRepresentedObjectRole = Qt::UserRole + 1;
    static constexpr int kCustomItemTag = -1;
    static constexpr int kCustomDividerTag = -2;

    explicit BVPSwitchOptionsView(QWidget* parent = nullptr);

    QLineEdit* deviceAssignmentNicknameField() const { return _nickname; }
    QComboBox* deviceActionPopupButton() const { return _action; }
    QComboBox* devicePressHoldOptionPopupButton() const { return _pressHold; }
    QLabel* deviceInputWarningLabel() const { return _warning; }

    // Chosen from the action pop-up (the user's choice, not a selection made in code).
    std::function<void()> onOpenApplication;
    std::function<void()> onRunShortcut;

    // The action pop-up's position of the item with that tag; -1 when none has it.
    int indexOfActionTag(int tag) const;
    int selectedActionTag() const;
    std::optional<QString> selectedActionKey() const;

    // Shows the warning for a switch with this input name, or hides it when
    // there is none.
    void updateInputWarning(const std::optional<QString>& inputName);

    // Sets the view up for the switch being edited. action and title: an
    // action the user just chose with its title (the choosers' answer), or
    // neither. Answers whether reassigning the switch is offered (a stored
    // switch, one with an action key).
    bool configureForSwitch(BVPSwitchControlInputEntity& editing, bool automaticScanning,
                            std::optional<int> action = std::nullopt,
                            const std::optional<QString>& title = std::nullopt);
    // Writes the view back into the switch being edited: nickname,
    // press-and-hold option and, unless the action pop-up is hidden, the
    // action key (dropping the file or shortcut of an action that no longer
    // needs it).
    void applyToSwitch(BVPSwitchControlInputEntity& editing) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void initializeActionsMenu();
    void setActionItemShown(int index, bool shown);
    void showCustomItem(const QString& title, int representedTag);
    void selectAction(int index);

    QLineEdit* _nickname;
    QComboBox* _action;
    QComboBox* _pressHold;
    QLabel* _warning;
};
