// Live-speech figures, on test services:
//  - first build: the model made as the registry makes it and the page built
//    and shown, with 5,000 flat saved phrases (no categories);
//  - category sheet: on a built page, opening the sheet of a category that
//    holds 5,000 phrases until it is shown;
//  - keystroke: one character typed into a phrase of that open sheet (the
//    duplicate test and the rebuild);
//  - sorting 1,000 categories;
//  - reveal: from revealElementForKey("AX_LIVE_SPEECH_FONT_SIZE") to the
//    built page on screen with the row in view.
// The target for the builds, the keystroke and the reveal is one frame (16 ms).

#include "BenchSupport.h"
#include "PaneWindowSupport.h"
#include "Extension/BrivelPrefSettings.h"
#include "Framework/NavigationModel.h"
#include "Pages/LiveSpeech/BVPLiveSpeechViewModel.h"
#include "Pages/LiveSpeech/BVPLiveSpeechViewVistra.h"
#include "Pages/LiveSpeech/CategoryView.h"
#include "Platform/FeatureFlagService.h"
#include "Platform/LiveSpeechPhrases.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Services.h"
#include "Vistra/Vistra.h"

#include <QApplication>
#include <QDateTime>
#include <QLineEdit>
#include <QKeyEvent>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

using namespace Vistra;
using Platform::LiveSpeechPhraseStore;

constexpr int kLiveSpeechBenchPhrases = 5000;

// A user category "Work" holding count phrases, written in one go.
void storeLiveSpeechBenchCategory(int count) {
    QVariantList phrases;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (int i = 0; i < count; ++i)
        phrases.append(QVariantMap{{"Text", QStringLiteral("Phrase number %1").arg(i)},
                                   {"InputIdentifier", QStringLiteral("en")},
                                   {"CreationDate", now}});
    const QVariantMap work{{"Identifier", QStringLiteral("work")},
                           {"Name", QStringLiteral("Work")},
                           {"Symbol", QStringLiteral("car.fill")},
                           {"Phrases", phrases}};
    Platform::Services::current().preferences().setValue(LiveSpeechPhraseStore::domain,
                                                         LiveSpeechPhraseStore::categoriesKey, QVariantList{work});
}

// The page with categories, shown, over a category of 5,000 phrases.
std::unique_ptr<QWidget> liveSpeechBenchPageWithCategory(BenchServices& environment, BVPLiveSpeechViewModel& model) {
    Platform::Services::current().featureFlags().setCapability(QStringLiteral("LiveSpeechCategories"), true);
    storeLiveSpeechBenchCategory(kLiveSpeechBenchPhrases);
    model.savedCategories = LiveSpeechPhraseStore::categories();
    std::unique_ptr<QWidget> page(BVPLiveSpeechViewVistra::make(model));
    page->resize(640, 720);
    page->show();
    environment.settle();
    model.sortCategories();
    return page;
}

QWidget* liveSpeechBenchSheetWindow() {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && top->findChild<QWidget*>(QStringLiteral("AX_LIVE_SPEECH_CATEGORY_DETAIL"))) return top;
    return nullptr;
}

void BM_LiveSpeechPageFirstBuild(benchmark::State& state) {
    if (!haveWidgets(state)) return;
    BenchServices environment(kOwnWarningsOnly);
    QStringList phrases;
    for (int i = 0; i < kLiveSpeechBenchPhrases; ++i) phrases << QStringLiteral("Saved phrase %1").arg(i);
    Platform::LiveSpeechPhraseManager().setSavedPhrases(phrases);
    timePageFirstBuilds(
        state, environment, [] { return std::make_unique<BVPLiveSpeechViewModel>(); },
        [](auto& owner) { return BVPLiveSpeechViewVistra::make(owner); });
}
BENCHMARK(BM_LiveSpeechPageFirstBuild)->Unit(benchmark::kMillisecond);

void BM_LiveSpeechCategorySheetFirstBuild(benchmark::State& state) {
    if (!haveWidgets(state)) return;
    BenchServices environment(kOwnWarningsOnly);
    BVPLiveSpeechViewModel model;
    const auto page = liveSpeechBenchPageWithCategory(environment, model);
    const Platform::LiveSpeechCategory work = model.savedCategories->back();
    for (auto _ : state) {
        CategoryView::openCategory(model, work);
        environment.settle();
        state.PauseTiming();
        if (!liveSpeechBenchSheetWindow()) {
            state.SkipWithError("the sheet did not open");
            break;
        }
        model.showingPhrasesSheet = false;
        environment.settle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LiveSpeechCategorySheetFirstBuild)->Unit(benchmark::kMillisecond);

void BM_LiveSpeechCategorySheetKeystroke(benchmark::State& state) {
    if (!haveWidgets(state)) return;
    BenchServices environment(kOwnWarningsOnly);
    BVPLiveSpeechViewModel model;
    const auto page = liveSpeechBenchPageWithCategory(environment, model);
    CategoryView::openCategory(model, model.savedCategories->back());
    environment.settle();
    QWidget* sheet = liveSpeechBenchSheetWindow();
    QWidget* row = sheet ? sheet->findChild<QWidget*>(QStringLiteral("AX_LIVE_SPEECH_PHRASE.0")) : nullptr;
    auto* field = row ? (qobject_cast<QLineEdit*>(row) ? qobject_cast<QLineEdit*>(row) : row->findChild<QLineEdit*>())
                      : nullptr;
    if (!field) {
        state.SkipWithError("no phrase field");
        return;
    }
    field->setFocus();
    field->end(false);
    for (auto _ : state) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QApplication::sendEvent(field, &press);
        environment.settle();
    }
    model.showingPhrasesSheet = false;
    environment.settle();
}
BENCHMARK(BM_LiveSpeechCategorySheetKeystroke)->Unit(benchmark::kMillisecond);

void BM_LiveSpeechSortCategories(benchmark::State& state) {
    std::vector<Platform::LiveSpeechCategory> categories(1000);
    for (int i = 0; i < 1000; ++i) {
        categories[std::size_t(i)].name = QStringLiteral("Category %1").arg((i * 7919) % 1000);
        categories[std::size_t(i)].categoryIdentifier = QString::number(i);
    }
    categories[500].recents = true;
    categories[700].saved = true;
    for (auto _ : state) {
        std::vector<Platform::LiveSpeechCategory> copy = categories;
        BVPLiveSpeechViewModel::sortCategories(copy);
        benchmark::DoNotOptimize(copy.data());
    }
}
BENCHMARK(BM_LiveSpeechSortCategories)->Unit(benchmark::kMicrosecond);

void BM_RevealLiveSpeechFontSize(benchmark::State& state) {
    if (!haveWidgets(state)) return;
    BenchServices environment(kOwnWarningsOnly);
    // A machine that offers the page: without its flag the reveal answers
    // that the setting is not available and opens nothing.
    Platform::Services::current().featureFlags().simulateEnabled(QStringLiteral("Accessibility"),
                                                                 QStringLiteral("LiveSpeech"), true);
    const QString key = QStringLiteral("AX_LIVE_SPEECH_FONT_SIZE");
    BVPLiveSpeechViewModel model;
    PaneWindowWithPage shown(BVPPanel::liveSpeech, BVPLiveSpeechViewVistra::make(model));
    timeRevealsInPaneWindow(state, environment, *shown.window, key);
    shown.window.reset();
    NavigationModel::shared().setPanelNavigationPath({});
}
BENCHMARK(BM_RevealLiveSpeechFontSize)->Unit(benchmark::kMillisecond);

} // namespace
