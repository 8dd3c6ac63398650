#include "Support/ForcedSweep.h"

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

Operation operate(QWidget* w) {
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
        QList<QPointer<QAction>> actions;
        for (QAction* action : menu->actions())
            if (!action->isSeparator() && action->isEnabled() && action->isVisible() &&
                !action->property("vistraDestructive").toBool())
                actions << action;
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

bool isLockedWithItsRow(const QWidget* w) {
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (Vistra::isLockedControl(p)) return true;
    return false;
}

} // namespace AccessibilityAuditDetail

::testing::AssertionResult auditForcedSweep(const AuditSubjectMaker& make, ForcedSweepOptions options) {
    using namespace AccessibilityAuditDetail;
    using Access = Platform::PreferenceStore::Access;
    QStringList faults;

    // The page as first made: the keys it reads, and what each control does.
    ForcedValues read;
    struct Unforced {
        bool took = false;      // took a change
        QSet<QString> wrote;    // "domain/key" it wrote, with its put-back ("domain/" for a whole domain)
    };
    std::map<QString, Unforced> unforced;   // control id → what operating it did, for operable controls
    const auto writesOf = [](const std::vector<Access>& accesses, QSet<QString>& into) {
        for (const Access& access : accesses)
            if (access.kind != Access::Kind::Read) into.insert(access.domain + u'/' + access.key);
    };
    {
        clearForcedValues(Platform::Services::current());
        StoreAccessRecorder recorder;
        AuditSubject subject = make({});
        if (!subject.root) return ::testing::AssertionFailure() << "forced sweep: nothing to audit";
        settleQueue();
        const auto accesses = recorder.take();
        Platform::PreferenceStore& store = Platform::Services::current().preferences();
        for (const Access& access : accesses) {
            if (access.kind != Access::Kind::Read || access.key.isEmpty()) continue;
            if (options.skippedKeys.contains(access.key) ||
                options.skippedKeys.contains(access.domain + u'/' + access.key))
                continue;
            if (store.managedFilePath(access.domain).isEmpty()) continue;
            QVariant value = store.value(access.domain, access.key, access.scope);
            if (!value.isValid()) value = QVariant::fromValue<qlonglong>(0);
            read[access.domain].insert(access.key, value);
        }
        if (options.controlsAudit)
            if (auto controls = passesControlsAudit(subject.root); !controls) faults << QString::fromStdString(controls.message());
        for (const SweptControl& control : sweptControls(subject.root)) {
            if (!control.widget) continue;
            recorder.take();
            Operation operation = operate(control.widget);
            Unforced what{operation.outcome == Operated::Took, {}};
            writesOf(recorder.take(), what.wrote);
            if (operation.putBack) {
                operation.putBack();
                settleQueue();
                writesOf(recorder.take(), what.wrote);
            }
            if (operation.outcome != Operated::NotOperable) unforced[control.id] = std::move(what);
        }
    }
    settleQueue();
    deliverPostedEvents();

    // Each key forced in turn (or all at once): nothing operable writes it.
    std::vector<ForcedValues> rounds;
    if (options.mode == ForcedSweepOptions::Mode::AllAtOnce) {
        rounds.push_back(read);
    } else {
        for (const auto& [domain, values] : read)
            for (auto it = values.begin(); it != values.end(); ++it) rounds.push_back({{domain, {{it.key(), it.value()}}}});
    }
    for (const ForcedValues& forced : rounds) {
        QStringList forcedNames;
        for (const auto& [domain, values] : forced)
            for (const QString& key : values.keys()) forcedNames << domain + u'/' + key;
        // Whether operating the control unforced wrote a key forced now.
        const auto mayMeetRefusal = [&](const SweptControl& control) {
            const auto known = unforced.find(control.id);
            if (known == unforced.end()) return true;
            for (const QString& written : known->second.wrote) {
                if (written.endsWith(u'/')) {
                    for (const QString& name : forcedNames)
                        if (name.startsWith(written)) return true;
                } else if (forcedNames.contains(written)) {
                    return true;
                }
            }
            return false;
        };
        const QString which = forcedNames.size() == 1 ? forcedNames.front()
                                                      : QStringLiteral("%1 keys").arg(forcedNames.size());
        forceOnly(Platform::Services::current(), forced);
        {
            AuditSubject subject = make(forced);
            if (!subject.root) {
                faults << QStringLiteral("with %1 forced: nothing to audit").arg(which);
                continue;
            }
            settleQueue();
            // Every locked row says why where sighted users look.
            std::vector<QAccessibleInterface*> all;
            walkAll(QAccessible::queryAccessibleInterface(subject.root), all);
            for (QAccessibleInterface* iface : all) {
                QWidget* w = widgetOf(iface);
                if (w && Vistra::isLockedControl(w) && !isLockedWithItsRow(w) && isInteractiveRole(iface->role()) &&
                    !showsWhyItIsLocked(w))
                    faults << QStringLiteral("with %1 forced: locked row does not show why: ").arg(which) + describe(w, iface);
            }
            // A locked field's text is read as it shows, with why it is locked.
            for (QAccessibleInterface* iface : all)
                for (const QString& fault : fieldTextFaults(iface, widgetOf(iface)))
                    faults << QStringLiteral("with %1 forced: %2: ").arg(which, fault) + describe(widgetOf(iface), iface);
            // Each radio button (or segment) of a locked group reads as its
            // group does, and the focus it still takes chooses nothing.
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
                    faults << QStringLiteral("with %1 forced: choice of a locked group %2: ").arg(which, fault) +
                                  describe(w, iface);
            }
            StoreAccessRecorder recorder;
            for (const SweptControl& control : sweptControls(subject.root)) {
                if (!control.widget || !mayMeetRefusal(control)) continue;
                recorder.take();
                Operation operation = operate(control.widget);
                if (operation.outcome == Operated::NotOperable) continue;
                QStringList refused;
                for (const Access& access : recorder.take())
                    if (access.kind == Access::Kind::RefusedForced) refused << access.domain + u'/' + access.key;
                if (operation.putBack) {
                    operation.putBack();
                    settleQueue();
                    recorder.take();
                }
                refused.removeDuplicates();
                if (!refused.isEmpty())
                    faults << QStringLiteral("with %1 forced: operable, and its change is refused (%2): ")
                                      .arg(which, refused.join(QStringLiteral(", "))) +
                                  control.what;
                else if (unforced[control.id].took && operation.outcome == Operated::DidNotTake)
                    faults << QStringLiteral("with %1 forced: operable, but its change snaps back: ").arg(which) +
                                  control.what;
            }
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
