#pragma once

#include "Pages/VoiceControl/VoiceControlCommandSheetView.h"
#include "Support/PageTestSupport.h"
#include "Vistra/HostingWidget.h"
#include "Vistra/Inspector.h"
#include "Vistra/Vistra.h"
#include "VoiceControlFixture.h"

#include <QSize>
#include <QUndoStack>
#include <memory>
#include <optional>

// A window whose one button presents the commands sheet, as the voice-control
// page does, shown offscreen under the test scheduler.
class CommandsSheetTest : public VoiceControlTest {
protected:
    class Presenter : public Platform::ObservableObject {
    public:
        Platform::Published<bool> showing{this, false};
    };

    // Opens the sheet and answers its inspector; windowSize, when given,
    // is the size of the window it is shown over (500 by 300 at first).
    Vistra::Inspector openSheet(std::optional<QSize> windowSize = std::nullopt) {
        if (!_window) {
            _window = std::make_unique<Vistra::HostingWidget>(
                [this] {
                    return Vistra::Button("Commands…", [this] { _presenter.showing = true; })
                        .navigationKey("AX_VOICE_CONTROL_COMMANDS")
                        .sheet(Vistra::bind(_presenter.showing),
                               [this] {
                                   // Each presentation starts from a fresh state, as the sheet's own does.
                                   if (!_state) _state = std::make_unique<VoiceControlCommandSheetView::State>();
                                   return VoiceControlCommandSheetView::content(*_state);
                               },
                               Vistra::SheetOptions{true, {}});
                },
                std::vector<Platform::ObservableObject*>{&_presenter});
            _window->setUndoStack(&_undo);
            _window->resize(500, 300);
            _window->show();
        }
        if (windowSize) _window->resize(*windowSize);
        _presenter.showing = true;
        settle();
        return Vistra::Inspector(*_window).sheet();
    }
    bool sheetIsOpen() { return _window && Vistra::Inspector(*_window).sheet().isOpen(); }
    // Closes the sheet as a page leaving would, without Done; the state goes with it.
    void closeWithoutDone() {
        _presenter.showing = false;
        settle();
        forgetClosedSheet();
    }
    // After the sheet closed (Done), its state goes as the sheet's own does.
    void forgetClosedSheet() { _state.reset(); }
    VoiceControlCommandsModel& sheetModel() { return *_state->commandsModel; }
    VoiceControlCommandSheetView::State& sheetState() { return *_state; }

    void TearDown() override {
        _window.reset();
        _state.reset();
        resetNavigation();
    }

private:
    Presenter _presenter;
    QUndoStack _undo;
    std::unique_ptr<VoiceControlCommandSheetView::State> _state;
    std::unique_ptr<Vistra::HostingWidget> _window;  // goes before the state it shows
};
