#include "Support/ForcedSweep.h"

#include "Support/KeyInput.h"
#include "Support/SheetClosing.h"
#include "Vistra/WindowFocus.h"

#include <QDialog>
#include <QFrame>
#include <QMessageBox>

namespace AccessibilityAuditDetail {

std::vector<SweptControl> sweptControls(QWidget* root) {
    std::vector<QAccessibleInterface*> all;
    walkAll(QAccessible::queryAccessibleInterface(root), all);
    std::vector<SweptControl> values, buttons, closing;
    std::map<QString, int> seen;
    std::set<const QWidget*> taken;
    for (QAccessibleInterface* iface : all) {
        QWidget* w = widgetOf(iface);
        if (!w || taken.count(w) || !isInteractiveRole(iface->role())) continue;
        const QAccessible::Role role = iface->role();
        if (role == QAccessible::List || role == QAccessible::Table || role == QAccessible::Tree) continue;
        taken.insert(w);
        QString base;
        for (const QWidget* p = w; p; p = p->parentWidget())
            if (!p->objectName().isEmpty() && !p->objectName().startsWith(QLatin1String("qt_")) &&
                !p->objectName().startsWith(QLatin1String("vistra"))) {
                base = p->objectName();
                break;
            }
        base += QStringLiteral("|%1|").arg(int(role)) + iface->text(QAccessible::Name);
        SweptControl control{w, base + QStringLiteral("#%1").arg(seen[base]++), describe(w, iface)};
        const QString name = w->objectName();
        if (name == QLatin1String("AX_HELP_BUTTON")) continue;
        if (name == QLatin1String("AX_OK") || name == QLatin1String("AX_CANCEL")) closing.push_back(control);
        else if (role == QAccessible::Button || role == QAccessible::ButtonMenu || role == QAccessible::Link)
            buttons.push_back(control);
        else values.push_back(control);
    }
    values.insert(values.end(), buttons.begin(), buttons.end());
    values.insert(values.end(), closing.begin(), closing.end());
    return values;
}

Operation operate(QWidget* w, bool destroying) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
    if (!iface || !isOperable(iface)) return {};
    QPointer<QWidget> alive(w);
    const auto outcome = [](bool took, std::function<void()> putBack) {
        return took ? Operation{Operated::Took, std::move(putBack)} : Operation{Operated::DidNotTake, {}};
    };
    auto* button = qobject_cast<QAbstractButton*>(w);
    if (button && button->isCheckable()) {
        const bool radio = isRadio(iface);
        if (radio && button->isChecked()) return {Operated::Acted};
        // The radio of the same choice that was chosen before, to choose again.
        QPointer<QAbstractButton> chosenBefore;
        if (radio && button->parentWidget())
            for (QAbstractButton* sibling : button->parentWidget()->findChildren<QAbstractButton*>())
                if (sibling != button && sibling->isChecked() && sibling->group() == button->group() &&
                    sibling->autoExclusive() == button->autoExclusive())
                    if (QAccessibleInterface* s = QAccessible::queryAccessibleInterface(sibling); s && isRadio(s))
                        chosenBefore = sibling;
        const bool before = button->isChecked();
        const auto toggle = [alive, button] {
            if (!alive) return;
            QAccessibleInterface* now = QAccessible::queryAccessibleInterface(alive.data());
            if (hasAction(now, QAccessibleActionInterface::toggleAction()))
                now->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
            else
                button->click();
        };
        toggle();
        settleQueue();
        return outcome(alive && button->isChecked() != before, [=] {
            if (chosenBefore) chosenBefore->click();
            else if (!radio) toggle();
        });
    }
    if (iface->role() == QAccessible::ButtonMenu && hasAction(iface, QAccessibleActionInterface::showMenuAction()) &&
        !nestedLoopMenuOf(w)) {
        iface->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
        QAccessibleInterface* menuIface = openMenuChild(iface);
        auto* menu = qobject_cast<QMenu*>(widgetOf(menuIface));
        if (!menu) return {Operated::Acted};
        QList<QPointer<QAction>> actions, destroyingActions;
        for (QAction* action : menu->actions()) {
            if (action->isSeparator() || !action->isEnabled() || !action->isVisible()) continue;
            if (!action->property("vistraDestructive").toBool()) actions << action;
            else if (destroying) destroyingActions << action;
        }
        actions << destroyingActions;
        menu->hide();
        for (const QPointer<QAction>& action : actions)
            if (action) {
                action->trigger();
                settleQueue();
            }
        return {Operated::Acted};
    }
    if (button) {
        if (nestedLoopMenuOf(w)) return {};
        if (pressesAtOnce(w) && hasAction(iface, QAccessibleActionInterface::pressAction()))
            iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        else
            button->click();
        settleQueue();
        return {Operated::Acted};
    }
    if (QAccessibleValueInterface* value = iface->valueInterface()) {
        const double before = value->currentValue().toDouble();
        const double minimum = value->minimumValue().toDouble();
        const double maximum = value->maximumValue().toDouble();
        if (maximum <= minimum) return {Operated::Acted};
        const double step = std::max(1e-9, value->minimumStepSize().toDouble());
        const double target = before > minimum ? minimum : maximum;
        value->setCurrentValue(target);
        settleQueue();
        if (!alive) return {Operated::Acted};
        QAccessibleValueInterface* after = QAccessible::queryAccessibleInterface(w)->valueInterface();
        return outcome(after && std::abs(after->currentValue().toDouble() - target) <= step / 2, [alive, before] {
            if (!alive) return;
            if (QAccessibleValueInterface* now = QAccessible::queryAccessibleInterface(alive.data())->valueInterface())
                now->setCurrentValue(before);
        });
    }
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
        const int before = combo->currentIndex();
        for (int i = 0; i < combo->count(); ++i) {
            if (i == before || !(combo->model()->flags(combo->model()->index(i, 0)) & Qt::ItemIsEnabled)) continue;
            if (combo->itemText(i).isEmpty()) continue;
            combo->setCurrentIndex(i);
            Q_EMIT combo->activated(i);
            settleQueue();
            QPointer<QComboBox> kept(combo);
            return outcome(alive && combo->currentIndex() == i, [kept, before] {
                if (!kept || before < 0) return;
                kept->setCurrentIndex(before);
                Q_EMIT kept->activated(before);
            });
        }
        return {Operated::Acted};
    }
    if (auto* line = qobject_cast<QLineEdit*>(w); line && !line->isReadOnly()) {
        const QString before = line->text();
        line->end(false);
        line->insert(QStringLiteral("1"));
        Q_EMIT line->editingFinished();
        settleQueue();
        QPointer<QLineEdit> kept(line);
        return outcome(alive && line->text() != before, [kept] {
            if (!kept) return;
            kept->end(false);
            kept->backspace();
            Q_EMIT kept->editingFinished();
        });
    }
    return {Operated::Acted};
}

QList<QWidget*> shownDialogs() {
    QList<QWidget*> shown;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && qobject_cast<QDialog*>(top)) shown << top;
    return shown;
}

// A dialog told apart from another opened by the same control (a menu's
// items may each open an alert): its title, and an alert's text.
QString dialogName(const QWidget* dialog) {
    QString name = dialog->windowTitle();
    if (auto* box = qobject_cast<const QMessageBox*>(dialog)) name += u'|' + box->text();
    return name;
}

QWidget* dialogShownSince(const QList<QWidget*>& before) {
    // Where one control opened several, the same one each time, whatever
    // order the application lists its windows in.
    QWidget* found = nullptr;
    for (QWidget* dialog : shownDialogs())
        if (!before.contains(dialog) && (!found || dialogName(dialog) < dialogName(found))) found = dialog;
    return found;
}

std::vector<SweptControl> sweptControlsOfDialog(QWidget* dialog) {
    std::vector<SweptControl> controls = sweptControls(dialog);
    auto* box = qobject_cast<QMessageBox*>(dialog);
    std::erase_if(controls, [box](const SweptControl& c) {
        if (box) return box->buttons().size() > 1 && c.widget == box->escapeButton();
        return isSheetCancelButton(c.widget);
    });
    return controls;
}

bool canBeCancelled(QWidget* dialog) {
    if (auto* box = qobject_cast<QMessageBox*>(dialog)) return box->buttons().size() > 1;
    const auto buttons = dialog->findChildren<QAbstractButton*>();
    return std::any_of(buttons.begin(), buttons.end(), [](const QAbstractButton* b) { return isSheetCancelButton(b); });
}

QWidget* currentControl(QWidget* root, const SweptControl& control) {
    if (control.widget) return control.widget;
    if (!root || !root->isVisible()) return nullptr;
    for (const SweptControl& now : sweptControls(root))
        if (now.id == control.id) return now.widget;
    return nullptr;
}

void closeDialog(QWidget* dialog) {
    if (!dialog) return;   // gone already, closed by what the sweep operated
    QPointer<QWidget> open(dialog);
    if (!open || !open->isVisible()) return;
    if (auto* box = qobject_cast<QMessageBox*>(dialog); box && box->escapeButton()) box->escapeButton()->click();
    else if (auto* plain = qobject_cast<QDialog*>(dialog)) plain->reject();
    settleQueue();
    if (open && open->isVisible()) open->close();
    settleQueue();
}

void selectAnEntry(QWidget* root, const QString& text) {
    if (!root) return;
    QList<QAbstractItemView*> views = root->findChildren<QAbstractItemView*>();
    for (const QPointer<QAbstractItemView> view : views) {
        if (!view || !view->isVisible() || !view->isEnabled() || !view->model() || !view->selectionModel() ||
            view->selectionMode() == QAbstractItemView::NoSelection || view->selectionModel()->hasSelection())
            continue;
        if (qobject_cast<QComboBox*>(view->parentWidget()) || view->window() != root->window()) continue;
        // Entries in order, each group's after it.
        QModelIndex first, shown;
        std::vector<QModelIndex> pending{QModelIndex()};
        QAbstractItemModel* model = view->model();
        while (!pending.empty() && !shown.isValid()) {
            const QModelIndex parent = pending.front();
            pending.erase(pending.begin());
            for (int row = 0; row < model->rowCount(parent); ++row) {
                const QModelIndex index = model->index(row, 0, parent);
                if (model->hasChildren(index)) pending.push_back(index);
                const Qt::ItemFlags flags = model->flags(index);
                if (!(flags & Qt::ItemIsSelectable) || !(flags & Qt::ItemIsEnabled)) continue;
                if (!first.isValid()) first = index;
                for (int column = 0; column < model->columnCount(parent) && !shown.isValid(); ++column)
                    if (model->index(row, column, parent).data().toString() == text) shown = index;
                if (shown.isValid()) break;
            }
        }
        const QModelIndex chosen = shown.isValid() ? shown : first;
        if (!chosen.isValid()) continue;
        view->setCurrentIndex(chosen);
        if (view && !view->selectionModel()->hasSelection())
            view->selectionModel()->select(chosen, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        settleQueue();
    }
}

bool isLockedWithItsRow(const QWidget* w) {
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (Vistra::isLockedControl(p)) return true;
    return false;
}

} // namespace AccessibilityAuditDetail

namespace {

using namespace AccessibilityAuditDetail;
using Access = Platform::PreferenceStore::Access;

// Sheets and alerts over the page the sweep follows buttons into: one, and
// one over it.
constexpr int kDeepestDialog = 2;

bool isList(const QVariant& value) {
    return value.typeId() == QMetaType::QVariantList || value.typeId() == QMetaType::QStringList;
}

// A stored list of entries: an array, a dictionary of entries (each a
// dictionary) by key, as caption styles are kept by identifier, or a
// dictionary of arrays, entries grouped by key, as vocabulary is kept by
// language and switches by action.
bool holdsEntries(const QVariant& value) {
    if (isList(value)) return true;
    if (value.typeId() != QMetaType::QVariantMap) return false;
    const QVariantMap entries = value.toMap();
    const auto all = [&entries](const auto& is) { return std::all_of(entries.cbegin(), entries.cend(), is); };
    return !entries.isEmpty() && (all([](const QVariant& entry) { return entry.typeId() == QMetaType::QVariantMap; }) ||
                                  all([](const QVariant& group) { return isList(group); }));
}
qsizetype entryCount(const QVariant& value) {
    if (value.typeId() != QMetaType::QVariantMap) return value.toList().size();
    const QVariantMap entries = value.toMap();
    if (!entries.isEmpty() && isList(entries.first())) {
        qsizetype count = 0;
        for (const QVariant& group : entries) count += group.toList().size();
        return count;
    }
    return entries.size();
}

// What operating a control did while nothing was forced.
struct Unforced {
    bool took = false;      // took a change
    QSet<QString> wrote;    // "domain/key" it (or what it opened) wrote, with its put-back
    QSet<QString> own;      // what it wrote itself, with its put-back, not in what it opened
};

// The first pass, with nothing forced: operates the controls under root
// (and, when options say so, what each opens), recording what each wrote
// under its id (prefixed with the ids of the buttons that opened its
// dialog). What is typed or chosen in a sheet or alert stays there, as a
// user leaves it before pressing its buttons (the sweep leaves it with
// Escape, which drops what was not confirmed); on the page it is put back.
struct FirstPass {
    const ForcedSweepOptions& options;
    StoreAccessRecorder& recorder;
    std::map<QString, Unforced> unforced;       // control id → what operating it did, for operable controls
    std::vector<Access> laterReads;             // keys read while operating, when it enters sheets
    std::map<QString, QVariant> listsWritten;   // "domain/key" → the longest list of entries a control left there
    QSet<QString> writtenSoFar;                 // "domain/key" written by what was operated so far
    // "domain/key" → what was stored when a later read first met it, for a
    // key nothing operated had written by then.
    std::map<QString, QVariant> storedWhenRead;

    // The accesses since the last call: writes go into wrote.
    void take(QSet<QString>& wrote) {
        std::vector<Access> written, read;
        QSet<QString> writtenNow;
        for (const Access& access : recorder.take()) {
            if (access.kind != Access::Kind::Read) {
                wrote.insert(access.domain + u'/' + access.key);
                writtenNow.insert(access.domain + u'/' + access.key);
                if (!access.key.isEmpty()) written.push_back(access);
            } else if (options.entersSheets) {
                laterReads.push_back(access);
                read.push_back(access);
            }
        }
        Platform::PreferenceStore& store = Platform::Services::current().preferences();
        // What was stored then: only where nothing operated has written it
        // (the value may be a write's, made after the read in the same turn).
        for (const Access& access : read) {
            const QString name = access.domain + u'/' + access.key;
            if (!writtenSoFar.contains(name) && !writtenNow.contains(name) && !storedWhenRead.count(name))
                storedWhenRead[name] = store.value(access.domain, access.key, access.scope);
        }
        writtenSoFar += writtenNow;
        for (const Access& access : written) {
            const QString name = access.domain + u'/' + access.key;
            const QVariant value = store.value(access.domain, access.key, access.scope);
            if (holdsEntries(value) && entryCount(value) > entryCount(listsWritten[name])) listsWritten[name] = value;
        }
        recorder.take();   // the reads just made, which are the sweep's own
    }

    // Answers every key the controls under root wrote.
    QSet<QString> record(QWidget* root, const std::vector<SweptControl>& controls, const QString& prefix, int depth) {
        const QPointer<QWidget> within(root);
        QSet<QString> all;
        for (const SweptControl& control : controls) {
            QWidget* widget = currentControl(within, control);
            if (!widget) continue;
            const QList<QWidget*> before = shownDialogs();
            QSet<QString> ignored;
            take(ignored);
            Operation operation = operate(widget, options.entersSheets);
            Unforced what{operation.outcome == Operated::Took, {}, {}};
            take(what.own);
            if (options.entersSheets && depth < kDeepestDialog)
                if (const QPointer<QWidget> dialog = dialogShownSince(before)) {
                    for (const QString& written : options.writtenWhenASheetOpens) what.own.remove(written);
                    if (!options.selectedEntry.isEmpty()) {
                        selectAnEntry(dialog, options.selectedEntry);
                        take(what.own);
                    }
                    if (dialog)
                        what.wrote += record(dialog, sweptControlsOfDialog(dialog),
                                             prefix + control.id + QStringLiteral(" > ") + dialogName(dialog) + QStringLiteral(" > "),
                                             depth + 1);
                    closeDialog(dialog);
                    take(what.wrote);
                }
            if (operation.putBack && depth == 0) {
                operation.putBack();
                settleQueue();
                take(what.own);
            }
            if (operation.outcome == Operated::NotOperable) continue;
            what.wrote += what.own;
            all += what.wrote;
            unforced[prefix + control.id] = std::move(what);
        }
        return all;
    }
};

// A round under forced values: what fails on root and what it opens.
struct ForcedRound {
    const ForcedSweepOptions& options;
    const std::map<QString, Unforced>& unforced;
    QStringList forcedNames;
    QString which;
    StoreAccessRecorder& recorder;
    QStringList& faults;
    // The locked controls pressed by every key in an earlier round: the
    // lock is the same whichever key made it, so each is pressed once.
    QSet<QString>& pressedLocked;

    // Whether wrote ("domain/key", "domain/" for a whole domain) holds a key
    // forced now.
    bool holdsForced(const QSet<QString>& wrote) const {
        for (const QString& written : wrote) {
            if (written.endsWith(u'/')) {
                for (const QString& name : forcedNames)
                    if (name.startsWith(written)) return true;
            } else if (forcedNames.contains(written)) {
                return true;
            }
        }
        return false;
    }

    // Whether operating the control unforced wrote a key forced now (or it
    // was not operated then).
    bool mayMeetRefusal(const QString& id) const {
        const auto known = unforced.find(id);
        return known == unforced.end() || holdsForced(known->second.wrote);
    }

    // Every locked row under root says why where sighted users look, and
    // each radio button (or segment) of a locked group reads as its group
    // does, and the focus it still takes chooses nothing.
    void auditLocks(QWidget* root, const QString& where) const {
        std::vector<QAccessibleInterface*> all;
        walkAll(QAccessible::queryAccessibleInterface(root), all);
        for (QAccessibleInterface* iface : all) {
            QWidget* w = widgetOf(iface);
            if (w && Vistra::isLockedControl(w) && !isLockedWithItsRow(w) && isInteractiveRole(iface->role()) &&
                !showsWhyItIsLocked(w))
                faults << QStringLiteral("with %1 forced: %2locked row does not show why: ").arg(which, where) +
                              describe(w, iface);
        }
        // The rows of its lists: read as what they hold; why they are
        // locked, the list says once.
        for (const QString& fault : lockReasonInRowFaults(root))
            faults << QStringLiteral("with %1 forced: %2").arg(which, where) + fault;
        // One forced key that locks several rows in a run (the check boxes
        // of one stored set) says why once, under the run, not under each
        // row: between two reasons shown in one section, some control that
        // is not locked, or a heading.
        if (forcedNames.size() == 1) {
            const QString reason = setByAdministratorText();
            const auto sectionOf = [](const QWidget* w) -> const QWidget* {
                for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
                    if (auto* box = qobject_cast<const QFrame*>(p); box && box->frameShape() == QFrame::StyledPanel)
                        return box;
                return nullptr;
            };
            QAccessibleInterface* lastReason = nullptr;
            const QWidget* lastSection = nullptr;
            bool lockedSince = false;
            QString lockedBetween;   // the first locked control since the last reason
            for (QAccessibleInterface* iface : all) {
                QWidget* w = widgetOf(iface);
                if (!w || !w->isVisible()) continue;
                if (auto* label = qobject_cast<QLabel*>(w); label && label->text() == reason) {
                    if (lastReason && lockedSince && sectionOf(w) == lastSection)
                        faults << QStringLiteral("with %1 forced: %2shows why again under each locked row of a run "
                                                 "(again after %3), not once under them: ")
                                          .arg(which, where, lockedBetween) +
                                      describe(w, iface);
                    lastReason = iface;
                    lastSection = sectionOf(w);
                    lockedSince = false;
                    continue;
                }
                if (iface->role() == QAccessible::Heading) lastReason = nullptr;
                else if (isInteractiveRole(iface->role())) {
                    if (!Vistra::isWithinLockedWidget(w)) {
                        lastReason = nullptr;
                    } else if (!lockedSince) {
                        lockedSince = true;
                        lockedBetween = describe(w, iface);
                    }
                }
            }
        }
        // A locked field's text is read as it shows, with why it is locked.
        for (QAccessibleInterface* iface : all)
            for (const QString& fault : fieldTextFaults(iface, widgetOf(iface)))
                faults << QStringLiteral("with %1 forced: %2%3: ").arg(which, where, fault) + describe(widgetOf(iface), iface);
        for (QAccessibleInterface* iface : all) {
            QWidget* w = widgetOf(iface);
            auto* choice = qobject_cast<QAbstractButton*>(w);
            if (!choice || !choice->isVisible() || !choice->isCheckable() || (!choice->autoExclusive() && !choice->group()))
                continue;
            if (!Vistra::isWithinLockedWidget(w)) continue;
            QStringList wrong = lockedPartFaults(iface, w);
            if (lockReasonAround(w).isEmpty() && iface->text(QAccessible::Description).trimmed().isEmpty())
                wrong << QStringLiteral("does not say why");
            const bool before = choice->isChecked();
            if (QAccessibleActionInterface* actions = iface->actionInterface()) {
                actions->doAction(QAccessibleActionInterface::setFocusAction());
                actions->doAction(QAccessibleActionInterface::toggleAction());
                actions->doAction(QAccessibleActionInterface::pressAction());
            }
            settleQueue();
            if (choice->isChecked() != before) wrong << QStringLiteral("changes when focused or toggled");
            for (const QString& fault : wrong)
                faults << QStringLiteral("with %1 forced: %2choice of a locked group %3: ").arg(which, where, fault) +
                              describe(w, iface);
        }
    }

    // A locked control does nothing by any key: with the focus on it,
    // Return, Enter and Space, and each action assistive technology offers
    // it, one at a time, open nothing, write nothing and leave it showing
    // what it showed.
    void pressLockedControls(QWidget* root, const QString& where) const {
        const QPointer<QWidget> window(root->window());
        std::vector<QAccessibleInterface*> all;
        walkAll(QAccessible::queryAccessibleInterface(root), all);
        std::vector<std::pair<QPointer<QWidget>, QString>> locked;
        for (QAccessibleInterface* iface : all) {
            QWidget* w = widgetOf(iface);
            if (w && w->isVisible() && isInteractiveRole(iface->role()) && Vistra::isWithinLockedWidget(w))
                locked.emplace_back(w, describe(w, iface));
        }
        const auto shown = [](QWidget* w) {
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
            return iface->text(QAccessible::Value) + (iface->state().checked ? QStringLiteral("|checked") : QString());
        };
        // Each way of pressing: what it is called, and the press.
        using Press = std::pair<QString, std::function<void(QWidget*)>>;
        std::vector<Press> presses;
        for (const auto& [name, key] : {std::pair{"Return", int(Qt::Key_Return)}, std::pair{"Enter", int(Qt::Key_Enter)},
                                        std::pair{"Space", int(Qt::Key_Space)}})
            presses.emplace_back(QLatin1String(name), [key](QWidget* w) {
                QWidget* target = w->focusProxy() ? w->focusProxy() : w;
                Vistra::activateNow(w->window());
                target->setFocus(Qt::TabFocusReason);
                tapKey(target, key);
            });
        for (const auto& [w, what] : locked) {
            if (!window || !window->isVisible()) return;
            if (!w || !w->isVisible()) continue;
            if (const QString pressed = where + what; pressedLocked.contains(pressed)) continue;
            else pressedLocked.insert(pressed);
            std::vector<Press> ways = presses;
            if (QAccessibleActionInterface* actions = QAccessible::queryAccessibleInterface(w)->actionInterface())
                for (const QString& name : actions->actionNames())
                    if (name != QAccessibleActionInterface::setFocusAction())
                        ways.emplace_back(QStringLiteral("the action \"%1\"").arg(name), [name](QWidget* at) {
                            if (QAccessibleActionInterface* now = QAccessible::queryAccessibleInterface(at)->actionInterface())
                                now->doAction(name);
                        });
            for (const auto& [way, press] : ways) {
                if (!w || !w->isVisible() || !window || !window->isVisible()) break;
                const QList<QWidget*> before = shownDialogs();
                const QString showing = shown(w);
                recorder.take();
                press(w);
                settleQueue();
                QStringList wrong;
                if (QWidget* popup = QApplication::activePopupWidget()) {
                    wrong << QStringLiteral("opens a menu");
                    popup->close();
                    settleQueue();
                }
                if (QWidget* dialog = dialogShownSince(before)) {
                    wrong << QStringLiteral("opens \"%1\"").arg(dialogName(dialog));
                    closeDialog(dialog);
                }
                QStringList written;
                for (const Access& access : recorder.take())
                    if (access.kind != Access::Kind::Read) written << access.domain + u'/' + access.key;
                written.removeDuplicates();
                if (!written.isEmpty()) wrong << QStringLiteral("writes %1").arg(written.join(QStringLiteral(", ")));
                if (!window || !window->isVisible()) wrong << QStringLiteral("closes its window");
                else if (w && shown(w) != showing)
                    wrong << QStringLiteral("changes from \"%1\" to \"%2\"").arg(showing, shown(w));
                for (const QString& fault : wrong)
                    faults << QStringLiteral("with %1 forced: %2locked, yet %3 on it %4: ").arg(which, where, way, fault) + what;
            }
        }
    }

    // Operates the controls under root that may meet a refusal: none may
    // have its change refused, nor snap back where it took unforced. With
    // lists forced, none that changes a forced list may be left operable or
    // merely disabled, but for the confirming button of a dialog that has
    // no other way out (a sheet's Done, which only closes it then).
    void operateControls(QWidget* root, const std::vector<SweptControl>& controls, const QString& prefix,
                         const QString& where, int depth, bool confirmsOnly = false) const {
        auditLocks(root, where);
        const QPointer<QWidget> within(root);
        pressLockedControls(root, where);
        if (!within || !within->isVisible()) return;
        for (const SweptControl& control : controls) {
            if (!mayMeetRefusal(prefix + control.id)) continue;
            QWidget* widget = currentControl(within, control);
            if (!widget) continue;
            const QList<QWidget*> before = shownDialogs();
            recorder.take();
            const auto known = unforced.find(prefix + control.id);
            const bool changesForcedList = options.listsOnly && known != unforced.end() &&
                                           holdsForced(known->second.own) &&
                                           !(confirmsOnly && widget->objectName() == QLatin1String("AX_OK"));
            const bool shownPlain =
                widget->isVisible() && !Vistra::isLockedControl(widget) && !Vistra::isWithinLockedWidget(widget);
            Operation operation = operate(widget, options.entersSheets);
            if (operation.outcome == Operated::NotOperable) {
                if (changesForcedList && shownPlain)
                    faults << QStringLiteral("with %1 forced: %2disabled without saying why, though the list it "
                                             "changes is forced: ")
                                      .arg(which, where) +
                                  control.what;
                continue;
            }
            QStringList refused;
            for (const Access& access : recorder.take())
                if (access.kind == Access::Kind::RefusedForced) refused << access.domain + u'/' + access.key;
            refused.removeDuplicates();
            if (!refused.isEmpty())
                faults << QStringLiteral("with %1 forced: %2operable, and its change is refused (%3): ")
                                  .arg(which, where, refused.join(QStringLiteral(", "))) +
                              control.what;
            else if (known != unforced.end() && known->second.took && operation.outcome == Operated::DidNotTake)
                faults << QStringLiteral("with %1 forced: %2operable, but its change snaps back: ").arg(which, where) +
                              control.what;
            else if (changesForcedList)
                faults << QStringLiteral("with %1 forced: %2operable, though the list it changes is forced: ")
                                  .arg(which, where) +
                              control.what;
            if (options.entersSheets && depth < kDeepestDialog)
                if (const QPointer<QWidget> dialog = dialogShownSince(before)) {
                    if (!options.selectedEntry.isEmpty()) selectAnEntry(dialog, options.selectedEntry);
                    if (dialog)
                        operateControls(dialog, sweptControlsOfDialog(dialog),
                                        prefix + control.id + QStringLiteral(" > ") + dialogName(dialog) + QStringLiteral(" > "),
                                        where + QStringLiteral("in what %1 opens: ").arg(control.what), depth + 1,
                                        !canBeCancelled(dialog));
                    closeDialog(dialog);
                }
            if (operation.putBack && depth == 0) {
                operation.putBack();
                settleQueue();
            }
            recorder.take();
        }
    }
};

// The value a key is forced to that the page read while nothing stored it:
// of the kind the page wrote there.
QVariant emptyOfItsKind(const QVariant& written) {
    if (isList(written)) return QVariantList();
    if (written.typeId() == QMetaType::QVariantMap) return QVariantMap();
    return QVariant::fromValue<qlonglong>(0);
}

} // namespace

::testing::AssertionResult auditForcedSweep(const AuditSubjectMaker& make, ForcedSweepOptions options) {
    QStringList faults;

    // The page as first made: the keys it reads, and what each control does.
    struct ReadKey {
        QString domain, key;
        Platform::PreferenceScope scope;
        QVariant stored;    // invalid: nothing stores it
        QVariant written;   // what the first pass left there
    };
    std::vector<ReadKey> readKeys;
    std::map<QString, Unforced> unforced;   // control id → what operating it did, for operable controls
    {
        clearForcedValues(Platform::Services::current());
        StoreAccessRecorder recorder;
        AuditSubject subject = make({});
        if (!subject.root) return ::testing::AssertionFailure() << "forced sweep: nothing to audit";
        settleQueue();
        Platform::PreferenceStore& store = Platform::Services::current().preferences();
        QSet<QString> seen;
        // A key is swept once, the first time it is read.
        // storedThen: what was stored when the key was first read, or null
        // for a key read as the page was made (stored now).
        const auto addRead = [&](const Access& access, const std::map<QString, QVariant>* storedThen) {
            if (access.kind != Access::Kind::Read || access.key.isEmpty()) return;
            const QString name = access.domain + u'/' + access.key;
            if (options.skippedKeys.contains(access.key) || options.skippedKeys.contains(name)) return;
            if (seen.contains(name) || store.managedFilePath(access.domain).isEmpty()) return;
            seen.insert(name);
            // A key the sweep wrote before it was read counts as unset before.
            QVariant stored;
            if (!storedThen) stored = store.value(access.domain, access.key, access.scope);
            else if (const auto then = storedThen->find(name); then != storedThen->end()) stored = then->second;
            readKeys.push_back({access.domain, access.key, access.scope, stored, {}});
        };
        for (const Access& access : recorder.take()) addRead(access, nullptr);
        if (options.controlsAudit)
            if (auto controls = passesControlsAudit(subject.root); !controls) faults << QString::fromStdString(controls.message());
        FirstPass pass{options, recorder, {}, {}, {}, {}, {}};
        if (!options.selectedEntry.isEmpty()) selectAnEntry(subject.root, options.selectedEntry);
        pass.record(subject.root, sweptControls(subject.root), QString(), 0);
        // Keys read only once a control was operated (a sheet's), when the
        // sweep enters sheets.
        for (const Access& access : pass.laterReads) addRead(access, &pass.storedWhenRead);
        for (ReadKey& read : readKeys) {
            const auto list = pass.listsWritten.find(read.domain + u'/' + read.key);
            read.written = list != pass.listsWritten.end() ? list->second : store.value(read.domain, read.key, read.scope);
        }
        unforced = std::move(pass.unforced);
    }
    settleQueue();
    deliverPostedEvents();

    // The values each key is forced to.
    ForcedValues all;
    std::vector<ForcedValues> rounds;
    for (const ReadKey& read : readKeys) {
        std::vector<QVariant> values;
        if (read.stored.isValid()) values.push_back(read.stored);
        else values.push_back(emptyOfItsKind(read.written));
        if (options.listsOnly) {
            if (!isList(values.front()) && !holdsEntries(read.stored.isValid() ? read.stored : read.written)) continue;
            if (!read.stored.isValid() && holdsEntries(read.written) && entryCount(read.written) > 0)
                values.push_back(read.written);
        }
        all[read.domain].insert(read.key, values.front());
        for (const QVariant& value : values) rounds.push_back({{read.domain, {{read.key, value}}}});
    }
    if (options.mode == ForcedSweepOptions::Mode::AllAtOnce) rounds = {all};

    // Each key forced in turn (or all at once): nothing operable writes it.
    QSet<QString> pressedLocked;
    for (const ForcedValues& forced : rounds) {
        QStringList forcedNames;
        for (const auto& [domain, values] : forced)
            for (const QString& key : values.keys()) forcedNames << domain + u'/' + key;
        QString which = forcedNames.size() == 1 ? forcedNames.front() : QStringLiteral("%1 keys").arg(forcedNames.size());
        if (forcedNames.size() == 1 && options.listsOnly) {
            const QVariant value = forced.begin()->second.begin().value();
            which += QStringLiteral(" (%1 entries)").arg(entryCount(value));
        }
        forceOnly(Platform::Services::current(), forced);
        {
            AuditSubject subject = make(forced);
            if (!subject.root) {
                faults << QStringLiteral("with %1 forced: nothing to audit").arg(which);
                continue;
            }
            settleQueue();
            if (!options.selectedEntry.isEmpty()) selectAnEntry(subject.root, options.selectedEntry);
            StoreAccessRecorder recorder;
            const ForcedRound round{options, unforced, forcedNames, which, recorder, faults, pressedLocked};
            round.operateControls(subject.root, sweptControls(subject.root), QString(), QString(), 0);
        }
        settleQueue();
        deliverPostedEvents();
    }
    clearForcedValues(Platform::Services::current());
    settleQueue();
    if (faults.isEmpty()) return ::testing::AssertionSuccess();
    faults.removeDuplicates();
    return ::testing::AssertionFailure() << "forced sweep:\n  " << faults.join(QStringLiteral("\n  ")).toStdString();
}
