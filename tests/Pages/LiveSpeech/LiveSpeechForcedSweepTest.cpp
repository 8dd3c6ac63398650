#include "Framework/BrivelPrefClassExtend.h"
#include "LiveSpeechPageFixture.h"
#include "Support/AccessibilityAudit.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// The live-speech page, with and without categories, and its category sheets
// under the forced sweep. Each subject is made under services of its own with
// one user category, so what an earlier round operated (a rename, a delete)
// is gone.

namespace {

struct LiveSpeechSweptPage {
    std::unique_ptr<ScopedTestServices> services;
    std::unique_ptr<BVPLiveSpeechViewModel> model;
    std::unique_ptr<Vistra::HostingWidget> widget;
    ~LiveSpeechSweptPage() {
        widget.reset();
        BrivelPrefClassExtend::shared().setInternalWindow(nullptr);
        resetNavigation();
        settle();
        model.reset();
    }
};

// The page made afresh; openSheet, if any, presses the rows that open a
// sheet and the sheet's window is the subject.
AuditSubjectMaker liveSpeechSubject(bool categories, QStringList openSheet = {}) {
    return [categories, openSheet](const ForcedValues& forced) {
        auto page = std::make_shared<LiveSpeechSweptPage>();
        page->services = std::make_unique<ScopedTestServices>();
        page->services->services().featureFlags().setCapability(QStringLiteral("LiveSpeechCategories"), categories);
        if (const auto work = Platform::LiveSpeechPhraseStore::addCategory(QStringLiteral("Work"), QStringLiteral("car.fill")))
            work->addPhrase(QStringLiteral("On my way"), QStringLiteral("en"));
        writeForcedValues(forced);
        page->model = std::make_unique<BVPLiveSpeechViewModel>();
        page->widget.reset(BVPLiveSpeechViewVistra::make(*page->model));
        page->widget->resize(600, 800);
        page->widget->show();
        BrivelPrefClassExtend::shared().setInternalWindow(page->widget.get());
        settle();
        if (openSheet.isEmpty()) return AuditSubject{page, page->widget.get()};
        const Vistra::Inspector inspector(*page->widget);
        for (const QString& row : openSheet) {
            const Vistra::Inspector shown = inspector.sheet().isOpen() ? inspector.sheet() : inspector;
            EXPECT_TRUE(shown.row(row).press()) << row.toStdString();
            settle();
        }
        return AuditSubject{page, inspector.sheet().window()};
    };
}

using LiveSpeechForcedSweepTest = ServicesTest;

} // namespace

TEST_F(LiveSpeechForcedSweepTest, ThePageAndItsSheetsLockEachForcedRow) {
    const struct {
        const char* name;
        AuditSubjectMaker make;
    } subjects[] = {
        {"live speech", liveSpeechSubject(true)},
        {"live speech, saved phrases", liveSpeechSubject(false)},
        {"new category", liveSpeechSubject(true, {QStringLiteral("AX_LIVE_SPEECH_ADD_CATEGORY")})},
        {"category phrases", liveSpeechSubject(true, {QStringLiteral("AX_LIVE_SPEECH_CATEGORY_DETAIL.Work")})},
        {"category editor", liveSpeechSubject(true, {QStringLiteral("AX_LIVE_SPEECH_CATEGORY_DETAIL.Work"),
                                                     QStringLiteral("AX_LIVE_SPEECH_EDIT_CATEGORY")})},
    };
    for (const auto& subject : subjects) {
        SCOPED_TRACE(subject.name);
        EXPECT_TRUE(auditForcedSweep(subject.make)) << subject.name;
    }
}
