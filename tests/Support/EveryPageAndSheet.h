#pragma once

// Every page the registry builds and every sheet the renderer opens over
// it, as subjects a sweep builds afresh (each under test services of its
// own, with the debug switch on, so every row that switch shows is there).
// The sheets are found, not listed: those a search key reveals, and those
// a press of a button of the page opens (a category's, an editor's), each
// told apart by its title. Pages the registry does not build yet (a
// placeholder) are left out. A sweep that must store values before a
// subject is built does so in prepare, which runs under the subject's
// fresh services:
//
//   for (const SweptCase& swept : everyPageAndSheet()) {
//       const AuditSubject subject = swept.make({});
//       SCOPED_TRACE(swept.name.toStdString());
//       check(subject.root, sweptInspector(subject));
//   }
//   EXPECT_TRUE(everySweptCaseOpened());   // the sweep's floor
//
// A case whose page or sheet does not open any more fails
// everySweptCaseOpened, so no sheet drops out of the sweeps unseen.

#include "Framework/BVPPanel.h"
#include "Support/ForcedSweepSubjects.h"
#include "Support/ShownValues.h"

#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

struct SweptCase {
    QString name;   // "zoom", "zoom: sheet revealed by AX_ZOOM_ADVANCED", "liveSpeech: sheet opened by Recents"
    AuditSubjectMaker make;
    QString sheet;  // the sheet's title, empty for a page
};

// The subjects, pages first, then each page's revealed sheets
// (sweptRegistryPage, sweptRevealedSheet), then the sheets its buttons
// open that no key reveals (sweptPressedSheet). prepare runs under each
// subject's fresh services, after the debug switch is set and before
// anything is built.
std::vector<SweptCase> everyPageAndSheet(std::function<void()> prepare = {});

// The cases of everyPageAndSheet() made in this process that opened no page
// or no sheet with their title ("<case>: opened nothing"), and every sheet
// the renderer opened while they were made and shown that is none of them;
// success when there are none.
::testing::AssertionResult everySweptCaseOpened();

// What a sweep of stored values looks at: a control showing a setting, or
// a field showing a stored text.
inline bool showsASetting(const QWidget* w) {
    if (auto* line = qobject_cast<const QLineEdit*>(w)) return !line->isReadOnly();
    return isValueControl(w);
}
