#pragma once

// Every page the registry builds and every sheet a search key of a page
// reveals over it, as subjects a sweep builds afresh (each under test
// services of its own, with the debug switch on, so every row that switch
// shows is there). Pages the registry does not build yet (a placeholder)
// are left out. A sweep that must store values before a subject is built
// does so in prepare, which runs under the subject's fresh services:
//
//   for (const SweptCase& swept : everyPageAndSheet()) {
//       const AuditSubject subject = swept.make({});
//       if (!subject.root) continue;
//       SCOPED_TRACE(swept.name.toStdString());
//       check(subject.root, sweptInspector(subject));
//   }

#include "Framework/BVPPanel.h"
#include "Support/ForcedSweepSubjects.h"

#include <QString>
#include <functional>
#include <vector>

struct SweptCase {
    QString name;   // "zoom", or "zoom: sheet revealed by AX_ZOOM_ADVANCED"
    AuditSubjectMaker make;
};

// The subjects, pages first, then each page's revealed sheets
// (sweptRegistryPage, sweptRevealedSheet). prepare runs under each
// subject's fresh services, after the debug switch is set and before
// anything is built.
std::vector<SweptCase> everyPageAndSheet(std::function<void()> prepare = {});
