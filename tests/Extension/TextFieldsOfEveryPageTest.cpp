#include "Framework/BVPPanel.h"
#include "Platform/FeatureFlagService.h"
#include "Platform/Localization.h"
#include "Platform/PreferenceStore.h"
#include "Platform/PropertyList.h"
#include "Platform/Services.h"
#include "Platform/Simulated/SimulatedVocalShortcutRecognizer.h"
#include "Platform/Support/BVPreferences.h"
#include "Support/AccessibilityAudit.h"
#include "Support/EveryPageAndSheet.h"
#include "Support/ForcedSweepSubjects.h"
#include "Support/PageTestSupport.h"
#include "Support/PostedEvents.h"
#include "Support/TestServices.h"
#include "Vistra/ShownName.h"
#include "Vistra/TextInput.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

// Every text field of every page and sheet the registry builds (the pages
// and sheets everyPageAndSheet finds, and the sheets and windows the buttons
// of these open), each field operated on its page or sheet made afresh under
// services of its own, as a user or an assistive client would:
//   - its text set through the editable-text interface (an assistive
//     client's "set text contents", and a delete and an insert) is stored as
//     typing the same text stores it;
//   - characters a settings file cannot hold, typed, pasted or set by an
//     assistive client, cost nothing else: what is stored is what typing the
//     text without them stores, and no write is refused;
//   - a very long name pasted is cut at the field's limit, and shows on one
//     line wherever the page or sheet shows it;
//   - select all, type a letter, undo: the field shows and stores what it
//     held before.

// Named, not anonymous: its helpers share a unity build with other sweeps'.
namespace TextFieldSweep {

using AccessibilityAuditDetail::SweptControl;
using AccessibilityAuditDetail::sweptControls;

// --- What is stored ----------------------------------------------------------

// Every settings file of the installed services, by its path below their
// folder, as text: the identifiers and dates a new entry is given made alike
// (they differ from one run to the next), and data (a text's rich form)
// decoded, so a difference shows where it lies.
std::map<QString, QString> storedFiles() {
    static const QRegularExpression uuid(
        QStringLiteral("[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}"));
    static const QRegularExpression date(QStringLiteral("<date>[^<]*</date>"));
    const Platform::ServicePaths& paths = Platform::Services::current().paths();
    std::map<QString, QString> files;
    for (const QString& folder : {paths.preferenceHome, paths.containerHome, paths.systemRoot}) {
        if (folder.isEmpty()) continue;
        QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (path.endsWith(QLatin1String(".lock")) || it.fileName().startsWith(u'.')) continue;
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly)) continue;
            QString text = QString::fromUtf8(file.readAll());
            text.replace(uuid, QStringLiteral("<id>")).replace(date, QStringLiteral("<date/>"));
            files[QDir(folder).relativeFilePath(path)] = text;
        }
    }
    return files;
}

// How two stored states differ, file by file (empty: alike).
QStringList differences(const std::map<QString, QString>& expected, const std::map<QString, QString>& got) {
    QStringList out;
    std::set<QString> names;
    for (const auto& [name, text] : expected) names.insert(name);
    for (const auto& [name, text] : got) names.insert(name);
    for (const QString& name : names) {
        const auto e = expected.find(name), g = got.find(name);
        if (e == expected.end()) out << QStringLiteral("%1 written only here").arg(name);
        else if (g == got.end()) out << QStringLiteral("%1 not written").arg(name);
        else if (e->second != g->second) {
            const QStringList a = e->second.split(u'\n'), b = g->second.split(u'\n');
            qsizetype line = 0;
            while (line < a.size() && line < b.size() && a[line] == b[line]) ++line;
            out << QStringLiteral("%1 differs: \"%2\" where typing stores \"%3\"")
                       .arg(name, b.value(line).trimmed().left(160), a.value(line).trimmed().left(160));
        }
    }
    return out;
}

// The helpers below hold the field by a guarded pointer: a key may rebuild
// the view and take the field away, and the next key then goes nowhere.
void sendKey(const QPointer<QWidget>& target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
             const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    if (target) QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    if (target) QApplication::sendEvent(target, &release);
}

// --- Subjects: the windows that hold fields ----------------------------------

// A window holding fields the sweep types into, made afresh by make; the
// fields are those it shows but the ones of the subject it was opened from
// (a row's editor shown in the same sheet brings its own).
struct FieldSubject {
    QString name;
    AuditSubjectMaker make;
    QStringList inherited;   // fields swept with the subject this one was opened from
    bool waits = false;      // a dialog a button changed without a field: only a key may bring one
};

bool isTextField(const QWidget* w) {
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QTextEdit*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w);
}

bool isMultiLine(const QWidget* w) { return !qobject_cast<const QLineEdit*>(w); }

// Whether the user can type into w now (a field that records keys takes
// keys, not text: the audit reads its text).
bool takesTyping(const QWidget* w) {
    if (!w->isVisible() || !w->isEnabled() || Vistra::isWithinLockedWidget(w)) return false;
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(const_cast<QWidget*>(w));
    if (iface && iface->role() == QAccessible::HotkeyField) return false;
    if (auto* line = qobject_cast<const QLineEdit*>(w)) return !line->isReadOnly();
    if (auto* text = qobject_cast<const QTextEdit*>(w)) return !text->isReadOnly();
    if (auto* plain = qobject_cast<const QPlainTextEdit*>(w)) return !plain->isReadOnly();
    return false;
}

// The fields of root a user types into, by an identity that survives a rebuild.
std::vector<SweptControl> fieldsOf(QWidget* root, const QStringList& inherited = {}) {
    std::vector<SweptControl> fields;
    for (const SweptControl& c : sweptControls(root))
        if (c.widget && isTextField(c.widget) && takesTyping(c.widget) && !inherited.contains(c.id))
            fields.push_back(c);
    return fields;
}

QStringList idsOf(const std::vector<SweptControl>& controls) {
    QStringList ids;
    for (const SweptControl& c : controls) ids << c.id;
    return ids;
}

QWidget* findControl(QWidget* root, const QString& id) {
    for (const SweptControl& c : sweptControls(root))
        if (c.id == id) return c.widget;
    return nullptr;
}

std::set<QWidget*> shownWindows() {
    std::set<QWidget*> shown;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !qobject_cast<QMenu*>(w)) shown.insert(w);
    return shown;
}

// One step that may bring fields: a button pressed, an item of the menu a
// button shows chosen, or (control empty) a key pressed where the window
// has its focus (a window waiting for a switch to be pressed).
struct Opener {
    QString control;
    QString menuItem;   // empty: the button itself
};

void closeMenus() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* menu = qobject_cast<QMenu*>(w); menu && menu->isVisible()) menu->hide();
}

QMenu* shownMenu() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* menu = qobject_cast<QMenu*>(w); menu && menu->isVisible()) return menu;
    return nullptr;
}

// The actions of a menu and of its submenus, as its owner fills it when it shows.
std::vector<QAction*> actionsOf(QMenu* menu) {
    Q_EMIT menu->aboutToShow();
    std::vector<QAction*> actions;
    for (QAction* action : menu->actions()) {
        if (action->menu()) {
            for (QAction* inner : actionsOf(action->menu())) actions.push_back(inner);
        } else if (!action->isSeparator() && action->isEnabled() && !action->text().isEmpty()) {
            actions.push_back(action);
        }
    }
    return actions;
}

// The items of the menu button shows: one it opens in a loop of its own is
// read without opening it; one it shows itself, shown and read.
std::vector<QAction*> menuItemsOf(QAbstractButton* button) {
    if (QMenu* own = AccessibilityAuditDetail::nestedLoopMenuOf(button)) return actionsOf(own);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(button);
    if (!iface || iface->role() != QAccessible::ButtonMenu ||
        !AccessibilityAuditDetail::hasAction(iface, QAccessibleActionInterface::showMenuAction()))
        return {};
    iface->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
    settle();
    QMenu* menu = shownMenu();
    std::vector<QAction*> actions = menu ? actionsOf(menu) : std::vector<QAction*>{};
    return actions;
}

bool opensMenu(QAbstractButton* button) {
    if (AccessibilityAuditDetail::nestedLoopMenuOf(button)) return true;
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(button);
    return iface && iface->role() == QAccessible::ButtonMenu;
}

// Presses opener's control in root; answers whether it found it.
bool pressOpener(QWidget* root, const Opener& opener) {
    if (opener.control.isEmpty()) {
        QWidget* target = root->focusWidget() ? root->focusWidget() : root;
        sendKey(target, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        settle();
        return true;
    }
    auto* button = qobject_cast<QAbstractButton*>(findControl(root, opener.control));
    if (!button || !button->isVisible() || !button->isEnabled()) return false;
    if (opener.menuItem.isEmpty()) {
        button->click();
        settle();
        return true;
    }
    for (QAction* action : menuItemsOf(button))
        if (action->text() == opener.menuItem) {
            closeMenus();
            action->trigger();
            settle();
            return true;
        }
    closeMenus();
    return false;
}

// What opener brings over what parent makes: a new window (kept open, with
// what made it, while the subject lives), or fields new to the same window;
// none when it brings neither.
FieldSubject openedBy(const FieldSubject& parent, const Opener& opener, std::shared_ptr<bool> changedOnly = {}) {
    const QString step = opener.control.isEmpty() ? QStringLiteral("Space")
                                                  : opener.control.section(u'|', -1) +
                                                        (opener.menuItem.isEmpty() ? QString()
                                                                                   : QStringLiteral(" > ") + opener.menuItem);
    AuditSubjectMaker make = [parentMake = parent.make, inherited = parent.inherited, opener,
                              changedOnly](const ForcedValues& forced) -> AuditSubject {
        AuditSubject made = parentMake(forced);
        if (!made.root) return made;
        const QPointer<QWidget> root = made.root;
        const std::set<QWidget*> before = shownWindows();
        const QStringList had = idsOf(fieldsOf(root));
        if (!pressOpener(root, opener)) return AuditSubject{made.owner, nullptr};
        // A new window (its fields, or the buttons that may bring some; an
        // alert brings none), else fields new to the same one.
        QPointer<QWidget> window;
        for (QWidget* w : shownWindows())
            if (!before.count(w) && !qobject_cast<QMessageBox*>(w) && (!fieldsOf(w).empty() || !window)) window = w;
        if (!window && root && root->isVisible() && !fieldsOf(root, had + inherited).empty()) window = root;
        // A dialog the press changed (a step of assigning a switch) may wait for a key.
        if (!window && !opener.control.isEmpty() && root && root->isVisible() && qobject_cast<QDialog*>(root)) {
            window = root;
            if (changedOnly) *changedOnly = true;
        }
        if (!window) return AuditSubject{made.owner, nullptr};
        // A window of its own goes first, then what made it.
        const bool own = window != root;
        auto owner = std::shared_ptr<void>(nullptr, [window, own, keep = made.owner](void*) {
            if (own && window) {
                window->close();
                settle();
            }
        });
        return AuditSubject{owner, window.data()};
    };
    return {parent.name + QStringLiteral(" > ") + step, std::move(make), {}, false};
}

// The buttons the sweep never presses to find fields, and why.
struct NotPressed {
    const char* button;  // its navigation key
    const char* why;
};
const NotPressed kNotPressed[] = {
    {"AX_HELP_BUTTON", "it opens the help book, which has no field of the pane"},
    {"AX_OK", "it closes the sheet whose fields are swept"},
    {"AX_CANCEL", "it closes the sheet whose fields are swept"},
};

bool isNotPressed(const QAbstractButton* button) {
    return std::any_of(std::begin(kNotPressed), std::end(kNotPressed),
                       [button](const NotPressed& n) { return button->objectName() == QLatin1String(n.button); });
}

// The buttons of root that may bring fields, and each item of the menus its
// menu buttons show.
std::vector<Opener> openersOf(QWidget* root) {
    std::vector<Opener> openers;
    for (const SweptControl& c : sweptControls(root)) {
        auto* button = qobject_cast<QAbstractButton*>(c.widget.data());
        if (!button || button->isCheckable() || !button->isEnabled() || Vistra::isWithinLockedWidget(button)) continue;
        if (isNotPressed(button)) continue;
        if (opensMenu(button)) {
            for (QAction* action : menuItemsOf(button)) openers.push_back({c.id, action->text()});
            closeMenus();
            continue;
        }
        openers.push_back({c.id, {}});
    }
    // A dialog with no field may be waiting for a key (a switch to assign).
    if (fieldsOf(root).empty() && qobject_cast<QDialog*>(root)) openers.push_back({});
    return openers;
}

// What one making of a subject shows: its fields, what tells it apart (its
// title and their descriptions: two roads to one sheet sweep it once) and,
// when it is explored further, what may bring more fields.
struct Survey {
    std::vector<SweptControl> fields;
    QString signature;
    std::vector<Opener> openers;
};

// Surveys made, the subject just made, and lets it go; the openers are
// looked for last, as their menus are shown to read their items.
Survey surveyOf(const FieldSubject& subject, int depth, AuditSubject made) {
    Survey survey;
    survey.fields = fieldsOf(made.root, subject.inherited);
    QStringList whats;
    for (const SweptControl& c : survey.fields) whats << c.what;
    if (!whats.isEmpty()) survey.signature = made.root->window()->windowTitle() + u'\n' + whats.join(u'\n');
    if (depth > 0) survey.openers = subject.waits ? std::vector<Opener>{Opener{}} : openersOf(made.root);
    made = {};
    deliverPostedEvents();
    return survey;
}

// The subjects whose fields the sweep types into: base (surveyed as made
// once), and what its buttons bring (and theirs, depth levels down), each
// that holds a field. A window met again by another road is swept once, and
// explored as deep as the deepest road asks. Each subject is made once here,
// by the press that finds it.
void collectSubjects(FieldSubject base, Survey survey, int depth, std::vector<FieldSubject>& out,
                     std::map<QString, int>& seen) {
    const QStringList fields = idsOf(survey.fields);
    if (!fields.isEmpty()) {
        const auto known = seen.find(survey.signature);
        if (known != seen.end() && known->second >= depth) return;
        if (known == seen.end()) out.push_back(base);
        seen[survey.signature] = depth;
    }
    for (const Opener& opener : survey.openers) {
        const auto changedOnly = std::make_shared<bool>(false);
        FieldSubject opened = openedBy(base, opener, changedOnly);
        opened.inherited = base.inherited + fields;
        std::optional<Survey> brought;
        {
            AuditSubject made = opened.make({});
            opened.waits = *changedOnly;
            if (made.root) brought = surveyOf(opened, depth - 1, std::move(made));
        }
        deliverPostedEvents();
        if (brought) collectSubjects(std::move(opened), std::move(*brought), depth - 1, out, seen);
    }
}

// Makes base and collects it and what its buttons bring.
void collectSubjects(FieldSubject base, int depth, std::vector<FieldSubject>& out, std::map<QString, int>& seen) {
    std::optional<Survey> survey;
    {
        AuditSubject made = base.make({});
        if (made.root) survey = surveyOf(base, depth, std::move(made));
    }
    deliverPostedEvents();
    if (survey) collectSubjects(std::move(base), std::move(*survey), depth, out, seen);
}

// --- Operating a field -------------------------------------------------------


void focus(const QPointer<QWidget>& field) {
    if (!field) return;
    QApplication::setActiveWindow(field->window());
    field->setFocus(Qt::OtherFocusReason);
    settle();
}

// Typed character by character, as the keyboard sends it.
void typeText(const QPointer<QWidget>& field, const QString& text) {
    for (const QChar c : text) {
        sendKey(field, c.isLetterOrNumber() ? int(c.toUpper().unicode()) : 0, Qt::NoModifier, QString(c));
        settle();
    }
}

void unfocus(const QPointer<QWidget>& field) {
    if (!field) return;
    field->clearFocus();
    settle();
}

void selectAllAndType(const QPointer<QWidget>& field, const QString& text) {
    focus(field);
    sendKey(field, Qt::Key_A, Qt::ControlModifier);
    typeText(field, text);
}

// Pasted over the whole text, or at its end.
void pasteText(const QPointer<QWidget>& field, const QString& text, bool overAll = true) {
    QGuiApplication::clipboard()->setText(text);
    focus(field);
    if (!field) return;
    if (overAll) sendKey(field, Qt::Key_A, Qt::ControlModifier);
    else sendKey(field, Qt::Key_End, isMultiLine(field) ? Qt::ControlModifier : Qt::NoModifier);
    sendKey(field, Qt::Key_V, Qt::ControlModifier);
    settle();
}

QAccessibleEditableTextInterface* editableTextOf(QWidget* field, int* count) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(field);
    QAccessibleEditableTextInterface* editable = iface ? iface->editableTextInterface() : nullptr;
    QAccessibleTextInterface* read = iface ? iface->textInterface() : nullptr;
    if (!editable || !read) {
        ADD_FAILURE() << "no editable text interface: " << AccessibilityAuditDetail::describe(field, iface).toStdString();
        return nullptr;
    }
    *count = read->characterCount();
    return editable;
}

// Set as an assistive client sets it ("set text contents").
void setThroughEditableText(QWidget* field, const QString& text) {
    int count = 0;
    if (QAccessibleEditableTextInterface* editable = editableTextOf(field, &count)) editable->replaceText(0, count, text);
    settle();
}

// Inserted at the end as an assistive client inserts it.
void insertThroughEditableText(QWidget* field, const QString& text) {
    int count = 0;
    if (QAccessibleEditableTextInterface* editable = editableTextOf(field, &count)) editable->insertText(count, text);
    settle();
}

QString shownText(const QWidget* field) {
    if (auto* line = qobject_cast<const QLineEdit*>(field)) return line->displayText();
    if (auto* text = qobject_cast<const QTextEdit*>(field)) return text->toPlainText();
    if (auto* plain = qobject_cast<const QPlainTextEdit*>(field)) return plain->toPlainText();
    return {};
}

// The edit ends (focus leaves the field), then the window takes it as its
// default button does (OK, Done), where it has one.
void finish(QWidget* field, QWidget* root, bool accept) {
    if (field && field->hasFocus()) {
        field->clearFocus();
        settle();
    }
    if (!accept || !root) return;
    QPushButton* ok = nullptr;
    for (QPushButton* b : root->findChildren<QPushButton*>())
        if (b->isVisible() && b->isEnabled() && (b->objectName() == QLatin1String("AX_OK") || (!ok && b->isDefault())))
            ok = b;
    if (ok) {
        ok->click();
        settle();
    }
}

struct Outcome {
    bool reached = false;
    QString shown;                            // the field's text once done
    std::map<QString, QString> stored;        // the settings files once done
    QStringList refused;                      // writes the store refused
    QStringList faults;                       // what the operation itself found
};

// Makes the subject afresh, finds the field, runs operate on it, ends the
// edit (and takes it when accept) and answers what it came to.
Outcome operateField(const FieldSubject& subject, const QString& fieldId, bool accept,
                     const std::function<void(QWidget* field, QWidget* root, Outcome& outcome)>& operate) {
    Outcome outcome;
    {
        const AuditSubject made = subject.make({});
        QPointer<QWidget> root = made.root;
        QPointer<QWidget> field = root ? findControl(root, fieldId) : nullptr;
        if (!field) return outcome;
        outcome.reached = true;
        Platform::PreferenceStore& store = Platform::Services::current().preferences();
        store.setWriteFailureObserver([&outcome](const Platform::PreferenceStore::WriteFailure& failure) {
            outcome.refused << failure.domain + u'/' + failure.keys.join(u',') + QStringLiteral(": ") + failure.problem;
        });
        operate(field, root, outcome);
        if (field) outcome.shown = shownText(field);
        finish(field, root, accept);
        outcome.stored = storedFiles();
        store.setWriteFailureObserver({});
    }
    deliverPostedEvents();
    return outcome;
}

// The text each field is given: letters, a digit and a space, so a number
// field keeps the digit and a name field all of it.
const QString kText = QStringLiteral("Ab1 c");

// kText with characters a settings file cannot hold (and, on one line, a
// tab, which a line shows as a space) among its own.
QString hostileText(bool multiLine) {
    return multiLine ? QStringLiteral("A\u0001b\u00071 c\u001B") : QStringLiteral("A\u0001b\u00071\tc\u001B");
}

// The long name each field is given: far past any field's limit.
const QString kLongName = QStringLiteral("Long name ").repeated(500);

// Where a long name shows whole (a row or an alert shows a name cut short),
// a row shows it on more than one line, or an alert is wider than the
// window it is over.
// Whether text read by assistive technology holds the long name whole (as
// far as a field takes it), not its cut form.
bool wholeNameRead(const QString& text) {
    return !text.contains(QChar(0x2026)) && text.contains(kLongName.left(3 * Vistra::kShownNameLength));
}

QStringList longNameFaults() {
    QStringList faults;
    const QString start = kLongName.left(20);
    // Rows of lists and tables: each read by the name it shows, whole.
    for (QWidget* window : shownWindows())
        AccessibilityAuditDetail::forEachShownCell(
            window, [&](QAbstractItemView* view, QAccessibleInterface*, int r, QAccessibleInterface* cell) {
                const QString name = cell->text(QAccessible::Name);
                if (name.contains(start) && !wholeNameRead(name))
                    faults << QStringLiteral("row %1 of %2 is read cut: \"%3\"")
                                  .arg(r)
                                  .arg(AccessibilityAuditDetail::describe(view), name.left(80));
            });
    for (QWidget* window : shownWindows()) {
        const QWidget* over = window->parentWidget() ? window->parentWidget()->window() : nullptr;
        if (qobject_cast<QMessageBox*>(window) && over && window->width() > over->width())
            faults << QStringLiteral("%1 is %2 px wide over a window of %3 px")
                          .arg(AccessibilityAuditDetail::describe(window))
                          .arg(window->width())
                          .arg(over->width());
        for (QWidget* w : window->findChildren<QWidget*>()) {
            if (!w->isVisible() || isTextField(w) || w->window() != window) continue;
            auto* label = qobject_cast<QLabel*>(w);
            auto* button = qobject_cast<QAbstractButton*>(w);
            const QString text = label ? label->text() : button ? button->text() : QString();
            if (!text.contains(start)) continue;
            if (text.size() > 3 * Vistra::kShownNameLength)
                faults << QStringLiteral("the name shows whole (%1 characters) in %2")
                              .arg(text.size())
                              .arg(AccessibilityAuditDetail::describe(w));
            // Shown cut, it is read whole (a screen reader hears the name, not its cut form).
            if (text.contains(QChar(0x2026)))
                if (QAccessibleInterface* read = QAccessible::queryAccessibleInterface(w);
                    read && !wholeNameRead(read->text(QAccessible::Name)))
                    faults << QStringLiteral("the name shows cut in %1 and is read cut: \"%2\"")
                                  .arg(AccessibilityAuditDetail::describe(w), read->text(QAccessible::Name).left(80));
            // A row shows it on one line; an alert's sentence may wrap within the alert.
            const bool oneLine = !qobject_cast<QMessageBox*>(window);
            if ((oneLine && w->height() > 2 * w->fontMetrics().lineSpacing() + 12) || w->width() > window->width())
                faults << QStringLiteral("the name shows %1 px by %2 px in %3 (%4 px wide)")
                              .arg(w->width())
                              .arg(w->height())
                              .arg(AccessibilityAuditDetail::describe(w))
                              .arg(window->width());
        }
    }
    return faults;
}

// Each button of the shown windows that removes what is selected (the name
// just given, where a list selects it): pressed, its alert is checked as
// longNameFaults checks windows, then cancelled.
QStringList removalAlertFaults() {
    const QStringList removing{Platform::localized(QStringLiteral("global.button.remove")),
                               Platform::localized(QStringLiteral("global.button.delete"))};
    QList<QPointer<QAbstractButton>> buttons;
    for (QWidget* window : shownWindows())
        for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
            if (b->isVisible() && b->isEnabled() && !Vistra::isWithinLockedWidget(b) &&
                (removing.contains(b->text()) || removing.contains(b->accessibleName())))
                buttons << b;
    QStringList faults;
    for (const QPointer<QAbstractButton>& b : buttons) {
        if (!b || !b->isVisible()) continue;
        const std::set<QWidget*> before = shownWindows();
        b->click();
        settle();
        for (QWidget* w : shownWindows())
            if (!before.count(w) && qobject_cast<QMessageBox*>(w)) {
                QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);   // laid out as shown
                faults << longNameFaults();
                static_cast<QMessageBox*>(w)->reject();
                settle();
            }
    }
    return faults;
}

// --- The sweep -----------------------------------------------------------------

// What a page needs of a service this machine lacks to show its fields:
// vocal shortcuts learn a phrase only with a recogniser.
std::function<void()> servicesFor(BVPPanel panel) {
    if (panel == BVPPanel::avs)
        return [] {
            Platform::SimulatedVocalShortcutRecognizer::shared().script(
                Platform::SimulatedVocalShortcutRecognizer::Outcome::learns, 500);
        };
    return {};
}

// The pages and sheets of panel, and what their buttons bring: a page and
// a sheet its key reveals three presses deep, a sheet a button of the page
// opens two (one press of its page's own brings it).
std::vector<FieldSubject> fieldSubjectsOf(BVPPanel panel) {
    std::vector<FieldSubject> subjects;
    std::map<QString, int> seen;
    for (const SweptCase& swept : everyPageAndSheet(servicesFor(panel)))
        if (swept.panel == panel)
            collectSubjects({swept.name, swept.make, {}}, swept.kind == SweptCase::Kind::pressedSheet ? 2 : 3, subjects,
                            seen);
    // Live speech shows the flat saved-phrase list in place of the categories
    // where the device has none (the debug switch shows the categories).
    if (panel == BVPPanel::liveSpeech)
        for (const SweptCase& swept : everyPageAndSheet([] {
                 BVSetShowAllPrefPaneUIForDebugging(false);
                 Platform::Services::current().featureFlags().setCapability(QStringLiteral("LiveSpeechCategories"), false);
             }))
            if (swept.panel == panel && swept.kind == SweptCase::Kind::page)
                collectSubjects({swept.name + QStringLiteral(" without categories"), swept.make, {}}, 3, subjects, seen);
    return subjects;
}

struct Check {
    const char* how;
    const Outcome& expected;
    Outcome got;
};

void expectAlike(const Check& c) {
    if (!c.got.reached) {
        ADD_FAILURE() << c.how << ": field not found again";
        return;
    }
    EXPECT_EQ(c.got.shown, c.expected.shown) << c.how;
    for (const QString& d : differences(c.expected.stored, c.got.stored)) ADD_FAILURE() << c.how << ": " << d.toStdString();
    for (const QString& r : c.got.refused) ADD_FAILURE() << c.how << ": write refused: " << r.toStdString();
    for (const QString& f : c.got.faults) ADD_FAILURE() << c.how << ": " << f.toStdString();
}

// A field of a subject, as the sweep found it.
struct SweptField {
    FieldSubject subject;
    SweptControl field;
    bool multiLine = false;
    std::string where() const { return (subject.name + QStringLiteral(": ") + field.what).toStdString(); }
};

// Every field of panel's pages and sheets, found once for the tests below.
const std::vector<SweptField>& fieldsOfPanel(BVPPanel panel) {
    static std::map<QString, std::vector<SweptField>> found;
    const auto known = found.find(panel.rawValue());
    if (known != found.end()) return known->second;
    std::vector<SweptField>& fields = found[panel.rawValue()];
    for (const FieldSubject& subject : fieldSubjectsOf(panel)) {
        {
            const AuditSubject made = subject.make({});
            if (made.root)
                for (const SweptControl& f : fieldsOf(made.root, subject.inherited))
                    fields.push_back({subject, f, isMultiLine(f.widget)});
        }
        deliverPostedEvents();
    }
    return fields;
}

Outcome run(const SweptField& f, bool accept, const std::function<void(QWidget*)>& operate) {
    return operateField(f.subject, f.field.id, accept, [&operate](QWidget* field, QWidget*, Outcome&) { operate(field); });
}

void reportRefusals(const char* how, const Outcome& outcome) {
    for (const QString& r : outcome.refused) ADD_FAILURE() << how << ": write refused: " << r.toStdString();
}

// An assistive client's edits are stored as the same edit from the keyboard
// (a paste over the text, or at its end) stores it.
void sweepAssistiveEdits(const SweptField& f) {
    const Outcome pasted = run(f, true, [](QWidget* field) { pasteText(field, kText); });
    const Outcome pastedAtEnd = run(f, true, [](QWidget* field) { pasteText(field, kText, false); });
    ASSERT_TRUE(pasted.reached && pastedAtEnd.reached) << "field not found again";
    reportRefusals("pasted", pasted);
    reportRefusals("pasted at the end", pastedAtEnd);
    expectAlike({"set through the editable-text interface", pasted,
                 run(f, true, [](QWidget* field) { setThroughEditableText(field, kText); })});
    expectAlike({"inserted at the end through the editable-text interface", pastedAtEnd,
                 run(f, true, [](QWidget* field) { insertThroughEditableText(field, kText); })});
}

// Characters a file cannot hold cost nothing else, a long name is cut and
// shown cut, and undo after select-all-and-type brings back what was held.
void sweepHostileText(const SweptField& f) {
    const QString hostile = hostileText(f.multiLine);
    const Outcome typed = run(f, true, [](QWidget* field) { selectAllAndType(field, kText); });
    const Outcome pasted = run(f, true, [](QWidget* field) { pasteText(field, kText); });
    ASSERT_TRUE(typed.reached && pasted.reached) << "field not found again";
    reportRefusals("typed", typed);
    reportRefusals("pasted", pasted);
    expectAlike({"typed with control characters", typed, run(f, true, [&](QWidget* field) {
                     const QPointer<QWidget> guarded(field);
                     focus(guarded);
                     sendKey(guarded, Qt::Key_A, Qt::ControlModifier);
                     // A tab on one line moves the focus: the space a line shows for it is typed.
                     for (const QChar c : hostile)
                         sendKey(guarded, 0, Qt::NoModifier, c == u'\t' ? QStringLiteral(" ") : QString(c));
                     settle();
                 })});
    expectAlike({"pasted with control characters", pasted,
                 run(f, true, [&](QWidget* field) { pasteText(field, hostile); })});
    expectAlike({"set with control characters through the editable-text interface", pasted,
                 run(f, true, [&](QWidget* field) { setThroughEditableText(field, hostile); })});

    const Outcome held = run(f, false, [](QWidget* field) {
        const QPointer<QWidget> guarded(field);
        selectAllAndType(guarded, kText);
        unfocus(guarded);
    });
    expectAlike({"select all, a letter, undo", held, run(f, false, [](QWidget* field) {
                     const QPointer<QWidget> guarded(field);
                     selectAllAndType(guarded, kText);
                     unfocus(guarded);
                     selectAllAndType(guarded, QStringLiteral("z"));
                     sendKey(guarded, Qt::Key_Z, Qt::ControlModifier);
                     settle();
                 })});

    const Outcome longOne = operateField(f.subject, f.field.id, true, [&](QWidget* field, QWidget* root, Outcome& outcome) {
        const QPointer<QWidget> guarded(field), window(root);
        pasteText(guarded, kLongName);
        // A web address is no name: its line takes as much as a line edit holds.
        const auto* line = qobject_cast<const QLineEdit*>(guarded.data());
        const int limit = f.multiLine                              ? Vistra::kLongestText
                          : line && Vistra::takesLongLine(line) ? line->maxLength()
                                                                : Vistra::kLongestLine;
        if (guarded && shownText(guarded).size() > limit)
            outcome.faults << QStringLiteral("the field holds %1 characters").arg(shownText(guarded).size());
        // Where the window shows it while it is edited, once it is taken, and
        // in the alert that asks before it is removed.
        finish(guarded, window, false);
        outcome.faults << longNameFaults();
        finish(guarded, window, true);
        outcome.faults << longNameFaults() << removalAlertFaults();
    });
    EXPECT_TRUE(longOne.reached);
    reportRefusals("long name", longOne);
    QStringList faults = longOne.faults;
    faults.removeDuplicates();
    for (const QString& fault : faults) ADD_FAILURE() << "long name: " << fault.toStdString();
}

// A field left by Tab after an edit stores what Return stores: the field
// never shows text that is not taken (a field whose Return takes the edit
// takes it when left too).
void sweepLeftByTab(const SweptField& f) {
    bool returnClosesWindow = false;
    const auto typed = [&returnClosesWindow](bool viaReturn) {
        return [viaReturn, &returnClosesWindow](QWidget* field) {
            const QPointer<QWidget> guarded(field);
            const QPointer<QWidget> window(field->window());
            selectAllAndType(guarded, kText);
            sendKey(guarded, viaReturn ? Qt::Key_Return : Qt::Key_Tab);
            settle();
            if (viaReturn) returnClosesWindow = !window || !window->isVisible();
        };
    };
    if (f.multiLine) return;  // Return and Tab type into a multi-line field
    const Outcome returned = run(f, true, typed(true));
    ASSERT_TRUE(returned.reached) << "field not found again";
    if (returnClosesWindow) return;  // Return presses the window's button, which no Tab does
    const Outcome tabbed = run(f, true, typed(false));
    ASSERT_TRUE(tabbed.reached) << "field not found again";
    reportRefusals("left by Tab", tabbed);
    for (const QString& d : differences(returned.stored, tabbed.stored))
        ADD_FAILURE() << "left by Tab, against Return: " << d.toStdString();
}

void sweepEachField(BVPPanel panel, void (*sweep)(const SweptField&)) {
    for (const SweptField& f : fieldsOfPanel(panel)) {
        SCOPED_TRACE(f.where());
        sweep(f);
    }
    EXPECT_TRUE(everySweptCaseOpened());
}

} // namespace TextFieldSweep

namespace {

class TextFieldsOfEveryPageTest : public ::testing::TestWithParam<BVPPanel> {};

} // namespace

TEST_P(TextFieldsOfEveryPageTest, AnAssistiveClientsEditIsStoredAsTheSameEditTyped) {
    TextFieldSweep::sweepEachField(GetParam(), TextFieldSweep::sweepAssistiveEdits);
}

TEST_P(TextFieldsOfEveryPageTest, HostileTextLongNamesAndUndoCostNothingElse) {
    TextFieldSweep::sweepEachField(GetParam(), TextFieldSweep::sweepHostileText);
}

TEST_P(TextFieldsOfEveryPageTest, AnEditLeftByTabIsStoredAsReturnStoresIt) {
    TextFieldSweep::sweepEachField(GetParam(), TextFieldSweep::sweepLeftByTab);
}

namespace {

std::string textFieldSweepPanelName(const ::testing::TestParamInfo<BVPPanel>& info) {
    std::string name = info.param.rawValue().toStdString();
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

} // namespace

INSTANTIATE_TEST_SUITE_P(EveryPage, TextFieldsOfEveryPageTest, ::testing::ValuesIn(BVPPanel::allCases()),
                         textFieldSweepPanelName);
