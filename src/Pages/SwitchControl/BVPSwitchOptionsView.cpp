/*
 * Builds the form for one switch and moves its values both ways: configureForSwitch loads the
 * switch into the controls, and applyToSwitch writes the controls back. The action pop-up's item
 * model is the state the methods share: items carry a tag and an action key under two roles and
 * are looked up by tag, not by title. An action with a title of its own borrows the normally
 * hidden item at position 0, which takes over that action's key, so writing back needs no special
 * case for it.
 */
#include "Pages/SwitchControl/BVPSwitchOptionsView.h"

#include "Framework/BVPUtilities.h"
#include "Pages/SwitchControl/BVPSwitch.h"
#include "Pages/SwitchControl/BVPSwitchControlInputEntity.h"
#include "Platform/Support/BVSwitchControl.h"

#include <QComboBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QStandardItemModel>
#include <QUrl>

namespace {

// The tag is the number that bvSwitch_actions reports and configureForSwitch accepts; the action
// key is what the switch stores. Order matters: initializeActionsMenu puts entries 0 to 3 before
// the separator and 4 to 5 after it, so entry 4 (open application) lands at position 7.
struct SwitchOptionsActionItem {
    int tag;
    const char* titleKey;
    const char* actionKey;
};

// Positions 2 to 5 and 7 to 8 of the action pop-up (6 is a separator).
constexpr SwitchOptionsActionItem kSwitchOptionsActionItems[] = {
    {1, "switch.action.run.displayName", BVSwitchControlActionRunKey},
    {2, "switch.action.select.displayName", BVSwitchControlActionSelectKey},
    {3, "switch.action.step.displayName", BVSwitchControlActionStepKey},
    {4, "switch.action.stop.displayName", BVSwitchControlActionStopKey},
    {5, "switch.action.openApplication.displayName.elipsis", BVSwitchControlActionOpenApplicationKey},
    {6, "switch.action.runShortcut.displayName.elipsis", BVSwitchControlActionRunShortcutKey},
};

// An entry's place here is both its pop-up position and the hold value written to the switch, so
// reordering or inserting would change the meaning of values already stored.
constexpr const char* kSwitchOptionsPressHoldKeys[] = {
    "switch.pressHoldOption.none",
    "switch.pressHoldOption.repeatAction",
    "switch.pressHoldOption.pauseScanning",
};

// These repeat tags from the table above and must change together with it.
constexpr int kSwitchOptionsStepTag = 3;
constexpr int kSwitchOptionsRunTag = 1;
constexpr int kSwitchOptionsOpenApplicationTag = 5;
constexpr int kSwitchOptionsRunShortcutTag = 6;

QLabel* switchOptionsLabel(const char* key, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(BVPLOCSTR(key), parent);
    label->setBuddy(buddy);
    QString name = label->text();
    // A screen reader gets the label's text without its trailing colon.
    if (name.endsWith(u':')) name.chop(1);
    buddy->setAccessibleName(name);
    return label;
}

} // namespace

BVPSwitchOptionsView::BVPSwitchOptionsView(QWidget* parent)
    : QWidget(parent),
      _nickname(new QLineEdit(this)),
      _action(new QComboBox(this)),
      _pressHold(new QComboBox(this)),
      _warning(new QLabel(this)) {
    setObjectName(QStringLiteral("deviceAssignmentOptionsView"));
    _nickname->setObjectName(QStringLiteral("AX_SWITCH_DEVICE_NAME"));
    _action->setObjectName(QStringLiteral("AX_SWITCH_DEVICE_ACTION"));
    _pressHold->setObjectName(QStringLiteral("AX_SWITCH_DEVICE_ACTION_HOLD"));
    _warning->setObjectName(QStringLiteral("deviceInputWarningLabel"));
    _warning->setWordWrap(true);
    _warning->hide();

    initializeActionsMenu();
    for (int position = 0; position < int(std::size(kSwitchOptionsPressHoldKeys)); ++position)
        _pressHold->addItem(BVPLOCSTR(kSwitchOptionsPressHoldKeys[position]), position);

    auto* form = new QFormLayout(this);
    form->addRow(switchOptionsLabel("switch.options.name.label", _nickname, this), _nickname);
    form->addRow(switchOptionsLabel("switch.options.action.label", _action, this), _action);
    form->addRow(switchOptionsLabel("switch.options.pressHold.label", _pressHold, this), _pressHold);
    form->addRow(_warning);
    setTabOrder(_nickname, _action);
    setTabOrder(_action, _pressHold);
}

void BVPSwitchOptionsView::initializeActionsMenu() {
    auto* model = new QStandardItemModel(_action);
    // An item added without a tag leaves the tag role unset, not 0; indexOfActionTag relies on
    // that to pass over the separator.
    auto addItem = [&](const QString& title, std::optional<int> tag, const QVariant& represented) {
        auto* item = new QStandardItem(title);
        if (tag) item->setData(*tag, kTagRole);
        item->setData(represented, kRepresentedObjectRole);
        model->appendRow(item);
    };
    addItem(QString(), kCustomItemTag, QVariant());    // 0: the custom item
    addItem(QString(), kCustomDividerTag, QVariant()); // 1: its divider
    for (int i = 0; i < 4; ++i)                         // 2–5
        addItem(BVPLOCSTR(kSwitchOptionsActionItems[i].titleKey), kSwitchOptionsActionItems[i].tag,
                QString::fromLatin1(kSwitchOptionsActionItems[i].actionKey));
    addItem(QString(), std::nullopt, QVariant());       // 6: separator
    for (int i = 4; i < 6; ++i)                         // 7–8
        addItem(BVPLOCSTR(kSwitchOptionsActionItems[i].titleKey), kSwitchOptionsActionItems[i].tag,
                QString::fromLatin1(kSwitchOptionsActionItems[i].actionKey));
    // setActionItemShown works on the combo box's current model and list view, so the model must
    // be in place before the rows are hidden below.
    _action->setModel(model);
    // Drawn as dividers, never chosen.
    for (int divider : {1, 6}) {
        // Qt's combo box delegate recognises a separator by this exact text in the accessible
        // description role.
        model->item(divider)->setData(QStringLiteral("separator"), Qt::AccessibleDescriptionRole);
        model->item(divider)->setFlags(Qt::NoItemFlags);
    }
    setActionItemShown(0, false);
    setActionItemShown(1, false);
    _action->setCurrentIndex(indexOfActionTag(kSwitchOptionsRunTag));

    // QComboBox emits activated for the user's choice only, so the setCurrentIndex calls in
    // configureForSwitch start no chooser. It is also emitted when the current item is picked
    // again, which lets the user reopen a chooser.
    connect(_action, &QComboBox::activated, this, [this](int index) {
        const int tag = _action->itemData(index, kTagRole).toInt();
        if (tag == kSwitchOptionsOpenApplicationTag) {
            if (onOpenApplication) onOpenApplication();
        } else if (tag == kSwitchOptionsRunShortcutTag) {
            if (onRunShortcut) onRunShortcut();
        }
    });
    // Arrows open the list instead of stepping through it, so reaching an
    // item with a chooser behind it does not start the chooser.
    _action->installEventFilter(this);
}

bool BVPSwitchOptionsView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _action && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown ||
            key == Qt::Key_Home || key == Qt::Key_End) {
            // Returning true after this consumes the key, so the combo box does not also move its
            // selection. Other keys keep their usual handling.
            _action->showPopup();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The cast holds because initializeActionsMenu installed a QStandardItemModel. Only position 0
// gets its flags switched; the divider at position 1 has none in either state.
void BVPSwitchOptionsView::setActionItemShown(int index, bool shown) {
    auto* model = static_cast<QStandardItemModel*>(_action->model());
    if (auto* view = qobject_cast<QListView*>(_action->view())) view->setRowHidden(index, !shown);
    // A hidden item cannot be reached with the keyboard either.
    if (index == 0) model->item(index)->setFlags(shown ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags);
}

int BVPSwitchOptionsView::indexOfActionTag(int tag) const {
    for (int i = 0; i < _action->count(); ++i) {
        const QVariant value = _action->itemData(i, kTagRole);
        // An unset role would convert to 0, so validity is checked before the number is compared.
        if (value.isValid() && value.toInt() == tag) return i;
    }
    return -1;
}

int BVPSwitchOptionsView::selectedActionTag() const { return _action->currentData(kTagRole).toInt(); }

std::optional<QString> BVPSwitchOptionsView::selectedActionKey() const {
    const QVariant represented = _action->currentData(kRepresentedObjectRole);
    // Dividers, and the custom item while it is reset, have no key and answer none.
    if (!represented.isValid() || represented.toString().isEmpty()) return std::nullopt;
    return represented.toString();
}

// The custom item keeps its own tag of -1 and takes only the key of the represented action. With
// representedTag 5 it carries the open application key, yet choosing it opens no chooser, because
// the activated handler looks at the tag.
void BVPSwitchOptionsView::showCustomItem(const QString& title, int representedTag) {
    const int represented = indexOfActionTag(representedTag);
    _action->setItemText(0, title);
    _action->setItemData(0, represented >= 0 ? _action->itemData(represented, kRepresentedObjectRole) : QVariant(),
                         kRepresentedObjectRole);
    setActionItemShown(0, true);
    setActionItemShown(1, true);
    selectAction(0);
}

void BVPSwitchOptionsView::selectAction(int index) {
    // A lookup that found nothing (-1) keeps the current selection; passing it on would clear the
    // combo box.
    if (index >= 0) _action->setCurrentIndex(index);
}

void BVPSwitchOptionsView::updateInputWarning(const std::optional<QString>& inputName) {
    if (inputName && !inputName->isEmpty()) {
        // The two-argument form of arg replaces both places in one pass, so a "%2" inside the
        // input name stays as it is.
        _warning->setText(BVPLOCSTR("switch.deviceAssignmentInputWarning.label").arg(*inputName, BVPLOCSTR("switch.productName")));
        _warning->show();
    } else {
        _warning->clear();
        _warning->hide();
    }
}

// Reloads every control from the switch, so a name or hold option not yet written by applyToSwitch
// is replaced. The action is chosen last, after the custom item has been reset.
bool BVPSwitchOptionsView::configureForSwitch(BVPSwitchControlInputEntity& editing, bool automaticScanning,
                                              std::optional<int> action, const std::optional<QString>& title) {
    BVSwitchDescription& description = editing.deviceSettings();
    const std::optional<QString>& key = editing.actionKey();

    const int hold = bvSwitch_pressHoldOption(description).toInt();
    // The stored number doubles as the position: with three items, 2 selects the last one, while 3
    // or -1 falls back to 0.
    _pressHold->setCurrentIndex(hold >= 0 && hold < _pressHold->count() ? hold : 0);

    const bool stored = key.has_value();
    _nickname->setText(stored ? editing.switchCustomName().value_or(QString()) : QString());
    const std::optional<QString> inputName = bvSwitch_inputName(description);
    _nickname->setPlaceholderText(inputName.value_or(QString()));
    _nickname->setReadOnly(editing.isRemoteSwitch());
    _nickname->setFocus();

    _action->setEnabled(!editing.isRequired());

    // Clears the title and key a previous call may have left in the custom item before deciding
    // whether this switch needs it.
    _action->setItemText(0, QString());
    _action->setItemData(0, QVariant(), kRepresentedObjectRole);
    setActionItemShown(0, false);
    setActionItemShown(1, false);

    std::optional<QList<int>> actions;
    std::optional<QString> actionName;
    // A new switch without an action gets step under automatic scanning and run otherwise. A
    // chosen action with a title goes straight to the custom item; one without a title, or the
    // stored action, is resolved below.
    if (!action && !key) {
        selectAction(indexOfActionTag(automaticScanning ? kSwitchOptionsStepTag : kSwitchOptionsRunTag));
    } else if (action && title && !title->isEmpty()) {
        showCustomItem(*title, *action);
    } else if (action) {
        actions = QList<int>{*action};
    } else {
        actions = bvSwitch_actions(description);
        actionName = bvSwitch_actionName(description);
    }
    if (actions && !actions->isEmpty()) {
        const int first = actions->first();
        const int index = indexOfActionTag(first);
        const QString itemTitle = index >= 0 ? _action->itemText(index) : QString();
        // Only the first action counts. If it has tag 5 and the stored name differs from the title
        // of the item at position 7, the custom item shows that name; if the names match or there
        // is none, position 7 itself is selected.
        if (actionName && !actionName->isEmpty() && !itemTitle.isEmpty() && *actionName != itemTitle)
            showCustomItem(*actionName, first);
        else
            selectAction(index);
    }
    return stored;
}

void BVPSwitchOptionsView::applyToSwitch(BVPSwitchControlInputEntity& editing) const {
    BVSwitchDescription& description = editing.deviceSettings();
    const QString nickname = _nickname->text();
    bvSwitch_setNickname(description, nickname);
    bvSwitch_setPressHoldOption(description, _pressHold->currentData(kTagRole).toInt());
    // The localized name key survives only while the nickname equals it; any other text replaces
    // that name.
    if (bvSwitch_nameLocalizedKey(description) != nickname) bvSwitch_removeNameLocalizedKey(description);
    // isHidden tells whether the pop-up itself was hidden, not whether the sheet around it is on
    // screen.
    if (_action->isHidden()) return;
    // A custom item always carries its action's key; without one the stored key stays.
    if (const std::optional<QString> key = selectedActionKey()) editing.setActionKey(*key);
    // This runs after the new key is set, so the comparison sees the final action. A switch still
    // without a key differs from both constants and loses both the URL and the shortcut.
    if (editing.actionKey() != QLatin1String(BVSwitchControlActionOpenApplicationKey))
        bvSwitch_setActionURL(description, QUrl());
    if (editing.actionKey() != QLatin1String(BVSwitchControlActionRunShortcutKey))
        bvSwitch_setShortcutIdentifier(description, QString());
}

#include "moc_BVPSwitchOptionsView.cpp"
