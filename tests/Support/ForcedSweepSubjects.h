#pragma once

#include "Framework/BrivelPrefClassExtend.h"
#include "Support/AccessibilityAudit.h"
#include "Support/PageTestSupport.h"
#include "Support/TestServices.h"
#include "Vistra/HostingWidget.h"
#include "Vistra/Inspector.h"

#include <QPointer>
#include <QSize>
#include <QWidget>
#include <functional>
#include <memory>

// Subjects of the forced sweep (auditForcedSweep), made afresh for each set
// of forced values under test services of their own with those values
// written there, so every controller and model reads them anew:
//
//   EXPECT_TRUE(auditForcedSweep(sweptPage(sweptOwnedPage<MyController>(
//       [](MyController& c) { return MyPageVistra::make(*c.model()); }))));
//   EXPECT_TRUE(auditForcedSweep(sweptSheet(makeRoot, [] { return openMySheet(); })));
//
// A test that scripts its services (flags, devices, stored values) does so
// in SweptSetup::prepare, which runs under the fresh services.

// A page as made for the sweep: what it needs kept while it shows (its
// controller or model; may be empty) and the page, which the subject takes.
struct SweptPageParts {
    std::shared_ptr<void> owner;
    QWidget* page = nullptr;
};
using SweptPageMaker = std::function<SweptPageParts()>;

struct SweptSetup {
    // Runs under the fresh services before the forced values are written
    // and the page is made.
    std::function<void()> prepare = {};
    QSize size{700, 800};
};

// The page of an owner made afresh (a controller or a model): the owner
// first, settled, then the page around it.
template <class Owner>
SweptPageMaker sweptOwnedPage(std::function<QWidget*(Owner&)> makePage) {
    return [makePage] {
        auto owner = std::make_shared<Owner>();
        settle();
        QWidget* page = makePage(*owner);
        return SweptPageParts{owner, page};
    };
}

namespace ForcedSweepDetail {

// One subject: its services outlive everything else; sheets still open are
// cancelled, then the page goes before its owner, and the host window and
// the shared navigation are put back as a fresh process has them.
struct SweptSubject {
    std::unique_ptr<ScopedTestServices> services;
    std::shared_ptr<void> owner;
    std::unique_ptr<QWidget> page;
    QPointer<Vistra::HostingWidget> sheetHost;
    ~SweptSubject() {
        for (int open = sheetHost ? Vistra::Inspector(*sheetHost).openSheetCount() : 0; open > 0 && sheetHost; --open) {
            Vistra::Inspector(*sheetHost).sheet().cancel();
            settle();
        }
        page.reset();
        BrivelPrefClassExtend::shared().setInternalWindow(nullptr);
        resetNavigation();
        settle();
        owner.reset();
    }
};

// Fresh services, prepared, with forced written; the page made, shown as
// the host window and settled.
inline std::shared_ptr<SweptSubject> showSweptPage(const SweptPageMaker& make, const SweptSetup& setup,
                                                   const ForcedValues& forced) {
    auto subject = std::make_shared<SweptSubject>();
    subject->services = std::make_unique<ScopedTestServices>();
    if (setup.prepare) setup.prepare();
    writeForcedValues(forced);
    SweptPageParts parts = make();
    subject->owner = std::move(parts.owner);
    subject->page.reset(parts.page);
    if (!subject->page) return subject;
    subject->page->resize(setup.size);
    subject->page->show();
    BrivelPrefClassExtend::shared().setInternalWindow(subject->page.get());
    settle();
    return subject;
}

} // namespace ForcedSweepDetail

// The page make builds, under services of its own (see above).
inline AuditSubjectMaker sweptPage(SweptPageMaker make, SweptSetup setup = {}) {
    return [make = std::move(make), setup = std::move(setup)](const ForcedValues& forced) {
        auto subject = ForcedSweepDetail::showSweptPage(make, setup, forced);
        QWidget* root = subject->page.get();
        return AuditSubject{subject, root};
    };
}

// A sheet over the page make builds: once the page shows, open opens the
// sheet and answers the page that shows it (null: none). The subject is the
// sheet's window, none when no sheet opened.
inline AuditSubjectMaker sweptSheet(SweptPageMaker make, std::function<Vistra::HostingWidget*()> open,
                                    SweptSetup setup = {}) {
    return [make = std::move(make), open = std::move(open), setup = std::move(setup)](const ForcedValues& forced) {
        auto subject = ForcedSweepDetail::showSweptPage(make, setup, forced);
        if (!subject->page) return AuditSubject{subject, nullptr};
        subject->sheetHost = open();
        settle();
        if (!subject->sheetHost) return AuditSubject{subject, nullptr};
        const Vistra::Inspector shown = Vistra::Inspector(*subject->sheetHost).sheet();
        return AuditSubject{subject, shown.isOpen() ? shown.window() : nullptr};
    };
}
