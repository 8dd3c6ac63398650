// Captions figures, on test services:
//  - first build: the captions controller made (store read, previews, font
//    list) and the page built and shown; the same for live captions;
//  - reveal of an editor key: with the editor open on the selected style,
//    the key's row is scrolled to and marked in it;
//  - re-read with 500 styles: the order, the entries and their fonts;
//  - preview: the caption picture at 403 × 100, and one frame of the clouds;
//  - the live-captions language list from 400 locales (the background job's work).
// Targets: 16 ms for build and reveal, 50 ms for the re-read, 4 ms for the
// caption picture and 2 ms for a cloud frame.

#include "BenchSupport.h"
#include "Framework/NavigationModel.h"
#include "Pages/Captions/BVPCaptioningPreviewCloudView.h"
#include "Pages/Captions/BVPCaptioningPreviewTextView.h"
#include "Pages/Captions/BVPCaptioningViewController.h"
#include "Pages/Captions/BVPCaptioningViewVistra.h"
#include "Pages/Captions/BVPSystemTranscriptionViewController.h"
#include "Pages/Captions/BVPSystemTranscriptionViewModel.h"
#include "Pages/Captions/BVPSystemTranscriptionViewVistra.h"
#include "Platform/Support/BVCaptionAppearance.h"
#include "Vistra/HostingWidget.h"
#include "Vistra/Inspector.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

using Caption = BVCaptionAppearance;

class CaptionsBenchEnvironment : public BenchServices {
public:
    CaptionsBenchEnvironment() : BenchServices(kOwnWarningsOnly) { Caption::resetToDefaults(); }
    ~CaptionsBenchEnvironment() {
        NavigationModel& nav = NavigationModel::shared();
        nav.elementKeyToReveal = QString();
        nav.elementKeyToRevealMain = QString();
    }
};

// Each round makes the page's controller and builds and shows its page.
template <class Controller, class PageView>
void timeCaptionsFirstBuild(benchmark::State& state) {
    if (!haveWidgets(state)) return;
    CaptionsBenchEnvironment environment;
    timePageFirstBuilds(
        state, environment, [] { return std::make_unique<Controller>(); },
        [](auto& owner) { return PageView::make(*owner.model()); });
}

void BM_CaptionsPageFirstBuild(benchmark::State& state) {
    timeCaptionsFirstBuild<BVPCaptioningViewController, BVPCaptioningViewVistra>(state);
}
BENCHMARK(BM_CaptionsPageFirstBuild)->Unit(benchmark::kMillisecond);

void BM_LiveCaptionsPageFirstBuild(benchmark::State& state) {
    timeCaptionsFirstBuild<BVPSystemTranscriptionViewController, BVPSystemTranscriptionViewVistra>(state);
}
BENCHMARK(BM_LiveCaptionsPageFirstBuild)->Unit(benchmark::kMillisecond);

void BM_RevealCaptionsSmallCapitalFont(benchmark::State& state) {
    if (!haveWidgets(state)) return;
    CaptionsBenchEnvironment environment;
    // A style of the user's, selected: its editor is what Edit opens.
    const auto mine = Caption::createProfile(QString::fromLatin1(Caption::defaultProfileID));
    if (!mine) {
        state.SkipWithError("no style could be made");
        return;
    }
    Caption::setActiveProfileID(*mine);
    BVPCaptioningViewController controller;
    std::unique_ptr<Vistra::HostingWidget> page(BVPCaptioningViewVistra::make(*controller.model()));
    page->resize(640, 720);
    page->show();
    environment.settle();
    NavigationModel& nav = NavigationModel::shared();
    // The host's reveal, after a search: the mapped key in lower case and
    // its main key.
    const QString key = QStringLiteral("ax_captioning_font_small_capital");
    for (auto _ : state) {
        // The editor is open as Edit opens it: a reveal of one of its keys
        // scrolls to and marks its row there.
        state.PauseTiming();
        Vistra::Inspector inspect(*page);
        const bool opened = inspect.row(QStringLiteral("AX_EDIT")).press();
        environment.settle();
        state.ResumeTiming();
        nav.elementKeyToRevealMain = key.section(u'.', 0, 0);
        nav.elementKeyToReveal = key;
        environment.settle();
        state.PauseTiming();
        const bool revealed = opened && inspect.sheet().row(QStringLiteral("AX_CAPTIONING_FONT_SMALL_CAPITAL")).isShown();
        inspect.sheet().cancel();
        nav.elementKeyToReveal = QString();
        nav.elementKeyToRevealMain = QString();
        environment.settle();
        if (!revealed) {
            state.SkipWithError(opened ? "the row was not revealed" : "the editor did not open");
            break;
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RevealCaptionsSmallCapitalFont)->Unit(benchmark::kMillisecond);

void BM_CaptionsReReadWith500Profiles(benchmark::State& state) {
    CaptionsBenchEnvironment environment;
    const QString from = QString::fromLatin1(Caption::defaultProfileID);
    for (int i = 0; i < 500; ++i) {
        const QString id = Caption::createProfile(from).value();
        Caption::setProfileName(id, QStringLiteral("Style %1").arg(499 - i));
    }
    BVPCaptioningViewController controller;
    environment.settle();
    for (auto _ : state) {
        controller.readPreferences(nullptr);
        benchmark::DoNotOptimize(controller.model()->profileListEntries.get().size());
    }
    if (controller.profileIDs().size() != 504) state.SkipWithError("not every style was listed");
}
BENCHMARK(BM_CaptionsReReadWith500Profiles)->Unit(benchmark::kMillisecond);

void BM_CaptionPreviewPicture403x100(benchmark::State& state) {
    if (!haveWidgets(state)) return;
    CaptionsBenchEnvironment environment;
    BVPCaptioningPreviewTextView text;
    for (auto _ : state) benchmark::DoNotOptimize(text._subtitleImageWithSize(QSize(403, 100)));
}
BENCHMARK(BM_CaptionPreviewPicture403x100)->Unit(benchmark::kMicrosecond);

void BM_CaptionPreviewCloudFrame(benchmark::State& state) {
    if (!haveWidgets(state)) return;
    CaptionsBenchEnvironment environment;
    BVPCaptioningPreviewCloudView clouds;
    clouds.resize(403, 100);
    clouds.startAnimation();
    QImage frame(clouds.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        clouds.render(&frame);
        benchmark::DoNotOptimize(frame.bits());
    }
}
BENCHMARK(BM_CaptionPreviewCloudFrame)->Unit(benchmark::kMicrosecond);

void BM_LiveCaptionsLanguagesFrom400Locales(benchmark::State& state) {
    QStringList supported, installed;
    for (const QLocale& locale : QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory)) {
        if (locale.language() == QLocale::C) continue;
        supported << locale.name();
        if (supported.size() % 20 == 0) installed << locale.name();
        if (supported.size() == 400) break;
    }
    const QLocale current(QStringLiteral("en_US"));
    for (auto _ : state)
        benchmark::DoNotOptimize(BVPSystemTranscriptionViewModel::languageEntries(supported, installed, current));
    if (supported.size() != 400) state.SkipWithError("fewer than 400 locales");
}
BENCHMARK(BM_LiveCaptionsLanguagesFrom400Locales)->Unit(benchmark::kMillisecond);

} // namespace
