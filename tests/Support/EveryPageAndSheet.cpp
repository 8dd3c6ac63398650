#include "Support/EveryPageAndSheet.h"

#include "Vistra/HostingWidget.h"

#include <QApplication>
#include <QDialog>
#include <QSet>
#include <memory>
#include <tuple>
#include <utility>

namespace {

// The sheets found over every page, as found once in a process: each page
// is asked under services of its own, with nothing prepared, so every later
// call would find the same.
struct Listing {
    std::vector<std::tuple<BVPPanel, QString, QString>> revealed;  // panel, key, title
    std::vector<std::tuple<BVPPanel, QString, QString>> pressed;   // panel, button, title
    QSet<QString> titles;                                          // "<panel>: <title>" of each
};

const Listing& listing() {
    static const Listing found = [] {
        Listing l;
        for (const BVPPanel panel : BVPPanel::allCases())
            for (const auto& [key, title] : revealedSheets(panel)) {
                l.revealed.emplace_back(panel, key, title);
                l.titles.insert(panel.rawValue() + QStringLiteral(": ") + title);
            }
        for (const BVPPanel panel : BVPPanel::allCases())
            for (const auto& [button, title] : sheetOpeningButtons(panel)) {
                l.pressed.emplace_back(panel, button, title);
                l.titles.insert(panel.rawValue() + QStringLiteral(": ") + title);
            }
        return l;
    }();
    return found;
}

// What the cases made since the floor last answered opened, and every sheet
// the renderer opened straight over a page while one of them was being made
// (what a sweep opens by operating a subject once it shows is its own).
struct Ledger {
    QString panel;  // of the case made last
    bool making = false;
    QSet<QString> swept;  // "<panel>: <sheet title>"
    QStringList openedNothing;
    QString madeLastOpenedNothing;  // the case made last, when it added the last of openedNothing
    QStringList excused;
    QStringList opened;
    bool listening = false;
};

Ledger& ledger() {
    static Ledger l;
    return l;
}

bool isRenderedSheet(const QWidget* w) {
    return w && qobject_cast<const QDialog*>(w) && w->property("vistraFocusFirst").isValid();
}

// The renderer's sheets open now straight over a page (not over another
// sheet), by title.
QStringList openSheetTitles() {
    QStringList titles;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!isRenderedSheet(top) || !top->isVisible()) continue;
        const QWidget* over = top->parentWidget() ? top->parentWidget()->window() : nullptr;
        if (!isRenderedSheet(over)) titles << top->windowTitle();
    }
    return titles;
}

void listenForSheets() {
    Ledger& l = ledger();
    if (l.listening) return;
    l.listening = true;
    QObject::connect(&Vistra::SheetActivity::shared(), &Vistra::SheetActivity::sheetsChanged, qApp, [] {
        Ledger& now = ledger();
        if (!now.making) return;
        for (const QString& title : openSheetTitles())
            if (const QString seen = now.panel + QStringLiteral(": ") + title; !now.opened.contains(seen)) now.opened << seen;
    });
}

// make, noting what it opened in the ledger (sheet: the title a pressed
// sheet has, empty for a revealed one, null for a page).
AuditSubjectMaker noted(const QString& name, BVPPanel panel, const QString& sheet, AuditSubjectMaker make) {
    return [name, panel, sheet, make = std::move(make)](const ForcedValues& forced) {
        listenForSheets();
        ledger().panel = panel.rawValue();
        ledger().making = true;
        AuditSubject subject = make(forced);
        ledger().making = false;
        const QString title = subject.root && !sheet.isNull() ? subject.root->windowTitle() : QString();
        Ledger& l = ledger();
        const qsizetype faultsBefore = l.openedNothing.size();
        if (!subject.root) l.openedNothing << name + QStringLiteral(": opened nothing");
        else if (!sheet.isNull() && !sheet.isEmpty() && title != sheet)
            l.openedNothing << name + QStringLiteral(": opened \"%1\", not \"%2\"").arg(title, sheet);
        else if (!sheet.isNull()) l.swept.insert(panel.rawValue() + QStringLiteral(": ") + title);
        l.madeLastOpenedNothing = l.openedNothing.size() > faultsBefore ? name : QString();
        return subject;
    };
}

} // namespace

std::vector<SweptCase> everyPageAndSheet(std::function<void()> prepare, std::function<void()> beforeOpening) {
    using Kind = SweptCase::Kind;
    std::vector<SweptCase> cases;
    const Listing& found = listing();
    for (const BVPPanel panel : BVPPanel::allCases())
        cases.push_back({panel.rawValue(),
                         noted(panel.rawValue(), panel, {}, sweptRegistryPage(panel, prepare, beforeOpening)),
                         {},
                         panel,
                         Kind::page,
                         {}});
    for (const auto& [panel, key, title] : found.revealed) {
        const QString name = panel.rawValue() + QStringLiteral(": sheet revealed by ") + key;
        cases.push_back({name,
                         noted(name, panel, QStringLiteral(""), sweptRevealedSheet(panel, key, prepare, beforeOpening)),
                         {},
                         panel,
                         Kind::revealedSheet,
                         key});
    }
    for (const auto& [panel, button, title] : found.pressed) {
        const QString name = panel.rawValue() + QStringLiteral(": sheet opened by ") + button;
        cases.push_back({name, noted(name, panel, title, sweptPressedSheet(panel, button, prepare, beforeOpening)),
                         title, panel, Kind::pressedSheet, button});
    }
    return cases;
}

void sweptCaseOpenedNothingFor(const SweptCase& swept, const QString& reason) {
    // Only what the case's make just noted: an earlier make of it that
    // opened nothing stays a fault.
    Ledger& l = ledger();
    if (l.madeLastOpenedNothing != swept.name) return;
    l.openedNothing.removeLast();
    l.madeLastOpenedNothing.clear();
    l.excused << swept.name + QStringLiteral(": opened nothing, for ") + reason;
}

::testing::AssertionResult everySweptCaseOpened() {
    Ledger& l = ledger();
    const Listing& found = listing();
    QStringList faults = l.openedNothing;
    for (const QString& opened : l.opened)
        if (!l.swept.contains(opened) && !found.titles.contains(opened))
            faults << opened + QStringLiteral(": opened over its page, and no case of every page and sheet");
    const QStringList excused = l.excused;
    l.openedNothing.clear();
    l.madeLastOpenedNothing.clear();
    l.excused.clear();
    l.opened.clear();
    l.swept.clear();
    if (faults.isEmpty()) return ::testing::AssertionSuccess();
    ::testing::AssertionResult failure = ::testing::AssertionFailure() << faults.join(u'\n').toStdString();
    if (!excused.isEmpty()) failure << "\n(besides, as the sweep checked:\n" << excused.join(u'\n').toStdString() << ")";
    return failure;
}
