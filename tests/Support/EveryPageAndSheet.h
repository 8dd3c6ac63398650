#pragma once

// Every page the registry builds and every sheet the renderer opens over
// it, as subjects a sweep builds afresh (each under test services of its
// own, with the debug switch on, so every row that switch shows is there).
// The sheets are found, not listed: those a search key reveals, and those
// a press of a button of the page opens (a category's, an editor's), each
// told apart by its title. A sweep that must store values before a subject
// is built does so in prepare, which runs under the subject's fresh
// services; one that must look just before the subject's own opening (what
// the page shows first is not the sheet's) does so in beforeOpening:
//
//   for (const SweptCase& swept : everyPageAndSheet()) {
//       SCOPED_TRACE(swept.name.toStdString());
//       const AuditSubject subject = swept.make({});
//       if (!subject.root) continue;   // the floor names it
//       check(subject.root, sweptInspector(subject));
//   }
//   EXPECT_TRUE(everySweptCaseOpened());   // the sweep's floor
//
// Every sweep over pages and sheets ends with the floor: a case whose page
// or sheet does not open any more fails it, and so does a sheet opened over
// a page that none of the cases is, so no sheet drops out of the sweeps
// unseen. Sheets a sheet opens over itself are its own: a sweep reaches
// them through their sheet.

#include "Framework/BVPPanel.h"
#include "Support/ForcedSweepSubjects.h"
#include "Support/ShownValues.h"

#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

struct SweptCase {
    enum class Kind { page, revealedSheet, pressedSheet };
    QString name;   // "zoom", "zoom: sheet revealed by AX_ZOOM_ADVANCED", "liveSpeech: sheet opened by Recents"
    AuditSubjectMaker make;
    QString sheet;  // the sheet's title, empty for a page
    BVPPanel panel{BVPPanel::Value(0)};
    Kind kind = Kind::page;
    QString opener;  // the search key that reveals the sheet, or the button that opens it

    bool isSheet() const { return kind != Kind::page; }
};

// The subjects, pages first, then each page's revealed sheets
// (sweptRegistryPage, sweptRevealedSheet), then the sheets its buttons
// open that no key reveals (sweptPressedSheet). prepare runs under each
// subject's fresh services, after the debug switch is set and before
// anything is built; beforeOpening right before a page is made, and for a
// sheet once its page shows, right before the key is revealed or the
// button pressed.
std::vector<SweptCase> everyPageAndSheet(std::function<void()> prepare = {},
                                         std::function<void()> beforeOpening = {});

// The floor of a sweep: the cases of everyPageAndSheet() made since the
// last call that opened no page, or no sheet with their title ("<case>:
// opened nothing"), and every sheet the renderer opened straight over a
// page while a case was made that no case of everyPageAndSheet()
// is; success when there are none. It forgets what it answered, so each
// sweep answers for its own cases.
::testing::AssertionResult everySweptCaseOpened();

// A case the sweep saw open nothing for a reason it checked (where a press
// makes nothing to edit, an alert that says why): the floor leaves it out.
void sweptCaseOpenedNothingFor(const SweptCase& swept, const QString& reason);

// What a sweep of stored values looks at: a control showing a setting, or
// a field showing a stored text.
inline bool showsASetting(const QWidget* w) {
    if (auto* line = qobject_cast<const QLineEdit*>(w)) return !line->isReadOnly();
    return isValueControl(w);
}
