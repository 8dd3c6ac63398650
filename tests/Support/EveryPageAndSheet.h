#pragma once

// Every page the registry builds and every sheet a search key of a page
// reveals over it, as subjects a sweep builds afresh (each under test
// services of its own, with the debug switch on, so every row that switch
// shows is there). Pages the registry does not build yet (a placeholder)
// are left out. A sweep that must store values before a subject is built
// does so in its setup's prepare, which runs under the subject's fresh
// services:
//
//   for (const SweptCase& swept : everyPageAndSheet()) {
//       const AuditSubject subject = swept.make({});
//       if (!subject.root) continue;
//       SCOPED_TRACE(swept.name.toStdString());
//       check(subject.root, sweptRowsOf(subject));
//   }

#include "Framework/BVPPanel.h"
#include "Support/ForcedSweepSubjects.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

struct SweptCase {
    QString name;   // "zoom", or "zoom: sheet revealed by AX_ZOOM_ADVANCED"
    AuditSubjectMaker make;
};

// Whether the registry shows a placeholder for panel (a page not built yet).
bool isPlaceholderPage(BVPPanel panel);

// One search key of panel for each sheet a reveal of its keys opens (the
// first key that opens it), in the root view as the host shows it.
QStringList sheetRevealingKeys(BVPPanel panel);

// The subjects, pages first, then each page's revealed sheets. prepare runs
// under each subject's fresh services, after the debug switch is set and
// before anything is built.
std::vector<SweptCase> everyPageAndSheet(std::function<void()> prepare = {});

// The inspector of a subject the cases above made: the open sheet's, else
// the page's.
Vistra::Inspector sweptRowsOf(const AuditSubject& subject);
