#include "Extension/Legacy/BVPLegacyControllerTable.h"

#include "Extension/Legacy/BVPOverviewViewController.h"
#include "Framework/BrivelPref.h"
#include "Pages/Audio/BVPAudioViewController.h"
#include "Pages/Captions/BVPCaptioningViewController.h"
#include "Pages/Captions/BVPRTTViewController.h"
#include "Pages/Captions/BVPSystemTranscriptionViewController.h"
#include "Pages/Display/BVPDisplayViewController.h"
#include "Pages/General/BVPDescriptionsViewController.h"
#include "Pages/General/BVPNarraLineViewController.h"
#include "Pages/General/BVPOvikViewController.h"
#include "Pages/General/BVPShortcutViewController.h"
#include "Pages/HearingDevices/BVPHearingAidsViewController.h"
#include "Pages/Keyboard/BVPKeyboardViewController.h"
#include "Pages/PointerControl/BVPPointerControlViewController.h"
#include "Pages/SpokenContent/BVPSpokenContentViewController.h"
#include "Pages/SwitchControl/BVPSwitchControlViewController.h"
#include "Pages/VoiceControl/BVPDictationViewController.h"
#include "Pages/Zoom/BVPZoomViewController.h"

namespace {

template <class Controller>
std::unique_ptr<BVPOptionsViewController> makeLegacyController(BrivelPref* pane) {
    return BVPOptionsViewController::initWithBVPref<Controller>(pane);
}

} // namespace

BVPLegacyControllerTable BVPLegacyControllerTable::standard() {
    BVPLegacyControllerTable table;
    table.set(QStringLiteral("BVPOverviewViewController"), &makeLegacyController<BVPOverviewViewController>);
    table.set(QStringLiteral("BVPNarraLineViewController"), &makeLegacyController<BVPNarraLineViewController>);
    table.set(QStringLiteral("BVPZoomViewController"), &makeLegacyController<BVPZoomViewController>);
    table.set(QStringLiteral("BVPDisplayViewController"), &makeLegacyController<BVPDisplayViewController>);
    table.set(QStringLiteral("BVPSpokenContentViewController"), &makeLegacyController<BVPSpokenContentViewController>);
    table.set(QStringLiteral("BVPDescriptionsViewController"), &makeLegacyController<BVPDescriptionsViewController>);
    table.set(QStringLiteral("BVPHearingAidsViewController"), &makeLegacyController<BVPHearingAidsViewController>);
    table.set(QStringLiteral("BVPAudioViewController"), &makeLegacyController<BVPAudioViewController>);
    table.set(QStringLiteral("BVPRTTViewController"), &makeLegacyController<BVPRTTViewController>);
    table.set(QStringLiteral("BVPCaptioningViewController"), &makeLegacyController<BVPCaptioningViewController>);
    table.set(QStringLiteral("BVPSystemTranscriptionViewController"),
              &makeLegacyController<BVPSystemTranscriptionViewController>);
    table.set(QStringLiteral("BVPDictationViewController"), &makeLegacyController<BVPDictationViewController>);
    // The keyboard controller makes its three children for the pane as well.
    table.set(QStringLiteral("BVPKeyboardViewController"),
              [](BrivelPref* pane) -> std::unique_ptr<BVPOptionsViewController> {
                  return BVPKeyboardViewController::initWithBVPref(pane);
              });
    table.set(QStringLiteral("BVPPointerControlViewController"), &makeLegacyController<BVPPointerControlViewController>);
    table.set(QStringLiteral("BVPSwitchControlViewController"), &makeLegacyController<BVPSwitchControlViewController>);
    table.set(QStringLiteral("BVPOvikViewController"), &makeLegacyController<BVPOvikViewController>);
    table.set(QStringLiteral("BVPShortcutViewController"), &makeLegacyController<BVPShortcutViewController>);
    return table;
}

void BVPLegacyControllerTable::set(const QString& className, Factory factory) {
    _factories[className] = std::move(factory);
}

std::unique_ptr<BVPOptionsViewController> BVPLegacyControllerTable::make(const QString& className,
                                                                         BrivelPref* pane) const {
    const auto found = _factories.find(className);
    if (found == _factories.end() || !found->second) return nullptr;
    return found->second(pane);
}
