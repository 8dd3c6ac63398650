/*
 * Shows a dialog that lists the available shortcuts and hands the user's choice to a completion
 * handler. showOnWindow() creates the picker, opens it without waiting and returns it; the
 * constructor fills the list, applies the preselection and connects the buttons. When the dialog
 * finishes, the handler gets a flag for confirmed or cancelled and the chosen shortcuts, read from
 * the list at that moment. The picker deletes itself on closing, so a caller must not use the
 * returned pointer after that.
 */
#include "Platform/Support/BVShortcutPickerWindowController.h"

#include "Platform/Support/BVUtilities.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Each list item carries its shortcut's identifier under this role, beside the visible name;
// chosenShortcuts() reads both back.
constexpr int kShortcutPickerIdentifierRole = Qt::UserRole;
} // namespace

BVShortcutPickerWindowController* BVShortcutPickerWindowController::showOnWindow(QWidget* window,
                                                                                 const QStringList& identifiers,
                                                                                 bool allowsMultiple,
                                                                                 const QString& prompt,
                                                                                 Completion completionHandler) {
    auto* picker = new BVShortcutPickerWindowController(window, identifiers, allowsMultiple, prompt,
                                                        std::move(completionHandler));
    // open() returns at once, so the result arrives through the completion handler and not from
    // this call.
    picker->open();
    picker->_list->setFocus();
    return picker;
}

BVShortcutPickerWindowController::BVShortcutPickerWindowController(QWidget* window, const QStringList& identifiers,
                                                                   bool allowsMultiple, const QString& prompt,
                                                                   Completion completionHandler)
    : QDialog(window),
      _completion(std::move(completionHandler)),
      _list(new QListWidget(this)),
      _empty(new QLabel(BVUtilities::localizedStringForKey(QStringLiteral("shortcutPicker.noShortcuts")), this)),
      _choose(new QPushButton(BVUtilities::localizedStringForKey(QStringLiteral("shortcutPicker.choose")), this)),
      _cancel(new QPushButton(BVUtilities::localizedStringForKey(QStringLiteral("shortcutPicker.cancel")), this)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("BVShortcutPicker"));
    // One text serves as window title, visible label and accessible name of the list, so a
    // caller's prompt replaces all three.
    const QString title = prompt.isEmpty() ? BVUtilities::localizedStringForKey(QStringLiteral("shortcutPicker.title")) : prompt;
    setWindowTitle(title);

    auto* promptLabel = new QLabel(title, this);
    promptLabel->setWordWrap(true);
    promptLabel->setBuddy(_list);
    _list->setAccessibleName(title);
    _list->setSelectionMode(allowsMultiple ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    for (const BVShortcutWorkflow& shortcut : BVShortcutWorkflow::availableShortcuts()) {
        auto* item = new QListWidgetItem(shortcut.name, _list);
        item->setData(kShortcutPickerIdentifierRole, shortcut.identifier);
        // An identifier that matches no available shortcut selects nothing, and so is also absent
        // from the answer if the user just confirms.
        if (identifiers.contains(shortcut.identifier)) item->setSelected(true);
    }
    // Focus starts on the first preselected shortcut; with one choice only,
    // it is the one kept.
    QListWidgetItem* first = nullptr;
    for (int row = 0; row < _list->count(); ++row) {
        QListWidgetItem* item = _list->item(row);
        if (!item->isSelected()) continue;
        if (!first) first = item;
        else if (!allowsMultiple) item->setSelected(false);
    }
    if (first) {
        // NoUpdate moves the current item without touching the selection. The default would select
        // this item alone and lose the other preselected ones when several are allowed.
        _list->setCurrentItem(first, QItemSelectionModel::NoUpdate);
        _list->scrollToItem(first);
    }
    // The label and the list take turns: with no shortcuts the text shows in place of an empty
    // list, and Choose stays disabled because nothing can be selected.
    _empty->setVisible(_list->count() == 0);
    _list->setVisible(_list->count() > 0);

    _choose->setDefault(true);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(_cancel, QDialogButtonBox::RejectRole);
    buttons->addButton(_choose, QDialogButtonBox::AcceptRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    const auto updateChoose = [this] { _choose->setEnabled(!_list->selectedItems().isEmpty()); };
    connect(_list, &QListWidget::itemSelectionChanged, this, updateChoose);
    // Activating an item, for instance by double-click, accepts without going through the Choose
    // button, so its disabled state does not help here and the selection is tested again.
    connect(_list, &QListWidget::itemActivated, this, [this] {
        if (!_list->selectedItems().isEmpty()) accept();
    });
    // The preselection was made before the signal was connected, so the button's first state has
    // to be set by hand.
    updateChoose();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(promptLabel);
    layout->addWidget(_list, 1);
    layout->addWidget(_empty);
    layout->addWidget(buttons);
    resize(360, 300);

    // finished() comes once, for every way the sheet closes.
    connect(this, &QDialog::finished, this, [this](int result) {
        if (!_completion) return;
        // The handler is moved out before it is called, so the member is already empty if the call
        // leads back here, and the answer is given once.
        auto answer = std::exchange(_completion, nullptr);
        const bool confirmed = result == QDialog::Accepted;
        // Cancelling passes an empty list even if items are selected, so the handler must look at
        // the flag to tell what happened.
        answer(confirmed, confirmed ? chosenShortcuts() : std::vector<BVShortcutWorkflow>{});
    });
}

std::vector<BVShortcutWorkflow> BVShortcutPickerWindowController::chosenShortcuts() const {
    std::vector<BVShortcutWorkflow> chosen;
    // Walks the rows instead of using selectedItems(), so the result follows the order of the list
    // and not the order in which items were selected.
    for (int row = 0; row < _list->count(); ++row) {
        const QListWidgetItem* item = _list->item(row);
        if (item->isSelected())
            chosen.push_back({item->data(kShortcutPickerIdentifierRole).toString(), item->text()});
    }
    return chosen;
}

#include "moc_BVShortcutPickerWindowController.cpp"
