#include "LiveSpeechPageFixture.h"
#include "Support/AccessibilityAudit.h"
#include "Support/ForcedSweepSubjects.h"

#include <gtest/gtest.h>

// The live-speech page, with and without categories, and its category sheets
// under the forced sweep. Each subject is made under services of its own with
// one user category, so what an earlier round operated (a rename, a delete)
// is gone.

namespace {

// The registry's page made afresh, around the model it keeps; openSheet, if
// any, presses the rows that open a sheet (each in the sheet the one before
// opened) and the sheet's window is the subject.
AuditSubjectMaker liveSpeechSubject(bool categories, QStringList openSheet = {}) {
    const SweptSetup setup{.prepare =
                               [categories] {
                                   Platform::Services::current().featureFlags().setCapability(
                                       QStringLiteral("LiveSpeechCategories"), categories);
                                   if (const auto work = Platform::LiveSpeechPhraseStore::addCategory(
                                           QStringLiteral("Work"), QStringLiteral("car.fill")))
                                       work->addPhrase(QStringLiteral("On my way"), QStringLiteral("en"));
                               },
                           .size = {600, 800}};
    if (openSheet.isEmpty()) return sweptRegisteredPage(BVPPanel::liveSpeech, setup);
    return sweptRegisteredSheet(
        BVPPanel::liveSpeech,
        [openSheet](const Vistra::Inspector& page) {
            for (const QString& row : openSheet) {
                const Vistra::Inspector shown = page.sheet().isOpen() ? page.sheet() : page;
                EXPECT_TRUE(shown.row(row).press()) << row.toStdString();
                settle();
            }
        },
        setup);
}

using LiveSpeechForcedSweepTest = ServicesTest;

} // namespace

TEST_F(LiveSpeechForcedSweepTest, ThePageAndItsSheetsLockEachForcedRow) {
    // Forced categories lock what opens the category editor, so its sheets
    // are swept with every other key.
    const ForcedSweepOptions editorOptions{.skippedKeys = {QStringLiteral("Categories")}};
    const struct {
        const char* name;
        AuditSubjectMaker make;
        ForcedSweepOptions options = {};
    } subjects[] = {
        {"live speech", liveSpeechSubject(true)},
        {"live speech, saved phrases", liveSpeechSubject(false)},
        {"new category", liveSpeechSubject(true, {QStringLiteral("AX_LIVE_SPEECH_ADD_CATEGORY")}), editorOptions},
        {"category phrases", liveSpeechSubject(true, {QStringLiteral("AX_LIVE_SPEECH_CATEGORY_DETAIL.Work")})},
        {"category editor",
         liveSpeechSubject(true, {QStringLiteral("AX_LIVE_SPEECH_CATEGORY_DETAIL.Work"),
                                  QStringLiteral("AX_LIVE_SPEECH_EDIT_CATEGORY")}),
         editorOptions},
    };
    for (const auto& subject : subjects) {
        SCOPED_TRACE(subject.name);
        EXPECT_TRUE(auditForcedSweep(subject.make, subject.options)) << subject.name;
    }
}
