#pragma once

#include "Pages/VoiceControl/VoiceControlCommandSheetView.h"
#include "Support/PageTestSupport.h"
#include "Support/SheetHost.h"
#include "Vistra/Inspector.h"
#include "VoiceControlFixture.h"

#include <QSize>
#include <optional>

// The commands sheet in a SheetHost, presented as the voice-control page
// presents it.
class CommandsSheetTest : public VoiceControlTest {
protected:
    // Opens the sheet and answers its inspector; windowSize, when given,
    // is the size of the window it is shown over (500 by 300 at first).
    Vistra::Inspector openSheet(std::optional<QSize> windowSize = std::nullopt) { return _sheet.open(windowSize); }
    bool sheetIsOpen() { return _sheet.isOpen(); }
    // Closes the sheet as a page leaving would, without Done; the state goes with it.
    void closeWithoutDone() { _sheet.closeWithoutDone(); }
    // After the sheet closed (Done), its state goes as the sheet's own does.
    void forgetClosedSheet() { _sheet.forgetClosedSheet(); }
    VoiceControlCommandsModel& sheetModel() { return *sheetState().commandsModel; }
    VoiceControlCommandSheetView::State& sheetState() { return _sheet.state(); }

    void TearDown() override {
        _sheet.reset();
        resetNavigation();
    }

private:
    SheetHost<VoiceControlCommandSheetView::State> _sheet{"Commands…", &VoiceControlCommandSheetView::content,
                                                          QStringLiteral("AX_VOICE_CONTROL_COMMANDS")};
};
