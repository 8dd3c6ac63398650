#include "Support/EveryPageAndSheet.h"

#include "Framework/BVPPageEntry.h"
#include "Platform/Support/BVPreferences.h"
#include "Support/PostedEvents.h"
#include "Support/TestServices.h"
#include "Vistra/HostingWidget.h"

#include <QApplication>
#include <QDialog>
#include <QSet>
#include <memory>
#include <utility>

namespace {

// Whether panel's page is a placeholder, asked under services of its own.
bool isPlaceholderUnderOwnServices(BVPPanel panel) {
    ScopedTestServices services;
    BVSetShowAllPrefPaneUIForDebugging(true);
    const bool placeholder = isPlaceholderPage(panel);
    BVPPageObjects().clear();
    deliverPostedEvents();
    return placeholder;
}

// The pages the registry builds and the sheets found over them, as found
// once in a process: each is asked under services of its own, with nothing
// prepared, so every later call would find the same.
struct Listing {
    std::vector<BVPPanel> built;
    std::vector<std::pair<BVPPanel, QString>> sheets;
    std::vector<std::tuple<BVPPanel, QString, QString>> pressed;  // panel, button, title
};

const Listing& listing() {
    static const Listing found = [] {
        Listing l;
        for (const BVPPanel panel : BVPPanel::allCases())
            if (!isPlaceholderUnderOwnServices(panel)) l.built.push_back(panel);
        for (const BVPPanel panel : l.built)
            for (const QString& key : sheetRevealingKeys(panel)) l.sheets.emplace_back(panel, key);
        for (const BVPPanel panel : l.built)
            for (const auto& [button, title] : sheetOpeningButtons(panel)) l.pressed.emplace_back(panel, button, title);
        return l;
    }();
    return found;
}

// What the cases made in this process opened, and every sheet the renderer
// opened while one of them was being made or shown.
struct Ledger {
    QString panel;  // of the case made last
    bool making = false;
    std::weak_ptr<void> shown;  // the subject of the case made last
    QSet<QString> swept;  // "<panel>: <sheet title>"
    QStringList openedNothing;
    QStringList opened;
    bool listening = false;
};

Ledger& ledger() {
    static Ledger l;
    return l;
}

// The renderer's sheets open now, by title.
QStringList openSheetTitles() {
    QStringList titles;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (qobject_cast<QDialog*>(top) && top->isVisible() && top->property("vistraFocusFirst").isValid())
            titles << top->windowTitle();
    return titles;
}

void listenForSheets() {
    Ledger& l = ledger();
    if (l.listening) return;
    l.listening = true;
    QObject::connect(&Vistra::SheetActivity::shared(), &Vistra::SheetActivity::sheetsChanged, qApp, [] {
        Ledger& now = ledger();
        if (!now.making && now.shown.expired()) return;
        for (const QString& title : openSheetTitles())
            if (const QString seen = now.panel + QStringLiteral(": ") + title; !now.opened.contains(seen)) now.opened << seen;
    });
}

// make, noting what it opened in the ledger.
AuditSubjectMaker noted(const QString& name, BVPPanel panel, const QString& sheet, AuditSubjectMaker make) {
    return [name, panel, sheet, make = std::move(make)](const ForcedValues& forced) {
        listenForSheets();
        ledger().panel = panel.rawValue();
        ledger().making = true;
        AuditSubject subject = make(forced);
        ledger().making = false;
        ledger().shown = subject.owner;
        const QString title = subject.root && !sheet.isNull() ? subject.root->windowTitle() : QString();
        if (!subject.root) ledger().openedNothing << name + QStringLiteral(": opened nothing");
        else if (!sheet.isNull() && !sheet.isEmpty() && title != sheet)
            ledger().openedNothing << name + QStringLiteral(": opened \"%1\", not \"%2\"").arg(title, sheet);
        else if (!sheet.isNull()) ledger().swept.insert(panel.rawValue() + QStringLiteral(": ") + title);
        return subject;
    };
}

} // namespace

std::vector<SweptCase> everyPageAndSheet(std::function<void()> prepare) {
    std::vector<SweptCase> cases;
    const Listing& found = listing();
    for (const BVPPanel panel : found.built)
        cases.push_back({panel.rawValue(), noted(panel.rawValue(), panel, {}, sweptRegistryPage(panel, prepare)), {}});
    for (const auto& [panel, key] : found.sheets) {
        const QString name = panel.rawValue() + QStringLiteral(": sheet revealed by ") + key;
        cases.push_back({name, noted(name, panel, QStringLiteral(""), sweptRevealedSheet(panel, key, prepare)), {}});
    }
    for (const auto& [panel, button, title] : found.pressed) {
        const QString name = panel.rawValue() + QStringLiteral(": sheet opened by ") + button;
        cases.push_back({name, noted(name, panel, title, sweptPressedSheet(panel, button, prepare)), title});
    }
    return cases;
}

::testing::AssertionResult everySweptCaseOpened() {
    const Ledger& l = ledger();
    QStringList faults = l.openedNothing;
    for (const QString& opened : l.opened)
        if (!l.swept.contains(opened)) faults << opened + QStringLiteral(": opened, never swept");
    if (faults.isEmpty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << faults.join(u'\n').toStdString();
}
