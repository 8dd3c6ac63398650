#include "Controls/BVPPanelView.h"
#include "Extension/BrivelPrefClass.h"
#include "Framework/BVPPageEntry.h"
#include "Pages/Audio/BVPAudioViewController.h"
#include "Pages/Audio/BVPAudioViewVistra.h"
#include "Pages/HearingDevices/BVPHearingAidsViewController.h"
#include "Pages/HearingDevices/BVPHearingAidsViewVistra.h"
#include "Pages/HoverText/BVPHoverTextViewModel.h"
#include "Pages/Display/BVPDisplayViewController.h"
#include "Pages/Display/BVPDisplayViewVistra.h"
#include "Pages/Display/BVPMotionViewModel.h"
#include "Pages/Display/BVPMotionViewVistra.h"
#include "Pages/General/BVPAdaptiveVoiceShortcutsVistra.h"
#include "Pages/General/BVPDescriptionsViewController.h"
#include "Pages/General/BVPDescriptionsViewVistra.h"
#include "Pages/General/BVPGuestPassVistra.h"
#include "Pages/General/BVPNarraLineViewController.h"
#include "Pages/General/BVPNarraLineViewVistra.h"
#include "Pages/General/BVPOvikViewController.h"
#include "Pages/General/BVPOvikViewVistra.h"
#include "Pages/General/BVPShortcutViewController.h"
#include "Pages/General/BVPShortcutViewVistra.h"
#include "Pages/General/BVPPersonalVoiceVistra.h"
#include "Pages/HoverText/BVPHoverTextViewVistra.h"
#include "Pages/SpokenContent/BVPSpokenContentViewController.h"
#include "Pages/SpokenContent/BVPSpokenContentViewVistra.h"
#include "Pages/Zoom/BVPZoomViewController.h"
#include "Pages/Zoom/BVPZoomViewVistra.h"
#include "Pages/Captions/BVPCaptioningViewController.h"
#include "Pages/Captions/BVPCaptioningViewVistra.h"
#include "Pages/Captions/BVPRTTViewController.h"
#include "Pages/Captions/BVPRTTViewVistra.h"
#include "Pages/Captions/BVPNameRecognitionVistra.h"
#include "Pages/Captions/BVPSystemTranscriptionViewController.h"
#include "Pages/Captions/BVPSystemTranscriptionViewVistra.h"
#include "Pages/Keyboard/BVPKeyboardAccessViewController.h"
#include "Pages/Keyboard/BVPKeyboardViewController.h"
#include "Pages/Keyboard/BVPKeyboardViewVistra.h"
#include "Pages/Keyboard/BVPPhysicalKeyboardViewController.h"
#include "Pages/Keyboard/BVPVirtualKeyboardViewController.h"
#include "Pages/PointerControl/BVPPointerControlViewController.h"
#include "Pages/PointerControl/BVPPointerControlViewVistra.h"
#include "Pages/VoiceControl/BVPDictationViewController.h"
#include "Pages/VoiceControl/BVPVoiceControlCommandPreferencesViewController.h"
#include "Pages/VoiceControl/BVPVoiceControlViewVistra.h"
#include "Pages/LiveSpeech/BVPLiveSpeechViewModel.h"
#include "Pages/LiveSpeech/BVPLiveSpeechViewVistra.h"
#include "Pages/SwitchControl/BVPSwitchControlViewController.h"
#include "Pages/SwitchControl/BVPSwitchControlViewVistra.h"
#include "Platform/Log.h"
#include "Vistra/Section.h"
#include "Vistra/Text.h"

#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <iterator>
#include <memory>
#include <span>

namespace {
// A page whose subsystem has not landed: it says so and offers its help.
QWidget* unavailablePage(BVPPanel panel) {
    BVPPageContent content;
    content.typeName = QStringLiteral("BVPUnavailablePageVistra");
    content.body = [] {
        return Vistra::Section{Vistra::Text("global.pageNotAvailable").navigationKey(QStringLiteral("AX_PAGE_NOT_AVAILABLE"))};
    };
    return BVPPanelView::make(panel, std::move(content));
}

// The hover-text page: the zoom controller owns its model.
struct BVPHoverTextOfZoom {
    static QWidget* make(BVPZoomViewController& controller) {
        return BVPHoverTextViewVistra::make(*controller.hoverTextModel());
    }
};

// The keyboard page shows the models of its three controllers: those the
// pages share, or those a legacy keyboard controller holds.
QWidget* keyboardPage() {
    return BVPKeyboardViewVistra::make({*perServicesOwned<BVPKeyboardAccessViewController>().model(),
                                        *perServicesOwned<BVPPhysicalKeyboardViewController>().model(),
                                        *perServicesOwned<BVPVirtualKeyboardViewController>().model()});
}

QWidget* keyboardPageAround(BVPOptionsViewController& controller) {
    auto* keyboard = dynamic_cast<BVPKeyboardViewController*>(&controller);
    if (!keyboard) return nullptr;
    return BVPKeyboardViewVistra::make({*keyboard->keyboardAccessViewController()->model(),
                                        *keyboard->physicalKeyboardViewController()->model(),
                                        *keyboard->virtualKeyboardViewController()->model()});
}

// The legacy voice-control row's controller hosts the command-preferences
// page, whose controller is shared.
QWidget* voiceControlPageAround(BVPOptionsViewController& controller) {
    if (!dynamic_cast<BVPDictationViewController*>(&controller)) return nullptr;
    return BVPOwnedPage<BVPVoiceControlViewVistra, BVPVoiceControlCommandPreferencesViewController>();
}

// How each page is built. The owners read what their page shows when made
// and follow its settings; a prepare hook reads again before each build (the
// zoom and display controllers unless just made and read). Which pages there
// are, their order and the rest of each entry come from the page manifest.
const BVPPageEntry kPageBuilds[] = {
    BVPOwnedPageEntry<BVPNarraLineViewVistra, BVPNarraLineViewController>(BVPPanel::narraLine,
                                                                          "BVPNarraLineViewController"),
    BVPOwnedPageEntry<BVPZoomViewVistra, BVPZoomViewController, &BVPZoomViewController::prepareForPage>(
        BVPPanel::zoom, "BVPZoomViewController"),
    BVPOwnedPageEntry<BVPHoverTextOfZoom, BVPZoomViewController, &BVPZoomViewController::prepareForHoverTextPage>(
        BVPPanel::hoverText, "BVPZoomViewController"),
    BVPOwnedPageEntry<BVPDisplayViewVistra, BVPDisplayViewController, &BVPDisplayViewController::prepareForPage>(
        BVPPanel::display, "BVPDisplayViewController"),
    BVPOwnedPageEntry<BVPMotionViewVistra, BVPMotionViewModel>(BVPPanel::motion, nullptr),
    BVPOwnedPageEntry<BVPSpokenContentViewVistra, BVPSpokenContentViewController>(
        BVPPanel::spokenContent, "BVPSpokenContentViewController"),
    BVPOwnedPageEntry<BVPDescriptionsViewVistra, BVPDescriptionsViewController>(BVPPanel::descriptions,
                                                                                "BVPDescriptionsViewController"),
    BVPOwnedPageEntry<BVPHearingAidsViewVistra, BVPHearingAidsViewController,
                      &BVPRereadForPage<BVPHearingAidsViewController>>(BVPPanel::hearingAids,
                                                                        "BVPHearingAidsViewController"),
    BVPOwnedPageEntry<BVPAudioViewVistra, BVPAudioViewController, &BVPRereadForPage<BVPAudioViewController>>(
        BVPPanel::audio, "BVPAudioViewController"),
    BVPOwnedPageEntry<BVPRTTViewVistra, BVPRTTViewController>(BVPPanel::rtt, "BVPRTTViewController"),
    BVPOwnedPageEntry<BVPCaptioningViewVistra, BVPCaptioningViewController>(BVPPanel::captions,
                                                                            "BVPCaptioningViewController"),
    BVPOwnedPageEntry<BVPLiveSpeechViewVistra, BVPLiveSpeechViewModel>(BVPPanel::liveSpeech, nullptr),
    BVPOwnedPageEntry<BVPSystemTranscriptionViewVistra, BVPSystemTranscriptionViewController>(
        BVPPanel::systemTranscription, "BVPSystemTranscriptionViewController"),
    {.panel = BVPPanel::voiceControl,
     .make = &BVPOwnedPage<BVPVoiceControlViewVistra, BVPVoiceControlCommandPreferencesViewController>,
     .legacyClass = "BVPDictationViewController",
     .makeLegacy = &BVPLegacyController<BVPDictationViewController>,
     .makeAround = &voiceControlPageAround},
    {.panel = BVPPanel::keyboard,
     .make = &keyboardPage,
     .legacyClass = "BVPKeyboardViewController",
     .makeLegacy = &BVPLegacyController<BVPKeyboardViewController>,
     .makeAround = &keyboardPageAround},
    BVPOwnedPageEntry<BVPPointerControlViewVistra, BVPPointerControlViewController,
                      &BVPPointerControlViewController::prepareForPage>(BVPPanel::pointerControl,
                                                                         "BVPPointerControlViewController"),
    {.panel = BVPPanel::personalVoice, .make = &BVPPlainPage<BVPPersonalVoiceVistra>},
    BVPOwnedPageEntry<BVPSwitchControlViewVistra, BVPSwitchControlViewController>(BVPPanel::switchControl,
                                                                                  "BVPSwitchControlViewController"),
    BVPOwnedPageEntry<BVPOvikViewVistra, BVPOvikViewController>(BVPPanel::ovik, "BVPOvikViewController"),
    BVPOwnedPageEntry<BVPShortcutViewVistra, BVPShortcutViewController>(BVPPanel::shortcut,
                                                                        "BVPShortcutViewController"),
    BVPOwnedPageEntry<BVPAdaptiveVoiceShortcutsVistra, BVPAdaptiveVoiceShortcutsViewModel>(BVPPanel::avs, nullptr),
    // The name-recognition page makes and keeps its settings model.
    {.panel = BVPPanel::nameRecognition, .make = &BVPPlainPage<BVPNameRecognitionVistra>},
    {.panel = BVPPanel::guestPass, .make = &BVPPlainPage<BVPGuestPassVistra>},
};

// One entry per page of the manifest, in its order: the page's build (none
// for a page the list above lacks, which the checklist test names) and what
// the manifest says of it.
const std::vector<BVPPageEntry>& pageEntryTable() {
    static const std::vector<BVPPageEntry> entries = [] {
        std::vector<BVPPageEntry> out;
        auto add = [&out](BVPPanel::Value panel, const char* family, const char* navKeys, const char* strings,
                          const char* tests) {
            const auto build = std::find_if(std::begin(kPageBuilds), std::end(kPageBuilds),
                                            [panel](const BVPPageEntry& b) { return b.panel == panel; });
            BVPPageEntry entry = build != std::end(kPageBuilds) ? *build : BVPPageEntry{panel};
            entry.family = family;
            entry.navKeys = navKeys;
            entry.strings = strings;
            entry.tests = tests;
            out.push_back(entry);
        };
#define BVP_PAGE(page, navKeys, anchor, anchorText, icon, theme, section, family, strings, tests) \
    add(BVPPanel::page, family, #navKeys ".h", strings, tests);
#include "Framework/BVPPages.def"
#undef BVP_PAGE
        return out;
    }();
    return entries;
}
} // namespace

std::span<const BVPPageEntry> BrivelPrefClass::pageEntries() { return pageEntryTable(); }

const BVPPageEntry* BrivelPrefClass::pageEntry(BVPPanel panel) {
    for (const BVPPageEntry& entry : pageEntryTable())
        if (entry.panel == BVPPanel::Value(panel)) return &entry;
    return nullptr;
}

QWidget* BrivelPrefClass::getView(BVPPanel panel) {
    BVLOG_INFO() << "BrivelPrefs: getView for: " << panel.rawValue();
    QPointer<QWidget>& view = BVPPageObjects().view(panel);
    if (!view) view = makePage(panel);
    return view;
}

QWidget* BrivelPrefClass::makePage(BVPPanel panel) {
    if (const BVPPageEntry* entry = pageEntry(panel); entry && entry->make) return entry->make();
    return unavailablePage(panel);
}
