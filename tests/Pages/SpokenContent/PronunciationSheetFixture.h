#pragma once

#include "Pages/SpokenContent/BVPSpokenContentPronunciationSheet.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Simulated/ScriptedDictationService.h"
#include "Platform/Simulated/ScriptedNetworkMonitorService.h"
#include "Platform/Simulated/ScriptedSpeechService.h"
#include "Platform/Support/BVPreferences.h"
#include "Support/PageTestSupport.h"
#include "Support/TestServices.h"
#include "Vistra/HostingWidget.h"
#include "Vistra/Inspector.h"
#include "Vistra/Vistra.h"

#include <QUndoStack>
#include <memory>

// A window whose one button presents the pronunciations sheet, as the
// spoken-content page does, shown offscreen under the test scheduler.
class PronunciationSheetTest : public ServicesTest {
protected:
    class Presenter : public Platform::ObservableObject {
    public:
        Platform::Published<bool> showing{this, false};
    };

    Vistra::Inspector openSheet() {
        if (!_window) {
            _window = std::make_unique<Vistra::HostingWidget>(
                [this] {
                    return Vistra::Button("Pronunciations…", [this] { _presenter.showing = true; })
                        .sheet(Vistra::bind(_presenter.showing),
                               [this] {
                                   if (!_state) _state = std::make_unique<BVPSpokenContentPronunciationSheet::State>();
                                   return BVPSpokenContentPronunciationSheet::content(*_state);
                               },
                               Vistra::SheetOptions{true, {}});
                },
                std::vector<Platform::ObservableObject*>{&_presenter});
            _window->setUndoStack(&_undo);
            _window->resize(500, 300);
            _window->show();
        }
        _presenter.showing = true;
        settle();
        return Vistra::Inspector(*_window).sheet();
    }
    bool sheetIsOpen() { return _window && Vistra::Inspector(*_window).sheet().isOpen(); }
    // Closes the sheet without Done; its state goes with it.
    void closeWithoutDone() {
        _presenter.showing = false;
        settle();
        _state.reset();
    }
    void forgetClosedSheet() { _state.reset(); }
    BVPSpokenContentPronunciationSheet::State& state() { return *_state; }
    BVPSpokenContentPronunciationManager& manager() { return *_state->pronunciationManager; }

    void storePronunciations(const QVariantList& list) {
        services().preferences().setValue(BVPreferencesDomain, "pronunciationsList", list);
    }
    QVariantList storedPronunciations() { return stored(BVPreferencesDomain, "pronunciationsList").toList(); }
    static QVariantMap pronunciation(const QString& text, const QString& language, const QString& substitution = "x") {
        return {{"uuid", QUuid::createUuid().toString(QUuid::WithoutBraces)},
                {"active", true},
                {"originalString", text},
                {"replacementString", substitution},
                {"language", language}};
    }

    Platform::ScriptedSpeechService& speech() { return static_cast<Platform::ScriptedSpeechService&>(services().speech()); }
    Platform::ScriptedDictationService& dictation() {
        return static_cast<Platform::ScriptedDictationService&>(services().dictationService());
    }
    Platform::ScriptedNetworkMonitorService& network() {
        return static_cast<Platform::ScriptedNetworkMonitorService&>(services().networkMonitors());
    }

    void TearDown() override {
        _window.reset();
        _state.reset();
        resetNavigation();
    }

private:
    Presenter _presenter;
    QUndoStack _undo;
    std::unique_ptr<BVPSpokenContentPronunciationSheet::State> _state;
    std::unique_ptr<Vistra::HostingWidget> _window;  // goes before the state it shows
};
